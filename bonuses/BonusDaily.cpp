/*
 * Runs the daily bonus page from its opening to the payout, as a chain of flags polled once a
 * frame. OnBonusDailyStart fills the labels from the stored zone reply, slides the panels in and
 * clears the state of the last showing. Server events mostly set flags or pass the answer on, and
 * ProcessUpdate moves the page to its next stage once the flags for it are set. After the wheel
 * stops, CollectUpdate opens the collect panel, plays its reveal and waits for both the press and
 * the server's reply before CollectFinale pays out and hides the page. A refused command holds the
 * collect stages where they are.
 */
#include "bonuses/BonusDaily.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "app/log/Debugger.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_BonusDailyCollectEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/text/NumberFormatter.h"
#include "bonuses/BonusTweens.h"
#include "slots/scene/CoinFlight.h"
#include "bonuses/GuideControllers.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/audio/AudioManager.h"
#include "ui/effects/animators/BreathScale.h"
#include "ui/widgets/RefusalNote.h"

using AppUtilities::Debugger;

namespace {

// Page parts are optional throughout: a null one is passed over, so a layout without it still
// runs.
void Show(engine::Component* part, bool on) {
    if (part != nullptr) part->gameObject()->SetActive(on);
}
void Show(engine::GameObject* part, bool on) {
    if (part != nullptr) part->SetActive(on);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

// Slides a panel from `from` to `to` on real time.
void Slide(engine::RectTransform* panel, engine::Vector2 from, engine::Vector2 to, tween::Ease ease,
           std::function<void()> done = {}) {
    // Without a panel the callback still runs, at once, so a stage waiting for the end of the
    // slide is not held up.
    if (panel == nullptr) {
        if (done) done();
        return;
    }
    // Running tweens are stopped under both the rect and its transform before the start position
    // is set; one left alive would go on writing over the new position.
    tween::TweenManager::Kill(panel);
    tween::TweenManager::Kill(panel->transform());
    panel->anchoredPosition = from;
    auto move = tween::AnchorPosTo(panel, to, BonusDaily::SlideSeconds);
    move->SetEase(ease).SetUpdate(true);
    if (done) move->OnComplete(std::move(done));
}

// Zero seconds with the restart argument true puts the system back at its beginning, while Advance
// passes false to go on from where it stands.
void Rewind(particles::ParticleSystem* system) {
    if (system != nullptr) system->Simulate(0.0f, true, true);
}
void Advance(particles::ParticleSystem* system, float dt) {
    if (system != nullptr && system->gameObject()->activeInHierarchy()) system->Simulate(dt, true, false);
}

// Both lists must have exactly the page's sizes. The callers index them without further checks
// after this test, so it has to come first.
bool ListsReady(const ProtoMessage::JoinZoneResp& zone) {
    return zone.daily_bonus_multiplier.size() == BonusDaily::Days &&
           zone.daily_bonus.size() == static_cast<std::size_t>(BonusWheelPage::Slots);
}

}  // namespace

std::string BonusDaily::MultiplierText(double multiplier) {
    std::string text = NumberFormatter::Format(multiplier, "N1");
    // One decimal is kept only when it says something: 2.0 becomes "2", while 1.5 stays "1.5".
    for (std::size_t at = text.find(".0"); at != std::string::npos; at = text.find(".0")) text.erase(at, 2);
    return text;
}

std::int64_t BonusDaily::CollectAmount(std::int32_t amount, double multiplier) {
    // Rounds to the nearest whole number, and under the default rounding mode halves go to the
    // even one: 5 at 0.5 is 2.5 and gives 2, 7 at 0.5 is 3.5 and gives 4.
    return static_cast<std::int64_t>(std::nearbyint(multiplier * static_cast<double>(amount)));
}

void BonusDaily::Awake() { Instance = this; }

void BonusDaily::Start() {
    Dispatcher::Register(NetEvents::Svr_BonusDaily,
                         Dispatcher::DispatchEventHandler(this, &BonusDaily::OnBonusDailyData));
    Dispatcher::Register(NetEvents::Svr_BonusDailyCollect,
                         Dispatcher::DispatchEventHandler(this, &BonusDaily::OnDailyCollect));
    Dispatcher::Register(NetEvents::Svr_CommandRefused,
                         Dispatcher::DispatchEventHandler(this, &BonusDaily::OnCommandRefused));
}

void BonusDaily::OnDestroy() {
    // Mirrors the registrations in Start; a handler left behind would be called on a destroyed
    // object.
    Dispatcher::Unregister(NetEvents::Svr_BonusDaily,
                           Dispatcher::DispatchEventHandler(this, &BonusDaily::OnBonusDailyData));
    Dispatcher::Unregister(NetEvents::Svr_BonusDailyCollect,
                           Dispatcher::DispatchEventHandler(this, &BonusDaily::OnDailyCollect));
    Dispatcher::Unregister(NetEvents::Svr_CommandRefused,
                           Dispatcher::DispatchEventHandler(this, &BonusDaily::OnCommandRefused));
    // Cleared only if it still points here, so a newer page that has taken the place keeps it.
    if (Instance == this) Instance = nullptr;
}

void BonusDaily::Update() { ProcessUpdate(); }

void BonusDaily::ProcessUpdate() {
    // An exception ends this frame's remaining steps and is logged; the next frame starts again
    // from the first step. The day marker goes before the collect step because it sets
    // ContinueDayIndex, which CollectIn uses to pick the multiplier.
    try {
        DataGetUpdate();
        DayNowEffectUpdate();
        SpinUpdate();
        CollectUpdate();
    } catch (const std::exception& e) {
        Debugger::Warn("BonusDaily ProcessUpdate {0}", std::string(e.what()));
    }
}

void BonusDaily::OnBonusDailyStart() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    // Nothing is shown or reset unless the zone reply is there, its lists have the right sizes and
    // it says the bonus is available.
    if (ClientGameSlot::Instance == nullptr || !zone || !ListsReady(*zone) || !zone->daily_bonus_available) return;
    gameObject()->SetActive(true);
    // Must be cleared before the slide below: with no DayRect, Slide calls back immediately and
    // sets it, and a later reset would leave the day marker waiting for good.
    IsDayRectInComplete = false;
    for (int i = 0; i < Days; ++i) {
        if (i < static_cast<int>(DayTexList.size())) SetText(DayTexList[i].get(), "Day" + std::to_string(i + 1));
        if (i < static_cast<int>(MutiTexList.size()))
            SetText(MutiTexList[i].get(), "x" + MultiplierText(zone->daily_bonus_multiplier[i]));
    }
    Slide(DayRect.get(), DayTopPos, DayEndPos, tween::Ease::OutBack, [this] { IsDayRectInComplete = true; });
    for (int i = 0; i < Slots && i < static_cast<int>(BonusTexList.size()); ++i)
        SetText(BonusTexList[i].get(), NumberFormatter::Format(zone->daily_bonus[i], "N0"));
    Slide(WheelRect.get(), WheelBottomPos, WheelSpinPos, tween::Ease::Unset);
    SetText(BonusCollectTex.get(), {});
    SetText(MutiCollectTex.get(), {});
    SetText(AmountCollectTex.get(), {});
    // From here on everything the last showing left behind is cleared, so the same page object can
    // be opened again.
    IsDataGet = false;
    IsDataComplete = false;
    RefusalReset();
    DayNowEffectIntial();
    SpinSintial();
    CollectIntial();
}

