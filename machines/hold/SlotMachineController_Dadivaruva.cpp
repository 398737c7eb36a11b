/*
 * Runs a hold-and-spin slot machine with two features of its own: a tall wild column that may land
 * cut and slide to cover its reel, and a re-spin series whose linked chips carry multipliers. In a
 * spin, the reply's multipliers are dealt to the window's cells, SpinStop plans how a column
 * lands, ColumnLay dresses the cells, and SpinStopUpdate holds the spin's end until the cut
 * columns have slid. In a series, the trigger row gathers, a frame is drawn round the linked
 * chips, re-spins may extend it, and LinkedPlan turns the chips into the visits that LinkedVisited
 * shows. Held copies and cell multipliers together decide what is linked. Rows count from 0 at the
 * bottom, while the reply's cells count from the top left.
 */
#include "machines/hold/SlotMachineController_Dadivaruva.h"

#include <algorithm>
#include <span>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/hold/TipFreeSpinStartStart_Dadivaruva.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/kit/reels/TallWildFeed.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/LinkedChips.h"
#include "slotdef/hold/Rules_Dadivaruva.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Cell = HoldCollection::Cell;
using Shared = slotdef::Rules_Dadivaruva;

// The height a label shows at and the time its value grows in.
constexpr float kLabelY = 15.0f;
// One pass of a chip's effect.
constexpr float kChipEffectSeconds = 1.0f;
constexpr float kLabelEffect = 0.2f;
// The last ordinary symbol, which a cell a chip left shows in its place.
constexpr std::int32_t kLastOrdinary = 9;
// The only reel where the major and grand chips turn.
constexpr std::int32_t kGrandReel = 2;

// Reels count from 0 in the code and from 1 in the texts shown, so reel 0 reads "reel 1".
std::string ReelName(std::int32_t reel) { return "reel " + std::to_string(reel + 1); }

std::string RowsText(std::int32_t rows) {
    return rows == 1 ? "one row" : rows == 2 ? "two rows" : std::to_string(rows) + " rows";
}

// A null cell and a cell without symbol data both give -1, which lets callers compare ids without
// checking the cell first. They rely on -1 not being the id of a real symbol.
std::int32_t IdOf(const SymbolController* cell) {
    return cell != nullptr && cell->CurSymbolData ? cell->CurSymbolData->Id : -1;
}

}  // namespace

// The constructor calls this while the base class is still being built, so it must read nothing
// but the rules' constants and no member of the controller.
HoldChipTable::Layout SlotMachineController_Dadivaruva::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Shared::FirstChip;
    layout.LastChip = Shared::LastChip;
    layout.JackpotChips.assign(Shared::JackpotChips.begin(), Shared::JackpotChips.end());
    return layout;
}

std::string SlotMachineController_Dadivaruva::FramePiece::Name() const {
    // The names are looked up by the numeric value of Side, so their order has to match the order
    // of that enumeration.
    static constexpr const char* sides[] = {"Left", "Right", "Bottom", "Top"};
    return "LineEffect_" + std::to_string(Reel) + "_" + std::to_string(Row) + "_" + sides[static_cast<int>(At)];
}

// A linked cell gets an edge on a side where it has no linked neighbour, so the edges outline the
// group and leave its inside open. Five linked chips filling one of three rows give five bottoms,
// five tops, one left and one right, 12 pieces in all. Two separate groups get an outline each.
std::vector<SlotMachineController_Dadivaruva::FramePiece> SlotMachineController_Dadivaruva::FramePieces(
    const std::function<bool(std::int32_t, std::int32_t)>& linked, std::int32_t reels, std::int32_t rows) {
    std::vector<FramePiece> pieces;
    using Side = FramePiece::Side;
    for (std::int32_t reel = 0; reel < reels; ++reel) {
        for (std::int32_t row = 0; row < rows; ++row) {
            if (!linked(reel, row)) continue;
            // The border test comes first in each of these conditions, so the predicate is never
            // asked about a cell outside the window.
            if (reel == 0 || !linked(reel - 1, row)) pieces.push_back({reel, row, Side::Left});
            if (reel == reels - 1 || !linked(reel + 1, row)) pieces.push_back({reel, row, Side::Right});
            if (row == 0 || !linked(reel, row - 1)) pieces.push_back({reel, row, Side::Bottom});
            if (row == rows - 1 || !linked(reel, row + 1)) pieces.push_back({reel, row, Side::Top});
        }
    }
    return pieces;
}

// Finds the row that starts a series and returns its chips with the reels they will be held on,
// not the ones they landed on. Rows are tried from the bottom up and the first with enough chips
// wins. The result is empty when no row qualifies, which callers have to handle.
std::vector<Cell> SlotMachineController_Dadivaruva::TriggerChips(const std::vector<std::int32_t>& element,
                                                                 const HoldChipTable& chips) {
    const auto shown = HoldReSpinLoop::Chips(element, chips, Shared::Reels, Shared::Rows);
    for (std::int32_t row = 0; row < Shared::Rows; ++row) {
        std::vector<Cell> inRow;
        for (const auto& cell : shown) {
            if (cell.Row == row) inRow.push_back(cell);
        }
        if (static_cast<int>(inRow.size()) < Shared::RowChips) continue;
        // The gathered reels are matched to the chips by position, so the chips must stand from
        // left to right first. OnReSpinStartStartTip sorts the landed chips the same way and pairs
        // the two lists by index.
        std::sort(inRow.begin(), inRow.end(), [](const Cell& a, const Cell& b) { return a.Reel < b.Reel; });
        std::vector<int> reels;
        for (const auto& cell : inRow) reels.push_back(cell.Reel);
        const auto to = slotdef::LinkedChips::Gathered(reels, Shared::Reels);
        for (std::size_t i = 0; i < inRow.size(); ++i) inRow[i].Reel = to[i];
        return inRow;
    }
    return {};
}

// Chooses how a reel shows its wild column, from which rows are column cells in the result and in
// the strip's own window. The plan gives the cells to leave free below the landing, the position
// number that ColumnRow and ColumnLay understand, and whether the picture slides afterwards. Rows
// missing from either list count as not being a column.
SlotMachineController_Dadivaruva::ColumnPlan SlotMachineController_Dadivaruva::ColumnLanding(
    const std::vector<bool>& result, const std::vector<bool>& window, bool reSpin) {
    const auto at = [](const std::vector<bool>& rows, std::size_t row) { return row < rows.size() && rows[row]; };
    const bool r0 = at(result, 0), r1 = at(result, 1), r2 = at(result, 2);
    if (r0 && r1 && r2) {
        const bool w0 = at(window, 0), w1 = at(window, 1), w2 = at(window, 2);
        // A full result over a window that holds just part of the column means the reel stopped
        // with the column cut and the reply counts it as covering the reel. With only the bottom
        // row in the window, the column's centre lies one cell below it, so the plan is position 1
        // with two cells left free underneath, and it slides. During re-spins this is skipped and
        // the column is laid whole at once.
        if (!reSpin) {
            if (w0 && !w1 && !w2) return {2, 1, true};
            if (w2 && !w0 && !w1) return {0, 5, true};
            if (w0 && w1 && !w2) return {1, 2, true};
            if (w1 && w2 && !w0) return {0, 4, true};
        }
        return {0, 3, false};
    }
    // From here the result itself is partial, so the column stays cut where it stopped and does
    // not slide. Bottom and middle rows give position 2, whose centre is on the bottom row, with
    // one free cell below for the hidden lower part.
    if (r0 && r1) return {1, 2, false};
    if (r1 && r2) return {0, 4, false};
    if (r0 && !r1 && !r2) return {2, 1, false};
    if (r2 && !r0 && !r1) return {0, 5, false};
    // A lone middle cell, or top and bottom without the middle, cannot be part of a column three
    // cells tall, so no column is planned.
    return {};
}

