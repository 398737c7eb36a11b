/*
 * Forwards each call unchanged to the Extension function of the same name, so the comparison and
 * rectangle rules live there alone. Nothing is checked, converted or stored on the way through.
 */
#include "app/text/ExtensionMethod.h"

#include "app/scenes/ExtensionScene.h"
#include "app/text/Extension.h"

namespace ExtensionMethod {

bool GreaterThan(float self, float obj) { return Extension::GreaterThan(self, obj); }
bool LessThan(float self, float obj) { return Extension::LessThan(self, obj); }
bool GreaterThanOrEquals(float self, float obj) { return Extension::GreaterThanOrEquals(self, obj); }
bool LessThanOrEquals(float self, float obj) { return Extension::LessThanOrEquals(self, obj); }

engine::Rect ToRect(const engine::Vector2& center, float width, float height) {
    return Extension::ToRect(center, width, height);
}

}  // namespace ExtensionMethod
