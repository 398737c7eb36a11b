#pragma once
// Machine 51, Diamond: see slotdef/cell_value/Rules_Diamond.h; on the client the pools above the reels
// (SeedGrowthPools, "diamondJackpot" / "DiamondGetJackPot") show a bet-scaled seed plus a growth, move to the growth
// each spin reply lists from SpinPoolsDelaySeconds after its reels have stopped, and wait with their periodic request
// while a won jackpot is pending or showing. The pool's coins come as a coin update of the pool command
// ("Svr_JackpotBonusCollect"); the machine keeps it, shows the won pool at the coins it paid (no longer counting),
// turns the bottom bar off at "SpinEnd", and ShowDelaySeconds after the reels have stopped (looked at every
// ReelsLookSeconds) opens the jackpot-won pop-up (JackpotWonPopup "TipJackpotGot_Diamond", the game clock running on)
// with the spin's first jackpot result; its close ("Svr_JackpotBonusCollectComplete") rolls the award's coins on, turns
// the bottom bar on (also in free spins) and asks for the pools again, shown at once. A spin that paid a pool opens its
// presentation with the diamond step (every diamond lit, the count, the diamond and the pool's coins in the win tip);
// four diamonds landed hold every following reel with the anticipation; lines paid as 11 (any of 1, 2, 3) or 12 (any of
// 4, 5) show "ANY" with their pictures.
//
// Free spins: the first free spin of a run a spin has just won plays the intro (IntroStartSeconds, IntroTipSeconds and
// IntroEndSeconds of real time: the tip, diamonds flown into five holders), and that spin's reels begin to stop only
// once it is over. Free spins resumed on entry, and those added during a run, play none. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/jackpot/SeedGrowthPools.h"
#include "slots/engine/SlotMachineController.h"

class JackpotWonPopup;
namespace engine {
class Image;
}
namespace skeleton {
class SkeletonGraphic;
}
class Svr_JackpotBonusEventData;

