/*
 * Ties the gift rules to XML attributes; the id and reel lists stay plain text and are not split
 * here.
 */
#include "slots/engine/data/GiftSymbolsData.h"

std::vector<SerializerField> GiftSymbolsData::Describe() {
    using F = SerializerFields<GiftSymbolsData>;
    return {F::Attribute("Gift", &GiftSymbolsData::Gift), F::Attribute("Id", &GiftSymbolsData::Id),
            F::Attribute("NeedInReel", &GiftSymbolsData::NeedInReel),
            F::Attribute("NeedFreeSpin", &GiftSymbolsData::NeedFreeSpin)};
}
