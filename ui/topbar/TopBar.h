#pragma once
// The head-up bar over the lobby ("Home") and every machine screen ("GamePlay", "GamePlay_V" in portrait): the
// coins with a rolling counter, the level and the experience fill with its level-up panel, the buy, profile and
// home buttons, the connection indicator, the settings panel and the timing of interstitial adverts. Each screen
// carries its own bar; the one that woke last is Instance (a handle that reads null once that bar is destroyed,
// so readers treat a destroyed bar as absent).
//
// Lifecycle. Awake sets Instance and registers the bar's bus handlers (the machine screens' "Spin" and "SpinEnd"
// 0.3 s after the start routine has found the zone reply); OnDestroy removes exactly what this bar registered.
// The start routine (Intial) waits for the zone reply, lays the screen's buttons out, sets the settings panel
// up, and raises a local "Svr_ChipsUpdate" and "Svr_ExpsUpdate" that make every display jump to the balance and
// level at the next bus delivery; then it starts the challenge and jackpot set-up and the two advert routines.
// Per frame: CoinUpdate, BuyUpdate, LevelExpUpdate, the challenge bars' updates, the jackpot roll (machines) and
// InterstitialUpdate. Per fixed step in machines: RefreshJackPot, UpdateJackPot.
//
// Coins: a jump (IsToTar) sets the counter at once and shows no "+"; otherwise the counter rolls toward the new
// balance (NumberStep: a tenth of the gap a step, at least 1) and IsAmountAddEffect shows "+change" for 2.2 s.
// Level: divisions in single precision; the fill runs at ProcessSpeed (the gap to the new fill, or 0.1 a second
// when that is not above 0), one level per overflow; the text reads the fill with two decimals and never
// "100.00%" (it reads "99.99%"). Level-up: the panel opens at 0, "LevelUpCollect" leaves at 1 s and
// "LevelUpEffectEnd" at 3.4 s; without a level-up record holding both updates the end is raised at once.
//
// Interstitials (ShowInterstitial and the arrival and idle offers) ask ConfigSettingModel::IsInterstitialValid
// and show through the installed IInterstitialAds; nothing reaches the rule while IsInterstitialBan is set.
//
// The challenge bars (ui/topbar/challenges: the winner, spin-collect, lucky-eggs and card bars) hang on the frame:
// ChallengeJackpotIntial starts the ones the zone reply asks for, each frame runs their fills, and the bars
// register their own bus handlers with the bar's and remove them with it. A bar built without them (no layout)
// has none, and the slots do nothing.
//
// Progressive jackpot (machine screens; TopBarJackpot.cpp, TopBarJackpotRoll.cpp). A room reply with a
// jackpot_info makes JackpotInfoEventData_N (LeftTime counted down on the fixed step); without one every jackpot
// handler returns at once. Bets pick the multiplier: the first BetInfos entry not below the bet, or the minimum
// qualifying entry's for a bet too low; the pools (Pools, a JackpotPoolTicker) are asked for with "generalJackpot"
// and the source "GeneralGetJackPot", the first answer and the one after a broadcast shown at once, later ones
// counted over timeRefreshJackPot; a bet change rescales them locally (a multiplier of 0 cannot be divided by: the
// pools are asked for again and that answer is shown at once). The qualification notice shows once per crossing of
// the minimum bet. Types 2 and 3 roll the tier pictures on a panel beside the reels (JackpotRollState, table in
// TopBarJackpotRoll.cpp); a won jackpot holds the machine (IsGotJackpotResult) until the won panel closes, and
// only then is the kept coin change raised as "Svr_ChipsUpdate". The time running out hides the display, or, while
// a win is rolled or shown, marks IsTimeGone and hides it at the next "Spin" or when the won panel closes.
//
// Jackpot event art (TopBarJackpotArt.cpp): when the lobby knows a machine with a timed jackpot, JackpotIntial
// loads the "Promote" bundle that JackpotsConfig names and keeps a hidden copy of its art in EventBarContainer
// (LumoraEventJackpot_N). The lobby's bar then dresses every tile jackpot bar of the multi-machine type 3 with the
// art's title and background; a machine's bar puts the panel effect on its roll panel and an effect on each roll
// item, and keeps the four tier fires for the won panel. Without the art the jackpot works as before, undressed.
//
// The scene content is built by TopBarLayout; every widget is optional (a missing one is skipped). What the bar
// shows is reported to the screen listener: "TopBar/Coins" when the counter settles on a new text and
// "TopBar/Level" when the level text changes. Waits and tweens run in real time unless said otherwise. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/bus/IEventData.h"
#include "net/ITopBarJackpot.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/jackpot/JackpotPoolTicker.h"

