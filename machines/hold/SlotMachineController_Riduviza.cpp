#include "machines/hold/SlotMachineController_Riduviza.h"

#include <string>

#include "app/payloads/SpinEventData.h"
#include "slots/engine/SaturatingSum.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"

HoldChipTable::Layout SlotMachineController_Riduviza::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = 15;
    layout.LastChip = 27;
    return layout;
}

SlotMachineController_Riduviza::SlotMachineController_Riduviza() {
    RedidiChipSymbolStatistics_N = HoldChipTable(ChipBand());
    // No pool to ask for.
    JackpotPools.Ask = nullptr;
}

std::int64_t SlotMachineController_Riduviza::LevelMultiplier(std::int32_t level) const {
    return level >= 0 && level < static_cast<std::int32_t>(RespinMultiplerTipBig_CountSet.size())
               ? RespinMultiplerTipBig_CountSet[static_cast<std::size_t>(level)]
               : 1;
}

void SlotMachineController_Riduviza::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController_Zoredi::ApplySpinFeatures(reply);
    SpinEventData& spin = *SpinEventDataN;
    // One kind of free spins; the reply's mode is the re-spins' level.
    spin.FreeSpinType = 0;
    if (reply.re_spin_num > 0 && reply.feature_mode > 0) spin.ReSpinType = reply.feature_mode;
    // Inside a series only a collection wins, and a reply that opens the next level names its re-spins, which
    // keeps the decoding from counting its win in the series' total: it counts here.
    if (spin.IsReSpinStart && reply.re_spin_num > 0 && reply.win_sum > 0)
        spin.ReSpinAmountSum = SaturatingSum::Add(spin.ReSpinAmountSum, reply.win_sum, "re-spin total");
}

void SlotMachineController_Riduviza::SpinStartIntial() {
    if (IsRespinClearNeed && !IsOnReSpinEndEndTip) {
        // A new level: the chips of the last one leave with its first spin.
        StickyLayer.Clear();
        StickyLayer.Start({}, false);
    }
    IsRespinClearNeed = false;
    SlotMachineController_Zoredi::SpinStartIntial();
}

SlotMachineController::EventResult SlotMachineController_Riduviza::OnReSpinStart(EventArg data) {
    const bool running = SpinEventDataN && (SpinEventDataN->IsReSpinStart || SpinEventDataN->IsReSpinning);
    SlotMachineController_Zoredi::OnReSpinStart(data);
    // A new series always opens at the first level.
    if (!running && SpinEventDataN) SpinEventDataN->InReSpinType = SpinEventDataN->ReSpinType = 0;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Riduviza::OnFreeSpinStart(EventArg data) {
    if (SpinEventDataN) SpinEventDataN->FreeSpinType = 0;
    return SlotMachineController_Zoredi::OnFreeSpinStart(data);
}

std::int64_t SlotMachineController_Riduviza::CollectionBet(const SpinEventData& spin) const {
    // A full grid counts its chips at the level's multiplier (the chips are whole multiples of the bet).
    return FullGrid() ? spin.Bet * LevelMultiplier(spin.InReSpinType) : spin.Bet;
}

void SlotMachineController_Riduviza::CollectionEnding(SpinEventData& spin) {
    const std::int32_t next = spin.ReSpinType;
    const bool upgrade = spin.IsReSpinStart && next >= 0 && next < static_cast<std::int32_t>(RespinMultiplerTipBig_CountSet.size()) &&
                         next != spin.InReSpinType;
    IsRespinMultiplerAddNeed = IsRespinClearNeed = upgrade;
    if (!upgrade) return;
    spin.InReSpinType = next;
    spin.ReSpinCount = LevelReSpins;
    // The series' count of re-spins won takes the new level's.
    spin.ReSpinCountSum = SaturatingSum::Add(spin.ReSpinCountSum, LevelReSpins, "re-spins won");
    spin.ReSpinCountAdd = 0;
    spin.IsReSpin = true;
    ReSpinLoop.Open({}, LevelReSpins);
    ChipDataCount = 0;
    engine::ScreenListener::Get().Shown(ShownLevel, "full grid: level " + std::to_string(next + 1) + ", chips x" +
                                                        std::to_string(LevelMultiplier(next)) + ", " +
                                                        std::to_string(LevelReSpins) + " re-spins on a clear grid");
}