void BonusDaily::SendBonusRequest() {
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->Bonus_Daily();
}

std::optional<int> BonusDaily::StoredIndex() const {
    // Empty means that no answer is stored yet, which differs from an answer with index 0.
    if (!ClientBase::DailyBonusResp_N) return std::nullopt;
    return ClientBase::DailyBonusResp_N->bonus_index;
}

BonusDaily::Result BonusDaily::OnBonusDailyData(std::shared_ptr<IEventData>) {
    // The event's own payload is ignored; the answer is read from ClientBase::DailyBonusResp_N.
    OnAnswer();
    return nullptr;
}

BonusDaily::Result BonusDaily::OnDailyCollect(std::shared_ptr<IEventData>) {
    // Only noted here. The reply may come while the reveal is still playing, and CollectUpdate
    // acts on it when the other conditions hold.
    IsCollectServer = true;
    return nullptr;
}

BonusDaily::Result BonusDaily::OnCommandRefused(std::shared_ptr<IEventData> data) {
    std::string why;
    // Refusals of other commands are left alone. For the two of this page the button is disabled
    // before the refusal is recorded, and CollectUpdate then stops at IsRefused.
    if (RefusalNote::Names(data, "dailyBonus", &why) || RefusalNote::Names(data, "dailyBonusCollect", &why)) {
        CollectButtonEnable(false);
        BreathEnable(false);
        Refused(why);
    }
    return nullptr;
}

