#pragma once
// The texts and the coin pile of the time-limited stores, under the en-US number conventions:
//   PercentText         a bonus fraction as "+" percent "%": 0.25 is "+25%" (whole, grouped).
//   PriceText           "$" and the price with two decimals: "$4.99".
//   FestivalPriceText   the festival offer's price: "<size=24>ONLY</size>  $4.99" (two spaces before the "$").
//   CoinsText           coins after the bonus, Amount x (1 + Promotion), whole and grouped: "1,250,000".
//   MultiplierText      a wheel multiplier, "x" and one grouped decimal with ".0" removed: x2, x1.5, x10.
//   CountdownText       the offer's time left as hours:minutes:seconds, whole days counted into the hours.
//   CoinPileIndex       the coin pile (0 smallest to 5 largest) for coins after the bonus.

#include <chrono>
#include <string>

class StoreSpecialTimeLimitTexts {
public:
    static constexpr int CoinPiles = 6;

    static std::string PercentText(double fraction);
    static std::string PriceText(double price);
    static std::string FestivalPriceText(double price);
    static std::string CoinsText(double amount, double promotion);
    static std::string MultiplierText(double multiplier);
    static std::string CountdownText(std::chrono::microseconds timeLeft);
    static int CoinPileIndex(double coins);
};