// Turns a plan's position into the row of the column's centre cell, which may lie outside the
// window: position 1 is row -1, just below it, and position 5 is row 3, just above a window of
// three rows.
std::int32_t SlotMachineController_Dadivaruva::ColumnRow(std::int32_t plan) {
    switch (plan) {
    case 1: return -1;
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    default: return 1;
    }
}

// The grid and the pool callback receive this controller before its own members exist, so neither
// may use those members until construction is over. The body then hooks the linked-chip rules into
// the base machine's series steps.
SlotMachineController_Dadivaruva::SlotMachineController_Dadivaruva()
    : HoldAndSpinMachine(
          {.Machine = "Dadivaruva",
           .Chips = ChipBand(),
           .GiftChip = 12,
           .PoolsEvent = slotdef::Rules_Dadivaruva::JackpotPools.Event,
           .AskPools =
               [this] {
                   if (ClientGameSlot* server = Session().Server())
                       server->AskPools(slotdef::Rules_Dadivaruva::JackpotPools);
               },
           .CollectsFullGridAtOnce = true,
           // The hand-over waits 0.9 of the line delay inside free spins as well.
           .FreeSpins = {.HandOver = 0.9f, .HandOverInFreeSpins = 0.9f, .StartTotal = FreeSpinPacing::Total::Zero}},
          std::make_unique<OwnGrid>(*this)) {
    // These hooks all capture the controller itself, so they must not be called after it is gone.
    Steps.SeriesChips = [this] { return RowSeriesChips(); };
    Steps.CopyLabel = [this](SymbolController& copy, const Cell& cell) { LinkedCopyLabel(copy, cell); };
    Steps.ReSpinLanded = [this](const std::vector<Cell>& added) { return LinkedLanded(added); };
    Steps.CopyShown = [this](SymbolController& copy, bool landed) { LinkedCopyShown(copy, landed); };
    Steps.CollectionStarting = [this](const std::vector<Cell>&) { collected_.clear(); };
    Steps.CollectionVisited = [this](const HoldCollection::Visit& visit) { LinkedVisited(visit); };
    Steps.CollectionPlan = [this](const std::vector<Cell>& cells, std::int64_t bet, HoldCollection::Results& results) {
        return LinkedPlan(cells, bet, results);
    };
    Steps.ReSpinStart = [this] { return GatherRoutine(); };
    // The pools are asked for at the first bet; the period that follows is longer than a visit.
    JackpotPools.RefreshScale = PoolRefreshScale;
    JackpotPools.BroadcastAsks = false;
    // The collection adds the pools as they came.
    JackpotPools.Received = [this](std::span<const std::int64_t> values) {
        // The span does not own its values, so they are copied here; LinkedPlan reads them much
        // later, when the series is collected.
        DadivaruvaJackpotServerList.assign(values.begin(), values.end());
    };
}

// Gives no value for a tier outside the received list, including the negative tier of an ordinary
// chip, and for a first bet step that is zero or less. Pools that have not arrived yet leave the
// list empty and end the same way, so callers must treat the result as optional.
std::optional<std::int64_t> SlotMachineController_Dadivaruva::PoolAtBet(const std::vector<std::int64_t>& received,
                                                                        int tier, std::int64_t bet,
                                                                        std::int64_t firstBet) {
    if (tier < 0 || static_cast<std::size_t>(tier) >= received.size() || firstBet <= 0) return std::nullopt;
    return slotdef::LinkedChips::Pool(received[static_cast<std::size_t>(tier)], bet, firstBet);
}

// Zero means the room, its bet options or the first option is absent. PoolAtBet then gives no
// value, so no pool is worked out from an unknown step.
std::int64_t SlotMachineController_Dadivaruva::FirstBetStep() const {
    const auto& room = Session().Room();
    if (!room || !room->bet_config || room->bet_config->bet_option.empty() || !room->bet_config->bet_option.front())
        return 0;
    return room->bet_config->bet_option.front()->bet;
}

// Prepares what the base set-up may draw on, runs it, and then tidies the columns in the cells it
// built.
void SlotMachineController_Dadivaruva::SlotMachineIntial() {
    engine::Transform* root = transform();
    for (auto [name, slot] : {std::pair{FrameVerticalName, &ChipValidLineEffect_Vertical},
                              std::pair{FrameHorizontalName, &ChipValidLineEffect_Horizontal}}) {
        if (engine::Transform* found = root->Find(name)) {
            *slot = found->gameObject();
            // The two edges found here are patterns that ChipValidEffectProcess copies for every
            // frame piece, so the originals stay hidden.
            found->gameObject()->SetActive(false);
        }
    }
    CurReelSymbolResultMutiplierDataListDic.clear();
    ChipValidCount = 0;
    // A resumed series' multipliers come with the room.
    if (const auto& room = Session().Room(); room && room->respin_left_count > 0) DealMultipliers(room->chip_mutiplier);
    // Its own free-spin start pop-up, when the scene links none.
    if (!FreeSpinStartStartTip) {
        if (auto* tip = gameObject()->GetComponentInChildren<TipFreeSpinStartStart_Dadivaruva>(true))
            FreeSpinStartStartTip = tip->gameObject();
    }
    if (auto* tip =
            FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_Dadivaruva>() : nullptr)
        tip->LinkMachine(*this);
    // The multipliers of a resumed series are dealt above this call, so that chips labelled during
    // the base set-up find their values. ColumnsAtBuild has to follow it, because it works on the
    // cells of the built reels.
    HoldAndSpinMachine::SlotMachineIntial();
    ColumnsAtBuild();
}

// Picks an id from 1 to 9 at random; the upper bound passed to Range is one higher because it is
// exclusive. The result is null without slot data, and callers then leave the cell as it is.
std::shared_ptr<SymbolData> SlotMachineController_Dadivaruva::OrdinarySymbol() const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(engine::Random::Range(1, kLastOrdinary + 1))
                              : nullptr;
}