void BonusDaily::OnSpin() {
    // A disabled button blocks the spin even when the call comes from elsewhere; a page without a
    // button spins normally.
    if (SpinBtn != nullptr && !SpinBtn->interactable) return;
    BonusWheelPage::OnSpin();
}

void BonusDaily::StopEffectShow(bool show) {
    BonusWheelPage::StopEffectShow(show);
    if (StopEffectAnimation == nullptr) return;
    // Old tracks are cleared in both cases, so hiding stops the animation and showing starts the
    // loop from its beginning.
    StopEffectAnimation->state().ClearTracks();
    if (show) StopEffectAnimation->state().SetAnimation(0, "animation", true);
}

void BonusDaily::DayNowEffectIntial() {
    IsDayNowEffect = false;
    if (DayNowRect != nullptr) {
        tween::TweenManager::Kill(DayNowRect->transform());
        Show(DayNowRect.get(), false);
    }
}

void BonusDaily::DayNowEffectUpdate() {
    // Runs once per showing, after both the day row has arrived and the answer is complete, since
    // the marker is placed over a cell of that row.
    if (IsDayNowEffect || !IsDayRectInComplete || !IsDataComplete || !ClientBase::DailyBonusResp_N) return;
    IsDayNowEffect = true;
    Show(DayNowRect.get(), true);
    // The day counts from zero: 0 marks the cell labelled "Day1" and takes the first multiplier.
    // Values outside the range are held to the first or last day, which keeps the index valid for
    // the multiplier list in CollectIn.
    ContinueDayIndex = std::clamp(ClientBase::DailyBonusResp_N->continue_days, 0, Days - 1);
    const auto at = static_cast<std::size_t>(ContinueDayIndex);
    if (at < DayTexList.size() && DayTexList[at] != nullptr) {
        SetText(DayNowTex.get(), DayTexList[at]->text);
        if (DayNowRect != nullptr) {
            // The label sits inside its day's cell, so the cell's position is copied and not the
            // label's own. This lines up only while the marker and the cells share a parent and
            // anchors.
            if (const auto* cell = DayTexList[at]->transform()->parent()) {
                if (const auto* rect = cell->gameObject()->GetComponent<engine::RectTransform>())
                    DayNowRect->anchoredPosition = rect->anchoredPosition;
            }
        }
    }
    if (at < MutiTexList.size() && MutiTexList[at] != nullptr) SetText(MutiNowTex.get(), MutiTexList[at]->text);
    BonusTweens::Pop(DayNowRect.get(), 3.0f, 1.0f, SlideSeconds, tween::Ease::Unset);
    if (DayNowAu) AudioManager::PlayOnShoot(DayNowAu);
}

void BonusDaily::CollectButtonEnable(bool enable) {
    if (CollectBtn != nullptr) CollectBtn->interactable = enable;
}

void BonusDaily::BreathEnable(bool enable) {
    if (CollectBreathScale == nullptr) return;
    CollectBreathScale->IsEnable = enable;
    CollectBreathScale->SetEnabled(enable);
}

void BonusDaily::CollectIntial() {
    // Restores the wait between the wheel's stop and the panel, which CollectUpdate counts down to
    // zero or below.
    CollectDelay = CollectDelaySet;
    // All stage flags fall together; one left set would let CollectUpdate skip that stage in the
    // next showing.
    IsCollectIn = IsCollectInComplete = IsCollectPreEffect = IsCollectPreEffectComplete = false;
    IsCollect = IsCollectServer = IsCollectEffect = IsCollectEffectComplete = false;
    Show(BonusCollectTex.get(), false);
    Show(MutiCollectTex.get(), false);
    Show(CollectBtn.get(), false);
    CollectButtonEnable(false);
    BreathEnable(false);
    if (CollectRect != nullptr) {
        Show(CollectRect.get(), false);
        CollectRect->transform()->SetLocalScale({CollectStartScale, CollectStartScale, CollectStartScale});
    }
    Show(CollectEffect0.get(), false);
    Show(CollectEffect.get(), false);
    Rewind(Collect0ParticleSystem.get());
    Rewind(Collect00ParticleSystem.get());
    Rewind(CollectParticleSystem.get());
    Show(FacebookShareRect.get(), false);
}

