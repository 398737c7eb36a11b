/*
 * Places the children in two passes over one list: the first collects those that take part, the
 * second sets their horizontal anchors and positions from the row's total width.
 */
#include "platform/engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/LayoutElement.h"

namespace engine {
namespace {

// One enabled element that ignores layout is enough to leave the child out; a disabled one has no
// say.
bool TakesPart(const GameObject& child) {
    if (!child.activeSelf()) return false;
    for (const LayoutElement* element : child.GetComponents<LayoutElement>()) {
        if (element->enabled() && element->ignoreLayout) return false;
    }
    return true;
}

}  // namespace

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    std::vector<RectTransform*> row;
    for (int i = 0; i < transform()->childCount(); ++i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        auto* rect = child->GetComponent<RectTransform>();
        if (rect != nullptr && TakesPart(*child)) row.push_back(rect);
    }
    // An empty row has to stop here, because size() - 1 is unsigned and would wrap.
    if (row.empty()) return;

    float total = spacing * static_cast<float>(row.size() - 1);
    for (const RectTransform* rect : row) total += rect->rect().width;
    const auto* own = GetComponent<RectTransform>();
    const float room = (own != nullptr ? own->rect().width : 0.0f) - paddingLeft - paddingRight;
    // With own width 300, paddings 10 and 20, spacing 5 and children 50 and 60 wide, total is 115
    // and room 270, so x starts at 10, 87.5 or 165.
    float x = paddingLeft;
    if (childAlignment == Alignment::Center) x += (room - total) / 2.0f;
    if (childAlignment == Alignment::Right) x += room - total;

    for (RectTransform* rect : row) {
        const float width = rect->rect().width;
        rect->anchorMin.x = 0.0f;
        rect->anchorMax.x = 0.0f;
        rect->sizeDelta.x = width;  // a child stretched across the group keeps the width it had
        rect->anchoredPosition.x = x + width * rect->pivot.x;
        x += width + spacing;
    }
}

}  // namespace engine
