#pragma once
// Machine 43, DududeZezi: see slotdef/intrusion/Rules_DududeZezi.h; on the client a line machine that, at the start of
// a spin, rewrites its strips so that each mystery symbol is the spin's theme and the reels spin showing it; they are
// rebuilt from their texts at the next spin start, so that a theme lasts one spin. A mystery symbol laid with no
// theme never shows the wild on the first screen.
//
// Free spins run as a series of ordinary free spins (FreeSpinCount) and one last free spin (FreeSpinCountEx 1 until
// it starts). Before each ordinary free spin but the first, the wilds the previous spin landed get a sticky jar
// (the overlay "12_sticky") that stays to the series' end; before the last free spin the feature tip shows and
// every jar turns wild. The last free spin shows the wilds it lands as sticky wilds at once. The overlays stay
// until the next base-game spin starts.
//
// Left to the bundle: the jar, tip and jar-to-wild art and timing, and the background effects' layout. Main thread
// only.

#include <cstdint>
#include <memory>

#include "machines/kit/registry/MachineRegistry.h"
#include "slots/engine/SlotMachineController.h"

namespace ProtoMessage {
class RudevIntusionResultResp;
}  // namespace ProtoMessage

class SlotMachineController_DududeZezi : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_DududeZezi";
    static constexpr const char* JarSpriteName = "12_sticky";
    // The scene's feature tip shown before the jars turn, and its background.
    static constexpr const char* TipFeatureName = "TipFeature";
    static constexpr const char* TipFeatureBgName = "TipFeature/Bg";
    // Where the screen listener hears of the spin's theme ("OWL"), of the jars laid ("2 jars laid, 3 in all") and
    // of the jars turning ("3 jars turn wild before the last free spin").
    static constexpr const char* ShownTheme = "DududeZeziTheme";
    static constexpr const char* ShownJars = "DududeZeziJars";
    // A free-spin series of more than this many spins shows no scatter anticipation or landing.
    static constexpr std::int32_t ScatterShownSeries = 30;
    // Seconds (real time) of the pre-spin and jar-to-wild steps.
    static constexpr float JarLaidPause = 2.0f;
    static constexpr float JarWaitStep = 0.2f;
    static constexpr float TipOpenTime = 0.4f;
    static constexpr float TipShownTime = 2.0f;
    static constexpr float JarEffectTime = 0.5f;
    static constexpr float JarTurnedTime = 2.0f;
    // A jar's turn into a wild: its effect's length, and the wait before the jar's symbol hides.
    static constexpr float JarToWildSeconds = 1.0f, JarToWildHideSeconds = 0.1f;
    // A won last spin shows its win this long more before the end pop-up (beyond the base's wait).
    static constexpr float WonExtraWait = 1.5f;

    static MachineRegistry::Parts RegistryParts();

    // The strips of the last free spin of a series.
    SymbolDic CurReelSymbolDataListDic_FreeSpinLast;
    // The theme for the next spin, and the one applied to the spin under way; none when the server sent none.
    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> DududeZeziIntusionResultRespNext,
        DududeZeziIntusionResultRespCurrent;
    bool IsSticky_Skip = false;
    bool IsSpin_Pre = false;
    bool IsJarToWild_EffectStart = false, IsJarToWild_Effect = false, IsJarToWild_EffectComplete = false;
    // The one-shot effect played on each jar as it turns; none plays without it.
    engine::Ref<engine::GameObject> JarToWildEffect;
    engine::Ref<engine::RectTransform> TipFeatureRect, TipFeatureBgRect;

    explicit SlotMachineController_DududeZezi(std::unique_ptr<ReelGrid> grid = nullptr);

    void SlotMachineIntial() override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    void CountSeriesSpin(SpinEventData& spin) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    float FreeSpinHandOverDelay() const override { return LineEffectDelaySet; }
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    engine::Routine OnFreeSpinEndStartTipProcess() override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // The strips a spin reads: the base set outside free spins; in free spins the last-free-spin set for the last
    // spin of the series, else the free-spin set (each only when it covers every reel, else the base set).
    const SymbolDic& SpinStripSet() const;
    // Every strip set filled afresh from the reels' texts (undoing the last theme).
    void StripsRebuild();
    // The pending theme made current and written over every 14 of every set; the reels' upper cells rebound to the
    // spin's strips so that they spin showing it. Nothing without a pending theme or complete strip sets.
    void SpinStartIntial_ReelIntrude();
    // The pre-spin routine of a free spin: jars for the last spin's wilds, the jar-to-wild step before the last
    // free spin, then the spin.
    engine::Routine Spin_Pre();
    void JarToWild_BeforeStart();
    engine::Routine JarToWild_BeforeEndProcess();
    // The overlay in a reel's slot at `row` (0 the bottom); none when the slot is empty.
    SymbolController* OverlayAt(std::int32_t reelIndex, std::int32_t row) const;
    // A jar (or, with `wild`, a sticky wild) laid over the reel's result cell at `row` when its slot is empty.
    SymbolController* LayOverlay(std::int32_t reelIndex, std::int32_t row, bool wild);
    // The spin under way is the last free spin of its series.
    bool IsLastFreeSpin() const;

private:
    void LinkScene();
    void ReleaseOverlays();
    void ResumeJars();
    std::int32_t Jars() const;
};

// The reels SlotMachineController_DududeZezi plays on, with the steps of its own.
class SlotMachineController_DududeZezi::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_DududeZezi& machine) : machine_(machine) {}

    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override;
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    void ResultLineEffectIntial() override;
    void ResultEffectClear(bool IsStickyIgnore) override;

private:
    SlotMachineController_DududeZezi& Machine() const { return machine_; }
    SlotMachineController_DududeZezi& machine_;
};
