/*
 * Works out a rectangle's size from its parent's, going up the tree until a parent has no
 * RectTransform.
 */
#include "platform/engine/objects/RectTransform.h"

#include "platform/engine/objects/GameObject.h"

namespace engine {

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (const Transform* parent = transform()->parent(); parent != nullptr) {
        if (const auto* parentRect = parent->gameObject()->GetComponent<RectTransform>(); parentRect != nullptr) {
            const Rect outer = parentRect->rect();
            parentSize = {outer.width, outer.height};
        }
    }
    // With a parent 200 wide, anchors 0 to 1 and sizeDelta -20, the width is 180; a pivot of 0.5
    // puts x at -90.
    const float width = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

}  // namespace engine
