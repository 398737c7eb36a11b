/*
 * Drives one card's picture, tap state and effects. ItemSet puts a face up at once, while
 * SelectComplete locks the card and leaves the turn to FlipProcess; both draw open faces through
 * Face. A tap leaves through OnSelect as a stored index and a dispatched event, and the answer
 * comes back through SelectComplete. IsSelect is the shared guard that stops taps and new tips on
 * a card that is open or turning.
 */
#include "events/LuChallengeCardItem.h"

#include "app/bus/Dispatcher.h"
#include "events/LumoraEventChallengePage.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

namespace {

void Shown(engine::Component* component, bool shown) { LumoraEventChallengePage::SetShown(component, shown); }

// White at that alpha.
engine::Color White(float alpha) { return {1.0f, 1.0f, 1.0f, alpha}; }

}  // namespace

// Switches the button and its press and release effects together, so a locked card does not react
// to touch either.
void LuChallengeCardItem::ButtonEnable(bool enabled) {
    if (Btn != nullptr) Btn->interactable = enabled;
    if (Btn_Press != nullptr) Btn_Press->SetEnable(enabled);
    if (Btn_Release != nullptr) Btn_Release->SetEnable(enabled);
}

bool LuChallengeCardItem::Face(std::int32_t type, const std::shared_ptr<engine::Sprite>& bgSpr,
                               const std::shared_ptr<engine::Sprite>& iconSpr) {
    if (type < 1 || type > 3) return false;
    if (BgIma != nullptr) {
        BgIma->sprite = bgSpr;
        Shown(BgIma.get(), true);
    }
    // An empty card shows only its background; the icon is hidden because the card may have
    // carried one before.
    if (type == 1) {
        Shown(IconIma.get(), false);
        return true;
    }
    if (IconIma != nullptr) {
        IconIma->sprite = iconSpr;
        // The letter sits 2 units higher than the coins and gets a fixed size, while coins take
        // their sprite's native size.
        IconIma->transform()->SetLocalPosition({0.0f, type == 3 ? 2.0f : 0.0f, 0.0f});
        if (type == 3) {
            if (IconRect != nullptr) IconRect->sizeDelta = {LetterIconWidth, LetterIconHeight};
        } else {
            IconIma->SetNativeSize();
        }
        Shown(IconIma.get(), true);
    }
    return true;
}

void LuChallengeCardItem::ItemSet(std::int32_t type, std::int32_t index, std::shared_ptr<engine::Sprite> bgSpr,
                                  std::shared_ptr<engine::Sprite> iconSpr) {
    // Type and Index are stored for any kind. With a kind such as 4, Face returns false, so the
    // sprites, IsSelect and the button stay as they are, though the tint and effects below are
    // still reset.
    Type = type;
    Index = index;
    if (type == 0) {
        IsSelect = false;
        ButtonEnable(true);
        if (BgIma != nullptr) {
            BgIma->sprite = bgSpr;
            Shown(BgIma.get(), true);
        }
        Shown(IconIma.get(), false);
    } else if (Face(type, bgSpr, iconSpr)) {
        IsSelect = true;
        ButtonEnable(false);
    }
    if (BgIma != nullptr) BgIma->color = engine::Color::white();
    Shown(BgFrontIma.get(), false);
    Shown(EffectBg.get(), false);
    Shown(EffectFront.get(), false);
}

void LuChallengeCardItem::OnSelect() {
    if (IsSelect) return;
    // The index is written before the dispatch so that a handler of the event can already read it.
    LumoraEventLumoraChallenge::OpenCardIndex = Index;
    Dispatcher::Dispatch("Svr_LumoraChallenge_OpenCardStart");
}

void LuChallengeCardItem::ItemTip() {
    if (IsSelect) return;
    // Stops a tip still running, so its closing hide cannot cut the new one short.
    StopCoroutine(tip_);
    tip_ = StartCoroutine(TipProcess());
}