class BetEventData;
class InterstitialConfig;
class JackpotBroadcastEventData;
class JackpotInfoEventData;
class JackpotsConfig;
class LumoraEventData_Jackpot;
class NumberStep;
class Svr_ChipsUpdateEventData;
class WinnerChallengeBar;
class SpinCollectChallengeBar;
class LuckyEggsChallengeBar;
class LumoraChallengeBar;
namespace audio {
class AudioSource;
}
namespace particles {
class ParticleSystem;
}

class TopBar : public engine::Component, public ITopBarJackpot {
public:
    // ---- statics (process-wide)
    static inline engine::Ref<TopBar> Instance;
    static inline bool TopBar_ChallengeJackpotReIntial_Need = false;
    // The placement offered when the next bar starts ("goto_game" or "goto_lobby", set by the machine screen).
    static inline std::string AutoShowInterstitial_placementID;
    // The winner panels the player asked to see from the bar's event panel (emptied by the challenge set-up).
    static inline std::vector<std::int32_t> ShowNewEventIndex;

    static constexpr const char* TypeHome = "Home";
    static constexpr const char* TypeGamePlay = "GamePlay";
    static constexpr const char* TypeGamePlayVertical = "GamePlay_V";
    static constexpr float DelayRegisterSeconds = 0.3f;
    // Where the bar reports what it shows to the screen listener.
    static constexpr const char* ShownCoins = "TopBar/Coins";
    static constexpr const char* ShownLevel = "TopBar/Level";
    // The experience bar's text once its fill stands on the experience the player has.
    static constexpr const char* ShownExp = "TopBar/Exp";
    // The level-up panel as it opens: the level reached and the bonus it shows.
    static constexpr const char* ShownLevelUp = "TopBar/LevelUpBar";
    // Whether the coin display stands on its count's target and has reported it (true for a bar not on screen).
    bool CoinsSettled() const;
    // Whether the coin display is still counting toward a credit it showed as "+coins" (a level-up bonus, a prize)
    // since the last spin started: such a count starts late in its presentation and can outlast it.
    bool CountsCredit() const { return countsCredit_ && !CoinsSettled(); }
    // The level-up bonus the level-up panel shows and has not yet handed to the coin display (its coin flight
    // hands it over 2.4 s into the panel, while the player may already spin again); 0 when none.
    std::int64_t LevelUpBonusHeld() const { return levelUpBonusHeld_; }

    // One level display: the small and the big one are always written together.
    struct LevelGroup {
        engine::Ref<engine::GameObject> LevelBar;
        engine::Ref<engine::Text> LevelTex;
        engine::Ref<engine::Image> ExpIma;
        engine::Ref<engine::RectTransform> ExpImaRect;
        engine::Ref<engine::RectTransform> ExpEffectRectPlaceHolder;
        engine::Ref<particles::ParticleSystem> ExpParticleSystem;
        engine::Ref<particles::ParticleSystem> ExpParticleSystemHead;
        engine::Ref<engine::Text> ExpTex;
        engine::Ref<engine::GameObject> LevelUpBar;
        engine::Ref<engine::RectTransform> LevelUpBgRect;
        engine::Ref<engine::RectTransform> CoinIconRect;
        engine::Ref<engine::Text> LevelUpBonusTex;
    };

    // ---- scene values
    std::string Type = TypeHome;
    engine::Ref<engine::RectTransform> SelfRect;
    engine::Ref<engine::GameObject> BtnProfile;
    engine::Ref<engine::GameObject> BtnHome;
    engine::Ref<engine::RectTransform> NetworkStateRect;
    std::vector<engine::Ref<engine::GameObject>> NetworkStateItemRects;
    engine::Ref<engine::RectTransform> CoinIma;
    engine::Ref<engine::Text> CoinAddTex;
    engine::Ref<engine::RectTransform> CoinAddTexRect;
    engine::Ref<NumberStep> CoinNumberStep;
    engine::Ref<particles::ParticleSystem> CoinParticleSystem;
    engine::Ref<engine::GameObject> CurBuyBtnRect;
    engine::Ref<engine::GameObject> CurBuyEffect;
    engine::Ref<engine::GameObject> CurBuyCNRect;
    LevelGroup Small;
    LevelGroup Big;
    engine::Ref<audio::AudioSource> LevelUpAu;
    engine::Ref<engine::GameObject> TestInputField;
    // The text of the developer test input (its edit ends in OnTestValueEnd).
    std::string TestInputText;

