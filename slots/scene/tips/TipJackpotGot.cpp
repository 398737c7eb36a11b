/*
 * Shows one jackpot win and closes it again by itself or on a tap. OnShow starts the pop-in and
 * the count, whose end calls OnClose; OnClose starts CloseRoutine, which shrinks the background
 * and finishes in HideMe. The showing number ties each close to the showing that started it, and
 * closing_ lets only the first close request of a showing through.
 */
#include "slots/scene/tips/TipJackpotGot.h"

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"

const char* TipJackpotGot::TierName(int type) {
    switch (type) {
    case 0: return "grand";
    case 1: return "major";
    case 2: return "minor";
    case 3: return "mini";
    default: return "jackpot";
    }
}

bool TipJackpotGot::IsShowing() const { return gameObject()->activeSelf(); }

void TipJackpotGot::OnShow() {
    // Makes a CloseRoutine still waiting from an earlier showing give up, so it cannot shrink or
    // hide this one.
    ++showing_;
    closing_ = false;
    gameObject()->SetActive(true);
    if (Bg != nullptr) {
        tween::TweenManager::Kill(Bg->transform());
        Bg->transform()->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(Bg->transform(), 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    if (Type >= 0 && static_cast<std::size_t>(Type) < JackpotTypeSprites.size()) {
        if (JackpotTypeImage != nullptr) {
            JackpotTypeImage->sprite = JackpotTypeSprites[static_cast<std::size_t>(Type)];
            JackpotTypeImage->SetNativeSize();
        }
    } else {
        AppUtilities::Debugger::Warn("TipJackpotGot tier " + std::to_string(Type) + " has no picture (" +
                                     std::to_string(JackpotTypeSprites.size()) + " tiers)");
    }
    if (JackpotValue != nullptr) {
        // The count is put at 0 before it gets its target, so the amount rolls up from there. The
        // callback is set last and closes the pop-up when the count ends.
        JackpotValue->SetToTar(0);
        JackpotValue->TarNumber = Value;
        JackpotValue->SetTared([this] { OnClose(); });
    }
    const bool named = Type >= 0 && static_cast<std::size_t>(Type) < TierNames.size();
    engine::ScreenListener::Get().Shown(ShownAt, (named ? TierNames[static_cast<std::size_t>(Type)] : TierName(Type)) +
                                                     " jackpot " + NumberFormatter::Format(Value, "N0"));
}

void TipJackpotGot::OnClose() {
    // A tap makes the count jump to its end, which may call back here; closing_ is already set
    // then, so no second routine starts.
    if (!IsShowing() || closing_) return;
    closing_ = true;
    float wait = CountEndWait;
    // A selected object is what tells a tap from the end of the count. After a tap the pop-up is
    // gone in 0.5 + 0.3 = 0.8 s, otherwise in 1.0 + 0.3 = 1.3 s.
    if (engine::EventSystem::currentSelectedGameObject() != nullptr) {
        // The player tapped the pop-up's button.
        if (JackpotValue != nullptr) JackpotValue->SetToTar(Value);
        wait = TapWait;
    }
    StartCoroutine(CloseRoutine(wait, showing_));
}

engine::Routine TipJackpotGot::CloseRoutine(float wait, int showing) {
    co_await engine::WaitForSecondsRealtime(wait);
    // Checked again after each wait, because the pop-up may have been reopened in the meantime.
    if (showing != showing_) co_return;
    if (Bg != nullptr) {
        tween::TweenManager::Kill(Bg->transform());
        tween::ScaleTo(Bg->transform(), 0.0f, CloseSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    if (showing == showing_) HideMe();
}

void TipJackpotGot::HideMe() {
    // Cleared before the check so that the count cannot call OnClose on a hidden pop-up.
    if (JackpotValue != nullptr) JackpotValue->SetTared(nullptr);
    // The active flag ends the showing, so a second call returns here and the closing event is not
    // sent twice.
    if (!IsShowing()) return;
    auto data = std::make_shared<FeatureGameEventData>();
    auto result = std::make_shared<ProtoMessage::JackpotResult>();
    result->type = Type;
    result->value = Value;
    data->JackpotResult = std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>{result};
    Dispatcher::Dispatch(ClosedEvent, data);
    if (TipContainer != nullptr) transform()->SetParent(TipContainer->transform(), false);
    engine::ScreenListener::Get().Closed(ShownAt);
    gameObject()->SetActive(false);
}
