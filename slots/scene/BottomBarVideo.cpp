// The bar's video-bonus button: its re-evaluation, the slide timer, the press, the claim and the collect.

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/VideoBonusConfig.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/RewardedVideoBonus.h"
#include "ui/audio/AudioManager.h"
#include "ui/widgets/ButtonEnable.h"

namespace {

constexpr char kIdleAnimation[] = "animation2";

}  // namespace

bool BottomBar::IsVideoOffered() const { return RewardedVideoBonus::IsOffered(); }

// The gates run in order and the first that fails returns before the button is touched, so
// whatever state it had stays. With MinLogindays at 3, a zone reply with login_days 2 ends here,
// and so does a paying user. Past the gates the offer is read once into IsBonusVideoEnbale, which
// BonusVideoEffectUpdate later relies on.
BottomBar::EventResult BottomBar::OnSvr_BonusVideoEnable(EventResult) {
    const std::shared_ptr<ConfigSetting> setting = ConfigSettingModel::Instance();
    VideoBonusConfig_N = setting != nullptr ? setting->VideoBonusConfig : nullptr;
    if (VideoBonusConfig_N == nullptr) return nullptr;
    const auto& zone = ClientBase::JoinZoneResp_N;
    if (zone == nullptr || zone->is_pay_user) return nullptr;
    if (zone->login_days < VideoBonusConfig_N->MinLogindays || !VideoBonusConfig_N->IsShow_GamePlay) return nullptr;

    if (BonusVideoGo != nullptr) BonusVideoGo->SetActive(true);
    IsBonusVideoEnbale = IsVideoOffered();
    if (BonusVideoGoContainer != nullptr) {
        float x = BonusVideoGoPos.x;
        const float ratio = ConfigSceneModel::RatioScreenOriginal();
        // A ratio below one pushes the button further out: x of 300 at ratio 0.75 becomes 400.
        // Ratios of one or more leave x alone, and the lower bound keeps a zero ratio from
        // dividing.
        if (ratio > 0.0f && ratio < 1.0f) x /= ratio;
        BonusVideoGoContainer->anchoredPosition = {x, 0.0f};
    }
    if (IsBonusVideoEnbale) {
        if (BonusVideoContainer != nullptr) BonusVideoContainer->gameObject()->SetActive(true);
        // The button's own interactable state serves as the memory of the last evaluation, so a
        // repeated event with an unchanged offer does not restart the idle animation.
        if (BonusVideoBtn != nullptr && !BonusVideoBtn->interactable) {
            BonusVideoButtonEnable(true);
            if (isActiveAndEnabled()) StartCoroutine(BonusVideoEffectProcess());
        }
    } else {
        if (BonusVideoContainer != nullptr) BonusVideoContainer->gameObject()->SetActive(false);
        if (BonusVideoBtn != nullptr && BonusVideoBtn->interactable) BonusVideoButtonEnable(false);
    }
    return nullptr;
}

void BottomBar::BonusVideoButtonEnable(bool IsEnable) { ButtonEnable(BonusVideoBtn, IsEnable); }

// The idle animation, one frame after the button became pressable.
engine::Routine BottomBar::BonusVideoEffectProcess() {
    co_await engine::NextFrame();
    if (BonusVideoEffect == nullptr) co_return;
    BonusVideoEffect->freeze = false;
    BonusVideoEffect->state().SetAnimation(0, kIdleAnimation, true);
}

void BottomBar::BonusVideoEffectUpdate() {
    // While one of these conditions fails the countdown stands still instead of running out, so it
    // resumes from the remaining time.
    if (VideoBonusConfig_N == nullptr || !VideoBonusConfig_N->IsShow_GamePlay || !IsBonusVideoEnbale) return;
    BonusVideoShowdelay -= engine::Time::unscaledDeltaTime();
    if (BonusVideoShowdelay > 0.0f) return;
    // The interval is reloaded when the slide-in starts, not when the button has left. With a
    // spacing of 30 seconds and a stay of 10, the button is away for roughly 20.
    BonusVideoShowdelay = VideoBonusConfig_N->SpaceSeconds_GamePlay;
    BonusVideoSlide(BonusVideoShowEffect());
}

// One slide at a time: a new slide replaces the one still running, so that an earlier slide's late steps never
// move or hide the button of a later one.
void BottomBar::BonusVideoSlide(engine::Routine routine) {
    if (videoSlide_.IsRunning()) StopCoroutine(videoSlide_);
    videoSlide_ = StartCoroutine(std::move(routine));
}

engine::Routine BottomBar::BonusVideoShowEffect() {
    co_await engine::NextFrame();
    if (BonusVideoContainer == nullptr) co_return;
    BonusVideoContainer->gameObject()->SetActive(true);
    // Stopping a slide coroutine does not by itself end the tween it started, so the old tween is
    // killed first; otherwise two tweens would pull x in different directions.
    tween::TweenManager::Kill(BonusVideoContainer->transform());
    tween::LocalMoveXTo(BonusVideoContainer->transform(), 0.0f, VideoSlideSeconds)
        ->SetEase(tween::Ease::OutBack)
        .SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(VideoBonusConfig_N != nullptr ? VideoBonusConfig_N->StaySeconds_GamePlay
                                                                          : 0.0f);
    // This runs inside the coroutine that the slide handle was given, and the call replaces it, so
    // it has to stay the last statement here.
    BonusVideoSlide(BonusVideoHideEffect());
}

engine::Routine BottomBar::BonusVideoHideEffect() {
    co_await engine::NextFrame();
    if (BonusVideoContainer == nullptr) co_return;
    tween::TweenManager::Kill(BonusVideoContainer->transform());
    // The bar type picks the side of the exit: with VideoSlideOutX at 200 a vertical bar slides to
    // 200, the others to -200.
    const float x = BottomBarType == TypeVertical ? VideoSlideOutX : -VideoSlideOutX;
    tween::LocalMoveXTo(BonusVideoContainer->transform(), x, VideoSlideSeconds)
        ->SetEase(tween::Ease::InBack)
        .SetUpdate(true);
    // VideoHideSeconds has to cover VideoSlideSeconds, or the button would vanish in the middle of
    // its slide.
    co_await engine::WaitForSecondsRealtime(VideoHideSeconds);
    if (BonusVideoContainer != nullptr) BonusVideoContainer->gameObject()->SetActive(false);
}

void BottomBar::OnVideoBonusView() {
    // When no video starts, the timer, the slide and the click sound are all left out.
    if (!RewardedVideoBonus::Play(VideoPlace)) return;
    // The press restarts the interval, so the button that is about to leave does not slide back in
    // on an old countdown.
    if (VideoBonusConfig_N != nullptr) BonusVideoShowdelay = VideoBonusConfig_N->SpaceSeconds_GamePlay;
    BonusVideoSlide(BonusVideoHideEffect());
    AudioManager::PlayOnShoot(AudioManager::ButtonClick);
}

BottomBar::EventResult BottomBar::OnSvr_BonusVideo(EventResult) {
    RewardedVideoBonus::Claim(VideoPlace);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSvr_BonusVideoCollect(EventResult) {
    // The place check leaves bonuses watched from other places to their own handlers, and an
    // inactive bar starts no collect coroutine.
    if (!RewardedVideoBonus::IsPlace(VideoPlace) || !isActiveAndEnabled()) return nullptr;
    StartCoroutine(RewardedVideoBonus::Collect(CoinGetEffectVideoStartPlaceHolder));
    return nullptr;
}
