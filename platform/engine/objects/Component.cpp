/*
 * Connects a component to its object, to World and to the routine scheduler. The methods check the
 * component's own flags first and pass on only calls that have something to do: World handles
 * liveness and queued destruction, RoutineScheduler runs the routines.
 */
#include "platform/engine/objects/Component.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/World.h"
#include "platform/engine/time/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (isTransform_ || enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        // Enabling does not call OnEnable here, since the object may be inactive; World gets to
        // decide.
        World::RefreshComponent(this);
    } else if (live_) {
        World::SetLive(this, false);
        OnDisable();
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!IsAlive()) {
        Debug::LogError("StartCoroutine: the owner is missing or destroyed; the routine is not started");
        return {};
    }
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogError("StartCoroutine: '" + gameObject()->name() + "' is inactive; the routine is not started");
        return {};
    }
    routinesStarted_ = true;
    // The life token goes along with the pointer, which alone cannot tell whether its component
    // still exists.
    return RoutineScheduler::Start({this, lifeToken()}, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& coroutine) { RoutineScheduler::Stop(coroutine); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

void Component::RequestDestroy() {
    if (isTransform_) {
        Debug::LogError("Destroy: a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    // Repeated requests queue the component only once.
    if (destroyRequested_) return;
    destroyRequested_ = true;
    World::QueueDestroy(this);
}

}  // namespace engine
