// The bar's video-bonus button: its re-evaluation, the slide timer, the press, the claim and the collect.

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/VideoBonusConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/IRewardedVideos.h"
#include "ui/audio/AudioManager.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

using AppUtilities::Debugger;

namespace {

constexpr char kIdleAnimation[] = "animation2";

bool VideoAvailable() {
    const auto& video = ClientBase::BonusVideoEventData_N;
    return video != nullptr && video->IsVideoAvailable;
}

std::int32_t BonusesLeft() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    return zone != nullptr ? zone->vedio_bonus_left_count : 0;
}

bool IsOurVideo() {
    const auto& video = ClientBase::BonusVideoEventData_N;
    return video != nullptr && video->VideoViewedPlace.value_or("") == BottomBar::VideoPlace;
}

}  // namespace

bool BottomBar::IsVideoOffered() const {
    return BonusesLeft() >= 1 && VideoAvailable() && ServiceSlot<IRewardedVideos>::Get().IsVideoPlayable();
}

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
        if (ratio > 0.0f && ratio < 1.0f) x /= ratio;
        BonusVideoGoContainer->anchoredPosition = {x, 0.0f};
    }
    if (IsBonusVideoEnbale) {
        if (BonusVideoContainer != nullptr) BonusVideoContainer->gameObject()->SetActive(true);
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

void BottomBar::BonusVideoButtonEnable(bool IsEnable) {
    if (BonusVideoBtn == nullptr) return;
    BonusVideoBtn->interactable = IsEnable;
    if (auto* press = BonusVideoBtn->gameObject()->GetComponent<Button_Press>()) press->SetEnable(IsEnable);
    if (auto* release = BonusVideoBtn->gameObject()->GetComponent<Button_Release>()) release->SetEnable(IsEnable);
}

// The idle animation, one frame after the button became pressable.
engine::Routine BottomBar::BonusVideoEffectProcess() {
    co_await engine::NextFrame();
    if (BonusVideoEffect == nullptr) co_return;
    BonusVideoEffect->freeze = false;
    BonusVideoEffect->state().SetAnimation(0, kIdleAnimation, true);
}

void BottomBar::BonusVideoEffectUpdate() {
    if (VideoBonusConfig_N == nullptr || !VideoBonusConfig_N->IsShow_GamePlay || !IsBonusVideoEnbale) return;
    BonusVideoShowdelay -= engine::Time::unscaledDeltaTime();
    if (BonusVideoShowdelay > 0.0f) return;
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
    tween::TweenManager::Kill(BonusVideoContainer->transform());
    tween::LocalMoveXTo(BonusVideoContainer->transform(), 0.0f, VideoSlideSeconds)
        ->SetEase(tween::Ease::OutBack)
        .SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(VideoBonusConfig_N != nullptr ? VideoBonusConfig_N->StaySeconds_GamePlay
                                                                          : 0.0f);
    BonusVideoSlide(BonusVideoHideEffect());
}

engine::Routine BottomBar::BonusVideoHideEffect() {
    co_await engine::NextFrame();
    if (BonusVideoContainer == nullptr) co_return;
    tween::TweenManager::Kill(BonusVideoContainer->transform());
    const float x = BottomBarType == TypeVertical ? VideoSlideOutX : -VideoSlideOutX;
    tween::LocalMoveXTo(BonusVideoContainer->transform(), x, VideoSlideSeconds)
        ->SetEase(tween::Ease::InBack)
        .SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(VideoHideSeconds);
    if (BonusVideoContainer != nullptr) BonusVideoContainer->gameObject()->SetActive(false);
}

void BottomBar::OnVideoBonusView() {
    if (!IsVideoOffered()) {
        if (BonusesLeft() < 1) {
            Debugger::Warn("vedio_bonus_left_count {0} ", BonusesLeft());
        } else if (!VideoAvailable()) {
            Debugger::Warn("IsVideoAvailable {0} ", VideoAvailable());
        } else {
            Debugger::Warn("IsAdPlayable {0} ", false);
        }
        return;
    }
    ServiceSlot<IRewardedVideos>::Get().RewardedVideoPlayAd();
    ClientBase::BonusVideoEventData_N->VideoViewedPlace = VideoPlace;
    if (VideoBonusConfig_N != nullptr) BonusVideoShowdelay = VideoBonusConfig_N->SpaceSeconds_GamePlay;
    BonusVideoSlide(BonusVideoHideEffect());
    AudioManager::PlayOnShoot(AudioManager::ButtonClick);
}

BottomBar::EventResult BottomBar::OnSvr_BonusVideo(EventResult) {
    if (!IsOurVideo()) return nullptr;
    const auto& video = ClientBase::BonusVideoEventData_N;
    if (!video->IsVideoViewed) return nullptr;
    video->IsVideoViewed = false;
    if (ClientGameSlot::Instance != nullptr) {
        ClientGameSlot::Instance->Bonus_VideoClaim();
    } else {
        Debugger::Error("BottomBar: no game-server client to claim the video bonus");
    }
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSvr_BonusVideoCollect(EventResult) {
    if (!IsOurVideo() || !isActiveAndEnabled()) return nullptr;
    StartCoroutine(OnBonusVideoCollectProcess());
    return nullptr;
}

engine::Routine BottomBar::OnBonusVideoCollectProcess() {
    co_await engine::NextFrame();
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
    auto flight = std::make_shared<CoinGetEffectEventData>();
    if (CoinGetEffectVideoStartPlaceHolder != nullptr)
        flight->StartPosition = CoinGetEffectVideoStartPlaceHolder->transform()->position();
    Dispatcher::Dispatch(SlotEvents::BonusVideoCollect, flight);
    co_await engine::WaitForSecondsRealtime(VideoCoinUpdateSeconds);
    const auto& reward = ClientBase::Svr_BonusVideoEventData_N;
    if (reward == nullptr || reward->Svr_ChipsUpdateEventData_N == nullptr) co_return;
    reward->Svr_ChipsUpdateEventData_N->IsAmountAddEffect = true;
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, reward->Svr_ChipsUpdateEventData_N);
}