// Leaves no cut column on the reels as first shown. A column filling all rows of the window is
// drawn as one picture by its middle cell, and cells of a partial one become ordinary symbols.
void SlotMachineController_Dadivaruva::ColumnsAtBuild() {
    for (std::int32_t reel = 0; reel < std::min(Grid().CurReelDataCount, Shared::Reels); ++reel) {
        // The column cells are counted before any is changed, since replacing one during the count
        // would alter the result for the rows after it.
        std::int32_t columns = 0;
        for (std::int32_t row = 0; row < Shared::Rows; ++row)
            columns += IdOf(Grid().ResultCell(reel, row)) == Shared::Column;
        for (std::int32_t row = 0; row < Shared::Rows; ++row) {
            SymbolController* cell = Grid().ResultCell(reel, row);
            if (cell == nullptr || IdOf(cell) != Shared::Column) continue;
            // The middle cell's picture is tall enough for the whole reel, so the other two cells
            // are hidden and the middle one goes last among its siblings.
            if (columns == Shared::Rows) {
                const bool middle = row == Shared::Rows / 2;
                cell->SetSymbolIconAlpha(middle ? 1.0f : 0.0f);
                cell->SetContainerActive(middle);
                if (middle) cell->transform()->SetAsLastSibling();
                continue;
            }
            const auto plain = OrdinarySymbol();
            if (!plain) continue;
            // What the tall wild added to the cell is cleared before the cell is given its new
            // symbol. The same pair of steps recurs wherever a column cell is replaced.
            TallWildFeed::Clear(*cell);
            cell->Intial(plain, plain, SpinEventDataN, false, reel, false, nullptr, -1);
            cell->SetSymbolIconAlpha(1.0f);
        }
        // Above the window only a whole column stays; the part of one cut by the window's top goes.
        const CellList& cells = Grid().CurReelSymbolListDic[reel];
        const auto bottom =
            std::find(cells.begin(), cells.end(), engine::Ref<SymbolController>(Grid().ResultCell(reel, 0)));
        if (bottom == cells.end()) continue;
        const auto above = [&](std::int64_t i) -> SymbolController* {
            const auto at = (bottom - cells.begin()) + Shared::Rows + i;
            return at < static_cast<std::int64_t>(cells.size()) ? cells[static_cast<std::size_t>(at)].get() : nullptr;
        };
        // The three cells above the window are enough to tell a whole column from a cut one. If
        // the first two are column cells and the third is not, the lower row of the column was in
        // the window, and both are replaced. If just the first is, one is replaced. Three in a row
        // are a whole column and stay.
        const bool a0 = IdOf(above(0)) == Shared::Column, a1 = IdOf(above(1)) == Shared::Column,
                   a2 = IdOf(above(2)) == Shared::Column;
        const std::int64_t cut = a0 && a1 && !a2 ? 2 : a0 && !a1 ? 1 : 0;
        for (std::int64_t i = 0; i < cut; ++i) {
            const auto plain = OrdinarySymbol();
            if (!plain) continue;
            TallWildFeed::Clear(*above(i));
            above(i)->Intial(plain, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
            above(i)->SetSymbolIconAlpha(1.0f);
        }
    }
}

// Extends a reel's strip by one group and then adjusts just the cells added by this call. The feed
// keeps its progress in the controller's runs_, so a column begun in one group is accounted for in
// the next.
void SlotMachineController_Dadivaruva::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                          bool isSlotMachineIntial) {
    if (!IsReel(reelIndex) || !CurSlotData || !CurSlotData->Config) return;
    CellList& cells = CurReelSymbolListDic[reelIndex];
    // The old length marks where the new cells begin. Going over the earlier ones as well would
    // draw new chips and labels for cells that may already be in view.
    const std::size_t before = cells.size();
    // A group of the definition's size, laid on from a start outside a column and never ending inside one.
    TallWildFeed::Request request;
    request.Force = force;
    request.Alpha = intialAlpha;
    request.AtBuild = isSlotMachineIntial;
    request.ForceAmount = CurSlotData->Config->GroupSymbolCount;
    request.Assembling = true;
    TallWildFeed(*this, Machine().runs_, TallWildFeed::Sprite::Symbol).Add(reelIndex, request, nullptr);
    const bool reSpin = SpinEventDataN && SpinEventDataN->IsReSpin;
    for (std::size_t i = before; i < cells.size(); ++i) {
        SymbolController* cell = cells[i].get();
        if (cell == nullptr) continue;
        // The major and grand chips turn only on the middle reel; elsewhere a fair coin makes them mini or minor.
        if (reelIndex != kGrandReel &&
            (IdOf(cell) == Shared::JackpotChips[2] || IdOf(cell) == Shared::JackpotChips[3])) {
            // Of the 100 values from 0 to 99, 50 lie above 49, so both chips are equally likely: a
            // draw of 49 gives the first and a draw of 50 the second.
            const auto id = engine::Random::Range(0, 100) > 49 ? Shared::JackpotChips[1] : Shared::JackpotChips[0];
            if (const auto chip = CurSlotData->SymbolDataGet_Id(id)) {
                cell->Intial(chip, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
                cell->SetSymbolIconAlpha(intialAlpha);
            }
        }
        // The label is set after the possible swap, so it belongs to the chip the cell finally
        // holds.
        Machine().Label(*cell);
        // During re-spins a turning chip shows no value.
        if (IconNumberAuto* label = reSpin ? LabelOf(*cell) : nullptr)
            label->NumberSetAndEffect(0, kLabelY, false, kLabelEffect);
    }
}

// Works out where on the strip the result will land and returns how many cells to let pass first.
// It takes the first cell at or above the window's top, skips any column cells there, and adds the
// offset of the plan that SpinStop has stored. If that cell is 8, two column cells follow from it
// and the offset is 2, the landing starts at 12 and 4 is returned.
std::int32_t SlotMachineController_Dadivaruva::OwnGrid::StopReserve(std::int32_t reelIndex) {
    const CellList& cells = CurReelSymbolListDic[reelIndex];
    const float top = CurSlotReelPosList[reelIndex].y + SymbolHeight() * static_cast<float>(RowCount(reelIndex));
    std::size_t first = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != nullptr && CellY(cells[i].get()) >= top) {
            first = i;
            break;
        }
    }
    // The landing starts above a column that is still coming in, so that it goes by whole.
    std::size_t skip = 0;
    while (first + skip < cells.size() && IdOf(cells[first + skip].get()) == Shared::Column) ++skip;
    // The offset leaves cells between the window and what came before, which ColumnLay needs to
    // paint the part of a column that hangs below the bottom row.
    const std::int32_t offset = Machine().plans_[reelIndex].Offset;
    Machine().stopFirst_[reelIndex] = static_cast<std::int32_t>(first + skip) + offset;
    return static_cast<std::int32_t>(skip) + offset;
}

// Lengthens the strip until the landing and the two cells above it exist. It uses the start that
// StopReserve stored, so StopReserve must have run for this reel. A landing that starts at 12 in a
// window of three rows needs 17 cells; the last has index 16, the highest cell that ColumnLay
// touches for position 5.
void SlotMachineController_Dadivaruva::OwnGrid::BeforeStopResult(std::int32_t reelIndex) {
    // Two cells above the window: the column of a reel may stand there.
    const auto needed = static_cast<std::size_t>(Machine().stopFirst_[reelIndex] + RowCount(reelIndex) + 2);
    CellList& cells = CurReelSymbolListDic[reelIndex];
    while (cells.size() < needed) {
        const auto size = cells.size();
        SymbolAdd(reelIndex, true, 1.0f, false);
        // SymbolAdd returns without adding anything when the reel or the slot data is not usable,
        // and without this check the loop would never end.
        if (cells.size() == size) break;
    }
}

// Wraps the base stop with the column's plan. The plan is stored before the base call because
// StopReserve reads its offset, and it is reset at the end so that a later stop cannot pick it up.
void SlotMachineController_Dadivaruva::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) {
        HoldAndSpinMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
        return;
    }
    // This is a copy on purpose: the entry may be overwritten below for the landing and is put
    // back from here afterwards.
    const SymbolList result = CurReelSymbolResultDataListDic[reelIndex];
    const SymbolList& window = CurReelSymbolResultDataExtraDic[reelIndex];
    std::vector<bool> resultRows, windowRows;
    for (const auto& symbol : result) resultRows.push_back(symbol && symbol->Id == Shared::Column);
    for (std::size_t row = 0; row < window.size() && row < result.size(); ++row)
        windowRows.push_back(window[row] && window[row]->Id == Shared::Column);
    // The strip's window is compared with the result here, and the difference between them is what
    // tells a sliding column from one that lands whole.
    const ColumnPlan plan = ColumnLanding(resultRows, windowRows, SpinEventDataN->IsReSpinStart);
    Machine().plans_[reelIndex] = plan;
    if (plan.Slides) {
        // The column lands where the strip stopped, over the symbols the strip shows; a chip there is not one (the
        // reply counts the cell wild), so an ordinary symbol stands in for it.
        SymbolList faces = result;
        for (std::size_t row = 0; row < faces.size() && row < window.size(); ++row) {
            auto face = window[row];
            if (!face || face->Id == Shared::ChipBlank || Shared::IsChip(face->Id)) face = Machine().OrdinarySymbol();
            if (face) faces[row] = face;
        }
        CurReelSymbolResultDataListDic[reelIndex] = faces;
    }
    HoldAndSpinMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    CurReelSymbolResultDataListDic[reelIndex] = result;
    // A column that slid in an earlier spin has come down with its reel; every picture is back on its own cell.
    for (const auto& cell : CurReelSymbolListDic[reelIndex]) {
        engine::GameObject* image = cell ? cell->Container.get() : nullptr;
        // A picture at height 0 is already on its cell and is left alone. The others may still
        // have a slide running, which is stopped first, as it would move the picture again after
        // the reset.
        if (image == nullptr || image->transform()->localPosition().y == 0.0f) continue;
        tween::TweenManager::Kill(image->transform());
        cell->SetContainerLocalPos(0.0f, 0.0f);
    }
    Machine().ColumnLay(reelIndex, plan);
    Machine().plans_[reelIndex] = {};
}

