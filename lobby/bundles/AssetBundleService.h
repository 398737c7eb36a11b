#pragma once
// The bundle manager as the layers below the lobby reach it (IBundleService): each call goes to the class-level
// AssetBundleManager calls. The manager owns one, installs it when it wakes and uninstalls it when destroyed.

#include "app/services/IBundleService.h"

namespace AssetBundles {

class AssetBundleService : public IBundleService {
public:
    std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                std::int32_t version, const std::string& assetName,
                                                engine::BundleAssetKind type) override;
    void UnloadAssetBundle(const std::string& bundleName, bool unloadAllLoadedObjects) override;
    bool IsVersionCached(const std::string& kind, const std::string& bundleName, std::int32_t version) override;
    int DownloadingCount() const override;
};

}  // namespace AssetBundles
