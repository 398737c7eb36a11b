// Fuzzes the stored player record's text: any text encodes to a form that decodes to it, and decoding the input
// either gives nothing or a text for the player record's reader. A record read from it writes a form that reads
// back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/player/Security.h"
#include "app/player/SerializerHelper.h"
#include "app/player/UserModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (Security::Decrypt(Security::Encrypt(input)) != std::string(input)) std::abort();

    const auto text = Security::Decrypt(input);
    if (!text) return 0;
    const auto record = SerializerHelper::Deserialize<UserModel>(*text);
    if (!record) return 0;
    const std::string written = SerializerHelper::Serialize(*record);
    const auto again = SerializerHelper::Deserialize<UserModel>(written);
    if (!again || SerializerHelper::Serialize(*again) != written) std::abort();
    return 0;
}