// Dresses the landed cells so that one picture, drawn by the column's centre cell, stands for the
// whole column. The remaining column cells are hidden, and cells outside the window are painted as
// wild where the column reaches past an edge. It must run after the base stop, which sets the
// landed rows it starts from.
void SlotMachineController_Dadivaruva::ColumnLay(std::int32_t reelIndex, const ColumnPlan& plan) {
    CellList& cells = Grid().CurReelSymbolListDic[reelIndex];
    const CellList& rows = Grid().CurReelSymbolResultListDic[reelIndex];
    if (rows.size() < static_cast<std::size_t>(Shared::Rows) || rows.front() == nullptr) return;
    const auto bottom = std::find(cells.begin(), cells.end(), rows.front());
    if (bottom == cells.end()) return;
    // Index c is the window's bottom row on the strip, so c - 1 and c - 2 lie below the window
    // and, with three rows, c + 3 and c + 4 lie above it. The helper gives null outside the strip,
    // and the steps below accept that.
    const auto c = static_cast<std::int64_t>(bottom - cells.begin());
    const auto cell = [&](std::int64_t i) -> SymbolController* {
        return i >= 0 && i < static_cast<std::int64_t>(cells.size()) ? cells[static_cast<std::size_t>(i)].get()
                                                                     : nullptr;
    };
    // Above the window the strip's next symbol shows; a column there is not whole, so an ordinary symbol stands in.
    if (plan.Plan != 4 && plan.Plan != 5) {
        if (SymbolController* above = cell(c + Shared::Rows); IdOf(above) == Shared::Column) {
            if (const auto plain = OrdinarySymbol()) {
                TallWildFeed::Clear(*above);
                above->Intial(plain, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
                above->SetSymbolIconAlpha(1.0f);
            }
        }
    }
    if (plan.Plan == 0) return;
    const auto wild = Grid().WildSymbolData
                          ? Grid().WildSymbolData
                          : (Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Shared::Column) : nullptr);
    // Makes a cell outside the window part of the column, whatever the strip held there. It also
    // returns the cell to the reels' own parent, keeping its place on screen, so that it moves
    // with the reel.
    const auto paint = [&](SymbolController* at) {
        if (at == nullptr || !wild) return;
        TallWildFeed::Clear(*at);
        at->Intial(wild, wild, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        if (Grid().CurSlotReels && at->transform()->parent() != Grid().CurSlotReels->transform())
            at->transform()->SetParent(Grid().CurSlotReels->transform(), true);
    };
    // Both the icon and the container are switched off, as the centre cell's picture already
    // covers this place and a second one would show through.
    const auto hide = [](SymbolController* at) {
        if (at == nullptr) return;
        at->SetSymbolIconAlpha(0.0f);
        at->SetContainerActive(false);
    };
    SymbolController* column = nullptr;
    switch (plan.Plan) {
    // The centre is one cell below the window, so the picture covers c - 2, c - 1 and the bottom
    // row, and one row of it is in view. This is why the plan leaves two cells free.
    case 1:
        paint(cell(c - 2));
        hide(cell(c - 2));
        paint(cell(c - 1));
        column = cell(c - 1);
        hide(rows[0].get());
        break;
    // The centre is on the bottom row and the column's lowest cell hangs below the window at c -
    // 1.
    case 2:
        paint(cell(c - 1));
        hide(cell(c - 1));
        column = rows[0].get();
        hide(rows[1].get());
        break;
    // The whole column is in the window, so the middle row draws it and nothing outside needs
    // painting.
    case 3:
        hide(rows[0].get());
        column = rows[1].get();
        hide(rows[2].get());
        break;
    // The centre is on the top row, and the column's upper cell stands above the window at c + 3.
    case 4:
        paint(cell(c + 3));
        hide(cell(c + 3));
        column = rows[2].get();
        hide(rows[1].get());
        break;
    // The centre is one cell above the window, so just the column's lowest cell reaches the top
    // row.
    case 5:
        paint(cell(c + 3));
        column = cell(c + 3);
        paint(cell(c + 4));
        hide(cell(c + 4));
        hide(rows[2].get());
        break;
    default: break;
    }
    if (column == nullptr) return;
    // The centre is switched on last, because painting or an earlier spin may have left it hidden.
    column->SetSymbolIconAlpha(1.0f);
    column->SetContainerActive(true);
    column->transform()->SetAsLastSibling();
    // From now on ShownCell answers with this cell for the whole reel. The flag stored beside it
    // tells SpinStopUpdate and the slide routine whether the column still has to move.
    CurReelSymbolResultWildListDic[reelIndex] = column;
    CurReelSymbolResultWildEffectListDic[reelIndex] = plan.Slides;
    const std::int32_t row = ColumnRow(plan.Plan);
    std::string text;
    if (plan.Plan == 3) {
        text = ReelName(reelIndex) + " shows the wild column";
    } else {
        // A centre outside the window leaves one row of the column in view, and a centre on the
        // bottom or top row leaves two. For position 1 the centre is row -1, which reads as one
        // row at the bottom edge.
        const std::int32_t shown = row < 0 || row >= Shared::Rows ? 1 : 2;
        text = ReelName(reelIndex) +
               (plan.Slides ? " lands the wild column cut by the window's "
                            : " shows the wild column cut by the window's ") +
               (row <= 0 ? "bottom" : "top") + " edge, " + RowsText(shown) + " of it in view";
    }
    engine::ScreenListener::Get().Shown(ShownColumn, text);
}

// Holds back the base update between the last reel's landing and the end of the spin, so that the
// cut columns can slide first. Re-spins skip this, as ColumnLanding plans no slide for them.
void SlotMachineController_Dadivaruva::SpinStopUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning && Grid().CurReelDataCount > 0 &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1 && !SpinEventDataN->IsReSpinStart) {
        // Every reel has landed: the cut columns slide before the spin ends.
        if (!IsSpecialColumn_BeforeSpinEnd) {
            // The update runs again and again while the spin waits, so this mark keeps the slides
            // from being started twice. SpinStartIntial clears it for the next spin.
            IsSpecialColumn_BeforeSpinEnd = true;
            const bool slides =
                std::any_of(CurReelSymbolResultWildEffectListDic.begin(), CurReelSymbolResultWildEffectListDic.end(),
                            [](const auto& entry) { return entry.second; });
            if (slides) {
                // This is set before the routine starts, so that a routine that finds nothing to
                // move and finishes at once can still clear it. Set afterwards, it would stay on
                // and the spin would never end.
                columnSliding_ = true;
                StartCoroutine(ColumnSlideRoutine());
            }
        }
        if (columnSliding_) return;
    }
    HoldAndSpinMachine::SpinStopUpdate();
}

