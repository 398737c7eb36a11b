#pragma once
// The bundle download manager: turns a request (bundle kind, bundle name, version, asset name, asset kind) into
// a loaded asset. One component lives for the whole run and steps the tables once a frame; the tables and the
// calls are class-level, shared by every caller. Main thread only.
//
// Kinds: "" (machines, tiles, tile effects and loading pictures) at BaseDownloadingURL, "Promote" at
// BaseDownloadingURL_Promote, "Inbox" at BaseDownloadingURL_Inbox; a request of another kind starts nothing.
// Each base is root + platform name + "_1" + texture folder ("/ASTC" or "/ETC2") + "/", "/Promote/" or "/Inbox/";
// a download address is the base + the bundle name as passed, the cache queries use the name in lower case.
//
// At most one download exists per bundle name; a second request for a name in flight or loaded joins the first.
// The per-frame step moves a finished download into m_LoadedAssetBundles (count 1, not raised by later loads) or
// stores its error text under the name ("Failed downloading bundle {0} from {1}: {2}", "{0} is not a valid asset
// bundle."), then steps the operations. A release of a loaded name unloads it (the first release wins).
//
// A bundle name from outside must be a plain file-like name (engine::BundleFormat::IsPlainName): anything with a
// separator, "..", or an absolute path is refused with a logged error, and its operation finishes with no asset as
// after a failed download, so no request can address anything beside the bundle folders.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lobby/bundles/AssetBundleLoadOperation.h"
#include "lobby/bundles/AssetBundleService.h"
#include "lobby/bundles/LoadedAssetBundle.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/bundles/CachedBundleDownload.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace AssetBundles {

enum class ResourceModel { Check = 0, Low = 1, High = 2 };

class AssetBundleManager : public engine::Component {
public:
    static constexpr const char* Promote = "Promote";
    static constexpr const char* Inbox = "Inbox";

    // Set on the manager object; read when it wakes.
    ResourceModel resourceModel = ResourceModel::Check;

    static inline std::string SubResourcePath;
    static inline std::string BaseDownloadingURL;
    static inline std::string BaseDownloadingURL_Promote;
    static inline std::string BaseDownloadingURL_Inbox;
    static inline bool IsMarkAsUsed_SpecialAssetBundle = false;

    static inline std::map<std::string, std::shared_ptr<engine::CachedBundleDownload>> m_DownloadingWWWs;
    static inline std::map<std::string, std::string> m_DownloadingErrors;
    static inline std::map<std::string, std::shared_ptr<LoadedAssetBundle>> m_LoadedAssetBundles;
    static inline std::vector<std::shared_ptr<AssetBundleLoadOperation>> m_InProgressOperations;
    static inline std::map<std::string, std::vector<std::string>> m_Dependencies;

    // Finished names of the current frame, reused from frame to frame.
    std::vector<std::string> keysToRemove;

    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& assetBundleType,
                                                                         const std::string& assetBundleName,
                                                                         std::int32_t version,
                                                                         const std::string& assetName,
                                                                         engine::BundleAssetKind type);
    static bool IsVersionCached(const std::string& assetBundleType, const std::string& assetBundleName,
                                std::int32_t version, bool isLoadingAssetBundleManifest = false);
    static bool MarkAsUsed(const std::string& assetBundleType, const std::string& assetBundleName, std::int32_t version,
                           bool isLoadingAssetBundleManifest = false);
    static void UnloadAssetBundle(const std::string& assetBundleName, bool unloadAllLoadedObjects);
    // The loaded entry; none with the stored error, or none while the bundle is not loaded yet.
    static std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& assetBundleName,
                                                                   std::string& error);
    // 0..1 while the name downloads, else 1.
    static float LoadAssetBundleProgress(const std::string& assetBundleName);
    static void LoadAssetBundle(const std::string& assetBundleType, const std::string& assetBundleName,
                                std::int32_t version, bool isLoadingAssetBundleManifest = false);
    static void SetSourceAssetBundleURL(const std::string& absolutePath);
    // Sets the bases from URLSetting; the name is ignored.
    static void Initialize(const std::string& manifestAssetBundleName = {});
    // Development alternatives the shipped start-up does not use: bases under the app's own asset folder
    // (+ relativePath + texture folder), or a root read from the text resource "AssetBundleServerURL" when its
    // trimmed text is not empty.
    static void SetSourceAssetBundleDirectory(const std::string& relativePath);
    static void SetDevelopmentAssetBundleServer();

    // The texture folder for a setting on this device (logged as the manager does when it wakes).
    static std::string ChooseSubResourcePath(ResourceModel model);
    // Every table and base back to its start (tests, a new run).
    static void ResetAll();

    // Awake also installs the manager's service for the layers below (IBundleService); OnDestroy removes it.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The cache upkeep of the always-needed bundles, started once by Start.
    engine::Routine MarkAsUsed_SpecialAssetBundle();

private:
    // The base of a kind, or null for a kind that is not served.
    static const std::string* BaseOf(const std::string& assetBundleType);
    static void MarkConfiguredBundles();
    // The three bases under one root (without the trailing separator).
    static void SetBases(const std::string& root);

    AssetBundleService service_;
};

}  // namespace AssetBundles