    // Settings panel.
    engine::Ref<engine::RectTransform> BtnSetting;
    engine::Ref<engine::RectTransform> SettingRect;
    engine::Ref<audio::AudioSource> SettingOpenAu;
    engine::Ref<audio::AudioSource> SettingCloseAu;
    std::shared_ptr<engine::Sprite> OnSpr;
    std::shared_ptr<engine::Sprite> OffSpr;
    engine::Ref<engine::Image> MusicOffOnIma;
    engine::Ref<engine::Image> SoundOffOnIma;
    engine::Ref<engine::Image> NoNotificationOffOnIma;
    engine::Ref<engine::Image> NoBroadcastMessageOffOnIma;
    engine::Ref<engine::Text> UIDValueTex;
    engine::Ref<engine::Text> VersionValueTex;

    // ---- state
    engine::Vector2 NetworkStateRectPos{-585.3f, -241.0f};
    std::vector<engine::Ref<particles::ParticleSystem>> GetChipEffectList;
    float BuyEffectDelaySet = 20.0f;
    float BuyEffectDelay = 4.0f;
    std::int32_t CurLevel = 0;
    std::int32_t TarLevel = 0;
    std::int64_t CurExp = 0;
    std::int64_t TarExp = 0;
    std::int64_t TotalExp = 0;
    float Process = 0.0f;
    float ProcessEnd = 0.0f;
    float ProcessSpeed = 0.01f;
    float ProcessDelay = 0.0f;
    std::int64_t SpinCount = 0;
    bool IsChallengeJackpotIntialStart = false;
    engine::Ref<engine::Transform> FrontContainer;
    engine::Ref<engine::Transform> MiddleContainer;
    bool IsSetting = false;
    std::shared_ptr<InterstitialConfig> noOperatingConfig;
    float showInterstitialDelay = 0.0f;
    float deltaUnscaleTime = 0.0f;

    bool IsHome() const { return Type == TypeHome; }
    bool IsGamePlay() const { return Type.find("GamePlay") != std::string::npos; }

    // ---- broadcast tickers (put on the bar by ITopBarTickers' owner; each optional)
    engine::Ref<engine::Component> TopBarBroadcastMessage_N;
    engine::Ref<engine::Component> TopBarBroadcastMessage_R_N;
    // The lobby ticker's rectangle: at TickerFavoPos while the lobby shows its favourites, else TickerHomePos.
    engine::Ref<engine::RectTransform> TopBarBroadcastMessageRect;
    static constexpr engine::Vector2 TickerFavoPos{0.0f, 520.0f};
    static constexpr engine::Vector2 TickerHomePos{0.0f, -80.0f};

    // ---- challenge bars (built by the layout; each optional)
    engine::Ref<engine::RectTransform> EventBarContainer;
    std::unique_ptr<WinnerChallengeBar> WinnerBar;
    std::unique_ptr<SpinCollectChallengeBar> DiamondBar;
    std::unique_ptr<LuckyEggsChallengeBar> EggBar;
    std::unique_ptr<LumoraChallengeBar> LPowerBar;

    TopBar();
    ~TopBar() override;

    // ---- lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // The machine screen's bar answers spins with its timed-jackpot record.
    std::shared_ptr<JackpotInfoEventData> TopBarJackpotInfo() const override { return JackpotInfoEventData_N; }

    engine::Routine Intial();
    engine::Routine DelayRegister();
    engine::Routine ChallengeJackpotIntial();

