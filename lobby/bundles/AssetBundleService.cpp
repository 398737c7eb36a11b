/*
 * Forwards each service call to the static calls of AssetBundleManager and keeps no state of its
 * own. A load comes back wrapped in an adapter that the caller polls through IBundleLoad, so the
 * manager's operation type stays hidden from the layers below.
 */
#include "lobby/bundles/AssetBundleService.h"

#include "lobby/bundles/AssetBundleManager.h"

namespace AssetBundles {

namespace {

class OperationLoad : public IBundleLoad {
public:
    explicit OperationLoad(std::shared_ptr<AssetBundleLoadAssetOperation> operation)
        : operation_(std::move(operation)) {}
    // A load the manager could not create counts as done without an asset.
    bool IsDone() override { return !operation_ || operation_->IsDone(); }
    // With no operation this reads 1, in step with IsDone, so a caller waiting on either one ends
    // and then gets a null Asset.
    float Progress() override { return operation_ ? operation_->Progress() : 1.0f; }
    std::shared_ptr<engine::BundleAsset> Asset() override {
        return operation_ ? operation_->GetAsset<engine::BundleAsset>() : nullptr;
    }

private:
    std::shared_ptr<AssetBundleLoadAssetOperation> operation_;
};

}  // namespace

std::shared_ptr<IBundleLoad> AssetBundleService::LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                                std::int32_t version, const std::string& assetName,
                                                                engine::BundleAssetKind type) {
    return std::make_shared<OperationLoad>(
        AssetBundleManager::LoadAssetAsync(kind, bundleName, version, assetName, type));
}

void AssetBundleService::UnloadAssetBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
    AssetBundleManager::UnloadAssetBundle(bundleName, unloadAllLoadedObjects);
}

bool AssetBundleService::IsVersionCached(const std::string& kind, const std::string& bundleName, std::int32_t version) {
    return AssetBundleManager::IsVersionCached(kind, bundleName, version);
}

int AssetBundleService::DownloadingCount() const {
    // The table is keyed by bundle name, so two requests for one name count once.
    return static_cast<int>(AssetBundleManager::m_DownloadingWWWs.size());
}

}  // namespace AssetBundles
