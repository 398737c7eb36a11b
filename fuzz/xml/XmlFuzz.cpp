// Fuzzes the XML readers of the stored player record and the remote configuration: any input either gives null
// or a record whose written form reads back, and whose form is stable from then on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/config/ConfigSetting.h"
#include "app/config/ZTestDeviceSetting.h"
#include "app/player/SerializerHelper.h"
#include "app/player/UserModel.h"

namespace {

template <class T>
void Check(std::string_view input) {
    const auto first = SerializerHelper::Deserialize<T>(input);
    if (!first) return;
    const std::string written = SerializerHelper::Serialize(*first);
    const auto second = SerializerHelper::Deserialize<T>(written);
    if (!second) std::abort();  // the writer's own output must always read back
    const std::string again = SerializerHelper::Serialize(*second);
    const auto third = SerializerHelper::Deserialize<T>(again);
    if (!third || SerializerHelper::Serialize(*third) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Check<UserModel>(input);
    Check<ConfigSetting>(input);
    Check<ZTestDeviceSetting>(input);
    return 0;
}