// Slides the cut columns one after another from the left, waiting out each slide before the next.
// Just the picture moves inside its cell; the cell keeps its place on the strip, which is why
// SpinStop later brings the picture back to height 0.
engine::Routine SlotMachineController_Dadivaruva::ColumnSlideRoutine() {
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        const auto found = CurReelSymbolResultWildListDic.find(reel);
        if (found == CurReelSymbolResultWildListDic.end() || !found->second ||
            !CurReelSymbolResultWildEffectListDic[reel])
            continue;
        SymbolController* column = found->second.get();
        engine::Transform* image = column->Container ? column->Container->transform() : nullptr;
        if (image == nullptr) continue;
        tween::TweenManager::Kill(image);
        // The picture comes to the reels' height 0, the window's middle row.
        const float to = -column->transform()->localPosition().y;
        // The sign gives the direction and the size gives the number of rows. A centre one cell
        // below the window is two symbol heights under the middle, so its picture goes up two
        // rows; one on the top row comes down one.
        const float rows = (to - image->localPosition().y) / Grid().SymbolHeight();
        tween::LocalMoveYTo(image, to, ColumnSlideSeconds)->SetEase(tween::Ease::OutQuart).SetUpdate(true);
        Play(ColumnSlideAu);
        const auto moved = static_cast<std::int32_t>(std::lround(std::abs(rows)));
        engine::ScreenListener::Get().Shown(ShownColumn, "the wild column of " + ReelName(reel) + " slides " +
                                                             (rows > 0 ? "up " : "down ") + RowsText(moved) +
                                                             " to cover the reel");
        co_await engine::WaitForSecondsRealtime(ColumnSlideSeconds);
    }
    // This lets SpinStopUpdate go on to the base update, so every way through the loop has to
    // reach it.
    columnSliding_ = false;
}

// A column's picture belongs to a single cell, so any row of its reel leads to that cell. Effects
// asked for on a hidden row therefore play on the picture that can be seen.
SymbolController* SlotMachineController_Dadivaruva::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    const auto found = Machine().CurReelSymbolResultWildListDic.find(reelIndex);
    if (found != Machine().CurReelSymbolResultWildListDic.end() && found->second) return found->second.get();
    return HoldAndSpinMachine::OwnGrid::ShownCell(reelIndex, row);
}

// True means that the machine's own pop-up was shown. Without it, or without spin data, the
// general controller's version decides.
bool SlotMachineController_Dadivaruva::ShowFreeSpinStart() {
    auto* tip =
        FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_Dadivaruva>() : nullptr;
    if (tip == nullptr || !SpinEventDataN) return SlotMachineController::ShowFreeSpinStart();
    tip->ShowNormal(SpinEventDataN);
    return true;
}

SlotMachineController::EventResult SlotMachineController_Dadivaruva::OnFreeSpinStart(EventArg data) {
    // A grant that names no count gives the default.
    if (SpinEventDataN && SpinEventDataN->FreeSpinCountAdd < 1) SpinEventDataN->FreeSpinCountAdd = DefaultFreeSpins;
    return HoldAndSpinMachine::OnFreeSpinStart(data);
}

// Spreads the reply's flat list over the reels. The old values go first, so an empty list leaves
// no cell linked; a short list leaves the remaining cells at 0, and negative values are raised to
// 0.
void SlotMachineController_Dadivaruva::DealMultipliers(const std::vector<std::int32_t>& values) {
    CurReelSymbolResultMutiplierDataListDic.clear();
    if (values.empty()) return;
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel)
        CurReelSymbolResultMutiplierDataListDic[reel].assign(static_cast<std::size_t>(Shared::Rows), 0);
    const std::size_t cells = std::min(values.size(), static_cast<std::size_t>(Shared::Cells));
    if (values.size() > cells)
        AppUtilities::Debugger::Warn("Dadivaruva: {0} cell multipliers for a window of {1} cells; the rest are skipped",
                                     values.size(), cells);
    for (std::size_t k = 0; k < cells; ++k) {
        // The list runs along the rows from the top left, while rows here count from the bottom.
        // With five reels and three rows, entry 7 falls on reel 2 and row 3 - 1 - 1 = 1, the
        // middle one, and entry 0 falls on reel 0 and row 2.
        const auto reel = static_cast<std::int32_t>(k) % Shared::Reels;
        const auto row = static_cast<std::size_t>(Shared::Rows - 1 - static_cast<std::int32_t>(k) / Shared::Reels);
        CurReelSymbolResultMutiplierDataListDic[reel][row] = std::max(0, values[k]);
    }
}

// Gives 0 for a cell that has no entry, including before any multipliers were dealt, so callers
// may ask without checking first.
std::int32_t SlotMachineController_Dadivaruva::CellMultiplier(std::int32_t reel, std::int32_t row) const {
    const auto found = CurReelSymbolResultMutiplierDataListDic.find(reel);
    if (found == CurReelSymbolResultMutiplierDataListDic.end() || row < 0 ||
        static_cast<std::size_t>(row) >= found->second.size())
        return 0;
    return found->second[static_cast<std::size_t>(row)];
}

// A chip needs both a held copy and a multiplier of at least 1. A held chip with 0 stays on the
// reels but is outside the group: it gets no frame and LinkedPlan pays nothing for it.
bool SlotMachineController_Dadivaruva::IsLinked(std::int32_t reel, std::int32_t row) const {
    return StickyLayer.Covers(reel, row) && CellMultiplier(reel, row) >= 1;
}

std::int32_t SlotMachineController_Dadivaruva::LinkedCount() const {
    std::int32_t n = 0;
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        for (std::int32_t row = 0; row < Shared::Rows; ++row) n += IsLinked(reel, row) ? 1 : 0;
    }
    return n;
}

void SlotMachineController_Dadivaruva::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    HoldAndSpinMachine::ApplySpinFeatures(reply);
    DealMultipliers(reply.chip_mutiplier);
}

// The values of linked chips depend on the bet, so held labels are worked out again once the base
// has taken the new one.
SlotMachineController::EventResult SlotMachineController_Dadivaruva::OnBet(EventArg data) {
    const auto result = HoldAndSpinMachine::OnBet(data);
    if (StickyLayer.IsShown()) Recount();
    return result;
}

// Resets what belongs to a single spin before the base prepares the next one. The column entries
// must go, or ShownCell would keep answering with the cells of the last spin.
void SlotMachineController_Dadivaruva::SpinStartIntial() {
    // A re-spin keeps the count, because LinkedLanded compares against it to see whether the group
    // grew.
    if (!(SpinEventDataN && SpinEventDataN->IsReSpin)) ChipValidCount = 0;
    CurReelSymbolResultWildListDic.clear();
    CurReelSymbolResultWildEffectListDic.clear();
    IsSpecialColumn_BeforeSpinEnd = false;
    columnSliding_ = false;
    // The first spin after a series: the turning chips show values again, and the frame and the series' panels
    // leave with its held chips (the kit takes the layer, its mask and the re-spin tip).
    if (IsOnReSpinEndEndTip && !(SpinEventDataN && SpinEventDataN->IsReSpinStart)) {
        ChipsAboveRelabelled();
        FrameClear();
        for (const auto& panel : {RespinCountTipRect, RespinRewardAmountTipRect}) {
            if (!panel) continue;
            tween::TweenManager::Kill(panel->transform());
            panel->gameObject()->SetActive(false);
        }
    }
    HoldAndSpinMachine::SpinStartIntial();
}

// Gives fresh chips with values to the cells waiting above the window, which were left blank or
// without a value during the series. The cells in the window are not touched, so nothing in view
// changes before the reels turn.
void SlotMachineController_Dadivaruva::ChipsAboveRelabelled() {
    for (std::int32_t reel = std::min(Grid().CurReelDataCount, Shared::Reels) - 1; reel >= 0; --reel) {
        CellList& cells = Grid().CurReelSymbolListDic[reel];
        const float top =
            Grid().CurSlotReelPosList[reel].y + Grid().SymbolHeight() * static_cast<float>(Grid().RowCount(reel));
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
            SymbolController* cell = it->get();
            if (cell == nullptr || Grid().CellY(cell) < top) continue;
            const std::int32_t id = IdOf(cell);
            // Ordinary symbols and columns keep their place; just blanks and chips are drawn
            // again.
            if (id != Shared::ChipBlank && !Shared::IsChip(id)) continue;
            // Any chip of the table but the grand one, each as likely.
            const auto chip = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(engine::Random::Range(
                                                       Shared::FirstChip, Shared::JackpotChips[Shared::Tiers - 1]))
                                                 : nullptr;
            if (!chip) continue;
            cell->Intial(chip, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
            Label(*cell);
        }
        // Every cell turns with its reel again.
        if (!Grid().CurSlotReels) continue;
        for (const auto& cell : cells) {
            if (cell && cell->transform()->parent() != Grid().CurSlotReels->transform())
                cell->transform()->SetParent(Grid().CurSlotReels->transform(), true);
        }
    }
}

