#pragma once
// One whole-reel grid of machine 82, DuzuRoza (slotdef/cell_respin/Rules_DuzuRoza.h; the host:
// SlotMachineController_DuzuRoza): grid 0, the base grid, and grids 1 to 3, which join it in super spins. Its reels,
// wins and free-spin start are the base presentation on its own reels (MultiGridGrid); a grid that does not play keeps
// what it shows.
//
// Reels 1 to 3 (from 0) draw the wild (11) as one wild three cells high ("11-1"): the strips hold it as runs of
// three, which the reels feed whole while they scroll (machines/kit TallWildFeed); a stopped reel whose window
// cuts a run completes it above or below the window, so that the picture is whole, and the stray wilds around it
// become plain symbols.
//
// In free spins other than super spins, grid 0 keeps a wild that lands on reels 1 to 3: the reply shows the whole reel
// wild; when the reel landed on only part of the run it slides (`MoveSeconds`, real time) until the wild covers its
// three rows, an arrow showing the way, and then a tall wild is laid over the reel on the sticky layer, where it stays
// for the rest of the free spins (until the first spin after them, or the first super spin). The stop ends once every
// such reel has moved and holds its wild; the first win step waits `MoveLineEffectDelay` after a slide. A player who
// comes back into free spins gets the tall wilds of the reels the room reply lists (WildStickyListContinue).
//
// Its own effects (DuzuRozaEffects, the bundle's templates): a tall wild's icon sits WAP off the cell's centre; a
// reel that lands plays its wilds' and scatters' landing (the base's) and each chip's appear effect, then the
// chip's and the wild's landing sounds; a win lights its wilds with their win effect (the tall one behind a tall
// picture), taking away the loop of a wild that stands in for a cell; the super spins' preset wilds loop from
// the start, and every clearing of the wins starts the loops of the preset and kept wilds again (each
// presentation step shows a loop still there over its transparent icon); the chips that open the re-spins flash
// before they start; two scatters start the suspense on the next reel (not in free spins); free spins won again
// show a "+1" over each scatter.
//
// What the player sees of these wilds is reported at ShownWilds, of the effects at ShownEffects. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/grid/MultiGridGrid.h"
#include "machines/kit/reels/TallWildFeed.h"
#include "machines/kit/reels/TallWildRuns.h"
#include "machines/kit/reels/WinGroup.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"

class SlotMachineController_DuzuRoza_S : public MultiGridGrid {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_DuzuRoza;
    static constexpr const char* ClassName = "SlotMachineController_DuzuRoza_S";
    static constexpr const char* ShownWilds = "DuzuRozaWilds";
    static constexpr const char* ShownEffects = "DuzuRozaEffects";
    static constexpr std::int32_t WID = Rules::WildSymbol;
    // The tall wild's picture on reels 1 to 3.
    static constexpr const char* WID_ES = "11-1";
    static constexpr std::int32_t RL = Rules::Reels;
    static constexpr std::int32_t RH = Rules::Rows;
    // Where a tall wild's icon sits in its cell (on reels 1 to 3).
    struct IconOffset {
        float X = 0.0f;
        float Y = 0.0f;
    };
    static constexpr IconOffset WAP{-17.0f, 0.0f};
    // A slide: its length, the arrow's delay after it starts and its life, the wait after the arrow.
    static constexpr float MoveSeconds = 0.45f;
    static constexpr float ArrowDelay = 0.42f;
    static constexpr float ArrowSeconds = 2.0f;
    static constexpr float MoveTail = 0.05f;
    // Before a reel's tall wild is laid: after its slide, or after its landing when it did not slide; and after.
    static constexpr float StickyAfterMove = 0.5f;
    static constexpr float StickyAfterLanding = 1.0f;
    static constexpr float StickyTail = 0.2f;
    // The first win step's delay in a spin with a slide, and the poll of the stop's end while wilds settle.
    static constexpr float MoveLineEffectDelay = 2.0f;
    static constexpr float SettlePoll = 0.1f;

