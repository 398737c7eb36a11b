#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"

#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Rules = slotdef::Rules_Rurozidu;

// The chips' faces: the ordinary chips on the strips' chip picture, the special chip on its own.
const std::string kChipFace = std::to_string(Rules::ChipSymbol);
const std::string kSpecialFace = kChipFace + "-1";

}  // namespace

HoldChipTable::Layout SlotMachineController_Rurozidu_Cells::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Rules::FirstChip;
    layout.LastChip = Rules::SpecialChip;
    // Multipliers of a half pay as the server rounds them.
    layout.Decimals = true;
    return layout;
}

namespace {

// The label a chip cell carries, or null.
IconNumberAuto* LabelOn(const SymbolController& cell) {
    if (!cell.SymbolIconRect) return nullptr;
    const engine::Transform* icon = cell.SymbolIconRect->transform();
    for (int i = 0; i < icon->childCount(); ++i) {
        engine::GameObject* child = icon->GetChild(i)->gameObject();
        if (child->name() == SlotMachineController_Rurozidu_Cells::LabelName) return child->GetComponent<IconNumberAuto>();
    }
    return nullptr;
}

}  // namespace

SlotMachineController_Rurozidu_Cells::SlotMachineController_Rurozidu_Cells() : Chips(ChipBand()) {
    IsChip = [](const SymbolData& symbol) { return Rules::ValueChip(symbol.Id); };
}

void SlotMachineController_Rurozidu_Cells::SlotMachineIntial() {
    cellStrip_.clear();
    if (CurSlotData) {
        Chips.Build(*CurSlotData);
        cellStrip_ = ReadCellStrip(*CurSlotData, Rules::CellStrip, "Rurozidu");
    }
    CellRespinGrid::SlotMachineIntial();
}

const SlotMachineController::SymbolList* SlotMachineController_Rurozidu_Cells::StripInUse(std::int32_t) const {
    return cellStrip_.empty() ? nullptr : &cellStrip_;
}

void SlotMachineController_Rurozidu_Cells::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // A cell lands a plain symbol or a value chip.
    if (CurSlotData) {
        for (auto& symbol : CurReelSymbolResultDataListDic[reelIndex]) {
            const std::int32_t id = symbol ? symbol->Id : 0;
            if (!Rules::ValueChip(id) && (id < Rules::FirstPlain || id > Rules::LastPlain))
                symbol = CurSlotData->SymbolDataGet_Id(engine::Random::Range(Rules::FirstPlain, Rules::LastPlain + 1));
        }
    }
    CellRespinGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
}

std::int64_t SlotMachineController_Rurozidu_Cells::CurrentBet() const {
    if (BetEventDataN) return BetEventDataN->Bet;
    return SpinEventDataN ? SpinEventDataN->Bet : 0;
}

void SlotMachineController_Rurozidu_Cells::ChipHeld(std::int32_t, std::int32_t) { Dispatcher::Dispatch(GetChipEvent); }

void SlotMachineController_Rurozidu_Cells::ColumnLanded(std::int32_t reel) {
    // Once the last column has landed, the chips this re-spin held are absorbed.
    if (Plays() && reel == CurReelDataCount - 1 && SpinEventDataN && SpinEventDataN->IsReSpinStart) Absorb(CurrentBet());
}

std::string SlotMachineController_Rurozidu_Cells::ChipFace(const SymbolData& chip) const {
    return chip.Id == Rules::SpecialChip ? kSpecialFace : kChipFace;
}

void SlotMachineController_Rurozidu_Cells::LabelChip(SymbolController& cell) {
    if (!cell.CurSymbolData) return;
    const bool chip = Chips.LabelCell(cell, CurrentBet(), ChipFace(*cell.CurSymbolData), LabelName);
    if (!chip || cell.CurSymbolData->Id != Rules::SpecialChip) return;
    // The special chip shows the sum it has absorbed, and no number before it has absorbed any.
    if (IconNumberAuto* label = LabelOn(cell)) {
        label->gameObject()->SetActive(absorbedSum_ > 0);
        label->NumberSet(absorbedSum_, false);
    }
}

std::int64_t SlotMachineController_Rurozidu_Cells::Absorb(std::int64_t bet) {
    std::vector<std::int64_t> coins;
    std::vector<Cell> specials;
    for (const Cell& cell : HeldCells()) {
        if (cell.SymbolId == Rules::SpecialChip) {
            specials.push_back(cell);
        } else if (const auto chip = Chips.ChipSymbolData_Id(cell.SymbolId)) {
            coins.push_back(Chips.Value(*chip, bet));
        }
    }
    if (specials.empty()) return 0;
    const std::size_t before = absorbedCount_;
    absorbedCount_ = coins.size();
    absorbedSum_ = Rules::Absorbed(coins);
    for (const Cell& special : specials)
        if (SymbolController* copy = HeldCopy(special.Reel, special.Row)) LabelChip(*copy);
    if (absorbedCount_ > before) {
        const std::size_t count = absorbedCount_ - before;
        engine::ScreenListener::Get().Shown(ShownAbsorbed, std::string("absorbs ") + std::to_string(count) +
                                                               (before == 0 ? "" : " more") +
                                                               (count == 1 ? " chip: " : " chips: ") +
                                                               NumberFormatter::Format(absorbedSum_, "N0"));
    }
    return absorbedSum_;
}

void SlotMachineController_Rurozidu_Cells::ResetAbsorbed() {
    absorbedCount_ = 0;
    absorbedSum_ = 0;
}

CellRespinGrid::Collection SlotMachineController_Rurozidu_Cells::Collect(std::int64_t bet) const {
    HoldCollection::Results none;
    return CellRespinGrid::Collection(
        HoldCollection::Absorbing(HoldCollection::Plan(Chips, HeldCells(), bet, none), Rules::SpecialChip, &Rules::Absorbed),
        {});
}
