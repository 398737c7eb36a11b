/*
 * Restores a control's look on touch-up and reports the release, as the counterpart of
 * Button_Press.
 */
#include "ui/widgets/Button_Release.h"

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/Transform.h"

void Button_Release::OnPointerUp(engine::PointerEventData& pointerEventData) {
    if (!IsEnable) return;
    if (Type == PressFeedback::BgType) Dispatcher::Dispatch(PressFeedback::BgRelease);
    // Sets the scale outright, with the defaults from the pressed 0.96 back to 1.
    if (IsAutoScale) transform()->SetLocalScale(engine::Vector3(ScaleSet, ScaleSet, ScaleSet));
    Tint(ReleaseColor);
    if (Type == PressFeedback::SpinType) PressFeedback::DispatchSpinAutoHold("Release", pointerEventData);
}

void Button_Release::SetEnable(bool inIsEnable) {
    IsEnable = inIsEnable;
    Tint(inIsEnable ? ReleaseColor : DisableColor);
}
