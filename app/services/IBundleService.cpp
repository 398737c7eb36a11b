/*
 * Supplies the load that callers get while no bundle manager is installed. It reports done on the
 * first question, so a caller's wait loop ends at once, and GetAsset then yields null for any
 * type.
 */
#include "app/services/IBundleService.h"

namespace {

class NoBundleLoad : public IBundleLoad {
public:
    bool IsDone() override { return true; }
    float Progress() override { return 1.0f; }
    std::shared_ptr<engine::BundleAsset> Asset() override { return nullptr; }
};

}  // namespace

std::shared_ptr<IBundleLoad> IBundleService::LoadAssetAsync(const std::string& /*kind*/,
                                                            const std::string& /*bundleName*/, std::int32_t /*version*/,
                                                            const std::string& /*assetName*/,
                                                            engine::BundleAssetKind /*type*/) {
    return std::make_shared<NoBundleLoad>();
}
