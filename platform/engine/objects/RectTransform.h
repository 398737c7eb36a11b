#pragma once
// The layout rectangle of a UI object, kept next to its Transform: anchors (0..1 of the parent's rectangle), the
// position of its pivot relative to the anchors and the size beyond the anchors' span. Headless nothing is laid
// out; the values are kept so that code and tests can read where a widget would be and how large.
//
//   anchors (0,0)-(1,1) with sizeDelta (0,0)     stretches over the whole parent
//   anchors (0.5,0.5) with sizeDelta (w,h)       a w x h rectangle at the parent's centre (plus anchoredPosition)
//
// offsetMin and offsetMax are the lower-left and upper-right corners relative to the anchors; setting one moves
// that corner only (sizeDelta and anchoredPosition change, the other corner stays).

#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    void Stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        sizeDelta = {0.0f, 0.0f};
        anchoredPosition = {0.0f, 0.0f};
    }
    void CenterWithSize(const Vector2& size) {
        anchorMin = {0.5f, 0.5f};
        anchorMax = {0.5f, 0.5f};
        sizeDelta = size;
        anchoredPosition = {0.0f, 0.0f};
    }
    bool IsStretched() const {
        return anchorMin == Vector2{0.0f, 0.0f} && anchorMax == Vector2{1.0f, 1.0f} && sizeDelta == Vector2{};
    }

    Vector2 offsetMin() const {
        return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
    }
    Vector2 offsetMax() const {
        return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x),
                anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
    }
    void SetOffsetMin(const Vector2& offset) {
        const Vector2 move = offset - offsetMin();
        sizeDelta = sizeDelta - move;
        anchoredPosition = {anchoredPosition.x + move.x * (1.0f - pivot.x),
                            anchoredPosition.y + move.y * (1.0f - pivot.y)};
    }
    void SetOffsetMax(const Vector2& offset) {
        const Vector2 move = offset - offsetMax();
        sizeDelta = sizeDelta + move;
        anchoredPosition = {anchoredPosition.x + move.x * pivot.x, anchoredPosition.y + move.y * pivot.y};
    }

    // The rectangle in its own space, the pivot at (0, 0): the span of the anchors over the parent's rectangle
    // plus sizeDelta. Without a RectTransform on the parent (a root canvas) the anchors span nothing and the size
    // is sizeDelta.
    Rect rect() const;
};

}  // namespace engine
