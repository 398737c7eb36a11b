#pragma once
// A bundle the manager holds loaded, by name, with its reference count (1 when registered; see
// AssetBundleManager::UnloadAssetBundle).

#include <cstdint>
#include <memory>

#include "platform/engine/bundles/AssetBundle.h"

namespace AssetBundles {

class LoadedAssetBundle {
public:
    explicit LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> assetBundle)
        : m_AssetBundle(std::move(assetBundle)) {}

    std::shared_ptr<engine::AssetBundle> m_AssetBundle;
    std::int32_t m_ReferencedCount = 1;
};

}  // namespace AssetBundles
