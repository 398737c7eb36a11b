/*
 * Restarts a panel's opening animation from nothing; old tweens are killed first, since one still
 * running would also write the panel's scale.
 */
#include "lobby/pages/PageOpening.h"

#include "platform/engine/objects/RectTransform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

void PageOpening::Play(engine::RectTransform* panel, float scale) {
    if (panel == nullptr) return;
    tween::TweenManager::Kill(panel->transform());
    panel->transform()->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(panel->transform(), scale, Seconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}