// Decodes the reply as the base does and then widens the strip window of each reel, so that the
// part of a column above the top row is known as well.
void SlotMachineController_Dadivaruva::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                SpinResultDecoding::Decoded& decoded) {
    HoldAndSpinMachine::OwnGrid::DecodeSpinReply(reply, decoded);
    // The column stands three cells tall: the window holds the strip up to three symbols above its top row.
    const auto strips = StripsInUse();
    const auto rows = RowCounts();
    // The lists are read by the same reel index below, so if their lengths differ the base's
    // result is left as it is.
    if (reply.strip_start_indexes.size() != rows.size() || decoded.Extra.size() != rows.size()) return;
    for (std::size_t reel = 0; reel < rows.size(); ++reel) {
        if (reel >= strips.size() || strips[reel] == nullptr || reel >= decoded.LastResultindex.size() ||
            decoded.LastResultindex[reel] < 0)
            continue;
        SpinResultDecoding::StripWindow(*strips[reel], rows[reel], reply.strip_start_indexes[reel], decoded.Extra[reel],
                                        WindowAbove);
    }
}

// Chooses which chips a series opens with. One that continues holds the chips now shown, while a
// new one takes the trigger row from the stored reply, already moved to the gathered reels. With
// chip holding switched off, or without a stored reply, none are held.
std::vector<Cell> SlotMachineController_Dadivaruva::RowSeriesChips() const {
    if (IsNoNeedChipSticky_Start) return {};
    const auto& spin = SpinEventDataN;
    if (spin && spin->IsReSpinContinue) return ChipsShown();
    const auto& stored = Session().StoredSpin();
    if (!stored || !stored->SpinResp_N) return {};
    auto chips = TriggerChips(stored->SpinResp_N->element, RedidiChipSymbolStatistics_N);
    if (chips.empty())
        AppUtilities::Debugger::Warn("Dadivaruva: re-spins were won without a row of {0} chips; none is held",
                                     Shared::RowChips);
    return chips;
}

// Opens the series with the chips held on their gathered reels, but moves each copy back to where
// its chip landed. GatherRoutine later slides them in, so the player sees the row close up. The
// landed row is worked out before the base call, and the copies are moved after it, once they
// exist.
SlotMachineController::EventResult SlotMachineController_Dadivaruva::OnReSpinStartStartTip(EventArg data) {
    // The trigger row's chips as they landed, before they gather.
    std::vector<Cell> landed, held;
    startTrigger_ = SpinEventDataN && !SpinEventDataN->IsReSpinContinue && !IsNoNeedChipSticky_Start;
    if (startTrigger_) {
        if (const auto& stored = Session().StoredSpin(); stored && stored->SpinResp_N) {
            held = TriggerChips(stored->SpinResp_N->element, RedidiChipSymbolStatistics_N);
            for (const auto& cell : HoldReSpinLoop::Chips(stored->SpinResp_N->element, RedidiChipSymbolStatistics_N,
                                                          Shared::Reels, Shared::Rows)) {
                // Just the trigger row counts; chips that landed on other rows do not gather.
                if (!held.empty() && cell.Row == held.front().Row) landed.push_back(cell);
            }
            std::sort(landed.begin(), landed.end(), [](const Cell& a, const Cell& b) { return a.Reel < b.Reel; });
        }
    }
    // A trigger's jackpot chips show their names until the frame has been drawn.
    jackpotNamesShown_ = startTrigger_;
    gathers_.clear();
    FrameClear();
    const auto result = HoldAndSpinMachine::OnReSpinStartStartTip(data);
    // Both lists hold the same chips from left to right, so equal positions mean the same chip.
    // One whose reel does not change needs no move.
    for (std::size_t i = 0; i < landed.size() && i < held.size(); ++i) {
        if (landed[i].Reel == held[i].Reel) continue;
        Gather gather{landed[i].Reel, held[i].Reel, landed[i].Row, 0.0f};
        // The copy waits where its chip landed until the row slides together.
        auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[gather.To];
        if (const auto& copy = slots[static_cast<std::size_t>(gather.Row)]) {
            engine::Vector3 at = copy->transform()->localPosition();
            gather.X = at.x;
            // The copy shifts by the distance between the two reels, and its proper place is kept
            // in X as the slide's goal. If reel 0 is at -200 and reel 1 at -100, a chip going from
            // 0 to 1 starts 100 further left.
            at.x += Grid().CurSlotReelPosList[gather.From].x - Grid().CurSlotReelPosList[gather.To].x;
            copy->transform()->SetLocalPosition(at);
        }
        gathers_.push_back(gather);
        // The reel shows an ordinary symbol where the chip was.
        SymbolController* left = Grid().ResultCell(gather.From, gather.Row);
        const auto symbol = OrdinarySymbol();
        if (left != nullptr && symbol) {
            // Sprite names and icon children of the chip are removed first, so that nothing of it
            // stays behind the ordinary symbol.
            left->SymbolSpriteNameSet.clear();
            left->SymbolIcon_ClearChildren();
            left->Intial(symbol, symbol, SpinEventDataN, false, gather.From, false, nullptr, -1);
            left->SetSymbolIconAlpha(1.0f);
        }
    }
    // The count panel opens downward from its top.
    if (RespinCountTipRect) {
        engine::Transform* panel = RespinCountTipRect->transform();
        tween::TweenManager::Kill(panel);
        panel->SetLocalScale(engine::Vector3(1.0f, 0.0f, 1.0f));
        tween::ScaleYTo(panel, 1.0f, CountPanelSeconds)->SetDelay(CountPanelDelay).SetUpdate(true);
    }
    return result;
}

