/*
 * Maps the promotion list to repeated PromoteData child elements.
 */
#include "app/player/PromotesData.h"

std::vector<SerializerField> PromotesData::Describe() {
    using F = SerializerFields<PromotesData>;
    return {
        F::Element("PromoteData", &PromotesData::PromoteData),
    };
}
