#pragma once
// Machine 79, Rurozidu: see slotdef/cell_respin/Rules_Rurozidu.h; on the client a cell re-spin host (machines/kit
// MultiGridHost) of its two grids: grid 0 the base grid and grid 1 the re-spin grid
// (SlotMachineController_Rurozidu_Cells). A spin whose chips open re-spins hands grid 0's chips to grid 1, which takes
// grid 0's place, plays the re-spins alone (the counter panel shows the re-spins left, back at the start once a spin
// when a chip lands), its special chip absorbing the ordinary chips as the series opens and at every re-spin (the next
// re-spin waits for it); once the last re-spin has landed it collects its chips one by one into the amount panel, and
// only then does the big win show (the total paid) and the series end, handing its board back to grid 0. Free spins the
// reply awards start after the re-spins. The host builds its grids itself.
//
// A base spin whose grid lands full of chips opens no re-spins: once its reels are still its chips are collected at
// once the same way (the special chip absorbing the others first). A collection runs between the landing that
// makes it due and the spin's end (MultiGridHost::LandedHolds), so the coins show once the chips are collected; it
// holds the next spin, the big win, the level-up, the series' loops and auto spin.
//
// The build is bounded: a grid that the host's build leaves without its definition or its cells is logged by name
// and the machine opens on the grids it has (a re-spin series then stays on grid 0).
//
// Main thread only.

#include <cstdint>

#include "machines/kit/hold/CellRespinGrid.h"
#include "machines/kit/hold/CellRespinSeries.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "slotdef/cell_respin/Rules_Rurozidu.h"

class SlotMachineController_Rurozidu_Cells;

class SlotMachineController_Rurozidu : public MultiGridHost {
public:
    using Rules = slotdef::Rules_Rurozidu;
    static constexpr const char* ClassName = "SlotMachineController_Rurozidu";
    // Where the grid in view ("re-spin grid", "base grid") and the collection's running total ("total 1,200") are
    // reported to the screen listener.
    static constexpr const char* ShownGrid = "RuroziduGrid";
    static constexpr const char* ShownCollection = "RuroziduCollection";
    static constexpr std::int32_t BaseGrid = 0;
    static constexpr std::int32_t ReSpinGrid = 1;
    // After the last re-spin's stop: the wait before the collection and its own delay before the first chip, in
    // real seconds; a full base grid's collection waits FullGridCollectionDelay before its first chip. Each chip
    // then takes the re-spin grid's CollectChipSeconds and CollectRestSeconds, on the real clock frame by frame.
    static constexpr float CollectionLead = 0.5f;
    static constexpr float CollectionDelay = 1.0f;
    static constexpr float FullGridCollectionDelay = 2.0f;
    // The middle of the game scene follows the screen's ratio up to this, and the background shows at full size.
    static constexpr float MiddleScaleCap = 1.1f;

    // The hold of the next re-spin while the special chip absorbs.
    static constexpr const char* AbsorbHold = "RuroziduAbsorb";

    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_Rurozidu();

    void SlotMachineIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnReSpinEndStartTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;
    // The free spins' total starts at 0: the triggering spin's win is paid on its own.
    EventResult OnFreeSpinStart(EventArg data) override;
    // Free spins won with re-spins, by the spin that opens them (in the base game or in free spins) or inside
    // them: the re-spins play first, the award waits for their end.
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    std::int32_t FreeSpinsAfterReSpins() const { return series_.FreeSpinsKept(); }
    // The free spins the last reply won, kept for the re-spins' end or not.
    std::int32_t FreeSpinsWonShown() const { return series_.FreeSpinsWonShown(); }
    void Update() override;
    SlotMachineController_Rurozidu_Cells* CellGrid() const;
    const CellRespinGrid::Panels& ReSpinPanels() const { return series_.Panels; }
    // Both grids were built on the definition.
    bool GridsBuilt() const { return gridsBuilt_; }
    // A base spin that landed a grid full of chips is being collected.
    bool CollectingFullGrid() const { return fullGridPending_ || fullGridCollecting_; }
    // The last re-spin's chips are due to be collected or being collected.
    bool CollectingSeries() const { return series_.Collecting(); }

private:
    GridsOf<SlotMachineController_Rurozidu_Cells> cellGrid_;
    void BuildGrids();
    // Each grid is checked once the host's build has run: one left unbuilt is logged by name.
    bool CheckGrids() const;
    EventResult OnGetChip(EventArg data);
    // The last re-spin's chips, once it has landed.
    engine::Routine CollectSeries();
    // The re-spin grid's held chips collected one by one into the amount panel, the first `delay` real seconds
    // after the amount panel shows.
    engine::Routine RunCollection(float delay);
    // A full base grid: its chips are held on the re-spin grid, absorbed by the special chip and collected at once.
    engine::Routine CollectFullGrid();
    std::int64_t CurrentBet() const;

    CellRespinSeries series_{*this,
                             {.BaseGrid = BaseGrid,
                              .CellGrid = ReSpinGrid,
                              .ReSpins = Rules::ReSpins,
                              .ShownGrid = ShownGrid,
                              .CellName = "re-spin grid"}};
    bool gridsBuilt_ = false;
    bool fullGridPending_ = false, fullGridCollecting_ = false;
};