// Plays the opening of a series and reports its end. A new trigger pauses, slides the row
// together, draws the frame and then turns jackpot names into values; a series that continues goes
// straight to the frame and the values.
engine::Routine SlotMachineController_Dadivaruva::GatherRoutine() {
    if (startTrigger_) {
        co_await engine::WaitForSecondsRealtime(StartHoldSeconds);
        if (!gathers_.empty()) {
            std::string moves;
            for (const auto& gather : gathers_) {
                auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[gather.To];
                if (const auto& copy = slots[static_cast<std::size_t>(gather.Row)])
                    tween::LocalMoveXTo(copy->transform(), gather.X, GatherSeconds)->SetUpdate(true);
                moves += (moves.empty() ? "" : ", ") + ReelName(gather.From) + " to " + ReelName(gather.To);
            }
            engine::ScreenListener::Get().Shown(ShownLinked, "the row's chips slide together: " + moves);
            co_await engine::WaitForSecondsRealtime(GatherWaitSeconds);
        } else {
            co_await engine::WaitForSecondsRealtime(NoGatherWaitSeconds);
        }
        // The count is set before the frame is drawn, as the frame's text states it, and
        // LinkedLanded later measures growth from it.
        ChipValidCount = LinkedCount();
        ChipValidEffectProcess();
        co_await engine::WaitForSecondsRealtime(FrameWaitSeconds);
        // Until this is cleared, Recount leaves jackpot labels alone, so a change of bet during
        // the opening does not replace the names too early.
        jackpotNamesShown_ = false;
        LinkedJackpotsNumbered();
    } else {
        ChipValidCount = LinkedCount();
        ChipValidEffectProcess();
        Recount();
        co_await engine::WaitForSecondsRealtime(FrameWaitSeconds);
    }
    co_await engine::WaitForSecondsRealtime(StartEndSeconds);
    // Sent last, so that whatever waits for the opening to end goes on after the slide and the
    // frame have been seen.
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

// Replaces the names on linked jackpot chips with their values, which come from the chip's
// multiplier, the cell's multiplier and the current bet. Jackpot chips outside the group keep
// their names.
void SlotMachineController_Dadivaruva::LinkedJackpotsNumbered() {
    if (!Grid().CurReelSymbolResultStickyListDic) return;
    std::int32_t numbered = 0;
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        for (std::int32_t row = Shared::Rows - 1; row >= 0; --row) {
            SymbolController* held = Grid().HeldCopy(reel, row);
            if (held == nullptr) continue;
            SymbolController& copy = *held;
            if (!copy.CurSymbolData || !Shared::IsJackpotChip(copy.CurSymbolData->Id) || !IsLinked(reel, row)) continue;
            IconNumberAuto* label = LabelOf(copy);
            const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(copy.CurSymbolData->Id);
            if (label == nullptr || !chip) continue;
            label->NumberSetAndEffect(
                slotdef::LinkedChips::Value(chip->Multiplier, true, CellMultiplier(reel, row), CurrentBet()), kLabelY,
                true, kLabelEffect);
            ++numbered;
        }
    }
    // With no jackpot chip in the group there is no change to see, so the sound and the text are
    // left out.
    if (numbered == 0) return;
    Play(ChipNumberInRespinAu);
    engine::ScreenListener::Get().Shown(
        ShownLinked, std::to_string(numbered) + (numbered == 1 ? " jackpot chip shows" : " jackpot chips show") +
                         " its value in place of its name");
}

// Labels a newly made held copy in one of three ways: a linked chip shows its value, a jackpot
// chip that is not linked or whose name is still due shows its name, and any other chip shows
// nothing. A jackpot chip with multiplier 2 thus shows its name while the series opens and its
// value when it lands later.
void SlotMachineController_Dadivaruva::LinkedCopyLabel(SymbolController& copy, const Cell& cell) {
    Label(copy);
    IconNumberAuto* label = LabelOf(copy);
    const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
    if (label == nullptr || !chip) return;
    const std::int32_t m = CellMultiplier(cell.Reel, cell.Row);
    const bool jackpot = RedidiChipSymbolStatistics_N.IsJackpotChip(chip->Id);
    if (m >= 1 && !(jackpot && jackpotNamesShown_)) {
        label->NumberSetAndEffect(slotdef::LinkedChips::Value(chip->Multiplier, jackpot, m, CurrentBet()), kLabelY,
                                  false, kLabelEffect);
    } else if (jackpot) {
        label->JackpotSet(chip->Name, kLabelY);
    } else {
        // Outside the linked group a value chip shows no value.
        label->NumberSetAndEffect(0, kLabelY, false, kLabelEffect);
    }
}

// Works out the labels of the linked copies again from the present multipliers and bet. It changes
// nothing else, so it may be called at any time and does nothing without a held layer.
void SlotMachineController_Dadivaruva::Recount() {
    if (!Grid().CurReelSymbolResultStickyListDic) return;
    for (const auto& cell : StickyLayer.Copies()) {
        if (!IsLinked(cell.Reel, cell.Row)) continue;
        SymbolController* held = Grid().HeldCopy(cell.Reel, cell.Row);
        if (held == nullptr) continue;
        SymbolController& copy = *held;
        IconNumberAuto* label = LabelOf(copy);
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
        if (label == nullptr || !chip) continue;
        const bool jackpot = RedidiChipSymbolStatistics_N.IsJackpotChip(chip->Id);
        if (jackpot && jackpotNamesShown_) continue;
        label->NumberSetAndEffect(
            slotdef::LinkedChips::Value(chip->Multiplier, jackpot, CellMultiplier(cell.Reel, cell.Row), CurrentBet()),
            kLabelY, true, kLabelEffect);
    }
}

// Called after a re-spin has landed; returns whether the linked group grew. With 5 linked before
// and 6 now, the count is raised, the frame is redrawn and the result is true. A chip that lands
// outside the group leaves the frame as it was and gives false.
bool SlotMachineController_Dadivaruva::LinkedLanded(const std::vector<Cell>& added) {
    const std::int32_t linked = LinkedCount();
    const bool grew = linked > ChipValidCount;
    if (grew) {
        ChipValidCount = linked;
        ChipValidEffectProcess();
    }
    // The server may raise the multipliers of the group's chips: each linked chip shows its value again.
    Recount();
    if (!added.empty() && !grew)
        engine::ScreenListener::Get().Shown(
            ShownLinked,
            std::to_string(added.size()) + (added.size() == 1 ? " chip" : " chips") + " held outside the linked group");
    return grew;
}

