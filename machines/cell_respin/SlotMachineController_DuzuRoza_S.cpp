/*
 * Runs a slot grid whose tall wilds span a whole reel: it feeds and stops the reels, keeps wilds
 * through free spins, stands preset wilds and plays their effects. OwnGrid overrides the base
 * grid's steps and reaches the shared state through Machine(). A decoded reply sets flags per
 * reel; when a reel lands, the flags start coroutines that slide it under its run and lay a
 * standing wild. StopFrame holds back the base's end of the stop until those coroutines report
 * done, and StopReset clears the flags for the next stop.
 */
#include "machines/cell_respin/SlotMachineController_DuzuRoza_S.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "machines/cell_respin/DuzuRozaEffects.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_Cells.h"
#include "machines/kit/grid/CellEffect.h"
#include "app/payloads/SpinEventData.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "app/services/ServiceSlot.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Grid = SlotMachineController_DuzuRoza_S;

// A missing cell and a cell without symbol data both count as not showing the symbol, so callers
// need no null check of their own.
bool Shows(const SymbolController* cell, std::int32_t id) {
    return cell != nullptr && cell->CurSymbolData && cell->CurSymbolData->Id == id;
}

bool IsWild(const std::shared_ptr<SymbolData>& symbol) { return symbol && symbol->Id == Grid::WID; }

// A negative index turns into a huge unsigned value, so a check such as Ix(i) < list.size()
// rejects it along with indexes past the end.
std::size_t Ix(std::int32_t index) { return static_cast<std::size_t>(index); }

// Reels and rows as the player counts them.
std::string ReelName(std::int32_t reel) { return "reel " + std::to_string(reel + 1); }

std::string RowsName(std::int32_t rows) { return std::to_string(rows) + (rows == 1 ? " row" : " rows"); }

// "reel 2", "reels 2 and 4", "reels 1, 2 and 4".
std::string ReelsName(const std::vector<std::int32_t>& reels) {
    // Takes zero-based indexes and names them in the order given. Callers that collect reels out
    // of order sort the list first.
    std::string text = reels.size() == 1 ? "reel " : "reels ";
    for (std::size_t i = 0; i < reels.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == reels.size() ? " and " : ", ") + std::to_string(reels[i] + 1);
    }
    return text;
}

// Keeps the order in which reels were first added; a reel that is already listed is left where it
// stands.
void AddOnce(std::vector<std::int32_t>& reels, std::int32_t reel) {
    if (std::find(reels.begin(), reels.end(), reel) == reels.end()) reels.push_back(reel);
}

bool ShowsChip(const SymbolController* cell) {
    return cell != nullptr && cell->CurSymbolData &&
           (cell->CurSymbolData->Id == Grid::Rules::StripChip || Grid::Rules::IsChip(cell->CurSymbolData->Id));
}

// Goes by the picture name set on the cell, not by its symbol: a one-cell wild has the same symbol
// id as a tall one, and only the name tells them apart.
bool IsTallPicture(const SymbolController* cell) { return cell != nullptr && cell->SymbolSpriteNameSet == Grid::WID_ES; }

}  // namespace

// Only the first grid keeps wilds, and only in free spins that are not super spins, which stand on
// their own preset wilds. Without spin data the answer is no.
bool SlotMachineController_DuzuRoza_S::KeepsWilds() const {
    return GridIndex == 0 && SpinEventDataN && SpinEventDataN->IsFreeSpin &&
           SpinEventDataN->FeatureType != Rules::SuperSpinType;
}

// A new feed is made for each call. What has to last between calls is in the grid's cells and in
// runs_, which every feed is given.
TallWildFeed SlotMachineController_DuzuRoza_S::Feed() { return TallWildFeed(Grid(), runs_, WID_ES); }

// Draws an id from 1 to LastPlain; the + 1 is there because the upper bound is exclusive. Returns
// null while the grid has no slot data.
std::shared_ptr<SymbolData> SlotMachineController_DuzuRoza_S::RandomPlain() const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(engine::Random::Range(1, Rules::LastPlain + 1))
                              : nullptr;
}

// Gives a cell of the reel a new symbol. The tall-wild state of its former use is cleared before
// Intial, so a recycled cell does not carry a tall picture over to a plain symbol, and the alpha
// is applied last, on top of what Intial has set up.
void SlotMachineController_DuzuRoza_S::Bind(SymbolController& cell, const std::shared_ptr<SymbolData>& symbol,
                                            const std::shared_ptr<SymbolData>& sticky, std::int32_t reelIndex,
                                            float alpha) {
    TallWildFeed::Clear(cell);
    const CellCover cover = Grid().CoverOfCells();
    cell.Intial(Grid().DrawnSymbol(symbol), sticky, SpinEventDataN, false, reelIndex, cover.Shown, cover.Ids, -1);
    cell.SetSymbolIconAlpha(alpha);
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

SlotMachineController_DuzuRoza_S::SlotMachineController_DuzuRoza_S()
    : MultiGridGrid(std::make_unique<OwnGrid>(*this)), Chips(SlotMachineController_DuzuRoza_Cells::ChipBand()) {}

void SlotMachineController_DuzuRoza_S::Build() {
    // The chip band is built before the base builds the grid, because the base's build already
    // feeds the reels.
    if (Grid().CurSlotData) Chips.Build(*Grid().CurSlotData);
    // The build's first feed assembles the runs on every reel.
    IsRdmWID.clear();
    MultiGridGrid::Build();
    // From here on each reel has its own flag. The count is clamped at 0 because a negative one
    // would turn into a huge size.
    IsRdmWID.assign(Ix(std::max(0, Grid().CurReelDataCount)), true);
}

void SlotMachineController_DuzuRoza_S::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                          bool isSlotMachineIntial) {
    Machine().Add(reelIndex, force, intialAlpha, isSlotMachineIntial, -1);
}

// Common way into the feed: SymbolAdd comes with a forceAmount of -1, the stop's top-up with the
// exact number of cells it lacks.
void SlotMachineController_DuzuRoza_S::Add(std::int32_t reelIndex, bool force, float alpha, bool atBuild,
                                           std::int32_t forceAmount) {
    // A reel with no flag yet counts as assembling, which covers the whole build, when the list is
    // empty. Later the flag decides: SpinStarts sets it for all reels, SpinStop takes it away from
    // a tall reel that has landed.
    const bool assembling = Ix(reelIndex) >= IsRdmWID.size() || IsRdmWID[Ix(reelIndex)];
    // A stopped reel's feed never starts on a wild; a forced feed of nothing the reel lacks still lays a cell (the
    // stop's top-up).
    Feed().Add(reelIndex, {force, alpha, atBuild, forceAmount, assembling, true}, TallWildFeed::NextOffWild(WID));
    OffsetWildIcons(reelIndex);
}

// Shifts the icons of the wilds on a tall reel by WAP. It goes over the whole reel, not just new
// cells, so it can follow a feed as well as a stop that has bound cells anew.
void SlotMachineController_DuzuRoza_S::OffsetWildIcons(std::int32_t reelIndex) {
    if (!runs_.IsTallReel(reelIndex)) return;
    const auto found = Grid().CurReelSymbolListDic.find(reelIndex);
    if (found == Grid().CurReelSymbolListDic.end()) return;
    for (const auto& cell : found->second) {
        if (Shows(cell.get(), WID) && cell->SymbolIconRect) cell->SymbolIcon_AnchoredPos(WAP.X, WAP.Y);
    }
}

