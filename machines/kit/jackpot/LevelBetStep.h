#pragma once
// The bet step of a pick machine whose reels and base bet follow the bet level and whose four pools lock below
// their minimum bets: its level strips (BetLevelStrips), the pools' locks and tip (TierMinBetPools), the level of
// the chosen step and its base bet. The machine owns one and calls it from its own steps:
//
//   RoomInit     before the machine's pools take their scene: the room's jackpot record into the pools.
//   SceneInit    the locks' scene parts; a tip owed by the bar's own bet waits while the gold-pays guide is up.
//   StripsInit   once the definition is read: the levels' strip sets (and the re-spin strip when asked), the
//                  level of the record's last bet step, its strips, and the spin's bet base.
//   OnBet          after the machine's own "Bet": the level and multiplier of the step, its strips when the step
//                  changed, then the pools' locks and ticker (any other payload changes nothing).
//   OnSpin         after the machine's own "Spin": the spin's bet base is the level's base bet.
// The multiplier is the chosen bet (before the first "Bet", the room's amount of the step) over the base bet (0
// without one), written to the machine's multiplier text.
// Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machines/kit/jackpot/BetLevelStrips.h"
#include "machines/kit/jackpot/TierMinBetPools.h"
#include "platform/engine/core/Ref.h"
#include "slots/engine/SlotMachineController.h"

class GoldPaysBar;

class LevelBetStep {
public:
    LevelBetStep(std::string machine, std::int32_t levels, std::int32_t reels)
        : LevelStrips(std::move(machine), levels, reels) {}
    // Levels of several free-spin sets (BetLevelStrips' spin types per level).
    LevelBetStep(std::string machine, std::int32_t levels, std::int32_t reels, std::vector<std::int32_t> spinTypes)
        : LevelStrips(std::move(machine), levels, reels, std::move(spinTypes)) {}

    BetLevelStrips LevelStrips;
    TierMinBetPools MinBetPools;
    // The bet step and its base bet.
    std::int32_t BetIndex = 0;
    std::int32_t BaseBet = 0;
    // The free-spin set the strips take (a level without it plays its base-game set in free spins).
    std::int32_t FreeType = 1;

    // The pools' minimum bets from the machine's room.
    void RoomInit(const SlotMachineController& machine, TierPoolTicker& pools);
    void SceneInit(engine::Transform* root, engine::Ref<GoldPaysBar> bar);
    void StripsInit(SlotMachineController& machine, bool reSpinStrip);
    void OnBet(SlotMachineController& machine, TierPoolTicker& pools, const SlotMachineController::EventArg& data);
    void OnSpin(SlotMachineController& machine) const;

    // The level of a step, its base bet and the machine's multiplier (steps below 0 count as 0).
    void LevelSet(SlotMachineController& machine, std::int32_t betIndex);
    // The strips of the current level into the machine's reels.
    void SetReelSymbolData(SlotMachineController& machine) const;
};
