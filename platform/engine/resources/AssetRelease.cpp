/*
 * Keeps a list of release callbacks that an unload request runs in the order they were added, and
 * counts unload and collect requests.
 */
#include "platform/engine/resources/AssetRelease.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct State {
    std::vector<std::pair<int, std::function<void()>>> releasers;
    int nextId = 1;
    int unloads = 0;
    int collects = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void AssetRelease::UnloadUnusedAssets() {
    ++S().unloads;
    // Iterates over a copy, so a releaser may add or remove entries while running; one removed
    // midway is still called in this pass.
    const auto releasers = S().releasers;
    for (const auto& [id, releaser] : releasers)
        if (releaser) releaser();
}

// Only counts the request; no releaser runs.
void AssetRelease::CollectGarbage() { ++S().collects; }

int AssetRelease::AddReleaser(std::function<void()> releaser) {
    const int id = S().nextId++;
    S().releasers.emplace_back(id, std::move(releaser));
    return id;
}

void AssetRelease::RemoveReleaser(int id) {
    auto& list = S().releasers;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == id) {
            list.erase(it);
            return;
        }
    }
}

int AssetRelease::unloadCount() { return S().unloads; }
int AssetRelease::collectCount() { return S().collects; }

// Registered releasers and the id sequence stay as they are.
void AssetRelease::ResetCounters() {
    S().unloads = 0;
    S().collects = 0;
}

}  // namespace engine
