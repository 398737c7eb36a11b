/*
 * Downloads asset bundles, keeps the loaded ones by name and steps the operations that wait for
 * them. A load request puts a download in one table and an operation in a list; the frame update
 * moves each finished download to the loaded or the error table, where its operation finds it. All
 * tables are keyed by bundle name alone, without the kind. Awake picks the texture folder before
 * Start builds the base addresses from it. A routine begun in Start later marks the configured
 * bundles as used in the cache.
 */
#include "lobby/bundles/AssetBundleManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <set>
#include <vector>

#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "lobby/bundles/URLSetting.h"
#include "lobby/bundles/Utility.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/Caching.h"
#include "platform/engine/bundles/SystemInfo.h"
#include "platform/engine/resources/Resources.h"
#include "protocol/ProtoMessages.h"

namespace AssetBundles {

using AppUtilities::Debugger;

namespace {

// The cache takes an unsigned version, so a negative one becomes 0; a plain cast would turn -1
// into 4294967295.
std::uint32_t CacheVersion(std::int32_t version) { return static_cast<std::uint32_t>(std::max(0, version)); }

// A name that can only ever name a bundle beside the others; a refused name is logged.
bool AcceptedName(const std::string& assetBundleName) {
    if (engine::BundleFormat::IsPlainName(assetBundleName)) return true;
    Debugger::Error("Refused bundle name {0}", assetBundleName);
    return false;
}

}  // namespace

// Gives a pointer to the live base string, so its text changes with the next SetBases. An unknown
// kind gives null, which callers must test before joining a name to it.
const std::string* AssetBundleManager::BaseOf(const std::string& assetBundleType) {
    if (assetBundleType.empty()) return &BaseDownloadingURL;
    if (assetBundleType == Promote) return &BaseDownloadingURL_Promote;
    if (assetBundleType == Inbox) return &BaseDownloadingURL_Inbox;
    return nullptr;
}

// Returns at once with an operation to wait on. If starting the download throws, the error is
// logged and the result is null, so callers must test it.
std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(const std::string& assetBundleType,
                                                                                  const std::string& assetBundleName,
                                                                                  std::int32_t version,
                                                                                  const std::string& assetName,
                                                                                  engine::BundleAssetKind type) {
    std::shared_ptr<AssetBundleLoadAssetOperation> operation;
    try {
        // An error kept from an earlier try would end the new operation on its first step, so it
        // is dropped before the load starts.
        m_DownloadingErrors.erase(assetBundleName);
        LoadAssetBundle(assetBundleType, assetBundleName, version, false);
        operation =
            std::make_shared<AssetBundleLoadAssetOperationFull>(assetBundleType, assetBundleName, assetName, type);
        // Update steps only what is in this list; it also keeps the operation alive until its last
        // step, even if the caller lets go.
        m_InProgressOperations.push_back(operation);
    } catch (const std::exception& e) {
        Debugger::Error("LoadAssetAsync ex:{0}", std::string(e.what()));
    }
    return operation;
}

// Starts at most one download per name: a second request while the first runs, or once the bundle
// is loaded, does nothing and its operation shares the result.
void AssetBundleManager::LoadAssetBundle(const std::string& assetBundleType, const std::string& assetBundleName,
                                         std::int32_t version, bool isLoadingAssetBundleManifest) {
    if (m_LoadedAssetBundles.contains(assetBundleName) || m_DownloadingWWWs.contains(assetBundleName)) return;
    const std::string* base = BaseOf(assetBundleType);
    if (base == nullptr) return;
    if (!AcceptedName(assetBundleName)) {
        // Recording the refusal as a download error lets the waiting operation finish instead of
        // waiting for a bundle that will not come.
        m_DownloadingErrors[assetBundleName] = "Refused bundle name " + assetBundleName;
        return;
    }
    // For a manifest the configured version replaces the caller's; without a configuration it is
    // 0.
    if (isLoadingAssetBundleManifest) {
        const auto config = ConfigSettingModel::Instance();
        version = config && config->SlotMachinesConfig ? config->SlotMachinesConfig->ManifestVersion : 0;
    }
    m_DownloadingWWWs[assetBundleName] =
        engine::CachedBundleDownload::LoadFromCacheOrDownload(*base + assetBundleName, CacheVersion(version));
}

// Asks the cache about the full address, so the answer depends on the bases set at that moment. A
// name that is not plain counts as not cached and is not logged.
bool AssetBundleManager::IsVersionCached(const std::string& assetBundleType, const std::string& assetBundleName,
                                         std::int32_t version, bool /*isLoadingAssetBundleManifest*/) {
    const std::string* base = BaseOf(assetBundleType);
    if (base == nullptr || !engine::BundleFormat::IsPlainName(assetBundleName)) return false;
    return engine::Caching::IsVersionCached(*base + LowerCase(assetBundleName), CacheVersion(version));
}

bool AssetBundleManager::MarkAsUsed(const std::string& assetBundleType, const std::string& assetBundleName,
                                    std::int32_t version, bool /*isLoadingAssetBundleManifest*/) {
    // The main kind has the empty type and is turned away here, although BaseOf would know it.
    if (assetBundleType.empty() || assetBundleName.empty()) return false;
    const std::string* base = BaseOf(assetBundleType);
    if (base == nullptr || !engine::BundleFormat::IsPlainName(assetBundleName)) return false;
    return engine::Caching::MarkAsUsed(*base + LowerCase(assetBundleName), CacheVersion(version));
}

// A recorded error wins over a loaded bundle. Null with an empty error means the bundle is not
// there yet, which tells the operation to go on waiting.
std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName,
                                                                            std::string& error) {
    if (const auto failed = m_DownloadingErrors.find(assetBundleName); failed != m_DownloadingErrors.end()) {
        error = failed->second;
        return nullptr;
    }
    error.clear();
    const auto loaded = m_LoadedAssetBundles.find(assetBundleName);
    return loaded == m_LoadedAssetBundles.end() ? nullptr : loaded->second;
}