void SlotMachineController_DuzuRoza_S::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    // Leaves KeptRowsBelow rows under the window in place, so that a run which has partly scrolled
    // out below still has its cells.
    SymbolRemoveBelow(reelIndex, KeptRowsBelow);
}

// The +1 effects of the last spin go first, and the flags are set before the base starts the
// reels, so that the first feed of the spin already assembles runs. A grid that is not playing
// does none of this.
void SlotMachineController_DuzuRoza_S::SpinStarts() {
    if (!Plays()) return;
    ClearScatterAdds();
    std::fill(IsRdmWID.begin(), IsRdmWID.end(), true);
    MultiGridGrid::SpinStarts();
}

// Lands a tall reel in place of the base: pick the landing cell, top up the feed, bind the reply's
// symbols, mend the runs cut at the window's edges, then set the drawing order. Other reels, and a
// stop without spin data, are left to the base.
void SlotMachineController_DuzuRoza_S::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!Machine().runs_.IsTallReel(reelIndex) || !IsReel(reelIndex) || !SpinEventDataN) {
        MultiGridGrid::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
        return;
    }
    const std::int32_t rows = RowCount(reelIndex);
    const float reelY = CurSlotReelPosList[reelIndex].y;
    // A reference, not a copy: the cells that the top-up lays further down appear in this list,
    // and the bounds checks after it count them.
    CellList& active = CurReelSymbolListDic[reelIndex];
    const SymbolList& window = CurReelSymbolResultDataExtraDic[reelIndex];
    const SymbolList& result = CurReelSymbolResultDataListDic[reelIndex];

    // The landing cell: the first above the window, past the wilds of a run still scrolling in.
    std::int32_t first = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        // Rows count upwards from the reel's own y. With 3 rows and a symbol height of 100 the
        // window's cells sit at offsets 0, 100 and 200, so the first cell at 300 or more is the
        // one above it. If no cell is that high, first stays 0.
        if (active[i] != nullptr && CellY(active[i].get()) >= reelY + SymbolHeight() * static_cast<float>(rows)) {
            first = static_cast<std::int32_t>(i);
            break;
        }
    }
    // Starting past the wilds keeps the reply's symbols from being bound over the middle of a run.
    // The original first is kept, as Complete needs both positions.
    std::int32_t start = first;
    while (Ix(start) < active.size() && Shows(active[Ix(start)].get(), WID)) ++start;
    const auto shown = [&](const SymbolList& list) {
        // Looks at the visible rows only. The window list can hold one more entry, for the cell
        // above, and either list can be shorter than the window.
        const auto end = list.begin() + std::min<std::ptrdiff_t>(rows, static_cast<std::ptrdiff_t>(list.size()));
        return std::any_of(list.begin(), end, IsWild);
    };
    // A window with a wild may complete its run above the window.
    const std::int32_t needed = start + 1 + rows - static_cast<std::int32_t>(active.size()) +
                                (shown(window) || shown(result) ? rows : 0);
    // The landing uses cells start to start + rows, the last being the one above the window. With
    // start 6, 3 rows and 9 cells in the list, 6 + 1 + 3 - 9 = 1 cell is missing; a wild in sight
    // adds 3 more, making 4. Zero or less means that enough cells are there.
    if (needed > 0) Machine().Add(reelIndex, true, 1.0f, false, needed);
    // Cleared only after the top-up, because Add reads this flag: the top-up still assembles runs,
    // while later feeds treat the reel as stopped.
    if (Ix(reelIndex) < Machine().IsRdmWID.size()) Machine().IsRdmWID[Ix(reelIndex)] = false;

    // The result list is rebuilt from the bottom row up, so an index in it is a row. It comes out
    // shorter than the window if the reel runs out of cells.
    CellList& cells = CurReelSymbolResultListDic[reelIndex];
    cells.clear();
    bool holdsScatter = false;
    for (std::int32_t row = 0; row < rows && Ix(start + row) < active.size(); ++row) {
        SymbolController* cell = active[Ix(start + row)].get();
        if (cell == nullptr) break;
        // Two symbols are tracked for each row: reply is what the server's result says, display is
        // what the cell shows for now. They differ only where the reel still has to slide under
        // its wild.
        const std::shared_ptr<SymbolData> reply = Ix(row) < result.size() ? result[Ix(row)] : nullptr;
        std::shared_ptr<SymbolData> display = reply;
        // A wild the reply lays over the reel where the reel landed beside its run shows the strip until the reel
        // slides under it.
        if (IsWild(reply) && Ix(row) < window.size() && window[Ix(row)] && !IsWild(window[Ix(row)]))
            display = window[Ix(row)];
        // The cell is drawn with display but is also handed the reply's symbol, so the true result
        // is not lost while the strip's symbol shows.
        Machine().Bind(*cell, display, reply, reelIndex, intialAlpha);
        cells.push_back(cell);
        if (const std::int32_t weight = ScatterWatchWeight(display.get()); weight > 0) {
            // Once IsScaterBreak is set, scatters are no longer listed or counted, yet
            // holdsScatter is still set, so AfterReelStop learns that the reel has one.
            if (!IsScaterBreak) {
                auto& scatters = CurReelSymbolResultScaterListDic[reelIndex];
                if (Ix(row) < scatters.size()) scatters[Ix(row)] = cell;
                ScaterCount += weight;
            }
            holdsScatter = true;
        }
        // Counts what the cell shows, so a wild that is covered by the strip's symbol until the
        // slide is not counted here.
        if (IsWild(display)) ++WildCount;
    }
    // The cell above the window shows the strip's symbol there; a wild only as part of a run the window cuts.
    if (const std::int32_t above = start + rows; Ix(above) < active.size() && active[Ix(above)] != nullptr) {
        // The entry after the visible rows belongs to the cell above: with 3 rows, indexes 0 to 2
        // are in sight and index 3 is the one above.
        std::shared_ptr<SymbolData> symbol = Ix(rows) < window.size() ? window[Ix(rows)] : nullptr;
        // A lone wild here would look like a cut-off run, so it is swapped for a plain symbol. If
        // Complete finds that a run does reach this cell, it is turned back into a wild below.
        if (!symbol || IsWild(symbol)) symbol = Machine().RandomPlain();
        Machine().Bind(*active[Ix(above)], symbol, nullptr, reelIndex, intialAlpha);
    }

    // Complete works on the symbol ids as bound above, so it has to come after the landing rows
    // and the cell above them. Its answer is in indexes of the active list: cells to turn wild,
    // finished runs, and wilds that belong to no run.
    const auto done = Machine().runs_.Complete(Machine().Feed().CellIds(reelIndex), first, start, rows);
    // These binds come before ShowRun because Bind clears the tall-wild state of its cell and
    // would take the run's picture away again.
    for (const auto i : done.ToWild) Machine().Bind(*active[Ix(i)], WildSymbolData, nullptr, reelIndex, intialAlpha);
    for (const auto& run : done.Runs) Machine().Feed().ShowRun(reelIndex, run, true);
    for (const auto i : done.Strays) {
        SymbolController* cell = active[Ix(i)].get();
        // Wilds left outside a run become plain symbols, and the object's name records whether the
        // cell is above or below the landing rows.
        cell->gameObject()->SetName(std::string(i >= start + rows ? "Symbol_Top_" : "Symbol_Bottom_") +
                                    std::to_string(reelIndex) + "_" + std::to_string(i));
        Machine().Bind(*cell, Machine().RandomPlain(), nullptr, reelIndex, intialAlpha);
    }
    // Done after the last bind of this stop, so that the wilds bound above get their offset too.
    Machine().OffsetWildIcons(reelIndex);
    if (!done.Runs.empty()) {
        engine::ScreenListener::Get().Shown(ShownWilds, ReelName(reelIndex) + " shows a tall wild");
    }
    // Has to follow the binding of the rows, since it looks at the landed cells to see whether a
    // tall wild covers a preset one.
    Machine().PresetsGiveWay(reelIndex);

    // Lower rows cover upper ones; wilds, scatters and chips cover everything.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        if (*it != nullptr && (*it)->CurSymbolData) (*it)->transform()->SetAsLastSibling();
    }
    // SetAsLastSibling puts a cell in front of all the others, so the last one moved ends on top.
    // Both passes go from the top row to row 0; the second lifts the special symbols over
    // everything the first has ordered, and among them the lower still covers the upper.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        const SymbolData* s = *it != nullptr ? (*it)->CurSymbolData.get() : nullptr;
        if (s != nullptr && (s->Id == WID || s->Id == Rules::ScatterSymbol || s->Id == Rules::StripChip ||
                             Rules::IsChip(s->Id)))
            (*it)->transform()->SetAsLastSibling();
    }
    // With IsToDone the reel is only put in its final state: there is no stop sound and no scatter
    // follow-up.
    if (IsToDone) return;
    PlayReelStopSound();
    AfterReelStop(reelIndex, holdsScatter);
}

