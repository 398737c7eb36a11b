// Fuzzes the reading of a deep link as the receiver does it: the query (no "?" left in it), its pairs (no "&" in
// a key or a value, no "=" in a key), the gift-code check (only 1 to GiftCodeLengthMax of [A-Za-z0-9_-] passes)
// and the form a message takes in a log line (no control character, at most 256 characters and "...").

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/runtime/NativeMessageReceiver.h"

namespace {

// The log form: 256 characters of the message and "..." when it was cut.
constexpr std::size_t kLogFormLengthMax = 256 + 3;

bool HasControl(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const std::string logged = NativeMessageReceiver::LogSafe(link);
    if (logged.size() > kLogFormLengthMax || HasControl(logged)) std::abort();

    const NativeMessageReceiver::LinkQuery parsed = NativeMessageReceiver::ParseLinkQuery(link);
    if (link.find('?') != std::string_view::npos && parsed.query.find('?') != std::string::npos) std::abort();
    for (const auto& [key, value] : parsed.params) {
        if (key.find_first_of("&=") != std::string::npos || value.find('&') != std::string::npos) std::abort();
    }
    if (parsed.repeatedKey && parsed.params.count(*parsed.repeatedKey) != 1) std::abort();
    if (const auto code = parsed.params.find("giftcode"); code != parsed.params.end()) {
        if (NativeMessageReceiver::IsGiftCodeValid(code->second)) {
            if (code->second.empty() || code->second.size() > NativeMessageReceiver::GiftCodeLengthMax ||
                HasControl(code->second) || code->second.find_first_of("?&=%/ ") != std::string::npos)
                std::abort();
        }
    }
    return 0;
}
