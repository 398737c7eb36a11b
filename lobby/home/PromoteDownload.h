#pragma once
// The pre-download of a "Promote" bundle into the device cache, shared by the lobby's offers and notices: the
// bundle is named by its configuration entry's name in lower case, holds one scene-object template named exactly
// as the entry, and is cached at the entry's version. Only the cache is filled: the page that shows the art loads
// it again. Main thread only.
//
// PreDownload: nothing when already cached at the version; else frame by frame until the downloaded
// configuration is in, then (throttled) while two or more downloads are in flight, then the load with the
// warning "Download {0}-{1}"; on success OnSuccess runs, the bundle is unloaded ("UnloadAssetBundle {0}") and,
// when asked, "UnloadAndGC" goes out. A failed download ends it with no retry.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/time/Routine.h"

namespace PromoteDownload {

// Two downloads in flight already use the connection; a third waits.
inline constexpr std::size_t MaxDownloadsInFlight = 2;

struct Request {
    std::string Name;
    std::int32_t Version = 0;
    // The wait while two or more downloads are in flight; 0 waits a frame.
    float ThrottleSeconds = 0.0f;
    bool UnloadAll = false;
    bool ReleaseMemory = false;
    std::function<void()> OnSuccess;
};

// The give-up time of a wait for art that comes over the network: counted on the network clock
// (engine::NetworkClock), which follows the wall clock in a program whose frames run faster than real time, so that
// the wait does not run out before the download could have come.
class ArtDeadline {
public:
    explicit ArtDeadline(float seconds);
    bool Passed() const;

private:
    double at_;
};

std::string BundleName(const std::string& name);
bool IsCached(const std::string& name, std::int32_t version);
engine::Routine PreDownload(Request request);

}  // namespace PromoteDownload
