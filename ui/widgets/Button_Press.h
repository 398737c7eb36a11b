#pragma once
// Touch-down feedback of a control: while enabled, a touch shrinks it to ScaleSet (with IsAutoScale) and tints
// its texts and icons with PressColor; on the reel area ("bg") it raises "BgPress", on the spin button ("Spin")
// "SpinAutoHold" with the phase "Press". Disabled, it ignores touches. Button_Release undoes the look on
// touch-up; callers switch a control with this handler's SetEnable first and the release handler's second, so an
// enabled control ends white and a disabled one grey. Main thread only.

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/PointerEvents.h"
#include "ui/widgets/PressFeedback.h"

class Button_Press final : public engine::Component, public engine::IPointerDownHandler, public PressFeedback::Tinted {
public:
    // "Spin", "bg", or anything else for a plain control.
    std::string Type;
    bool IsEnable = true;
    engine::Color PressColor = PressFeedback::Grey;
    engine::Color DisableColor = PressFeedback::Grey;
    // Carried by the scene; nothing plays it.
    std::shared_ptr<audio::AudioClip> ButtonAudioClip;
    bool IsAutoScale = true;
    float ScaleSet = 0.96f;

    void OnPointerDown(engine::PointerEventData& pointerEventData) override;
    // Sets IsEnable and tints with PressColor (enabling) or DisableColor.
    void SetEnable(bool inIsEnable);
};
