/*
 * Fills one tile of the favourites editor with its machine's art and reports taps on it. The
 * editor sets the machine fields, wakes the tile and calls Intial, which starts Build; Build waits
 * its turn, runs the art load and copies the sprite to the icon. A tap changes nothing here
 * directly: it is dispatched, and the editor answers through SetFavo.
 */
#include "lobby/favourites/SlotMachineItem_FavoMachineEdit.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/FavoMachineSelectEventData.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/tiles/ABSlotMachineItem.h"
#include "lobby/tiles/TileArtLoad.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "protocol/ProtoMessages.h"

void SlotMachineItem_FavoMachineEdit::OnDestroy() {
    // The pointer is shared by all tiles, so it is cleared only when it names this one; otherwise
    // the editor's handler could reach a destroyed tile.
    if (CurrentSelect == this) CurrentSelect = nullptr;
    slotMachineItemDownloadRequest.reset();
    if (MachineInfo_N != nullptr)
        AssetBundles::AssetBundleManager::UnloadAssetBundle(
            TileArtLoad::BundleName("SlotMachineItem_{0}", MachineInfo_N->code), false);
}

void SlotMachineItem_FavoMachineEdit::Intial() {
    if (MachineInfo_N == nullptr) return;
    SlotMachineItemBuilding = false;
    SlotMachineItemBuildComplete = false;
    if (gameObject()->activeInHierarchy()) StartCoroutine(Build());
}

engine::Routine SlotMachineItem_FavoMachineEdit::Build() {
    SlotMachineItemBuilding = true;
    co_await engine::NextFrame();
    if (SlotMachineItemBuildDelay > 0.0f) co_await engine::WaitForSecondsRealtime(SlotMachineItemBuildDelay);
    // The load runs as its own coroutine and reports back by filling ABSlotMachineItem_N, which
    // the wait below watches.
    StartCoroutine(TileArtLoad::Run({MachineInfo_N->code, SlotMachineConfig_N, SlotMachineData_N, transform()}, false,
                                    slotMachineItemDownloadRequest, ABSlotMachineItem_N));
    engine::WaitUntil arrived([this] { return ABSlotMachineItem_N != nullptr; });
    co_await arrived;
    if (ABSlotMachineItem_N->SlotMachineSpr && SlotMachineIcon_N != nullptr) {
        SlotMachineIcon_N->sprite = ABSlotMachineItem_N->SlotMachineSpr;
        // White leaves the sprite's own colours untinted.
        SlotMachineIcon_N->color = engine::Color::white();
        SlotMachineIcon_N->SetNativeSize();
    }
    SlotMachineItemBuilding = false;
    SlotMachineItemBuildComplete = true;
}

// Changes only this tile's look and flag; the list of favourites belongs to the editor.
void SlotMachineItem_FavoMachineEdit::SetFavo(bool favo) {
    IsFavo = favo;
    if (FavoBtnIma != nullptr) FavoBtnIma->sprite = favo ? FavoHeartOn : FavoHeartOff;
}

void SlotMachineItem_FavoMachineEdit::OnFavoMachineSelect() {
    if (MachineInfo_N == nullptr) return;
    // Must be set before the dispatch, since the editor's handler repaints whichever tile is named
    // here.
    CurrentSelect = this;
    auto data = std::make_shared<FavoMachineSelectEventData>();
    data->MachineCode = MachineInfo_N->code;
    Dispatcher::Dispatch("FavoMachineSelect", data);
}
