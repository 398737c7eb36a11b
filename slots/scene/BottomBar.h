#pragma once
// The control strip under the reels of the machine screen: the bet steps with "-", "+" and max bet, the spin
// button (spin, stop, auto-spin stop) with its hold that opens the auto-spin choices, turbo, the info button, the
// win counter, the free-spin / re-spin counter, the auto-spin counter and the video-bonus button. One bar per
// machine screen; the one awake is Instance (reads null once it is destroyed). "GamePlay_V" is the portrait bar.
//
// The bar decides nothing about spins: it sends "Spin" (with its bet record), "SpinStop", "SpinAuto" and
// "SpinAutoStop" to the machine controller and follows the machine's spin record, which comes with every spin
// event. Every bet change sends "Bet" first; the machine spins with the last one.
//
// Bet steps: the room's bet options ("BetConfig"), limited to the highest step the player's level allows.
// Every refresh clamps the step into the option list (a step outside it is logged), so no bet outside the list
// reaches the machine; with no options at all the step buttons are disabled and no "Bet" is sent. The step is
// remembered in the player's record of the machine (LastBetindex).
//
// Spin button, by the machine's state:
//   idle                                   spin look, enabled    press sends "Spin"
//   base spin, result awaited              spin look, disabled
//   base spin, result arrived              stop look, enabled    press sends "SpinStop"
//   auto-spin, result awaited              auto look, disabled
//   auto-spin, result arrived / between    auto look, enabled    press sends "SpinAutoStop"
//   free or re-spins, result awaited       stop look, disabled
//   free or re-spins, result arrived       stop look, enabled    press sends "SpinStop"
//   feature pending after "SpinEnd"        unchanged, disabled through "BottomOpEnable"
// Holding the button longer than SpinHoldDelaySet (outside features and auto-spin) opens the auto-spin choices
// and swallows the click that ends the hold; choosing a count sends "SpinAuto" and switches turbo on.
//
// Video bonus: re-evaluated at every "Svr_BonusVideoEnable" (a non-paying player with enough login days, the
// configuration showing it in machines, a bonus left today, a video available and playable through the installed
// IRewardedVideos); while available it slides in every SpaceSeconds_GamePlay and stays StaySeconds_GamePlay. A
// press plays the video; the watched video is claimed ("claimVideoBonus"); the reward's arrival raises
// "BonusVideoCollect" (the screen's coin flight) and, 1.6 s later, the reward's coin update. Rewards and videos
// of another place than "BottomBar_GamePlay" are ignored.
//
// The scene content is built by BottomBarLayout; every widget is optional (a missing one is skipped). The bet as
// the bar shows it is reported to the screen listener at "BottomBar/Bet" whenever the total-bet text changes. A spin
// the server refused because its store kept nothing is said on the bar (RefusalNote at ShownRefusal) until the next
// spin starts; a feature command of the machine's room refused so, at ShownFeatureRefusal.
// All waits and animations run in real time. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/symbols/IWinCounterTarget.h"

class BetEventData;
class SpinEventData;
class NumberStepWin;
class VideoBonusConfig;
namespace ProtoMessage {
class BetConfig;
}
namespace skeleton {
class SkeletonGraphic;
}

class BottomBar : public engine::Component {
public:
    using EventResult = std::shared_ptr<IEventData>;
    using Clip = std::shared_ptr<audio::AudioClip>;

    static inline engine::Ref<BottomBar> Instance;

    static constexpr const char* TypeVertical = "GamePlay_V";
    // Where the bar reports the total bet it shows.
    static constexpr const char* ShownBet = "BottomBar/Bet";
    // Where the bar says why the server refused a spin it could not store (RefusalNote), until the next spin.
    static constexpr const char* ShownRefusal = "BottomBar/RefusalNote";
    // Where it says so for a feature command of the machine (a pick, a wheel, a choice) the server could not store.
    static constexpr const char* ShownFeatureRefusal = "BottomBar/FeatureRefusalNote";
    // The command whose refusal the note says; empty while none shows.
    const std::string& RefusedCommand() const { return refusedCommand_; }
    // The video record's place for a video started from this bar.
    static constexpr const char* VideoPlace = "BottomBar_GamePlay";
    static constexpr float BetMaxEffectSeconds = 1.3f;
    // The video button's slide: in to x 0, out to +-169, each 1 s; hidden 1.4 s after the slide-out starts.
    static constexpr float VideoSlideSeconds = 1.0f;
    static constexpr float VideoSlideOutX = 169.0f;
    static constexpr float VideoHideSeconds = 1.4f;
    // The "+N" label of added free spins or re-spins.
    static constexpr float CountAddStartY = 30.0f;
    static constexpr float CountAddEndY = 160.0f;
    static constexpr float CountAddDelay = 0.6f;
    static constexpr float CountAddSeconds = 1.2f;
    static constexpr float CountAddEndAlpha = 0.2f;

