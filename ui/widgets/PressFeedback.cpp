/*
 * Applies one colour to whichever parts of a control are set, and wraps a touch on the spin button
 * into a bus event.
 */
#include "ui/widgets/PressFeedback.h"

#include <memory>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinAutoHoldEventData.h"

namespace PressFeedback {

void Tinted::Tint(const engine::Color& color) const {
    if (Tex != nullptr) Tex->color = color;
    if (Tex1 != nullptr) Tex1->color = color;
    if (Ico != nullptr) Ico->color = color;
    if (Ico1 != nullptr) Ico1->color = color;
}

void DispatchSpinAutoHold(const std::string& phase, const engine::PointerEventData& eventData) {
    // Each dispatch gets its own payload, so a later touch cannot alter an earlier one's data.
    auto data = std::make_shared<SpinAutoHoldEventData>();
    data->Type = phase;
    data->IsEligibleForClick = eventData.eligibleForClick;
    Dispatcher::Dispatch(SpinAutoHold, data);
}

}  // namespace PressFeedback
