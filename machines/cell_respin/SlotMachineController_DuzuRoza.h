#pragma once
// Machine 82, DuzuRoza: a cell re-spin host (machines/kit MultiGridHost) of five grids of 5 reels by 3 rows: grid 0
// the base grid, grids 1 to 3 the super spins' grids (SlotMachineController_DuzuRoza_S) and grid 4 the cell grid of
// the chip re-spins (SlotMachineController_DuzuRoza_Cells). A spin whose chips open re-spins pays its own win when
// they start; grid 4 then takes grid 0's place with the chips of grid 0's board held, plays the re-spins alone, and
// hands its board back to grid 0 when they end, where the series' total is paid. The host builds its grids itself
// (each a child with its reels), so its bundle carries none.
//
// Main thread only.

#include <cstdint>

#include "machines/kit/MachineRegistry.h"
#include "machines/kit/MultiGridHost.h"

class SlotMachineController_DuzuRoza_Cells;

class SlotMachineController_DuzuRoza : public MultiGridHost {
public:
    static constexpr const char* ClassName = "SlotMachineController_DuzuRoza";
    // Where the grid in view is reported to the screen listener ("cell grid", "base grid").
    static constexpr const char* ShownGrid = "DuzuRozaGrid";
    static constexpr std::int32_t BaseGrid = 0;

    static MachineRegistry::Parts RegistryParts();

    void SlotMachineIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;

    SlotMachineController_DuzuRoza_Cells* CellGrid() const;

private:
    void BuildGrids();
    // Grid `index` in view, every other parked.
    void Bring(std::int32_t index, const char* shown);
};
