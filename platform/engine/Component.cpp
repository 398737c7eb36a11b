/*
 * Links a component to its object's transform and name, its enabled state, its routines and its
 * destruction, handing most of the work to RoutineScheduler and World. RequestDestroy deletes
 * nothing itself: it flags the component and queues it once, however often it is called.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (isTransform_ || enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        World::RefreshComponent(this);
    } else if (live_) {
        // Cleared first, so code run from OnDisable already finds the component not live.
        live_ = false;
        OnDisable();
    }
}

Coroutine Component::StartCoroutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }

void Component::StopCoroutine(const Coroutine& coroutine) { RoutineScheduler::Stop(coroutine); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

void Component::RequestDestroy() {
    if (isTransform_) {
        Debug::LogError("Destroy: a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    if (destroyRequested_) return;
    destroyRequested_ = true;
    World::QueueDestroy(this);
}

}  // namespace engine
