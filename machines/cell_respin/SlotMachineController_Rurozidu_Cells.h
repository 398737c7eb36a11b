#pragma once
// Rurozidu's re-spin grid (grid 1 of its host): twenty cells in five columns of four rows, each spinning alone on
// the cell strip (Rules::CellStrip read from its last id, every column alike: the strip the server lands each
// free cell on). It takes over the chips of the base grid's board when the re-spins start and holds each value
// chip that lands on a free cell (telling the host on GetChipEvent, which shows the re-spin counter back at its
// full count); a cell lands only plain symbols and value chips: a wild, a scatter, the strips' chip or the random
// symbol in a reply lands as a plain symbol.
//
// The special chip absorbs the ordinary chips: as the series opens and at every re-spin once its cells have all
// landed, each ordinary chip it has not absorbed yet flies its value onto it in turn (a copy of the chip's face on
// a cubic path over FlightSeconds, ease out-quad, on real time), and once the copy is there its label counts up to
// the sum of the chips absorbed so far (Rules::Absorbed); the copy goes StepSeconds after it set off and the next
// one leaves. The absorption is reported once the last value has landed. At the end the held chips are collected:
// each ordinary chip its coins, the special chip that sum, and the total shown is the total paid.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/cell_respin/RuroziduEffects.h"
#include "machines/kit/hold/CellRespinGrid.h"
#include "machines/kit/hold/HoldChipTable.h"
#include "slotdef/cell_respin/Rules_Rurozidu.h"

class SlotMachineController_Rurozidu_Cells : public CellRespinGrid {
public:
    class OwnGrid;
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

    void Build() override;
    const SymbolList& CellStripInUse() const { return cellStrip_; }

    static constexpr float FlightSeconds = 0.6f;
    static constexpr float StepSeconds = 0.7f;
    // How far a flight bows off the straight line (MathHelper::FourVector3).
    static constexpr float FlightBow = 0.3f;
    static constexpr const char* FlightName = "ChipExCollect";

    // The held special chip absorbs the held ordinary chips it has not absorbed yet, at `bet`: their values fly
    // onto it one after another (nothing starts while a flight runs: the running one takes up every chip held by
    // then). Returns the sum its label counts up to.
    std::int64_t Absorb(std::int64_t bet);
    // A resumed series: the held special chip has absorbed the held ordinary chips already, at `bet`; their values
    // are on it at once, with no flight (nothing while a flight runs). Returns the sum it shows.
    std::int64_t AbsorbAtOnce(std::int64_t bet);
    // Values are flying onto the special chip.
    bool Absorbing() const { return absorbing_; }
    // The ordinary chips whose values have landed on the special chip in this series, and the sum its label shows
    // (0 before any).
    std::size_t AbsorbedCount() const { return absorbedCount_; }
    std::int64_t AbsorbedShown() const { return absorbedSum_; }
    // The flights in the air (each a copy of the chip's face under the held layer).
    const std::vector<engine::Ref<engine::GameObject>>& Flights() const { return flights_; }
    // The series is over: nothing absorbed, no flight left.
    void ResetAbsorbed();

    // A collected chip's value counts CollectChipSeconds after its collect effect starts, and the next chip's
    // effect starts CollectRestSeconds after that (real seconds).
    static constexpr double CollectChipSeconds = 0.2;
    static constexpr double CollectRestSeconds = 1.3;

    // The collection of the held chips at `bet`, the special chip paying the sum it has absorbed; the held chips
    // play their loops meanwhile.
    CellRespinGrid::Collection Collect(std::int64_t bet);
    // The collection's visit `visitIndex` has come: its chip's collect effect and sound (RuroziduEffects).
    void ChipCollected(std::size_t visitIndex);
    // The value of visit `visitIndex` has been counted: its chip's number shrinks away (LabelShrinkSeconds, ease
    // in-back, on real time).
    void ChipCounted(std::size_t visitIndex);
    static constexpr float LabelShrinkSeconds = 0.3f;
    // The held ordinary chips the series opens with, or resumes, play their loops.
    void LoopHeldChips();

protected:
    // A chip held during the re-spins plays its landing (RuroziduEffects), its column's sounds once it has landed.
    void ChipHeld(std::int32_t reel, std::int32_t row) override;
    void ColumnLanded(std::int32_t reel) override;
    void LabelChip(SymbolController& cell) override;
    std::string ChipFace(const SymbolData& chip) const override;

private:
    std::int64_t CurrentBet() const;
    // The ordinary chips held but not absorbed yet, in visiting order.
    std::vector<Cell> NotAbsorbed() const;
    void ShowAbsorbedOnSpecials();
    // Every held ordinary chip not absorbed yet gives its value to the held special chip now (none held: nothing).
    void TakeAtOnce(std::int64_t bet);
    engine::Routine Fly(std::int64_t bet, std::uint64_t series);
    SymbolList cellStrip_;
    std::size_t absorbedCount_ = 0;
    std::int64_t absorbedSum_ = 0;
    // The cells whose values have been taken (their flights started) and their coins, in order.
    std::vector<Cell> absorbed_;
    std::vector<std::int64_t> absorbedCoins_;
    std::vector<engine::Ref<engine::GameObject>> flights_;
    // The collection's chips in visiting order.
    std::vector<Cell> visits_;
    // What the column landing now played, for its sounds.
    RuroziduEffects::Landed landed_;
    bool absorbing_ = false;
    // Counts the series: a flight of one that is over ends at once.
    std::uint64_t series_ = 0;
};

// The reels SlotMachineController_Rurozidu_Cells plays on, with the steps of its own.
class SlotMachineController_Rurozidu_Cells::OwnGrid : public CellRespinGrid::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Rurozidu_Cells& machine)
        : CellRespinGrid::OwnGrid(machine), machine_(machine) {}

    // The cell strip, on every column (null until the grid is built on a definition).
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    // A win through a held chip plays the chip's combine.
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Rurozidu_Cells& Machine() const { return machine_; }
    SlotMachineController_Rurozidu_Cells& machine_;
};
