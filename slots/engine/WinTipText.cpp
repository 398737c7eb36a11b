/*
 * Builds each text by appending a part only when it adds something. The functions share no state
 * and can be called in any order.
 */
#include "slots/engine/WinTipText.h"

#include <algorithm>

namespace WinTipText {

std::string Group(std::int64_t amount, std::int64_t product, std::int64_t lineCount, bool showsLines, bool ways,
                  const std::vector<std::int32_t>& lineIndexes, std::int64_t factor) {
    std::string text = std::to_string(amount);
    if (product >= 2) text += " (x" + std::to_string(product) + ")";
    if (showsLines && lineCount >= 2) text += " (x" + std::to_string(lineCount) + ")";
    if (factor >= 2) text += " (x" + std::to_string(factor) + ")";
    if (lineCount >= 2 || product >= 2 || factor >= 2) {
        // Lines multiply the total only when they are shown: 100 with product 2 and 3 lines gives
        // 600 when shown and 200 when not.
        const std::int64_t lines = showsLines ? lineCount : 1;
        text += " = " + std::to_string(amount * lines * product * std::max<std::int64_t>(factor, 1));
    }
    if (showsLines && !ways) {
        text += " (line ";
        for (std::size_t i = 0; i < lineIndexes.size(); ++i) {
            if (i > 0) text += ",";
            text += std::to_string(static_cast<std::int64_t>(lineIndexes[i]) + 1);
        }
        text += ")";
    }
    return text;
}

std::string Gift(std::int64_t bet, std::int64_t giftBonus) {
    // Also keeps the division below from dividing by zero. That division drops the remainder,
    // while the last figure is the gift itself: 300 and 1000 give "300 (x3) = 1000".
    if (bet < 1) return {};
    return std::to_string(bet) + " (x" + std::to_string(giftBonus / bet) + ") = " + std::to_string(giftBonus);
}

}  // namespace WinTipText
