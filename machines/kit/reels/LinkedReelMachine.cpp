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

bool LinkedReelMachine::ReelsLinked() const {
    return SpinEventDataN && SpinEventDataN->IsFreeSpin && CurReelDataCount == Linked.Reels() &&
           (!LinkedWhile || LinkedWhile(*SpinEventDataN));
}

std::int32_t LinkedReelMachine::StopGroupEnd(std::int32_t reel) const {
    return ReelsLinked() ? Linked.LastOfGroup(reel) : reel;
}

void LinkedReelMachine::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) {
    if (!ReelsLinked() || isSlotMachineIntial) {
        SlotMachineController::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
        return;
    }
    LinkedReelSteps::Feed(*this, Linked, reelIndex, force, intialAlpha);
}

void LinkedReelMachine::SymbolRemove(std::int32_t reelIndex) {
    if (!ReelsLinked()) {
        SlotMachineController::SymbolRemove(reelIndex);
        return;
    }
    if (Linked.IsFollower(reelIndex)) return;
    SlotMachineController::SymbolRemove(reelIndex);
    LinkedReelSteps::RemoveFollowing(*this, Linked, reelIndex, symbolRemoveCount);
}

void LinkedReelMachine::Spin(std::int32_t reelIndex) {
    // A follower moves with its lead.
    if (ReelsLinked() && Linked.IsFollower(reelIndex)) return;
    SlotMachineController::Spin(reelIndex);
}

void LinkedReelMachine::MoveReel(std::int32_t reelIndex, float dy) {
    SlotMachineController::MoveReel(reelIndex, dy);
    if (ReelsLinked()) LinkedReelSteps::MoveFollowers(*this, Linked, reelIndex, dy);
}

void LinkedReelMachine::ReelLanded(std::int32_t reelIndex) {
    if (!ReelsLinked()) {
        SlotMachineController::ReelLanded(reelIndex);
        return;
    }
    LinkedReelSteps::LandGroup(*this, Linked, reelIndex);
}

void LinkedReelMachine::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!ReelsLinked()) {
        SlotMachineController::SpinStop(reelIndex, IsToDone, intialAlpha);
        ReelPlaced(reelIndex);
        return;
    }
    if (!IsReel(reelIndex) || !SpinEventDataN || Linked.IsFollower(reelIndex)) return;
    // The lead's cells, scatters and wilds as the base places them; the chain and the anticipation follow by group.
    SlotMachineController::SpinStop(reelIndex, true, intialAlpha);
    ReelPlaced(reelIndex);
    const bool holdsScatter = LinkedReelSteps::PlaceGroup(*this, Linked, reelIndex, intialAlpha);
    if (IsToDone) return;
    PlayReelStopSound();
    AfterReelStop(reelIndex, holdsScatter);
}

engine::Routine LinkedReelMachine::SpinFastEffect(std::int32_t reelIndex) {
    if (!ReelsLinked()) return SlotMachineController::SpinFastEffect(reelIndex);
    return LinkedReelSteps::FastEffect(*this, Linked, reelIndex);
}


void LinkedReelMachine::FollowersOwnSymbols(float aboveRows) {
    if (CurReelDataCount != Linked.Reels()) return;
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        if (Linked.SourceOf(r) == r) continue;
        const SymbolList* strip = StripInUse(r);
        if (strip == nullptr || strip->empty()) continue;
        const auto& symbol =
            (*strip)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(strip->size())))];
        for (SymbolController* cell : LinkedReelSteps::CellsAbove(*this, r, aboveRows))
            cell->Intial(DrawnSymbol(symbol), nullptr, SpinEventDataN, false, r, false, nullptr, -1);
    }
}
