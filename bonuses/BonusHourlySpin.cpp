/*
 * Carries one hourly spin from the opening to the payout. Opening the page resets the flags and
 * starts the slide; from then on Update moves everything, running the request, spin and collect
 * steps in that order each frame. The bus handlers do little: they tell the base page that an
 * answer or a refusal has come, while the answer itself is read from the record kept in
 * ClientBase. Once the wheel has stopped, a countdown starts one coroutine that announces the
 * collect, hands over the stored coin update and hides the page.
 */
#include "bonuses/BonusHourlySpin.h"

#include "app/payloads/CoinGetEffectEventData.h"
#include "app/replies/Svr_BonusHourlySpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/text/NumberFormatter.h"
#include "lobby/LobbyEvents.h"
#include "slots/scene/CoinFlight.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/widgets/RefusalNote.h"

void BonusHourlySpin::Awake() { Instance = this; }

void BonusHourlySpin::Start() {
    Dispatcher::Register(NetEvents::Svr_BonusHourlySpin,
                         Dispatcher::DispatchEventHandler(this, &BonusHourlySpin::OnBonusHourlySpinData));
    Dispatcher::Register(NetEvents::Svr_CommandRefused,
                         Dispatcher::DispatchEventHandler(this, &BonusHourlySpin::OnCommandRefused));
}

void BonusHourlySpin::OnDestroy() {
    // The handlers are rebuilt from the same object and method as in Start, so the two lists have
    // to stay in step: an event added there needs its counterpart here, or the bus keeps a handler
    // for a destroyed page.
    Dispatcher::Unregister(NetEvents::Svr_BonusHourlySpin,
                           Dispatcher::DispatchEventHandler(this, &BonusHourlySpin::OnBonusHourlySpinData));
    Dispatcher::Unregister(NetEvents::Svr_CommandRefused,
                           Dispatcher::DispatchEventHandler(this, &BonusHourlySpin::OnCommandRefused));
    // The comparison keeps the pointer of a newer page that took Instance over before this one was
    // destroyed.
    if (Instance == this) Instance = nullptr;
}

void BonusHourlySpin::Update() { ProcessUpdate(); }

void BonusHourlySpin::ProcessUpdate() {
    // CollectUpdate reads Wheel.IsSpinComplete, so it comes after SpinUpdate: a stop reached in
    // this frame begins the countdown in the same frame.
    DataGetUpdate();
    SpinUpdate();
    CollectUpdate();
}

void BonusHourlySpin::OnBonusHourlySpinStart() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    // These checks stand before any change, so an opening that fails leaves the page as it was.
    if (ClientGameSlot::Instance == nullptr || !zone ||
        zone->hourly_bonus_list.size() != static_cast<std::size_t>(Slots))
        return;
    gameObject()->SetActive(true);
    for (int i = 0; i < Slots && i < static_cast<int>(BonusTexList.size()); ++i) {
        if (BonusTexList[i] != nullptr)
            BonusTexList[i]->text = NumberFormatter::Format(zone->hourly_bonus_list[static_cast<std::size_t>(i)], "N0");
    }
    if (WheelRect != nullptr) {
        // A slide left over from an earlier opening would go on moving the rectangle, so it is
        // killed before the position is set back.
        tween::TweenManager::Kill(WheelRect.get());
        WheelRect->anchoredPosition = WheelBottomPos;
        tween::AnchorPosTo(WheelRect.get(), WheelSpinPos, SlideSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    IsDataGet = false;
    IsDataComplete = false;
    RefusalReset();
    SpinSintial();
    CollectIntial();
}

void BonusHourlySpin::SendBonusRequest() {
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->Bonus_HourlySpin();
}

// nullopt keeps "nothing stored yet" apart from index 0, which is a valid slot.
std::optional<int> BonusHourlySpin::StoredIndex() const {
    const auto& record = ClientBase::Svr_BonusHourlySpinEventData_N;
    if (!record || !record->HourlyBonusSpinResp_N) return std::nullopt;
    return record->HourlyBonusSpinResp_N->index;
}

Dispatcher::DispatchEventHandler::Result BonusHourlySpin::OnBonusHourlySpinData(std::shared_ptr<IEventData>) {
    OnAnswer();
    return nullptr;
}

// Refusals of different commands share this event, so the command name is checked first; Names
// also fills in the reason that the page shows.
Dispatcher::DispatchEventHandler::Result BonusHourlySpin::OnCommandRefused(std::shared_ptr<IEventData> data) {
    std::string why;
    if (RefusalNote::Names(data, "hourlyBonusSpin", &why)) Refused(why);
    return nullptr;
}

// Without this reset a second opening would never pay out, because CollectUpdate returns as long
// as IsCollectEffect is set.
void BonusHourlySpin::CollectIntial() {
    IsCollectEffect = false;
    IsCollectEffectComplete = false;
    CollectDelay = CollectDelaySet;
}

void BonusHourlySpin::CollectUpdate() {
    if (!Wheel.IsSpinComplete || IsRefused()) return;
    // The frame that brings the delay to zero or below still returns, and the next one collects.
    // With frames of 0.2 s the delay goes 0.5, 0.3, 0.1, -0.1, and the fourth frame starts the
    // coroutine.
    if (CollectDelay > 0.0f) {
        CollectDelay -= engine::Time::unscaledDeltaTime();
        return;
    }
    if (IsCollectEffect) return;
    // Set before the coroutine starts, since this method runs again next frame and would start
    // another.
    IsCollectEffect = true;
    StartCoroutine(CollectProcess());
}

engine::Routine BonusHourlySpin::CollectProcess() {
    co_await engine::NextFrame();
    Dispatcher::Dispatch(LobbyEvents::Svr_BonusHourlySpinCollect);
    CoinFlight::Dispatch("BonusHourlySpinCollect", CoinGetEffectStartPlaceHolder.get());
    co_await engine::WaitForSecondsRealtime(ChipsDelaySeconds);
    // The record is looked up after the wait. If it holds no coin update, the balance event is
    // left out and the page still hides.
    if (const auto& record = ClientBase::Svr_BonusHourlySpinEventData_N; record && record->Svr_ChipsUpdateEventData_N)
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, record->Svr_ChipsUpdateEventData_N);
    co_await engine::WaitForSecondsRealtime(HideDelaySeconds);
    IsCollectEffectComplete = true;
    gameObject()->SetActive(false);
}
