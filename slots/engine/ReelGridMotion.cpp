// The grid's part of a spin: each frame's scrolling of its reels, each reel's stop with its result, the slow-down,
// the bounce and the landing, and the scatter anticipation and sounds between the stops, as the steps of the drive
// the session's frame steps call (SpinStarts, StopReset, ResultClear, Scroll, StopStep, LandAtOnce).
#include "slots/engine/ReelGrid.h"

#include <algorithm>
#include <string>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"

namespace {

using engine::Vector3;

// A null symbol is not wild. A wild scatter passes this test and IsScatterOrWildScatter too, so
// the order in which callers ask decides how it is treated.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}
bool IsScatterOrWildScatter(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeScatter || s->Type == SymbolData::kTypeWildScatter);
}
// Two null symbols do not match, so an unset wild symbol never counts empty cells as wilds in
// SpinStop.
bool SameId(const std::shared_ptr<SymbolData>& a, const std::shared_ptr<SymbolData>& b) {
    return a && b && a->Id == b->Id;
}

// The entry at `index` of a list, or null outside it.
template <class T>
T* At(std::vector<T>& list, std::int64_t index) {
    // The signed index is tested before the cast, since a negative value cast to size_t would
    // become a huge position. The pointer holds only until the list is resized.
    return index >= 0 && index < static_cast<std::int64_t>(list.size()) ? &list[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

}  // namespace

void ReelGrid::SpinStarts(bool freeSpin) {
    spinYOffset = 0.0f;
    // Free spins take their own speed even when turbo is on; turbo is asked about only in ordinary
    // spins.
    ReelSpeedY = freeSpin ? ReelSpeedYSet_FreeSpin : IsTurbo() ? ReelSpeedYSet_Turbo : ReelSpeedYSet;
    // -1 matches no reel, so Spin applies no fast scale until SpinFastEffect names one.
    FastReelIndex = -1;
}

// Must run before a new spin scrolls: Spin leaves a reel standing while its index is at or below
// CurReelStopEffectCompleteIndex, and StopStep returns false for as long as IsReelStopComplete is
// set.
void ReelGrid::StopReset() {
    IsSpinStop = IsSpinStopSound = IsReelStopStart = IsReelStopComplete = IsReelStopEffectComplete = false;
    IsScaterReel = IsScaterReelEffect = IsScaterReelEffectEver = IsScaterBreak = IsScaterNotEnough = false;
    ReelStopDelay = 0.0f;
    // These indexes name the last reel to reach each stage, in order: result given, lowest point
    // passed, bounce played out. -1 puts them before reel 0.
    CurReelStopIndex = CurReelStopDataCompleteIndex = CurReelStopCompleteIndex = CurReelStopEffectCompleteIndex = -1;
    ScaterBreakReelIndex = 0;
    ScaterCount = 0;
    WildCount = 0;
    // With -1 here, the left-to-right check in AfterReelStop expects the first scatter on reel 0.
    ScaterReelIndex = -1;
    if (ScaterReelEffect) ScaterReelEffect->SetActive(false);
    ReelStopStartDelay = Tuned(ReelStopFirstDelaySet, ReelStopFirstDelaySet_Turbo, ReelStopFirstDelaySet_FreeSpin);
}

// Data lists are emptied, but the per-cell slot lists are only filled with null: At finds a slot
// by the list's size, so shrinking them would make later writes to those slots drop out.
void ReelGrid::ResultClear(bool freeSpin) {
    for (auto& [reel, list] : CurReelSymbolResultDataListDic) list.clear();
    for (auto& [reel, list] : CurReelSymbolResultDataExtraDic) list.clear();
    CurLineRewardDataDic.Clear();
    CurLineRewardGroupKeyListDic.Clear();
    RewardScaterDataList.clear();
    RewardScaterDataCount = 0;
    RewardScaterData = nullptr;

    const bool sticky = CurSlotData && CurSlotData->RewardsData && CurSlotData->RewardsData->Sticky;
    // Sticky cells go only when the spin now starting is not a free one, so they carry over from
    // one free spin to the next.
    if (sticky && !freeSpin && CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *CurReelSymbolResultStickyListDic) {
            for (std::size_t row = 0; row < slots.size(); ++row) {
                slots[row] = nullptr;
                if (SymbolController* cell = ResultCell(reel, static_cast<std::int32_t>(row))) CellStickyReset(*cell);
            }
        }
        if (CurSlotStickyReelsContainer) {
            CurSlotStickyReelsContainer->gameObject()->SetActive(false);
            engine::Object::Destroy(CurSlotStickyReelsContainer->gameObject());
        }
        // Nulling the pointer keeps the next clear from hiding and destroying the same container
        // again.
        CurSlotStickyReelsContainer = nullptr;
    }
    for (auto& [reel, slots] : CurReelSymbolResultScaterListDic) std::fill(slots.begin(), slots.end(), nullptr);
    if (CurReelSymbolResultGiftSymbolListDic) {
        for (auto& [reel, slots] : *CurReelSymbolResultGiftSymbolListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
    for (auto& [reel, list] : CurReelSymbolResultListDic) list.clear();
}

// Each reel is moved first, so that removing and adding cells work from this frame's positions.
// Standing reels pass through here too; Spin returns early for them.
void ReelGrid::Scroll() {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        Spin(r);
        SymbolRemove(r);
        SymbolAdd(r, false, 1.0f, false);
    }
}

// Advances the stop by at most one reel or group per call and relies on Scroll to move
// CurReelStopCompleteIndex between calls. True comes on the step that finds the last reel past its
// lowest point; IsReelStopComplete then keeps later steps at false. With no reels, last is -1,
// which the reset index already equals, so the stop completes at once.
bool ReelGrid::StopStep(float dt, bool resultIn) {
    const std::int32_t last = CurReelDataCount - 1;
    if (IsReelStopComplete) return false;
    if (CurReelStopCompleteIndex >= last) {
        IsReelStopComplete = true;
        return true;
    }
    if (!IsReelStopStart) {
        if (!ReelStopStarts(dt, resultIn)) return false;
    } else if (ReelStopDelay > 0.0f) {
        // The step that uses up the delay still waits. With 0.04 left and a dt of 0.016, three
        // steps return here and the fourth goes on.
        ReelStopDelay -= dt;
        return false;
    }
    // A group of reels stops by its first reel; both indexes then stand at its last.
    if (CurReelStopDataCompleteIndex < CurReelStopIndex) {
        // For a group of reels 1 to 3, SpinStop is called with 1 and both indexes become 3. Later
        // steps then skip this block until CurReelStopIndex moves on to 4.
        const std::int32_t first = CurReelStopIndex;
        SpinStop(first, false, 1.0f);
        CurReelStopIndex = CurReelStopDataCompleteIndex = StopGroupEnd(first);
    }
    const std::int32_t r = CurReelStopIndex;
    // In a quick stop the next reel may get its result before this one has landed, so several
    // reels can be slowing down together. Once anticipation has started, reels go back to waiting
    // for each other, unless the scatter chain broke or too few scatters can still come.
    if (IsSpinStop) {
        if (r < last) {
            const bool hold = IsScaterReelEffectEver && !IsScaterBreak && !IsScaterNotEnough;
            if (!hold || CurReelStopCompleteIndex == r) CurReelStopIndex = r + 1;
            return false;
        }
        return CurReelStopCompleteIndex == r;
    }
    // In an ordinary stop the next reel waits until Spin has seen this one pass its lowest point,
    // though not until its bounce is over.
    if (CurReelStopCompleteIndex != r) return false;
    if (r < last) {
        CurReelStopIndex = r + 1;
        return false;
    }
    return true;
}

// The first delay runs down whether or not the result is in, so a late result adds only the wait
// that remains. Returning true lets the same StopStep call go on and stop reel 0.
bool ReelGrid::ReelStopStarts(float dt, bool resultIn) {
    if (ReelStopStartDelay > 0.0f) {
        ReelStopStartDelay -= dt;
        return false;
    }
    if (!resultIn) return false;
    IsReelStopStart = true;
    ReelStopDelay = 0.0f;
    CurReelStopIndex = 0;
    CurReelStopDataCompleteIndex = CurReelStopCompleteIndex = CurReelStopEffectCompleteIndex = -1;
    return true;
}

// Shifts each whole reel by the gap between its first result cell and its resting height: a cell
// at 900 that belongs at -300 gives a move of -1200. It needs the result cells SpinStop collects;
// a reel without them stays where it is.
void ReelGrid::LandAtOnce() {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        CellList& result = CurReelSymbolResultListDic[r];
        if (result.empty() || result.front() == nullptr) continue;
        MoveReel(r, CurSlotReelPosList[r].y + LandingOffset(r) - CellY(result.front().get()));
    }
    // Both indexes at the last reel make Spin leave the reels standing and let the next StopStep
    // report completion. ReelLanded is not called on this path.
    CurReelStopCompleteIndex = CurReelStopEffectCompleteIndex = CurReelDataCount - 1;
}

