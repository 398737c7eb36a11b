/*
 * Pairs the attributes `MinMultiplierWin` and `MinuteSpace` with the integer fields of the same
 * names.
 */
#include "app/configrecords/RateUsGuide.h"

std::vector<SerializerField> RateUsGuide::Describe() {
    using F = SerializerFields<RateUsGuide>;
    return {
        F::Attribute("MinMultiplierWin", &RateUsGuide::MinMultiplierWin),
        F::Attribute("MinuteSpace", &RateUsGuide::MinuteSpace),
    };
}
