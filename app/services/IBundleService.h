#pragma once
// What the layers below the lobby (the slot engine, the game scene) use of the bundle download manager
// (AssetBundles::AssetBundleManager): start or join the load of an asset from a bundle and wait on it, release
// the bundle, ask the cache, and read the number of downloads in flight to keep their own parallel downloads
// few. The manager's service object installs itself (ServiceSlot<IBundleService>) when the manager wakes and
// uninstalls itself when it is destroyed; valid while it lives. Main thread only.
//
// Without a manager:
//   LoadAssetAsync       a load that is done at once with no asset (callers carry on without it)
//   UnloadAssetBundle    nothing
//   IsVersionCached      false
//   DownloadingCount     0

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/bundles/BundleAsset.h"

// One asset load as the caller waits on it.
class IBundleLoad {
public:
    virtual ~IBundleLoad() = default;
    virtual bool IsDone() = 0;
    // Download progress 0..1, 1 once the download is over.
    virtual float Progress() = 0;
    // The loaded asset once done; null before and after a failure.
    virtual std::shared_ptr<engine::BundleAsset> Asset() = 0;

    template <class T>
    std::shared_ptr<T> GetAsset() {
        return std::dynamic_pointer_cast<T>(Asset());
    }
};

class IBundleService {
public:
    virtual ~IBundleService() = default;

    // kind: "" (machines and tiles), "Promote" or "Inbox".
    virtual std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                        std::int32_t version, const std::string& assetName,
                                                        engine::BundleAssetKind type);
    virtual void UnloadAssetBundle(const std::string& /*bundleName*/, bool /*unloadAllLoadedObjects*/) {}
    virtual bool IsVersionCached(const std::string& /*kind*/, const std::string& /*bundleName*/,
                                 std::int32_t /*version*/) {
        return false;
    }
    virtual int DownloadingCount() const { return 0; }
};
