#pragma once
// The timed challenges of the local server: the winner challenge, the spin-collect leader board, the lucky-eggs
// challenge (eggs broken with hammers) and the card challenge. Rewards are settled by "updatechips" before the
// answer they belong to. Runs on the server's io thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class SlotsGameEvents {
public:
    static constexpr std::int64_t ChallengeMillis = 3LL * 24 * 3600 * 1000;
    static constexpr std::int32_t EggCount = 5;
    static constexpr std::int32_t Hammers = 3;
    static constexpr std::int32_t Cards = 9;
    static constexpr std::int32_t CardTurns = 3;
    static constexpr std::int64_t SpinCollectReward = 100000;

    // False when the command is not one of these.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);

private:
    struct WinnerStep {
        std::int32_t temp = 0;
        std::int32_t top = 0;
        std::int32_t reward = 0;
        bool collected = false;
    };
    struct PlayerState {
        bool made = false;
        std::vector<WinnerStep> winnerSteps;
        bool spinCollectPaid = false;
        std::int32_t eggType = 0;
        std::int64_t eggWin = 0;
        std::int32_t hammer = Hammers;
        std::vector<std::int32_t> cards;  // 0 closed, otherwise the opened card's prize tier
        std::int32_t cardTurns = CardTurns;
        std::int64_t cardReward = 0;
    };

    PlayerState& State(ZoneContext& zone);
    void WinnerReward(ZoneContext& zone, const realtime::ParamObject& params);
    void EggBreak(ZoneContext& zone);
    void OpenCard(ZoneContext& zone, const realtime::ParamObject& params);
    static std::int64_t EggTotal(std::int32_t type);

    std::map<std::string, PlayerState> players_;
};

}  // namespace gameserver
