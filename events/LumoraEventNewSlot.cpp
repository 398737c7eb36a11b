/*
 * Shows the notice through the shared Open and turns OK into a scene close followed by a bus event
 * that carries the machine number.
 */
#include "events/LumoraEventNewSlot.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/LumoraEventsEventData.h"
#include "events/LumoraEventsControllers.h"

std::shared_ptr<IEventData> LumoraEventNewSlot::OnLumoraEventNewSlotPage(const std::shared_ptr<IEventData>&) {
    Open(LumoraEventNewSlot_Rect, LumoraEventNewSlot_BgRect);
    return nullptr;
}

void LumoraEventNewSlot::OnLumoraEventNewSlotPageClose() {
    if (LumoraEventsControllers::Instance != nullptr) LumoraEventsControllers::Instance->OnClose();
}

void LumoraEventNewSlot::OnOk() {
    OkButtonEnable(false);
    // Copied by value ahead of the close, so nothing that runs during the close can change the
    // number sent.
    const std::int32_t machine = LumoraEventsControllers::LumoraEventData_Version_NewSlot;
    OnLumoraEventNewSlotPageClose();
    auto eventData = std::make_shared<LumoraEventsEventData>();
    eventData->ParameterInt = machine;
    Dispatcher::Dispatch(NewSlotEvent, eventData);
}