// Plays one animation of a chip's effect. Symbols that are not chips and the gift chip are passed
// over, as is a chip whose effect cannot be found, so callers need not check for them.
void SlotMachineController_Dadivaruva::ChipEffect(SymbolController& cell, const char* animation, bool continuing) {
    if (!cell.CurSymbolData || !Shared::IsChip(cell.CurSymbolData->Id) || cell.CurSymbolData->Id == GiftChipId())
        return;
    const char* name = Shared::IsJackpotChip(cell.CurSymbolData->Id) ? "Effect13" : "Effect12";
    const ABSlotEffectPrefab* effects = Session().Effects();
    const engine::GameObject* effect = effects != nullptr ? effects->GetSymbolEffect(name) : nullptr;
    if (effect == nullptr) return;
    if (continuing) {
        cell.EffectOnceContinue(effect, animation, 0, kChipEffectSeconds, 2, 0.0f, 0.0f, -1.0f, nullptr);
    } else {
        cell.EffectOnce(effect, animation, 0, kChipEffectSeconds, 2, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
    }
}

void SlotMachineController_Dadivaruva::LinkedCopyShown(SymbolController& copy, bool landed) {
    // A chip landed in a re-spin plays its landing; the trigger row's chips, held as the series opens, their start.
    ChipEffect(copy, landed ? "animation" : "animation4", false);
}

// Shows one step of the collection that LinkedPlan laid out. A jackpot chip with a paid pool is
// visited twice, first for its value and then for its pool, and the two are told apart by whether
// its cell was collected before.
void SlotMachineController_Dadivaruva::LinkedVisited(const HoldCollection::Visit& visit) {
    SymbolController* copy = Grid().HeldCopy(visit.At.Reel, visit.At.Row);
    if (copy == nullptr || !visit.HasRecord) return;
    copy->transform()->SetAsLastSibling();
    ChipEffect(*copy, "animation3", false);
    IconNumberAuto* label = LabelOf(*copy);
    // The insertion reports whether the cell was new and so both records the visit and answers the
    // question. It stands before the label check, so that the second visit is recognised even for
    // a chip without a label.
    const bool again = !collected_.insert({visit.At.Reel, visit.At.Row}).second;
    if (label == nullptr) return;
    // A value chip's label goes as it pays; a jackpot chip shows its name while its value pays, then its pool.
    const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(visit.At.SymbolId);
    if (chip && Shared::IsJackpotChip(chip->Id) && !again) {
        label->JackpotSet(chip->Name, kLabelY);
    } else {
        label->Intial();
    }
    const auto note = poolNotes_.find({visit.At.Reel, visit.At.Row});
    // The pool's text waits for the second visit, the one at which the pool's coins are added.
    if (again && note != poolNotes_.end()) engine::ScreenListener::Get().Shown(ShownLinked, note->second);
}

void SlotMachineController_Dadivaruva::FrameClear() {
    if (!CurSlotStickyReelsLineContainer) return;
    // Hidden before it is destroyed, so the old frame is out of view even if its removal takes
    // effect later.
    CurSlotStickyReelsLineContainer->SetActive(false);
    engine::Object::Destroy(CurSlotStickyReelsLineContainer.get());
    CurSlotStickyReelsLineContainer = nullptr;
}

// Builds the frame anew from the present group, since a grown group can turn an outer edge into an
// inner one. It reads the held copies for the edges' places, so it must run after they are in
// place; GatherRoutine therefore calls it after the slide.
void SlotMachineController_Dadivaruva::ChipValidEffectProcess() {
    FrameClear();
    engine::Transform* under = Grid().CurSlotStickyReels ? Grid().CurSlotStickyReels->transform() : transform();
    engine::GameObject* frame = engine::GameObject::Create(FrameName, under->gameObject());
    frame->transform()->SetSiblingIndex(1);
    CurSlotStickyReelsLineContainer = frame;
    const auto pieces = FramePieces([this](std::int32_t reel, std::int32_t row) { return IsLinked(reel, row); },
                                    Shared::Reels, Shared::Rows);
    std::string cells;
    for (const auto& piece : pieces) {
        const bool vertical = piece.At == FramePiece::Side::Left || piece.At == FramePiece::Side::Right;
        const auto& made = vertical ? ChipValidLineEffect_Vertical : ChipValidLineEffect_Horizontal;
        // Without a pattern an empty object takes the edge's place, so the frame keeps the same
        // pieces and names even though that edge shows nothing.
        engine::GameObject* edge = made ? engine::GameObject::Instantiate(made.get(), frame->transform())
                                        : engine::GameObject::Create(piece.Name(), frame);
        edge->SetName(piece.Name());
        edge->SetActive(true);
        engine::Vector3 at;
        const auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[piece.Reel];
        // An edge starts from the centre of its chip's copy and is then moved out to its side.
        if (const auto& copy = slots[static_cast<std::size_t>(piece.Row)]) at = copy->transform()->localPosition();
        switch (piece.At) {
        case FramePiece::Side::Left: at.x += ChipValidLineEffectPos_Left; break;
        case FramePiece::Side::Right: at.x += ChipValidLineEffectPos_Right; break;
        case FramePiece::Side::Bottom: at.y += ChipValidLineEffectPos_Bottom; break;
        case FramePiece::Side::Top: at.y += ChipValidLineEffectPos_Top; break;
        }
        edge->transform()->SetLocalPosition(at);
    }
    for (std::int32_t row = Shared::Rows - 1; row >= 0; --row) {
        for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
            if (!IsLinked(reel, row)) continue;
            // The text counts rows from the top, so with three rows the bottom row, 0, reads as
            // row 3.
            cells += (cells.empty() ? "" : ", ") + std::string("reel ") + std::to_string(reel + 1) + " row " +
                     std::to_string(Shared::Rows - row) + " x" + std::to_string(CellMultiplier(reel, row));
        }
    }
    // The linked chips go on into their linked look.
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        for (std::int32_t row = 0; row < Shared::Rows; ++row) {
            if (SymbolController* copy = IsLinked(reel, row) ? Grid().HeldCopy(reel, row) : nullptr)
                ChipEffect(*copy, "animation2", true);
        }
    }
    engine::ScreenListener::Get().Shown(ShownLinked, std::to_string(ChipValidCount) + " chips linked (" + cells +
                                                         "), framed by " + std::to_string(pieces.size()) + " edges");
}

// Lays out the whole payment in advance: which chip is visited, what it adds and the running
// total. Linked chips worth 100 and 40, the second with a pool of 5000, give three visits with
// totals of 100, 140 and 5140. Pool results used here are taken out of the list passed in, so they
// are not paid again from it.
HoldCollection::Tally SlotMachineController_Dadivaruva::LinkedPlan(const std::vector<Cell>& cells, std::int64_t bet,
                                                                   HoldCollection::Results& results) {
    poolNotes_.clear();
    const std::int64_t firstBet = FirstBetStep();
    std::vector<Cell> linked;
    for (const auto& cell : cells) {
        if (CellMultiplier(cell.Reel, cell.Row) >= 1) linked.push_back(cell);
    }
    // Rows from the top, each from the left.
    std::sort(linked.begin(), linked.end(),
              [](const Cell& a, const Cell& b) { return a.Row != b.Row ? a.Row > b.Row : a.Reel < b.Reel; });
    HoldCollection::Tally tally;
    // The total is raised before the visit is stored, so a visit carries the sum including its own
    // coins. Pool visits have their own lead and gap; the others pass 0 and -1 in their place.
    const auto add = [&tally](const Cell& at, bool record, std::int64_t coins, bool pool = false) {
        tally.Total += coins;
        tally.Visits.push_back({at, record, coins, tally.Total, pool ? PoolLead : 0.0, pool ? PoolGap : -1.0});
    };
    for (const auto& cell : linked) {
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
        if (!chip) {
            // A chip missing from the table still gets a visit, but with no record and no coins,
            // and LinkedVisited passes over it.
            add(cell, false, 0);
            continue;
        }
        const std::int32_t m = CellMultiplier(cell.Reel, cell.Row);
        const int tier = Shared::TierOf(chip->Id);
        add(cell, true, slotdef::LinkedChips::Value(chip->Multiplier, tier >= 0, m, bet));
        if (tier < 0) continue;
        // The pool the reply paid for this chip's cell (rows from the top).
        const std::int32_t index = cell.Reel + Shared::Reels * (Shared::Rows - 1 - cell.Row);
        // A pool belongs to this chip when both its tier and its cell match. The reply numbers
        // cells from the top left, so with five reels and three rows reel 2 on the bottom row is 2
        // + 5 x 2 = 12. Matching the cell keeps two chips of the same tier apart.
        const auto found = std::find_if(results.begin(), results.end(), [&](const auto& result) {
            return result && result->type == tier && result->index == index;
        });
        if (found == results.end()) {
            AppUtilities::Debugger::Warn("Dadivaruva: the reply pays no pool for the jackpot chip on reel {0}, row {1}",
                                         cell.Reel, cell.Row);
            continue;
        }
        // The pool at the bet's whole first steps; the total shows what the spin pays.
        const PoolVisit pool{(*found)->value, PoolAtBet(DadivaruvaJackpotServerList, tier, bet, firstBet)};
        // A difference is reported but does not change the payment: the coins added come from the
        // reply, and the pool worked out here serves as a comparison and for the text.
        if (!pool.Agrees())
            AppUtilities::Debugger::Warn(
                "Dadivaruva: the {0} pool received gives {1} at bet {2} (first bet step {3}), the spin pays {4}; the "
                "total adds what is paid",
                chip->Name, pool.Pool ? std::to_string(*pool.Pool) : std::string("nothing"), bet, firstBet, pool.Added);
        std::string note = "the " + chip->Name + " chip adds its pool, " + NumberFormatter::Format(pool.Added, "N0");
        if (pool.Agrees()) {
            // The division drops any remainder, so a bet of 250 with a first step of 100 counts as
            // 2 steps. It relies on agreement being possible just when PoolAtBet gave a value,
            // which needs a first step above zero.
            note += " (" + std::to_string(bet / firstBet) + " x " +
                    NumberFormatter::Format(DadivaruvaJackpotServerList[static_cast<std::size_t>(tier)], "N0") + ")";
        } else if (pool.Pool) {
            note += " as the spin pays it (the pool received gives " + NumberFormatter::Format(*pool.Pool, "N0") + ")";
        } else {
            note += " as the spin pays it";
        }
        poolNotes_[{cell.Reel, cell.Row}] = std::move(note);
        add(cell, true, pool.Added, true);
        // The entry is removed last, because the iterator is read above for the amount and is no
        // longer valid after this.
        results.erase(found);
    }
    return tally;
}
