/*
 * Swaps and sizes one background image and keeps a static pointer to the live component.
 * SetBgFullSize raises a flag that later SetBg calls read to resize the picture to each new
 * sprite.
 */
#include "slots/engine/SlotBgController.h"

#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/RectTransform.h"
#include "slots/engine/IGameSceneView.h"

SlotBgController* SlotBgController::Instance = nullptr;

void SlotBgController::Awake() { Instance = this; }

void SlotBgController::OnDestroy() {
    // If a replacement wakes before the old object is destroyed, the pointer stays with the
    // replacement.
    if (Instance == this) Instance = nullptr;
}

void SlotBgController::SetBg(const std::shared_ptr<engine::Sprite>& bgSprite) {
    engine::Image* picture = BgPic.get();
    if (picture == nullptr) return;
    picture->sprite = bgSprite;
    picture->color = engine::Color::white();
    if (isBgFullSize_) picture->SetNativeSize();
}

void SlotBgController::SetBgRectOffset() {
    engine::Image* picture = BgPic.get();
    if (picture == nullptr) return;
    if (auto* rect = picture->GetComponent<engine::RectTransform>()) {
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
}

void SlotBgController::SetBgFullSize() {
    // Set before the picture check, so it holds even without a picture.
    isBgFullSize_ = true;
    engine::Image* picture = BgPic.get();
    if (picture == nullptr) return;
    if (auto* rect = picture->GetComponent<engine::RectTransform>()) {
        rect->anchorMin = {0.5f, 0.5f};
        rect->anchorMax = {0.5f, 0.5f};
    }
    picture->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    const engine::Transform* middle = ServiceSlot<IGameSceneView>::Get().MiddleContainer();
    // A horizontal scale of 0.8 is copied on all axes; 1.2 leaves the picture's scale alone.
    if (middle != nullptr && middle->localScale().x < 1.0f) picture->transform()->SetLocalScale(middle->localScale());
}
