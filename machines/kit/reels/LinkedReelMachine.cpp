/*
 * Chooses, at each reel step, between the base grid's behaviour and the group steps of
 * LinkedReelSteps. The choice is ReelsLinked, asked anew by each override, so a change of the spin
 * record or the reel count shows at the next step. In linked spins a call for a lead also serves
 * its followers, which is why the feed, removal, spin and stop calls for a follower do nothing.
 */
#include "machines/kit/reels/LinkedReelMachine.h"

#include <string>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/LinkedReels.h"
#include "platform/engine/core/Random.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// OwnGrid receives this machine while its base is still being built, so its constructor may only
// keep the reference; Linked is not set yet at that point.
LinkedReelMachine::LinkedReelMachine(slotdef::LinkedReels linked, std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(HandedOr<OwnGrid>(std::move(grid), *this)),
      Linked(std::move(linked)) {}

bool LinkedReelMachine::ReelsLinked() const {
    // The reel count must match the layout, since the layout's reel numbers mean nothing on a grid
    // of another size. With LinkedWhile unset, every free spin qualifies.
    return SpinEventDataN && SpinEventDataN->IsFreeSpin && Grid().CurReelDataCount == Linked.Reels() &&
           (!LinkedWhile || LinkedWhile(*SpinEventDataN));
}

std::int32_t LinkedReelMachine::OwnGrid::StopGroupEnd(std::int32_t reel) const {
    return Machine().ReelsLinked() ? Machine().Linked.LastOfGroup(reel) : reel;
}

void LinkedReelMachine::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                           bool isSlotMachineIntial) {
    if (!Machine().ReelsLinked() || isSlotMachineIntial) {
        ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
        return;
    }
    LinkedReelSteps::Feed(Machine(), Machine().Linked, reelIndex, force, intialAlpha);
}

void LinkedReelMachine::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!Machine().ReelsLinked()) {
        ReelGrid::SymbolRemove(reelIndex);
        return;
    }
    if (Machine().Linked.IsFollower(reelIndex)) return;
    ReelGrid::SymbolRemove(reelIndex);
    // Follows the base removal, so that symbolRemoveCount holds the lead's count and the followers
    // drop as many cells.
    LinkedReelSteps::RemoveFollowing(Machine(), Machine().Linked, reelIndex, symbolRemoveCount);
}

void LinkedReelMachine::OwnGrid::Spin(std::int32_t reelIndex) {
    // A follower moves with its lead.
    if (Machine().ReelsLinked() && Machine().Linked.IsFollower(reelIndex)) return;
    ReelGrid::Spin(reelIndex);
}

void LinkedReelMachine::OwnGrid::MoveReel(std::int32_t reelIndex, float dy) {
    ReelGrid::MoveReel(reelIndex, dy);
    if (Machine().ReelsLinked()) LinkedReelSteps::MoveFollowers(Machine(), Machine().Linked, reelIndex, dy);
}

void LinkedReelMachine::OwnGrid::ReelLanded(std::int32_t reelIndex) {
    if (!Machine().ReelsLinked()) {
        ReelGrid::ReelLanded(reelIndex);
        return;
    }
    LinkedReelSteps::LandGroup(Machine(), Machine().Linked, reelIndex);
}

void LinkedReelMachine::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!Machine().ReelsLinked()) {
        ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
        Machine().ReelPlaced(reelIndex);
        return;
    }
    if (!IsReel(reelIndex) || !SpinEventDataN || Machine().Linked.IsFollower(reelIndex)) return;
    // The lead's cells, scatters and wilds as the base places them; the chain and the anticipation follow by group.
    ReelGrid::SpinStop(reelIndex, true, intialAlpha);
    Machine().ReelPlaced(reelIndex);
    // Needs the lead's result cells, which the base call above has placed: the followers' rows are
    // found from them.
    const bool holdsScatter = LinkedReelSteps::PlaceGroup(Machine(), Machine().Linked, reelIndex, intialAlpha);
    // The caller's own flag decides here. The group makes one stop sound, and holdsScatter covers
    // the lead and its followers.
    if (IsToDone) return;
    PlayReelStopSound();
    AfterReelStop(reelIndex, holdsScatter);
}

engine::Routine LinkedReelMachine::OwnGrid::SpinFastEffect(std::int32_t reelIndex) {
    if (!Machine().ReelsLinked()) return ReelGrid::SpinFastEffect(reelIndex);
    return LinkedReelSteps::FastEffect(Machine(), Machine().Linked, reelIndex);
}

void LinkedReelMachine::FollowersOwnSymbols(float aboveRows) {
    if (Grid().CurReelDataCount != Linked.Reels()) return;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        if (Linked.SourceOf(r) == r) continue;
        const SymbolList* strip = Grid().StripInUse(r);
        if (strip == nullptr || strip->empty()) continue;
        // Drawn once per reel, outside the cell loop, so the cells above the limit all show the
        // same symbol.
        const auto& symbol =
            (*strip)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(strip->size())))];
        for (SymbolController* cell : LinkedReelSteps::CellsAbove(*this, r, aboveRows))
            cell->Intial(Grid().DrawnSymbol(symbol), nullptr, SpinEventDataN, false, r, false, nullptr, -1);
    }
}
