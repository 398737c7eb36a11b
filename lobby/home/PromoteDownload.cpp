/*
 * Fills the device cache with a bundle ahead of its use, as a routine that yields to the frame
 * loop at each wait. It first checks the cache, then waits for the configuration and for a free
 * download slot, then loads, reports success and unloads the bundle again. Callers can use
 * IsCached by itself to ask whether the art is already there.
 */
#include "lobby/home/PromoteDownload.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/Debugger.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/text/LowerCase.h"
#include "lobby/bundles/AssetBundleLoadOperation.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/time/NetworkClock.h"

namespace PromoteDownload {

using AssetBundles::AssetBundleManager;

// The end time is fixed at construction, so later calls to Passed compare against the same moment.
ArtDeadline::ArtDeadline(float seconds) : at_(engine::NetworkClock::Now() + seconds) {}

bool ArtDeadline::Passed() const { return engine::NetworkClock::Now() >= at_; }

std::string BundleName(const std::string& name) { return LowerCase(name); }

bool IsCached(const std::string& name, std::int32_t version) {
    return AssetBundleManager::IsVersionCached(AssetBundleManager::Promote, BundleName(name), version, false);
}

engine::Routine PreDownload(Request request) {
    // Checked before any wait, so a cached bundle finishes at once and OnSuccess does not run for
    // it.
    if (IsCached(request.Name, request.Version)) co_return;
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    // The count is read again after every pause, so the routine goes on only once fewer than two
    // downloads are listed.
    while (AssetBundleManager::m_DownloadingWWWs.size() >= MaxDownloadsInFlight) {
        if (request.ThrottleSeconds > 0.0f) {
            co_await engine::WaitForSecondsRealtime(request.ThrottleSeconds);
        } else {
            co_await engine::NextFrame();
        }
    }
    const std::string bundle = BundleName(request.Name);
    // The bundle goes by its lower-case name, while the template inside is looked up by the name
    // as written.
    auto load = AssetBundleManager::LoadAssetAsync(AssetBundleManager::Promote, bundle, request.Version, request.Name,
                                                   engine::BundleAssetKind::Template);
    AppUtilities::Debugger::Warn("Download {0}-{1}", request.Name, request.Version);
    if (load == nullptr) co_return;
    while (!load->IsDone()) co_await engine::NextFrame();
    const auto full = std::dynamic_pointer_cast<AssetBundles::AssetBundleLoadAssetOperationFull>(load);
    // An operation of another kind counts as a failure, just like a reported error: neither the
    // callback nor the steps after it run.
    if (full == nullptr || !full->m_DownloadingError.empty()) co_return;
    // Runs while the bundle has not yet been unloaded by this routine.
    if (request.OnSuccess) request.OnSuccess();
    load.reset();
    AssetBundleManager::UnloadAssetBundle(bundle, request.UnloadAll);
    AppUtilities::Debugger::Warn("UnloadAssetBundle " + bundle);
    if (request.ReleaseMemory) {
        auto data = std::make_shared<UnloadAndGCData>();
        data->NoDelay = false;
        data->Delay = 1.0f;
        Dispatcher::Dispatch(EventName::UnloadAndGC, data);
    }
}

}  // namespace PromoteDownload