    // ---- bet (fields in their documented order)
    engine::Ref<engine::RectTransform> BetBarRect;
    bool IsAllLine = false;
    std::int32_t BetBase = 1;
    std::shared_ptr<ProtoMessage::BetConfig> BetConfig;
    std::int32_t BetIndexLimit = 0;
    std::int32_t BetIndex = 0;
    std::int32_t BetLine = 1;
    engine::Color BetEnoughColor = engine::Color::white();
    engine::Color BetNotEnoughColor = {1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Text> BetTotalTex, BetDetailTex;
    engine::Ref<engine::Button> BtnBetSub, BtnBetAdd, BtnBetMax;
    bool IsBetMax = false;
    engine::Ref<engine::GameObject> BtnBetMaxEffect;
    std::vector<Clip> BetAuList;
    Clip BetMaxAu;
    std::shared_ptr<::BetEventData> BetEventData;

    // ---- spin, counters
    std::string BottomBarType;
    engine::Ref<engine::Image> BgIma;
    bool IsBottomOpEnable = false;
    engine::Ref<engine::Button> SlotInfoBtn;
    engine::Ref<engine::GameObject> WinContainer;
    engine::Ref<NumberStepWin> WinNumberStep;
    std::shared_ptr<engine::Sprite> SpinSprite, SpinOnSprite, SpinGraySprite;
    std::shared_ptr<engine::Sprite> SpinStopSprite, SpinStopOnSprite, SpinStopGraySprite;
    engine::Ref<engine::Button> BtnSpin;
    engine::Button::SpriteState spriteStateSpin;
    std::shared_ptr<SpinEventData> spinEventData;
    bool IsSpining = false;
    Clip SpinAu, SpinAutoAu, TurboAu;
    std::shared_ptr<engine::Sprite> SpinTurboOff, SpinTurboOn;
    engine::Ref<engine::Button> SpinTurboBtn;
    engine::Ref<engine::GameObject> SpinEffect;
    engine::Ref<engine::GameObject> FreeSpinCountBar;
    engine::Ref<engine::Text> FreeSpinTipTex, FreeSpinCountTex;
    engine::Ref<engine::RectTransform> FreeSpinCountAddTexRect;
    engine::Ref<engine::Text> FreeSpinCountAddTex;
    engine::Ref<engine::GameObject> AutoSpinCountGo;
    engine::Ref<engine::Text> AutoSpinCountTex;
    engine::Ref<engine::GameObject> SpinAutoItemsGo;
    bool IsSpinHold = false;
    bool IsSpinCancel = false;
    float SpinHoldDelaySet = 1.2f;
    float spinHoldDelay = 0.0f;

    // ---- video bonus
    std::shared_ptr<::VideoBonusConfig> VideoBonusConfig_N;
    engine::Ref<engine::GameObject> BonusVideoGo;
    engine::Vector2 BonusVideoGoPos = {-573.0f, 0.0f};
    engine::Ref<engine::RectTransform> BonusVideoGoContainer;
    engine::Ref<engine::RectTransform> BonusVideoContainer;
    bool IsBonusVideoEnbale = false;
    engine::Ref<engine::Button> BonusVideoBtn;
    engine::Ref<skeleton::SkeletonGraphic> BonusVideoEffect;
    float BonusVideoShowdelay = 0.0f;
    engine::Ref<engine::GameObject> CoinGetEffectVideoStartPlaceHolder;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- bet
    EventResult OnBetConfig(EventResult data);
    EventResult OnBetSet(EventResult data);
    EventResult OnLevelUpSet(EventResult data);
    void BetEnoughRefresh();
    void BetSub();
    void BetAdd();
    void BetMax();
    void BetRefresh(bool IsEffect, std::int32_t type, std::int32_t betSpecial);
    void SetBetBase(std::int32_t betBase);
    void BetSubEnable(bool IsEnable);
    void BetAddEnable(bool IsEnable);
    void BetMaxEnable(bool IsEnable);
    void BetIntial();

    // ---- controls wired in the scene
    void OnSpin();
    void OnTurbo();
    void OnSlotInfo();
    void OnSpinAuto(std::int32_t Count);

    // ---- bus handlers of the spin half
    EventResult OnBgPress(EventResult data);
    EventResult OnBgDrag(EventResult data);
    EventResult OnBgRelease(EventResult data);
    EventResult OnBottomOpEnable(EventResult data);
    EventResult OnWinSetToTar(EventResult data);
    EventResult OnSpinStart(EventResult data);
    EventResult OnSpinRefused(EventResult data);
    EventResult OnSpinStopEnable(EventResult data);
    EventResult OnSpinStopStart(EventResult data);
    EventResult OnSpinEnd(EventResult data);
    EventResult OnFreeSpinAddEffect(EventResult data);
    EventResult OnSpinFreeStartStartTip(EventResult data);
    EventResult OnSpinFreeStartEndTip(EventResult data);
    EventResult OnSpinFreeCountRefresh(EventResult data);
    EventResult OnSpinFreeEndBackToGame(EventResult data);
    EventResult OnReSpinAddEffect(EventResult data);
    EventResult OnSpinReStartStartTip(EventResult data);
    EventResult OnSpinReStartEndTip(EventResult data);
    EventResult OnSpinReCountRefresh(EventResult data);
    EventResult OnSpinReEndBackToGame(EventResult data);
    EventResult OnSuperSpinStart(EventResult data);
    EventResult OnSuperSpinEnd(EventResult data);
    EventResult OnSpinAutoHold(EventResult data);
    EventResult OnSpinAutoEvent(EventResult data);
    EventResult OnSpinAutoStop(EventResult data);

    // ---- win counter (machines and pop-ups)
    bool IsWinEffectComplete() const;
    void WinSetByValue(std::int64_t value, bool isDelta, bool isToTar);
    void WinSetStart(const SpinEventData* record);
    void WinSetEnd(const SpinEventData* record);
    void WinIntial();
    engine::Vector3 WinPosition() const;
    void SetWinEffectDelay(float delayTime);

    void SpinEnable(bool IsEnable);
    void TurboEnable(bool IsEnable);
    void SlotInfoEnable(bool IsEnable);
    void TurboStateRefresh();

    // ---- video bonus
    EventResult OnSvr_BonusVideoEnable(EventResult data);
    EventResult OnSvr_BonusVideo(EventResult data);
    EventResult OnSvr_BonusVideoCollect(EventResult data);
    void BonusVideoEffectUpdate();
    void OnVideoBonusView();

private:
    enum class Look { Spin, Stop, Auto };

    // The installed win-display target of flying symbols.
    class WinTarget : public IWinCounterTarget {
    public:
        explicit WinTarget(BottomBar& bar) : bar_(bar) {}
        engine::Transform* WinContainer() const override;

    private:
        BottomBar& bar_;
    };

    void Intial();
    void SpinIntial();
    void RegisterHandlers(bool add);
    EventResult OnBetEnough(EventResult data);
    std::int32_t StepCount() const;
    std::int32_t LevelLimit() const;
    void BetTexts();
    void ShowTotal(const std::string& text);
    void ReportTotal();
    void PlayStepSound();
    engine::Routine BetMaxEffect();

    void SetLook(Look look);
    void Ordinary();
    void Feature(const SpinEventData& record);
    void AutoCounter(const SpinEventData* record);
    void FreeSpinCountText(const SpinEventData& record);
    void ShowAutoItems(bool show);
    void SpinHoldUpdate();
    void SpinEffectUpdate();
    void SpinOrAuto(const SpinEventData& record);
    void Between(Look look, bool enabled, const SpinEventData* counted);
    void CountAddEffect(const std::string& label, const char* endEvent);
    void WinShow(bool show);
    void WinRoll(std::int64_t target, const SpinEventData* record);
    static std::int64_t RunningTotal(const SpinEventData& record);
    void KeepIfNone(const EventResult& data);
    void Keep(const EventResult& data);

    bool IsVideoOffered() const;
    void BonusVideoButtonEnable(bool IsEnable);
    void BonusVideoSlide(engine::Routine routine);
    engine::Routine BonusVideoShowEffect();
    engine::Routine BonusVideoHideEffect();
    engine::Routine BonusVideoEffectProcess();

    WinTarget winTarget_{*this};
    engine::Coroutine betMaxEffect_;
    engine::Coroutine videoSlide_;
    std::string totalBet_;
    std::string shownBet_;
    // A re-spin series outside free spins has just ended: the win counter shows its coins until the next spin, also
    // while the start pop-up of free spins won with it is open.
    bool reSpinCoinsShown_ = false;
    // The refusal note shows (OnSpinRefused).
    bool refusalShown_ = false;
    std::string refusedCommand_;
};