class SlotMachineController_Diamond : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Diamond";
    static constexpr const char* PoolEvent = "DiamondGetJackPot";
    static constexpr const char* CloseEvent = "Svr_JackpotBonusCollectComplete";
    static constexpr const char* PopupName = "TipJackpotGot_Diamond";
    // Where the intro and the diamond step are reported to the screen listener.
    static constexpr const char* ShownIntro = "DiamondIntro";
    static constexpr const char* ShownDiamonds = "DiamondStep";
    // The award's waits: the look at the reels, and the delay once they have stopped.
    static constexpr float ReelsLookSeconds = 0.4f;
    static constexpr float ShowDelaySeconds = 2.0f;
    // The spin's pool list moves the pools this long after the reels have stopped.
    static constexpr float SpinPoolsDelaySeconds = 1.0f;
    // How often the pools' move looks whether the reels still spin.
    static constexpr float SpinningLookSeconds = 0.2f;
    // The intro: the tip shows after IntroStartSeconds, closes IntroTipSeconds later, and the reels may stop
    // IntroEndSeconds after that.
    static constexpr float IntroStartSeconds = 0.1f;
    static constexpr float IntroTipSeconds = 7.6f;
    static constexpr float IntroEndSeconds = 0.2f;
    static constexpr std::size_t Holders = 5;
    // From this many diamonds landed every following reel is held with the anticipation.
    static constexpr std::int32_t AnticipationDiamonds = 4;

    // What the machine's own files give its registry entry: the pool command's award as "Svr_JackpotBonusCollect".
    static MachineRegistry::Parts RegistryParts();

    // ---- pools
    SeedGrowthPools Pools;
    std::array<engine::Ref<engine::Text>, SeedGrowthPools::Tiers> JackPotValues;  // JackPot5Value .. JackPot9Value

    // ---- award
    std::shared_ptr<Svr_JackpotBonusEventData> JackpotBonusEventData_N;
    engine::Ref<JackpotWonPopup> TipJackpotGot_Diamond;

    // ---- diamonds of this spin
    std::int32_t DiamondSymbolCount = 0;
    bool IsLineEffectDiamond = false;

    // ---- free-spin intro: the tip pops up, diamonds fly from its icon into the five holders, whose glow and star
    // fade in and out (the scene's objects, found by name under the machine, else plain ones made at the build).
    bool IsSpinAfterEffectData = false, IsSpinAfterEffect = false, IsSpinAfterEffectComplete = false;
    engine::Ref<engine::RectTransform> SpinAfterEffectTipRect, SpinAfterEffectTipIconRect, SpinAfterEffectContainerRect;
    std::vector<engine::Ref<engine::RectTransform>> SpinAfterEffectHolderContainerRects;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> SpinAfterEffectHolderSkeletonGraphics,
        SpinAfterEffectHolderStarSkeletonGraphics;
    engine::Ref<engine::Image> SpinAfterFreespinEffectIcon;
    std::vector<engine::Ref<engine::Image>> SpinAfterFreespinEffectIcons;
    // A diamond's flight: to its first stop in FlySeconds (out-quart), then down by DropHeight in DropSeconds; its
    // opacity rises to 1 in FadeSeconds. The tip's pop.
    static constexpr float FlySeconds = 1.0f, DropSeconds = 0.4f, DropHeight = 600.0f, FadeSeconds = 0.6f,
                           TipPopSeconds = 0.4f;
    // A holder's glow and star fade in with its first diamond: in HolderFadeInSeconds after HolderFadeInDelaySeconds.
    static constexpr float HolderFadeInSeconds = 0.4f, HolderFadeInDelaySeconds = 0.2f;
    // One of the intro's five parts: after its first wait, its diamonds in turn (each after its own wait), the
    // holder's glow and star fading in with the first and out with the last.
    struct IntroDiamond {
        float Wait;
        const char* Name;
        float Alpha;
        float Y;
    };
    struct IntroPart {
        float FirstWait;
        std::vector<IntroDiamond> Diamonds;
        float FadeOutDelay, FadeOutSeconds;
        bool HidesTipIcon;
    };
    static const std::array<IntroPart, Holders>& IntroParts();

    SlotMachineController_Diamond();

    void Intial() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    EventResult OnSpin(EventArg data) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    void ResultEffectIntial() override;
    void ResultPresentationStep() override;
    void OnLineGroupsCircled() override;
    // The scatter pay's text shows the reply's bonus multiplier: "pay (xB) = total".
    void ResultLineFreeSpinEffect() override;
    // The reply's bonus (above 1) that multiplies the wins the texts show; 1 without one.
    std::int64_t ReplyBonus() const;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    EventResult OnDiamondGetJackPot(EventArg data);
    EventResult OnSpinEnd(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnJackpotBonusCollectComplete(EventArg data);
    EventResult OnJackpotBroadcastMessage(EventArg data);

    // The diamond step of the presentation.
    void ResultLineDiamondEffect();
    // The bet step's multiple of the pools: its bet over the room's first bet (1 without them).
    double PoolMultiple(std::int32_t betIndex) const;
    bool AwardHeld() const;

private:
    void LinkScene();
    void ShowPool(std::size_t tier, double value) const;
    engine::Routine DelayShowJackpot();
    engine::Routine SpinPoolsProcess(std::vector<std::int64_t> growth);
    engine::Routine OnSpinAfterEffect();
    engine::Routine OnSpinAfterEffectPart(std::size_t holder);
    // Shows or hides `rect` and the holders, makes every glow and star transparent and destroys the flying diamonds.
    void IntroShow(const engine::Ref<engine::RectTransform>& rect, bool on);
    void IntroHidden();
    void FlyDiamond(std::size_t holder, const IntroDiamond& diamond);
    void HolderFade(std::size_t holder, bool in, float seconds, float delay);
    void LinkIntro();
};

// The reels SlotMachineController_Diamond plays on, with the steps of its own.
class SlotMachineController_Diamond::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Diamond& machine) : machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    // Lines paid as 11 or 12 count (and key their group by) the rows of the symbols they stand for.
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Diamond& Machine() const { return machine_; }
    SlotMachineController_Diamond& machine_;
};
