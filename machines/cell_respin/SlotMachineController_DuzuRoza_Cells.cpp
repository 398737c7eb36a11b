/*
 * Runs a board of single cells through chip re-spins: results are cleaned to plain symbols and
 * chips as each reel stops, chips that land are held and animated, and at the end the held chips
 * are added up. ChipHeld gathers the landed chips of a spin and ColumnLanded then sounds and
 * reports them. Collect must come before ChipCollected, because it stores the visit order that
 * ChipCollected looks up by index. The collecting flag it raises also stops new loops from
 * starting at a presentation step, until the next spin clears it.
 */
#include "machines/cell_respin/SlotMachineController_DuzuRoza_Cells.h"

#include <string_view>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/cell_respin/DuzuRozaEffects.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "platform/engine/core/Random.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

HoldChipTable::Layout SlotMachineController_DuzuRoza_Cells::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = slotdef::Rules_DuzuRoza::FirstChip;
    layout.LastChip = slotdef::Rules_DuzuRoza::LastChip;
    // Lowest pool first: the minor's chip, the major's, the grand's.
    layout.JackpotChips = {25, 24, 23};
    return layout;
}

SlotMachineController_DuzuRoza_Cells::SlotMachineController_DuzuRoza_Cells()
    : CellRespinGrid(std::make_unique<OwnGrid>(*this)), Chips(ChipBand()) {
    IsChip = [](const SymbolData& symbol) { return Rules::IsChip(symbol.Id); };
}

// Places follow the order of JackpotChips in ChipBand, lowest pool first, while listed types run
// the other way, so place 0 gives type 2 and place 2 gives type 0. Reordering that list means
// changing this mapping too. A place that is neither a chip nor the pop-up gives -1.
std::int32_t SlotMachineController_DuzuRoza_Cells::TypeOfPlace(int place) {
    // Places 0 to 2 are the minor's, the major's and the grand's chips (listed types 2, 1, 0); the pop-up after the
    // chips is the mini's (listed type 3).
    if (place >= 0 && place <= 2) return 2 - place;
    return place == HoldCollection::PopupType ? slotdef::ChipJackpotTypes::TypeOfTier(slotdef::ChipJackpotTypes::MiniTier)
                                              : -1;
}

// The strip is emptied first, so a build without slot data leaves no old symbols behind. Table and
// strip are filled before the base build runs.
void SlotMachineController_DuzuRoza_Cells::Build() {
    cellStrip_.clear();
    if (Grid().CurSlotData) {
        Chips.Build(*Grid().CurSlotData);
        cellStrip_ = ReadCellStrip(*Grid().CurSlotData, CellStrip, "DuzuRoza");
    }
    CellRespinGrid::Build();
}

// The same strip serves whatever reel is asked for, and null is returned while it is empty. The
// pointer is to a member that Build refills, so its contents change with a rebuild.
const ReelGrid::SymbolList* SlotMachineController_DuzuRoza_Cells::OwnGrid::StripInUse(std::int32_t) const {
    return Machine().cellStrip_.empty() ? nullptr : &Machine().cellStrip_;
}

namespace {

void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// "reel 2, row 3" as the player counts them (rows from the top).
std::string CellText(const HoldCollection::Cell& cell) {
    // Rows are stored from the bottom up: with three rows, stored row 0 reads as row 3 and stored
    // row 2 as row 1.
    return "reel " + std::to_string(cell.Reel + 1) + ", row " +
           std::to_string(slotdef::Rules_DuzuRoza::Rows - cell.Row);
}

}  // namespace

void SlotMachineController_DuzuRoza_Cells::SpinStarts() {
    if (Plays()) {
        landed_.clear();
        collecting_ = false;
    }
    CellRespinGrid::SpinStarts();
    if (Plays() && SpinEventDataN && SpinEventDataN->IsReSpin)
        Grid().ReelSpeedY = Grid().ReelSpeedYSet_FreeSpin * ReSpinSpeedShare;
}

void SlotMachineController_DuzuRoza_Cells::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // A cell lands a plain symbol or a chip: a wild, a scatter or the strips' chip lands as a plain symbol.
    if (CurSlotData) {
        // The swap is written into the result list itself, before the base stop below, so the reel
        // stops on the replaced symbols. An empty entry counts as id 0.
        for (auto& symbol : CurReelSymbolResultDataListDic[reelIndex]) {
            const std::int32_t id = symbol ? symbol->Id : 0;
            if (id == Rules::WildSymbol || id == Rules::ScatterSymbol || id == Rules::StripChip) {
                symbol = CurSlotData->SymbolDataGet_Id(engine::Random::Range(1, Rules::LastPlain + 1));
            }
        }
    }
    CellRespinGrid::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
}

void SlotMachineController_DuzuRoza_Cells::ChipHeld(std::int32_t reel, std::int32_t row) {
    if (SymbolController* copy = HeldCopy(reel, row))
        DuzuRozaEffects::PlayChipAppear(*copy, DuzuRozaEffects::CellChipAppearSeconds);
    // The symbol id is left at 0 because only the reel and row of these entries are read, for the
    // report.
    landed_.push_back({reel, row, 0});
    columnLanded_ = true;
    if (reel >= LateChipReel) Grid().LineEffectDelay = LateChipDelay;
    Dispatcher::Dispatch(GetChipEvent);
}

