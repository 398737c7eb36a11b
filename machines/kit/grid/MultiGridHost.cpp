/*
 * Runs several grids as one machine: it fixes who plays before a spin starts, gives every playing
 * grid the same reply to take its share from, and closes the spin when all of them have landed.
 * The round record carries the stop order to the grids, and the single spin record carries the
 * flags back and forth. Grids must have their records and definition before they are built, and
 * the playing list must be written before the base starts the spin. Stops are kept per grid and
 * stored as one flat list, from which the grids reopen.
 */
#include "machines/kit/grid/MultiGridHost.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"

MultiGridHost::MultiGridHost(std::unique_ptr<ReelGrid> grid) : SlotMachineController(std::move(grid)) {
    // The condition is worked out at each asking, so grids added after construction are counted
    // too. OnSpin asks it through SpinHolds.Holds().
    SpinHolds.Add("GridFreeSpinStartDue", [this] {
        const SpinEventData* spin = SpinEventDataN.get();
        // Not in a running series: a retrigger's spins join it.
        if (spin == nullptr || spin->IsReSpin || (spin->IsFreeSpin && spin->IsFreeSpinning)) return false;
        return std::any_of(Grids.begin(), Grids.end(),
                           [](const engine::Ref<MultiGridGrid>& grid) { return grid && grid->HandsFreeSpinsOver(); });
    });
}

// Also null when the index is in range but the entry refers to no grid, so callers test the result
// in either case.
MultiGridGrid* MultiGridHost::GridAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Grids.size()) return nullptr;
    return Grids[static_cast<std::size_t>(index)].get();
}

std::vector<MultiGridGrid*> MultiGridHost::PlayingGridList() const {
    std::vector<MultiGridGrid*> playing;
    for (const std::int32_t index : Round->Playing) {
        // Indexes without a grid are left out, so the list can be shorter than Round->Playing. The
        // pointers are gathered anew at each call and are not kept between frames.
        if (MultiGridGrid* grid = GridAt(index)) playing.push_back(grid);
    }
    return playing;
}

const std::vector<std::int32_t>& MultiGridHost::LastStopsOf(std::int32_t index) const {
    // Gives the reference something lasting to point to when there are no stops. A reference into
    // lastStops_ itself holds only until that list is assigned again.
    static const std::vector<std::int32_t> none;
    return index >= 0 && static_cast<std::size_t>(index) < lastStops_.size() ? lastStops_[static_cast<std::size_t>(index)]
                                                                            : none;
}

void MultiGridHost::StoreLastStops() {
    // Emptied first, so that the list never grows past the grids' reels.
    std::vector<std::int32_t> all;
    for (std::size_t i = 0; i < Grids.size(); ++i) {
        const MultiGridGrid* grid = Grids[i].get();
        const std::vector<std::int32_t>& own = LastStopsOf(static_cast<std::int32_t>(i));
        const auto reels = static_cast<std::size_t>(grid != nullptr ? std::max(0, grid->Grid().CurReelDataCount) : 0);
        // Unknown stops are filled with -1 so that each grid takes up its full width and those
        // after it keep their offset. Two grids of five reels, the second without stops, give ten
        // values, the last five of them -1.
        for (std::size_t r = 0; r < reels; ++r) all.push_back(r < own.size() ? own[r] : -1);
    }
    Session().StoreLastStops(std::move(all));
}

void MultiGridHost::SlotMachineIntial() {
    if (!Grid().CurSlotData) return;
    // Made before the loop below, so that all grids are handed one and the same record.
    if (!SpinEventDataN) SetSpinRecord(std::make_shared<SpinEventData>());
    // The stored stops: every grid's in grid order, or one grid's (grid 0 reopens on them).
    const auto record = Session().Record();
    const std::optional<std::vector<std::int32_t>> stored = record ? record->LastResultindex : std::nullopt;
    const std::size_t reels = Grid().CurSlotData->ReelsData && Grid().CurSlotData->ReelsData->ReelData
                                  ? Grid().CurSlotData->ReelsData->ReelData->size()
                                  : 0;
    lastStops_.assign(Grids.size(), {});
    for (std::size_t i = 0; stored && reels > 0 && i < Grids.size(); ++i) {
        // With three grids of five reels, 15 values are cut into 0-4, 5-9 and 10-14, while 5
        // values go to grid 0 alone. A list of another length fits neither case and leaves every
        // grid without stored stops.
        if (stored->size() == reels * Grids.size() || (i == 0 && stored->size() == reels)) {
            lastStops_[i].assign(stored->begin() + static_cast<std::ptrdiff_t>(i * reels),
                                 stored->begin() + static_cast<std::ptrdiff_t>((i + 1) * reels));
        }
    }
    for (std::size_t i = 0; i < Grids.size(); ++i) {
        MultiGridGrid* grid = Grids[i].get();
        if (grid == nullptr) {
            AppUtilities::Debugger::Error("Machine {0} has no grid {1}; it plays without it", name(),
                                          static_cast<std::int64_t>(i));
            continue;
        }
        // Everything from here to the stops has to be in place before Build, which returns without
        // building reels when the grid has no definition.
        grid->GridIndex = static_cast<std::int32_t>(i);
        grid->Round = Round;
        grid->SitAt(Session());
        grid->Grid().CurSlotData = Grid().CurSlotData;
        grid->SetSpinRecord(SpinEventDataN);
        grid->SetBetRecord(BetEventDataN);
        // The grid reopens on its own stops (none: where it will).
        grid->Grid().ReopenStops = lastStops_[i];
        grid->Build();
    }
    BuildMachine();
    if (engine::Transform* reels = transform()->Find("Reels")) reels->gameObject()->SetActive(false);
}

