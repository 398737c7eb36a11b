/*
 * Runs the free-spin feature of a reel game in which sticky wild copies glide up and down their
 * reels during a spin and then settle on rows taken from the server's result. SpinStartIntial
 * resets the per-reel state and notes which inner reels hold a copy, OnSvr_SpinResult works out
 * multipliers, destinations and scatter overlaps, and MoveStickyUpdate, inserted as a game step,
 * moves the copies and runs ArrivalPass. Two coroutines then play the scatter transition and the
 * centre reveal and reset the flags GateHolds reads. While that gate holds, the end of the spin
 * and the result effects wait. The per-reel vectors are sized in SlotMachineIntial and indexed by
 * reel.
 */
#include "machines/freespin/SlotMachineController_RuvuzuvEzavevad.h"

#include <algorithm>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/RandomHelper.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/kit/registry/WinText.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Machine = SlotMachineController_RuvuzuvEzavevad;

// Null counts as not wild, so an empty cell or a failed lookup can be passed straight in. A
// wild-scatter counts as wild for line multipliers, travel and the reveal alike.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

// Gives null for a row outside the list as well as for an empty entry. With three symbols, row 3
// and row -1 both yield null, so rows taken from the reply need no range check at the call.
const SymbolData* At(const SlotMachineController::SymbolList& list, std::int32_t row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.size() ? list[static_cast<std::size_t>(row)].get()
                                                                    : nullptr;
}

std::string ReelName(std::int32_t reel) { return "reel " + std::to_string(reel + 1); }

// Rows as the player counts them on the reel: 1 the bottom.
std::string RowName(std::int64_t row) { return "row " + std::to_string(row + 1) + " from the bottom"; }

}  // namespace

SlotMachineController_RuvuzuvEzavevad::SlotMachineController_RuvuzuvEzavevad()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins; the sticky wilds travel after the reels have scrolled.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // The search can fail, and then it yields end(). The insertion below handles that case by
    // appending, because stepping one past end() would be invalid.
    const auto spin = std::find_if(GameProcessSteps.begin(), GameProcessSteps.end(),
                                   [](const GameStep& step) { return step.Name == "Spin"; });
    GameProcessSteps.insert(spin == GameProcessSteps.end() ? spin : spin + 1,
                            GameStep{"MoveSticky", [this] { MoveStickyUpdate(); }});
    // The predicate captures the controller and reads its flags at the moment it is called, so
    // nothing has to be updated in the four lists when a flag changes.
    for (HoldList* holds : {&BigWinHolds, &LevelUpHolds, &FreeSpinHolds, &AutoSpinHolds})
        holds->Add("StickyWildsGate", [this] { return GateHolds(); });
}

// Three independent waits: a needed travel that has not arrived, a centre reveal that was armed
// but has not ended, and a wild turning over a scatter. A spin that sets none of them passes at
// once. For example, with no travel and no overlap but a wild on the centre reel, the reveal term
// alone holds until its coroutine sets the end flag.
bool SlotMachineController_RuvuzuvEzavevad::GateHolds() const {
    return (IsMoveDstNeedAll && !IsMoveDstCompletedAll) ||
           (IsLineEffectUnknownWildSpin && !IsLineEffectUnknownWildSpinEnd) || !IsWildScatterOverlapEndAll;
}

SymbolController* SlotMachineController_RuvuzuvEzavevad::StickyAt(std::int32_t reelIndex, std::int32_t row) const {
    return StickyWilds::CopyAt(*this, reelIndex, row);
}

// Yields null until slot data exists, so a caller must allow for a missing symbol.
std::shared_ptr<SymbolData> SlotMachineController_RuvuzuvEzavevad::SymbolOf(std::int32_t id) const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
}

// Binds the cell with the same symbol as its shown and its sticky data, then makes it opaque and
// marks it sticky. A caller that wants the look without the mark has to clear IsSticky afterwards,
// as SlotMachineIntial does.
void SlotMachineController_RuvuzuvEzavevad::BindSticky(SymbolController& cell, std::int32_t reelIndex,
                                                       std::int32_t symbolId) {
    const auto symbol = SymbolOf(symbolId);
    cell.Intial(symbol, symbol, SpinEventDataN, false, reelIndex, false, nullptr, BadgeByReel(reelIndex));
    cell.SetSymbolIconAlpha(1.0f);
    cell.IsSticky = true;
}

