/*
 * Turns a product's price into dollar text with any minus sign before the "$".
 */
#include "app/runtime/MarketProduct.h"

#include <cmath>

#include "app/text/NumberFormatter.h"

std::string MarketProduct::GetFormattedPriceString() const {
    const std::string digits = NumberFormatter::Format(std::fabs(Price), "N2");
    // A negative price that rounds to zero loses its sign: -0.004 gives "$0.00".
    return (Price < 0 && digits != "0.00" ? "-$" : "$") + digits;
}
