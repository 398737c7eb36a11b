/*
 * Stateless helpers that turn an offer's numbers into the labels the pages and rows show, and its
 * coins into a pile index.
 */
#include "store/timelimit/StoreSpecialTimeLimitTexts.h"

#include <array>

#include "app/text/Extension.h"
#include "app/text/NumberFormatter.h"

std::string StoreSpecialTimeLimitTexts::PercentText(double fraction) {
    return "+" + NumberFormatter::Format(fraction * 100.0, "N0") + "%";
}

std::string StoreSpecialTimeLimitTexts::PriceText(double price) { return "$" + NumberFormatter::Format(price, "N2"); }

std::string StoreSpecialTimeLimitTexts::FestivalPriceText(double price) {
    return "<size=24>ONLY</size>  " + PriceText(price);
}

// The promotion is a fraction, not a percentage: 1000000 coins with 0.25 give 1000000 x 1.25.
std::string StoreSpecialTimeLimitTexts::CoinsText(double amount, double promotion) {
    return NumberFormatter::Format(amount * (1.0 + promotion), "N0");
}

std::string StoreSpecialTimeLimitTexts::MultiplierText(double multiplier) {
    std::string text = NumberFormatter::Format(multiplier, "N1");
    // The format leaves one decimal, so ".0" can only be the ending: "10.0" becomes "10", while
    // "1.5" stays.
    for (std::size_t at = text.find(".0"); at != std::string::npos; at = text.find(".0")) text.erase(at, 2);
    return "x" + text;
}

std::string StoreSpecialTimeLimitTexts::CountdownText(std::chrono::microseconds timeLeft) {
    return Extension::TimeSpan_ToFormatString(timeLeft, 0);
}

int StoreSpecialTimeLimitTexts::CoinPileIndex(double coins) {
    static constexpr std::array<double, CoinPiles - 1> kFrom = {1500000.0, 3000000.0, 7000000.0, 20000000.0,
                                                                60000000.0};
    // Each bound is inclusive: 3000000 passes the first two and gives 2, while 1499999 gives 0.
    // The size check stops at 5, the last pile.
    int index = 0;
    while (index < static_cast<int>(kFrom.size()) && coins >= kFrom[static_cast<std::size_t>(index)]) ++index;
    return index;
}
