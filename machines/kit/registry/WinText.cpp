/*
 * Builds the text piece by piece; the shorter overload multiplies the total out and passes it to
 * the longer one, which prints the total it is given without comparing it with the factors.
 */
#include "machines/kit/registry/WinText.h"

std::string WinText::Compose(std::int64_t amount, const std::vector<std::int64_t>& factors,
                             const std::optional<std::vector<std::int32_t>>& lineIndexes) {
    std::int64_t total = amount;
    for (const auto factor : factors) total *= factor;
    return Compose(amount, factors, total, lineIndexes);
}

std::string WinText::Compose(std::int64_t amount, const std::vector<std::int64_t>& factors, std::int64_t total,
                             const std::optional<std::vector<std::int32_t>>& lineIndexes) {
    std::string text = std::to_string(amount);
    for (const auto factor : factors) text += " (x" + std::to_string(factor) + ")";
    if (!factors.empty()) text += " = " + std::to_string(total);
    if (lineIndexes) {
        text += " (line ";
        for (std::size_t i = 0; i < lineIndexes->size(); ++i) {
            if (i > 0) text += ",";
            // Widened before the 1 is added, so that the largest 32-bit index does not overflow.
            text += std::to_string(static_cast<std::int64_t>((*lineIndexes)[i]) + 1);
        }
        text += ")";
    }
    return text;
}
