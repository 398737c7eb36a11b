#pragma once
// The reel landing of the machines whose wilds fly into a bowl: on every reel but the last, a scatter of a run that
// can still reach the definition's MinCount (and, once the run broke, lies before the break reel) plays its
// landing effect with its icon hidden at once (the effect itself is the symbol); wilds play no landing effect of
// their own, their flight into the bowl being their effect; no cell is made sticky and no gift symbol collected.
// The scatter landing sound follows when any scatter played. Each landing is reported to the screen listener at
// ShownAt ("reel 2 row 1", rows from the top). Main thread only.

#include <cstdint>

class SlotMachineController;

class BowlLanding {
public:
    static constexpr const char* ShownAt = "BowlLandingScatter";

    // The landing of a settled reel; returns the scatters that played their effect.
    static std::int32_t Land(SlotMachineController& machine, std::int32_t reelIndex);
};