bool MultiGridHost::SwapToGrid(std::int32_t index) {
    const auto playing = PlayingGridList();
    // A spin held once every playing grid has landed (LandedHolds) lets the grids move.
    const bool landed = !playing.empty() && std::all_of(playing.begin(), playing.end(), [](const MultiGridGrid* grid) {
        return grid->Grid().IsReelStopEffectComplete;
    });
    if (GridAt(index) == nullptr || (SpinEventDataN && SpinEventDataN->IsSpinning && !landed)) {
        AppUtilities::Debugger::Warn("Machine {0} cannot bring grid {1} into view now; grid {2} stays", name(), index,
                                     currentGrid_);
        return false;
    }
    // Also decides who plays the next spin when PlayingGrids is not set or names no usable grid.
    currentGrid_ = index;
    for (const auto& grid : Grids) {
        if (!grid) continue;
        const engine::Vector2 at = grid->GridIndex == index ? ViewPositionSet : ParkedPositionSet;
        grid->transform()->SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
    }
    return true;
}

SlotMachineController::EventResult MultiGridHost::OnBet(EventArg data) {
    // The base handles the bet first, so the grids are handed BetEventDataN and Bet as it leaves
    // them.
    SlotMachineController::OnBet(std::move(data));
    for (const auto& grid : Grids) {
        if (grid) grid->TakeBet(BetEventDataN, Bet);
    }
    return nullptr;
}

SlotMachineController::EventResult MultiGridHost::OnSpin(EventArg data) {
    // A spin that may not start changes nothing, the grids of the running spin included.
    if (SpinHolds.Holds() || !SpinEventDataN || SpinEventDataN->IsSpinning) return nullptr;
    std::vector<std::int32_t> playing;
    // Duplicates and unknown indexes are dropped and the first mention keeps its place: {1, 1, 7,
    // 0} on a machine of two grids becomes {1, 0}.
    for (const std::int32_t index : PlayingGrids ? PlayingGrids() : std::vector<std::int32_t>{currentGrid_}) {
        if (GridAt(index) == nullptr) {
            AppUtilities::Debugger::Warn("Machine {0} has no grid {1} to play; the spin goes on without it", name(),
                                         index);
        } else if (std::find(playing.begin(), playing.end(), index) == playing.end()) {
            playing.push_back(index);
        }
    }
    if (playing.empty()) playing.push_back(currentGrid_);
    // Written before the base's OnSpin because SpinStartIntial asks each grid whether it plays.
    // From here on the grids of the last spin that are not in the list count as parked.
    Round->Playing = std::move(playing);
    Round->StopBegins();
    // Set before OnSpinLayout, which may clear it again; a machine without a layout step then
    // never holds up the stop.
    Round->LayoutComplete = true;
    SlotMachineController::OnSpin(std::move(data));
    // Tested again since the base may have left the spin unstarted; there is nothing to lay out
    // then.
    if (SpinEventDataN->IsSpinning) OnSpinLayout();
    return nullptr;
}

void MultiGridHost::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    for (const auto& grid : Grids) {
        if (!grid) continue;
        // Plays() already answers for the new spin, as OnSpin has written the playing list by now.
        if (grid->Plays()) {
            grid->SpinStarts();
        } else {
            // Parked: the window stays, its win effects do not.
            grid->ClearResult();
        }
    }
}

void MultiGridHost::SpinUpdate() {
    for (const auto& grid : Grids) {
        if (grid) grid->SpinFrame();
    }
}

SlotMachineController::EventResult MultiGridHost::OnSvr_SpinResult(EventArg data) {
    const auto stored = SpinReplyOf(data);
    if (!stored || !stored->SpinResp_N || !Grid().CurSlotData || !SpinEventDataN) {
        // An unusable result fails the spin only while one is running that has no result yet; a
        // late or repeated one is ignored.
        if (SpinEventDataN && SpinEventDataN->IsSpinning && !SpinEventDataN->IsSpinResult && Session().Server())
            Session().Server()->OnSpinFailed("the result holds no reply");
        return nullptr;
    }
    const ProtoMessage::SpinResp& reply = *stored->SpinResp_N;
    // Each grid is given the whole reply and picks its own part. Grids that are parked keep the
    // stops they had in lastStops_, so the list stored below stays complete.
    for (MultiGridGrid* grid : PlayingGridList()) {
        grid->TakeShare(reply);
        // What the grid's decoding left is its own stops.
        if (static_cast<std::size_t>(grid->GridIndex) < lastStops_.size())
            lastStops_[static_cast<std::size_t>(grid->GridIndex)] = grid->DecodedStops();
    }
    StoreLastStops();
    // Features and totals are taken once from the whole reply, not per grid, so they are not
    // counted again for each grid that plays.
    ApplySpinFeatures(reply);
    TakeReplyTotals(reply);
    // Both places go back to -1, so that the grid at place 0 is the first to run its PreStop and
    // the first to stop.
    Round->StopBegins();
    HandFeaturesOver();
    SpinResultReady();
    return nullptr;
}