// Tells which object the player sees at a position, so that effects play on that one. A kept wild
// comes first, then a preset that is tall itself or has no landed tall wild over it, then the
// landed cell or the picture it is linked to.
SymbolController* SlotMachineController_DuzuRoza_S::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    // A kept tall wild stands for its whole reel; a hidden cell of a tall wild for its picture.
    if (IsReel(reelIndex) && Ix(reelIndex) < Machine().WildStickyList.size() && Machine().WildStickyList[Ix(reelIndex)])
        return Machine().WildStickyList[Ix(reelIndex)].get();
    SymbolController* cell = MultiGridGrid::OwnGrid::ShownCell(reelIndex, row);
    // An inactive container means that the cell is hidden behind the run's single picture, which
    // the link leads to.
    if (Shows(cell, WID) && !cell->GetContainerActive() && cell->Link_SymbolManager) cell = cell->Link_SymbolManager.get();
    // A one-cell preset wild under a tall wild that landed gives way to the picture.
    if (SymbolController* preset = Machine().FeatureWildAt(reelIndex, row);
        preset && (Machine().TallWild(reelIndex, preset) || !Machine().TallWild(reelIndex, cell)))
        return preset;
    return cell;
}

// Sticky cells are tested first because a one-cell preset may stand on a tall reel, where the reel
// test alone would call it tall.
bool SlotMachineController_DuzuRoza_S::TallWild(std::int32_t reelIndex, const SymbolController* cell) const {
    if (cell == nullptr) return false;
    // A wild of the sticky layer by its picture; a landed wild of a tall reel is always part of a tall one.
    if (cell->IsSticky) return IsTallPicture(cell);
    return runs_.IsTallReel(reelIndex) && Shows(cell, WID);
}

// Ends the win effects and puts the standing wilds back into their idle loops. It is the
// counterpart of PlayWildWins and PresetsGiveWay, which take loops away.
void SlotMachineController_DuzuRoza_S::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    MultiGridGrid::OwnGrid::ResultEffectClear(IsStickyIgnore);
    // The kept tall wilds and the preset wilds loop again, a loop a win took away included.
    for (const auto& wild : Machine().WildStickyList) {
        if (!wild) continue;
        wild->RewardEffectClear(IsStickyIgnore, false, false);
        DuzuRozaEffects::StartWildLoop(*wild, true);
    }
    // A win may have been played on a linked picture instead of the result cell, as ShownCell
    // follows the link, so the linked cells are cleared as well.
    for (auto& [reel, cells] : CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            if (cell != nullptr && cell->Link_SymbolManager)
                cell->Link_SymbolManager->RewardEffectClear(IsStickyIgnore, false, false);
        }
    }
    for (const auto& reel : Machine().FeatureStickyWilds) {
        for (const auto& preset : reel) {
            if (!preset) continue;
            preset->RewardEffectClear(false, false, true);
            // A loop that is still there is only shown again; a new one is started when ShowLoop
            // finds none.
            if (!DuzuRozaEffects::ShowLoop(*preset)) DuzuRozaEffects::StartWildLoop(*preset, IsTallPicture(preset.get()));
        }
    }
    // Reported only if a loop was really taken since the last clear. The list is emptied so that
    // the next clear does not report the same reels again.
    if (!Machine().loopsTaken_.empty()) {
        std::sort(Machine().loopsTaken_.begin(), Machine().loopsTaken_.end());
        engine::ScreenListener::Get().Shown(
            ShownEffects, "the standing wilds of " + ReelsName(Machine().loopsTaken_) + " loop again");
        Machine().loopsTaken_.clear();
    }
}

// The base's reset at each line step comes first, then the standing wilds, which are not among the
// result cells, are refreshed separately.
void SlotMachineController_DuzuRoza_S::OwnGrid::ResultLineEffectIntial() {
    MultiGridGrid::OwnGrid::ResultLineEffectIntial();
    // A standing wild's loop, still there, shows over its transparent icon at every step.
    const auto refresh = [](SymbolController& wild) {
        wild.SpecialGetEffectResetAll(false, false, false, true, false);
        DuzuRozaEffects::ShowLoop(wild);
    };
    for (const auto& wild : Machine().WildStickyList) {
        if (wild) refresh(*wild);
    }
    for (const auto& reel : Machine().FeatureStickyWilds) {
        for (const auto& preset : reel) {
            if (preset) refresh(*preset);
        }
    }
}

std::int32_t SlotMachineController_DuzuRoza_S::OwnGrid::GroupCellEffect(const SymbolData& cell,
                                                                        const LineRewardData& line,
                                                                        std::int32_t groupSymbolId) const {
    // Wilds get no group effect from the base, because PlayWildWins plays theirs; otherwise a
    // winning wild would be given two.
    if (cell.Id == WID) return 0;
    return MultiGridGrid::OwnGrid::GroupCellEffect(cell, line, groupSymbolId);
}

void SlotMachineController_DuzuRoza_S::OwnGrid::ResultLineGroupEffectStart() {
    if (!Machine().Plays()) return;
    // The group the base shows now, read before it moves on to the next.
    const std::optional<WinGroup> group = WinGroup::Current(*this);
    // Like the group, this is read before the base call, which may change it. It limits the report
    // to the first round through the winning groups, while the effects play in each round.
    const bool firstPass = !LineEffectCircled;
    MultiGridGrid::OwnGrid::ResultLineGroupEffectStart();
    if (group) Machine().PlayWildWins(*group, firstPass);
}

