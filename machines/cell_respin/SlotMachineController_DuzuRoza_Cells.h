#pragma once
// DuzuRoza's cell grid (grid 4 of its host): the board of the chip re-spins, whose fifteen cells each spin alone on
// the cell strip, every cell alike. It takes over the chips of the base grid's board when the re-spins start,
// holds each chip that lands on a free cell (the host shows the re-spin counter back at 3 on "DuzuRoza_GetChip";
// a chip on the last two reels holds the first presentation step `LateChipDelay`), and lands only plain symbols and
// chips: a wild, a scatter or the strips' chip in a reply lands as a plain symbol. Every chip shows the chip face
// "13" with its value at the bet or its pool's name. At the end of the re-spins the held chips are collected: value
// chips at the bet, each jackpot chip with the result of its pool at its own cell (the minor's chip opens the
// won pop-up, the grand's and the major's are added silently), then a mini result left over opens its pop-up, and
// the total shown is the total paid.
//
// Its chips' effects (DuzuRozaEffects): the chips it holds as a series opens loop; a chip held as it lands plays its
// appear effect (DuzuRozaEffects' `CellChipAppearSeconds`) and the chip sound plays once for its column; every
// presentation step shows a chip's loop again, or starts it anew until the collection begins; the collection loops
// every chip still without one, then each chip visited plays its collect effect (DuzuRozaEffects' `ChipCollectSeconds`)
// with its number pulsing and fading, and the collect sound. What the player sees of them is reported at ShownEffects.

#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/hold/CellRespinGrid.h"
#include "machines/kit/hold/HoldChipTable.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"

class SlotMachineController_DuzuRoza_Cells : public CellRespinGrid {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_DuzuRoza;
    // The cell strip, ids read from the last.
    static constexpr const char* CellStrip = "2.7.5.1.8.11.4.6.3.9";
    static constexpr const char* ChipFaceSprite = "13";
    static constexpr const char* LabelName = "Chip_Num";
    static constexpr const char* GetChipEvent = "DuzuRoza_GetChip";
    // A chip held on reel LateChipReel or after holds the first presentation step this long.
    static constexpr std::int32_t LateChipReel = 3;
    static constexpr float LateChipDelay = 0.5f;
    // The re-spins turn at this share of the free-spin speed.
    static constexpr float ReSpinSpeedShare = 0.5f;

    SlotMachineController_DuzuRoza_Cells();
    // The chips' table: ids 15 to 25, the jackpot chips lowest pool first.
    static HoldChipTable::Layout ChipBand();

    HoldChipTable Chips;

    void Build() override;
    void SpinStarts() override;

    static constexpr const char* ShownEffects = "DuzuRozaEffects";

    // The collection of the held chips at `bet`, claiming the jackpots of `results` (the spin record's list); the
    // chips start their loops where they have none.
    CellRespinGrid::Collection Collect(std::int64_t bet, HoldCollection::Results& results);
    // The collection's visit `visitIndex` (Collection::Event::VisitIndex): its chip's collect effect and sound.
    void ChipCollected(std::size_t visitIndex);
    // The chips held as the series opens (HoldBoard) start their loops.
    void LoopHeldChips();
    // The listed jackpot type of a place among the table's jackpot chips (the minor's chip first), and of the
    // pop-up after the chips (HoldCollection::PopupType: the mini).
    static std::int32_t TypeOfPlace(int place);

protected:
    void ChipHeld(std::int32_t reel, std::int32_t row) override;
    void ColumnLanded(std::int32_t reel) override;
    void LabelChip(SymbolController& cell) override;
    std::string ChipFace(const SymbolData&) const override { return ChipFaceSprite; }

private:
    SymbolList cellStrip_;
    // The chips held as they landed in this spin (the column's for its sound), and the last collection's cells.
    std::vector<Cell> landed_;
    bool columnLanded_ = false;
    std::vector<Cell> visits_;
    bool collecting_ = false;
};

// The reels SlotMachineController_DuzuRoza_Cells plays on, with the steps of its own.
class SlotMachineController_DuzuRoza_Cells::OwnGrid : public CellRespinGrid::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_DuzuRoza_Cells& machine)
        : CellRespinGrid::OwnGrid(machine), machine_(machine) {}

    // The cell strip, on every reel.
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ResultLineEffectIntial() override;

private:
    SlotMachineController_DuzuRoza_Cells& Machine() const { return machine_; }
    SlotMachineController_DuzuRoza_Cells& machine_;
};
