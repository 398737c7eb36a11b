#pragma once
// Machine 82, DuzuRoza: a cell re-spin host (machines/kit MultiGridHost) of five grids of 5 reels by 3 rows: grid 0
// the base grid, grids 1 to 3 the super spins' grids (SlotMachineController_DuzuRoza_S) and grid 4 the cell grid of
// the chip re-spins (SlotMachineController_DuzuRoza_Cells). A spin whose chips open re-spins pays its own win when
// they start; grid 4 then takes grid 0's place with the chips of grid 0's board held, plays the re-spins alone (the
// re-spin counter panel shows the re-spins left, back at 3 once a spin when a chip lands), collects its chips one
// by one into the amount panel once none are left, and hands its board back to grid 0, where the series' total is
// paid. The host builds its grids itself (each a child with its reels), so its bundle carries none.
//
// Main thread only.

#include <cstdint>

#include "machines/cell_respin/DuzuRozaLadder.h"
#include "machines/kit/CellRespinGrid.h"
#include "machines/kit/MachineRegistry.h"
#include "machines/kit/MultiGridHost.h"

class SlotMachineController_DuzuRoza_Cells;

class SlotMachineController_DuzuRoza : public MultiGridHost {
public:
    static constexpr const char* ClassName = "SlotMachineController_DuzuRoza";
    // Where the grid in view is reported to the screen listener ("cell grid", "base grid").
    static constexpr const char* ShownGrid = "DuzuRozaGrid";
    // Where the chip collection's running total is reported ("total 1,200").
    static constexpr const char* ShownCollection = "DuzuRozaCollection";
    // Where a level the collection ladder reaches is reported ("level 1 reached").
    static constexpr const char* ShownLadder = "DuzuRozaLadder";
    static constexpr std::int32_t BaseGrid = 0;
    // After the last re-spin's stop: the wait before the collection, and the collection's own delay.
    static constexpr float CollectionLead = 0.5f;
    static constexpr float CollectionDelay = 1.0f;
    // The step at which the collection advances, in real seconds.
    static constexpr float CollectionStep = 0.1f;

    static MachineRegistry::Parts RegistryParts();

    void SlotMachineIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnReSpinEndStartTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;
    void Update() override;
    void OnDestroy() override;

    const CellRespinGrid::Panels& ReSpinPanels() const { return panels_; }
    const DuzuRozaLadder& Ladder() const { return ladder_; }

    SlotMachineController_DuzuRoza_Cells* CellGrid() const;

private:
    void BuildGrids();
    EventResult OnGetChip(EventArg data);
    // A series left unfinished goes on from the room reply on the cell grid (no trigger paid again).
    void ResumeSeries();
    engine::Routine CollectChips();
    CellRespinGrid::Panels panels_;
    // The collection ladder as the room and the spin replies tell it.
    DuzuRozaLadder ladder_;
    bool chipHandler_ = false;
    // Grid `index` in view, every other parked.
    void Bring(std::int32_t index, const char* shown);
};