// Returns -1 for no badge, which the reel code tests before rebinding a cell. The test is on the
// id, not the type, so a wild-type symbol with another id gets -1. On the centre reel during free
// spins the result is 0, because the multiplier there stays hidden until the reveal.
std::int32_t SlotMachineController_RuvuzuvEzavevad::ReelBadge(std::int32_t reelIndex, const SymbolData* symbol) const {
    if (symbol == nullptr || symbol->Id != Rules::WildSymbol) return -1;
    return reelIndex == Rules::CentreReel && IsFreeSpining ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------------------
// Build

void SlotMachineController_RuvuzuvEzavevad::SlotMachineIntial() {
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    TransitionClip = ServiceSlot<ISlotMachineBundle>::Get().Sound("TransitionClip");
    // Clamping to zero first keeps a negative count from turning into a huge unsigned size.
    const auto reels = static_cast<std::size_t>(std::max(0, Grid().CurReelDataCount));
    MaxYs.assign(reels, 0.0f);
    MinYs.assign(reels, 0.0f);
    IsUp.assign(reels, false);
    IsDown.assign(reels, true);
    for (std::size_t r = 0; r < reels; ++r) {
        // The travel range runs from the reel's base position to three symbol heights above it.
        // With a base of -200 and a height of 100, a copy turns at -200 and at 100, which spans
        // four rows.
        const float y = Grid().CurSlotReelPosList[static_cast<std::int32_t>(r)].y;
        MinYs[r] = y;
        MaxYs[r] = y + 3.0f * Grid().SymbolHeight();
        // The first direction is drawn per reel so that the copies need not move in step. IsUp and
        // IsDown stay opposites from here on, and SpinStartIntial leaves them alone, so a reel
        // keeps its last direction into the next spin.
        IsUp[r] = RandomHelper::Init().GetBool();
        IsDown[r] = !IsUp[r];
    }
    MoveDstYs.assign(reels, 0.0f);
    IsMoveDstNeed.assign(reels, false);
    IsMoveDstCompleted.assign(reels, false);
    IsWildScatterOverlap.assign(reels, false);
    MoveDelayConting.assign(reels, 0);
    travelFrom_.assign(reels, -1);

    // The resume code below dereferences the gift table without a test, so the table has to exist
    // once this call has returned.
    StickyWilds::PrepareTables(*this);

    // Resumed free spins: the wilds of the room's sticky reels wait in the gift table for the start pop-up's close.
    const auto& room = Session().Room();
    if (!SpinEventDataN || !(SpinEventDataN->IsFreeSpinContinue || SpinEventDataN->IsFreeSpinning) || !room) return;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        // The visible rows come first in the cell list, so with 4 rows and 6 cells the first four
        // are copied. No spin has landed yet in this session, and the search for wilds below needs
        // these lists filled.
        const auto rows = std::min(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))), cells.size());
        Grid().CurReelSymbolResultListDic[r].assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(rows));
    }
    for (const auto reel : room->sticky_list) {
        if (!Grid().IsReel(reel)) {
            AppUtilities::Debugger::Warn("The room's sticky reel {0} is not a reel; skipped",
                                         static_cast<std::int64_t>(reel));
            continue;
        }
        CellList& result = Grid().CurReelSymbolResultListDic[reel];
        auto& gifts = (*Grid().CurReelSymbolResultGiftSymbolListDic)[reel];
        bool wild = false;
        for (std::size_t row = 0; row < result.size() && row < gifts.size(); ++row) {
            // A wild already showing on the reel is reused in its own row. Several wilds on one
            // reel are all kept.
            if (result[row] && IsWildType(result[row]->CurSymbolData.get())) {
                gifts[row] = result[row];
                wild = true;
            }
        }
        if (wild || result.empty()) continue;
        // The reel is listed as sticky but shows no wild, so one is made on a random row. The draw
        // excludes the upper bound, which keeps the index inside the list.
        const auto row = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(result.size())));
        if (!result[row] || row >= gifts.size()) continue;
        BindSticky(*result[row], reel, Rules::WildSymbol);
        // This is still an ordinary reel cell, so the mark set by BindSticky is taken back. The
        // real sticky copy is made from it in OnFreeSpinStartEndTip.
        result[row]->IsSticky = false;
        gifts[row] = result[row];
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

void SlotMachineController_RuvuzuvEzavevad::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                               bool isSlotMachineIntial) {
    // Remembering the old length limits the pass below to the cells the base call appended. If the
    // reel grows from 5 cells to 6, index 5 alone is looked at, and if nothing was added the loop
    // does not run.
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    // A wild fed in while spinning shows its badge.
    CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        SymbolController* cell = cells[i].get();
        if (cell == nullptr) continue;
        const std::int32_t badge = Machine().ReelBadge(reelIndex, cell->CurSymbolData.get());
        if (badge < 0) continue;
        // The second argument is null, so a cell fed in during the scroll carries no sticky
        // symbol. The caller's alpha is applied again after the rebind.
        cell->Intial(cell->CurSymbolData, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, badge);
        cell->SetSymbolIconAlpha(intialAlpha);
    }
}

void SlotMachineController_RuvuzuvEzavevad::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone,
                                                              float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    // In free spins the reel lands on its strip symbols; the result marks where the sticky wilds end.
    SymbolList result;
    const bool free = SpinEventDataN->IsFreeSpin;
    if (free) {
        result = CurReelSymbolResultDataListDic[reelIndex];
        // The base call below lands the reel from the result list, so the strip symbols stand in
        // for the result while it runs. This works on copies, leaving the extra table itself
        // untouched.
        SymbolList strip = CurReelSymbolResultDataExtraDic[reelIndex];
        // Taking the minimum means the resize can shorten the list but not pad it with null
        // symbols.
        strip.resize(std::min(strip.size(), static_cast<std::size_t>(std::max(0, RowCount(reelIndex)))));
        CurReelSymbolResultDataListDic[reelIndex] = strip;
    }
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    // The real result has to be back before anything compares it with the strip again: StickyRow
    // finds the destination from the difference between the two, and the centre reveal reads the
    // result symbols.
    if (free) CurReelSymbolResultDataListDic[reelIndex] = result;
    CellList& cells = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < cells.size(); ++row) {
        SymbolController* cell = cells[row].get();
        if (cell == nullptr) continue;
        const std::int32_t badge = Machine().ReelBadge(reelIndex, cell->CurSymbolData.get());
        if (badge < 0) continue;
        // In a free spin the cell shows its strip symbol while its sticky data carries the result
        // symbol of the same row. Otherwise the sticky data the cell already had is kept.
        const auto sticky = free && row < result.size() ? result[row] : cell->CurSymbolStickyData;
        cell->Intial(cell->CurSymbolData, sticky, SpinEventDataN, false, reelIndex, false, nullptr, badge);
        cell->SetSymbolIconAlpha(intialAlpha);
    }
}