// Plays the win of each wild in the group on the object that is seen there, and reports the reels
// once if asked to.
void SlotMachineController_DuzuRoza_S::PlayWildWins(const WinGroup& group, bool report) {
    std::vector<const SymbolController*> played;
    std::vector<std::int32_t> reels, tallReels;
    group.Walk(Grid(), [&](const WinGroup::Cell& c) {
        if (c.Symbol.Id != WID) return;
        SymbolController* target = Grid().ShownCell(c.Reel, c.Row);
        // Several cells can lead to one object: a tall wild winning in three rows gives the same
        // target three times and must play only once.
        if (target == nullptr || std::find(played.begin(), played.end(), target) != played.end()) return;
        played.push_back(target);
        // A standing wild lights for the cell under it, its loop taken away for the win.
        if (target->IsSticky) {
            // The symbol under a standing wild is hidden so it does not show through during the
            // win. A wild below is left visible.
            if (c.Result != nullptr && !Shows(c.Result, WID)) c.Result->SetSymbolIconAlpha(0.0f);
            if (target->SymbolEffectLoop) {
                target->EffectLoopClear(false, false, false);
                // Noted so that ResultEffectClear can tell which reels have their loops back.
                AddOnce(loopsTaken_, c.Reel);
            }
        }
        const bool tall = TallWild(c.Reel, target);
        DuzuRozaEffects::PlayWildWin(*target, tall);
        AddOnce(reels, c.Reel);
        if (tall) AddOnce(tallReels, c.Reel);
    });
    if (!report || reels.empty()) return;
    std::sort(reels.begin(), reels.end());
    std::sort(tallReels.begin(), tallReels.end());
    // Reels are compared as sorted lists. With wilds on indexes 1 and 2 and only 2 tall, the text
    // reads "the wilds of reels 2 and 3 play their win, the tall ones on reel 3"; if all are tall,
    // the first part says so and the second is dropped.
    std::string text =
        (tallReels == reels ? "the tall wilds of " : "the wilds of ") + ReelsName(reels) + " play their win";
    if (!tallReels.empty() && tallReels != reels) text += ", the tall ones on " + ReelsName(tallReels);
    engine::ScreenListener::Get().Shown(ShownEffects, text);
}

// Makes the suspense effect on first use and keeps it, switched off, for later ones. When the
// bundle lacks the template it returns null and the next call looks again.
engine::GameObject* SlotMachineController_DuzuRoza_S::ScatterEffect() {
    if (scatterEffect_) return scatterEffect_.get();
    const engine::GameObject* effect = CellEffect::Template(Session(), SuspenseEffect);
    if (effect == nullptr) return nullptr;
    scatterEffect_ = engine::GameObject::Instantiate(effect, transform());
    if (scatterEffect_) {
        scatterEffect_->SetName(SuspenseEffect);
        scatterEffect_->SetActive(false);
    }
    return scatterEffect_.get();
}

namespace {

// The effect's skeleton starts `animation` afresh, once or looping.
void Play(engine::GameObject& object, const char* animation, bool loop = false) {
    auto* skeleton = object.GetComponentInChildren<skeleton::SkeletonGraphic>(true);
    if (skeleton == nullptr) return;
    // Clearing the tracks first makes the animation start from its beginning even if the same one
    // is already playing.
    skeleton->state().ClearTracks();
    skeleton->state().SetAnimation(0, animation, loop);
}

}  // namespace

// Scatters that win more spins during free spins show a +1 each; a trigger outside free spins is
// shown by the base. The coroutine for the win animation runs alongside, so the tip and the
// trigger at the end do not wait for it.
void SlotMachineController_DuzuRoza_S::PresentFreeSpinTrigger() {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) {
        MultiGridGrid::PresentFreeSpinTrigger();
        return;
    }
    // Removes an earlier set before the two lists are filled again, which also makes those
    // scatters visible again.
    ClearScatterAdds();
    const engine::GameObject* effect = CellEffect::Template(Session(), ScatterAdd);
    if (effect == nullptr)
        AppUtilities::Debugger::Error("DuzuRoza: the bundle has no effect {0}; the scatters show no +1", ScatterAdd);
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const CellList& scatters = Grid().CurReelSymbolResultScaterListDic[reel];
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
            SymbolController* cell = scatters[Ix(row)].get();
            if (cell == nullptr) continue;
            cell->SpecialGetEffectResetAll(false, false, false, false, false);
            // This check stands before the icon is hidden, so that a scatter stays visible when
            // there is no effect to take its place.
            if (effect == nullptr) continue;
            cell->SetSymbolIconAlpha(0.0f);
            // The effect goes beside the cell's container, not inside it, and is then moved to the
            // front of its siblings.
            engine::Transform* parent = cell->Container ? cell->Container->transform()->parent() : cell->transform();
            engine::GameObject* add = engine::GameObject::Instantiate(effect, parent);
            if (add == nullptr) continue;
            add->SetName(ScatterAdd);
            add->SetActive(true);
            add->transform()->SetAsLastSibling();
            if (auto* rect = add->GetComponent<engine::RectTransform>(); rect && cell->CurSymbolData)
                rect->anchoredPosition = {static_cast<float>(cell->CurSymbolData->X),
                                          static_cast<float>(cell->CurSymbolData->Y)};
            Play(*add, ScatterAddAppear);
            // The effect and its scatter are remembered together: ClearScatterAdds destroys the
            // one and makes the other's icon visible again.
            scatterAdds_.push_back(add);
            scatterAddCells_.push_back(cell);
        }
    }
    if (!scatterAdds_.empty()) {
        engine::ScreenListener::Get().Shown(ShownEffects, "+1 over each of the " + std::to_string(scatterAdds_.size()) +
                                                              " scatters");
        StartCoroutine(ScatterAddsWin());
    }
    ScatterPayTip();
    FreeSpinTrigger();
}

engine::Routine SlotMachineController_DuzuRoza_S::ScatterAddsWin() {
    co_await engine::WaitForSecondsRealtime(ScatterAddWinAfter);
    for (const auto& add : scatterAdds_) {
        // The list may hold effects that were destroyed during the wait, hence the check.
        if (add) Play(*add, ScatterAddWin);
    }
    // The two waits add up to LineEffectDelaySet. If that were 3 seconds and the win came after 1,
    // this wait would take the remaining 2.
    co_await engine::WaitForSecondsRealtime(LineEffectDelaySet - ScatterAddWinAfter);
    ClearScatterAdds();
}

// Holds the start of the free spins until nothing else is on show: first jackpots and re-spins,
// then, outside free spins, the win effects. A retrigger waits a fixed time instead. The spin data
// is tested anew on each round, as it may change while the coroutine sleeps.
engine::Routine SlotMachineController_DuzuRoza_S::HandFreeSpinsOver() {
    co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    while (SpinEventDataN && (SpinEventDataN->IsGotJackpotResult || SpinEventDataN->IsReSpin))
        co_await engine::WaitForSecondsRealtime(HandOverPoll);
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) {
        co_await engine::WaitForSecondsRealtime(RetriggerHandOver);
    } else {
        while (!ServiceSlot<ISlotMachineStage>::Get().IsWinEffectComplete())
            co_await engine::WaitForSecondsRealtime(HandOverPoll);
    }
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

