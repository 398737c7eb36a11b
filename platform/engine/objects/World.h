#pragma once
// Book-keeping of every live scene object and component (internal to the engine): root objects, the update
// list, the queues of pending starts and destructions, and the lifecycle calls that follow activation.

#include <functional>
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

    // Destroys every object now, with OnDisable and OnDestroy (engine reset).
    static void DestroyAllNow();
    static int ObjectCount();

private:
    template <class Call>
    static void RunUpdates(Call call);
    static void Detach(Transform* transform);
};

}  // namespace engine
