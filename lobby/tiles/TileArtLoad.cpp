/*
 * Takes one machine's tile art from its bundle to an object under the tile, in a routine that
 * hands its results back through the caller's request and holder. Run settles whether it must
 * queue, starts the load, polls it and has Instantiate build the art. The player record is written
 * only after the art exists, so a load that brings nothing leaves the recorded version and
 * completion flag as they were.
 */
#include "lobby/tiles/TileArtLoad.h"

#include <algorithm>
#include <cctype>

#include "app/configrecords/SlotMachineConfig.h"
#include "app/log/Debugger.h"
#include "app/player/SlotMachineData.h"
#include "app/text/LowerCase.h"
#include "app/text/StringFormat.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/tiles/ABSlotMachineItem.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/GameObject.h"

using AppUtilities::Debugger;

// Code 12 with "SlotMachineItem_{0}" gives "slotmachineitem_12"; the asset name inside the bundle
// keeps its capitals, so Run formats that one separately.
std::string TileArtLoad::BundleName(const char* format, std::int32_t code) {
    return LowerCase(StringFormat::Format(format, code));
}

engine::GameObject* TileArtLoad::Instantiate(AssetBundles::AssetBundleLoadAssetOperation* operation,
                                             engine::Transform* parent) {
    if (operation == nullptr) return nullptr;
    const auto asset = operation->GetAsset<engine::TemplateAsset>();
    if (!asset) return nullptr;
    engine::GameObject* made = asset->Instantiate(parent);
    if (made == nullptr) return nullptr;
    // The art stays hidden until other code activates it.
    made->SetActive(false);
    made->transform()->SetLocalScale(engine::Vector3::one());
    made->transform()->SetAsFirstSibling();
    return made;
}

// The target is copied into the routine, but request and holder are references used after each
// wait, so their owner must outlive it.
engine::Routine TileArtLoad::Run(Target target, bool force,
                                 std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation>& request,
                                 engine::Ref<ABSlotMachineItem>& holder) {
    using AssetBundles::AssetBundleManager;
    engine::WaitUntil config([] { return ClientBase::IsConfigSettingSetFromNet; });
    co_await config;
    if (target.record == nullptr || target.config == nullptr) co_return;
    const std::string bundle = BundleName("SlotMachineItem_{0}", target.code);
    const std::int32_t version = target.config->MachineItemDownloadVersion;
    // A cached bundle needs no download, so it skips the queue below just as a forced load does.
    if (AssetBundleManager::IsVersionCached("", bundle, version)) force = true;
    while (!force && !AssetBundleManager::m_DownloadingWWWs.empty()) co_await engine::WaitForSecondsRealtime(0.2f);
    request = AssetBundleManager::LoadAssetAsync("", bundle, version,
                                                 StringFormat::Format("SlotMachineItem_{0}", target.code),
                                                 engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-Item{1}", target.code, version);
    auto* requestSlot = &request;
    // The wait looks at the owner's slot, not at a copy of the pointer: if the owner resets the
    // request, the wait ends, Instantiate gets null and the routine stops without touching the
    // record.
    engine::WaitUntil done([requestSlot] { return *requestSlot == nullptr || (*requestSlot)->IsDone(); });
    co_await done;
    engine::GameObject* art = Instantiate(request.get(), target.parent);
    if (art == nullptr) co_return;
    ABSlotMachineItem* found = art->GetComponent<ABSlotMachineItem>();
    holder = found != nullptr ? found : art->AddComponent<ABSlotMachineItem>();
    target.record->MachineItemDownloadVersion = version;
    target.record->IsMachineItemDownloadComplete = true;
    Debugger::Warn("DownloadComplete {0}-Item{1}", target.code, version);
}