// A negative dy moves the reel down. All cells shift by the same amount, so their spacing is kept,
// and spinYOffset holds the move of whichever reel was moved last.
void ReelGrid::MoveReel(std::int32_t reelIndex, float dy) {
    spinYOffset = dy;
    for (const auto& cell : ActiveCells(reelIndex)) {
        SymbolController* shown = cell.get();
        if (shown == nullptr) continue;
        engine::Transform* place = shown->gameObject()->transform();  // read in line, as in CellY
        Vector3 at = place->localPosition();
        at.y += dy;
        place->SetLocalPosition(at);
    }
}

// The stop indexes choose the reel's phase: free scrolling before its result is in, then down past
// its resting height, then back up to it, then standing. Reels finish each phase in order, because
// an index advances only for the reel right after it.
void ReelGrid::Spin(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    // A reel whose stop has played out stands (the lists hold every reel from the machine's set-up).
    if (reelIndex <= CurReelStopEffectCompleteIndex) return;
    const float dt = engine::Time::deltaTime();
    // The cap keeps a long frame from throwing a reel too far: with a speed of 3000, a dt of 0.1
    // and a cap of 100, the move is 100 and not 300.
    const auto step = [&](float speed) { return std::min(speed * dt, ReelMoveMaxYSet); };
    const float scroll = ReelSpeedY * (reelIndex == FastReelIndex ? ReelSpeedYFastScaleSet : 1.0f);
    // A reel without its result yet scrolls on: neither its base nor its result cells are needed.
    if (reelIndex > CurReelStopCompleteIndex && reelIndex > CurReelStopDataCompleteIndex) {
        MoveReel(reelIndex, -step(scroll));
        return;
    }
    // This is the resting height of the first result cell, and the phases below measure the reel
    // by that cell alone.
    const float reelY = CurSlotReelPosList[reelIndex].y + LandingOffset(reelIndex);
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    SymbolController* landing = result.empty() ? nullptr : result.front().get();

    if (reelIndex <= CurReelStopCompleteIndex) {
        float dy =
            step(Tuned(ReelSpeedBackEffectYSet, ReelSpeedBackEffectYSet_Turbo, ReelSpeedBackEffectYSet_FreeSpin));
        if (landing != nullptr && CellY(landing) + dy >= reelY) {
            // The last step up is cut so the cell ends exactly on reelY. A reel that gets there
            // before its predecessor has landed then moves by 0 each frame until its turn comes.
            dy = reelY - CellY(landing);
            if (reelIndex == CurReelStopEffectCompleteIndex + 1) {
                ReelLanded(reelIndex);
                // Moving the index to the group's end, right after the call, keeps ReelLanded from
                // being started again for this landing.
                CurReelStopEffectCompleteIndex = StopGroupEnd(reelIndex);
            }
        }
        MoveReel(reelIndex, dy);
        return;
    }
    if (landing == nullptr) return;
    // The reel has sunk past its resting height by more than the allowed depth. With reelY 0 and a
    // depth of 30, a cell at -35 ends the descent, and the following frames raise it to 0. If an
    // earlier reel is still descending, this one waits here.
    if (CellY(landing) < reelY - ReelStopDownYRateSet) {
        if (reelIndex == CurReelStopCompleteIndex + 1) CurReelStopCompleteIndex = StopGroupEnd(reelIndex);
        return;
    }
    // Below the resting height but not yet deep enough, the reel goes on down at the tuned bounce
    // speed instead of the scroll speed.
    if (CellY(landing) < reelY) {
        MoveReel(reelIndex, -step(Tuned(ReelSpeedDownEffectYSet, ReelSpeedDownEffectYSet_Turbo,
                                        ReelSpeedDownEffectYSet_FreeSpin)));
        return;
    }
    MoveReel(reelIndex, -step(scroll));
}

