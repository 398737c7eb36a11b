/*
 * Brings a time-limited store into the lobby and takes it out again when the offer ends.
 * Promote_TimeLimit_Init picks a slot in Stores, starts ABPromote_Download for it and polls the
 * slot's StoreObject, which the download sets once the art is there; then it makes the lobby entry
 * and may open the store. The two routines share nothing but the slot, so its null fields serve as
 * their signals. OnStoreSpecialTimeLimitEnd resets these fields, after which the same store can be
 * loaded anew.
 */
#include "lobby/home/HomeTimeLimitStores.h"

#include <algorithm>
#include <string>

#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/PromoteData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "lobby/bundles/AssetBundleLoadOperation.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/home/IHomeOfferPages.h"
#include "lobby/home/PromoteDownload.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/topbar/ITopBarStores.h"

using AppUtilities::Debugger;
using AssetBundles::AssetBundleManager;

namespace {

// What differs between the stores. BusySeconds is the pause between two looks at a busy lobby, and
// PageName tells the shared store scene which page to show.
struct Kind {
    std::int32_t Type;
    const char* ConfigName;
    float BusySeconds;
    const char* PageName;
};
// A row's index is also the index into Stores, so the order has to match that array: Type 3 gives
// slot 0, Type 1 slot 1 and Type 2 slot 2.
constexpr std::array<Kind, 3> kKinds{{
    {3, "StoreSpecialTimeLimit_Festival", 1.2f, "StoreSpecialTimeLimit_Festival_Store"},
    {1, "StoreSpecialTimeLimit_Feature", 1.6f, "StoreSpecialTimeLimit_Feature_Page"},
    {2, "StoreSpecialTimeLimit_Wheel", 0.4f, "StoreSpecialTimeLimit_Wheel_Page"},
}};

// Looked up afresh at each use, because the routines resume after long waits; null when there is
// no lobby or it has no middle layer.
engine::Transform* Middle() {
    const HomeControllers* home = HomeControllers::Instance;
    return home != nullptr && home->MiddleGo != nullptr ? home->MiddleGo->transform() : nullptr;
}

// Expects a non-null configuration; only the name inside may be missing, which yields an empty
// string.
std::string NameOf(const std::shared_ptr<PromoteConfig>& config) { return config->PromoteName.value_or(""); }

}  // namespace

void HomeTimeLimitStores::Start() {
    Dispatcher::Register(NetEvents::StoreSpecialTimeLimitEnd,
                         Dispatcher::DispatchEventHandler(this, &HomeTimeLimitStores::OnStoreSpecialTimeLimitEnd));
}

void HomeTimeLimitStores::OnDestroy() {
    Dispatcher::Unregister(NetEvents::StoreSpecialTimeLimitEnd,
                           Dispatcher::DispatchEventHandler(this, &HomeTimeLimitStores::OnStoreSpecialTimeLimitEnd));
}

// The coroutine is started on the lobby controller, not on this component, and only while the
// lobby is active in the hierarchy; otherwise the request is dropped.
void HomeTimeLimitStores::Relayout(std::int32_t mode) {
    HomeControllers* home = HomeControllers::Instance;
    if (home != nullptr && home->gameObject()->activeInHierarchy())
        home->StartCoroutine(home->SlotMachineItemManager_TransformRefresh(mode));
}