    using Flags = std::array<bool, static_cast<std::size_t>(RL)>;
    // Per reel, for the current free spin: the reply puts a wild on it that stays; it landed partly out of view
    // and slides; the slide has begun, is over; the tall wild is laid.
    Flags IsWildStickyData{}, IsWildMoveData{}, IsWildMoveEffect{}, IsWildMoveCompleted{}, IsWildStickyCompleted{};
    // Per reel: the tall wild kept through the free spins (grid 0), or none.
    std::array<engine::Ref<SymbolController>, static_cast<std::size_t>(RL)> WildStickyList{};
    // Per reel, per row from the bottom: the super spins' preset wild on that cell (a tall one on the row its
    // layout names, standing for the whole reel), or none.
    std::array<std::array<engine::Ref<SymbolController>, static_cast<std::size_t>(RH)>, static_cast<std::size_t>(RL)>
        FeatureStickyWilds{};
    // Per reel: runs are still assembled on its scrolling cells (cleared once its result is placed).
    std::vector<bool> IsRdmWID;

    const TallWildRuns& Runs() const { return runs_; }

    SlotMachineController_DuzuRoza_S();
    // The chips' table, the cell grid's: the value each chip kind the grid lands shows at the bet.
    HoldChipTable Chips;

    void Build() override;
    static constexpr float KeptRowsBelow = 3.0f;
    void SpinStarts() override;
    void StopReset() override;
    void StopFrame() override;
    // The re-spins' trigger: their chips flash (ReSpinLeadShare of a step in), the re-spins start
    // ReSpinTailShare of a step later; a trigger in re-spins starts the next at once.
    void PresentReSpinTrigger() override;
    // Free spins won again in free spins: each scatter's icon gives way to a "+1" (the bundle's "EffectScatterAdd"
    // playing "+1_appear"), which plays "+1_win" ScatterAddWinAfter in and goes a step after it came, the scatter
    // shown again; then the base's pay tip and trigger. Outside free spins the base's presentation.
    void PresentFreeSpinTrigger() override;
    static constexpr const char* ScatterAdd = "EffectScatterAdd";
    static constexpr const char* ScatterAddAppear = "+1_appear";
    static constexpr const char* ScatterAddWin = "+1_win";
    static constexpr float ScatterAddWinAfter = 0.8f;
    // The free spins' start after the trigger's presentation: a step (LineEffectDelaySet, the "+1"s' run), then in
    // HandOverPoll steps while a jackpot pop-up is pending or re-spins run; then a retrigger hands over
    // RetriggerHandOver later, a first trigger once the bottom bar's win counter has finished.
    engine::Routine HandFreeSpinsOver() override;
    static constexpr float HandOverPoll = 0.2f;
    static constexpr float RetriggerHandOver = 1.2f;
    // The "+1" objects shown now.
    const std::vector<engine::Ref<engine::GameObject>>& ScatterAdds() const { return scatterAdds_; }
    static constexpr float SuspenseLead = 0.4f;
    static constexpr float SuspenseEarly = 0.3f;
    static constexpr const char* SuspenseEffect = "ScatterEffect";
    static constexpr const char* SuspenseAnimation = "jiasu";
    // The suspense animation, made on its first use (none without its template).
    engine::GameObject* ScatterEffect();
    static constexpr float ReSpinLeadShare = 0.55f;
    static constexpr float ReSpinTailShare = 0.65f;

