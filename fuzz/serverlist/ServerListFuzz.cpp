// Fuzzes the reader of the downloaded server list: any text either gives a list (every entry with a host and both
// ports in 1 to 65535) or nothing with an error text, never a throw. A list then goes through the weighted choice
// the connection makes, which must name one of its entries.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/ClientBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto items = ClientBase::DeserializeServicesItems(text, error);
    if (!items) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& item : items->Services) {
        if (item.host.empty() || item.sfsPort < 1 || item.sfsPort > 65535 || item.wssPort < 1 || item.wssPort > 65535)
            std::abort();
    }
    const std::int32_t chosen = ClientBase::ServicesItem_Random(items->Services);
    if (chosen < 0 || (!items->Services.empty() && static_cast<std::size_t>(chosen) >= items->Services.size()))
        std::abort();
    return 0;
}
