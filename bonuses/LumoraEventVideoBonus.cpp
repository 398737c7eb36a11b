/*
 * Carries a rewarded video from the OK button to the coin update, with bus events linking the
 * steps. OnOk starts the ad, OnSvr_BonusVideo sends the claim, and OnSvr_BonusVideoCollect or
 * OnCommandRefused handles the answer. claimSent_ is up from the claim until a refusal or the next
 * ad; IsBonusVideoCollect is up from the answer until the coin update goes out. Code that lowers
 * IsBonusVideoCollect also calls ShowClaimedChips, which is how the coins get shown once whichever
 * path ends the page.
 */
#include "bonuses/LumoraEventVideoBonus.h"

#include "app/log/Debugger.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/services/ServiceSlot.h"
#include "bonuses/BonusTweens.h"
#include "events/LumoraEventsControllers.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/CoinFlight.h"
#include "slots/scene/IRewardedVideos.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/audio/AudioManager.h"
#include "ui/topbar/TopBar.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"
#include "ui/widgets/RefusalNote.h"

using AppUtilities::Debugger;

namespace {

struct Listener {
    const char* event;
    LumoraEventVideoBonus::Result (LumoraEventVideoBonus::*handler)(std::shared_ptr<IEventData>);
};
// Listen walks this one table both to add and to remove, so a row added here is also unregistered
// in OnDestroy.
constexpr Listener kListeners[] = {
    {SlotEvents::Svr_BonusVideoEnable, &LumoraEventVideoBonus::OnSvr_BonusVideoEnable},
    {SlotEvents::Svr_BonusVideo, &LumoraEventVideoBonus::OnSvr_BonusVideo},
    {NetEvents::Svr_BonusVideoCollect, &LumoraEventVideoBonus::OnSvr_BonusVideoCollect},
    {SlotEvents::BonusVideoCollect, &LumoraEventVideoBonus::OnBonusVideoCollect},
    {NetEvents::Svr_CommandRefused, &LumoraEventVideoBonus::OnCommandRefused},
};

}  // namespace

void LumoraEventVideoBonus::Awake() {
    if (OkBtn != nullptr) OkBtn->onClick.AddListener([this] { OnOk(); });
}

void LumoraEventVideoBonus::Start() { Listen(true); }

void LumoraEventVideoBonus::OnDestroy() {
    Listen(false);
    // Destroyed by a close path other than the page's own while its coins were still to show.
    if (IsBonusVideoCollect) {
        IsBonusVideoCollect = false;
        ShowClaimedChips();
    }
}

void LumoraEventVideoBonus::Listen(bool add) {
    for (const Listener& listener : kListeners) {
        // Built from the same object and method on both calls, so the removal names the same
        // handler as the registration.
        Dispatcher::DispatchEventHandler bound(this, listener.handler);
        if (add)
            Dispatcher::Register(listener.event, bound);
        else
            Dispatcher::Unregister(listener.event, bound);
    }
}

// The video record is shared with other places that play videos; a missing record or an unset
// place counts as not ours.
bool LumoraEventVideoBonus::IsOwnPlace() {
    const auto& record = ClientBase::BonusVideoEventData_N;
    return record && record->VideoViewedPlace && *record->VideoViewedPlace == Place;
}

void LumoraEventVideoBonus::ShowClaimedChips() {
    const auto& claim = ClientBase::Svr_BonusVideoEventData_N;
    if (!claim || !claim->Svr_ChipsUpdateEventData_N) return;
    // Set before the dispatch because listeners receive this same shared object, not a copy made
    // here.
    claim->Svr_ChipsUpdateEventData_N->IsAmountAddEffect = true;
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, claim->Svr_ChipsUpdateEventData_N);
}

// The press and release widgets have their own enable switch, so disabling the button alone would
// leave them on.
void LumoraEventVideoBonus::OkButtonEnable(bool enable) {
    if (OkBtn != nullptr) OkBtn->interactable = enable;
    if (OkButton_Press != nullptr) OkButton_Press->SetEnable(enable);
    if (OkButton_Release != nullptr) OkButton_Release->SetEnable(enable);
}

std::shared_ptr<IEventData> LumoraEventVideoBonus::OnLumoraEventNewSlotPage(const std::shared_ptr<IEventData>&) {
    gameObject()->SetActive(true);
    if (LumoraEventVideoBonus_Rect != nullptr) LumoraEventVideoBonus_Rect->gameObject()->SetActive(true);
    if (LumoraEventVideoBonus_BgRect != nullptr) LumoraEventVideoBonus_BgRect->gameObject()->SetActive(true);
    BonusTweens::Pop(LumoraEventVideoBonus_BgRect.get(), 0.0f, 1.0f, PopSeconds, tween::Ease::OutBack);
    if (BonusVideoEffect != nullptr) {
        // Unfreezing and clearing the tracks first lets the looped animation start afresh when the
        // page is shown again.
        BonusVideoEffect->freeze = false;
        BonusVideoEffect->state().ClearTracks();
        BonusVideoEffect->state().SetAnimation(0, "animation", true);
    }
    // OnOk turns the button off, and within this class only this call turns it on again.
    OkButtonEnable(true);
    return nullptr;
}

