/*
 * Runs a jackpot pop-up from OnShow, through a count that calls OnClose when it completes, to a
 * delayed OnHide that tells the machine. Two values guard the timing: isOnClose lets one close
 * through per showing, and showing_ numbers the showings so that a wait left from an earlier one
 * cannot hide a later one.
 */
#include "slots/scene/tips/JackpotLayer_Get.h"

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/scenes/ExtensionScene.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

void JackpotLayer_Get::SetTierPicture(engine::Image* image,
                                      const std::vector<std::shared_ptr<engine::Sprite>>& sprites) const {
    if (image == nullptr) return;
    // Valid tiers run from 0 to size minus 1: with three sprites, Type 3 logs a warning and
    // returns.
    if (Type < 0 || static_cast<std::size_t>(Type) >= sprites.size()) {
        AppUtilities::Debugger::Warn("JackpotLayer_Get tier " + std::to_string(Type) + " has no picture (" +
                                     std::to_string(sprites.size()) + " tiers)");
        return;
    }
    image->sprite = sprites[static_cast<std::size_t>(Type)];
    image->SetNativeSize();
}

void JackpotLayer_Get::ShowEffect() {
    if (IsExtraEffectShow) {
        for (const auto& effect : TipEffects)
            if (effect != nullptr) effect->OnShow();
    } else if (BgRect != nullptr) {
        Extension::Effect_CommonPop(BgRect->transform(), 1.0f, PopSeconds);
    }
}

void JackpotLayer_Get::AttachClose(bool attach) {
    // NumStep takes precedence here, in StartCount and in OnClose. The order must stay the same in
    // all three, or the close would hang on a counter that is not running.
    if (JackpotValue_NumStep != nullptr) {
        JackpotValue_NumStep->SetOnComplete(attach ? std::function<void()>([this] { OnClose(); }) : nullptr);
    } else if (JackpotValue_NumSpriteStep != nullptr) {
        JackpotValue_NumSpriteStep->SetOnComplete(
            attach ? std::function<void(NumSpriteStep&)>([this](NumSpriteStep& step) { OnClose(step); }) : nullptr);
    }
}

void JackpotLayer_Get::StartCount() {
    // Drops a handler left by an earlier showing, so starting the new count cannot trigger a
    // close.
    AttachClose(false);
    if (JackpotValue_NumStep != nullptr)
        JackpotValue_NumStep->NumStep_Set(0, Value, 0.0f);
    else if (JackpotValue_NumSpriteStep != nullptr)
        JackpotValue_NumSpriteStep->NumStep_Set(0, Value, 0.0f);
}

void JackpotLayer_Get::SetJackpotValue() {
    // Attached after the count starts: a count that starts on its end (Value 0) leaves the close to a tap.
    StartCount();
    AttachClose(true);
}

void JackpotLayer_Get::OnShow() {
    // Outdates pending waits: a close begun in showing 1 wakes to find showing_ at 2 and does
    // nothing.
    ++showing_;
    gameObject()->SetActive(true);
    ShowEffect();
    SetTierPicture(JackpotType_Image, JackpotType_Sprites);
    if (JackpotIndex_Index != nullptr) JackpotIndex_Index->text = std::to_string(Index);
    SetJackpotValue();
    isOnClose = false;
    engine::ScreenListener::Get().Shown(ShownAt, "jackpot " + NumberFormatter::Format(Value, "N0"));
}

void JackpotLayer_Get::OnClose() {
    if (isOnClose) return;
    // Set before the jump to the end below, so a completion reported by that jump returns at the
    // check above.
    isOnClose = true;
    // A tap and a finished count both arrive here. No selected object is taken as the count ending
    // by itself; otherwise the close is treated as a tap and the amount is completed at once.
    if (engine::EventSystem::currentSelectedGameObject() == nullptr) {
        CloseEffect(CountEndWait);
        return;
    }
    if (JackpotValue_NumStep != nullptr)
        JackpotValue_NumStep->NumStep_SetEnd(Value);
    else if (JackpotValue_NumSpriteStep != nullptr)
        JackpotValue_NumSpriteStep->NumStep_SetEnd(Value);
    CloseEffect(TapWait);
}

void JackpotLayer_Get::OnClose(NumSpriteStep& /*numSpriteStep*/) { OnClose(); }

// With the background, the layer hides about 1.3 s after the count ends or 0.8 s after a tap,
// shrink included; with decoration effects it takes 2 s or 1 s.
void JackpotLayer_Get::CloseEffect(float delayTime) {
    if (IsExtraEffectShow)
        HideDelay(2.0f * delayTime);
    else if (BgRect != nullptr)
        StartCoroutine(ShrinkThenHide(delayTime, showing_));
}

void JackpotLayer_Get::HideDelay(float delayTime) { StartCoroutine(WaitThenHide(delayTime, showing_)); }

engine::Routine JackpotLayer_Get::WaitThenHide(float wait, int showing) {
    if (wait > 0.0f) co_await engine::WaitForSecondsRealtime(wait);
    if (showing == showing_) OnHide();
}

engine::Routine JackpotLayer_Get::ShrinkThenHide(float wait, int showing) {
    co_await engine::WaitForSecondsRealtime(wait);
    // Checked after each wait, since the layer may have been shown again in the meantime. The
    // background is tested too, as it is used next.
    if (showing != showing_ || BgRect == nullptr) co_return;
    tween::TweenManager::Kill(BgRect->transform());
    // The tween ignores the game clock, as the wait below does, so both last CloseSeconds even
    // while the game is paused.
    tween::ScaleTo(BgRect->transform(), 0.0f, CloseSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    if (showing == showing_) OnHide();
}

void JackpotLayer_Get::OnHide() {
    AttachClose(false);
    if (IsExtraEffectShow) {
        for (const auto& effect : TipEffects) {
            if (effect == nullptr) continue;
            effect->Unload(true);
            effect->OnHide(false);
        }
    } else if (BgRect != nullptr) {
        tween::TweenManager::Kill(BgRect->transform());
    }
    // Listeners run while the layer is still active and in its current parent; moving it back and
    // deactivating it come afterwards.
    Dispatcher::Dispatch(ClosedEvent);
    if (TipContainer != nullptr) transform()->SetParent(TipContainer->transform(), false);
    engine::ScreenListener::Get().Closed(ShownAt);
    gameObject()->SetActive(false);
}