// Outside free spins the base routine does the whole job. The free-spin branch has no waits of its
// own and handles the landed reel in one go.
engine::Routine SlotMachineController_RuvuzuvEzavevad::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin || !CurReelSymbolResultStickyListDic) {
        co_await ReelGrid::SpecialGet(reelIndex);
        co_return;
    }
    if (!IsReel(reelIndex) || !CurSlotData) co_return;
    // A wild that lands on a reel without a sticky wild gets one; scatters land as outside free spins.
    const auto& slots = (*CurReelSymbolResultStickyListDic)[reelIndex];
    // Decided once, before any copy is made, so two wilds landing together on a reel without a
    // sticky wild both get a copy. An empty row list counts as free.
    const bool freeOfSticky = std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot == nullptr; });
    const std::int32_t last = CurReelDataCount - 1;
    // Asks whether the minimum can still be reached if each later reel brings one scatter. With 5
    // reels and a minimum of 3, one scatter by reel index 2 gives 1 + 2 = 3 and counts, while one
    // scatter by index 3 gives 1 + 1 = 2 and does not. Wild-scatters are included in the count.
    std::int32_t scattersSoFar = 0;
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& s : CurReelSymbolResultDataListDic[r]) {
            scattersSoFar += s && (s->Type == SymbolData::kTypeScatter || s->Type == SymbolData::kTypeWildScatter);
        }
    }
    const std::int32_t minCount = CurSlotData->ScatersData ? CurSlotData->ScatersData->MinCount : 0;
    const bool scatterCounts = scattersSoFar + (last - reelIndex) >= minCount &&
                               (!IsScaterBreak || reelIndex < ScaterBreakReelIndex);
    bool scatterEffect = false;
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData& landed = *cell->CurSymbolData;
        // Wild types are tested first, so a landed wild-scatter takes this branch and does not
        // start the scatter landing effect.
        if (IsWildType(&landed)) {
            if (freeOfSticky && Machine().StickyAt(reelIndex, static_cast<std::int32_t>(row)) == nullptr) {
                SymbolController* copy =
                    StickyCopyAt(reelIndex, static_cast<std::int64_t>(row), cell->transform()->position());
                if (copy != nullptr) {
                    Machine().BindSticky(*copy, reelIndex, Rules::WildSymbol);
                    engine::ScreenListener::Get().Shown(ShownSticky, "a wild lands and stays on " +
                                                                         ReelName(reelIndex) + ", " + RowName(static_cast<std::int64_t>(row)));
                }
            }
        } else if (landed.Type == SymbolData::kTypeScatter && scatterCounts) {
            CellLandingEffectStart(*cell, landed);
            scatterEffect = true;
        }
    }
    // Played once per reel, however many scatters landed on it.
    if (scatterEffect) PlayScatterLandingSound();
    co_return;
}

// ---------------------------------------------------------------------------------------------------------------
// Spin start and reply

