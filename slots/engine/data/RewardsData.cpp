/*
 * Ties the pay line settings to their XML names: the mode switches are attributes, the lines
 * nested elements that each carry an Id.
 */
#include "slots/engine/data/RewardsData.h"

std::vector<SerializerField> RewardData::Describe() {
    using F = SerializerFields<RewardData>;
    return {F::Attribute("Id", &RewardData::Id)};
}

std::vector<SerializerField> RewardsData::Describe() {
    using F = SerializerFields<RewardsData>;
    return {F::Attribute("IsNoLine", &RewardsData::IsNoLine), F::Attribute("AllLine", &RewardsData::AllLine),
            F::Attribute("Sticky", &RewardsData::Sticky), F::Element("RewardData", &RewardsData::RewardData)};
}
