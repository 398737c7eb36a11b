/*
 * Shows the prize and then ends the showing by whichever comes first, a tap or a timer. Show fills
 * the panel and starts CloseLater; OnOk and CloseLater both finish through Close, and isclosing,
 * lowered by Show and raised by Close, lets one of them through per showing.
 */
#include "machines/pick/TipEndJackpot_DidaverUrida.h"

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/audio/AudioManager.h"

void TipEndJackpot_DidaverUrida::Show(const std::shared_ptr<IEventData>& eventData, std::int32_t index) {
    EventData_N = eventData;
    isclosing = false;
    if (const auto reward = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(eventData)) {
        const auto& update = reward->Svr_ChipsUpdateEventData_N;
        // A reward without its chip update, or without the response inside it, counts as 0.
        FreeSpinCount = update && update->UpdateChipsResp_N ? update->UpdateChipsResp_N->changeChips : 0;
        if (CountText) CountText->text = std::to_string(FreeSpinCount);
    }
    if (TipImage) {
        // TipSprites takes 0 to 3; an index of -1 or 4 clears the picture.
        const bool known = index >= 0 && static_cast<std::size_t>(index) < TipSprites.size();
        TipImage->sprite = known ? TipSprites[static_cast<std::size_t>(index)] : nullptr;
        TipImage->SetNativeSize();
    }
    if (bgBtn) bgBtn->interactable = false;
    if (bgRect) {
        engine::Transform* panel = bgRect->transform();
        panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        tween::TweenManager::Kill(panel);
        tween::ScaleTo(panel, OpenScale, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    // Ends the wait of an earlier showing, which could otherwise close this one too soon.
    StopAllCoroutines();
    StartCoroutine(CloseLater());
    engine::ScreenListener::Get().Shown(JackpotWonPopup::ShownAt, std::string(TipJackpotGot::TierName(index)) +
                                                                      " jackpot " + NumberFormatter::Format(FreeSpinCount, "N0"));
}

engine::Routine TipEndJackpot_DidaverUrida::CloseLater() {
    // With LockSeconds at 2, the button wakes 2 seconds in and the pop-up closes at 4; after a tap
    // at 3 the flag turns the timer's close away.
    co_await engine::WaitForSecondsRealtime(LockSeconds);
    if (bgBtn) bgBtn->interactable = true;
    co_await engine::WaitForSecondsRealtime(LockSeconds);
    if (!isclosing) Close();
}

void TipEndJackpot_DidaverUrida::OnOk() {
    if (isclosing) return;
    Close();
    AudioManager::PlayOnShoot("btn");
}

void TipEndJackpot_DidaverUrida::Close() {
    // Raised before the dispatch, so a handler that leads back to OnOk finds the pop-up already
    // closing.
    isclosing = true;
    if (bgRect) tween::TweenManager::Kill(bgRect->transform());
    engine::ScreenListener::Get().Closed(JackpotWonPopup::ShownAt);
    Dispatcher::Dispatch(EndEvent, EventData_N);
}

void TipEndJackpot_DidaverUrida::OnDestroy() {
    if (bgRect) tween::TweenManager::Kill(bgRect->transform());
}