void BonusDaily::CollectIn() {
    IsCollectIn = true;
    const auto& zone = ClientBase::JoinZoneResp_N;
    const auto& answer = ClientBase::DailyBonusResp_N;
    // With no answer the index is -1, which fails the range check below.
    const int index = answer ? answer->bonus_index : -1;
    // Without the lists, or with a slot outside them, the three texts stay empty and the collect goes on.
    if (zone && ListsReady(*zone) && index >= 0 && index < Slots) {
        // For example, a slot worth 2000 on a day with multiplier 1.5 shows 2000, 1.5 and 3000.
        // These are display values; the chips paid come from the server's reply in CollectFinale.
        const std::int32_t amount = zone->daily_bonus[static_cast<std::size_t>(index)];
        const double multiplier = zone->daily_bonus_multiplier[static_cast<std::size_t>(ContinueDayIndex)];
        SetText(BonusCollectTex.get(), NumberFormatter::Format(amount, "N0"));
        SetText(MutiCollectTex.get(), MultiplierText(multiplier));
        SetText(AmountCollectTex.get(), NumberFormatter::Format(CollectAmount(amount, multiplier), "N0"));
    }
    // Starts from wherever the wheel stands now, so it does not jump.
    Slide(WheelRect.get(), WheelRect != nullptr ? WheelRect->anchoredPosition : engine::Vector2{}, WheelEndPos,
          tween::Ease::OutBack);
    if (CollectRect != nullptr) {
        Show(CollectRect.get(), true);
        engine::Transform* panel = CollectRect->transform();
        tween::TweenManager::Kill(panel);
        // Only the width grows from zero; height and depth are at full scale from the start.
        panel->SetLocalScale({0.0f, 1.0f, 1.0f});
        tween::ScaleTo(panel, engine::Vector3{CollectEndScale, 1.0f, 1.0f}, SlideSeconds)
            ->SetEase(tween::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([this] { IsCollectInComplete = true; });
    } else {
        // With no panel there is no tween to report its end, and CollectUpdate would wait forever
        // without this.
        IsCollectInComplete = true;
    }
    if (CollectInAu) AudioManager::PlayOnShoot(CollectInAu);
}

void BonusDaily::CollectUpdate() {
    // The particles are stepped by hand on unscaled time, before the stage checks, so that they
    // keep moving while a stage waits or returns early.
    const float dt = engine::Time::unscaledDeltaTime();
    if (CollectEffect0 != nullptr && CollectEffect0->activeSelf()) {
        Advance(Collect0ParticleSystem.get(), dt);
        Advance(Collect00ParticleSystem.get(), dt);
    }
    if (CollectEffect != nullptr && CollectEffect->activeSelf()) Advance(CollectParticleSystem.get(), dt);
    if (!Wheel.IsSpinComplete || IsRefused()) return;
    // A delay of 0.5 with frames of 0.2 goes 0.3, 0.1, -0.1, and the panel opens on the fourth
    // frame.
    if (CollectDelay > 0.0f) {
        CollectDelay -= dt;
        return;
    }
    if (!IsCollectIn) {
        CollectIn();
        return;
    }
    if (!IsCollectInComplete) return;
    if (!IsCollectPreEffect) {
        // Checked before the flag is set: a coroutine needs an active object, and this way the
        // start is tried again on a later frame.
        if (!gameObject()->activeInHierarchy()) return;
        IsCollectPreEffect = true;
        StartCoroutine(CollectPreEffectStart());
        return;
    }
    // The press and the reply may come before the reveal has ended; their flags stay set and the
    // finale starts once all are true. IsCollectEffect keeps it from starting twice.
    if (IsCollectPreEffectComplete && IsCollect && IsCollectServer && !IsCollectEffect) {
        if (!gameObject()->activeInHierarchy()) return;
        IsCollectEffect = true;
        StartCoroutine(CollectFinale());
    }
}

// Timeline in seconds from the start: first effect at 0.8, slot amount at 1.8, multiplier at 2.3,
// button at 3.3, finished at 4.2. The inner coroutines are started without being awaited, so they
// run beside it and do not lengthen it.
engine::Routine BonusDaily::CollectPreEffectStart() {
    co_await engine::WaitForSecondsRealtime(0.8f);
    StartCoroutine(CollectEffect0Start());
    co_await engine::WaitForSecondsRealtime(1.0f);
    Show(BonusCollectTex.get(), true);
    BonusTweens::Pop(BonusCollectTex.get(), 3.0f, 1.0f, SlideSeconds, tween::Ease::Unset);
    if (Collect2Au) AudioManager::PlayOnShoot(Collect2Au);
    co_await engine::WaitForSecondsRealtime(0.5f);
    Show(MutiCollectTex.get(), true);
    BonusTweens::Pop(MutiCollectTex.get(), 3.0f, 1.0f, SlideSeconds, tween::Ease::Unset);
    CollectButtonEnable(true);
    if (MutiCollectTex != nullptr) StartCoroutine(CollectEffectStart(MutiCollectTex->transform()->position()));
    // CollectEffectStart takes 0.9 seconds and both calls move the same effect object. A wait
    // shorter than that would let the first call hide the effect during the second.
    co_await engine::WaitForSecondsRealtime(1.0f);
    Show(CollectBtn.get(), true);
    BonusTweens::Pop(CollectBtn.get(), 3.0f, 1.0f, SlideSeconds, tween::Ease::Unset);
    if (CollectBtn != nullptr) StartCoroutine(CollectEffectStart(CollectBtn->transform()->position()));
    co_await engine::WaitForSecondsRealtime(0.9f);
    CollectButtonEnable(true);
    IsCollectPreEffectComplete = true;
    BreathEnable(CollectBtn != nullptr && CollectBtn->interactable);
}

engine::Routine BonusDaily::CollectEffect0Start() {
    co_await engine::WaitForSecondsRealtime(0.01f);
    Show(CollectEffect0.get(), true);
    // Rewound at each showing; CollectUpdate steps it only while its object is active.
    Rewind(Collect0ParticleSystem.get());
    if (Collect1Au) AudioManager::PlayOnShoot(Collect1Au);
    co_await engine::WaitForSecondsRealtime(1.0f);
    Show(CollectEffect0.get(), false);
}

// The position is taken by value, so it stays valid across the wait and is the spot measured when
// the effect was started.
engine::Routine BonusDaily::CollectEffectStart(engine::Vector3 position) {
    co_await engine::WaitForSecondsRealtime(0.4f);
    if (CollectEffect != nullptr) {
        CollectEffect->transform()->SetPosition(position);
        Show(CollectEffect.get(), true);
    }
    Rewind(CollectParticleSystem.get());
    if (Collect2Au) AudioManager::PlayOnShoot(Collect2Au);
    co_await engine::WaitForSecondsRealtime(0.5f);
    Show(CollectEffect.get(), false);
}

void BonusDaily::OnCollect() {
    // One request per showing: the flag is set before sending, and only CollectIntial clears it.
    if (IsCollect) return;
    IsCollect = true;
    CollectButtonEnable(false);
    BreathEnable(false);
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->Bonus_DailyCollect();
}

engine::Routine BonusDaily::CollectFinale() {
    co_await engine::NextFrame();
    // The coins leave first and the balance event follows after ChipsDelaySeconds, so the new
    // balance is announced with the coins already in flight.
    CoinFlight::Dispatch("BonusDailyCollect", CoinGetEffectStartPlaceHolder.get());
    co_await engine::WaitForSecondsRealtime(ChipsDelaySeconds);
    // The chips update is carried inside the collect reply and passed on here; if either is absent
    // the balance event is skipped and the page still closes.
    if (const auto& reward = ClientBase::Svr_BonusDailyCollectEventData_N; reward && reward->Svr_ChipsUpdateEventData_N)
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, reward->Svr_ChipsUpdateEventData_N);
    co_await engine::WaitForSecondsRealtime(HideDelaySeconds);
    IsCollectEffectComplete = true;
    // Kept last, because deactivating the object can also stop the coroutines running on it.
    gameObject()->SetActive(false);
}

void BonusDaily::FacebookShareCheck() {
    const auto user = UserModel::Instance();
    if (user == nullptr) return;
    // A missing user id and an empty one both count as not logged in. That opens the login guide
    // and leaves the share choice unchanged, but if a guide is already showing the call goes on to
    // the toggle.
    if (user->FacebookLoginedUserId.value_or(std::string()).empty() && !GuideControllers::IsGuideShow) {
        GuideControllers::IsGuideShow = true;
        GuideControllers::GuideType = GuideControllers::TypeFacebookLogin;
        if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Guide);
        return;
    }
    // The stored flag is the negative of the icon: IsNoShare going from true to false shows the
    // icon.
    user->IsNoShare = !user->IsNoShare;
    Show(FacebookShareIcon.get(), !user->IsNoShare);
}
