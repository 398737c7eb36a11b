#pragma once
// Touch-up feedback of a control: while enabled, a release on the reel area ("bg") raises "BgRelease", the
// control returns to ScaleSet (with IsAutoScale) and its texts and icons to ReleaseColor, and on the spin button
// ("Spin") "SpinAutoHold" follows with the phase "Release". Disabled, it ignores touches. Main thread only.

#include <string>

#include "platform/engine/core/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/PointerEvents.h"
#include "ui/widgets/PressFeedback.h"

class Button_Release final : public engine::Component, public engine::IPointerUpHandler, public PressFeedback::Tinted {
public:
    std::string Type;
    bool IsEnable = true;
    engine::Color ReleaseColor = engine::Color::white();
    engine::Color DisableColor = PressFeedback::Grey;
    bool IsAutoScale = true;
    float ScaleSet = 1.0f;

    void OnPointerUp(engine::PointerEventData& pointerEventData) override;
    // Sets IsEnable and tints with ReleaseColor (enabling) or DisableColor.
    void SetEnable(bool inIsEnable);
};
