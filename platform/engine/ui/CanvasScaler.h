#pragma once
// How a canvas scales its UI with the screen. With ScaleWithScreenSize the layout is made for
// referenceResolution; in the MatchWidthOrHeight mode matchWidthOrHeight blends matching the screen's width (0)
// and its height (1).

#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
};

}  // namespace engine
