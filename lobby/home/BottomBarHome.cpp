/*
 * Drives the lobby's bottom bar from three sides: Update follows the hourly countdown, button taps
 * send requests or open pages, and replies come in through the bus handlers registered in Awake.
 * An hourly claim goes in a circle: the tap disables the button, and the reply or a refusal
 * repaints the bar from the state held in ClientBase, which decides whether the button works
 * again. IsFavo is static and is flipped before the click event goes out, because the listeners
 * read it to learn the direction. Start resets it, so favourites can be reopened only after Start
 * has run.
 */
#include "lobby/home/BottomBarHome.h"

#include <chrono>
#include <cstdio>

#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/config/IdsModel.h"
#include "app/configrecords/VideoBonusConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/player/UserModel.h"
#include "app/text/NumberFormatter.h"
#include "app/services/ILoginService.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/payloads/FavoMachineClickEventData.h"
#include "app/replies/Svr_BonusHourlyEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "lobby/LobbyEvents.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/home/IBottomBarHomePages.h"
#include "lobby/jackpot/HomeJackpotBar.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "lobby/tiles/SlotMachineItemManager.h"
#include "lobby/tiles/SlotMachineItemManager_FavoMachines.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/GraphicTweens.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/IRewardedVideos.h"
#include "slots/scene/RewardedVideoBonus.h"
#include "ui/topbar/TopBar.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/widgets/ButtonEnable.h"
#include "ui/widgets/RefusalNote.h"

using AppUtilities::Debugger;

namespace {

// One name for the registration in Awake and the dispatch in OnFavoBtn, so the bar hears its own
// click event.
constexpr const char* kFavoMachinesClick = UiEvents::FavoMachinesClick;

// A part the scene leaves unassigned is skipped, so the painting code can name parts without
// testing each one first.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void PlayButtonSound() { AudioManager::PlayOnShoot("btn"); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void BottomBarHome::Awake() {
    // The list is kept as a member because OnDestroy must unregister the same pairs. The handlers
    // are bound to this object, so one left behind would be called on a destroyed bar.
    registrations_ = {
        {NetEvents::Svr_BonusHourlyCollect, {this, &BottomBarHome::OnSvr_BonusHourlyCollect}},
        {LobbyEvents::Svr_BonusHourlySpinCollect, {this, &BottomBarHome::OnSvr_BonusHourlySpinCollect}},
        {NetEvents::Svr_InboxMessageData, {this, &BottomBarHome::OnInboxChanged}},
        {NetEvents::Svr_InboxCountRefresh, {this, &BottomBarHome::OnInboxChanged}},
        {EventName::LoginLoadingComplete, {this, &BottomBarHome::OnFacebookBonusAmountRefresh}},
        {SlotEvents::Svr_BonusVideoEnable, {this, &BottomBarHome::OnSvr_BonusVideoEnable}},
        {SlotEvents::Svr_BonusVideo, {this, &BottomBarHome::OnSvr_BonusVideo}},
        {NetEvents::Svr_BonusVideoCollect, {this, &BottomBarHome::OnSvr_BonusVideoCollect}},
        {kFavoMachinesClick, {this, &BottomBarHome::OnFavoMachinesClick}},
        {NetEvents::Svr_CommandRefused, {this, &BottomBarHome::OnCommandRefused}},
    };
    for (const auto& registration : registrations_) Dispatcher::Register(registration.event, registration.handler);
    // Raised after the registration, so the bar's own OnSvr_BonusVideoEnable hears it and the
    // video button gets a first state without waiting for the server.
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
    Instance = this;
    // topBarLobby_ is a member that refers back to this bar, so OnDestroy has to take it out of
    // the slot before the bar goes.
    ServiceSlot<ITopBarLobby>::Install(&topBarLobby_);
}

void BottomBarHome::Start() {
    // The flag is static and outlives the scene, so a new lobby must put it back to the full
    // machine list. HomeControllers::FavoReopen waits a frame for this before it toggles the flag.
    IsFavo = false;
    SetShown(FavoEdit_Btn, false);
    StartCoroutine(InboxStart());
}

