/*
 * Ties the reel settings to their XML names.
 */
#include "slots/engine/data/ReelsData.h"

std::vector<SerializerField> ReelData::Describe() {
    using F = SerializerFields<ReelData>;
    return {F::Attribute("X", &ReelData::X), F::Attribute("Y", &ReelData::Y), F::Attribute("Count", &ReelData::Count),
            F::Attribute("ValueFreeSpinExtra", &ReelData::ValueFreeSpinExtra)};
}

// The reels are nested elements, each described by ReelData's own list; the other two fields are
// attributes.
std::vector<SerializerField> ReelsData::Describe() {
    using F = SerializerFields<ReelsData>;
    return {F::Attribute("SymbolHeight", &ReelsData::SymbolHeight),
            F::Attribute("NoScaterReel", &ReelsData::NoScaterReel), F::Element("ReelData", &ReelsData::ReelData)};
}