// A name with no running download reports 1, whether it has finished, failed or was never
// requested, so 1 alone does not prove that the bundle is loaded.
float AssetBundleManager::LoadAssetBundleProgress(const std::string& assetBundleName) {
    const auto running = m_DownloadingWWWs.find(assetBundleName);
    return running == m_DownloadingWWWs.end() ? 1.0f : std::clamp(running->second->progress(), 0.0f, 1.0f);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName, bool unloadAllLoadedObjects) {
    try {
        std::string error;
        const auto bundle = GetLoadedAssetBundle(assetBundleName, error);
        if (!bundle) return;
        // The bundle goes only when the count reaches exactly 0: from 2, the first call leaves 1
        // and the second unloads it.
        if (--bundle->m_ReferencedCount == 0) {
            bundle->m_AssetBundle->Unload(unloadAllLoadedObjects);
            m_LoadedAssetBundles.erase(assetBundleName);
            Debugger::Log("UnloadAssetBundle {0}", assetBundleName);
        }
        // Bundles have no dependencies; the step is kept for the table's sake.
        if (const auto dependencies = m_Dependencies.find(assetBundleName); dependencies != m_Dependencies.end()) {
            // The names are copied and the entry erased before the recursion, because the nested
            // calls change the same table and would otherwise leave this reference dangling. It
            // also ends the recursion if two bundles name each other.
            const auto names = dependencies->second;
            m_Dependencies.erase(dependencies);
            for (const auto& name : names) UnloadAssetBundle(name, unloadAllLoadedObjects);
        }
    } catch (const std::exception& e) {
        Debugger::Warn("UnloadAssetBundle Error {0}", std::string(e.what()));
    }
}

// The three bases must change together. A root "r" gives "r/", "r/Promote/" and "r/Inbox/", so the
// root comes without a closing slash.
void AssetBundleManager::SetBases(const std::string& root) {
    BaseDownloadingURL = root + "/";
    BaseDownloadingURL_Promote = root + "/Promote/";
    BaseDownloadingURL_Inbox = root + "/Inbox/";
}

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& absolutePath) {
    // Nothing is put between the path and the platform name, while SubResourcePath brings its own
    // leading slash: "p/" with platform "X" and "/ASTC" gives the root "p/X_1/ASTC". Without a
    // platform name the middle part is just "_1".
    SetBases(absolutePath + Utility::GetPlatformName().value_or("") + "_1" + SubResourcePath);
}

void AssetBundleManager::SetSourceAssetBundleDirectory(const std::string& relativePath) {
    SetBases(engine::Resources::assetsRoot() + relativePath + SubResourcePath);
}

