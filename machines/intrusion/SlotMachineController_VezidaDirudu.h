#pragma once
// Machine 52, VezidaDirudu: see slotdef/intrusion/Rules_VezidaDirudu.h; on the client its wild is drawn red on reels 0
// and 4 and blue on reels 1 and 3, the right-hand reel of each pair showing the art mirrored, and a run of two or three
// wilds on a reel is one tall wild drawn by the run's top cell (the anchor, Link_Type "1", its sprite "12_r_3" and
// the like, its container lowered) over the covered cells below it (Link_Type "0"). The reels feed runs whole
// (machines/kit TallWildRuns, anchored at the top).
//
// The strips are rebuilt at each spin start with the pending theme (rudev_intrusion_result) in place of the
// mystery symbols. A new cell that still deals a mystery symbol shows a random plain symbol.
//
// The reels stop on their strip windows. A reel that lands wild on all three rows lays a full-reel wild over itself
// in the sticky layer ("ReelsSticky"), which flies to the mirror reel (4 - reel) and lays a copy there, stopped or
// still spinning. In free spins a reel whose wilds land as a stack cut by the window rests one or two rows off its
// place, slides the stack into the window and becomes a full-reel wild too. While a spin holds such wilds, each
// reel stops only once the reel before it has finished its wild step, and the spin ends once the last has; a stop the
// player presses cuts the steps' waits short, and the steps still follow each other.
//
// What the player sees of the feature is reported at ShownWilds, the theme a landed mystery symbol shows at
// ShownTheme once the reels have stopped. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/reels/TallWildRuns.h"
#include "slotdef/intrusion/Rules_VezidaDirudu.h"
#include "slots/engine/SlotMachineController.h"

namespace ProtoMessage {
class RudevIntusionResultResp;
}

class SlotMachineController_VezidaDirudu : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_VezidaDirudu;
    static constexpr const char* ClassName = "SlotMachineController_VezidaDirudu";
    static constexpr const char* ShownWilds = "VezidaDiruduWilds";
    // Where a stop that lands a mystery symbol reports the theme it shows ("DRUM on reels 1 and 3").
    static constexpr const char* ShownTheme = "VezidaDiruduTheme";
    // The bundle's sound of a full-reel wild flying to its mirror reel.
    static constexpr const char* FlySound = "WildEffect_R_3_Sticky_Au";
    // Real seconds of a stack's slide, and the copy's steps: settle, fly, appear, fade in.
    static constexpr float ShiftSeconds = 0.8f;
    static constexpr float SettleSeconds = 1.5f;
    static constexpr float FlySeconds = 1.125f;
    static constexpr float ShowSeconds = 0.4f;
    static constexpr float FadeSeconds = 1.0f;
    // The slot of a reel's sticky list that holds its full-reel wild (its top row).
    static constexpr std::size_t StickySlot = 2;

    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> IntusionResultRespCurrent;
    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> IntusionResultRespNext;
    bool IsSpinStopReelNeed = false;
    // The rows each reel stops off its place (the base's LandingRows: its cells come to rest that far above it).
    std::vector<std::int32_t>& SpinStopReelShiftCount = Grid().LandingRows;
    std::vector<bool> SpinStopReelComplete;
    float ReelStopDelayCurrent = 0.0f;
    std::int32_t stickyCopyReel = -1;
    std::string stickyCopyType;
    bool stickyCopyFlag = false;
    // Per reel: its strip window, bottom row first, the window's rows then the two symbols above it.
    std::vector<std::vector<std::shared_ptr<SymbolData>>> StripWindows;
    // Per reel: which entries of its strip window are mystery symbols on the room's strip.
    std::vector<std::vector<bool>> StripWindowMystery;
    // The reels (from 0) whose window landed a mystery symbol in this spin.
    std::vector<std::int32_t> ThemedReels;
    // Effect templates the scene links (none in a scene without them): the full-reel wild settling, flying to its
    // mirror reel and appearing there, red and blue.
    engine::Ref<engine::GameObject> WildEffect_R_3_Sticky, WildEffect_R_3_Fly, WildEffect_R_3_Show;
    engine::Ref<engine::GameObject> WildEffect_B_3_Sticky, WildEffect_B_3_Fly, WildEffect_B_3_Show;
    // The win effects of a red or blue wild one, two or three cells tall.
    engine::Ref<engine::GameObject> WildEffect_R_1, WildEffect_R_2, WildEffect_R_3;
    engine::Ref<engine::GameObject> WildEffect_B_1, WildEffect_B_2, WildEffect_B_3;
    // The effect a scatter under a full-reel wild plays in the sticky layer ("ScatterEffectGo" of the bundle's
    // symbol effects), and the real seconds it stands.
    static constexpr const char* ScatterEffectName = "ScatterEffectGo";
    static constexpr float ScatterEffectSeconds = 2.0f;
    engine::Ref<engine::GameObject> ScatterEffectGo;
    // The wild group's tip shows both colours of the wild.
    static constexpr const char* RedWildSprite = "12_r_1";
    static constexpr const char* BlueWildSprite = "12_b_1";
    // Seconds a win step stands beyond LineEffectDelaySet.
    static constexpr float LineEffectExtraSeconds = 0.06f;
    // Seconds a tall wild's win effect plays, and the wait before the wild's own picture hides under it.
    static constexpr float WildWinEffectSeconds = 2.0f, WildWinHideSeconds = 0.06f;

    SlotMachineController_VezidaDirudu();

    static MachineRegistry::Parts RegistryParts();
    const TallWildRuns& Runs() const { return runs_; }
    // The theme symbol of the spin under way; 0 without one.
    std::int32_t CurrentTheme() const;
    // The reel's full-reel wild, or none.
    SymbolController* StickyWild(std::int32_t reelIndex) const;
    // True when every reel below `reelIndex` has finished its wild step (shift 0, complete).
    bool SpinStopReelComplete_Before(std::int32_t reelIndex) const;
    // Places one cell's container by its sprite name and reel.
    void SymbolContainerRefresh(SymbolController* cell, std::int32_t reelIndex) const;

    void SlotMachineIntial() override;
    // The spin start (after the base's tests): the strips rebuilt and themed, the full-reel wilds cleared.
    void SpinStartIntial() override;
    void SpinStartIntial_ReelIntrude();
    void SpinStopIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    engine::Routine SpecialGetProcess(std::int32_t reelIndex);
    void ResultPresentationStep() override;
    // The scatters of the spin lit, each under a full-reel wild by its own effect over the wild; the pay tip; the
    // trigger.
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpinEffect_Sticky(std::int32_t x, std::int32_t y);
    // The win effect template of a wild cell by its sprite name ("12_r_2"); none for another.
    engine::GameObject* WildWinEffect(const SymbolController& cell) const;
    float FreeSpinHandOverDelay() const override;