void SlotMachineController_RuvuzuvEzavevad::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    if (!SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    // The first spin that is no longer free ends the state that ReelBadge and the reply handler
    // test.
    if (IsFreeSpining && !spin.IsFreeSpinning) IsFreeSpining = false;
    IsLineEffectUnknownWildSpin = IsLineEffectUnknownWildSpinEnd = IsLineEffectUnknownWildSpinChecked = false;
    IsMoveDstNeedAll = IsMoveDstCompletedAll = false;
    // True means there is no overlap to wait for. The reply sets it to false if a wild ends on a
    // scatter.
    IsWildScatterOverlapEndAll = true;
    revealDelay_ = 0.0f;
    MoveDstYs.assign(MoveDstYs.size(), 0.0f);
    std::fill(travelFrom_.begin(), travelFrom_.end(), -1);
    const bool freeSpin = IsFreeSpining && spin.IsFreeSpinning;
    // The first and last reels take no part in the travel. With 5 reels this visits indexes 1, 2
    // and 3, and the other loops over travelling reels use the same bounds.
    for (std::int32_t reel = 1; reel + 1 < Grid().CurReelDataCount; ++reel) {
        const auto i = static_cast<std::size_t>(reel);
        if (i >= IsMoveDstNeed.size()) break;
        IsMoveDstNeed[i] = false;
        // In a free spin a reel without a sticky wild starts as arrived, so it cannot hold up the
        // check that all reels are done. A reel with one is set back to false below.
        IsMoveDstCompleted[i] = freeSpin;
        MoveDelayConting[i] = 0;
        IsWildScatterOverlap[i] = false;
        if (!freeSpin) continue;
        SymbolController* sticky = nullptr;
        std::int32_t row = 0;
        for (; row < Grid().RowCount(reel) && sticky == nullptr; ++row) sticky = StickyAt(reel, row);
        if (sticky == nullptr) continue;
        // The wild of the last spin's scatter is the wild again, its multiplier hidden on the centre reel.
        BindSticky(*sticky, reel, Rules::WildSymbol);
        // The search loop increments the row once more after a hit, hence the minus one. A copy
        // found on row 2 leaves the loop with row at 3, and 2 is stored.
        travelFrom_[i] = row - 1;
        IsMoveDstNeed[i] = true;
        IsMoveDstCompleted[i] = false;
        IsMoveDstNeedAll = true;
    }
    if (Grid().CurReelSymbolResultGiftSymbolListDic) {
        // The entries are nulled but the lists keep their length, because the resume code uses
        // that length as a row limit.
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultGiftSymbolListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
}

// Finds the lowest row where the result is wild but the strip beneath is a plain or scatter
// symbol. With plain, wild, plain in the result and plain, scatter, plain on the strip, the answer
// is 1. A wild present in both lists is part of the strip itself and is passed over. Returns -1 if
// no row qualifies or either list is absent.
std::int32_t SlotMachineController_RuvuzuvEzavevad::StickyRow(std::int32_t reelIndex) const {
    const auto found = Grid().CurReelSymbolResultDataListDic.find(reelIndex);
    const auto strip = Grid().CurReelSymbolResultDataExtraDic.find(reelIndex);
    if (found == Grid().CurReelSymbolResultDataListDic.end() || strip == Grid().CurReelSymbolResultDataExtraDic.end())
        return -1;
    for (std::int32_t row = 0; row < Rules::TravelRows; ++row) {
        const SymbolData* result = At(found->second, row);
        const SymbolData* under = At(strip->second, row);
        if (result == nullptr || under == nullptr || !IsWildType(result)) continue;
        if (under->Type == SymbolData::kTypePlain || under->Type == SymbolData::kTypeScatter) return row;
    }
    return -1;
}

// The base handler goes first because the work below reads the result and line tables, and its
// return value is handed back on every path.
SlotMachineController::EventResult SlotMachineController_RuvuzuvEzavevad::OnSvr_SpinResult(EventArg data) {
    auto answer = SlotMachineController::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    if (!SpinEventDataN || !stored || !stored->SpinResp_N) return answer;
    const ProtoMessage::SpinResp& reply = *stored->SpinResp_N;

    // One multiplier per reel.
    std::vector<std::int32_t> listed;
    // Null entries are dropped, so the position in this list need not be the reel number. The
    // flags built next tell PerReel which reels hold a wild.
    for (const auto& entry : reply.wild_multipliers) {
        if (entry) listed.push_back(entry->multiplier);
    }
    std::vector<bool> holdsWild;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const auto& symbols = Grid().CurReelSymbolResultDataListDic[reel];
        holdsWild.push_back(std::any_of(symbols.begin(), symbols.end(), [](const auto& s) { return IsWildType(s.get()); }));
    }
    WildMultipliers.clear();
    // The line pass below indexes this list by reel without a range test, so PerReel has to supply
    // an entry for each reel holding a wild.
    for (const auto m : Rules::PerReel(listed, holdsWild)) {
        ProtoMessage::WildMultiplier entry;
        entry.multiplier = m;
        WildMultipliers.push_back(entry);
    }
    // Arms the reveal, and from here the gate holds until the end flag is set. The reel count is
    // tested before the flag list is indexed.
    if (IsFreeSpining && Rules::CentreReel < Grid().CurReelDataCount && holdsWild[Rules::CentreReel]) {
        IsLineEffectUnknownWildSpin = true;
        IsLineEffectUnknownWildSpinEnd = false;
    }
    // Each win's wilds take their reel's multiplier, in reel order.
    for (auto& [index, line] : Grid().CurLineRewardDataDic) {
        if (!line || !line->IndexList) continue;
        std::vector<std::int32_t> multipliers;
        const auto& rows = *line->IndexList;
        // The index list gives the line's row on each reel. With rows 0, 2, 1 and a wild on the
        // second reel's row 2 whose multiplier is 3, the line gets the single entry 3. A row
        // outside the reel adds nothing, since the lookup returns null.
        for (std::size_t r = 0; r < rows.size() && static_cast<std::int32_t>(r) < Grid().CurReelDataCount; ++r) {
            const auto reel = static_cast<std::int32_t>(r);
            if (IsWildType(At(Grid().CurReelSymbolResultDataListDic[reel], rows[r])))
                multipliers.push_back(WildMultipliers[r].multiplier);
        }
        line->WildMultipliers = multipliers;
    }
    std::string shown;
    for (std::size_t reel = 0; reel < WildMultipliers.size(); ++reel) {
        if (WildMultipliers[reel].multiplier > 1)
            shown += (shown.empty() ? "" : ", ") + ReelName(static_cast<std::int32_t>(reel)) + " x" +
                     std::to_string(WildMultipliers[reel].multiplier);
    }
    if (!shown.empty()) engine::ScreenListener::Get().Shown(ShownMultipliers, "the server draws " + shown);

    // Where each travelling sticky wild ends.
    if (!SpinEventDataN->IsFreeSpin) return answer;
    for (std::int32_t reel = 1; reel + 1 < Grid().CurReelDataCount; ++reel) {
        const auto i = static_cast<std::size_t>(reel);
        const std::int32_t row = StickyRow(reel);
        if (row < 0 || i >= MoveDstYs.size()) continue;
        const SymbolData* under = At(Grid().CurReelSymbolResultDataExtraDic[reel], row);
        // The strip shows a scatter where the wild will settle, so the wild must turn into a
        // wild-scatter later. Clearing the all-done flag here holds the gate until that transition
        // has played.
        if (under != nullptr && under->Type == SymbolData::kTypeScatter) {
            IsWildScatterOverlap[i] = true;
            IsWildScatterOverlapEndAll = false;
        }
        // Rows are counted upwards from the reel's base position. With a base of -200 and a symbol
        // height of 100, row 2 lies at 0.
        MoveDstYs[i] = Grid().CurSlotReelPosList[reel].y + static_cast<float>(row) * Grid().SymbolHeight();
    }
    return answer;
}

