/*
 * Carries scenes from request to completion through lists in one shared State. A load waits in
 * pendingLoads until RunPendingLoads builds it, is then listed in both loaded and startedLoads,
 * and is reported and completed by CompleteStartedLoads. An unload leaves loaded at once, but its
 * operation is completed later, by CompleteUnloads. Scenes whose root was destroyed directly are
 * found by their empty handle and reported closed as well.
 */
#include "platform/engine/objects/SceneManager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/World.h"

namespace engine {
namespace {

struct LoadedScene {
    std::string name;
    // Compares equal to null once the root is destroyed, which is how DropDestroyedScenes
    // recognises a scene that is gone.
    Ref<GameObject> root;
};

struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
};

struct State {
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<LoadedScene> loaded;
    std::vector<Pending> pendingLoads;
    std::vector<Pending> startedLoads;
    std::vector<Pending> pendingUnloads;
};

State& S() {
    static State state;
    return state;
}

// Forgets scenes whose root was destroyed without an unload; returns their names.
std::vector<std::string> DropDestroyedScenes() {
    std::vector<std::string> dropped;
    std::erase_if(S().loaded, [&dropped](const LoadedScene& scene) {
        if (scene.root != nullptr) return false;
        dropped.push_back(scene.name);
        return true;
    });
    return dropped;
}

// Takes names that are already out of the loaded list, so the listener is not called in the middle
// of the erase.
void ReportClosed(const std::vector<std::string>& names) {
    for (const std::string& name : names) ScreenListener::Get().Closed(name);
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) { S().builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return S().builders.find(name) != S().builders.end(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Debug::LogError("LoadSceneAsync: no scene named '" + std::string(name) + "'; nothing is loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    S().pendingLoads.push_back({std::string(name), operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // Cleared out first, so the search below cannot pick an entry whose root is already gone.
    ReportClosed(DropDestroyedScenes());
    auto& loaded = S().loaded;
    const auto it = std::find_if(loaded.begin(), loaded.end(), [name](const LoadedScene& s) { return s.name == name; });
    if (it == loaded.end()) {
        Debug::LogWarning("UnloadSceneAsync: no loaded scene named '" + std::string(name) + "'");
        return nullptr;
    }
    // Read before the erase, which destroys the entry that `it` points to.
    GameObject* root = it->root.get();
    loaded.erase(it);
    // A kept root stays in the world, but its scene no longer counts as loaded, and the operation
    // completes as for other unloads.
    if (root != nullptr && !root->keepAcrossSceneLoads()) Object::Destroy(root);
    auto operation = std::make_shared<AsyncOperation>();
    S().pendingUnloads.push_back({std::string(name), operation});
    return operation;
}

bool SceneManager::IsLoaded(std::string_view name) { return GetSceneRoot(name) != nullptr; }

GameObject* SceneManager::GetSceneRoot(std::string_view name) {
    for (const LoadedScene& scene : S().loaded) {
        if (scene.name == name && scene.root != nullptr) return scene.root.get();
    }
    return nullptr;
}

std::vector<std::string> SceneManager::LoadedSceneNames() {
    ReportClosed(DropDestroyedScenes());
    std::vector<std::string> names;
    for (const LoadedScene& scene : S().loaded) names.push_back(scene.name);
    return names;
}

void SceneManager::RunPendingLoads() {
    if (S().pendingLoads.empty()) return;
    // The list is taken over before any builder runs, so a load requested by a builder goes into
    // the emptied list and waits for the next call.
    std::vector<Pending> pending = std::move(S().pendingLoads);
    S().pendingLoads.clear();
    for (Pending& load : pending) {
        const auto it = S().builders.find(load.name);
        if (it == S().builders.end()) continue;
        GameObject* root = GameObject::Create(load.name);
        // The root counts as inactive while the builder fills it; the refresh comes once, when the
        // tree is complete.
        root->SetBuilding(true);
        // An empty builder is accepted and leaves a scene with a bare root.
        if (it->second) it->second(*root);
        root->SetBuilding(false);
        World::Refresh(root);
        // The name is copied here because the next line moves `load` away.
        S().loaded.push_back({load.name, root});
        S().startedLoads.push_back(std::move(load));
    }
}

void SceneManager::CompleteStartedLoads() {
    if (S().startedLoads.empty()) return;
    std::vector<Pending> started = std::move(S().startedLoads);
    S().startedLoads.clear();
    for (Pending& load : started) {
        // The listener hears of the scene before the operation is marked complete.
        ScreenListener::Get().Opened(load.name);
        load.operation->Complete();
    }
}

void SceneManager::CompleteUnloads() {
    std::vector<Pending> unloads = std::move(S().pendingUnloads);
    S().pendingUnloads.clear();
    for (Pending& unload : unloads) {
        ScreenListener::Get().Closed(unload.name);
        unload.operation->Complete();
    }
    // UnloadSceneAsync has already taken its scenes off the loaded list, so this pass does not
    // report them a second time.
    ReportClosed(DropDestroyedScenes());
}

// Only empties the lists: it destroys no root and tells the listener nothing.
void SceneManager::Reset() {
    State& s = S();
    s.loaded.clear();
    s.pendingLoads.clear();
    s.startedLoads.clear();
    s.pendingUnloads.clear();
}

}  // namespace engine
