#pragma once
// The operations a bundle load call returns. The manager steps each live one once a frame (Update: true while it
// wants another step); the caller keeps it and waits in its own routine until IsDone, then takes the asset:
//
//   auto op = AssetBundleManager::LoadAssetAsync("", "slotmachine_1", 1, "SlotMachine_1", BundleAssetKind::Template);
//   engine::WaitUntil done([raw = op.get()] { return raw->IsDone(); });
//   co_await done;
//   if (auto machine = op->GetAsset<engine::TemplateAsset>()) machine->Instantiate();
//
// MoveNext, Current and Reset are the awaiting trio: waiting goes on while IsDone answers false, there is no
// current value and restarting does nothing. Main thread only.

#include <memory>
#include <string>

#include "platform/engine/bundles/AssetBundle.h"

namespace AssetBundles {

class AssetBundleLoadOperation {
public:
    AssetBundleLoadOperation(std::string assetBundleType, std::string assetBundleName)
        : m_AssetBundleType(std::move(assetBundleType)), m_AssetBundleName(std::move(assetBundleName)) {}
    virtual ~AssetBundleLoadOperation() = default;

    virtual bool MoveNext() { return !IsDone(); }
    virtual const void* Current() const { return nullptr; }
    virtual void Reset() {}

    virtual float Progress() = 0;
    virtual bool IsDone() = 0;
    virtual bool Update() = 0;

    std::string m_AssetBundleType;
    std::string m_AssetBundleName;
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    using AssetBundleLoadOperation::AssetBundleLoadOperation;

    // The loaded asset as T once loaded; null before, after a failure, or when it is not a T.
    template <class T>
    std::shared_ptr<T> GetAsset() {
        return std::dynamic_pointer_cast<T>(LoadedAsset());
    }

protected:
    virtual std::shared_ptr<engine::BundleAsset> LoadedAsset() = 0;
};

// Every asset load: waits for its bundle, then loads m_AssetName as m_Type from it.
class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string assetBundleType, std::string assetBundleName, std::string assetName,
                                      engine::BundleAssetKind type)
        : AssetBundleLoadAssetOperation(std::move(assetBundleType), std::move(assetBundleName)),
          m_AssetName(std::move(assetName)),
          m_Type(type) {}

    float Progress() override;
    bool IsDone() override;
    bool Update() override;

    std::string m_AssetName;
    std::string m_DownloadingError;
    engine::BundleAssetKind m_Type;
    std::shared_ptr<engine::AssetBundleRequest> m_Request;

protected:
    std::shared_ptr<engine::BundleAsset> LoadedAsset() override;
};

}  // namespace AssetBundles