// ---------------------------------------------------------------------------------------------------------------
// Travel

void SlotMachineController_RuvuzuvEzavevad::MoveStickyUpdate() {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return;
    const SpinEventData& spin = *SpinEventDataN;
    if (IsMoveDstNeedAll) {
        // EffectTransition clears one reel's flag at a time, and this notices when the last is
        // gone. It has to stand ahead of the early return below, because the transitions run after
        // arrival and the gate would otherwise stay shut.
        if (!IsWildScatterOverlapEndAll &&
            std::none_of(IsWildScatterOverlap.begin(), IsWildScatterOverlap.end(), [](bool on) { return on; }))
            IsWildScatterOverlapEndAll = true;
        if (IsMoveDstCompletedAll) return;
        bool all = true;
        // The arrival flag is read after the move, so a copy that gets there in this pass counts
        // at once.
        for (std::int32_t reel = 1; reel + 1 < Grid().CurReelDataCount; ++reel) {
            const auto i = static_cast<std::size_t>(reel);
            if (!IsMoveDstCompleted[i]) MoveSymbolSticky(reel);
            all = all && IsMoveDstCompleted[i];
        }
        if (!all) return;
        // Set together with the arrival pass, so the pass runs once per spin: later calls return
        // above.
        IsMoveDstCompletedAll = true;
        revealDelay_ = ArrivalPass();
        // The checked flag keeps the reveal from starting twice. The delay is zero unless the
        // centre wild first has to play its transition.
        if (IsLineEffectUnknownWildSpin && !IsLineEffectUnknownWildSpinChecked) {
            IsLineEffectUnknownWildSpinChecked = true;
            ResultLineUnknownWildSpinEffect(revealDelay_);
        }
        Grid().LineEffectDelay = 0.0f;
        return;
    }
    // This is the path for a free spin with no travelling copy. There is nothing to animate while
    // the reels scroll, so it waits for the landing.
    if (!spin.IsSpinningEnd) return;
    // No sticky wild travels this spin: a wild on a scatter still turns, once every reel has landed.
    if (!IsMoveDstCompletedAll) {
        // The flag serves here as a marker that this step has been done. The gate ignores it when
        // no travel was needed, and the arrival pass is skipped unless a wild covers a scatter.
        IsMoveDstCompletedAll = true;
        if (!IsWildScatterOverlapEndAll) revealDelay_ = ArrivalPass();
    }
    if (!IsWildScatterOverlapEndAll &&
        std::none_of(IsWildScatterOverlap.begin(), IsWildScatterOverlap.end(), [](bool on) { return on; }))
        IsWildScatterOverlapEndAll = true;
    if (IsLineEffectUnknownWildSpin && !IsLineEffectUnknownWildSpinChecked) {
        IsLineEffectUnknownWildSpinChecked = true;
        ResultLineUnknownWildSpinEffect(revealDelay_);
    }
}

// Moves one copy by one step. Until the spin has landed and the copy has then turned often enough,
// it bounces between the reel's limits. After that it heads for the destination and reports
// arrival.
void SlotMachineController_RuvuzuvEzavevad::MoveSymbolSticky(std::int32_t reelIndex) {
    const auto i = static_cast<std::size_t>(reelIndex);
    if (!SpinEventDataN || i >= travelFrom_.size()) return;
    const bool landed = SpinEventDataN->IsSpinningEnd;
    // Scaling by the frame time keeps the travel speed the same at different frame rates.
    const float step = MoveSpeed * engine::Time::deltaTime();
    // Looked up by the row it started from. The movement changes the transform alone, and the copy
    // keeps its old table slot until ArrivalPass rewrites the table.
    SymbolController* cell = StickyAt(reelIndex, travelFrom_[i]);
    if (cell == nullptr || !IsWildType(cell->CurSymbolData.get())) {
        // Nothing left to move: the reel counts as arrived.
        if (landed) IsMoveDstCompleted[i] = true;
        return;
    }
    engine::Transform* t = cell->transform();
    auto at = t->localPosition();
    // Turns made before the landing are not counted. If MoveDelayConter were 2, the copy would
    // touch two limits after the landing before it started to settle.
    if (!landed || MoveDelayConting[i] < MoveDelayConter) {
        at.y += IsUp[i] ? step : -step;
        // The position may overshoot the limit by part of a step. Reversing the direction brings
        // it back on the next pass.
        if (IsUp[i] && at.y >= MaxYs[i]) {
            IsUp[i] = false;
            IsDown[i] = true;
            if (landed) ++MoveDelayConting[i];
        } else if (IsDown[i] && at.y <= MinYs[i]) {
            IsDown[i] = false;
            IsUp[i] = true;
            if (landed) ++MoveDelayConting[i];
        }
        t->SetLocalPosition(at);
        return;
    }
    const float destination = MoveDstYs[i];
    // Passing the destination counts as reaching it. From 105 with a destination of 100 and a step
    // of 8, the copy gets to 97, is marked as arrived and is then put on exactly 100.
    if (at.y > destination) {
        at.y -= step;
        if (at.y <= destination) IsMoveDstCompleted[i] = true;
    } else if (at.y < destination) {
        at.y += step;
        if (at.y >= destination) IsMoveDstCompleted[i] = true;
    } else {
        IsMoveDstCompleted[i] = true;
    }
    if (IsMoveDstCompleted[i]) at = engine::Vector3(at.x, destination, 0.0f);
    t->SetLocalPosition(at);
}

