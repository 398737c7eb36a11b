#pragma once
// The texts of the win-line tip's presentation steps, as plain whole numbers without digit grouping.
//
//   Group(1500, 2, 3, true, false, {1, 4, 8})  "1500 (x2) (x3) = 9000 (line 2,5,9)"
//   Group(400, 2, 1, false, false, {})         "400 (x2) = 800"          (a machine that shows no lines)
//   Group(200, 1, 1, true, false, {2}, 2)      "200 (x2) = 400 (line 3)"  (a machine's own factor)
//   Gift(500, 10000)                           "500 (x20) = 10000"

#include <cstdint>
#include <string>
#include <vector>

namespace WinTipText {

// One win group: `amount` is the first line's pay times the bet multiplier, `product` the product of the wild
// multipliers of the group's reels, `lineCount` the group's lines. With `showsLines` the line count is shown and
// counted in the total (otherwise it counts as 1); with `showsLines` and not `ways` the pay-line indexes follow,
// each plus 1. A machine's own `factor` of 2 or more is shown after the line count and counted in the total.
std::string Group(std::int64_t amount, std::int64_t product, std::int64_t lineCount, bool showsLines, bool ways,
                  const std::vector<std::int32_t>& lineIndexes, std::int64_t factor = 1);

// The gift step: empty below a bet of 1, else the bet, the gift as a whole multiple of it and the gift.
std::string Gift(std::int64_t bet, std::int64_t giftBonus);

}  // namespace WinTipText
