/*
 * Keeps the bet level, base bet and multiplier in step with the chosen bet and hands the matching
 * strips to the grid. LevelSet is the shared core: StripsInit calls it with the recorded step,
 * OnBet with the step just chosen. SetReelSymbolData and OnSpin use the BetIndex and BaseBet it
 * leaves behind, so it has to run before them.
 */
#include "machines/kit/jackpot/LevelBetStep.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "machines/kit/jackpot/GoldPaysBar.h"
#include "protocol/ProtoMessages.h"

void LevelBetStep::RoomInit(const SlotMachineController& machine, TierPoolTicker& pools) {
    MinBetPools.RoomInit(machine.Session().Room().get(), pools);
}

void LevelBetStep::SceneInit(engine::Transform* root, engine::Ref<GoldPaysBar> bar) {
    MinBetPools.SceneInit(root);
    // The lambda keeps its own copy of the reference, as it is called after this method returns;
    // without a bar it never holds the tip.
    MinBetPools.TipHeld = [bar] { return bar != nullptr && bar->IsGuideShowing(); };
}

void LevelBetStep::StripsInit(SlotMachineController& machine, bool reSpinStrip) {
    if (!machine.Grid().CurSlotData) return;
    const auto* room = machine.Session().Room().get();
    LevelStrips.Read(room, *machine.Grid().CurSlotData);
    if (reSpinStrip) LevelStrips.ReadReSpin(room, *machine.Grid().CurSlotData);
    const auto& record = machine.Session().Record();
    // A player without a record starts at step 0.
    LevelSet(machine, record ? record->LastBetindex : 0);
    SetReelSymbolData(machine);
    OnSpin(machine);
}

void LevelBetStep::LevelSet(SlotMachineController& machine, std::int32_t betIndex) {
    BetIndex = std::max(betIndex, 0);
    BaseBet = BetLevelStrips::BaseBetOf(machine.Grid().CurSlotData.get(), BetIndex);
    // Before the bar's first "Bet" the step's amount comes from the room's bet list.
    std::int64_t bet = machine.Bet;
    const auto& room = machine.Session().Room();
    // The index cannot be negative after the clamp above, so the cast is sound; a step past the
    // list or an empty option leaves the bet as it was.
    if (bet <= 0 && room && room->bet_config && static_cast<std::size_t>(BetIndex) < room->bet_config->bet_option.size()) {
        if (const auto& option = room->bet_config->bet_option[static_cast<std::size_t>(BetIndex)]) bet = option->bet;
    }
    // Whole-number division: a bet of 1000 over a base of 50 gives 20, and 1030 still gives 20.
    machine.BetMultiplier = BaseBet == 0 ? 0 : bet / BaseBet;
    if (machine.BetMultiplierTex)
        machine.BetMultiplierTex->text = machine.BetMultiplierString + std::to_string(machine.BetMultiplier);
}

void LevelBetStep::SetReelSymbolData(SlotMachineController& machine) const {
    LevelStrips.Select(BetIndex, FreeType, machine.Grid().CurReelSymbolDataListDic,
                       machine.Grid().CurReelSymbolDataListDic_FreeSpin);
}

void LevelBetStep::OnBet(SlotMachineController& machine, TierPoolTicker& pools,
                         const SlotMachineController::EventArg& data) {
    const auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    if (!bet) return;
    // Compared before LevelSet overwrites BetIndex; afterwards the two steps would look equal and
    // the strips would stay on the old level.
    const bool changed = bet->BetIndex != BetIndex;
    LevelSet(machine, bet->BetIndex);
    if (changed) SetReelSymbolData(machine);
    // Runs for an unchanged step too, with the flag telling the pools which case it is.
    MinBetPools.OnBet(machine, pools, bet->BetIndex, machine.Bet, bet->UserBetType, changed);
}

void LevelBetStep::OnSpin(SlotMachineController& machine) const {
    if (machine.SpinRecord()) machine.SpinRecord()->BetBase = BaseBet;
}
