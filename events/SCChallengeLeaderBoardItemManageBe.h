#pragma once
// The spin-collect leader board: one row (SCChallengeLeaderBoardItemBe) per entry of the stored board's
// `user_spin_collect`, at most BoardRows. A name beginning "Guest" shows as "Player" and the rest; the player's own
// entry (the profile name, without a social login) shows the profile name, or "Player{UserID}" when that is empty,
// with the default picture. Each row's prize is that of its rank by the prize bands. Any failure while building
// is dropped; the content always ends at (0, ContentShiftY). Main thread only.

#include <cstddef>
#include <vector>

#include "events/SCChallengeItemList.h"
#include "platform/engine/core/Ref.h"

class SCChallengeLeaderBoardItemBe;

class SCChallengeLeaderBoardItemManageBe : public SCChallengeItemList {
public:
    static constexpr std::size_t BoardRows = 201;

    std::vector<engine::Ref<SCChallengeLeaderBoardItemBe>> SCChallengeLeaderBoardItemBeList;

    SCChallengeLeaderBoardItemManageBe() {
        ItemTopPosotion = {0.0f, -45.0f};
        ItemHeight = 90.0f;
    }
    void LeaderBoardItemManageIntial() { SCChallengeLeaderBoardIntial(); }
    void SCChallengeLeaderBoardIntial();
};
