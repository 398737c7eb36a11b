#pragma once
// What the press, release and drag handlers share: the tinted texts and icons of a control, and the touch
// reports of the two kinds of control that report on the bus (the spin button and the reel area).

#include <string>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiEvents.h"

namespace PressFeedback {

// The control kinds that report touches.
inline constexpr char SpinType[] = "Spin";
inline constexpr char BgType[] = "bg";

// Bus events of the reel area (no payload) and of the spin button (a SpinAutoHoldEventData).
inline constexpr const char* BgPress = UiEvents::BgPress;
inline constexpr const char* BgRelease = UiEvents::BgRelease;
inline constexpr const char* BgDrag = UiEvents::BgDrag;
inline constexpr const char* SpinAutoHold = UiEvents::SpinAutoHold;

// The grey of a pressed or disabled control.
inline constexpr engine::Color Grey{0.784f, 0.784f, 0.784f, 1.0f};

// The optional texts and icons a handler tints.
struct Tinted {
    engine::Ref<engine::Text> Tex;
    engine::Ref<engine::Text> Tex1;
    engine::Ref<engine::Image> Ico;
    engine::Ref<engine::Image> Ico1;

    // Tints each one that is present.
    void Tint(const engine::Color& color) const;
};

// "SpinAutoHold" with the touch's phase ("Press", "Release", "Drag") and its click eligibility.
void DispatchSpinAutoHold(const std::string& phase, const engine::PointerEventData& eventData);

}  // namespace PressFeedback
