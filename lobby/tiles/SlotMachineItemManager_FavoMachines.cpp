/*
 * Turns the server's favourite codes into a row of tiles, through a coroutine that may have to
 * wait for its data. A refresh event and a direct Intial take the same path: stop the strip's
 * routines, then start Build. Build waits for the favourites and the zone reply, clears the old
 * tiles, places the new ones and starts the highlight scheduler. It drops IsIntial first and sets
 * it again as its last step.
 */
#include "lobby/tiles/SlotMachineItemManager_FavoMachines.h"

#include "app/replies/Svr_FavoMachinesEventData.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "protocol/ProtoMessages.h"

namespace {

constexpr const char* kFavoMachineRefresh = "FavoMachineRefresh";

bool FavouritesHeld() {
    const auto& favourites = ClientBase::Svr_FavoMachinesEventData_N;
    return favourites && favourites->FavouriteMachines_N;
}

// The machine of the zone reply's list with that code (ClientBase::MachineInfoGet without a live client).
std::shared_ptr<ProtoMessage::MachineInfo> MachineOf(std::int32_t code) {
    const auto& zone = ClientBase::JoinZoneResp_N;
    if (!zone) return nullptr;
    for (const auto& machine : zone->machine_info)
        if (machine && machine->code == code) return machine;
    return nullptr;
}

}  // namespace

void SlotMachineItemManager_FavoMachines::Awake() {
    Instance = this;
    Dispatcher::Register(kFavoMachineRefresh, refreshHandler_);
}

void SlotMachineItemManager_FavoMachines::OnDestroy() {
    StopAllCoroutines();
    Dispatcher::Unregister(kFavoMachineRefresh, refreshHandler_);
    // Another strip's Awake may already have taken Instance over, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

void SlotMachineItemManager_FavoMachines::Intial() {
    StopAllCoroutines();
    StartCoroutine(Build());
}

Dispatcher::DispatchEventHandler::Result SlotMachineItemManager_FavoMachines::OnFavoMachineRefresh(
    std::shared_ptr<IEventData>) {
    Intial();
    return nullptr;
}

void SlotMachineItemManager_FavoMachines::ClearSlotMachineItem() {
    for (const auto& ref : SlotMachineItemList) {
        if (SlotMachineItem* tile = ref) {
            tile->gameObject()->SetActive(false);
            engine::Object::Destroy(tile->gameObject());
        }
    }
    SlotMachineItemList.clear();
}

engine::Routine SlotMachineItemManager_FavoMachines::Build() {
    IsIntial = false;
    engine::WaitUntil favourites([] { return FavouritesHeld(); });
    co_await favourites;
    engine::WaitUntil zone([] { return ClientBase::JoinZoneResp_N != nullptr; });
    co_await zone;
    // Ending here leaves IsIntial false and the old tiles in place, since the clearing comes after
    // both waits.
    if (ContentRectTransform == nullptr) co_return;
    ClearSlotMachineItem();
    ContentRectTransform->sizeDelta = {0.0f, ItemHeight};
    ContentRectTransform->anchoredPosition = {0.0f, 0.0f};
    engine::Vector2 at = ItemLeftPosotion;
    const std::vector<std::int32_t> codes = ClientBase::Svr_FavoMachinesEventData_N->FavouriteMachines_N->codes;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto machine = MachineOf(codes[i]);
        if (!machine) continue;
        // The place moves on only when a tile was made, while Index keeps counting: at ratio 1,
        // three codes with the second unknown give tiles at x 180 and 460 with indices 0 and 2.
        if (BuildTile(machine, static_cast<int>(i), true, at) != nullptr) at.x += Ratio() * ItemWidth;
    }
    ContentRectTransform->sizeDelta = {Ratio() * ItemWidth * static_cast<float>(codes.size()) + ContentWidthExtra,
                                       ItemHeight};
    // The saved position must go back before the scroll pass, because the pass saves whatever
    // position it finds; run any earlier, it would overwrite the store with the zero set above.
    ContentRectTransform->anchoredPosition = {ContentRectTransformPos.x, ContentRectTransformPos.y};
    OnScrollChanged();
    // Intial stopped the previous scheduler along with everything else, so a finished build starts
    // its own.
    if (gameObject()->activeInHierarchy()) StartCoroutine(PlayEffectProcess());
    IsIntial = true;
}

bool SlotMachineItemManager_FavoMachines::IsShownStrip() const { return BottomBarHome::IsFavo; }