private:
    // Binds a reel cell with the wild colours of its reel.
    void Bind(SymbolController& cell, const std::shared_ptr<SymbolData>& symbol, std::int32_t reelIndex,
              float alpha) const;
    // Makes a cell the anchor of a wild `cells` tall (the name stored as its sprite name).
    void Anchor(SymbolController& cell, std::int32_t reelIndex, std::int32_t cells) const;
    static void Cover(SymbolController& cell);
    // Links the tall wilds of the reel's result cells (patterns "3", "2_01", "2_12").
    void LinkWindow(std::int32_t reelIndex);
    // A tall wild anchored above the window must not hang into it: anchors at `from` and `from + 1` turn plain.
    void ClearHangingAbove(std::int32_t reelIndex, std::size_t from, float alpha);
    std::shared_ptr<SymbolData> SymbolOf(std::int32_t id) const;
    std::shared_ptr<SymbolData> RandomPlain() const;
    bool ShowsWild(const SymbolController* cell) const;
    SymbolController* MakeStickyReel(std::int32_t reelIndex);
    engine::Routine PlayEffect(engine::Ref<engine::GameObject> effect, std::int32_t reelIndex, float seconds);
    void RebuildStrips();
    // A wait of the wild step in real seconds, over at once when the player stops the spin: the stack then jumps
    // into place and the copy is laid without its flight.
    engine::WaitUntil WildStepWait(float seconds);

    // Per reel: the stored strip positions that hold the mystery symbol before the theme is laid.
    std::vector<std::vector<bool>> mysteryAt_;
    TallWildRuns runs_{Rules::WildSymbol, Rules::Rows, {0, 1, 2, 3, 4}, TallWildRuns::Picture::Top};
};

// The reels SlotMachineController_VezidaDirudu plays on, with the steps of its own.
class SlotMachineController_VezidaDirudu::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    using ReelGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_VezidaDirudu& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    // A wild of a win group plays its win effect on the cell that draws it, in place of the line highlight.
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;
    void ResultLineGroupEffectStart() override;
    // Every group's tip goes to the shared line tip; the wild's with its red and its blue picture.
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;
    void ReelLanded(std::int32_t reelIndex) override;

private:
    SlotMachineController_VezidaDirudu& Machine() const { return machine_; }
    SlotMachineController_VezidaDirudu& machine_;
};
