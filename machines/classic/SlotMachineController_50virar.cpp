/*
 * Grows the stacked symbol's strips ahead of a free spin and puts the strips back once the free
 * spins are over. OnSpin does the growing before it hands the spin to the base controller, and
 * OnFreeSpinEndEndTip does the rebuilding after the base has handled the closing pop-up. OwnGrid
 * changes how the cells' effects are reset.
 */
#include "machines/classic/SlotMachineController_50virar.h"

#include "app/payloads/SpinEventData.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/kit/reels/StripStacks.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

SlotMachineController_50virar::SlotMachineController_50virar()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

void SlotMachineController_50virar::BgEffectSet(std::int32_t) { ClassicFrame::BackgroundEffectsOff(*this); }

SlotMachineController_50virar::EventResult SlotMachineController_50virar::OnSpin(EventArg data) {
    // Leaves before the strips are touched, so a call during a running spin cannot grow the stacks
    // a second time.
    if (!SpinEventDataN || SpinEventDataN->IsSpinning) return nullptr;
    // A free spin plays on strips one 13 longer than the last; no coin test runs in free spins, so the stacks
    // grow only for a spin that is made.
    if (SpinEventDataN->IsFreeSpin) StripStacks::GrowAll(*this, StackSymbolId);
    return SlotMachineController::OnSpin(std::move(data));
}

void SlotMachineController_50virar::OwnGrid::ResultLineEffectIntial() {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        auto& cells = CurReelSymbolResultListDic[r];
        for (auto row = static_cast<std::int32_t>(cells.size()) - 1; row >= 0; --row) {
            SymbolController* cell = cells[static_cast<std::size_t>(row)].get();
            if (cell == nullptr) continue;
            cell->SpecialGetEffectReset();
            cell->IsLineRewardEffect = false;
            // A cell without symbol data counts as no scatter.
            const bool scatter = cell->CurSymbolData && cell->CurSymbolData->Type == SymbolData::kTypeScatter;
            cell->RewardLineEffectRefresh(1, false, scatter, nullptr, false, 0, 0);
        }
    }
}

SlotMachineController_50virar::EventResult SlotMachineController_50virar::OnFreeSpinEndEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    // Comes after the base handler, which therefore still runs on the grown strips.
    StripStacks::Rebuild(*this);
    return nullptr;
}
