#pragma once
// What every classic line machine shares beyond the base controller: its per-frame list of seven steps (the base
// list without the background-effect step and the re-spin loop, so a classic machine neither advances its
// background particles from the controller nor dispatches re-spins by itself), the rule that keeps the base
// background effects off, by which several classic machines replace BgEffectSet, and the close of a free-spin
// start that resumes no re-spin, since a classic machine has none.

#include <cstdint>
#include <functional>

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
    // Runs `step` (the close of a free-spin start, OnFreeSpinStartEndTip, which resumes a pending re-spin) with the
    // spin record's IsReSpinContinue held clear, and gives the flag back afterwards.
    static void WithoutReSpinResume(SlotMachineController& machine, const std::function<void()>& step);
    // Runs the base SpinStopUpdate; true when that call ended the spin (the last reel's stop effect was done), so
    // that a machine can change what the end of its stop does.
    static bool StopUpdateEnds(SlotMachineController& machine);
    // The local coin update stored with the machine's last spin reply, which the base end of the stop dispatches
    // or holds.
    static void SpinCoinsShow(const SlotMachineController& machine);
};
