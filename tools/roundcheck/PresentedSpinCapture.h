#pragma once
// Reads what a machine presents once its reels have stopped (SpinEventData's IsSpinning is false): the symbols
// its reels landed on, the wins its result decoding recorded, and its free-spin and re-spin counts. The coins shown
// come from the caller, who knows where they are displayed (the last coin update on the bus, or the top bar).

#include <cstdint>

#include "tools/roundcheck/PresentedSpin.h"

class SlotMachineController;

class PresentedSpinCapture {
public:
    static PresentedSpin Capture(const SlotMachineController& machine, std::int64_t shownBalance);
};
