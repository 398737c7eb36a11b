#pragma once
// Float comparisons and the centre-based rectangle, used like methods of the value.

#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Vector2.h"

namespace ExtensionMethod {

bool GreaterThan(float self, float obj);
bool LessThan(float self, float obj);
// "Or equals" uses the float's own equality, under which NaN equals NaN.
bool GreaterThanOrEquals(float self, float obj);
bool LessThanOrEquals(float self, float obj);

// The rectangle (center.x - width / 2, center.y - height / 2, width, height).
engine::Rect ToRect(const engine::Vector2& center, float width, float height);

}  // namespace ExtensionMethod
