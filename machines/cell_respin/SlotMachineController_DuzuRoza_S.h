#pragma once
// One whole-reel grid of machine 82, DuzuRoza (the host: SlotMachineController_DuzuRoza): grid 0, the base grid,
// and grids 1 to 3, which join it in super spins. Its reels, wins and free-spin start are the base presentation on
// its own reels (MultiGridGrid); a grid that does not play keeps what it shows.

#include "machines/kit/MultiGridGrid.h"

class SlotMachineController_DuzuRoza_S : public MultiGridGrid {
public:
    static constexpr const char* ClassName = "SlotMachineController_DuzuRoza_S";
};
