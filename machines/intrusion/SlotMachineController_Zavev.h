#pragma once
// Machine 42, Zavev: see slotdef/intrusion/Rules_Zavev.h; on the client a line machine on the reel intrusion
// (machines/kit ReelIntrusion, with a theme per reel) that takes the server's record of two themes from the room reply
// and from every spin reply; the machine asks for none, and no spin starts while none is held.
//
// - The themes: a first theme other than the gold wild (Rules_Zavev::WildOverlayTheme) is every reel's theme and
//   drops at the stop on its own reels; with the gold wild as the first theme, the second theme is every reel's,
//   and drops on the second theme's reels and, on a coin flip each, on the first theme's.
// - Wild overlays: when the first theme is the gold wild, every result cell of the gold wild gets a wild overlay
//   in the overlay layer before the reels stop, while the cell itself shows the strip's symbol under it. The
//   overlays enter by one of three staged ways (EntryOf): a shuffled gold shower, a quick one, or the clover, which
//   leaves the overlays hanging until the reels have stopped and then drops them with a clover burst that ends the
//   spin itself (the base end of spin does not run). The reels wait for the entry, then stop with the short delay.
// - Scatters: after the reply's scatters, every wild whose strip symbol under it is a scatter counts as one more
//   (the second scatter pass), and the shamrock's pay rows decide the trigger.
// - The presentation prefers a cell's overlay to the cell, the free-spin trigger waits a whole presentation delay,
//   and the background effects stay hidden.
// - A leprechaun beside the reels plays idle animations between spins and throws gold or a clover for the entries.
//
// Scene parts (all optional; a missing one skips its look, never a wait or a flag): the dimming image
// "StickyReelsBg", the leprechaun "ZavevEffect", the clover marker "ZavevCloverEffect_1" and the flying clover
// "ZavevCloverEffect_2", the burst "CloverBurst" ("Center", "Trail_<n>", "Firework_<n>"), the overlay layer
// "ReelsSticky" with its container template. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/reels/CloverBurst.h"
#include "machines/kit/reels/ReelIntrusionMachine.h"
#include "machines/kit/reels/WildShower.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/core/Vector2.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Zavev : public ReelIntrusionMachine<SlotMachineController> {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Zavev";
    static constexpr const char* SpecialEndEvent = "SpinFreeStartEndTipSpecial";
    // Where a spin's overlays and their entry are reported to the screen listener ("4 by the quick gold shower").
    static constexpr const char* ShownOverlays = "ZavevWildOverlays";

    // The entry of a spin's overlays: none, the shuffled or quick gold shower, the clover (WildShower).
    using Entry = WildShower::Entry;
    static Entry EntryOf(std::int32_t count, float draw) { return WildShower::EntryOf(count, draw); }
    static const char* CloverAnimation(std::int32_t reel, std::int32_t row, float draw) {
        return WildShower::CloverAnimation(reel, row, draw);
    }

    static MachineRegistry::Parts RegistryParts();

    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> RudevIntusionResultRespCurrent, RudevIntusionResultRespNext;
    std::shared_ptr<SymbolData> ScaterSymbolData_Ex;

    // The stop pipeline of one spin.
    bool IsSpinStop_Ahead = false, IsSpinStop_AheadEffect = false, IsSpinStop_AheadComplete = false;
    bool IsSpinStop_AfterClover = false, IsSpinStop_AfterCloverEffect = false,
         IsSpinStop_AfterCloverEffectComplete = false;
    // A feature animation owns the leprechaun; the idle routine waits.
    bool IsZavevEffectAutoStop = false;
    // The entry this spin's overlays took.
    Entry AheadEntry = Entry::None;

    engine::Ref<engine::Image> StickyReelsBg;
    engine::Ref<skeleton::SkeletonGraphic> ZavevEffect, ZavevCloverEffect_1;
    engine::Ref<engine::RectTransform> ZavevCloverEffectRect_1, ZavevCloverEffectRect_2;
    engine::Vector2 ZavevCloverEffectPos{0.0f, 720.0f};
    // The clover burst (the bundle's "CloverBurst" and its sound).
    CloverBurst Burst;

    // Real seconds: the leprechaun's throw for a gold shower and the shower's start after it; its throw for the
    // clover, the clover's start, the marker's move and its hang; the flying clover, the burst, the burst's
    // clearing and the end after it; the idle routine's look while a feature owns the leprechaun, its idle and
    // special animations.
    static constexpr float ShowerLeprechaunSeconds = 3.0f, ShowerEntrySeconds = 2.8f;
    static constexpr float CloverLeprechaunSeconds = 2.2f, CloverEntrySeconds = 2.0f, CloverMarkSeconds = 0.2f,
                           CloverHangSeconds = 2.0f;
    static constexpr float CloverFlySeconds = 0.4f, BurstSeconds = 1.0f, BurstClearSeconds = 1.4f,
                           BurstEndSeconds = 0.2f;
    static constexpr float IdlePollSeconds = 0.2f, IdleSeconds = 13.333f, SpecialIdleSeconds = 3.333f;

    SlotMachineController_Zavev();

    void Intial() override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinResultReady() override;
    void ResultLineFreeSpinEffect() override;
    float FreeSpinHandOverDelay() const override;
    void BgEffectSet(std::int32_t Type) override;

    // The stop chain: the overlay check before the first reel stops, the clover burst after the last.
    void ZavevSpinStopUpdate();
    // Makes the overlays of this spin and starts their entry.
    void SpinStop_Ahead();
    // One special leprechaun animation, unless a feature animation owns it.
    void OnZavev();

private:
    void LinkScene();
    // The next record becomes current; each reel's theme and stop naming follow from it.
    void TakeThemes();
    // The overlay at a reel's row; none when the cell has none.
    SymbolController* OverlayAt(std::int32_t reelIndex, std::int32_t row) const;
    engine::Vector3 CellPosition(std::int32_t reelIndex, std::int32_t row) const;
    void ClearOverlays();
    void Animate(skeleton::SkeletonGraphic* skeleton, const char* name) const;
    void FadeDimming(float alpha, float seconds);
    engine::Routine SpinStop_Ahead_Shower(std::int32_t count, bool shuffled);
    engine::Routine SpinStop_Ahead_Clover(std::int32_t count);
    engine::Routine SpinStop_After_Effect();
    engine::Routine ZavevAutoProcess();
    engine::Routine LeprechaunProcess(const char* first, float firstWait, const char* then, float thenWait);
};

// The reels SlotMachineController_Zavev plays on, with the steps of its own.
class SlotMachineController_Zavev::OwnGrid : public IntrusionGrid<ReelGrid> {
public:
    explicit OwnGrid(SlotMachineController_Zavev& machine)
        : IntrusionGrid<ReelGrid>(machine.Intrusion), machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    std::int32_t ScatterWatchWeight(const SymbolData* landed) const override;
    // The landing effects of a reel but the last: its wilds, and its scatters up to a broken scatter chain, also
    // when too few scatters can still land.
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Zavev& Machine() const { return machine_; }
    SlotMachineController_Zavev& machine_;
};
