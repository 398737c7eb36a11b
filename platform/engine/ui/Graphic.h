#pragma once
// The base of the UI widgets that draw (images and texts): a tint and whether the widget takes touches. A graphic
// is what the pointer hits: only an object with a live graphic that is a raycast target (and no canvas group above
// it that lets touches through) can be pressed (EventSystem).
//
// The alpha a graphic shows is its tint's alpha times the alpha of the canvas groups above it (CanvasGroup).

#include "platform/engine/core/Color.h"
#include "platform/engine/objects/Component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The tint's alpha times the alpha of the canvas groups above the object.
    float EffectiveAlpha() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
