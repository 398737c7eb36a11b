/*
 * Maps a promotion's name and art version to two XML attributes.
 */
#include "app/player/PromoteData.h"

std::vector<SerializerField> PromoteData::Describe() {
    using F = SerializerFields<PromoteData>;
    return {
        F::Attribute("PromoteName", &PromoteData::PromoteName),
        F::Attribute("PromoteVersion", &PromoteData::PromoteVersion),
    };
}