void ReelGrid::ReelLanded(std::int32_t reelIndex) { StartCoroutine(SpecialGet(reelIndex)); }

// Writes the result into cells still above the window, so the symbols scroll into view instead of
// changing in sight. IsToDone skips the stop sound and the scatter delays.
void ReelGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    const std::int32_t rows = RowCount(reelIndex);
    const float reelY = CurSlotReelPosList[reelIndex].y;
    CellList& active = CurReelSymbolListDic[reelIndex];

    const auto reserve = static_cast<std::size_t>(std::max(0, StopReserve(reelIndex)));
    std::size_t first = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        // Finds the first cell at or above the window's top edge. With reelY 0, three rows and a
        // symbol height of 100, that is the first cell at 300 or higher.
        if (active[i] != nullptr && CellY(active[i].get()) >= reelY + SymbolHeight() * static_cast<float>(rows)) {
            first = i;
            break;
        }
    }
    // The extra 1 is for the cell above the top row, which is filled below. With first 4, a
    // reserve of 2 and three rows, ten cells are needed: results go in 6 to 8 and the one above is
    // 9.
    while (active.size() < first + reserve + static_cast<std::size_t>(rows) + 1) {
        const auto before = active.size();
        SymbolAdd(reelIndex, true, 1.0f, false);
        if (active.size() == before) break;  // no strip or no cell template
    }
    BeforeStopResult(reelIndex);
    first += reserve;

    const SymbolList& symbols = CurReelSymbolResultDataListDic[reelIndex];
    const SymbolList& extra = CurReelSymbolResultDataExtraDic[reelIndex];
    const bool stickyMachine = CurSlotData && CurSlotData->RewardsData && CurSlotData->RewardsData->Sticky;
    const bool stickyNow = stickyMachine && (spin.IsFreeSpin || spin.IsReSpin);
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    result.clear();
    const CellCover cover = CoverOfCells();
    bool holdsScatter = false;
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::size_t index = first + static_cast<std::size_t>(row);
        if (index >= active.size() || active[index] == nullptr) break;
        SymbolController* cell = active[index].get();
        result.push_back(cell);
        std::shared_ptr<SymbolData> symbol =
            static_cast<std::size_t>(row) < symbols.size() ? symbols[static_cast<std::size_t>(row)] : nullptr;
        std::shared_ptr<SymbolData> stickyData;
        if (stickyNow) {
            stickyData = symbol;
            auto* slot =
                CurReelSymbolResultStickyListDic ? At((*CurReelSymbolResultStickyListDic)[reelIndex], row) : nullptr;
            // Where a sticky cell already holds this position, the cell beneath shows the extra
            // symbol, while the real result is passed along as stickyData. The scatter and wild
            // counts below then read the replaced symbol.
            if (slot != nullptr && *slot != nullptr && static_cast<std::size_t>(row) < extra.size()) {
                symbol = extra[static_cast<std::size_t>(row)];
            }
        }
        cell->Intial(DrawnSymbol(symbol), stickyData, SpinEventDataN, false, reelIndex, cover.Shown, cover.Ids, -1);
        cell->SetSymbolIconAlpha(intialAlpha);
        if (const std::int32_t weight = ScatterWatchWeight(symbol.get()); weight > 0) {
            // After the chain has broken, scatters are neither recorded nor counted, though
            // holdsScatter is still set.
            if (!IsScaterBreak) {
                if (auto* slot = At(CurReelSymbolResultScaterListDic[reelIndex], row)) *slot = cell;
                ScaterCount += weight;
            }
            holdsScatter = true;
        }
        if (SameId(symbol, WildSymbolData)) ++WildCount;
        // The extra list runs one entry past the visible rows: with three rows, extra[3] is drawn
        // in the cell just above the window, which shows while the reel bounces.
        if (row == rows - 1 && !extra.empty()) {
            const std::size_t above = index + 1;
            if (above < active.size() && active[above] != nullptr && static_cast<std::size_t>(rows) < extra.size()) {
                active[above]->Intial(extra[static_cast<std::size_t>(rows)], nullptr, SpinEventDataN, false, reelIndex,
                                      cover.Shown, cover.Ids, -1);
                active[above]->SetSymbolIconAlpha(intialAlpha);
            }
        }
    }
    // Lower rows cover upper ones; wilds and scatters cover everything.
    for (auto it = result.rbegin(); it != result.rend(); ++it) {
        if (*it != nullptr && (*it)->CurSymbolData) (*it)->transform()->SetAsLastSibling();
    }
    // This pass has to follow the first one: each SetAsLastSibling puts its cell on top, so the
    // special symbols end above the plain ones while keeping the row order among themselves.
    for (auto it = result.rbegin(); it != result.rend(); ++it) {
        if (*it == nullptr) continue;
        const SymbolData* s = (*it)->CurSymbolData.get();
        if (IsWildType(s) || (s != nullptr && s->Type == SymbolData::kTypeScatter))
            (*it)->transform()->SetAsLastSibling();
    }
    if (IsToDone) return;

    PlayReelStopSound();
    AfterReelStop(reelIndex, holdsScatter);
}

