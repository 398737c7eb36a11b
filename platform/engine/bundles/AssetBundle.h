#pragma once
// A bundle the engine has loaded: the parsed file and the assets loaded from it so far. Main thread only.
//
//   auto request = bundle->LoadAssetAsync("SlotMachine_1", engine::BundleAssetKind::Template);
//   ... later frames: request->isDone() ... request->As<engine::TemplateAsset>()
//
// An asynchronous load finishes in the frame step after it was asked (FrameServices). Asking for a name the
// bundle does not hold, or for the wrong kind, or an asset whose payload does not parse (a bad template) finishes
// the request with no asset and a logged error. Unload(false) forgets the bundle's data but leaves loaded assets
// as they are; Unload(true) also unloads them (BundleAsset). After either, loads answer no asset.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/bundles/BundleFormat.h"

namespace engine {

class AssetBundleRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded asset; null until done, and for a failed load.
    const std::shared_ptr<BundleAsset>& asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

    // Engine side.
    void Complete(std::shared_ptr<BundleAsset> asset) {
        asset_ = std::move(asset);
        done_ = true;
    }

private:
    bool done_ = false;
    std::shared_ptr<BundleAsset> asset_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static std::shared_ptr<AssetBundle> Create(std::string name, BundleFile file);

    const std::string& name() const { return name_; }
    bool isUnloaded() const { return unloaded_; }
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;

    // The asset now; null (logged) when missing, of another kind or malformed.
    std::shared_ptr<BundleAsset> LoadAsset(std::string_view assetName, BundleAssetKind kind);
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string assetName, BundleAssetKind kind);

    void Unload(bool unloadAllLoadedObjects);

    // Bundles created and not yet unloaded (tests and the transcript).
    static int LiveCount();

private:
    AssetBundle(std::string name, BundleFile file) : name_(std::move(name)), file_(std::move(file)) {}

    std::string name_;
    BundleFile file_;
    bool unloaded_ = false;
    std::vector<std::weak_ptr<BundleAsset>> loaded_;
};

}  // namespace engine