void MultiGridHost::HandFeaturesOver() {
    const auto playing = PlayingGridList();
    SpinEventData& spin = *SpinEventDataN;
    if (playing.size() == 1) {
        MultiGridGrid& grid = *playing.front();
        // Joined with "or" because TakeShare may already have raised the grid's own flag from its
        // scatters; a plain assignment could lower it again.
        grid.IsLineEffectFreeSpinNeed = grid.IsLineEffectFreeSpinNeed || IsLineEffectFreeSpinNeed;
        grid.IsLineEffectFreeSpin = grid.IsLineEffectFreeSpin || IsLineEffectFreeSpin;
        grid.IsLineEffectReSpinNeed = grid.IsLineEffectReSpinNeed || IsLineEffectReSpinNeed;
        grid.IsLineEffectReSpin = grid.IsLineEffectReSpin || IsLineEffectReSpin;
    } else if (spin.IsFreeSpinData && !spin.IsFreeSpinEffect) {
        // No one grid shows the trigger: the host starts the free spins once every grid has landed.
        spin.IsFreeSpinEffect = true;
        // A scatter trigger in a share raises this in TakeShare. It is lowered here because the
        // host, and not a grid, begins the free spins.
        for (MultiGridGrid* grid : playing) grid->IsLineEffectFreeSpin = false;
        StartCoroutine(FreeSpinsAfterGrids());
    }
    // Lowered on the host whichever way was taken, so that it does not keep the triggers for
    // itself.
    IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
}

engine::Routine MultiGridHost::FreeSpinsAfterGrids() {
    while (SpinEventDataN && SpinEventDataN->IsSpinning) co_await engine::WaitForSecondsRealtime(LandedPollSeconds);
    // Reached when SpinStopUpdate has lowered IsSpinning, with up to one poll of 0.2 seconds in
    // between, or when the spin record is gone.
    co_await StartCoroutine(ResultLineFreeSpin());
}

SlotMachineController::EventResult MultiGridHost::OnSpinStop(EventArg data) {
    SlotMachineController::OnSpinStop(data);
    for (MultiGridGrid* grid : PlayingGridList()) grid->StopTapped();
    return nullptr;
}

void MultiGridHost::SpinStopUpdate() {
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) return;
    SpinEventData& spin = *SpinEventDataN;
    const auto playing = PlayingGridList();
    // A spin that ended without a reply the grids could read (no answer, a lost connection): they stop on what
    // they showed.
    if (spin.IsSpinResult) {
        // Taking no share restores the old window, and the tap removes the first-stop delay, so
        // the grids do not wait any longer than their order demands.
        for (MultiGridGrid* grid : playing) {
            if (!grid->HasShare()) {
                grid->TakeNoShare();
                grid->StopTapped();
            }
        }
    }
    // Called in grid order, whatever the stop order is. With Playing {1, 0}, grid 0 is called
    // before grid 1 and so sees that grid's stop one frame later.
    for (const auto& grid : Grids) {
        if (grid) grid->StopFrame();
    }
    // The end of the spin is looked at only after the reply is in, or after the spin was given up
    // with the result flag set.
    if (!spin.IsSpinResult) return;
    const bool stopped = std::all_of(playing.begin(), playing.end(),
                                     [](const MultiGridGrid* grid) { return grid->Grid().IsReelStopComplete; });
    const bool landed = std::all_of(playing.begin(), playing.end(),
                                    [](const MultiGridGrid* grid) { return grid->Grid().IsReelStopEffectComplete; });
    // Comes before landing: the reels stand still, but their landing effects may still run. The
    // host's own grid is given the flag because it has no reels that would raise it.
    if (stopped) {
        Grid().IsReelStopComplete = true;
        spin.IsSpinningEnd = true;
    }
    // Asked again each frame while a hold lasts, since the grids stay landed. Lowering IsSpinning
    // makes the next call return at the top, so the end is dispatched once per spin.
    if (landed && !LandedHolds.Holds()) {
        spin.IsSpinning = false;
        Grid().IsReelStopEffectComplete = true;
        SpinEndDispatch();
    }
}

void MultiGridHost::ResultEffectUpdate() {
    // Not tied to the running spin, because the wins are shown after it has ended. Each grid
    // counts its own step delay, so playing grids can be at different steps.
    for (const auto& grid : Grids) {
        if (grid) grid->ResultFrame();
    }
}