// Brings the sticky table and the result symbols into line with where the copies stopped. Returns
// how long the centre reveal must wait, which is zero unless the centre wild turns into a
// wild-scatter.
float SlotMachineController_RuvuzuvEzavevad::ArrivalPass() {
    float delay = 0.0f;
    if (!Grid().CurReelSymbolResultStickyListDic) return delay;
    for (std::int32_t reel = 1; reel + 1 < Grid().CurReelDataCount; ++reel) {
        const auto i = static_cast<std::size_t>(reel);
        auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[reel];
        // Read before this reel's results are rewritten below, because StickyRow works from those
        // same results.
        const std::int32_t destination = StickyRow(reel);
        for (std::int32_t row = 0; row < Rules::TravelRows && static_cast<std::size_t>(row) < slots.size(); ++row) {
            auto& slot = slots[static_cast<std::size_t>(row)];
            // A reel that travelled is cleared on each row but its destination, and with a
            // destination of -1 that means all the rows visited. A reel that did not travel keeps
            // its other copies.
            if (row != destination) {
                // A travelled sticky wild leaves its start row unless it settled there.
                if (IsMoveDstNeed[i] && slot) {
                    engine::Object::Destroy(slot->gameObject());
                    // Emptied along with the destroy, so that StickyAt no longer finds the old
                    // copy.
                    slot = nullptr;
                }
                continue;
            }
            if (!slot) {
                // The copy from the start row is replaced by a fresh one in the destination slot.
                // The overlap branch below reaches it through the slot reference, so StickyCopyAt
                // has to store it in this same table entry.
                SymbolController* made = Grid().StickyCopyAt(reel, row, engine::Vector3(0.0f, 0.0f, 0.0f));
                if (made == nullptr) continue;
                made->transform()->SetAsLastSibling();
                // Puts the new copy at the height where the travelling one stopped, so the
                // exchange shows no jump.
                made->transform()->SetLocalPosition(
                    engine::Vector3(Grid().CurSlotReelPosList[reel].x, MoveDstYs[i], 0.0f));
                BindSticky(*made, reel, Rules::WildSymbol);
            }
            SymbolList& results = Grid().CurReelSymbolResultDataListDic[reel];
            if (static_cast<std::size_t>(row) < results.size()) results[static_cast<std::size_t>(row)] = SymbolOf(Rules::WildSymbol);
            if (IsMoveDstNeed[i])
                engine::ScreenListener::Get().Shown(
                    ShownSticky, "the sticky wild of " + ReelName(reel) + " settles on " + RowName(row) +
                                     " after " + std::to_string(MoveDelayConting[i]) + " counted turns" +
                                     (IsWildScatterOverlap[i] ? ", over a scatter" : ""));
            if (IsWildScatterOverlap[i]) {
                // Overwrites the plain wild written just above. The centre reveal reads this type
                // to choose its effect, so the change must be made before the reveal starts.
                if (static_cast<std::size_t>(row) < results.size())
                    results[static_cast<std::size_t>(row)] = SymbolOf(Rules::WildScatterSymbol);
                BindSticky(*slot, reel, Rules::WildScatterSymbol);
                // The coroutine clears the overlap flag when it ends, and the gate stays closed
                // until then.
                StartCoroutine(EffectTransition(slot.get(), reel));
                // The centre reel is the one with a reveal to follow, so transitions on other
                // reels add no delay.
                if (reel == Rules::CentreReel) delay = CentreTransitionDelay;
            }
        }
    }
    return delay;
}

