/*
 * Plays the tip's pop and the light's sweep as tweens, and strips markup from text. Both motions
 * first kill the tweens already running on their rectangle, so they can be restarted at any
 * moment.
 */
#include "ui/jackpot/JackpotTipMotion.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/core/Ref.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace JackpotTipMotion {

namespace {

// Hides the rectangle when a tween ends, unless it has gone meanwhile.
auto HideWhenDone(engine::RectTransform& rect) {
    engine::Ref<engine::RectTransform> held = &rect;
    return [held] {
        if (held) held->gameObject()->SetActive(false);
    };
}

}  // namespace

void Pop(engine::RectTransform& tip, const engine::RectTransform* placeholder) {
    tip.gameObject()->SetActive(true);
    if (placeholder != nullptr) tip.anchoredPosition = placeholder->anchoredPosition;
    // Without this, the delayed shrink of an earlier pop would close the newly opened tip too
    // soon.
    tween::TweenManager::Kill(tween::TargetOf(&tip));
    tween::ScaleTo(tip.transform(), 1.0f, PopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    // Created together with the growth; the delay alone holds it back.
    tween::ScaleTo(tip.transform(), 0.0f, PopSeconds)
        ->SetEase(tween::Ease::InBack)
        .SetUpdate(true)
        .SetDelay(OutAt)
        .OnComplete([hide = HideWhenDone(tip)] {
            hide();
            engine::ScreenListener::Get().Shown(ShownAt, "hidden");
        });
}

void Sweep(engine::RectTransform& light, std::int32_t direction, float x) {
    // Done before the direction is checked, so a direction of 0 also stops a running sweep.
    tween::TweenManager::Kill(tween::TargetOf(&light));
    if (direction != 1 && direction != -1) {
        light.gameObject()->SetActive(false);
        return;
    }
    // With x at 596, direction -1 runs from 596 to -596.
    const float from = direction == -1 ? x : -x;
    light.gameObject()->SetActive(true);
    light.anchoredPosition = engine::Vector2(from, 0.0f);
    tween::AnchorPosXTo(&light, -from, SweepSeconds)->SetUpdate(true).OnComplete(HideWhenDone(light));
}

// Drops everything from '<' through '>', so "<b>5</b>" gives "5". An unclosed '<' drops the rest
// of the text, while a lone '>' is kept.
std::string Plain(std::string_view text) {
    std::string plain;
    bool inMark = false;
    for (const char c : text) {
        if (c == '<') inMark = true;
        if (!inMark) plain += c;
        if (c == '>') inMark = false;
    }
    return plain;
}

}  // namespace JackpotTipMotion