// Disables OK first so a second click cannot start another ad. Only a started ad returns early;
// each failed check logs its reason and falls through to the close at the end. A missing zone
// response is treated like a count of 0.
void LumoraEventVideoBonus::OnOk() {
    OkButtonEnable(false);
    const auto& zone = ClientBase::JoinZoneResp_N;
    if (zone && zone->vedio_bonus_left_count > 0) {
        const auto& record = ClientBase::BonusVideoEventData_N;
        if (record && record->IsVideoAvailable) {
            IRewardedVideos& ads = ServiceSlot<IRewardedVideos>::Get();
            if (ads.IsVideoPlayable()) {
                // A new video earns its own claim, so the mark of an earlier one is dropped.
                claimSent_ = false;
                ads.RewardedVideoPlayAd();
                record->VideoViewedPlace = std::string(Place);
                AudioManager::PlayOnShoot("btn");
                return;
            }
            Debugger::Warn("IsAdPlayable {0} ", false);
        } else {
            Debugger::Warn("IsVideoAvailable {0} ", record ? record->IsVideoAvailable : false);
        }
    } else {
        Debugger::Warn("vedio_bonus_left_count {0} ", zone ? zone->vedio_bonus_left_count : 0);
    }
    OnLumoraEventVideoBonusPageClose();
}

// The page raises this event itself in CollectProcess and RefusedProcess, and needs no action when
// it hears it.
LumoraEventVideoBonus::Result LumoraEventVideoBonus::OnSvr_BonusVideoEnable(std::shared_ptr<IEventData>) {
    return nullptr;
}

LumoraEventVideoBonus::Result LumoraEventVideoBonus::OnSvr_BonusVideo(std::shared_ptr<IEventData>) {
    if (!IsOwnPlace()) {
        OnLumoraEventVideoBonusPageClose();
        return nullptr;
    }
    // IsOwnPlace has just returned true, which implies the record exists, so it is used without a
    // null check.
    const auto& record = ClientBase::BonusVideoEventData_N;
    // One claim for the video this page started: a repeated close report claims nothing more.
    if (record->IsVideoViewed && !claimSent_) {
        record->IsVideoViewed = false;
        claimSent_ = true;
        if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->Bonus_VideoClaim();
    }
    return nullptr;
}

LumoraEventVideoBonus::Result LumoraEventVideoBonus::OnSvr_BonusVideoCollect(std::shared_ptr<IEventData>) {
    if (!IsOwnPlace()) {
        OnLumoraEventVideoBonusPageClose();
        return nullptr;
    }
    // One claim, one collect: a second answer while the first is still showing is not shown again.
    if (IsBonusVideoCollect) return nullptr;
    // Raised before the coroutine starts: from here until the coins are shown, a close or a
    // destruction must show them itself.
    IsBonusVideoCollect = true;
    StartCoroutine(CollectProcess());
    return nullptr;
}

engine::Routine LumoraEventVideoBonus::CollectProcess() {
    co_await engine::NextFrame();
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
    CoinFlight::Dispatch(SlotEvents::BonusVideoCollect, CoinGetEffectVideoStartPlaceHolder.get());
    co_await engine::WaitForSecondsRealtime(ChipsDelaySeconds);
    // A close during the wait has already shown the coins and lowered the flag, so this showing is
    // skipped. The flag drops before the dispatch so that a close triggered by a listener finds
    // nothing left to show.
    if (IsBonusVideoCollect) {
        IsBonusVideoCollect = false;
        ShowClaimedChips();
    }
    // Counted from the coin update, so the close comes 1.6 + 1.0 = 2.6 s after the coin flight
    // starts.
    co_await engine::WaitForSecondsRealtime(CloseDelaySeconds);
    OnLumoraEventVideoBonusPageClose();
}

LumoraEventVideoBonus::Result LumoraEventVideoBonus::OnCommandRefused(std::shared_ptr<IEventData> data) {
    std::string why;
    // A refusal matters only while a claim of this page is out and no collect is running, and only
    // when it names the claim command; others are left to their own senders.
    if (!claimSent_ || IsBonusVideoCollect || !RefusalNote::Names(data, "claimVideoBonus", &why)) return nullptr;
    // Lowered so that a repeated refusal does not start a second note and a second close.
    claimSent_ = false;
    RefusalNote::Show(gameObject(), NoteShown, why);
    StartCoroutine(RefusedProcess());
    return nullptr;
}

engine::Routine LumoraEventVideoBonus::RefusedProcess() {
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
    // The note is shown on this page's object, so the close waits until the player has had time to
    // read it.
    co_await engine::WaitForSecondsRealtime(RefusalNote::ShowSeconds);
    OnLumoraEventVideoBonusPageClose();
}

// Answers the event raised by CollectProcess, whose data carries the start of the coin flight.
// Unlike the server answers, a flight of another place is ignored without closing the page.
LumoraEventVideoBonus::Result LumoraEventVideoBonus::OnBonusVideoCollect(std::shared_ptr<IEventData> data) {
    if (!IsOwnPlace()) return nullptr;
    CoinFlight::BurstFrom(CoinCollectEffect_Video.get(), data);
    return nullptr;
}

void LumoraEventVideoBonus::OnLumoraEventVideoBonusPageClose() {
    if (LumoraEventsControllers::Instance != nullptr) LumoraEventsControllers::Instance->OnClose();
    // Still up only when the close comes inside the 1.6 s wait, for example 0.5 s after the flight
    // starts. Showing the update here and lowering the flag keeps CollectProcess and OnDestroy
    // from showing it again.
    if (IsBonusVideoCollect) {
        IsBonusVideoCollect = false;
        ShowClaimedChips();
    }
}