std::int32_t ReelGrid::ScatterAnticipationFrom(std::int32_t need) const {
    const std::int32_t margin = SpinEventDataN && SpinEventDataN->IsFreeSpin ? ScatterAnticipationMarginSet_FreeSpin
                                                                             : ScatterAnticipationMarginSet;
    // A negative margin stands for the weight one reel can bring. With a need of 3, a margin of 1
    // gives 2, a margin of 0 gives 3, and -1 with a reel weight of 1 gives 2.
    return need - (margin >= 0 ? margin : ScatterWeightPerReel());
}

// Decides how long StopStep waits before the next reel, using the scatters counted so far. It must
// run after SpinStop has added this reel's scatters to ScaterCount.
void ReelGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    if (!CurSlotData || !CurSlotData->ScatersData || !SpinEventDataN) return;
    const auto& scatters = *CurSlotData->ScatersData;
    const std::int32_t need = SpinEventDataN->IsFreeSpin ? scatters.FreeSpinMinCount : scatters.MinCount;
    const float shortHold = ReelStopFastDelaySet * 0.001f;
    if (IsScaterBreak) {
        ReelStopDelay = shortHold;
        return;
    }
    const std::int32_t end = StopGroupEnd(reelIndex);
    bool brokeHere = false;
    if (scatters.IsLeftToRight) {
        // The chain has to grow from reel 0 without a gap. With single reels and scatters on 0 and
        // 1 but none on 2, the chain breaks at 2, and SpecialGet still plays the scatter landings
        // of reels 0 and 1.
        if (holdsScatter && reelIndex == ScaterReelIndex + 1) {
            ScaterReelIndex = end;
        } else {
            IsScaterBreak = true;
            ScaterBreakReelIndex = reelIndex;
            brokeHere = true;
        }
    }
    const std::int32_t perReel = ScatterWeightPerReel();
    // Assumes the best case for the reels still to stop. With five reels, end 3, one scatter, a
    // weight of 1 and a need of 3, at most 2 can be reached, so anticipation is off until the next
    // reset.
    if (ScaterCount + perReel * (CurReelDataCount - 1 - end) < need) IsScaterNotEnough = true;
    if (brokeHere || IsScaterNotEnough) {
        ReelStopDelay = shortHold;
        return;
    }
    if (end < CurReelDataCount - 1 && ScaterCount >= ScatterAnticipationFrom(need)) {
        IsScaterReelEffectEver = true;
        // The full delay holds the next reel back while the coroutine started below speeds it up
        // and shows the effect.
        ReelStopDelay = ReelStopFastDelaySet;
        StartCoroutine(SpinFastEffect(reelIndex));
    }
}