    // Marks the reels whose reply wild stays, and those that slide first (grid 0, free spins but super spins), from
    // a decoded reply: per reel its symbols and the strip's window, bottom row first.
    void Get_NewWildStickySymbol(const std::vector<SymbolList>& result, const std::vector<SymbolList>& window);
    // A reel has landed: its slide and its tall wild begin.
    void Initial_StopWildMove(std::int32_t reelIndex);
    // Lays the reel's tall wild on the sticky layer (once).
    void Initial_StopWildSticky(std::int32_t reelIndex);
    // The room's list of wild reels for free spins that resume: each of reels 1 to 3 gets its tall wild.
    void WildStickyListContinue(const std::vector<std::int32_t>& stickyList);
    void WildStickyListClear();
    // The super spins' preset wilds of a level's layout, laid on the sticky layer for the run of super spins (a
    // tall wild over each reel with a code 2, a one-cell wild on each code 1), and their removal at its end.
    void FeatureStickyInitial(const Rules::StickyLayout& layout);
    void FeatureStickyClear();
    bool IsAll_WildStickyCompleted() const;
    bool IsAll_WildMoveCompleted() const;
    // The wild rows and the rows it slides to of a landed window (rows bottom first): none when the window is all
    // wild or shows none.
    struct Move {
        std::int32_t WildRow = 0;
        std::int32_t PlainRow = 0;
        std::int32_t Rows() const { return PlainRow - WildRow; }
    };
    static std::optional<Move> MoveOf(const std::array<bool, static_cast<std::size_t>(RH)>& wildRows);

protected:
private:
    // The wilds of the tall reels show their icon at WAP.
    void OffsetWildIcons(std::int32_t reelIndex);
    // A landed reel's chips appear a frame later; the chip's and the wild's landing sounds.
    engine::Routine LandingEffects(std::int32_t reelIndex, bool chip, bool wild);
    // The win effects of the group's wilds; with `report` (the first pass) the reels that played them are told.
    void PlayWildWins(const WinGroup& group, bool report);
    // A wild drawn three cells high: a sticky one by its picture, a landed one on a tall reel.
    bool TallWild(std::int32_t reelIndex, const SymbolController* cell) const;
    // A super spin landing a tall wild under a one-cell preset wild: the preset's loop gives way to the picture.
    void PresetsGiveWay(std::int32_t reelIndex);
    // Grid 0 in free spins but super spins: where wilds stay and slide.
    bool KeepsWilds() const;
    TallWildFeed Feed();
    void Add(std::int32_t reelIndex, bool force, float alpha, bool atBuild, std::int32_t forceAmount);
    void Bind(SymbolController& cell, const std::shared_ptr<SymbolData>& symbol,
              const std::shared_ptr<SymbolData>& sticky, std::int32_t reelIndex, float alpha);
    std::shared_ptr<SymbolData> RandomPlain() const;
    engine::Routine MoveProcess(std::int32_t reelIndex);
    engine::Routine StickyProcess(std::int32_t reelIndex);
    engine::Routine StopEndProcess();
    engine::Routine ReSpinFlourish();
    void MoveArrow(std::int32_t reelIndex, bool up);
    // A wild cell on the sticky layer (a tall one with WID_ES), or none without a cell template.
    SymbolController* StickyWild(std::int32_t reelIndex, float y, const std::string& cellName, bool tall);
    // The preset wild standing for a cell in super spins, or none.
    SymbolController* FeatureWildAt(std::int32_t reelIndex, std::int32_t row) const;

    TallWildRuns runs_{WID, RH, {1, 2, 3}};
    bool stopEndStarted_ = false, stopEndReady_ = false;
    // This spin's landings for the transcript: the reels where wilds landed, where chips appeared.
    std::vector<std::int32_t> wildsLanded_, chipsAppeared_;
    engine::Ref<engine::GameObject> scatterEffect_;
    // The "+1" objects over the scatters of a retrigger, and the scatters under them.
    std::vector<engine::Ref<engine::GameObject>> scatterAdds_;
    std::vector<engine::Ref<SymbolController>> scatterAddCells_;
    void ClearScatterAdds();
    engine::Routine ScatterAddsWin();
    // Reels whose standing wild lost its loop to a win, until the loop starts again.
    std::vector<std::int32_t> loopsTaken_;
};

// The reels SlotMachineController_DuzuRoza_S plays on, with the steps of its own.
class SlotMachineController_DuzuRoza_S::OwnGrid : public MultiGridGrid::OwnGrid {
public:
    using MultiGridGrid::OwnGrid::SymbolAdd;
    using MultiGridGrid::OwnGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_DuzuRoza_S& machine) : MultiGridGrid::OwnGrid(machine), machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    // Cells go back to the pool three rows below the window, so that a tall wild hanging out of its foot stays
    // whole (the feed resets each as it lays it again).
    void SymbolRemove(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    void ResultLineEffectIntial() override;
    void ResultLineGroupEffectStart() override;
    // The scatter suspense on the reel after `reelIndex`: SuspenseLead in, that reel spins faster under the
    // bundle's suspense animation ("ScatterEffect" playing "jiasu") until SuspenseEarly before its stop delay ends.
    engine::Routine SpinFastEffect(std::int32_t reelIndex) override;
    // Free spins play no suspense: their reels follow each other as they stop.
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    // A wild of a win plays the wild's own win effect (PlayWildWins), not the base's.
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;
    void ReelLanded(std::int32_t reelIndex) override;

private:
    SlotMachineController_DuzuRoza_S& Machine() const { return machine_; }
    SlotMachineController_DuzuRoza_S& machine_;
};
