#pragma once
// What every classic line machine shares beyond the base controller: its per-frame list of seven steps (the base
// list without the background-effect step and the re-spin loop, so a classic machine neither advances its
// background particles from the controller nor dispatches re-spins by itself), and the rule that keeps the base
// background effects off, by which several classic machines replace BgEffectSet.

#include <cstdint>

class SlotMachineController;

class ClassicFrame {
public:
    // The steps a classic machine's GameProcess runs, in this order.
    static constexpr const char* Steps[] = {"Spin",          "SpinStop", "ResultEffect", "BigWinEffect",
                                            "LevelUpEffect", "FreeSpin", "AutoSpin"};

    // Takes the background-effect and re-spin steps out of the machine's GameProcessSteps. Run by the
    // constructor of each classic machine.
    static void Apply(SlotMachineController& machine);
    // With a background effect container, switches off the normal and the free-spin background effects that are
    // active, whatever type the caller asks for.
    static void BackgroundEffectsOff(SlotMachineController& machine);
};
