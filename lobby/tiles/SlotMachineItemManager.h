#pragma once
// The lobby's main strip: one tile per machine of the zone reply's machine list, in the server's order, closed by
// the coming-soon tile, built once per lobby (Intial). It makes room at its head for a time-limited store entry
// (ItemManagerRectTransformRefresh: 1 opens the gap, 0 closes it) and answers the new-machine notice
// ("LumoraEventNewSlot" with the machine's code) by scrolling to the machine when it still needs a download and
// tapping it. Its tiles take turns at the highlight while it shows. A machine the configuration and the server add
// later needs no change here. Main thread only.

#include <memory>

#include "app/bus/Dispatcher.h"
#include "lobby/tiles/SlotMachineStrip.h"
#include "platform/engine/time/Routine.h"

class SlotMachineItemManager : public SlotMachineStrip {
public:
    static constexpr float ContentWidthExtra = 360.0f;

    static inline SlotMachineItemManager* Instance = nullptr;
    static inline engine::Vector3 ContentRectTransformPos;
    std::shared_ptr<engine::Sprite> SlotMachineSpr_Comingsoon;

    void Awake() override;
    void OnDestroy() override;

    void Intial();
    void ItemManagerRectTransformRefresh(int Type);
    // The tile of a machine code, or null.
    SlotMachineItem* TileOf(std::int32_t code) const;
    float ContentWidth() const;

    Dispatcher::DispatchEventHandler::Result OnLumoraEventNewSlot(std::shared_ptr<IEventData> data);

protected:
    engine::Vector3& StoredPosition() override { return ContentRectTransformPos; }
    // A highlight under the time-limited store entry stops.
    void OnTileScrolled(SlotMachineItem& tile, float distance) override;
    bool IsShownStrip() const override;
    bool EntryAtHead() const override;

private:
    engine::Routine NewSlotShow(SlotMachineItem* tile);
    int MachineCount() const;

    Dispatcher::DispatchEventHandler newSlotHandler_{this, &SlotMachineItemManager::OnLumoraEventNewSlot};
    bool newSlotRegistered_ = false;
};
