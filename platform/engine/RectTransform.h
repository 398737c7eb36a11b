#pragma once
// The layout rectangle of a UI object, kept next to its Transform: anchors (0..1 of the parent's rectangle), the
// position of its pivot relative to the anchors and the size beyond the anchors' span. Headless nothing is laid
// out; the values are kept so that code and tests can read where a widget would be and how large.
//
//   anchors (0,0)-(1,1) with sizeDelta (0,0)     stretches over the whole parent
//   anchors (0.5,0.5) with sizeDelta (w,h)       a w x h rectangle at the parent's centre (plus anchoredPosition)

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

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
};

}  // namespace engine