void AssetBundleManager::SetDevelopmentAssetBundleServer() {
    const auto text = engine::Resources::LoadText("AssetBundleServerURL");
    // A missing or blank text leaves the current bases as they are.
    if (!text) return;
    const auto first = text->find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return;
    const auto last = text->find_last_not_of(" \t\r\n");
    // Both ends count, hence the + 1: in " a/ " the first is 1 and the last is 2, giving the two
    // characters "a/".
    SetSourceAssetBundleURL(text->substr(first, last - first + 1));
}

void AssetBundleManager::Initialize(const std::string& /*manifestAssetBundleName*/) {
    SetSourceAssetBundleURL(URLSetting::DownloadRoot);
}

// ETC2 is the fallback for every case not sent to ASTC. High takes ASTC without asking the device;
// only Check asks.
std::string AssetBundleManager::ChooseSubResourcePath(ResourceModel model) {
    std::string folder = "/ETC2";
    if (model == ResourceModel::High) {
        folder = "/ASTC";
    } else if (model == ResourceModel::Check) {
        if (engine::SystemInfo::SupportsTextureFormat(engine::TextureFormat::ASTC_4x4)) {
            folder = "/ASTC";
            Debugger::Warn("This Device support resource model : ASTC");
        } else {
            Debugger::Warn("This Device NOT support resource model : ASTC");
            // This result only picks the log line; the folder stays ETC2 either way.
            const bool etc2 = engine::SystemInfo::SupportsTextureFormat(engine::TextureFormat::ETC2_RGBA8) &&
                              engine::SystemInfo::SupportsTextureFormat(engine::TextureFormat::ETC2_RGB);
            Debugger::Warn(etc2 ? "This Device support resource model : ETC2"
                                : "This Device NOT support resource model : ETC2");
        }
    }
    Debugger::Warn("Finally. This Device support resource model : {0}", folder);
    return folder;
}

void AssetBundleManager::ResetAll() {
    // Running downloads are disposed of before the table lets go of them.
    for (auto& [name, download] : m_DownloadingWWWs) download->Dispose();
    m_DownloadingWWWs.clear();
    m_DownloadingErrors.clear();
    m_LoadedAssetBundles.clear();
    m_InProgressOperations.clear();
    m_Dependencies.clear();
    IsMarkAsUsed_SpecialAssetBundle = false;
    // The texture folder and the bases are emptied too, so new loads need the folder chosen again
    // and then the bases set, in that order.
    SubResourcePath.clear();
    BaseDownloadingURL.clear();
    BaseDownloadingURL_Promote.clear();
    BaseDownloadingURL_Inbox.clear();
}

void AssetBundleManager::Awake() {
    // Must come before any call that sets the bases, since they copy this folder into their text
    // and do not follow later changes.
    SubResourcePath = ChooseSubResourcePath(resourceModel);
    ServiceSlot<IBundleService>::Install(&service_);
}

void AssetBundleManager::OnDestroy() { ServiceSlot<IBundleService>::Uninstall(&service_); }

void AssetBundleManager::Start() {
    // The transport is replaced only when a certificate text is configured; otherwise the one
    // already in place stays.
    if (!URLSetting::TrustedCaPem.empty()) {
        auto transport = std::make_shared<engine::WebBundleTransport>();
        transport->trustedCaPem = URLSetting::TrustedCaPem;
        engine::CachedBundleDownload::SetTransport(std::move(transport));
    }
    SetSourceAssetBundleURL(URLSetting::DownloadRoot);
    StartCoroutine(MarkAsUsed_SpecialAssetBundle());
}

