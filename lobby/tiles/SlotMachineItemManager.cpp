/*
 * Builds the main strip's tiles from the zone's machine list, lays them out from left to right
 * with the coming-soon tile last, and then starts the highlight process and listens for new-slot
 * events. Intial needs the zone response, the content transform and the tile factory, and does its
 * work once. Afterwards the strip is shifted and resized when the entry at its head comes or goes,
 * and scrolling ends highlights under that entry. A new-slot event looks up its tile, scrolls it
 * into view if something must still be downloaded, and taps it.
 */
#include "lobby/tiles/SlotMachineItemManager.h"

#include <algorithm>

#include "app/configrecords/SlotMachineConfig.h"
#include "app/payloads/LumoraEventsEventData.h"
#include "lobby/LobbyEvents.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/RectTweens.h"
#include "protocol/ProtoMessages.h"

namespace {

constexpr const char* kLumoraEventNewSlot = LobbyEvents::LumoraEventNewSlot;

}  // namespace

void SlotMachineItemManager::Awake() { Instance = this; }

// Unregisters only what Intial registered, and leaves Instance alone if another manager has taken
// it over.
void SlotMachineItemManager::OnDestroy() {
    StopAllCoroutines();
    if (newSlotRegistered_) Dispatcher::Unregister(kLumoraEventNewSlot, newSlotHandler_);
    if (Instance == this) Instance = nullptr;
}

int SlotMachineItemManager::MachineCount() const {
    const auto& zone = ClientBase::JoinZoneResp_N;
    return zone ? static_cast<int>(zone->machine_info.size()) : 0;
}

float SlotMachineItemManager::ContentWidth() const {
    return Ratio() * ItemWidth * static_cast<float>(MachineCount()) + ContentWidthExtra;
}

// An early return leaves IsIntial false, so a call made before the zone response arrives can
// simply be repeated later.
void SlotMachineItemManager::Intial() {
    if (IsIntial || ContentRectTransform == nullptr || !ItemGo) return;
    const auto zone = ClientBase::JoinZoneResp_N;
    if (!zone) return;
    ContentRectTransform->sizeDelta = {0.0f, ItemHeight};
    engine::Vector2 at = ItemLeftPosotion;
    int index = 0;
    for (const auto& machine : zone->machine_info) {
        if (!machine) continue;
        // The index advances only for entries that exist, so positions stay without gaps. With a
        // ratio of 0.9 and an item width of 300, each tile starts 270 after the one before.
        BuildTile(machine, index++, false, at);
        at.x += Ratio() * ItemWidth;
    }
    // After the loop the position is the slot behind the last machine, which is where the closing
    // tile goes.
    if (SlotMachineItem* soon = ItemGo(ContentRectTransform->gameObject(), SlotMachineItem::ComingSoonName)) {
        soon->transform()->SetLocalScale({Ratio(), Ratio(), Ratio()});
        soon->transform()->SetLocalPosition({at.x, at.y, 0.0f});
        if (soon->ItemRectTransform != nullptr) soon->ItemRectTransform->anchoredPosition = at;
        if (soon->SlotMachineIcon_N != nullptr && SlotMachineSpr_Comingsoon)
            soon->SlotMachineIcon_N->sprite = SlotMachineSpr_Comingsoon;
        SlotMachineItemList.emplace_back(soon);
        soon->gameObject()->SetActive(true);
        soon->Intial();
    }
    ContentRectTransform->sizeDelta = {ContentWidth(), ItemHeight};
    ContentRectTransform->anchoredPosition = {ContentRectTransformPos.x, ContentRectTransformPos.y};
    // Runs once all tiles are in the list and the content has its final size and position.
    OnScrollChanged();
    if (gameObject()->activeInHierarchy()) StartCoroutine(PlayEffectProcess());
    IsIntial = true;
    if (!newSlotRegistered_) {
        Dispatcher::Register(kLumoraEventNewSlot, newSlotHandler_);
        newSlotRegistered_ = true;
    }
}

