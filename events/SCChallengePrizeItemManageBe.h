#pragma once
// The spin-collect prize table: one row (SCChallengePrizeItemBe) per entry of the stored board's `prize` list, at
// most PrizeRows, each labelled by its band. Without entries only the content's size and position are set. Main
// thread only.

#include <cstddef>
#include <vector>

#include "events/SCChallengeItemList.h"
#include "platform/engine/core/Ref.h"

class SCChallengePrizeItemBe;

class SCChallengePrizeItemManageBe : public SCChallengeItemList {
public:
    static constexpr std::size_t PrizeRows = 202;

    std::vector<engine::Ref<SCChallengePrizeItemBe>> SCChallengePrizeItemBeList;

    SCChallengePrizeItemManageBe() {
        ItemTopPosotion = {0.0f, -25.0f};
        ItemHeight = 50.0f;
    }
    void PrizeItemManageIntial() { SCChallengeLeaderBoardIntial(); }
    void SCChallengeLeaderBoardIntial();
};
