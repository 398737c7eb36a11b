/*
 * Turns drags on two control types into dispatched events and ignores other types.
 */
#include "ui/widgets/Button_Drag.h"

#include <cmath>

#include "app/bus/Dispatcher.h"
#include "ui/widgets/PressFeedback.h"

void Button_Drag::OnDrag(engine::PointerEventData& pointerEventData) {
    if (!IsEnable) return;
    if (Type == PressFeedback::BgType) {
        // A delta.y of -5 passes; exactly 4 does not.
        if (std::fabs(pointerEventData.delta.y) > DragThreshold) Dispatcher::Dispatch(PressFeedback::BgDrag);
    } else if (Type == PressFeedback::SpinType) {
        PressFeedback::DispatchSpinAutoHold("Drag", pointerEventData);
    }
}