// With empty lists this does nothing, so the spin start, a new trigger and the end of
// ScatterAddsWin can each call it without knowing whether another has done so.
void SlotMachineController_DuzuRoza_S::ClearScatterAdds() {
    for (const auto& add : scatterAdds_) {
        if (add) engine::Object::Destroy(add.get());
    }
    for (const auto& cell : scatterAddCells_) {
        if (cell) cell->SetSymbolIconAlpha(1.0f);
    }
    scatterAdds_.clear();
    scatterAddCells_.clear();
}

// Free spins have no scatter suspense. The base is left to do its work, and if this very call
// switched the suspense on, the flag and the stop delay are put back. A suspense that was already
// on before the call is left alone.
void SlotMachineController_DuzuRoza_S::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    const bool suspenseBefore = IsScaterReelEffectEver;
    const float delayBefore = ReelStopDelay;
    MultiGridGrid::OwnGrid::AfterReelStop(reelIndex, holdsScatter);
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin || suspenseBefore || !IsScaterReelEffectEver) return;
    IsScaterReelEffectEver = false;
    ReelStopDelay = delayBefore;
}

// Presents the suspense on the reel after the one that stopped. It ends at once if there is no
// such reel or free spins are running.
engine::Routine SlotMachineController_DuzuRoza_S::OwnGrid::SpinFastEffect(std::int32_t reelIndex) {
    const std::int32_t next = reelIndex + 1;
    if (!IsReel(next) || (SpinEventDataN && SpinEventDataN->IsFreeSpin)) co_return;
    const std::string noScatter =
        CurSlotData && CurSlotData->ReelsData ? CurSlotData->ReelsData->NoScaterReel : std::string();
    // The reel's zero-based index is looked up as text. With next at 4 and a list of "0,4" there
    // is a match: that reel cannot bring a scatter, so it stops without delay and without the
    // effect.
    if (noScatter.find(std::to_string(next)) != std::string::npos) {
        ReelStopDelay = 0.0f;
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(SuspenseLead);
    FastReelIndex = next;
    engine::GameObject* effect = Machine().ScatterEffect();
    if (effect != nullptr) {
        // One symbol height above the reel's lowest row, which is the middle of a three-row
        // window.
        effect->transform()->SetLocalPosition(
            engine::Vector3(CurSlotReelPosList[next].x, CurSlotReelPosList[next].y + SymbolHeight(), 0.0f));
        effect->transform()->SetAsLastSibling();
        effect->SetActive(true);
        Play(*effect, SuspenseAnimation, true);
    } else {
        AppUtilities::Debugger::Error("DuzuRoza: the bundle has no effect {0}; the suspense shows none",
                                      SuspenseEffect);
    }
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound("ReelSpiningAu"))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
    engine::ScreenListener::Get().Shown(ShownEffects, ReelName(next) + " spins faster in the scatter suspense");
    // The effect is hidden SuspenseEarly seconds before the fast-stop delay runs out, so it is
    // gone by the time the reel stops.
    co_await engine::WaitForSecondsRealtime(ReelStopFastDelaySet - SuspenseEarly);
    // Tested again because the effect may be missing from the bundle or have been destroyed during
    // the wait.
    if (Machine().scatterEffect_) Machine().scatterEffect_->SetActive(false);
}

void SlotMachineController_DuzuRoza_S::PresentReSpinTrigger() { StartCoroutine(ReSpinFlourish()); }

// The flash opens a re-spin round only. Once the round is under way, IsReSpinStart is set and the
// next re-spin is dispatched without any wait.
engine::Routine SlotMachineController_DuzuRoza_S::ReSpinFlourish() {
    if (SpinEventDataN && !SpinEventDataN->IsReSpinStart) {
        co_await engine::WaitForSecondsRealtime(ReSpinLeadShare * LineEffectDelaySet);
        if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound("ChipReSpinAC"))
            ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
        // The chips that open the re-spins flash, from the last reel to the first and each from the top row down.
        std::int32_t chips = 0;
        for (std::int32_t reel = Grid().CurReelDataCount - 1; reel >= 0; --reel) {
            const CellList& cells = Grid().CurReelSymbolResultListDic[reel];
            for (auto row = static_cast<std::int32_t>(cells.size()) - 1; row >= 0; --row) {
                SymbolController* cell = cells[Ix(row)].get();
                if (!ShowsChip(cell)) continue;
                DuzuRozaEffects::PlayChipFlash(*cell);
                ++chips;
            }
        }
        if (chips > 0)
            engine::ScreenListener::Get().Shown(ShownEffects, "the " + std::to_string(chips) +
                                                                  " chips that open the re-spins flash");
        co_await engine::WaitForSecondsRealtime(ReSpinTailShare * LineEffectDelaySet);
    }
    Dispatcher::Dispatch("SpinReStart", SpinEventDataN);
}

