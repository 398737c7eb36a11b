/*
 * Moves one pick item through a round: Init hides it, lifts it to its start height and lets it
 * drop into its row, then a choice swaps its button for the picture of a tier. Select animates
 * that swap and Selected makes it at once. Both record the tier in Index, which Jump later
 * compares with the prize.
 */
#include "machines/pick/DidaveruridaJackpotSelectItem.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/core/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

void DidaveruridaJackpotSelectItem::StopAll() {
    tween::TweenManager::Kill(transform());
    if (btn) tween::TweenManager::Kill(btn->transform());
    if (img) tween::TweenManager::Kill(img->transform());
}

// Running tweens and an earlier Arrive are stopped first, as they would otherwise move the item
// after it has been reset. An Index of -1 means no tier yet.
void DidaveruridaJackpotSelectItem::Init(std::int32_t index, float posy) {
    StopAll();
    StopAllCoroutines();
    Index = -1;
    if (btn) {
        btn->interactable = true;
        btn->gameObject()->SetActive(false);
        const float tilt = engine::Random::Range(-MaxTilt, MaxTilt);
        btn->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, tilt));
        btn->transform()->SetLocalScale(engine::Vector3::one());
    }
    if (img) {
        img->gameObject()->SetActive(false);
        img->transform()->SetLocalScale(engine::Vector3::one());
        img->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    const engine::Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition(engine::Vector3(at.x, StartY, at.z));
    StartCoroutine(Arrive(index, posy));
}

engine::Routine DidaveruridaJackpotSelectItem::Arrive(std::int32_t index, float posy) {
    co_await engine::WaitForSecondsRealtime(ArriveAfter);
    // If a tier was shown during the wait, its picture is already active and the button stays
    // hidden.
    if (btn && !(img && img->gameObject()->activeSelf())) btn->gameObject()->SetActive(true);
    // Items drop one after another: index 0 at once, index 3 after three times ArriveStep.
    tween::LocalMoveYTo(transform(), posy, ArriveSeconds)
        ->SetDelay(static_cast<float>(index) * ArriveStep)
        .SetUpdate(true);
}

// Index is set even without an image. A type outside the sprites, such as -1, or 4 when there are
// four, clears the sprite.
void DidaveruridaJackpotSelectItem::ShowTier(std::int32_t type) {
    Index = type;
    if (!img) return;
    const bool known = type >= 0 && static_cast<std::size_t>(type) < JackpotSprites.size();
    img->sprite = known ? JackpotSprites[static_cast<std::size_t>(type)] : nullptr;
    img->SetNativeSize();
    img->gameObject()->SetActive(true);
}

void DidaveruridaJackpotSelectItem::Selected(std::int32_t type) {
    if (btn) {
        btn->interactable = false;
        btn->gameObject()->SetActive(false);
    }
    ShowTier(type);
}

// The button shrinks for TurnSeconds and the picture grows only after that, so the whole turn
// takes twice TurnSeconds. Clicks are off from the start.
void DidaveruridaJackpotSelectItem::Select(std::int32_t type) {
    if (btn) {
        btn->interactable = false;
        // The reference is checked in the callback because the button may be destroyed before the
        // tween completes.
        engine::Ref<engine::GameObject> face(btn->gameObject());
        tween::ScaleTo(btn->transform(), 0.0f, TurnSeconds)->SetUpdate(true).OnComplete([face] {
            if (face) face->SetActive(false);
        });
    }
    ShowTier(type);
    // ShowTier has already activated the picture, so scale 0 keeps it unseen until its delay is
    // over.
    if (img) {
        img->transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        tween::ScaleTo(img->transform(), 1.0f, TurnSeconds)
            ->SetDelay(TurnSeconds)
            .SetEase(tween::Ease::OutBack)
            .SetUpdate(true);
    }
}

// Only an item showing the prize's tier hops. This kills the picture's tweens, Select's growth
// among them, so call it once the turn is over.
void DidaveruridaJackpotSelectItem::Jump(std::int32_t prize) {
    if (Index != prize || !img) return;
    engine::Transform* picture = img->transform();
    tween::TweenManager::Kill(picture);
    picture->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    tween::LocalJumpTo(picture, engine::Vector3(0.0f, 0.0f, 0.0f), HopHeight, Hops, HopSeconds)
        ->SetDelay(HopDelay)
        .SetEase(tween::Ease::Linear)
        .SetUpdate(true);
}

void DidaveruridaJackpotSelectItem::OnDisable() { StopAll(); }
