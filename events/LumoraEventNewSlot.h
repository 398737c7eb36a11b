#pragma once
// The new-machine notice: announces a new slot machine. The events scene opens it with
// OnLumoraEventNewSlotPage; OK disables itself, closes the events scene and dispatches "LumoraEventNewSlot" with a
// LumoraEventsEventData whose ParameterInt is the scene's LumoraEventData_Version_NewSlot; the lobby's machine
// list takes the player to that machine's tile at the next bus delivery. The back key closes the scene through
// OnLumoraEventNewSlotPageClose. Main thread only.

#include <memory>

#include "app/bus/IEventData.h"
#include "events/LumoraEventNotice.h"
#include "lobby/LobbyEvents.h"

class LumoraEventNewSlot : public LumoraEventNotice {
public:
    static constexpr const char* NewSlotEvent = LobbyEvents::LumoraEventNewSlot;

    engine::Ref<engine::RectTransform> LumoraEventNewSlot_Rect;
    engine::Ref<engine::RectTransform> LumoraEventNewSlot_BgRect;

    std::shared_ptr<IEventData> OnLumoraEventNewSlotPage(const std::shared_ptr<IEventData>& eventData);
    // Closes the events scene; nothing without one.
    void OnLumoraEventNewSlotPageClose();
    void OnOk() override;
};
