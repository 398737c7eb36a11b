#pragma once
// Machine 25, Vivedadazadive: see slotdef/wilds/Rules_Vivedadazadive.h; on the client every win is read as a way over
// the reel heights and its run counts the pairs alike (a 6 on a way of 5s counts); all ways of one symbol show as one
// group. The wild is also this machine's wild-scatter, so the reel stop lists wilds with the scatters, and the scatter
// tip shows the pay times the cells per reel ("50 (x6) = 300"); with a gold member on the first and the last reel the
// scatter step also lights them and shows the line "2". No background effects, no scatter anticipation effect and no
// scatter landing effect.
//
// Re-spins: the wilds of the spin that opens them and of every re-spin get sticky copies on the sticky layer; at each
// re-spin start a reel whose rows are only partly held by wild copies is released, while a fully held reel stays until
// the first spin outside re-spins. In re-spins a wild draws on the sticky layer while it spins and as it lands on a
// free row (under the copies there), and goes back under the reels once its copy holds the row; every other cell draws
// under the reels. Re-spins start and end without pop-ups. Free spins won by the opening spin or a re-spin start
// `FreeSpinOpenDelay` after the re-spins are over, and the free-spin loop waits for them. A machine entered with
// re-spins left rebuilds the room's held reels (sticky_list) before the first re-spin. The server's coin update shows
// at the end of every spin that is not a free spin.
//
// What the player sees of the held reels is reported at ShownSticky. Main thread only.

#include <cstdint>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/time/Routine.h"
#include "slotdef/wilds/Rules_Vivedadazadive.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Vivedadazadive : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Vivedadazadive;
    static constexpr const char* ClassName = "SlotMachineController_Vivedadazadive";
    static constexpr const char* ShownSticky = "VivedadazadiveSticky";
    // Where a re-spin wild that lands on a free row is reported: "reel 2 row 1" (rows from the top).
    static constexpr const char* ShownLanding = "VivedadazadiveLanding";
    // Real seconds from the end of the re-spins (or the scatter step) to "SpinFreeStart", between looks at the
    // re-spins and the jackpot result, before the re-spin end, and before the scatter step shows again on a grid
    // without wilds.
    static constexpr float FreeSpinOpenDelay = 2.0f;
    static constexpr float LookAgain = 0.2f;
    static constexpr float ReSpinEndDelay = 0.5f;
    static constexpr float ScatterAgainDelay = 2.5f;
    // The longest real wait for the cells' effects before a re-spin goes out regardless.
    static constexpr float CellEffectsWaitMost = 10.0f;

    // Free spins awarded by the current run of awarding results; an award waits for the end of the re-spins.
    std::int32_t lastFreeSpinCount = 0;
    bool isWaitingFreeSpin = false;
    // The result shows no wild.
    bool isAllScatterEffect = false;
    // The spin started while re-spins ran.
    bool PlayedAsReSpin = false;
    engine::Ref<engine::GameObject> FreeSpinFrameEffectContainer, FrameEffectContainer;

    SlotMachineController_Vivedadazadive();
    // Its registry entry's parts: the round check reads the spin's own awards and each re-spin's own total.
    static MachineRegistry::Parts RegistryParts();

    void Awake() override;
    void BgEffectIntial() override;

    void SlotMachineIntial() override;
    void BgEffectSet(std::int32_t Type) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpin() override;
    void ResultLineReSpinEffect() override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    EventResult OnReSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // Rebuilds the listed reels (0-based) held wild, rows 2, 1 and 0 in that order.
    void InstantiateStickySymbols(const std::vector<std::int32_t>& stickyList);
    // The reels whose every row slot holds a wild copy, ascending.
    std::vector<std::int32_t> HeldReels() const;

private:
    // At a re-spin start: the reels whose row slots are held by wild copies on some rows but not all lose them.
    void ReleasePartlyHeld();
    // Every slot emptied, the result cells' sticky state reset and the sticky container destroyed with its copies.
    void ClearSticky();
    void HideFrameEffects();
    engine::Routine CheckScatterEffect();
    void ShowHeld(const char* when);
    // In a re-spin with a sticky layer: reel cells showing a wild draw on it.
    bool WildsOnLayer() const;
    // The re-spin is due and a result cell or a sticky copy still plays its effect.
    bool CellEffectsRunning();
    float cellEffectsSince_ = -1.0f;
};

// The reels SlotMachineController_Vivedadazadive plays on, with the steps of its own.
class SlotMachineController_Vivedadazadive::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Vivedadazadive& machine) : machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    engine::Routine SpinFastEffect(std::int32_t reelIndex) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    // The sticky copy at a cell whenever one is there, which then plays the ordinary win animation.
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;

private:
    SlotMachineController_Vivedadazadive& Machine() const { return machine_; }
    SlotMachineController_Vivedadazadive& machine_;
};
