#pragma once
// Display texts for coins, bets and plain counts, and the country code of a device language. The scene
// helpers of the same family (world-to-UI positions, label widths) are in UIExtensionScene.h.
//
// The quotients here are computed in single precision and printed as doubles, so only about seven
// significant digits survive: CoinNumberString(1234567890123) is "1,234,567,936K".

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace UIExtension {

std::string CoinNumberString(std::int64_t self);
std::string BetNumberString(std::int64_t self);
// K and M show one decimal unless the value is a whole multiple of the unit; B always shows one.
std::string NormalNumberString(std::int64_t self);
std::string NormalNumberString(std::int64_t self, const std::optional<std::string>& format);
// Bet text with decimals control: `isDot` lets decimals show, `dotCount` is how many (-1: the largest unit
// that divides the value exactly, else the whole number), `format` a decimals pattern for "0." + format.
std::string BetNumberString(std::int64_t self, bool isDot, std::int32_t dotCount,
                            const std::optional<std::string>& format);

// Device language name, as the engine reports it, to a two-letter country code.
extern const std::map<std::string, std::string> COUTRYCODES;
// "US" for a language without an entry.
std::string ToCountryCode(const std::string& language);

}  // namespace UIExtension
