/*
 * Combines the tint's own alpha with what CanvasGroup reports for the object.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/ui/CanvasGroup.h"

namespace engine {

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::GroupAlpha(gameObject()); }

}  // namespace engine