// Downloads are settled before the operations are stepped, so an operation can start its asset
// request in the same frame its bundle arrives.
void AssetBundleManager::Update() {
    keysToRemove.clear();
    for (auto& [name, download] : m_DownloadingWWWs) {
        if (!download->isDone()) continue;
        // The error is tested first, so a failed transfer keeps its own message; a transfer that
        // succeeded but held no bundle gets the second one.
        if (const auto& error = download->error()) {
            m_DownloadingErrors[name] =
                "Failed downloading bundle " + name + " from " + download->url() + ": " + *error;
        } else if (!download->assetBundle()) {
            m_DownloadingErrors[name] = name + " is not a valid asset bundle.";
        } else if (!m_LoadedAssetBundles.contains(name)) {
            m_LoadedAssetBundles[name] = std::make_shared<LoadedAssetBundle>(download->assetBundle());
        }
        // Names are only collected here, because erasing from the table inside this loop would
        // invalidate its iterator.
        keysToRemove.push_back(name);
    }
    for (const auto& name : keysToRemove) {
        const auto found = m_DownloadingWWWs.find(name);
        // Disposed of only now, after the bundle has been taken over into the loaded table.
        found->second->Dispose();
        m_DownloadingWWWs.erase(found);
    }
    for (std::size_t i = 0; i < m_InProgressOperations.size();) {
        // Hold the operation: its step may start new loads that grow the list.
        const auto operation = m_InProgressOperations[i];
        if (operation->Update()) {
            ++i;
        } else {
            // The index stays put, as the next operation moves into this place: with three
            // operations, dropping the one at 0 makes the old 1 the next to be stepped.
            m_InProgressOperations.erase(m_InProgressOperations.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Waits for the configuration, then for the zone reply, as the marking reads both.
engine::Routine AssetBundleManager::MarkAsUsed_SpecialAssetBundle() {
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    const auto config = ConfigSettingModel::Instance();
    if (config && config->CacheConfig) {
        const auto delay = config->CacheConfig->ExpirationDelay;
        // A configured delay of zero or less falls back to the default.
        engine::Caching::SetExpirationDelay(delay > 0 ? delay : engine::Caching::DefaultExpirationDelay);
    }
    Debugger::Log("Caching.expirationDelay :{0}", std::to_string(engine::Caching::expirationDelay()));
    while (!ClientBase::JoinZoneResp_N) co_await engine::WaitForSecondsRealtime(2.0f);
    // A first launch waits 10 seconds and later ones 2, in real time, so a changed time scale has
    // no effect.
    co_await engine::WaitForSecondsRealtime(UserModel::Instance()->LaunchCount <= 1 ? 10.0f : 2.0f);
    // Tested after the waits, so a run that finds the marking already done in the meantime leaves
    // without repeating it.
    if (IsMarkAsUsed_SpecialAssetBundle) co_return;
    MarkConfiguredBundles();
    IsMarkAsUsed_SpecialAssetBundle = true;
}

// Marks nothing for an offer, video or jackpot whose configuration or name is absent. Names are
// put in lower case before they are passed on.
void AssetBundleManager::MarkConfiguredBundles() {
    for (const char* offer : {"WheelSaleOffer", "FirstOffer", "WelcomeOffer", "BankruptOffer"}) {
        const auto promote = ConfigSettingModel::PromoteConfigGet(std::string(offer));
        if (promote && promote->PromoteName)
            MarkAsUsed(Promote, LowerCase(*promote->PromoteName), promote->PromoteVersion);
    }
    const auto config = ConfigSettingModel::Instance();
    if (!config) return;
    if (const auto& video = config->VideoBonusConfig; video && video->Name) {
        MarkAsUsed(Promote, LowerCase(*video->Name), video->PopPageDownloadVersion);
    }
    if (const auto& jackpots = config->JackpotsConfig; jackpots && jackpots->Name) {
        MarkAsUsed(Promote, LowerCase(*jackpots->Name), jackpots->DownloadVersion);
    }
    // Every machine with a row of its own, and every machine the zone lists at its row or the default's.
    std::vector<std::shared_ptr<SlotMachineConfig>> machines;
    if (config->SlotMachinesConfig && config->SlotMachinesConfig->SlotMachineConfig)
        machines = *config->SlotMachinesConfig->SlotMachineConfig;
    if (ClientBase::JoinZoneResp_N) {
        for (const auto& info : ClientBase::JoinZoneResp_N->machine_info) {
            // This lookup may add null entries; the loop below skips them.
            if (info) machines.push_back(ConfigSettingModel::SlotMachineConfigGet(info->code));
        }
    }
    std::set<std::int32_t> marked;
    for (const auto& machine : machines) {
        // The set lets each Version through once. Configured rows come first in the list, so if a
        // row and a zone machine both have Version 3, the row's download version is the one
        // marked.
        if (!machine || !marked.insert(machine->Version).second) continue;
        // The main kind is marked in the cache directly: MarkAsUsed does not serve it.
        engine::Caching::MarkAsUsed(
            BaseDownloadingURL + LowerCase("SlotMachineItem_" + std::to_string(machine->Version)),
            CacheVersion(machine->MachineItemDownloadVersion));
    }
}

}  // namespace AssetBundles