// When a tall wild lands over one-cell presets, their loops are stopped so that they do not play
// over its picture. Tall presets, and presets without a loop, are skipped.
void SlotMachineController_DuzuRoza_S::PresetsGiveWay(std::int32_t reelIndex) {
    if (!Grid().IsReel(reelIndex)) return;
    for (std::int32_t row = 0; row < RH; ++row) {
        const auto& preset = FeatureStickyWilds[Ix(reelIndex)][Ix(row)];
        if (!preset || IsTallPicture(preset.get()) || !preset->SymbolEffectLoop) continue;
        SymbolController* cell = Grid().ResultCell(reelIndex, row);
        // A hidden cell of a run is replaced by the picture that stands for it, the same step that
        // ShownCell takes.
        if (cell != nullptr && !cell->GetContainerActive() && cell->Link_SymbolManager) cell = cell->Link_SymbolManager.get();
        if (!TallWild(reelIndex, cell)) continue;
        preset->EffectLoopClear(false, false, true);
        // Up to RH presets of one reel can pass here, but the reel is noted once.
        // ResultEffectClear then starts the loops again.
        AddOnce(loopsTaken_, reelIndex);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Wilds kept through free spins

void SlotMachineController_DuzuRoza_S::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                SpinResultDecoding::Decoded& decoded) {
    // The base has to decode first, since the kept wilds are worked out from the result and window
    // that it fills in.
    MultiGridGrid::OwnGrid::DecodeSpinReply(reply, decoded);
    if (Machine().KeepsWilds()) Machine().Get_NewWildStickySymbol(decoded.Result, decoded.Extra);
}

// Marks the reels that are to become wild, and those that must slide first. Nothing is shown yet;
// the flags are picked up when the reel lands.
void SlotMachineController_DuzuRoza_S::Get_NewWildStickySymbol(const std::vector<SymbolList>& results,
                                                               const std::vector<SymbolList>& windows) {
    for (std::int32_t reel = Rules::FirstTallWildReel; reel <= Rules::LastTallWildReel && Grid().IsReel(reel); ++reel) {
        // A reel that already has its kept wild needs neither flag, so it does not slide or get a
        // second wild.
        if (WildStickyList[Ix(reel)] || Ix(reel) >= results.size()) continue;
        const SymbolList& result = results[Ix(reel)];
        const SymbolList* window = Ix(reel) < windows.size() ? &windows[Ix(reel)] : nullptr;
        for (std::size_t row = 0; row < result.size() && row < Ix(RH); ++row) {
            if (!IsWild(result[row])) continue;
            IsWildStickyData[Ix(reel)] = true;
            // The result has a wild where the strip does not, so the reel landed off its run. For
            // a result of wild, wild, wild over a window of wild, wild, plain, rows 0 and 1 agree
            // and row 2 calls for a slide. One such row is enough, hence the break.
            if (window != nullptr && row < window->size() && !IsWild((*window)[row])) {
                IsWildMoveData[Ix(reel)] = true;
                // The line wins get the delay meant for moving reels, which leaves time for the
                // slide.
                Grid().LineEffectDelay = MoveLineEffectDelay;
                break;
            }
        }
    }
}

// Prepares for the next stop. The wild flags are only ever raised while a spin is decoded and
// landed, so without this reset the last spin's reels would slide and be laid again.
void SlotMachineController_DuzuRoza_S::StopReset() {
    stopEndStarted_ = stopEndReady_ = false;
    wildsLanded_.clear();
    chipsAppeared_.clear();
    if (GridIndex == 0 && Plays() && SpinEventDataN) {
        IsWildStickyData = IsWildMoveData = IsWildMoveEffect = IsWildMoveCompleted = IsWildStickyCompleted = Flags{};
        // The kept tall wilds go with the first spin after the free spins (super spins lay their own).
        if (!KeepsWilds()) WildStickyListClear();
    }
    MultiGridGrid::StopReset();
}

// Starts the wild's slide and the landing effects for one reel, and gathers what landed for a
// single report at the last reel.
void SlotMachineController_DuzuRoza_S::OwnGrid::ReelLanded(std::int32_t reelIndex) {
    if (Machine().KeepsWilds()) Machine().Initial_StopWildMove(reelIndex);
    MultiGridGrid::OwnGrid::ReelLanded(reelIndex);
    // Re-spins land nothing on the whole reels; the base lights the wilds and scatters of every reel but the last.
    if (!SpinEventDataN || SpinEventDataN->IsReSpinStart || !IsReel(reelIndex)) return;
    // On the last reel only chips are looked for here, so wilds there are neither lit nor reported
    // by this code.
    const bool last = reelIndex >= CurReelDataCount - 1;
    bool chip = false, wild = false;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        chip = chip || ShowsChip(cell.get());
        wild = wild || (!last && Shows(cell.get(), WID));
    }
    if (chip) AddOnce(Machine().chipsAppeared_, reelIndex);
    if (wild) AddOnce(Machine().wildsLanded_, reelIndex);
    if (chip || wild) StartCoroutine(Machine().LandingEffects(reelIndex, chip, wild));
    // The report waits for the last reel and is skipped if nothing was gathered. Wilds on indexes
    // 1 and 2 and a chip on 4 give "wilds land on reels 2 and 3, chips appear on reel 5", with the
    // grid's number in front when the round has several grids.
    if (!last || (Machine().chipsAppeared_.empty() && Machine().wildsLanded_.empty())) return;
    std::string text = Machine().Round && Machine().Round->Several()
                           ? "grid " + std::to_string(Machine().GridIndex + 1) + ": "
                           : std::string{};
    if (!Machine().wildsLanded_.empty()) text += "wilds land on " + ReelsName(Machine().wildsLanded_);
    if (!Machine().chipsAppeared_.empty())
        text += (Machine().wildsLanded_.empty() ? "" : ", ") + std::string("chips appear on ") +
                ReelsName(Machine().chipsAppeared_);
    engine::ScreenListener::Get().Shown(ShownEffects, text);
}

engine::Routine SlotMachineController_DuzuRoza_S::LandingEffects(std::int32_t reelIndex, bool chip, bool wild) {
    // Starts a frame after the landing. The cells are read only then, not when the coroutine was
    // started.
    co_await engine::NextFrame{};
    if (chip) {
        for (const auto& cell : Grid().CurReelSymbolResultListDic[reelIndex]) {
            if (ShowsChip(cell.get())) DuzuRozaEffects::PlayChipAppear(*cell, DuzuRozaEffects::StripChipAppearSeconds);
        }
    }
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    // One sound for each kind and reel, however many chips or wilds have landed there. A null clip
    // means that there is nothing to play.
    if (const auto clip = chip ? bundle.Sound("ChipNormalAC") : nullptr) stage.PlayOnShoot(clip, 1.0f);
    if (const auto clip = wild ? bundle.Sound("WildGetAC") : nullptr) stage.PlayOnShoot(clip, 1.0f);
}

// Turns the flags of the decoded reply into coroutines. Both may run for one reel: StickyProcess
// then waits for MoveProcess, so the order in which they start does not matter.
void SlotMachineController_DuzuRoza_S::Initial_StopWildMove(std::int32_t reelIndex) {
    if (!Grid().IsReel(reelIndex) || Ix(reelIndex) >= IsWildMoveData.size()) return;
    if (IsWildMoveData[Ix(reelIndex)]) {
        IsWildMoveEffect[Ix(reelIndex)] = true;
        StartCoroutine(MoveProcess(reelIndex));
    }
    if (IsWildStickyData[Ix(reelIndex)]) StartCoroutine(StickyProcess(reelIndex));
}

// Finds how the visible part of a cut run lies in the window, as one wild row and the plain row it
// has to reach. A window with no wild, or with nothing but wilds, needs no slide and gives
// nullopt.
std::optional<SlotMachineController_DuzuRoza_S::Move> SlotMachineController_DuzuRoza_S::MoveOf(
    const std::array<bool, static_cast<std::size_t>(RH)>& wildRows) {
    std::optional<std::int32_t> wild, plain;
    // A wild on row 0 means the run goes on below the window. Wild, wild, plain gives wild 1 and
    // plain 2, so the run's top must rise one row. Plain, plain, wild gives wild 2 and plain 0:
    // the run's lowest row must come down two.
    const bool cutBelow = wildRows[0];
    for (std::int32_t row = 0; row < RH; ++row) {
        auto& found = wildRows[Ix(row)] ? wild : plain;
        // Cut off below: the highest of each; cut off above: the lowest.
        if (cutBelow || !found) found = row;
    }
    if (!wild || !plain) return std::nullopt;
    return Move{*wild, *plain};
}

