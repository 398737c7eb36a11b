/*
 * Shows a touch on the control first, then reports it for the two reporting types.
 */
#include "ui/widgets/Button_Press.h"

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/Transform.h"

void Button_Press::OnPointerDown(engine::PointerEventData& pointerEventData) {
    if (!IsEnable) return;
    // An absolute scale, so repeated presses do not compound.
    if (IsAutoScale) transform()->SetLocalScale(engine::Vector3(ScaleSet, ScaleSet, ScaleSet));
    Tint(PressColor);
    if (Type == PressFeedback::BgType) {
        Dispatcher::Dispatch(PressFeedback::BgPress);
    } else if (Type == PressFeedback::SpinType) {
        PressFeedback::DispatchSpinAutoHold("Press", pointerEventData);
    }
}

void Button_Press::SetEnable(bool inIsEnable) {
    IsEnable = inIsEnable;
    // Both default colours are grey; white comes from Button_Release.
    Tint(inIsEnable ? PressColor : DisableColor);
}