void BottomBarHome::OnDestroy() {
    for (const auto& registration : registrations_) Dispatcher::Unregister(registration.event, registration.handler);
    ServiceSlot<ITopBarLobby>::Uninstall(&topBarLobby_);
    // A note still up goes with the bar.
    if (refusalShown_ > 0) RefusalNote::Hide(gameObject(), ShownRefusal);
    // Cleared only while it still points here; if another bar has woken in the meantime, its
    // pointer stays.
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Hourly bonus

std::string BottomBarHome::HourlyTimeText(std::int64_t microseconds) {
    // Negative time counts as zero and fractions of a second are cut. 3,725,000,000 microseconds
    // are 3725 s and give "01:02:05"; 25 hours give "01:00:00"; 999,999 microseconds give
    // "00:00:00" although the step is not ready yet.
    const std::int64_t seconds = microseconds > 0 ? microseconds / 1000000 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void BottomBarHome::ButtonEnable(engine::Button* button, bool on) {
    if (button != nullptr) button->interactable = on;
}

// Repaints the hourly area from the reply held in ClientBase, so it also serves to restore the
// look after a refusal. Without a reply nothing changes. IsData true means that new data has come
// and lets Update count again; false only repaints.
void BottomBarHome::BonusHourlySet(bool IsData) {
    const auto& hourly = ClientBase::BonusHourlyEventData_N;
    if (!hourly) return;
    const std::int32_t index = hourly->Index;
    const bool ready = hourly->TimeLeft.count() <= 0;
    if (!ready) {
        SetShown(NotReadyBH, true);
        // The two tests are complements, so exactly one waiting part shows: Index 3 gives the
        // normal part, Index 4 the wheel part.
        SetShown(NotReadyNormalBH, index < WheelIndex);
        SetShown(NotReadySpinBH, index > WheelIndex - 1);
        if (AmountTexBH != nullptr) AmountTexBH->text = std::to_string(hourly->AmountSet);
        if (TimeTexBH != nullptr) TimeTexBH->text = HourlyTimeText(hourly->TimeLeft.count());
        SetShown(ReadyBH, false);
        ButtonEnable(ReadyNormalCollectBtn, false);
        ButtonEnable(ReadySpinBtn, false);
        SetShown(ReadySpinWheelRect, false);
        SetShown(ReadyBonusHourlyEffectBH, false);
    } else {
        SetShown(NotReadyBH, false);
        SetShown(ReadyBH, true);
        const bool wheel = index == WheelIndex;
        SetShown(ReadyNormalBH, !wheel);
        ButtonEnable(ReadyNormalCollectBtn, !wheel);
        SetShown(ReadySpinBH, wheel);
        SetShown(ReadySpinWheelRect, wheel);
        if (ReadySpinBtn != nullptr) {
            ReadySpinBtn->gameObject()->SetActive(wheel);
            ButtonEnable(ReadySpinBtn, wheel);
        }
        SetShown(ReadyBonusHourlyEffectBH, true);
    }
    for (int i = 0; i < static_cast<int>(StepsBH.size()); ++i) {
        engine::Image* step = StepsBH[i];
        if (step == nullptr) continue;
        // With Index 2 and time left, steps 0 and 1 are full, step 2 is visible but empty, and
        // steps 3 and 4 are hidden. Once the time is up, step 2 is full as well.
        step->gameObject()->SetActive(i <= index);
        step->SetFillAmount(i < index || (i == index && ready) ? 1.0f : 0.0f);
        if (i == WheelIndex) SetShown(SpinStepBH, !(index == WheelIndex && ready));
    }
    // Opens the latch that Update closes at zero. A repaint with false must leave it closed, or
    // Update would see the same elapsed time and run the ready animation again.
    if (IsData) IsBonusHourlyTimeComplete = false;
}

void BottomBarHome::Update() {
    const auto& hourly = ClientBase::BonusHourlyEventData_N;
    if (IsBonusHourlyTimeComplete || !hourly) return;
    const std::string text = HourlyTimeText(hourly->TimeLeft.count());
    if (TimeTexBH != nullptr) TimeTexBH->text = text;
    // The transcript hears the countdown once a minute, not once a frame.
    const std::string minute = text.substr(0, 5);
    // The key is hours and minutes: "01:02:05" gives "01:02". shownHourly_ starts empty, so the
    // first countdown text is reported at once.
    if (minute != shownHourly_) {
        shownHourly_ = minute;
        engine::ScreenListener::Get().Shown(ShownHourly, "step " + std::to_string(hourly->Index + 1) + " of " +
                                                             std::to_string(StepCount) + " in " + text);
    }
    if (hourly->TimeLeft.count() <= 0) {
        // Set before the coroutine starts, so later frames return early and the ready animation is
        // started once per countdown.
        IsBonusHourlyTimeComplete = true;
        StartCoroutine(HourlyTimeComplete());
    }
}

engine::Routine BottomBarHome::HourlyTimeComplete() {
    co_await engine::WaitForSecondsRealtime(0.1f);
    // Read after the wait, so a reply that came in during it is the one shown.
    const auto hourly = ClientBase::BonusHourlyEventData_N;
    if (!hourly) co_return;
    const bool wheel = hourly->Index == WheelIndex;
    SetShown(NotReadyBH, false);
    SetShown(ReadyBH, true);
    SetShown(ReadyNormalBH, !wheel);
    ButtonEnable(ReadyNormalCollectBtn, !wheel);
    SetShown(ReadySpinBH, wheel);
    ButtonEnable(ReadySpinBtn, wheel);
    if (hourly->Index >= 0 && hourly->Index < static_cast<int>(StepsBH.size()) && StepsBH[hourly->Index] != nullptr)
        tween::FillAmountTo(StepsBH[hourly->Index], 1.0f, 0.9f)->SetUpdate(true);
    if (wheel) {
        SetShown(SpinStepBH, false);
        SetShown(ReadySpinWheelRect, true);
    }
    engine::ScreenListener::Get().Shown(ShownHourly, "step " + std::to_string(hourly->Index + 1) + " ready");
    // Gives the 0.9 s fill time to finish; the repaint that follows sets the fill straight to 1
    // and would cut it short.
    co_await engine::WaitForSecondsRealtime(1.0f);
    BonusHourlySet(false);
}

void BottomBarHome::OnBonusHourlyCollect() {
    // Disabled at once, so a second tap cannot send a second request. A refusal or the next ready
    // normal step enables it again.
    ButtonEnable(ReadyNormalCollectBtn, false);
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->Bonus_Hourly();
    PlayButtonSound();
}

void BottomBarHome::OnBonusHourlySpin() {
    ButtonEnable(ReadySpinBtn, false);
    // Only the page opens here. The bar learns the outcome from Svr_BonusHourlySpinCollect or from
    // a refusal of "hourlyBonusSpin".
    ServiceSlot<IBottomBarHomePages>::Get().OpenHourlyWheel();
    PlayButtonSound();
}

BottomBarHome::Result BottomBarHome::OnSvr_BonusHourlyCollect(std::shared_ptr<IEventData>) {
    StartCoroutine(HourlyCollected());
    return nullptr;
}

engine::Routine BottomBarHome::HourlyCollected() {
    // The reply is still being dispatched when this starts; a frame later its other handlers have
    // run.
    co_await engine::NextFrame();
    BonusHourlySet(true);
    Dispatcher::Dispatch(LobbyEvents::BonusHourlyNormalCollect, std::make_shared<CoinGetEffectEventData>());
    // The coin flight raised above runs first, and the new balance follows 1.6 s later. The reply
    // is read after the wait, and without a balance in it no update is raised.
    co_await engine::WaitForSecondsRealtime(1.6f);
    if (const auto& answer = ClientBase::Svr_BonusHourlyEventData_N; answer && answer->Svr_ChipsUpdateEventData_N)
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, answer->Svr_ChipsUpdateEventData_N);
}

// Refusals of other commands reach this handler too and are left alone. For the two claims it
// reports, it shows the reason, restores the control and starts the timer that takes the note
// down.
BottomBarHome::Result BottomBarHome::OnCommandRefused(std::shared_ptr<IEventData> data) {
    std::string why;
    if (RefusalNote::Names(data, "hourlyBonusSpin")) {
        // The hourly wheel's page says why; the bar only gives the wheel's step back.
        BonusHourlySet(false);
        return nullptr;
    }
    if (RefusalNote::Names(data, "hourlyBonus", &why)) {
        // Nothing was collected: the step stays ready and its button takes a tap again.
        RefusalNote::Show(gameObject(), ShownRefusal, why);
        BonusHourlySet(false);
    } else if (RefusalNote::Names(data, "claimVideoBonus", &why) && RewardedVideoBonus::IsPlace(VideoPlace)) {
        RefusalNote::Show(gameObject(), ShownRefusal, why);
        // Goes through the bus rather than calling the handler, so other listeners re-evaluate
        // their video buttons along with this one.
        Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
    } else {
        return nullptr;
    }
    StartCoroutine(RefusalShown());
    return nullptr;
}

engine::Routine BottomBarHome::RefusalShown() {
    // Each note takes a number, and only the newest may hide it. If a second refusal comes while
    // note 1 is up, the counter becomes 2; the first timer wakes with 1, finds 2 and leaves the
    // newer note its full time.
    const std::uint64_t shown = ++refusalShown_;
    co_await engine::WaitForSecondsRealtime(RefusalNote::ShowSeconds);
    if (shown == refusalShown_) RefusalNote::Hide(gameObject(), ShownRefusal);
}

BottomBarHome::Result BottomBarHome::OnSvr_BonusHourlySpinCollect(std::shared_ptr<IEventData>) {
    StartCoroutine(HourlySpinCollected());
    return nullptr;
}

engine::Routine BottomBarHome::HourlySpinCollected() {
    co_await engine::WaitForSecondsRealtime(0.1f);
    BonusHourlySet(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Favourites

void BottomBarHome::OnFavoBtn(bool IsGameBack) {
    // A return from a machine passes the lock, since it is no tap and must not be lost.
    if (!IsGameBack && Favo_Btn != nullptr && !Favo_Btn->interactable) return;
    // Flipped before the dispatch below: OnFavoMachinesClick here and in HomeControllers read the
    // new value to choose the direction.
    IsFavo = !IsFavo;
    if (Favo_Btn != nullptr) Favo_Btn->interactable = false;
    if (!ClientBase::Svr_FavoMachinesEventData_N && ClientGameSlot::Instance != nullptr)
        ClientGameSlot::Instance->FavoMachines_Get();
    if (gameObject()->activeInHierarchy()) StartCoroutine(FavoUnlock(IsGameBack ? 0.2f : 0.5f));
    auto data = std::make_shared<FavoMachineClickEventData>();
    data->IsGameBack = IsGameBack;
    Dispatcher::Dispatch(kFavoMachinesClick, data);
}

engine::Routine BottomBarHome::FavoUnlock(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (Favo_Btn != nullptr) Favo_Btn->interactable = true;
}

void BottomBarHome::OnFavoEditBtn() {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::FavoMachinesEdit);
}

// ---------------------------------------------------------------------------------------------------------------
// Inbox

void BottomBarHome::OnInboxIntial() { StartCoroutine(InboxStart()); }

// With messages already held, the badge is filled after about a second. Otherwise it waits at
// least 3 s and then until the zone has been joined, checking every 0.2 s, before it asks for
// them; the badge is then refreshed by the inbox events.
engine::Routine BottomBarHome::InboxStart() {
    co_await engine::NextFrame();
    if (ClientBase::InboxMessageResp_N) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        InboxCountRefresh();
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(3.0f);
    while (!ClientBase::JoinZoneResp_N) co_await engine::WaitForSecondsRealtime(0.2f);
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->Inbox_Get();
}

BottomBarHome::Result BottomBarHome::OnInboxChanged(std::shared_ptr<IEventData>) {
    InboxCountRefresh();
    return nullptr;
}

int BottomBarHome::InboxCount() {
    const auto& inbox = ClientBase::InboxMessageResp_N;
    // -1 hides the badge, whereas 0 leaves it visible with a "0": messages exist but none of them
    // counts.
    if (!inbox || inbox->messages.empty()) return -1;
    int count = 0;
    for (const auto& message : inbox->messages) {
        if (!message || message->status != 0 || message->left_time <= 0) continue;
        // An offer needs a positive promote_id that the client can still look up. An unread type 1
        // message, a read one and an unread type 4 with promote_id 0 together give 1.
        const bool offer = message->type == 4 || message->type == 5;
        if (!offer) {
            ++count;
        } else if (message->promote_id > 0 && ClientGameSlot::Instance != nullptr &&
                   !ClientGameSlot::Instance->PromoteInfoGet(message->promote_id).empty()) {
            ++count;
        }
    }
    return count;
}

void BottomBarHome::InboxCountRefresh() {
    const int count = InboxCount();
    // 9 shows as "9" and 10 as "...". The -1 case writes "0" into a badge that the next line
    // hides.
    const std::string text = count > InboxCountShownMax ? "..." : std::to_string(count < 0 ? 0 : count);
    SetShown(InboxCountRect, count >= 0);
    if (InboxCountTexRect != nullptr)
        InboxCountTexRect->anchoredPosition = {0.0f, count > InboxCountShownMax ? 5.0f : 0.0f};
    if (InboxCountTex != nullptr) InboxCountTex->text = text;
    engine::ScreenListener::Get().Shown(ShownInbox, count < 0 ? "hidden" : text);
}

// ---------------------------------------------------------------------------------------------------------------
// Pages owned elsewhere

void BottomBarHome::OnInboxBtn() {
    ServiceSlot<IBottomBarHomePages>::Get().OpenInbox();
    PlayButtonSound();
}

void BottomBarHome::OnBroadcastMessage() {
    ServiceSlot<IBottomBarHomePages>::Get().OpenBroadcastList();
    PlayButtonSound();
}

void BottomBarHome::OnBuyBtn() { TopBar::OpenStore(); }

// ---------------------------------------------------------------------------------------------------------------
// Video bonus

bool BottomBarHome::VideoBonusAllowed() {
    const auto setting = ConfigSettingModel::Instance();
    const auto config = setting != nullptr ? setting->VideoBonusConfig : nullptr;
    if (config == nullptr) {
        Debugger::Warn("Home OnSvr_BonusVideoEnable false VideoBonusConfig null");
        return false;
    }
    const auto& zone = ClientBase::JoinZoneResp_N;
    // The minimum is inclusive: with MinLogindays 3, a player with 2 login days is turned down and
    // one with 3 passes.
    if (zone == nullptr || zone->is_pay_user || zone->login_days < config->MinLogindays) {
        Debugger::Warn("Home OnSvr_BonusVideoEnable false ClientGameSlot.JoinZoneResp_N == null");
        return false;
    }
    if (!config->IsShow_Home) {
        Debugger::Warn("Home OnSvr_BonusVideoEnable false ConfigSettingModel.Instance.VideoBonusConfig == null");
        return false;
    }
    return true;
}

BottomBarHome::Result BottomBarHome::OnSvr_BonusVideoEnable(std::shared_ptr<IEventData>) {
    IsBonusVideoEnbale = false;
    if (!VideoBonusAllowed()) return nullptr;
    IsBonusVideoEnbale = true;
    // These three checks do not return early, so each one that fails writes its own warning and
    // the code below still updates the button.
    if (RewardedVideoBonus::BonusesLeft() <= 0) {
        IsBonusVideoEnbale = false;
        Debugger::Warn("Home OnSvr_BonusVideoEnable false ClientGameSlot.JoinZoneResp_N == null");
    }
    if (!RewardedVideoBonus::VideoAvailable()) {
        IsBonusVideoEnbale = false;
        Debugger::Warn("Home OnSvr_BonusVideoEnable false ClientGameSlot.BonusVideoEventData_N == null");
    }
    if (!ServiceSlot<IRewardedVideos>::Get().IsVideoPlayable()) {
        IsBonusVideoEnbale = false;
        Debugger::Warn("Home OnSvr_BonusVideoEnable false IronSourceAdManager.Instance.IsAdPlayable");
        Debugger::Warn("False");
    }
    if (BonusVideoRect != nullptr) {
        // Starts from the fixed position each time, so repeated events do not add up. A ratio of
        // 0.8 moves 564 to 705; ratios of 1 and above leave it. The y is kept because
        // OnFavoMachinesClick sets it.
        float x = BonusVideoContainerPos.x;
        const float ratio = ConfigSceneModel::RatioScreenOriginal();
        if (ratio > 0.0f && ratio < 1.0f) x /= ratio;
        BonusVideoRect->anchoredPosition = {x, BonusVideoRect->anchoredPosition.y};
    }
    SetShown(BonusVideoContainerRect, IsBonusVideoEnbale);
    // The button's own state tells whether this is a change. Without the test, every event would
    // start the attention animation again.
    const bool wasOn = BonusVideoBtn != nullptr && BonusVideoBtn->interactable;
    if (IsBonusVideoEnbale && !wasOn) {
        ::ButtonEnable(BonusVideoBtn, true);
        if (gameObject()->activeInHierarchy()) StartCoroutine(VideoEffect());
    } else if (!IsBonusVideoEnbale && wasOn) {
        ::ButtonEnable(BonusVideoBtn, false);
        if (BonusVideoEffect != nullptr) {
            // Puts the graphic back to the start of "animation" and holds it there until
            // VideoEffect lifts the freeze.
            BonusVideoEffect->state().ClearTracks();
            BonusVideoEffect->state().SetAnimation(0, "animation", false);
            BonusVideoEffect->freeze = true;
        }
    }
    // The screen hears of the button when its look changes.
    if (shownVideo_ != static_cast<int>(IsBonusVideoEnbale)) {
        // shownVideo_ starts at -1, which matches neither 0 nor 1, so the first evaluation to get
        // this far is reported.
        shownVideo_ = static_cast<int>(IsBonusVideoEnbale);
        engine::ScreenListener::Get().Shown(ShownVideo, IsBonusVideoEnbale ? "shown" : "hidden");
    }
    return nullptr;
}

// The button's call for attention once it becomes usable: "animation" once, then "animation2" looping.
engine::Routine BottomBarHome::VideoEffect() {
    co_await engine::WaitForSecondsRealtime(VideoEffectDelaySeconds);
    if (BonusVideoEffect == nullptr) co_return;
    BonusVideoEffect->freeze = false;
    BonusVideoEffect->state().SetAnimation(0, "animation", false);
    co_await engine::WaitForSecondsRealtime(VideoEffectLoopSeconds);
    // Tested again because the graphic may have been destroyed during the wait.
    if (BonusVideoEffect == nullptr) co_return;
    BonusVideoEffect->state().SetAnimation(0, "animation2", true);
}

void BottomBarHome::OnVideoBonusView() {
    // The click sound is tied to the result, so a tap that Play turns down stays silent.
    if (RewardedVideoBonus::Play(VideoPlace)) PlayButtonSound();
}

BottomBarHome::Result BottomBarHome::OnSvr_BonusVideo(std::shared_ptr<IEventData>) {
    RewardedVideoBonus::Claim(VideoPlace);
    return nullptr;
}

BottomBarHome::Result BottomBarHome::OnSvr_BonusVideoCollect(std::shared_ptr<IEventData>) {
    // The collect event does not belong to the bar alone, so the coins fly from here only when the
    // video was played for this place.
    if (RewardedVideoBonus::IsPlace(VideoPlace))
        StartCoroutine(RewardedVideoBonus::Collect(CoinGetEffectVideoStartPlaceHolder));
    return nullptr;
}

// Runs inside the dispatch made by OnFavoBtn, after the flag has flipped. It changes only y,
// leaving the x that the video evaluation worked out.
BottomBarHome::Result BottomBarHome::OnFavoMachinesClick(std::shared_ptr<IEventData>) {
    if (BonusVideoRect != nullptr)
        BonusVideoRect->anchoredPosition = {BonusVideoRect->anchoredPosition.x, IsFavo ? VideoFavoHiddenY : 0.0f};
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Social

BottomBarHome::Result BottomBarHome::OnFacebookBonusAmountRefresh(std::shared_ptr<IEventData>) {
    const auto user = UserModel::Instance();
    // A missing player record and a missing id both count as not linked, so the login button is
    // the fallback.
    const bool linked = user != nullptr && !user->FacebookUserId.value_or("").empty();
    SetShown(FacebookBtn, !linked);
    SetShown(FacebookPageBtn, linked);
    std::string shown = "page";
    if (!linked) {
        shown = "login";
        // Before the zone is joined the promised amount is unknown; the label keeps its text and
        // the transcript gets plain "login".
        if (const auto& zone = ClientBase::JoinZoneResp_N) {
            const std::string amount = NumberFormatter::Format(zone->facebook_binding_bonus, "N0");
            if (FacebookAmountTex != nullptr) FacebookAmountTex->text = amount;
            shown += " for " + amount + " coins";
        }
    }
    engine::ScreenListener::Get().Shown(ShownFacebook, shown);
    return nullptr;
}

void BottomBarHome::OnFacebook() {
    // Set ahead of Login so the flag is already in place when the login starts.
    ClientBase::IsFacebookLogin = true;
    ServiceSlot<ILoginService>::Get().Login(false);
    PlayButtonSound();
}

void BottomBarHome::OnFacebookPage() {
    engine::Application::OpenURL(IdsModel::FacebookPage());
    PlayButtonSound();
}

// The home may be gone while the bar still answers the top bar, so this query and the next two
// fall back to false, false and 0.
bool BottomBarHome::TopBarLobby::HomeExists() const { return HomeControllers::Instance != nullptr; }

bool BottomBarHome::TopBarLobby::IsOnLoginEndProcessComplete() const {
    return HomeControllers::Instance != nullptr && HomeControllers::Instance->IsOnLoginEndProcessComplete;
}

int BottomBarHome::TopBarLobby::FrontCount() const {
    return HomeControllers::Instance != nullptr ? HomeControllers::Instance->FrontCount : 0;
}

std::vector<engine::Transform*> BottomBarHome::TopBarLobby::HomeJackpotBars(std::int32_t jackpotType) const {
    // The bars of both strips' tiles, those of tiles whose buttons are hidden far from the centre too.
    std::vector<engine::Transform*> bars;
    // Either strip may not exist, hence the null test. The result holds plain pointers into the
    // tiles, good only while those tiles live, so callers should ask again rather than keep them.
    const auto collect = [&](const SlotMachineStrip* strip) {
        if (strip == nullptr) return;
        for (const auto& tile : strip->SlotMachineItemList) {
            if (tile == nullptr) continue;
            for (HomeJackpotBar* bar : tile->gameObject()->GetComponentsInChildren<HomeJackpotBar>(true))
                if (bar->JackpotType == jackpotType) bars.push_back(bar->transform());
        }
    };
    collect(SlotMachineItemManager::Instance);
    collect(SlotMachineItemManager_FavoMachines::Instance);
    return bars;
}
