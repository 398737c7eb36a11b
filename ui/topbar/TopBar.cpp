/*
 * Drives the bar at the top of the lobby and the machine screens: coin balance, level and
 * experience, level-up panel, buy button, connection indicator and the start of the challenge and
 * jackpot bars. Awake registers bus handlers, and Start runs a coroutine that waits for the login
 * reply, lays the bar out and sends the starting coins and experience over the bus, so they arrive
 * by the same handlers as later server updates. Those handlers mostly set targets, and Update then
 * moves the shown values and the particles towards them in real time. Settled values go to the
 * ScreenListener when their text changes. The login reply in ClientBase must exist before the
 * challenge setup reads it, and a lost login makes that setup run again.
 */
#include "ui/topbar/TopBar.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_ExpsUpdateEventData.h"
#include "app/replies/Svr_NetworkEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "app/text/NumberFormatter.h"
#include "app/text/UIExtension.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/topbar/ITopBarLobby.h"
#include "ui/topbar/ITopBarStores.h"
#include "ui/topbar/challenges/WinnerChallengeBar.h"
#include "ui/widgets/LevelExpRoll.h"

using AppUtilities::Debugger;

namespace {

// The level-up panel's times in real seconds: its pop open or shut, the wait before the bonus is
// collected, the coins' flight and the hold after it. Closing starts 1.0 + 1.4 + 1.0 = 3.4 seconds
// after the sequence begins.
constexpr float kPopSeconds = 0.45f;
constexpr float kCollectDelay = 1.0f;
constexpr float kFlightSeconds = 1.4f;
constexpr float kPanelHold = 1.0f;
// The coin update's command of the level-up bonus, which the machine screen hands the display after its flight.
constexpr const char* kLevelUpBonusCause = "levelUpBonus";
constexpr float kBuyGlintSeconds = 3.0f;
constexpr float kHeadHideDelay = 0.2f;
// Seconds between two looks for the login reply while the challenge setup waits for it.
constexpr float kChallengeRetry = 0.2f;
constexpr float kJackpotDelay = 0.5f;
// Place of the home button on the portrait machine bar; x is negated and, on screens with a ratio
// below 1, divided by that ratio.
constexpr float kPortraitButtonY = -88.3f;
constexpr float kPortraitButtonX = 360.0f;

// Gives null for null data and for an event of another type, so a handler needs one null check for
// both.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<IEventData>& data) {
    return std::dynamic_pointer_cast<T>(data);
}

