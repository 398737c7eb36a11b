#pragma once
// Giving memory back: releasing the assets that nothing refers to any more, and a full garbage collection.
// Headless there is no asset memory of our own; caches that can drop unused entries (downloaded pictures,
// bundles) add a releaser, and both operations are counted so that tests and the transcript can see them.
// A releaser that throws ends the release and its exception reaches the caller.

#include <functional>

namespace engine {

class AssetRelease {
public:
    static void UnloadUnusedAssets();
    static void CollectGarbage();

    // Adds a step run by every UnloadUnusedAssets; returns its id for RemoveReleaser.
    static int AddReleaser(std::function<void()> releaser);
    static void RemoveReleaser(int id);

    static int unloadCount();
    static int collectCount();
    // Zeroes the counters (releasers stay).
    static void ResetCounters();
};

}  // namespace engine
