/*
 * Wires the OK button once in Awake and replays the same pop-in at each Open, ending with the
 * button switched on.
 */
#include "events/LumoraEventNotice.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

void LumoraEventNotice::Awake() {
    if (OkBtn != nullptr) OkBtn->onClick.AddListener([this] { OnOk(); });
}

void LumoraEventNotice::Open(engine::RectTransform* root, engine::RectTransform* panel) {
    gameObject()->SetActive(true);
    if (root != nullptr) root->gameObject()->SetActive(true);
    // A null panel only loses the animation; the button is still enabled below.
    if (panel != nullptr) {
        panel->gameObject()->SetActive(true);
        engine::Transform* transform = panel->transform();
        // A pop still running from an earlier Open would go on writing the scale after the reset
        // to zero.
        tween::TweenManager::Kill(transform);
        transform->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(transform, 1.0f, PopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    OkButtonEnable(true);
}

void LumoraEventNotice::OkButtonEnable(bool enable) {
    if (OkBtn != nullptr) OkBtn->interactable = enable;
    if (OkButton_Press != nullptr) OkButton_Press->SetEnable(enable);
    if (OkButton_Release != nullptr) OkButton_Release->SetEnable(enable);
}
