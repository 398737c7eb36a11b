#pragma once
// Machine 7, Dozoziz: see slotdef/classic/Rules_Dozoziz.h; on the client every wild that lands during free spins gets a
// sticky copy over its cell until the free spins end; once extra free spins have been won while free spins run, the
// anticipation before the next reel is skipped until those free spins end. The sticky layer draws no image or mask of
// its own. Everything else is the base controller's, on the classic frame.

#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Dozoziz : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Dozoziz";

    // Extra free spins have been won during the free spins now running.
    bool IsFreeSpinAdded = false;

    explicit SlotMachineController_Dozoziz(std::unique_ptr<ReelGrid> grid = nullptr);

    void SlotMachineIntial() override;
    // Free spins won while free spins run are added (IsFreeSpinAdded) before the base takes them in.
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
};

// The reels SlotMachineController_Dozoziz plays on, with the steps of its own.
class SlotMachineController_Dozoziz::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Dozoziz& machine) : machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    SlotMachineController_Dozoziz& Machine() const { return machine_; }
    SlotMachineController_Dozoziz& machine_;
};
