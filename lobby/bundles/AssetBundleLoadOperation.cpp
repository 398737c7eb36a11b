/*
 * Carries one asset load through two waits, first for the bundle in the manager's tables and then
 * for the asset request made on it, ending early if the download failed.
 */
#include "lobby/bundles/AssetBundleLoadOperation.h"

#include "app/log/Debugger.h"
#include "lobby/bundles/AssetBundleManager.h"

namespace AssetBundles {

// False means no more steps are needed, which covers both a started request and a failed download;
// IsDone tells the caller when the wait is over.
bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) return false;
    const auto bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (!m_DownloadingError.empty()) return false;
    if (!bundle) return true;
    m_Request = bundle->m_AssetBundle->LoadAssetAsync(m_AssetName, m_Type);
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() {
    if (m_Request) return m_Request->isDone();
    if (!m_DownloadingError.empty()) {
        AppUtilities::Debugger::Warn("{0} AssetBundleLoadAssetOperationFull m_DownloadingError:{1}", m_AssetName,
                                     m_DownloadingError);
        return true;
    }
    return false;
}

float AssetBundleLoadAssetOperationFull::Progress() {
    return AssetBundleManager::LoadAssetBundleProgress(m_AssetBundleName);
}

// Stays null after a failed download, since no request was ever made.
std::shared_ptr<engine::BundleAsset> AssetBundleLoadAssetOperationFull::LoadedAsset() {
    if (m_Request && m_Request->isDone()) return m_Request->asset();
    return nullptr;
}

}  // namespace AssetBundles