// Type 1 makes room for the entry at the head, type 0 takes it back; other values are ignored.
void SlotMachineItemManager::ItemManagerRectTransformRefresh(int Type) {
    if (Type != 0 && Type != 1) return;
    if (!ClientBase::JoinZoneResp_N || ItemManagerRectTransform == nullptr || ContentRectTransform == nullptr) return;
    const float r = Ratio();
    if (Type == 1) {
        ItemManagerRectTransform->anchoredPosition = {0.0f, 6.0f};
        const float x = r * 320.0f + (r < 1.0f ? 10.0f : 0.0f);
        tween::AnchorPosXTo(ItemManagerRectTransform, x, 0.4f)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        // The centre moves back by half the shift. At ratio 1 the strip moves 320 and the centre
        // becomes 480; at 0.9 it moves 288 + 10 = 298 and the centre becomes 491.
        CenterX = 640.0f - x / 2.0f;
        ContentRectTransform->sizeDelta = {ItemWidth + ContentWidth(), ItemHeight};
        ContentRectTransform->anchoredPosition = {ContentRectTransformPos.x, ContentRectTransformPos.y};
    } else {
        tween::AnchorPosXTo(ItemManagerRectTransform, 0.0f, 0.4f)->SetEase(tween::Ease::InBack).SetUpdate(true);
        CenterX = 640.0f;
        ContentRectTransform->sizeDelta = {ContentWidth(), ItemHeight};
    }
    OnScrollChanged();
}

bool SlotMachineItemManager::IsShownStrip() const { return !BottomBarHome::IsFavo; }

bool SlotMachineItemManager::EntryAtHead() const {
    return HomeControllers::Instance != nullptr && HomeControllers::Instance->SlotMachineItemManagerType == 1;
}

// Can run on every scroll pass, because StopItemEffect returns at once for a tile without a
// highlight.
void SlotMachineItemManager::OnTileScrolled(SlotMachineItem& tile, float distance) {
    if (EntryAtHead() && distance < EntryCoversLeft) tile.StopItemEffect();
}

// Tiles without machine info, such as the coming-soon tile, are passed over; null means no tile
// has the code.
SlotMachineItem* SlotMachineItemManager::TileOf(std::int32_t code) const {
    for (const auto& ref : SlotMachineItemList) {
        SlotMachineItem* tile = ref;
        if (tile != nullptr && tile->MachineInfo_N != nullptr && tile->Code() == code) return tile;
    }
    return nullptr;
}

Dispatcher::DispatchEventHandler::Result SlotMachineItemManager::OnLumoraEventNewSlot(
    std::shared_ptr<IEventData> data) {
    const auto notice = std::dynamic_pointer_cast<LumoraEventsEventData>(data);
    if (!notice) return nullptr;
    // The event's number is compared with the configuration's Version, not with the machine code,
    // and only the first matching tile is shown.
    for (const auto& ref : SlotMachineItemList) {
        SlotMachineItem* tile = ref;
        if (tile == nullptr || tile->SlotMachineConfig_N == nullptr) continue;
        if (tile->SlotMachineConfig_N->Version != notice->ParameterInt) continue;
        StartCoroutine(NewSlotShow(tile));
        break;
    }
    return nullptr;
}

engine::Routine SlotMachineItemManager::NewSlotShow(SlotMachineItem* found) {
    // Held as a Ref because the tile can be destroyed during the wait below; the test before the
    // tap relies on it. The configuration reference is used only before that wait.
    engine::Ref<SlotMachineItem> tile = found;
    const auto& config = *tile->SlotMachineConfig_N;
    const bool loadingArtCached = AssetBundles::AssetBundleManager::IsVersionCached(
        "", "slotmachineitemloading_" + std::to_string(tile->Code()), config.MachineItemLoadingDownloadVersion);
    if (!tile->IsBuiltIn() && (!tile->IsMachineCached() || !loadingArtCached)) {
        // Aims at the content offset that brings the tile near the middle of the 1280 wide view,
        // then limits it to the strip's ends. With a step of 300, index 4 gives 640 - (1200 + 180)
        // = -740; content 1900 wide ends at -620, so -620 is used.
        float t = 640.0f - (Ratio() * ItemWidth * static_cast<float>(tile->Index) + 180.0f);
        const float end = -(ContentRectTransform->sizeDelta.x - 1280.0f);
        if (t > 0.0f)
            t = 0.0f;
        else if (t < end)
            t = end;
        tween::AnchorPosXTo(ContentRectTransform, t, 1.0f)->SetEase(tween::Ease::OutExpo).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(0.5f);
        OnScrollChanged();
    }
    // Goes through the ordinary tap, so the download limit, the client version check and entering
    // a cached machine apply here too.
    if (tile != nullptr) tile->OnClick();
}
