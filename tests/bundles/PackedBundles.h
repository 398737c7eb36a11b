#pragma once
// The bundles the build packed (testpaths::BundlesDir), each read from its file once, served as the bundle manager
// would: answered in the frame they are asked for, or, for a machine object that is not cached (Cached false and
// DownloadFrames above 0), after that many frames of download. IsVersionCached answers Cached. Main thread only.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/services/IBundleService.h"
#include "app/text/LowerCase.h"
#include "platform/engine/bundles/AssetBundle.h"
#include "tests/TestPaths.h"
#include "tests/bundles/BundleLoads.h"

namespace bundles_test {

class PackedBundles : public IBundleService {
public:
    bool Cached = false;
    int DownloadFrames = 0;
    // The bundles released, by name, in order.
    std::vector<std::string> Unloaded;

    std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                std::int32_t /*version*/, const std::string& assetName,
                                                engine::BundleAssetKind type) override {
        const auto bundle = Open(kind, bundleName);
        auto asset = bundle ? bundle->LoadAsset(assetName, type) : nullptr;
        if (!Cached && DownloadFrames > 0 && type == engine::BundleAssetKind::Template &&
            assetName.starts_with("SlotMachine_"))
            return std::make_shared<PolledLoad>(DownloadFrames, std::move(asset));
        return std::make_shared<DoneLoad>(std::move(asset));
    }
    bool IsVersionCached(const std::string&, const std::string&, std::int32_t) override { return Cached; }
    // The build packed a bundle of that name.
    static bool Packed(const std::string& bundleName) {
        return std::filesystem::exists(std::filesystem::path(testpaths::BundlesDir()) / "Android_1" / "ASTC" /
                                       LowerCase(bundleName));
    }
    void UnloadAssetBundle(const std::string& bundleName, bool all) override {
        Unloaded.push_back(bundleName);
        for (auto it = open_.begin(); it != open_.end();) {
            if (it->first.second != bundleName) {
                ++it;
                continue;
            }
            it->second->Unload(all);
            it = open_.erase(it);
        }
    }

private:
    std::shared_ptr<engine::AssetBundle> Open(const std::string& kind, const std::string& bundleName) {
        // The name as asked: the bundle manager and the server take it as it is (the files are in lower case), so a
        // holder that names its bundle in another case finds nothing here either.
        const auto key = std::make_pair(kind, bundleName);
        if (const auto it = open_.find(key); it != open_.end()) return it->second;
        auto path = std::filesystem::path(testpaths::BundlesDir()) / "Android_1" / "ASTC";
        if (!kind.empty()) path /= kind;
        std::ifstream in(path / key.second, std::ios::binary);
        if (!in) return nullptr;
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto bundle = engine::AssetBundle::Create(key.second, engine::BundleFile::Read(bytes));
        open_[key] = bundle;
        return bundle;
    }

    std::map<std::pair<std::string, std::string>, std::shared_ptr<engine::AssetBundle>> open_;
};

}  // namespace bundles_test