void SlotMachineController_DuzuRoza_Cells::ColumnLanded(std::int32_t reel) {
    if (columnLanded_) PlaySound("ChipNormalAC");
    columnLanded_ = false;
    // The report waits for the last reel, so one line names the chips of the whole spin; a spin
    // without any reports nothing.
    if (reel < Rules::Reels - 1 || landed_.empty()) return;
    std::string text = landed_.size() == 1 ? "a chip lands and appears at " : "chips land and appear at ";
    for (std::size_t i = 0; i < landed_.size(); ++i) text += (i == 0 ? "" : "; ") + CellText(landed_[i]);
    engine::ScreenListener::Get().Shown(ShownEffects, text);
}

void SlotMachineController_DuzuRoza_Cells::LoopHeldChips() {
    std::size_t looping = 0;
    for (const Cell& cell : HeldCells()) {
        SymbolController* copy = HeldCopy(cell.Reel, cell.Row);
        if (copy == nullptr) continue;
        if (!copy->SymbolEffectLoop) DuzuRozaEffects::StartChipLoop(*copy);
        ++looping;
    }
    if (looping > 0)
        engine::ScreenListener::Get().Shown(ShownEffects, std::to_string(looping) +
                                                              (looping == 1 ? " held chip plays its loop"
                                                                            : " held chips play their loops"));
}

void SlotMachineController_DuzuRoza_Cells::OwnGrid::ResultLineEffectIntial() {
    CellRespinGrid::OwnGrid::ResultLineEffectIntial();
    // A held chip's loop shows again over its transparent icon, or starts anew until the collection begins.
    for (const Cell& cell : Machine().HeldCells()) {
        SymbolController* copy = Machine().HeldCopy(cell.Reel, cell.Row);
        if (copy == nullptr) continue;
        copy->SpecialGetEffectResetAll(false, false, false, true, false);
        // ShowLoop comes first in the test so that an existing loop is shown again even during the
        // collection; only starting a new one is barred then.
        if (!DuzuRozaEffects::ShowLoop(*copy) && !Machine().collecting_) DuzuRozaEffects::StartChipLoop(*copy);
    }
}

void SlotMachineController_DuzuRoza_Cells::ChipCollected(std::size_t visitIndex) {
    // An index past the stored visits is ignored, which also covers a call before any collection
    // has been planned.
    if (visitIndex >= visits_.size()) return;
    const Cell& cell = visits_[visitIndex];
    SymbolController* copy = HeldCopy(cell.Reel, cell.Row);
    if (copy == nullptr) return;
    // Drawn over the other chips while it plays.
    copy->transform()->SetAsLastSibling();
    DuzuRozaEffects::PlayChipCollect(*copy);
    PlaySound("ChipCollectAC");
    engine::ScreenListener::Get().Shown(ShownEffects, "the chip at " + CellText(cell) + " is collected");
}

void SlotMachineController_DuzuRoza_Cells::LabelChip(SymbolController& cell) {
    const std::int64_t bet = BetEventDataN ? BetEventDataN->Bet : 0;
    Chips.LabelCell(cell, bet, ChipFaceSprite, LabelName);
}

CellRespinGrid::Collection SlotMachineController_DuzuRoza_Cells::Collect(std::int64_t bet,
                                                                         HoldCollection::Results& results) {
    const HoldCollection::Tally tally = HoldCollection::Plan(Chips, HeldCells(), bet, results,
                                                             HoldCollection::KeyedCells{Rules::Reels, Rules::Rows},
                                                             &SlotMachineController_DuzuRoza_Cells::TypeOfPlace);
    collecting_ = true;
    visits_.clear();
    // Visits keep the tally's order, so an event's index finds the same chip here as in the
    // collection returned below.
    for (const auto& visit : tally.Visits) visits_.push_back(visit.At);
    for (const Cell& cell : HeldCells()) {
        SymbolController* copy = HeldCopy(cell.Reel, cell.Row);
        // A chip that already loops is passed over, so its loop runs on without a restart.
        if (copy == nullptr || copy->SymbolEffectLoop) continue;
        copy->SpecialGetEffectResetAll(false, false, false, true, false);
        DuzuRozaEffects::StartChipLoop(*copy);
    }
    // The minor's chip (the last chip) opens the won pop-up; the grand's and the major's are added without one.
    const auto opensPopup = [](const HoldCollection::Visit& visit) {
        // A minor chip that adds nothing, for want of a win to claim, opens no pop-up.
        return visit.At.SymbolId == Rules::LastChip && visit.Added > 0;
    };
    // A chip worth nothing still plays its collect effect, the total shown unchanged.
    CellRespinGrid::Collection::Timing timing;
    timing.EmptyChipsVisited = true;
    return CellRespinGrid::Collection(tally, timing, opensPopup);
}