engine::Routine ReelGrid::SpinFastEffect(std::int32_t reelIndex) {
    const std::string noScatter =
        CurSlotData && CurSlotData->ReelsData ? CurSlotData->ReelsData->NoScaterReel : std::string();
    const bool named = noScatter.find(std::to_string(reelIndex + 1)) != std::string::npos;
    if (!named) co_await engine::WaitForSecondsRealtime(0.6f);
    while (FastEffectWaits && FastEffectWaits(reelIndex)) co_await engine::WaitForSecondsRealtime(0.2f);
    if (ScaterReelEffectPlaceHolder.empty() || reelIndex < 0 ||
        static_cast<std::size_t>(reelIndex) >= ScaterReelEffectPlaceHolder.size()) {
        co_return;
    }
    // A reel named in NoScaterReel gets no effect, so the delay set by AfterReelStop is dropped
    // and the next reel can stop on the next step.
    if (named) {
        ReelStopDelay = 0.0f;
        co_return;
    }
    const std::size_t next = static_cast<std::size_t>(reelIndex) + 1;
    if (next >= ScaterReelEffectPlaceHolder.size() || ScaterReelEffectPlaceHolder[next] == nullptr) co_return;
    // From here Spin scrolls the next reel faster by ReelSpeedYFastScaleSet; SpinStarts puts the
    // index back to -1.
    FastReelIndex = reelIndex + 1;
    if (ScaterReelEffect) {
        Place(ScaterReelEffect->transform(), ScaterReelEffectPlaceHolder[next]->transform(), 0.0f, 0.0f);
        ScaterReelEffect->SetActive(true);
    }
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ReelSpiningAu"),
                                                      1.0f);
    co_await engine::WaitForSecondsRealtime(ReelStopFastDelaySet - 0.1f);
    // The effect and its place are tested again because the coroutine was suspended in between.
    if (ScaterReelEffect && ScaterReelEffectPlaceHolder.front() != nullptr) {
        Place(ScaterReelEffect->transform(), ScaterReelEffectPlaceHolder.front()->transform()->parent(), 0.0f, 0.0f);
        ScaterReelEffect->SetActive(false);
    }
}

