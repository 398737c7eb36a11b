#pragma once
// Machine 34, DozarOzodaru: see slotdef/hold/Rules_DozarOzodaru.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine) with Zoredi's chips, pools and re-spins, and its differences.
// - A generic chip fed to or landing on the giant reel is drawn by the second weight column, everywhere else by
//   the first.
// - One free-spin strip set (the base's), used when it has a strip for every reel; free spins open with the
//   common start pop-up (no box pick).
// - Its own resume table (Resume) and the free spins won together with re-spins: the award survives every
//   re-spin and opens when they are over; awards of consecutive replies add up (lastFreeSpinCount), and a pending
//   award holds the free-spin loop (isWaitingFreeSpin) until "SpinFreeStart".
// - In free spins the scatter count of a win collapses to one scatter, and reels 1 to 3 turn as one giant reel:
//   reel 1's cells at full size, 3 cell heights apart, centred on the 3 x 3 area (its reel position is (0, 0)
//   while the giant shows), reels 2 and 3 hidden and still. Reel 1's stop stands for reels 2 and 3 (the stops go
//   0, 1, 4); its result rows are copied onto the rows of reels 2 and 3, and every row of reel 1 is the giant's
//   cell, so that a win through reels 1 to 3 lights the giant. When the player leaves the free-spin end pop-up the
//   layout is undone: reel 1 at ordinary size with the giant at row 0, the rows of reels 2 and 3 showing the
//   giant's symbol.
// Cells are drawn at CellScaleSet; the giant's at GiantScaleSet. Main thread only.

#include <cstdint>
#include <string>

#include "machines/kit/hold/HoldAndSpinMachine.h"

class SlotMachineController_DozarOzodaru : public HoldAndSpinMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_DozarOzodaru";
    static constexpr std::int32_t GiantReel = 1;
    // The reels the giant covers besides its own.
    static constexpr std::int32_t FirstCoveredReel = 2;
    static constexpr std::int32_t LastCoveredReel = 3;
    // The giant's cell-height multiple, and the cells the reel keeps below its reference before they return to
    // the pool (in its own cell heights).
    static constexpr std::int32_t GiantHeightMul = 3;
    static constexpr float CellScaleSet = 0.3333f;
    static constexpr float GiantScaleSet = 1.0f;
    // After the giant's stop with scatters counted, the next stop waits this share of ReelStopFastDelaySet.
    static constexpr float GiantScatterStopShare = 0.5f;
    // The free-spin loop's hold while an award waits to be presented.
    static constexpr const char* WaitingFreeSpinHold = "WaitingFreeSpin";
    // Where the giant layout is reported to the screen listener.
    static constexpr const char* ShownGiant = "DozarOzodaruGiant";

    // The chip band: 16-33, jackpot chips 26, 27, 28, two weight columns.
    static HoldChipTable::Layout ChipBand();
    // What the machine's own files give its registry entry: the jackpots its collections pay.
    static MachineRegistry::Parts RegistryParts();

    // The resume table of the room reply's free spins left (F), done (A) and re-spins left (S):
    // F > 0 and S = 0, or F > 0 and A > 0: the free spins (with the re-spins when S > 0), opened by the start
    // pop-up; A > 0 and S > 0: the free spins and the re-spins, entered at once ("SpinFreeStartEndTip"), the
    // re-spins continuing inside; else S > 0: the re-spins, and with F > 0 the free spins once they are over;
    // else nothing.
    struct Resumed {
        ResumePlan Plan;
        bool FreeSpinContinue = false;
        bool FreeSpinStartWhenReSpinOver = false;
    };
    static Resumed Resume(std::int32_t freeLeft, std::int32_t freeDone, std::int32_t reSpinsLeft);

    // ---- fields of the machine
    // The chip table (the kit's, with this machine's band).
    HoldChipTable& MagicChipSymbolStatistics_N = RedidiChipSymbolStatistics_N;
    // The reference y and cell-height multiple of the reel the last reel step handled.
    float CurSlotReelPos = 0.0f;
    std::int32_t HeightMul = 1;
    std::int32_t lastFreeSpinCount = 0;
    bool isWaitingFreeSpin = false;
    engine::Ref<engine::RectTransform> FreeSpinFrameEffectContainer;
    bool isFreeSpinContinue = false;
    bool isFreeSpinStartWhenReSpinOver = false;

    SlotMachineController_DozarOzodaru();

    void Awake() override;
    void SlotMachineIntial() override;

    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    // A spin that brings free spins is not marked a small win (its trigger is presented instead).
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;

    // A spin that opens re-spins and free spins at once presents its free-spin trigger with the re-spins' (the
    // first re-spin clears what is left of its presentation); the trigger waits for the re-spins to be over.
    void ResultLineReSpinEffect() override;
    // The free-spin steps are the base controller's (the common start and end pop-ups), never the kit's.
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    bool ShowFreeSpinStart() override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;

    // Entering and leaving the giant layout (the free-spin start's close, the free-spin end's close).
    void OnFreeSpinStartEndTip_Pre();
    void OnFreeSpinEndEndTip_Pre();

    // The giant shows (free spins); a reel is the giant one or one it covers while it shows.
    bool GiantShown() const;
    bool IsGiantReel(std::int32_t reelIndex) const { return reelIndex == GiantReel && GiantShown(); }
    bool IsCoveredReel(std::int32_t reelIndex) const {
        return reelIndex >= FirstCoveredReel && reelIndex <= LastCoveredReel && GiantShown();
    }
    // The cell of a covered reel resting at a row (0 the bottom), or none.
    SymbolController* CoveredCellAt(std::int32_t reelIndex, std::int32_t row) const;

private:
    // The drawing scale of a reel's cells (the kit's CellScale step).
    float GiantCellScale(std::int32_t reelIndex) const;
    // The reel's position as the reel steps use it: (0, 0) for the giant reel while the giant shows, else the
    // definition's; sets CurSlotReelPos and HeightMul for the reel.
    void ReelPlace(std::int32_t reelIndex);
    void ScatterCollapse();
    // The covered reels' rows take the giant reel's landed symbols (row by row), and every row of the giant
    // reel is its landed giant.
    void CopyGiantRows();
    void ShowCovered(bool shown);
};

// The reels SlotMachineController_DozarOzodaru plays on, with the steps of its own.
class SlotMachineController_DozarOzodaru::OwnGrid : public HoldAndSpinMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_DozarOzodaru& machine)
        : HoldAndSpinMachine::OwnGrid(machine), machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void Spin(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;

private:
    SlotMachineController_DozarOzodaru& Machine() const { return machine_; }
    SlotMachineController_DozarOzodaru& machine_;
};
