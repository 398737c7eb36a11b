/*
 * Composes the win texts of a machine with a free-spin and a wild multiplier, and picks the
 * animation of the winning cells to match. FreeSpining is updated at spin start and when the
 * free-spin start pop-up closes, and both win steps read it instead of the spin record. Line
 * groups go through OwnGrid::ResultLineGroupEffectStart one at a time, each call ending by
 * advancing to the next group, while the scatter win has its own step.
 */
#include "machines/classic/SlotMachineController_Raviveror.h"

#include <optional>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/WinText.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

SlotMachineController_Raviveror::SlotMachineController_Raviveror()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

void SlotMachineController_Raviveror::BgEffectSet(std::int32_t) { ClassicFrame::BackgroundEffectsOff(*this); }

void SlotMachineController_Raviveror::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    // Follows the base step because it reads the spin record, which has to exist by then.
    FreeSpining.OnSpinStartInit(*SpinEventDataN);
}

SlotMachineController_Raviveror::EventResult SlotMachineController_Raviveror::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    FreeSpining.OnFreeSpinStartEndTip();
    return nullptr;
}

void SlotMachineController_Raviveror::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            // The cast comes before the product, so it is worked out in 64 bits: a BonusAmount of
            // 5 at a Bet of 100 gives 500. The free-spin multiplier is passed as a separate factor
            // and is not multiplied in.
            const std::int64_t amount = static_cast<std::int64_t>(pay->BonusAmount) * SpinEventDataN->Bet;
            const std::vector<std::int64_t> factors =
                FreeSpining.IsShownSpinFree ? std::vector<std::int64_t>{FreeSpinMultiplier} : std::vector<std::int64_t>{};
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count), WinGroup::Sprite(Grid().ScaterSymbolData->Id),
                WinText::Compose(amount, factors, std::nullopt), ReelGrid::SymbolIconScaleSet);
        }
    }
    // Reached also when no pay matches the scatter count, so a missing tip does not hold back the
    // free spins.
    ResultLineFreeSpinTrigger();
}

void SlotMachineController_Raviveror::OwnGrid::ResultLineGroupEffectStart() {
    auto group = WinGroup::Current(*this);
    if (!group) return;
    const SpinEventData& spin = *SpinEventDataN;
    const LineRewardData* first = group->Lines.empty() ? nullptr : group->Lines.front().get();
    // Only the first line is tested, and both symbol and count must match; such a win carries no
    // free-spin factor.
    const bool exempt =
        first != nullptr && first->RewardSymbolId == ExemptSymbolId && first->RewardSymbolCount == ExemptCount;
    const std::int64_t c = Machine().FreeSpining.IsShownSpinFree && !exempt ? FreeSpinMultiplier : 1;
    bool wild = false;
    std::int64_t b = 1;
    group->Walk(*this, [&](const WinGroup::Cell& cell) {
        // Once a wild is met the flag stays up for the rest of the walk. Cells visited earlier
        // play group 1 and those from the wild on play the wild group, unless their line pays the
        // exempt symbol. The value left after the last cell also decides the factor in the text.
        wild = wild || cell.Wild;
        b = wild && cell.Line.RewardSymbolId != ExemptSymbolId ? WildMultiplier : 1;
        if (cell.Result == nullptr || cell.Result->IsLineRewardEffect) return;
        cell.Result->IsLineRewardEffect = true;
        cell.Result->RewardLineEffectRefresh(static_cast<std::int32_t>(b), false, false, nullptr, false, 0, 0);
    });
    WinGroup::PlaySound(*this, group->SymbolId, wild, WinGroup::SoundRule::WildWhenPresent);
    if (first != nullptr) {
        const auto n = static_cast<std::int64_t>(group->Lines.size());
        std::vector<std::int64_t> factors;
        if (c == FreeSpinMultiplier) factors.push_back(c);
        if (b == WildMultiplier) factors.push_back(b);
        // Only factors that apply are listed, in the order free spin, wild, line count. A
        // RewardBonusAmount of 10 with a BetMultiplier of 5 on two lines gives the amount 50 and
        // the factor 2.
        if (n > 1) factors.push_back(n);
        const auto lines = WinGroup::IsLineMachine(*this) ? std::optional(group->Indexes) : std::nullopt;
        group->ShowTip(*this, WinText::Compose(static_cast<std::int64_t>(first->RewardBonusAmount) * spin.BetMultiplier,
                                               factors, lines));
    }
    WinGroup::Advance(Machine());
}
