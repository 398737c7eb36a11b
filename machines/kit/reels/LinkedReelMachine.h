#pragma once
// A machine whose free spins run its reels as linked columns (slotdef::LinkedReels, on LinkedReelSteps): while
// the spin record is in free spins, a group is fed, scrolled, stopped and landed by its lead; its followers add,
// move and recycle nothing of their own, take their own results when the lead's are placed, and the last group
// plays no landing effect, as the last reel never does. The anticipation after a stop goes to the next group's
// lead, none after the last group. Outside free spins, and while the machine is set up, every reel runs alone.
// A machine derives from it with its layout and keeps what is its own (ReelPlaced after each placed reel).
// Main thread only.

#include <cstdint>
#include <functional>

#include "platform/engine/time/Routine.h"
#include "slotdef/LinkedReels.h"
#include "slots/engine/SlotMachineController.h"

class LinkedReelMachine : public SlotMachineController {
public:
    class OwnGrid;
    explicit LinkedReelMachine(slotdef::LinkedReels linked, std::unique_ptr<ReelGrid> grid = nullptr);

    // The reels' roles while they run linked.
    const slotdef::LinkedReels Linked;

    // True while a spin's reels run linked: the spin record is in free spins (and, where the machine sets
    // LinkedWhile, those it names: free spins of one type).
    bool ReelsLinked() const;
    std::function<bool(const SpinEventData&)> LinkedWhile;

protected:
    // After a reel's own results are placed, in linked spins for a lead before its followers'.
    virtual void ReelPlaced(std::int32_t reelIndex) {}
    // Each reel that shows another reel's strip while linked gets one symbol of its own strip on every cell above
    // the reel position plus `aboveRows` symbol heights, which scroll in before its own symbols (the free spins'
    // end, while their strips are still in use).
    void FollowersOwnSymbols(float aboveRows);
};

// The reels LinkedReelMachine plays on, with the steps of its own.
class LinkedReelMachine::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    using ReelGrid::SymbolRemove;
    explicit OwnGrid(LinkedReelMachine& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void Spin(std::int32_t reelIndex) override;
    void MoveReel(std::int32_t reelIndex, float dy) override;
    std::int32_t StopGroupEnd(std::int32_t reelIndex) const override;
    void ReelLanded(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpinFastEffect(std::int32_t reelIndex) override;

private:
    LinkedReelMachine& Machine() const { return machine_; }
    LinkedReelMachine& machine_;
};