    // ---- buttons and handlers of the frame
    void OnProfile();
    void OnToHome();
    void OnBuyCoins();
    // The store a buy button opens (the top bar's and the lobby bottom bar's): the running time-limited store
    // (Type 1 feature, 2 wheel, 3 festival, at least 1 s left) when its scene is not showing and its "Promote"
    // bundle is cached, else the coin store. False, and nothing opens, until the purchase catalogue is ready.
    static bool OpenStore();
    void OnTestValueEnd();
    std::shared_ptr<IEventData> OnLoginLoadingComplete(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnGetChipEffect(const std::shared_ptr<IEventData>& data);
    // Arrival particles at `at`: a copy of CoinParticleSystem placed at its origin, stepped in real time with
    // GetChipEffectList and ended by a one-second game-time tween.
    void ArrivalEffect(engine::Transform& at);
    std::shared_ptr<IEventData> OnSetChip(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnSetLevelExp(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnLevelUpEffect(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnSpinStart(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnFreeSpinEndEndTip(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnSvr_RequestServerState(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnLoadingLoginLost(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnFavoMachinesClick(const std::shared_ptr<IEventData>& data);

    // ---- per-frame parts
    void CoinUpdate();
    void BuyUpdate();
    void LevelExpUpdate();
    void LevelExpRefresh();

    // ---- challenge bars (TopBarChallenges.cpp)
    // Hide all: the big level display shown, the small one and every bar hidden.
    void ChallengeBarIntial();
    // The small level display shown and the big one hidden, or the other way round.
    void ShowLevelSmall(bool small);
    virtual void OnWinnerChallengeReward();
    virtual void SpinCollectChallengeIntial();
    virtual void LuckyEggsChallengeIntial();
    virtual void LumoraChallengeIntial();
    // TokenUpdate, EggEnergyUpdate and LPowerUpdate, in this order.
    virtual void ChallengeBarsUpdate();

    // ---- settings panel
    void SettingIntial();
    void OnSetting();
    void OnSettingClose();
    void OnMusic();
    void OnSound();
    void OnNoNotification();
    void OnNoBroadcast();
    void OnRate();
    void OnSupport();
    void OnFacebookPage();
    void OnPrivacy();
    // The user id and version texts, at set-up and after every login.
    void SettingTextsRefresh();

    // ---- interstitials
    void ShowInterstitial(const std::string& placementID, std::int32_t param, float waitTime);
    engine::Routine ShowInterstitial_Process(std::string placementID, std::int32_t param, float waitTime);
    engine::Routine AutoShowInterstitial();
    engine::Routine CheckInterstitial();
    void InterstitialUpdate();

    // ---- progressive jackpot
    static inline std::shared_ptr<::JackpotsConfig> JackpotsConfig;
    static constexpr const char* JackpotSource = "GeneralGetJackPot";
    static constexpr int timeRefreshJackPot = 30;
    static constexpr const char* enableInfo = "You are now playing for the jackpot!";
    static constexpr const char* disableInfo =
        "You bet is too low to play for the jackpot. Bet <color=#FFFF00FF>{0}</color> to play for the jackpot!";
    static constexpr const char* disableInfoMul = "Minimum bet of {0} to qualify for the jackpot.";

    // Scene references (all optional).
    engine::Ref<engine::GameObject> BuyBar, BuyBtn, JackpotBar, InfoPanel;
    engine::Ref<engine::Text> JackpotValue, InfoText;
    engine::Ref<engine::Image> JackpotSign;
    engine::Ref<engine::GameObject> JackportBarThree, InfoPanelThree, JackportBarFour, InfoPanelFour;
    std::vector<engine::Ref<engine::Text>> JackpotValuesThree, JackpotValuesFour;
    std::vector<engine::Ref<engine::GameObject>> MaskThree, MaskFour;
    engine::Ref<engine::Text> InfoTextThree, InfoTextFour;
    engine::Ref<engine::RectTransform> ArrowFour;
    engine::Ref<engine::GameObject> JackportPanel, JackportRollItem, JackportGetItem, JackportGetItemSingle;
    std::vector<std::shared_ptr<engine::Sprite>> JackportRollSprites, JackportGetSprites;
    std::shared_ptr<engine::Sprite> EnableJackpotSprite, DisableJackpotSprite;
    engine::Ref<audio::AudioSource> ReelAudio, ReelStopAudio, GetJackpotAudio;

    std::shared_ptr<JackpotInfoEventData> JackpotInfoEventData_N;
    std::int32_t Bet = 0;
    std::shared_ptr<BetEventData> BetEventData_N;
    std::int32_t BetIndex = -1;
    double ValidMultiplier = 0.0;
    bool isfirstBet = true;
    bool isfirstcheck = true;
    bool lastabled = false;
    bool isChangeBet = false;
    JackpotPoolTicker Pools;
    std::int32_t JackpotRollState = 0;
    engine::Ref<engine::GameObject> jackPanel;
    std::vector<engine::Ref<engine::GameObject>> jackpotRolls;
    std::vector<engine::Ref<engine::Image>> JackpotRollImages;
    std::vector<std::int32_t> rdmRollsIndex;
    std::int32_t rollIndex = 0;
    float spinYOffset = 0.0f;
    float delayRollResult = 0.0f;
    std::int32_t PosYBottom = -300;
    std::int32_t PosYDelta = 200;
    float ReelJackpotSpeedY = 3500.0f;
    float ReelGetJackpotSpeedY = 400.0f;
    float ReelZeroOffect = 60.0f;
    engine::Ref<engine::GameObject> jackportGetItem;
    engine::Ref<engine::Transform> jackportTransform;
    engine::Ref<NumberStep> numberStep;
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> JackpotChipsUpdateEventData;
    bool isHidePanelFour = false;
    // The jackpot event art: the configuration's entry and the player record's (filled once per run), the hidden
    // copy of the art's holder, and what the machine's bar took from it.
    static inline std::shared_ptr<::LumoraEventData_Jackpot> LumoraEventData_Jackpot;
    engine::Ref<engine::Component> LumoraEventJackpot_N;
    engine::Ref<engine::GameObject> JackpotPanelEffect;
    std::vector<engine::Ref<engine::GameObject>> JackpotRollEffect;
    std::vector<engine::Ref<engine::GameObject>> JackportGetEffect;
    static constexpr const char* JackpotArtKind = "Promote";
    static constexpr float JackpotArtRetrySeconds = 0.4f;
    static constexpr float JackpotArtDownloadRetrySeconds = 0.2f;
    static constexpr float JackpotArtHomeDelay = 0.3f;
    static constexpr float JackpotArtMachineDelay = 1.5f;

    void JackpotIntial();
    engine::Routine JackpotProcess();
    engine::Routine ABLumoraEventJackpotBuildServer();
    void RefreshJackPot();
    void UpdateJackPot();
    void UpdateJackPotRollItem();
    void HideJackpotInfo();
    void OnTogglePanelFour();
    void OnEffectClick(engine::GameObject* go);
    void DestoryGetItem();
    std::shared_ptr<IEventData> OnJackpotBet(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnGameRommJoinDone(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnGeneralGetJackPot(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnSpin(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnSpinEnd(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnJackpotBroadcastMessage(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnSvr_JackpotBonusCollect(const std::shared_ptr<IEventData>& data);
    engine::Routine DelayShowGetJackpotPanel();
    engine::Routine ShowGetJackpotPanel();

private:
    using Handler = std::shared_ptr<IEventData> (TopBar::*)(const std::shared_ptr<IEventData>&);
    void ChallengeBarsListen(bool listen);
    void Listen(const char* eventName, Handler handler);

    engine::Routine CoinAddTexEffect();
    engine::Routine BuyEffectStart();
    engine::Routine ExpParticleSystemHeadHide();
    engine::Routine OnBonusLevelUpCollect();
    void EndChipEffect(const engine::Ref<particles::ParticleSystem>& effect);
    void LevelUpClose();
    void ReportCoins();
    void SettingOpen();
    void SettingCloseAnimated();
    void SwitchPicture(engine::Image* picture, bool showOn) const;
    void PlayButtonSound() const;
    // Progressive jackpot parts.
    void RequestPools(std::int32_t bet);
    void ShowJackpotDisplay(bool shown);
    void WriteJackpotTexts();
    void JackpotNotice(bool qualifies);
    void PopInfo(engine::GameObject* bubble);
    void BuildRollPanel();
    void MoveRoll(std::size_t moving, float y);
    float RollY(std::size_t item) const;
    void SetHoldMachine(bool hold);
    void CloseGetItem(float hold);
    // The art's effects on the lobby's tile bars and on the machine's roll panel.
    void DressHomeJackpotBars();
    void DressRollPanel();
    // Shows or hides the panel effect and every roll item's effect.
    void ShowRollEffects(bool panel, bool items);
    // The art read from LumoraEventJackpot_N.
    struct JackpotArtTemplates {
        engine::Ref<engine::GameObject> HomeJackpotTitleEffect, HomeJackpotBgEffect, JackpotRollItemEffect,
            JackpotPanelEffect;
        std::vector<engine::Ref<engine::GameObject>> Fires;
    };
    JackpotArtTemplates jackpotArt_;
    // The order of the roll items from the lowest (the one that moves first).
    std::vector<std::size_t> rollOrder_;
    bool closingGetItem_ = false;
    std::int64_t wonAmount_ = 0;

    std::vector<std::pair<std::string, Dispatcher::DispatchEventHandler>> registered_;
    // The coin and level texts last reported: a report is made when the text changes.
    std::string reportedCoins_;
    bool countsCredit_ = false;
    std::int64_t levelUpBonusHeld_ = 0;
    std::string reportedLevel_;
    std::string reportedExp_;
};