// Accepts null, so callers need not check for parts that a given bar does not have.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
// Reads the object's own flag, not its parents': a part switched on under a sleeping bar still
// counts as active.
bool ActiveSelf(engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

void Navigate(const std::string& scene) {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(scene);
}

// Steps a particle system shown in real time (children with it, no restart).
void StepParticles(particles::ParticleSystem* system, float seconds) {
    // Without a restart each call goes on from where the last one stopped; a system hidden by
    // itself or by a parent is left where it is.
    if (system != nullptr && system->gameObject()->activeInHierarchy()) system->Simulate(seconds, true, false);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void TopBar::Listen(const char* eventName, Handler handler) {
    // The same bound handler is registered and remembered, because OnDestroy has to hand it back
    // to unregister it. Handlers added outside this method would stay on the bus after the bar is
    // gone.
    Dispatcher::DispatchEventHandler bound(this, handler);
    Dispatcher::Register(eventName, bound);
    registered_.emplace_back(eventName, bound);
}

// Registration happens here and not in Start, so that the bar already listens when Intial sends
// the starting coins and experience over the bus. The latest bar to wake becomes Instance.
void TopBar::Awake() {
    Instance = this;
    ChallengeBarsListen(true);
    Listen(EventName::LoginLoadingComplete, &TopBar::OnLoginLoadingComplete);
    Listen(UiEvents::CoinGetEffect, &TopBar::OnGetChipEffect);
    Listen(NetEvents::Svr_ChipsUpdate, &TopBar::OnSetChip);
    Listen(NetEvents::Svr_ExpsUpdate, &TopBar::OnSetLevelExp);
    Listen(UiEvents::LevelUpEffect, &TopBar::OnLevelUpEffect);
    Listen(UiEvents::SpinStart, &TopBar::OnSpinStart);
    Listen(UiEvents::SpinFreeEndEndTip, &TopBar::OnFreeSpinEndEndTip);
    Listen(NetEvents::Svr_RequestServerState, &TopBar::OnSvr_RequestServerState);
    Listen(NetEvents::LoadingLoginLost, &TopBar::OnLoadingLoginLost);
    if (IsHome()) Listen(UiEvents::FavoMachinesClick, &TopBar::OnFavoMachinesClick);
    // The jackpot service and its events belong to machine bars; a lobby bar neither installs
    // itself nor listens to them.
    if (IsGamePlay()) {
        ServiceSlot<ITopBarJackpot>::Install(this);
        Listen(UiEvents::Bet, &TopBar::OnJackpotBet);
        Listen(NetEvents::Svr_GameRoomJoined, &TopBar::OnGameRommJoinDone);
        Listen(JackpotSource, &TopBar::OnGeneralGetJackPot);
        Listen(NetEvents::JackpotBroadcastMessage, &TopBar::OnJackpotBroadcastMessage);
        Listen(NetEvents::Svr_JackpotBonusCollect, &TopBar::OnSvr_JackpotBonusCollect);
    }

    // Lowers the portrait bar below the screen's unusable top edge: a safe offset of 40 gives y =
    // -40, while zero or a negative offset leaves it at 0.
    if (Type == TypeGamePlayVertical && SelfRect != nullptr) {
        const float safe = ConfigSceneModel::SafeOffsetY();
        SelfRect->anchoredPosition = {0.0f, safe > 0.0f ? -safe : 0.0f};
    }
}

void TopBar::Start() {
    // The callback closes a running credit and reports the balance, which lets CoinsSettled see
    // the final text as reported.
    if (CoinNumberStep != nullptr)
        CoinNumberStep->SetTared([this] {
            countsCredit_ = false;
            ReportCoins();
        });
    StartCoroutine(Intial());
}

// Takes the bar off the bus before it goes, including the handlers DelayRegister added later; a
// handler left behind would be called on a destroyed bar.
void TopBar::OnDestroy() {
    ServiceSlot<ITopBarJackpot>::Uninstall(this);
    for (const auto& [name, handler] : registered_) Dispatcher::Unregister(name, handler);
    registered_.clear();
    ChallengeBarsListen(false);
    tween::TweenManager::Kill(this);
}

void TopBar::Update() {
    CoinUpdate();
    BuyUpdate();
    LevelExpUpdate();
    ChallengeBarsUpdate();
    if (IsGamePlay()) UpdateJackPotRollItem();
    InterstitialUpdate();
}

// The jackpot values advance on the fixed step, on machine bars alone; the rolling jackpot item
// moves in Update with the frames.
void TopBar::FixedUpdate() {
    if (!IsGamePlay()) return;
    RefreshJackPot();
    UpdateJackPot();
}

// Sets the bar up once the login reply is there. Until then it looks again each frame, because the
// starting balance, level and challenge choice all come from that reply.
engine::Routine TopBar::Intial() {
    while (ClientBase::JoinZoneResp_N == nullptr) co_await engine::NextFrame();
    SpinCount = 0;
    if (IsHome()) {
        SetActive(BtnProfile, true);
        SetActive(BtnHome, false);
    } else if (IsGamePlay()) {
        engine::Transform* parent = transform()->parent();
        engine::Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
        // Front and Middle are looked up beside the bar's parent, hence the climb of two levels.
        // With a shallower hierarchy both containers keep their earlier values.
        if (grandparent != nullptr) {
            FrontContainer = grandparent->Find("Front");
            MiddleContainer = grandparent->Find("Middle");
        }
        StartCoroutine(DelayRegister());
        SetActive(BtnProfile, false);
        SetActive(BtnHome, true);
        SetActive(TestInputField, false);
    }
    SetActive(CurBuyCNRect, false);
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    if (Type == TypeGamePlayVertical && BtnHome != nullptr) {
        // On screens with a ratio below 1 the offset grows to match: a ratio of 0.8 puts x at -360
        // / 0.8 = -450, and a ratio of 1 or more leaves it at -360. The network indicator below
        // follows the same rule.
        if (auto* rect = BtnHome->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {ratio < 1.0f ? -kPortraitButtonX / ratio : -kPortraitButtonX, kPortraitButtonY};
    }
    SettingIntial();
    if (NetworkStateRect != nullptr) {
        NetworkStateRect->anchoredPosition = {ratio < 1.0f ? NetworkStateRectPos.x / ratio : NetworkStateRectPos.x,
                                              NetworkStateRectPos.y};
    }

    const auto zone = ClientBase::JoinZoneResp_N;
    // The starting values travel as ordinary server updates, so other listeners on the bus receive
    // them too. IsToTar makes the displays jump to the value instead of counting up from zero.
    auto chips = std::make_shared<Svr_ChipsUpdateEventData>();
    chips->IsToTar = true;
    chips->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    chips->UpdateChipsResp_N->finalChips = zone->chips;
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, chips);
    auto exps = std::make_shared<Svr_ExpsUpdateEventData>();
    exps->IsToTar = true;
    exps->UpdateExpResp_N = std::make_shared<ProtoMessage::UpdateExpResp>();
    exps->UpdateExpResp_N->exp = zone->exp;
    exps->UpdateExpResp_N->needexp = zone->need_exp;
    exps->UpdateExpResp_N->gamelevel = zone->game_level;
    Dispatcher::Dispatch(NetEvents::Svr_ExpsUpdate, exps);

    // ChallengeJackpotIntial returns at once while this flag is set, so it has to be cleared
    // before the start below.
    IsChallengeJackpotIntialStart = false;
    StartCoroutine(ChallengeJackpotIntial());
    StartCoroutine(CheckInterstitial());
    StartCoroutine(AutoShowInterstitial());
}

// Spin and SpinEnd are heard only after DelayRegisterSeconds of real time; these two handlers do
// not see spins announced before that. Listen still records them for OnDestroy.
engine::Routine TopBar::DelayRegister() {
    co_await engine::WaitForSecondsRealtime(DelayRegisterSeconds);
    Listen(UiEvents::Spin, &TopBar::OnSpin);
    Listen(UiEvents::SpinEnd, &TopBar::OnSpinEnd);
}

// Picks the challenge bars from the login reply, then starts the jackpot. The flag is set before
// the first wait, so a second call made while this one waits ends at once; OnLoadingLoginLost
// clears it for the next login.
engine::Routine TopBar::ChallengeJackpotIntial() {
    if (IsChallengeJackpotIntialStart) co_return;
    IsChallengeJackpotIntialStart = true;
    while (ClientBase::JoinZoneResp_N == nullptr) co_await engine::WaitForSecondsRealtime(kChallengeRetry);
    const auto zone = ClientBase::JoinZoneResp_N;
    if (zone->top_bar_activity == 1) {
        ShowNewEventIndex.clear();
        OnWinnerChallengeReward();
    }
    // An uncollected reward brings this challenge up even when another activity is chosen:
    // activity 1 with a reward above zero sets up both the winner challenge and this one.
    if (zone->top_bar_activity == 2 || zone->spin_collect_rewad > 0) SpinCollectChallengeIntial();
    if (zone->top_bar_activity == 3) LuckyEggsChallengeIntial();
    if (zone->top_bar_activity == 4) LumoraChallengeIntial();
    // The jackpot comes half a second after the challenge bars, and is left out when the server
    // has given no jackpot times.
    co_await engine::WaitForSecondsRealtime(kJackpotDelay);
    if (!ClientBase::JackpotTimeDelta.empty()) JackpotIntial();
}

// ---------------------------------------------------------------- buttons

void TopBar::PlayButtonSound() const { AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f); }

void TopBar::OnProfile() {
    Navigate(ConfigSceneModel::Profile);
    PlayButtonSound();
}

// In the lobby the home button stands for leaving the favourites view, so it acts only while that
// view is shown; on a machine it asks over the bus to go back to the lobby.
void TopBar::OnToHome() {
    if (IsHome()) {
        ITopBarLobby& lobby = ServiceSlot<ITopBarLobby>::Get();
        if (lobby.BottomBarHomeExists() && lobby.IsFavo()) lobby.OnFavoBtn(false);
    } else {
        Dispatcher::Dispatch(UiEvents::BackToHome);
    }
    PlayButtonSound();
}

// Opens a store and tells whether it did. False means purchases are not initialised yet and
// nothing was opened. A running time-limited offer is preferred if its type is known, its opener
// flag is not already set and its bundle is cached; otherwise the ordinary store opens.
bool TopBar::OpenStore() {
    if (!ServiceSlot<IPurchaseService>::Get().IsIAPIntial()) return false;
    ITopBarStores& stores = ServiceSlot<ITopBarStores>::Get();
    const auto& limited = ClientBase::StoreSpecialTimeLimitEventData_N;
    if (limited != nullptr && limited->TimeLeft >= std::chrono::seconds(1) && limited->Type >= 1 &&
        limited->Type <= 3 && !stores.StoreSpecialTimeLimitIsShow()) {
        static const char* const kStores[] = {"StoreSpecialTimeLimit_Feature_Store",
                                              "StoreSpecialTimeLimit_Wheel_Store",
                                              "StoreSpecialTimeLimit_Festival_Store_Normal"};
        static const char* const kPromotions[] = {"StoreSpecialTimeLimit_Feature", "StoreSpecialTimeLimit_Wheel",
                                                  "StoreSpecialTimeLimit_Festival"};
        // Types count from 1 and the two tables from 0, in matching order: type 2 gives index 1,
        // the Wheel entry in both. The range check above keeps the index within 0 to 2.
        const int index = limited->Type - 1;
        const auto promotion = ConfigSettingModel::PromoteConfigGet(std::string(kPromotions[index]));
        // The exact promotion version has to be cached already; a missing promotion record or an
        // uncached bundle falls through to the ordinary store.
        if (promotion != nullptr &&
            ServiceSlot<IBundleService>::Get().IsVersionCached(
                "Promote", LowerCase(promotion->PromoteName.value_or("")), promotion->PromoteVersion)) {
            // The flags are set before the navigation so that the opened scene can read which
            // offer it is to show.
            stores.SetStoreSpecialTimeLimit(true, kStores[index]);
            Navigate(ConfigSceneModel::StoreSpecialTimeLimit);
            return true;
        }
    }
    Navigate(ConfigSceneModel::Store);
    return true;
}

void TopBar::OnBuyCoins() {
    // Auto-spin is stopped only when a store really opens; a press before purchases are ready
    // leaves it running.
    if (OpenStore()) Dispatcher::Dispatch(UiEvents::SpinAutoStop);
}

// Replaces the client's test data with the typed text cut at each '#'. Empty pieces are kept:
// "12#7##3" gives "12", "7", "" and "3", and an empty field gives one empty entry. The index
// returns to 0 so that it points at the new list's first entry.
void TopBar::OnTestValueEnd() {
    ClientGameSlot* client = ClientGameSlot::Instance;
    if (client == nullptr) {
        Debugger::Warn("TopBar OnTestValueEnd : no game-server client");
        return;
    }
    if (!client->TestDataList) client->TestDataList.emplace();
    client->TestDataList->clear();
    client->TestDataIndex = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = TestInputText.find('#', start);
        // Without a further '#', cut is npos and the length far exceeds what is left; substr then
        // stops at the end of the text, which yields the last piece.
        client->TestDataList->push_back(TestInputText.substr(start, cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
}

// ---------------------------------------------------------------- bus handlers

std::shared_ptr<IEventData> TopBar::OnLoginLoadingComplete(const std::shared_ptr<IEventData>&) {
    SettingTextsRefresh();
    // Set by OnLoadingLoginLost: the challenge and jackpot setup runs again with the new login
    // reply. The coroutine is started only on an active bar.
    if (TopBar_ChallengeJackpotReIntial_Need) {
        TopBar_ChallengeJackpotReIntial_Need = false;
        if (gameObject()->activeInHierarchy()) StartCoroutine(ChallengeJackpotIntial());
    }
    return nullptr;
}

std::shared_ptr<IEventData> TopBar::OnSpinStart(const std::shared_ptr<IEventData>&) {
    ++SpinCount;
    // A new spin ends the credit state even if the coins have not reached their target yet.
    countsCredit_ = false;
    return nullptr;
}

std::shared_ptr<IEventData> TopBar::OnLoadingLoginLost(const std::shared_ptr<IEventData>&) {
    // Prepares for a second login: the flag asks OnLoginLoadingComplete for a new setup, the
    // cleared guard lets that setup run, and the challenge records of the lost session are dropped
    // so they are not mixed with the new ones.
    TopBar_ChallengeJackpotReIntial_Need = true;
    IsChallengeJackpotIntialStart = false;
    ClientBase::SpinCollectChallengeEventData_N = nullptr;
    ClientBase::LuckyEggsChallengeEventData_N = nullptr;
    ClientBase::LumoraChallengeEventData_N = nullptr;
    return nullptr;
}

std::shared_ptr<IEventData> TopBar::OnFreeSpinEndEndTip(const std::shared_ptr<IEventData>&) {
    WinnerChallengeBar::CollectStoredTokens();
    if (TopBar* bar = Instance) bar->ShowInterstitial("end_freespin", 0, 0.01f);
    return nullptr;
}

std::shared_ptr<IEventData> TopBar::OnSvr_RequestServerState(const std::shared_ptr<IEventData>& data) {
    const auto state = As<Svr_NetworkEventData>(data);
    if (state == nullptr || NetworkStateRect == nullptr) return nullptr;
    // Lights the first count bars and hides the rest.
    auto showBars = [this](std::size_t count) {
        for (std::size_t i = 0; i < NetworkStateItemRects.size(); ++i) SetActive(NetworkStateItemRects[i], i < count);
    };
    engine::GameObject* indicator = NetworkStateRect->gameObject();
    // A lost connection shows the indicator with no bar lit, whatever the threshold says.
    if (!state->IsConnect) {
        indicator->SetActive(true);
        showBars(0);
        return nullptr;
    }
    switch (state->Threshold) {
    // Threshold 0 is the good state and needs no indicator, so it is hidden with its bars
    // restored.
    case 0:
        indicator->SetActive(false);
        showBars(NetworkStateItemRects.size());
        break;
    case 1:
    case 2:
    case 3:
        indicator->SetActive(true);
        // The higher the threshold, the fewer bars: 1 lights three, 2 lights two and 3 lights one.
        showBars(static_cast<std::size_t>(4 - state->Threshold));
        break;
    // Leaves the indicator as the last state set it, unlike other values outside 0 to 3, which
    // show it empty.
    case 4: break;
    default:
        indicator->SetActive(true);
        showBars(0);
        break;
    }
    return nullptr;
}

std::shared_ptr<IEventData> TopBar::OnFavoMachinesClick(const std::shared_ptr<IEventData>&) {
    const bool favourites = ServiceSlot<ITopBarLobby>::Get().IsFavo();
    // Profile and home share the role of the lobby's corner button: the favourites view offers the
    // way back, the normal view the profile.
    SetActive(BtnProfile, !favourites);
    SetActive(BtnHome, favourites);
    if (TopBarBroadcastMessageRect != nullptr)
        TopBarBroadcastMessageRect->anchoredPosition = favourites ? TickerFavoPos : TickerHomePos;
    return nullptr;
}

// ---------------------------------------------------------------- coins

std::shared_ptr<IEventData> TopBar::OnSetChip(const std::shared_ptr<IEventData>& data) {
    const auto update = As<Svr_ChipsUpdateEventData>(data);
    if (update == nullptr || update->UpdateChipsResp_N == nullptr || CoinNumberStep == nullptr) return nullptr;
    const auto& reply = *update->UpdateChipsResp_N;
    // The bonus has now reached the display's balance, so it is no longer held back.
    if (reply.command == kLevelUpBonusCause) levelUpBonusHeld_ = 0;
    // A jump overrides whatever was under way: the credit state and the held bonus are dropped,
    // and the balance is reported at once since nothing is left to count.
    if (update->IsToTar) {
        countsCredit_ = false;
        levelUpBonusHeld_ = 0;
        CoinNumberStep->SetToTar(reply.finalChips);
        ReportCoins();
        return nullptr;
    }
    // Only the target moves here; the shown number catches up later and is reported by the
    // callback set in Start.
    CoinNumberStep->TarNumber = reply.finalChips;
    // Stays set until the count's callback, a jump or the next spin clears it.
    if (update->IsAmountAddEffect) countsCredit_ = true;
    if (update->IsAmountAddEffect && CoinAddTex != nullptr) {
        CoinAddTex->text = "+" + UIExtension::CoinNumberString(reply.changeChips);
        if (gameObject()->activeInHierarchy()) StartCoroutine(CoinAddTexEffect());
    }
    return nullptr;
}

// Tells whether the coin display has come to rest. A missing or sleeping display counts as
// settled, since no count can be awaited there. Otherwise the number must be at its target and its
// text already reported, so a caller does not go on before the listener has the final balance.
bool TopBar::CoinsSettled() const {
    if (CoinNumberStep == nullptr || CoinNumberStep->CurText == nullptr || !gameObject()->activeInHierarchy())
        return true;
    return CoinNumberStep->CurNumber == CoinNumberStep->TarNumber && CoinNumberStep->CurText->text == reportedCoins_;
}

void TopBar::ReportCoins() {
    if (CoinNumberStep == nullptr || CoinNumberStep->CurText == nullptr) return;
    const std::string& coins = CoinNumberStep->CurText->text;
    // An unchanged text is not reported twice, so this can be called from several places.
    if (coins == reportedCoins_) return;
    reportedCoins_ = coins;
    engine::ScreenListener::Get().Shown(ShownCoins, coins);
}

// Floats the added amount up from y = -58 to 0 while it fades. In real seconds the fade ends at
// 0.9 + 1.2 = 2.1 and the rise at 0.2 + 2.0 = 2.2, which is when the text is cleared and hidden.
engine::Routine TopBar::CoinAddTexEffect() {
    engine::Ref<engine::Text> text = CoinAddTex;
    engine::Ref<engine::RectTransform> rect = CoinAddTexRect;
    if (text != nullptr) {
        text->gameObject()->SetActive(true);
        text->color.a = 1.0f;
        tween::FadeTo(text.get(), 0.0f, 1.2f)->SetDelay(0.9f).SetUpdate(true);
    }
    if (rect != nullptr) {
        rect->anchoredPosition.y = -58.0f;
        tween::AnchorPosYTo(rect.get(), 0.0f, 2.0f)->SetDelay(0.2f).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(2.2f);
    if (CoinAddTex != nullptr) {
        CoinAddTex->text.clear();
        CoinAddTex->gameObject()->SetActive(false);
    }
}

std::shared_ptr<IEventData> TopBar::OnGetChipEffect(const std::shared_ptr<IEventData>&) {
    if (CoinIma != nullptr) ArrivalEffect(*CoinIma->transform());
    return nullptr;
}

// Plays a copy of the coin burst at the given transform, so several arrivals can overlap. The copy
// is placed in its parent's local space and kept in GetChipEffectList, from which CoinUpdate steps
// it.
void TopBar::ArrivalEffect(engine::Transform& at) {
    if (CoinParticleSystem == nullptr) return;
    particles::ParticleSystem* copy = engine::GameObject::Instantiate(CoinParticleSystem.get());
    if (copy == nullptr) return;
    copy->gameObject()->SetActive(true);
    copy->transform()->SetParent(&at, false);
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    engine::Ref<particles::ParticleSystem> effect = copy;
    GetChipEffectList.push_back(effect);
    // A one-second game-time tween that changes nothing times the effect's end.
    tween::ScaleTo(copy->transform(), copy->transform()->localScale(), 1.0f)->OnComplete([this, effect] {
        EndChipEffect(effect);
    });
}

void TopBar::EndChipEffect(const engine::Ref<particles::ParticleSystem>& effect) {
    // The effect leaves the list before its object is destroyed, so CoinUpdate has no further work
    // with it. The object may already be gone, hence the check that follows.
    std::erase(GetChipEffectList, effect);
    if (effect == nullptr) return;
    effect->gameObject()->SetActive(false);
    engine::Object::Destroy(effect->gameObject());
}

void TopBar::CoinUpdate() {
    // Unscaled time keeps the bursts moving when the game time is slowed or stopped.
    const float delta = engine::Time::unscaledDeltaTime();
    for (const auto& effect : GetChipEffectList) {
        if (effect != nullptr && effect->gameObject()->activeSelf()) effect->Simulate(delta, true, false);
    }
}

// ---------------------------------------------------------------- buy glint

namespace {

// The glint's spread is decoration, and its turns follow how long the start-up took: it draws from a source of its
// own, so that it takes no draws from the game's random source at times the network decides.
float GlintSpread() {
    // The fixed seed gives the same sequence of factors in each run, and the static source is
    // shared by the bars of that run.
    static std::minstd_rand source(0x676c696eU);
    return std::uniform_real_distribution<float>(0.8f, 1.2f)(source);
}

}  // namespace

// Counts down to the next glint while the buy button itself is active; a hidden button pauses the
// countdown.
void TopBar::BuyUpdate() {
    if (!ActiveSelf(CurBuyBtnRect)) return;
    BuyEffectDelay -= engine::Time::unscaledDeltaTime();
    if (BuyEffectDelay > 0.0f) return;
    // Spreads the pause by up to a fifth either way: a set delay of 10 seconds becomes 8 to 12.
    BuyEffectDelay = BuyEffectDelaySet * GlintSpread();
    StartCoroutine(BuyEffectStart());
}

engine::Routine TopBar::BuyEffectStart() {
    co_await engine::NextFrame();
    SetActive(CurBuyEffect, true);
    co_await engine::WaitForSecondsRealtime(kBuyGlintSeconds);
    SetActive(CurBuyEffect, false);
}

// ---------------------------------------------------------------- level and experience

std::shared_ptr<IEventData> TopBar::OnSetLevelExp(const std::shared_ptr<IEventData>& data) {
    const auto update = As<Svr_ExpsUpdateEventData>(data);
    if (update == nullptr || update->UpdateExpResp_N == nullptr) return nullptr;
    // A jump puts the current and target values level, so LevelExpUpdate has nothing to roll.
    // Otherwise only the targets change and the roll starts on the next Update.
    const auto& reply = *update->UpdateExpResp_N;
    if (update->IsToTar) {
        CurLevel = TarLevel = reply.gamelevel;
        CurExp = TarExp = reply.exp;
        TotalExp = reply.needexp;
        // A need of zero would divide by zero, so the former end value is kept. Normally 250 of
        // 1000 gives a fill of 0.25.
        if (reply.needexp != 0) ProcessEnd = static_cast<float>(reply.exp) / static_cast<float>(reply.needexp);
        Process = ProcessEnd;
        for (LevelGroup* group : {&Small, &Big}) {
            if (group->ExpParticleSystemHead != nullptr) group->ExpParticleSystemHead->gameObject()->SetActive(false);
        }
    } else {
        // An upgrade brings a new level and a new total; an ordinary gain is measured against the
        // total already held.
        if (reply.isupgrade) {
            TarLevel = reply.gamelevel;
            TarExp = reply.exp;
            TotalExp = reply.needexp;
            if (reply.needexp != 0) ProcessEnd = static_cast<float>(reply.exp) / static_cast<float>(reply.needexp);
        } else {
            TarExp = reply.exp;
            if (TotalExp != 0) ProcessEnd = static_cast<float>(reply.exp) / static_cast<float>(TotalExp);
        }
        // The speed is the distance to cover, so a larger gain rolls faster. After a level-up the
        // new fill often lies below the old one: from 0.9 to 0.2 gives -0.7, which is replaced by
        // 0.1 because the roll needs a positive speed.
        ProcessSpeed = ProcessEnd - Process;
        if (!(ProcessSpeed > 0.0f)) ProcessSpeed = 0.1f;
    }
    LevelExpRefresh();
    return nullptr;
}

// Steps the bar's particles on each frame, then rolls the shown level and experience towards their
// targets; at the targets it stops before touching any text.
void TopBar::LevelExpUpdate() {
    const float delta = engine::Time::unscaledDeltaTime();
    for (LevelGroup* group : {&Small, &Big}) {
        StepParticles(group->ExpParticleSystem, delta);
        StepParticles(group->ExpParticleSystemHead, delta);
    }
    if (CurLevel == TarLevel && CurExp == TarExp) return;
    // The glowing head appears for the roll, and only in a group whose own bar effect is switched
    // on.
    for (LevelGroup* group : {&Small, &Big}) {
        if (group->ExpParticleSystem != nullptr && group->ExpParticleSystemHead != nullptr &&
            group->ExpParticleSystem->gameObject()->activeSelf() &&
            !group->ExpParticleSystemHead->gameObject()->activeSelf())
            group->ExpParticleSystemHead->gameObject()->SetActive(true);
    }
    const LevelExpStep step =
        RollLevelExp(CurLevel, TarLevel, CurExp, TarExp, Process, ProcessEnd, ProcessSpeed, ProcessDelay, delta);
    // During the delay no value has moved, so the texts need no refresh; on landing the head is
    // hidden a moment later by its own coroutine.
    if (step == LevelExpStep::Delayed) return;
    if (step == LevelExpStep::Landed) StartCoroutine(ExpParticleSystemHeadHide());
    LevelExpRefresh();
}

engine::Routine TopBar::ExpParticleSystemHeadHide() {
    co_await engine::WaitForSecondsRealtime(kHeadHideDelay);
    for (LevelGroup* group : {&Small, &Big}) {
        if (group->ExpParticleSystem != nullptr && group->ExpParticleSystemHead != nullptr &&
            group->ExpParticleSystem->gameObject()->activeSelf())
            group->ExpParticleSystemHead->gameObject()->SetActive(false);
    }
}

// Writes the current level and fill into both groups, whichever is shown, so a switch between them
// finds up-to-date values.
void TopBar::LevelExpRefresh() {
    const std::string level = NumberFormatter::Format(CurLevel);
    std::string percent = NumberFormatter::Format(static_cast<double>(Process * 100.0f), "N2") + "%";
    // A rolling or rounded fill can read as full before the level changes: 0.99996 is 99.996,
    // which at two decimals becomes 100.00. The bar then shows 99.99% instead.
    if (percent == "100.00%") percent = "99.99%";
    for (LevelGroup* group : {&Small, &Big}) {
        if (group->LevelTex != nullptr) group->LevelTex->text = level;
        if (group->ExpIma != nullptr) group->ExpIma->SetFillAmount(Process);
        if (group->ExpEffectRectPlaceHolder != nullptr) {
            const float width = group->ExpImaRect != nullptr ? group->ExpImaRect->sizeDelta.x : 0.0f;
            // Keeps the effect's anchor at the edge of the fill: a width of 300 at a fill of 0.25
            // gives x = 75.
            group->ExpEffectRectPlaceHolder->anchoredPosition = {width * Process, 0.0f};
            group->ExpEffectRectPlaceHolder->gameObject()->SetActive(false);
        }
        if (group->ExpTex != nullptr) group->ExpTex->text = percent;
    }
    // Before the login's record the bar holds level 0, which no player has: it reports its level and experience
    // once the level is known.
    if (CurLevel < 1) return;
    if (level != reportedLevel_) {
        reportedLevel_ = level;
        engine::ScreenListener::Get().Shown(ShownLevel, level);
    }
    // Experience is reported once the roll has reached its targets, so the percentages passed on
    // the way are left out.
    if (CurLevel == TarLevel && CurExp == TarExp && percent != reportedExp_) {
        reportedExp_ = percent;
        engine::ScreenListener::Get().Shown(ShownExp, percent);
    }
}

// ---------------------------------------------------------------- level-up panel

std::shared_ptr<IEventData> TopBar::OnLevelUpEffect(const std::shared_ptr<IEventData>&) {
    // Without a complete, pending level-up the end event is sent at once, so that a machine
    // waiting for the panel is not held up.
    const auto record = ClientBase::Svr_ExpsLevelUpEventData_N;
    if (record == nullptr || !record->IsLevelUp || record->Svr_ExpsUpdateEventData_N == nullptr ||
        record->Svr_ChipsUpdateEventData_N == nullptr ||
        record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N == nullptr) {
        Dispatcher::Dispatch(UiEvents::LevelUpEffectEnd);
        return nullptr;
    }
    // The record is used up here: a repeated event for the same level-up takes the early exit
    // above and shows no second panel.
    record->IsLevelUp = false;
    record->IsLevelUpEffect = false;
    const std::string bonus =
        NumberFormatter::Format(record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips, "N0");
    for (LevelGroup* group : {&Small, &Big}) {
        // The panel opens only in the group whose level bar is active.
        if (!ActiveSelf(group->LevelBar)) continue;
        SetActive(group->LevelUpBar, true);
        if (group->LevelUpBgRect != nullptr) {
            engine::Transform* background = group->LevelUpBgRect->transform();
            // An earlier pop or closing tween on the same background would fight the new one over
            // the scale.
            tween::TweenManager::Kill(background);
            background->SetLocalScale({0.0f, 0.0f, 0.0f});
            tween::ScaleTo(background, 1.0f, kPopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        }
        if (group->LevelUpBonusTex != nullptr) group->LevelUpBonusTex->text = bonus;
    }
    if (ActiveSelf(Small.LevelBar) || ActiveSelf(Big.LevelBar)) {
        const auto& reached = record->Svr_ExpsUpdateEventData_N->UpdateExpResp_N;
        engine::ScreenListener::Get().Shown(
            ShownLevelUp,
            (reached != nullptr ? "level " + NumberFormatter::Format(reached->gamelevel) + ", " : std::string()) +
                "bonus " + bonus);
    }
    if (LevelUpAu != nullptr) LevelUpAu->Play();
    if (gameObject()->activeInHierarchy()) {
        // Set before the sequence starts and kept until the bonus update arrives, a jump sets the
        // balance or the sequence ends.
        levelUpBonusHeld_ = record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
        StartCoroutine(OnBonusLevelUpCollect());
    } else {
        // A bar that cannot run the sequence still lets the machine go on.
        Dispatcher::Dispatch(UiEvents::LevelUpEffectEnd);
    }
    return nullptr;
}

// Runs the panel after it has opened: waits, sends the coins off, allows for their flight, closes
// the panel and announces the end. It uses real time, so a changed game speed does not stretch it.
engine::Routine TopBar::OnBonusLevelUpCollect() {
    co_await engine::WaitForSecondsRealtime(kCollectDelay);
    // Read again after the wait, as the record may have been replaced or cleared meanwhile;
    // without one no coins fly, and the hold is released at once.
    const auto record = ClientBase::Svr_ExpsLevelUpEventData_N;
    if (record != nullptr && record->Svr_ChipsUpdateEventData_N != nullptr &&
        record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N != nullptr) {
        auto flight = std::make_shared<CoinGetEffectEventData>();
        // The coins start from the icon of the visible group, the small one first. With neither
        // visible the flight keeps its default start position.
        const engine::RectTransform* from = ActiveSelf(Small.LevelBar) ? Small.CoinIconRect.get()
                                            : ActiveSelf(Big.LevelBar) ? Big.CoinIconRect.get()
                                                                       : nullptr;
        if (from != nullptr) flight->StartPosition = from->transform()->position();
        Dispatcher::Dispatch(UiEvents::LevelUpCollect, flight);
    } else {
        levelUpBonusHeld_ = 0;
    }
    co_await engine::WaitForSecondsRealtime(kFlightSeconds);
    co_await engine::WaitForSecondsRealtime(kPanelHold);
    // Released here as well, in case no bonus update came during the sequence.
    levelUpBonusHeld_ = 0;
    // Closing only starts the shrinking tween, so the end event goes out while the panel is still
    // closing.
    LevelUpClose();
    Dispatcher::Dispatch(UiEvents::LevelUpEffectEnd);
}

// Shrinks the visible group's panel and switches it off when the tween completes. Without a
// background to shrink it is switched off directly, and with no visible level bar nothing happens.
void TopBar::LevelUpClose() {
    LevelGroup* group = ActiveSelf(Small.LevelBar) ? &Small : ActiveSelf(Big.LevelBar) ? &Big : nullptr;
    if (group == nullptr) return;
    SetActive(group->LevelUpBar, true);
    if (group->LevelUpBgRect == nullptr) {
        SetActive(group->LevelUpBar, false);
        return;
    }
    engine::Transform* background = group->LevelUpBgRect->transform();
    tween::TweenManager::Kill(background);
    // The tween's callback may run after the panel has been destroyed, so it holds a Ref that can
    // be checked instead of a plain pointer.
    engine::Ref<engine::GameObject> panel = group->LevelUpBar;
    tween::ScaleTo(background, 0.0f, kPopSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true).OnComplete([panel] {
        if (panel != nullptr) panel->SetActive(false);
    });
}
