#pragma once
// Book-keeping of every live scene object and component (internal to the engine): root objects, the update
// list, the queues of pending starts and destructions, and the lifecycle calls that follow activation.

#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

class World {
public:
    // Root objects in sibling order.
    static std::vector<Transform*>& Roots();

    static void AddRoot(Transform* transform);
    static void CountObject(int delta);
    static void OnComponentAttached(Component* component);
    // Brings the lifecycle of an object's tree in line with its activeInHierarchy (Awake, OnEnable, OnDisable,
    // routines stopped on deactivation). Safe to call when nothing changed.
    static void Refresh(GameObject* object);
    static void RefreshComponent(Component* component);
    // Sets the component's live flag and keeps the update lists (live components only) in step with it.
    static void SetLive(Component* component, bool live);
    // Puts a component that has just gone live on the update lists of its stages, or takes one that has stopped
    // being live off them (SetLive's part for the few components with a frame call).
    [[gnu::noinline]] static void MoveOnUpdateLists(Component* component, bool live);
    static void QueueStart(Component* component);
    static void QueueDestroy(Object* object);

    // Frame stages.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunDestroyStage();
    // Calls `visit` for each live component, in creation order.
    static void ForEachLive(const std::function<void(Component&)>& visit);
    // The live components for which `is` holds, in creation order; `kind` names the test (one test per kind). The
    // components of a kind are found once and then kept as components come and go, so a look-up made every frame
    // costs its matches, not a cast of every component (FindObjectsOfType).
    static std::vector<Component*> LiveOfKind(const std::type_info& kind, bool (*is)(const Component&));

    // Destroys every object now, with OnDisable and OnDestroy (engine reset).
    static void DestroyAllNow();
    static int ObjectCount();
    // Grows whenever an object is made, moves to another parent or goes, or a component is added or goes: a
    // search of a tree (for its components, say) made at one version holds as long as the version stays.
    static std::uint64_t TreeVersion();
    static void TreeChanged();

private:
    template <class Call>
    static void RunUpdates(int stage, Call call);
    static void Detach(Transform* transform);
    static void RefreshOne(Component* component);
};

}  // namespace engine
