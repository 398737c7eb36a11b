// Fuzzes the server's gift-code file. A file either reads or throws std::runtime_error; every code it reads has a
// text of 1 to MaxCodeLength characters and coins above 0, and the code found valid at its first moment is one of
// that text whose bounds hold that moment.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/gameserver/game/SlotsGameGiftCodes.h"

using gameserver::SlotsGameGiftCodes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<SlotsGameGiftCodes::Code> codes;
    try {
        codes = SlotsGameGiftCodes::Read(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const auto& code : codes) {
        if (code.Text.empty() || code.Text.size() > SlotsGameGiftCodes::MaxCodeLength || code.Coins <= 0) std::abort();
        const auto at = code.From ? *code.From : SlotsGameGiftCodes::Time{};
        const auto* valid = SlotsGameGiftCodes::Valid(codes, code.Text, at);
        if (valid != nullptr) {
            if (valid->Text != code.Text) std::abort();
            if (valid->From && at < *valid->From) std::abort();
            if (valid->Until && !(at < *valid->Until)) std::abort();
        }
    }
    return 0;
}