engine::Routine SlotMachineController_RuvuzuvEzavevad::EffectTransition(SymbolController* symbolController,
                                                                        std::int32_t reelIndex) {
    // The reference outlives the waits below and is tested again after them, since the cell may be
    // destroyed in the meantime.
    engine::Ref<SymbolController> cell = symbolController;
    const ABSlotEffectPrefab* effects = Session().Effects();
    const engine::GameObject* effect = effects != nullptr ? effects->GetSymbolEffect("EffectTransition") : nullptr;
    if (cell && effect != nullptr) {
        cell->EffectOnce(effect, "", -1, TransitionSeconds, 0, 0.0f, 0.0f, 1.0f, true, true, nullptr, 0);
        engine::ScreenListener::Get().Shown(ShownSticky, "the sticky wild of " + ReelName(reelIndex) +
                                                             " turns into the wild-scatter");
    }
    if (TransitionClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(TransitionClip, 1.0f);
    // The wait runs even when the cell, the effect or the sound is missing. The flag below is then
    // cleared in each case, and the gate can open.
    co_await engine::WaitForSecondsRealtime(TransitionSeconds);
    if (cell && effect != nullptr) cell->EffectOnceClear();
    if (static_cast<std::size_t>(reelIndex) < IsWildScatterOverlap.size())
        IsWildScatterOverlap[static_cast<std::size_t>(reelIndex)] = false;
}

// ---------------------------------------------------------------------------------------------------------------
// The centre wild's multiplier

void SlotMachineController_RuvuzuvEzavevad::ResultLineUnknownWildSpinEffect(float delayTime) {
    if (Grid().CurReelDataCount <= Rules::CentreReel ||
        WildMultipliers.size() <= static_cast<std::size_t>(Rules::CentreReel))
        return;
    // Read after ArrivalPass, so a centre wild that covers a scatter already appears here as a
    // wild-scatter.
    const auto& symbols = Grid().CurReelSymbolResultDataListDic[Rules::CentreReel];
    bool started = false;
    for (std::int32_t row = 0; static_cast<std::size_t>(row) < symbols.size(); ++row) {
        const SymbolData* symbol = symbols[static_cast<std::size_t>(row)].get();
        if (!IsWildType(symbol)) continue;
        // The sticky copy is preferred, and the reel's own cell is used where no copy stands on
        // the row.
        SymbolController* cell = StickyAt(Rules::CentreReel, row);
        if (cell == nullptr) cell = Grid().ShownCell(Rules::CentreReel, row);
        if (cell == nullptr) continue;
        // A local value, so the stored multiplier and the line data keep the 1 from the reply
        // whatever is drawn for display.
        std::int32_t m = WildMultipliers[Rules::CentreReel].multiplier;
        // A multiplier of 1 shows as one of the three, drawn for this reveal alone.
        if (m == 1) m = Rules::Revealed[engine::Random::Range(0, 3)];
        // The name joins the symbol kind and the number, so a wild-scatter with multiplier 3 looks
        // up EffectWildScater3.
        const std::string name = std::string(symbol->Type == SymbolData::kTypeWildScatter ? "EffectWildScater"
                                                                                          : "EffectWild") +
                                 std::to_string(m);
        const ABSlotEffectPrefab* effects = Session().Effects();
        const engine::GameObject* effect = effects != nullptr ? effects->GetSymbolEffect(name) : nullptr;
        if (effect != nullptr) cell->EffectOnce(effect, "", -1, RevealSeconds, 1, 0.0f, delayTime, 1.0f, true, true, nullptr, 0);
        // Gets the same delay as the effect, so the badge follows the animation. It is started
        // even if no effect was found, because this coroutine is what ends the reveal.
        StartCoroutine(DelayChangeSymbolControllerCover(cell, Rules::BadgeOf(m), delayTime));
        engine::ScreenListener::Get().Shown(ShownMultipliers, "the centre wild reveals x" + std::to_string(m));
        started = true;
    }
    // A centre reel without a wild cell to show it on has nothing to reveal.
    if (!started) IsLineEffectUnknownWildSpinEnd = true;
}

// Shows the badge after delayTime plus BadgeDelaySeconds and ends the reveal RevealSeconds later.
// If these were 1, 0.5 and 2 seconds, the badge would appear at 1.5 and the reveal would end at
// 3.5.
engine::Routine SlotMachineController_RuvuzuvEzavevad::DelayChangeSymbolControllerCover(
    SymbolController* symbolController, std::int32_t index, float delayTime) {
    engine::Ref<SymbolController> cell = symbolController;
    co_await engine::WaitForSecondsRealtime(delayTime + BadgeDelaySeconds);
    if (cell) {
        cell->SetCoverIcon(ServiceSlot<ISymbolSprites>::Get().GetSymbolCoverSprite(index));
        cell->SetCoverActive(true);
    }
    co_await engine::WaitForSecondsRealtime(RevealSeconds);
    // Outside the test on the cell, so a cell destroyed during the wait cannot leave the gate
    // closed.
    IsLineEffectUnknownWildSpinEnd = true;
}

// ---------------------------------------------------------------------------------------------------------------
// The gate and the presentation

void SlotMachineController_RuvuzuvEzavevad::SpinStopUpdate() {
    // The last reel has landed: the spin ends only once the sticky wilds and the reveal are done.
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1 && GateHolds())
        return;
    // Also reached with the gate closed while a reel is still due to land. The gate already holds
    // from the start of a spin with travel, and the copies settle after the landing, so waiting
    // earlier would block both.
    SlotMachineController::SpinStopUpdate();
}

// Holding back the whole update means the wins are presented after the arrival pass has rewritten
// the results and the centre multiplier has been shown.
void SlotMachineController_RuvuzuvEzavevad::ResultEffectUpdate() {
    if (GateHolds()) return;
    SlotMachineController::ResultEffectUpdate();
}

// The sticky copies are objects apart from the reel cells, so they need a clear of their own, with
// the same flag.
void SlotMachineController_RuvuzuvEzavevad::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    StickyWilds::ClearCopyEffects(Machine(), IsStickyIgnore);
}

// Ignores the requested index and switches both backgrounds off, in keeping with the BgEffect step
// removed in the constructor.
void SlotMachineController_RuvuzuvEzavevad::BgEffectSet(std::int32_t) {
    if (NormalBgEffect) NormalBgEffect->SetActive(false);
    if (FreeSpinBgEffect) FreeSpinBgEffect->SetActive(false);
}