void LuChallengeCardItem::ItemTipStop() {
    StopCoroutine(tip_);
    if (EffectFrontTip == nullptr) return;
    Shown(EffectFrontTip.get(), false);
    // Stopping the routine does not end the fades it started; they are separate tweens and need
    // their own kill.
    tween::TweenManager::Kill(EffectFrontTip.get());
}

engine::Routine LuChallengeCardItem::TipProcess() {
    if (EffectFrontTip != nullptr) {
        Shown(EffectFrontTip.get(), true);
        tween::TweenManager::Kill(EffectFrontTip.get());
        EffectFrontTip->color = White(0.0f);
        const float fades[] = {1.0f, 0.0f, 1.0f, 0.0f};
        for (int i = 0; i < 4; ++i) {
            // The delays are 0, 0.45, 0.9 and 1.35 s, so the fades run one after another and end
            // at 1.8 s; the 2.4 s wait leaves 0.6 s before the image is hidden.
            tween::FadeTo(EffectFrontTip.get(), fades[i], 0.45f)
                ->SetDelay(0.45f * static_cast<float>(i))
                .SetUpdate(true);
        }
    }
    co_await engine::WaitForSecondsRealtime(2.4f);
    Shown(EffectFrontTip.get(), false);
}

void LuChallengeCardItem::SelectComplete(std::int32_t type, std::shared_ptr<engine::Sprite> bgSpr,
                                         std::shared_ptr<engine::Sprite> iconSpr) {
    // FlipProcess reads Type from the member about 1.3 s later, so it is set before the routine
    // starts; IsSelect is set now to block taps during the turn.
    Type = type;
    IsSelect = true;
    ButtonEnable(false);
    StartCoroutine(FlipProcess(std::move(bgSpr), std::move(iconSpr)));
}

// Nominal times from the start: flash at 0.2 s, background swap at 0.4, flash off at 0.6, squeeze
// from 1.1 to 1.3, new face at 1.3, end at 2.1. Changing one wait shifts everything after it.
engine::Routine LuChallengeCardItem::FlipProcess(std::shared_ptr<engine::Sprite> bgSpr,
                                                 std::shared_ptr<engine::Sprite> iconSpr) {
    co_await engine::WaitForSecondsRealtime(0.2f);
    if (BgIma != nullptr) BgIma->color = engine::Color::white();
    if (EffectFront != nullptr) {
        Shown(EffectFront.get(), true);
        EffectFront->color = White(0.5f);
    }
    co_await engine::WaitForSecondsRealtime(0.2f);
    // The sprite is exchanged under the half-transparent front image.
    if (BgIma != nullptr && BgFrontIma != nullptr) BgIma->sprite = BgFrontIma->sprite;
    co_await engine::WaitForSecondsRealtime(0.2f);
    Shown(EffectFront.get(), false);
    co_await engine::WaitForSecondsRealtime(0.5f);
    engine::Transform* squeezed = ContainerRect != nullptr ? ContainerRect->transform() : nullptr;
    if (squeezed != nullptr) tween::ScaleXTo(squeezed, 0.2f, 0.2f)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(0.2f);
    // The face changes when the card is at its narrowest, a fifth of its width, which hides the
    // swap before it widens again.
    Face(Type, bgSpr, iconSpr);
    if (squeezed != nullptr) tween::ScaleXTo(squeezed, 1.0f, 0.2f)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(0.4f);
    Shown(EffectFront.get(), false);
    co_await engine::WaitForSecondsRealtime(0.4f);
    if (Type == 3 && EffectBg != nullptr) {
        Shown(EffectBg.get(), true);
        tween::TweenManager::Kill(EffectBg.get());
        EffectBg->color = White(0.0f);
        // Even steps fade in and odd ones out, 0.2 s each: three blinks finished at 1.2 s,
        // followed by 0.8 s before the glow is hidden.
        for (int i = 0; i < 6; ++i) {
            tween::FadeTo(EffectBg.get(), i % 2 == 0 ? 1.0f : 0.0f, 0.2f)
                ->SetDelay(0.2f * static_cast<float>(i))
                .SetUpdate(true);
        }
        co_await engine::WaitForSecondsRealtime(2.0f);
        Shown(EffectBg.get(), false);
    }
}
