#pragma once
// Rurozidu's re-spin grid (grid 1 of its host): twenty cells in five columns of four rows, each spinning alone on
// the cell strip (Rules::CellStrip read from its last id, every column alike: the strip the server lands each
// free cell on). It takes over the chips of the base grid's board when the re-spins start and holds each value
// chip that lands on a free cell (telling the host on GetChipEvent, which shows the re-spin counter back at its
// full count); a cell lands only plain symbols and value chips: a wild, a scatter, the strips' chip or the random
// symbol in a reply lands as a plain symbol.
//
// The special chip absorbs the ordinary chips: as the series opens and at every re-spin once its cells have all
// landed, its label shows the sum of the ordinary chips' coins at the bet (Rules::Absorbed), reported when the
// count it has absorbed grows. At the end the held chips are collected: each ordinary chip its coins, the special
// chip that sum, and the total shown is the total paid.

#include <cstdint>
#include <string>

#include "machines/kit/CellRespinGrid.h"
#include "machines/kit/HoldChipTable.h"
#include "slotdef/Rules_Rurozidu.h"

class SlotMachineController_Rurozidu_Cells : public CellRespinGrid {
public:
    using Rules = slotdef::Rules_Rurozidu;
    static constexpr const char* ClassName = "SlotMachineController_Rurozidu_Cells";
    static constexpr const char* LabelName = "Chip_Num";
    static constexpr const char* GetChipEvent = "Rurozidu_GetChip";
    // Where the special chip's absorption is reported to the screen listener ("absorbs 3 chips: 1,200").
    static constexpr const char* ShownAbsorbed = "RuroziduAbsorbed";

    SlotMachineController_Rurozidu_Cells();
    // The chip band: the value chips 15 to 32, no jackpot chip.
    static HoldChipTable::Layout ChipBand();

    HoldChipTable Chips;

    void SlotMachineIntial() override;
    // The cell strip, on every column (null until the grid is built on a definition).
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    const SymbolList& CellStripInUse() const { return cellStrip_; }
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;

    // The held special chip absorbs the held ordinary chips at `bet`: its label shows their sum. Returns the sum.
    std::int64_t Absorb(std::int64_t bet);
    // The ordinary chips absorbed so far in this series, and the sum the special chip shows (0 before any).
    std::size_t AbsorbedCount() const { return absorbedCount_; }
    std::int64_t AbsorbedShown() const { return absorbedSum_; }
    // The series is over: nothing absorbed.
    void ResetAbsorbed();

    // The collection of the held chips at `bet`, the special chip paying the sum it has absorbed.
    CellRespinGrid::Collection Collect(std::int64_t bet) const;

protected:
    void ChipHeld(std::int32_t reel, std::int32_t row) override;
    void ColumnLanded(std::int32_t reel) override;
    void LabelChip(SymbolController& cell) override;
    std::string ChipFace(const SymbolData& chip) const override;

private:
    std::int64_t CurrentBet() const;
    SymbolList cellStrip_;
    std::size_t absorbedCount_ = 0;
    std::int64_t absorbedSum_ = 0;
};