void SlotMachineController_RuvuzuvEzavevad::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t product) {
    // The reply lists the multiplied pays: the tip shows the first one before its multipliers, their product, the
    // lines, and what the group's lines pay together.
    const std::int64_t betMultiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    // The list must not be empty, since its first line is read directly. Amounts are widened to 64
    // bits before they are multiplied by the bet.
    const std::int64_t v = static_cast<std::int64_t>(lines.front()->RewardBonusAmount) * betMultiplier;
    std::int64_t total = 0;
    for (const auto& line : lines) total += static_cast<std::int64_t>(line->RewardBonusAmount) * betMultiplier;
    std::vector<std::int64_t> factors;
    if (product >= 2) factors.push_back(product);
    if (lines.size() > 1) factors.push_back(static_cast<std::int64_t>(lines.size()));
    // Two lines of 20 at a bet multiplier of 5 with a product of 4 give a first line of 100, a
    // base of 100 / 4 = 25, the factors 4 and 2, and a total of 200. A product of 1 adds no
    // factor, and a product of 0 shows a base of 0 instead of dividing by it.
    const std::string text = WinText::Compose(product > 0 ? v / product : 0, factors, total, indexes);
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        LineRewardTip_N.get(), std::to_string(lines.front()->RewardSymbolCount),
        ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)), text, SymbolIconScaleSet);
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

std::int32_t SlotMachineController_RuvuzuvEzavevad::ReelMultiplier(std::int32_t reelIndex) const {
    // Falls back to 1, the neutral multiplier, for a reel outside the list or before a reply has
    // filled it.
    return reelIndex >= 0 && static_cast<std::size_t>(reelIndex) < WildMultipliers.size()
               ? WildMultipliers[static_cast<std::size_t>(reelIndex)].multiplier
               : 1;
}

// Lights each scatter that takes part in the trigger. Where a sticky copy stands on the same row
// it is lit in place of the scatter, with the badge of its reel's multiplier.
void SlotMachineController_RuvuzuvEzavevad::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const CellList& scatters = Grid().CurReelSymbolResultScaterListDic[reel];
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
            SymbolController* scatter = scatters[static_cast<std::size_t>(row)].get();
            if (scatter == nullptr) continue;
            SymbolController* sticky = StickyAt(reel, row);
            SymbolController& lit = sticky != nullptr ? *sticky : *scatter;
            // A cell that is already lit is left alone, so its effect does not restart.
            if (lit.IsLineRewardEffect) continue;
            lit.IsLineRewardEffect = true;
            if (sticky == nullptr) {
                lit.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
                continue;
            }
            const std::int32_t m = ReelMultiplier(reel);
            sticky->SpecialGetEffectReset();
            sticky->RewardLineEffectRefresh(Rules::BadgeOf(m), false, false, nullptr, false, 0, 0);
            engine::ScreenListener::Get().Shown(ShownSticky, "the sticky wild of " + ReelName(reel) + " lights over the scatter on " +
                                                                 RowName(row) + " (x" + std::to_string(m) + ")");
        }
    }
    ResultLineScaterPayTip();
    ResultLineFreeSpinTrigger();
}

// A trigger during free spins goes to the base handler. The first trigger begins the free spins
// here and returns null, leaving the start pop-up to the delayed coroutine.
SlotMachineController::EventResult SlotMachineController_RuvuzuvEzavevad::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN || SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    FreeSpinsBegin();
    StartCoroutine(DelayShowTips());
    return nullptr;
}

engine::Routine SlotMachineController_RuvuzuvEzavevad::DelayShowTips() {
    co_await engine::WaitForSecondsRealtime(StartTipDelaySeconds);
    // The spin data is read after the wait, so listeners get whatever the member holds at that
    // moment.
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_RuvuzuvEzavevad::OnFreeSpinStartEndTip(EventArg data) {
    // Set on both fresh and resumed starts. SpinStartIntial needs it to look for copies to move,
    // and the reply handler needs it to arm the reveal.
    IsFreeSpining = true;
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinContinue && Grid().CurReelSymbolResultStickyListDic &&
        Grid().CurReelSymbolResultGiftSymbolListDic) {
        // Resumed free spins: the waiting wilds become sticky wilds.
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
            for (auto& slot : slots) {
                // Old copies go first, so that no row ends up with two when the waiting wilds are
                // copied in.
                if (slot) engine::Object::Destroy(slot->gameObject());
                slot = nullptr;
            }
        }
        for (std::int32_t reel = Grid().CurReelDataCount - 1; reel >= 0; --reel) {
            auto& gifts = (*Grid().CurReelSymbolResultGiftSymbolListDic)[reel];
            for (auto row = static_cast<std::int32_t>(gifts.size()) - 1; row >= 0; --row) {
                SymbolController* gift = gifts[static_cast<std::size_t>(row)].get();
                if (gift == nullptr) continue;
                SymbolController* copy = Grid().StickyCopyAt(reel, row, gift->transform()->position());
                if (copy == nullptr) continue;
                // The copy takes over the waiting cell's own symbol, so a wild-scatter stays one.
                // A cell without symbol data falls back to the wild.
                BindSticky(*copy, reel, gift->CurSymbolData ? gift->CurSymbolData->Id : Rules::WildSymbol);
                gift->StickySet(0.0f);
                engine::ScreenListener::Get().Shown(ShownSticky, "the resumed sticky wild stands on " +
                                                                     ReelName(reel) + ", " + RowName(row));
            }
        }
    }
    // Called last, so the sticky copies are in place before the base goes on with the start.
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}
