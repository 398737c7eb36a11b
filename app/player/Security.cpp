#include "app/player/Security.h"

#include "platform/engine/core/Base64.h"

namespace {

// Marks the encoding so that text written by another encoding reads as damaged rather than as garbage.
constexpr std::string_view kPrefix = "L1";

}  // namespace

std::string Security::Encrypt(std::string_view text) { return std::string(kPrefix) + engine::Base64::Encode(text); }

std::optional<std::string> Security::Decrypt(std::string_view text) {
    if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    return engine::Base64::Decode(text.substr(kPrefix.size()));
}
