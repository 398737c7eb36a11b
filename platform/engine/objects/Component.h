#pragma once
// The base of everything attached to a scene object. Lifecycle, as the frame loop drives it:
// - Awake once, when the component is added to an active object or its object first becomes active;
// - OnEnable / OnDisable whenever it becomes live (enabled on an active object) or stops being live;
// - Start once, before its first Update (on the frame after it was added when added during a frame's updates);
// - FixedUpdate per fixed step, Update and LateUpdate per frame, while live and started;
// - OnDestroy at the end of the frame in which it (or its object) was destroyed, when it had woken.
// Routines it starts are stopped when it is destroyed or its object is deactivated (not when only disabled).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/objects/Object.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The name of the object the component is on.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame loop calls these only on components whose class declares them (IdleStagesOf).
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application notifications, delivered to live components.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

protected:
    Component() = default;
    // A copy (used when an object is cloned) starts a fresh lifecycle on its new object.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class World;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    void RequestDestroy() override;

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    // It has started a routine (StartCoroutine) at some time: one that never has owns none to stop when it goes
    // inactive, and the scheduler is not asked.
    bool routinesStarted_ = false;
    bool destroyRequested_ = false;
    bool isTransform_ = false;
    // The frame stages whose call is the empty one here (IdleStagesOf), which World's update lists leave out.
    unsigned char idleStages_ = 0;
    // Place in creation order among all components (World keeps its update lists in this order).
    std::uint64_t order_ = 0;
};

// The frame stages (1 fixed, 2 update, 4 late) whose call a component class leaves to Component's empty one: no
// class from Component down to T declares it. Known from the declarations, so a class that calls a base's call
// it does not declare itself is still counted as having its own; one that declares it out of reach (private)
// counts as having its own too.
template <class T>
constexpr unsigned char IdleStagesOf() {
    using Call = void (Component::*)();
    unsigned char idle = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), Call>; }) idle |= 1;
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), Call>; }) idle |= 2;
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), Call>; }) idle |= 4;
    return idle;
}

}  // namespace engine

// GameObject.h defines the template above.
#include "platform/engine/objects/GameObject.h"
