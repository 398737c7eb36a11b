#pragma once
// Lays out the children of its object in a row, left to right in sibling order: each active child with a
// RectTransform (and no LayoutElement that ignores layout) keeps its own width and stands `spacing` pixels after the
// one before it, the row placed within the group's own rectangle after `paddingLeft` and before `paddingRight` by
// `childAlignment`. Only the horizontal place changes: each child's horizontal anchors move to the group's left
// edge and its anchored x is set; its vertical anchors and y stay.
//
// The layout runs in LateUpdate of every frame the group is live; SetLayoutHorizontal runs it at once, so that
// children added or resized in a frame stand in place in that same frame.

#include "platform/engine/objects/Component.h"

namespace engine {

class HorizontalLayoutGroup : public Component {
public:
    enum class Alignment { Left, Center, Right };

    float spacing = 0.0f;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    Alignment childAlignment = Alignment::Left;

    void SetLayoutHorizontal();
    void LateUpdate() override { SetLayoutHorizontal(); }
};

}  // namespace engine
