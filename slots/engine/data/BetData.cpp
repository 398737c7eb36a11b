/*
 * Ties the bet fields to their XML names, the two single numbers as attributes and the two lists
 * as elements.
 */
#include "slots/engine/data/BetData.h"

std::vector<SerializerField> BetData::Describe() {
    using F = SerializerFields<BetData>;
    return {F::Attribute("BaseBet", &BetData::BaseBet), F::Attribute("BetLineDefault", &BetData::BetLineDefault),
            F::Element("BetItem", &BetData::BetItem), F::Element("FreeSpinItem", &BetData::FreeSpinItem)};
}