engine::Routine ReelGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || !CurSlotData || !SpinEventDataN) co_return;
    const SpinEventData& spin = *SpinEventDataN;
    const std::int32_t last = CurReelDataCount - 1;
    std::int32_t scattersSoFar = 0;
    // Counts from the result data up to this reel and not from ScaterCount, which in a quick stop
    // may already include reels that have not landed.
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& s : CurReelSymbolResultDataListDic[r])
            scattersSoFar += IsScatterOrWildScatter(s.get()) ? 1 : 0;
    }
    const std::int32_t minCount = CurSlotData->ScatersData ? CurSlotData->ScatersData->MinCount : 0;
    const bool chanceGone = scattersSoFar + (last - reelIndex) < minCount;
    // Landing effects for scatters play only while the feature can still be reached, never on the
    // last reel, and only on reels before a break in the chain.
    const bool scatterCounts = !chanceGone && reelIndex < last && (!IsScaterBreak || reelIndex < ScaterBreakReelIndex);
    const bool stickyFree = CurSlotData->RewardsData && CurSlotData->RewardsData->Sticky && spin.IsFreeSpin;
    bool scatterEffect = false;

    CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr) continue;
        const auto symbol = cell->CurSymbolData;
        if (stickyFree) {
            if (!symbol) continue;
            auto* slot = CurReelSymbolResultStickyListDic
                             ? At((*CurReelSymbolResultStickyListDic)[reelIndex], static_cast<std::int64_t>(row))
                             : nullptr;
            if (IsWildType(symbol.get())) {
                // A position that already has its sticky copy keeps it; a new copy is made only
                // for an empty slot.
                if (slot != nullptr && *slot == nullptr) {
                    StickyCopyAt(reelIndex, static_cast<std::int64_t>(row), cell->transform()->position());
                }
                if (slot != nullptr && *slot != nullptr) {
                    CellStickySet(**slot);
                    CellStickyEffectStart(**slot, *symbol);
                }
                CellStickySet(*cell);
            } else if (symbol->Type == SymbolData::kTypeScatter) {
                if (scatterCounts) {
                    CellLandingEffectStart(*cell, *symbol);
                    scatterEffect = true;
                }
            } else if (slot != nullptr && *slot != nullptr) {
                CellStickySet(*cell);
            }
        } else if (reelIndex < last && symbol) {
            // Wild is tested first, so a wild scatter plays its landing even when scatters no
            // longer count, and does not by itself trigger the scatter sound.
            if (IsWildType(symbol.get())) {
                CellLandingEffectStart(*cell, *symbol);
            } else if (symbol->Type == SymbolData::kTypeScatter && scatterCounts) {
                CellLandingEffectStart(*cell, *symbol);
                scatterEffect = true;
            }
        }
        if (spin.IsGiftSymbolData && symbol && IsGiftCell(reelIndex, *symbol) && CurReelSymbolResultGiftSymbolListDic) {
            if (auto* slot = At((*CurReelSymbolResultGiftSymbolListDic)[reelIndex], static_cast<std::int64_t>(row)))
                *slot = cell;
        }
    }
    // One sound per landing, however many scatters the reel shows.
    if (scatterEffect) PlayScatterLandingSound();
    co_return;
}

void ReelGrid::PlayReelStopSound() {
    // Ordinary stops sound for each reel. In a quick stop only the first sounds, and none does if
    // a reel had already sounded before the quick stop was asked for.
    if (!IsSpinStop || !IsSpinStopSound) {
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ReelStopAu"),
                                                          1.0f);
    }
    IsSpinStopSound = true;
}

void ReelGrid::PlayScatterLandingSound() {
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    const auto clips = bundle.ScatterGetAuList();
    // The clip follows the scatter count and stays at the last one. With four clips, a count of 2
    // picks index 1 and a count of 6 picks index 3; no scatters or no clips gives -1 and silence.
    const std::int64_t at = std::min<std::int64_t>(ScaterCount, static_cast<std::int64_t>(clips.size())) - 1;
    if (at >= 0) {
        bundle.SetScatterGetAu(clips[static_cast<std::size_t>(at)]);
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clips[static_cast<std::size_t>(at)], 1.0f);
    }
}