// Slides a reel until its tall wild fills the window, then updates the result list to the cells
// that are now in sight. Each way out sets the completed flag, because StickyProcess and
// StopEndProcess poll it and would otherwise wait for good.
engine::Routine SlotMachineController_DuzuRoza_S::MoveProcess(std::int32_t reelIndex) {
    co_await engine::NextFrame{};
    const auto done = [this, reelIndex] { IsWildMoveCompleted[Ix(reelIndex)] = true; };
    const CellList& result = Grid().CurReelSymbolResultListDic[reelIndex];
    std::array<bool, static_cast<std::size_t>(RH)> wildRows{};
    for (std::int32_t row = 0; row < RH && Ix(row) < result.size(); ++row) wildRows[Ix(row)] = Shows(result[Ix(row)].get(), WID);
    // A result list shorter than the window cannot be judged, so it counts as having nothing to
    // slide.
    const auto move = result.size() >= Ix(RH) ? MoveOf(wildRows) : std::nullopt;
    if (!move) {
        done();
        co_return;
    }
    const std::int32_t shift = move->Rows();
    CellList& active = Grid().CurReelSymbolListDic[reelIndex];
    const float baseY = Grid().CurSlotReelPosList[reelIndex].y;
    // The cells that end in the window, found before the slide: the one now on row 0, moved by the slide.
    std::int32_t c = -1;
    for (std::size_t i = 0; i < active.size(); ++i) {
        // Two units of tolerance allow for a reel that did not come to rest exactly on its row.
        if (active[i] != nullptr && std::abs(Grid().CellY(active[i].get()) - baseY) <= 2.0f) {
            c = static_cast<std::int32_t>(i);
            break;
        }
    }
    // The whole reel moves, cells outside the window included, since they are the ones that come
    // into sight.
    for (const auto& cell : active) {
        if (cell == nullptr) continue;
        engine::Transform* t = cell->transform();
        tween::LocalMoveYTo(t, t->localPosition().y + static_cast<float>(shift) * Grid().SymbolHeight(), MoveSeconds)
            ->SetEase(tween::Ease::InQuint)
            .SetUpdate(true);
    }
    if (c >= 0) {
        CellList moved;
        for (std::int32_t row = 0; row < RH; ++row) {
            // A slide upwards brings in cells from lower down. With c at 4 and a shift of 1, rows
            // 0 to 2 take cells 3, 4 and 5; with a shift of -1 they take 5, 6 and 7.
            const std::int32_t at = c + row - shift;
            if (at < 0 || Ix(at) >= active.size()) break;
            moved.push_back(active[Ix(at)]);
        }
        // The result list is replaced only by a full window; if the reel has too few cells on that
        // side, the old list stays.
        if (moved.size() == Ix(RH)) Grid().CurReelSymbolResultListDic[reelIndex] = std::move(moved);
    }
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound("WildMoveAC"))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
    engine::ScreenListener::Get().Shown(ShownWilds, ReelName(reelIndex) + " slides " + (shift > 0 ? "up " : "down ") +
                                                        RowsName(std::abs(shift)) + " under its tall wild");
    co_await engine::WaitForSecondsRealtime(ArrowDelay);
    MoveArrow(reelIndex, shift > 0);
    co_await engine::WaitForSecondsRealtime(MoveTail);
    // Set after both waits, so the kept wild is not laid before the slide and its arrow have had
    // their time.
    done();
}

void SlotMachineController_DuzuRoza_S::MoveArrow(std::int32_t reelIndex, bool up) {
    // The arrow over the reel, pointing the way it slid, gone after its time.
    const engine::GameObject* effect = CellEffect::Template(Session(), DuzuRozaEffects::WildMove);
    engine::GameObject* arrow = effect != nullptr ? engine::GameObject::Instantiate(effect, transform()) : nullptr;
    if (arrow == nullptr) {
        AppUtilities::Debugger::Error("DuzuRoza: the bundle has no effect {0}; the slide's arrow is bare",
                                      DuzuRozaEffects::WildMove);
        // An empty object takes the arrow's place, so the placing, the tween and the removal below
        // work the same with or without the effect.
        arrow = engine::GameObject::Create(DuzuRozaEffects::WildMove, gameObject());
    }
    arrow->SetName(DuzuRozaEffects::WildMove);
    arrow->SetActive(true);
    if (auto* player = arrow->GetComponent<SymbolEffectController>())
        player->Play(0, "", false, true, true, nullptr, 0);
    // The arrow drifts 16 units the way the reel went. For a symbol height of 100 it goes from 134
    // to 150 when pointing up, and from -166 to -182 when pointing down.
    const float y = Grid().SymbolHeight() * (up ? 1.5f : -1.5f) - 16.0f;
    arrow->transform()->SetLocalPosition(engine::Vector3(Grid().CurSlotReelPosList[reelIndex].x, y, 0.0f));
    if (!up) arrow->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 180.0f));
    tween::LocalMoveYTo(arrow->transform(), y + (up ? 16.0f : -16.0f), ArrowSeconds)
        ->SetUpdate(true)
        .OnComplete([arrow] { engine::Object::Destroy(arrow); });
}

// Lays the kept wild once the reel is at rest. The slide is waited for only on a reel that has
// one, and the pause before the wild appears depends on which case it was.
engine::Routine SlotMachineController_DuzuRoza_S::StickyProcess(std::int32_t reelIndex) {
    co_await engine::NextFrame{};
    bool waited = false;
    while (IsWildMoveData[Ix(reelIndex)] && !IsWildMoveCompleted[Ix(reelIndex)]) {
        waited = true;
        co_await engine::WaitForSecondsRealtime(SettlePoll);
    }
    co_await engine::WaitForSecondsRealtime(waited ? StickyAfterMove : StickyAfterLanding);
    Initial_StopWildSticky(reelIndex);
    co_await engine::WaitForSecondsRealtime(StickyTail);
    // Set even if no wild could be laid, for instance because the reel already has one, so the end
    // of the stop is not held up.
    IsWildStickyCompleted[Ix(reelIndex)] = true;
}

// Makes a wild that stands over the reels and does not scroll with them, tall or one cell high.
// Returns null without slot data or a cell template. The caller stores the cell and destroys it
// when the feature ends.
SymbolController* SlotMachineController_DuzuRoza_S::StickyWild(std::int32_t reelIndex, float y,
                                                               const std::string& cellName, bool tall) {
    if (!Grid().CurSlotData) return nullptr;
    // Wilds go on the grid's sticky layer, which is switched on if needed; a grid without one uses
    // the machine's own transform.
    engine::Transform* layer = Grid().CurSlotStickyReels ? Grid().CurSlotStickyReels->transform() : transform();
    if (Grid().CurSlotStickyReels && !Grid().CurSlotStickyReels->gameObject()->activeSelf())
        Grid().CurSlotStickyReels->gameObject()->SetActive(true);
    SymbolController* cell = Grid().InstantiateCell(layer);
    if (cell == nullptr) {
        AppUtilities::Debugger::Error("{0} has no symbol cell template for its sticky wilds", name());
        return nullptr;
    }
    cell->gameObject()->SetName(cellName);
    cell->transform()->SetLocalPosition(engine::Vector3(Grid().CurSlotReelPosList[reelIndex].x, y, 0.0f));
    TallWildFeed::Clear(*cell);
    // The tall picture is named between Clear and Intial, so that the cell is already marked as
    // tall when it is initialised.
    if (tall) cell->SymbolSpriteNameSet = WID_ES;
    cell->Intial(Grid().CurSlotData->SymbolDataGet_Id(WID), nullptr, SpinEventDataN, false, reelIndex, false, nullptr,
                 -1);
    cell->SetSymbolIconAlpha(1.0f);
    if (tall && cell->SymbolIconRect) cell->SymbolIcon_AnchoredPos(WAP.X, WAP.Y);
    // This mark makes TallWild judge the cell by its picture and PlayWildWins treat it as a
    // standing wild with a loop to take away.
    cell->IsSticky = true;
    return cell;
}

