#pragma once
// The lobby's favourites strip: one tile per code of the server's favourite list (codes missing from the machine
// list leave no gap but still count in the content width), rebuilt from scratch on every Intial, on
// "FavoMachineRefresh" (the favourites editor closed with changes) and emptied by the lobby when it slides back to
// all machines (ClearSlotMachineItem). Main thread only.

#include <memory>

#include "app/bus/Dispatcher.h"
#include "lobby/tiles/SlotMachineStrip.h"
#include "platform/engine/time/Routine.h"

class SlotMachineItemManager_FavoMachines : public SlotMachineStrip {
public:
    static constexpr float ContentWidthExtra = 80.0f;

    static inline SlotMachineItemManager_FavoMachines* Instance = nullptr;
    static inline engine::Vector3 ContentRectTransformPos;

    void Awake() override;
    void OnDestroy() override;

    // Stops a running build and starts a new one.
    void Intial();
    void ClearSlotMachineItem();

    Dispatcher::DispatchEventHandler::Result OnFavoMachineRefresh(std::shared_ptr<IEventData> data);

protected:
    engine::Vector3& StoredPosition() override { return ContentRectTransformPos; }
    bool IsShownStrip() const override;

private:
    engine::Routine Build();

    Dispatcher::DispatchEventHandler refreshHandler_{this, &SlotMachineItemManager_FavoMachines::OnFavoMachineRefresh};
};