engine::Routine HomeTimeLimitStores::Promote_TimeLimit_Init(std::int32_t type) {
    const auto kind = static_cast<std::size_t>(
        std::find_if(kKinds.begin(), kKinds.end(), [type](const Kind& k) { return k.Type == type; }) - kKinds.begin());
    // An unknown Type leaves the search at the end: Type 5 gives index 3, equal to the table's
    // size, and the routine stops before touching Stores.
    if (kind >= kKinds.size()) co_return;
    Store& store = Stores[kind];
    store.Config = ConfigSettingModel::PromoteConfigGet(std::string(kKinds[kind].ConfigName));
    const auto user = UserModel::Instance();
    store.Data = store.Config != nullptr && user != nullptr ? user->PromoteDataGet(store.Config->PromoteName) : nullptr;
    if (store.Config == nullptr || store.Data == nullptr) co_return;
    // A store object or a request already in the slot means the art is there or on its way, so no
    // further download is started.
    if (store.StoreObject == nullptr && store.Request == nullptr) StartCoroutine(ABPromote_Download(kind));

    // The clock starts together with the download, so the limit also covers its waits for the
    // configuration and for a free download slot.
    const PromoteDownload::ArtDeadline giveUp(GiveUpSeconds);
    while (store.StoreObject == nullptr) {
        if (giveUp.Passed()) {
            Debugger::Warn("{0} store not made after {1} s, its lobby entry is given up", NameOf(store.Config),
                           GiveUpSeconds);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(StoreCheckSeconds);
    }
    Relayout(1);
    co_await engine::WaitForSecondsRealtime(RelayoutSeconds);
    // Tested again because the offer may have ended during the wait and taken the store object
    // away. An entry still standing from an earlier call is kept.
    if (store.StoreObject != nullptr && store.HomeItemRectTransform == nullptr) MakeHomeItem(store);

    // With a count of 1 the routine goes on to the pop-up; from 2 on the store is reachable
    // through its lobby entry only.
    if (HomeControllers::HomeShowCount > 1) co_return;
    co_await engine::WaitForSecondsRealtime(BeforePopSeconds);
    if (ServiceSlot<ITopBarStores>::Get().StoreSpecialTimeLimitIsShow()) co_return;
    while (BottomBarHome::IsFavo) co_await engine::WaitForSecondsRealtime(FavoSeconds);
    while (HomeControllers::LobbyBusy()) co_await engine::WaitForSecondsRealtime(kKinds[kind].BusySeconds);
    // All kinds open the same scene, so the page has to be chosen before navigating to it.
    ServiceSlot<ITopBarStores>::Get().SetStoreSpecialTimeLimit(true, kKinds[kind].PageName);
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(StoreSpecialTimeLimitScene);
}

// Fills the slot's StoreObject or, on failure, leaves it null; it reports nothing back, and the
// waiting routine then runs into its time limit.
engine::Routine HomeTimeLimitStores::ABPromote_Download(std::size_t kind) {
    Store& store = Stores[kind];
    // A copy of its own, so name and version stay the same across the waits even if the slot's
    // Config is replaced.
    const std::shared_ptr<PromoteConfig> config = store.Config;
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    while (AssetBundleManager::m_DownloadingWWWs.size() >= PromoteDownload::MaxDownloadsInFlight)
        co_await engine::WaitForSecondsRealtime(ThrottleSeconds);
    const std::string name = NameOf(config);
    // The name is used twice: turned by BundleName into the bundle's name, and unchanged as the
    // name of the asset inside it.
    store.Request = AssetBundleManager::LoadAssetAsync(AssetBundleManager::Promote, PromoteDownload::BundleName(name),
                                                       config->PromoteVersion, name, engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-{1}", name, config->PromoteVersion);
    // Held locally so the request outlives the frames waited below even if the slot's Request is
    // cleared.
    const auto request = store.Request;
    if (request == nullptr) co_return;
    while (!request->IsDone()) co_await engine::NextFrame();
    // The error text exists only on the Full operation type; a request of another type counts as
    // failed and is logged as "no request".
    const auto full = std::dynamic_pointer_cast<AssetBundles::AssetBundleLoadAssetOperationFull>(request);
    if (full == nullptr || !full->m_DownloadingError.empty()) {
        Debugger::Warn("Download {0}-{1} failed: {2}", name, config->PromoteVersion,
                       full != nullptr ? full->m_DownloadingError : std::string("no request"));
        co_return;
    }
    if (const auto asset = request->GetAsset<engine::TemplateAsset>()) {
        if (engine::GameObject* object = asset->Instantiate(Middle())) {
            object->transform()->SetLocalScale(engine::Vector3::one());
            object->transform()->SetAsFirstSibling();
            object->SetActive(false);
            // This assignment ends the polling in Promote_TimeLimit_Init. By then the object is
            // scaled, placed and hidden.
            store.StoreObject = object;
        }
    }
    // Reached only past the error check, so a failed download leaves the version in the player's
    // data as it was.
    if (store.Data != nullptr) store.Data->PromoteVersion = config->PromoteVersion;
    Debugger::Warn("DownloadComplete {0}-{1}", name, config->PromoteVersion);
}

// Needs a non-null StoreObject, from which the page service finds the entry's template. Without a
// template or an instance the slot keeps no entry.
void HomeTimeLimitStores::MakeHomeItem(Store& store) {
    const engine::GameObject* entryTemplate = ServiceSlot<IHomeOfferPages>::Get().TimeLimitHomeItem(*store.StoreObject);
    if (entryTemplate == nullptr) return;
    engine::GameObject* entry = engine::GameObject::Instantiate(entryTemplate, Middle());
    if (entry == nullptr) return;
    entry->transform()->SetLocalScale(engine::Vector3::one());
    entry->transform()->SetAsFirstSibling();
    entry->SetActive(true);
    auto* rect = entry->GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = entry->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = StoreSpecialTimeLimit_HomeItem_Pos;
    // From here on the slot counts as having an entry, which is what the end of the offer looks
    // for.
    store.HomeItemRectTransform = rect;
    // Paired with Closed at the end of the offer. Both pass the entry's name, so the object must
    // not be renamed in between.
    engine::ScreenListener::Get().Opened(entry->name());
    // Shrinks the entry on screens with a ratio below 1 but never enlarges it: 0.8 gives 0.8, and
    // 1.3 gives 1.
    const float scale = std::min(ConfigSceneModel::RatioScreenOriginal(), 1.0f);
    // Starting point of the tween; without it the entry would stand at full size from the first
    // frame.
    entry->transform()->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(entry->transform(), scale, AppearSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

HomeTimeLimitStores::Result HomeTimeLimitStores::OnStoreSpecialTimeLimitEnd(std::shared_ptr<IEventData>) {
    const bool anyEntry = std::any_of(Stores.begin(), Stores.end(),
                                      [](const Store& store) { return store.HomeItemRectTransform != nullptr; });
    // A repeated event ends here, since the first one cleared the entries; the strip is not laid
    // out again and no second clean-up goes out.
    if (!anyEntry) return nullptr;
    for (Store& store : Stores) {
        if (store.HomeItemRectTransform == nullptr) continue;
        engine::GameObject* entry = store.HomeItemRectTransform->gameObject();
        // The appearing tween may still be running, and it must not go on scaling a transform that
        // is about to be destroyed.
        tween::TweenManager::Kill(entry->transform());
        entry->SetActive(false);
        engine::ScreenListener::Get().Closed(entry->name());
        engine::Object::Destroy(entry);
        if (store.StoreObject != nullptr) engine::Object::Destroy(store.StoreObject.get());
        store.StoreObject = nullptr;
        if (store.Config != nullptr) {
            // Cleared along with StoreObject, because Promote_TimeLimit_Init starts a new download
            // only when both are null.
            store.Request = nullptr;
            const std::string bundle = PromoteDownload::BundleName(NameOf(store.Config));
            AssetBundleManager::UnloadAssetBundle(bundle, false);
            Debugger::Warn("UnloadAssetBundle " + bundle);
        }
        store.HomeItemRectTransform = nullptr;
    }
    // Done once after the loop, so the strip moves a single time however many stores ended
    // together.
    Relayout(0);
    // Sent after the objects are destroyed and their bundles unloaded, asking for the clean-up
    // with a delay of 1 s rather than at once.
    auto data = std::make_shared<UnloadAndGCData>();
    data->NoDelay = false;
    data->Delay = 1.0f;
    Dispatcher::Dispatch(EventName::UnloadAndGC, data);
    return nullptr;
}