// Used for a wild that has just landed and for one restored from the room's list. A reel that
// already has its wild is left as it is, so calling it twice does not stack two.
void SlotMachineController_DuzuRoza_S::Initial_StopWildSticky(std::int32_t reelIndex) {
    if (!Grid().IsReel(reelIndex) || WildStickyList[Ix(reelIndex)]) return;
    // Over the reel's middle row.
    SymbolController* cell = StickyWild(reelIndex, Grid().CurSlotReelPosList[reelIndex].y + Grid().SymbolHeight(),
                                        "WildSticky_" + std::to_string(reelIndex), true);
    if (cell == nullptr) return;
    WildStickyList[Ix(reelIndex)] = cell;
    engine::ScreenListener::Get().Shown(ShownWilds, ReelName(reelIndex) + " is wild for the rest of the free spins");
}

// Lays the super spins' preset wilds from the layout's codes; codes other than the two wild ones
// leave the position empty. Slots that are already filled are kept, so a second call adds only
// what is missing.
void SlotMachineController_DuzuRoza_S::FeatureStickyInitial(const Rules::StickyLayout& layout) {
    int tall = 0, small = 0;
    for (std::int32_t reel = 0; reel < RL && Grid().IsReel(reel); ++reel) {
        for (std::int32_t row = 0; row < RH; ++row) {
            const std::int32_t code = layout[Ix(reel)][Ix(row)];
            if (code != Rules::CellWild && code != Rules::ReelWild) continue;
            auto& slot = FeatureStickyWilds[Ix(reel)][Ix(row)];
            if (slot) continue;
            const bool whole = code == Rules::ReelWild;
            // A tall wild over the reel's middle row, a one-cell wild on its own row.
            const float y =
                Grid().CurSlotReelPosList[reel].y + Grid().SymbolHeight() * static_cast<float>(whole ? 1 : row);
            // A ReelWild code sets the wild at row 1 whichever row carries the code. With a symbol
            // height of 100, a tall wild sits 100 above the reel's y, and a one-cell wild on row 2
            // sits 200 above it.
            slot = StickyWild(reel, y, (whole ? "BigWildSticky_" : "SmallWildSticky_") + std::to_string(reel), whole);
            if (!slot) continue;
            ++(whole ? tall : small);
            DuzuRozaEffects::StartWildLoop(*slot, whole);
        }
    }
    engine::ScreenListener::Get().Shown(ShownWilds, "grid " + std::to_string(GridIndex + 1) + " holds " +
                                                        std::to_string(tall) + " tall and " + std::to_string(small) +
                                                        " one-cell wilds for its super spins");
    if (tall + small > 0)
        engine::ScreenListener::Get().Shown(ShownEffects, "grid " + std::to_string(GridIndex + 1) +
                                                              "'s preset wilds play their loops");
}

// Effects are taken off before the objects are destroyed, and the slots are emptied so that
// FeatureStickyInitial can fill them again.
void SlotMachineController_DuzuRoza_S::FeatureStickyClear() {
    for (auto& reel : FeatureStickyWilds) {
        for (auto& slot : reel) {
            if (!slot) continue;
            slot->SpecialGetEffectResetAll(false, false, false, false, false);
            slot->RewardEffectClear(false, false, false);
            engine::Object::Destroy(slot->gameObject());
            slot = nullptr;
        }
    }
}

// The position's own slot is tried first, then a tall wild stored under another row of the reel.
// Positions outside the grid give null.
SymbolController* SlotMachineController_DuzuRoza_S::FeatureWildAt(std::int32_t reelIndex, std::int32_t row) const {
    if (!Grid().IsReel(reelIndex) || row < 0 || row >= RH) return nullptr;
    const auto& rows = FeatureStickyWilds[Ix(reelIndex)];
    if (rows[Ix(row)]) return rows[Ix(row)].get();
    // A tall one stands for every row of its reel.
    for (const auto& slot : rows) {
        if (slot && slot->SymbolSpriteNameSet == WID_ES) return slot.get();
    }
    return nullptr;
}

// Stands the kept wilds up again from a saved list. A reel that cannot carry a tall wild is
// skipped with a warning, and the rest of the list is still laid.
void SlotMachineController_DuzuRoza_S::WildStickyListContinue(const std::vector<std::int32_t>& stickyList) {
    for (const auto reel : stickyList) {
        if (Rules::IsTallWildReel(reel)) {
            Initial_StopWildSticky(reel);
        } else {
            AppUtilities::Debugger::Warn("DuzuRoza's room lists {0} as a wild reel, which is none; skipped",
                                         static_cast<std::int64_t>(reel));
        }
    }
}

// The entries are set to null as well as destroyed, since an entry that is still filled would keep
// Initial_StopWildSticky from laying a new wild.
void SlotMachineController_DuzuRoza_S::WildStickyListClear() {
    for (auto& wild : WildStickyList) {
        if (wild) engine::Object::Destroy(wild->gameObject());
        wild = nullptr;
    }
}

namespace {

// Only the wanted reels are checked, so with none wanted the answer is true at once and a spin
// without new wilds does not wait.
bool AllDone(const Grid::Flags& wanted, const Grid::Flags& done) {
    for (std::size_t reel = 0; reel < wanted.size(); ++reel) {
        if (wanted[reel] && !done[reel]) return false;
    }
    return true;
}

}  // namespace

bool SlotMachineController_DuzuRoza_S::IsAll_WildStickyCompleted() const {
    return AllDone(IsWildStickyData, IsWildStickyCompleted);
}

bool SlotMachineController_DuzuRoza_S::IsAll_WildMoveCompleted() const {
    return AllDone(IsWildMoveData, IsWildMoveCompleted);
}

void SlotMachineController_DuzuRoza_S::StopFrame() {
    // Once the last reel lands, the stop ends when the kept wilds have slid and been laid.
    if (Plays() && SpinEventDataN && SpinEventDataN->IsSpinning && !Grid().IsReelStopEffectComplete &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1 && !stopEndReady_) {
        // StopFrame may pass here many times during one stop, and this flag keeps it to one
        // StopEndProcess. StopReset clears it together with stopEndReady_.
        if (!stopEndStarted_) {
            stopEndStarted_ = true;
            StartCoroutine(StopEndProcess());
        }
        // The base is not called while the wait is on, so it cannot end the stop under a reel that
        // is still moving.
        return;
    }
    MultiGridGrid::StopFrame();
}

// Opens the gate in StopFrame. When no wilds are kept, as on the other grids or in super spins,
// there is no wait and the gate opens at once.
engine::Routine SlotMachineController_DuzuRoza_S::StopEndProcess() {
    if (KeepsWilds()) {
        while (!IsAll_WildStickyCompleted()) co_await engine::WaitForSecondsRealtime(SettlePoll);
        while (!IsAll_WildMoveCompleted()) co_await engine::WaitForSecondsRealtime(SettlePoll);
    }
    stopEndReady_ = true;
}
