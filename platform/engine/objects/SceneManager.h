#pragma once
// Scenes by name. A scene is registered with a builder that fills its root object (named after the scene), and
// is loaded additively and asynchronously: the load requested now is built at the start of a later frame, its
// components wake, start that same frame, and then the operation is done. Unloading destroys the scene's root
// object (unless kept with DontDestroyOnLoad) at the end of the frame. The screen listener hears each scene opened
// when its load is done and closed when its unload is done, or at the end of the frame its root was destroyed in.
//
//   engine::SceneManager::Register("Home", [](engine::GameObject& root) { root.AddComponent<HomeControllers>(); });
//   auto op = engine::SceneManager::LoadSceneAsync("Home");   // null, and logged, for an unknown name

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/time/AsyncOperation.h"

namespace engine {

class GameObject;

class SceneManager {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Replaces an earlier builder of the same name.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Unloads the first loaded scene of that name; null (logged) when none is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static bool IsLoaded(std::string_view name);
    // The root object of the first loaded scene of that name, or null.
    static GameObject* GetSceneRoot(std::string_view name);
    // Names of the loaded scenes, in load order.
    static std::vector<std::string> LoadedSceneNames();

    // Frame loop internals.
    static void RunPendingLoads();
    static void CompleteStartedLoads();
    static void CompleteUnloads();
    // Forgets loaded and pending scenes (registrations stay).
    static void Reset();
};

}  // namespace engine
