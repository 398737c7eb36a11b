/*
 * Connects the template fields to an AnimationState, parsing the animations text on demand. Access
 * to the state or data, waking and unfrozen advancing go through Refresh first, so a changed text
 * takes effect at the next use.
 */
#include "platform/skeleton/SkeletonGraphic.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"

namespace skeleton {

// state_ must point at this object's own data_, not the source's, which may be destroyed earlier.
// The parse marks keep their defaults, so the copy parses its text at first use.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : engine::Component(other),
      animations(other.animations),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      timeScale(other.timeScale),
      freeze(other.freeze),
      unscaledTime(other.unscaledTime),
      autoUpdate(other.autoUpdate),
      color(other.color),
      state_(&data_) {}

void SkeletonGraphic::Refresh() {
    if (everParsed_ && parsed_ == animations) return;
    everParsed_ = true;
    parsed_ = animations;
    // Assigned in place, so the pointer held by state_ stays valid and running tracks go on.
    data_ = SkeletonData::Parse(animations, "skeleton on " + name());
}

AnimationState& SkeletonGraphic::state() {
    Refresh();
    return state_;
}

const SkeletonData& SkeletonGraphic::data() {
    Refresh();
    return data_;
}

void SkeletonGraphic::Tick() { Advance(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime()); }

void SkeletonGraphic::Advance(float seconds) {
    if (freeze) return;
    Refresh();
    const float step = seconds * timeScale;
    // A zero or negative timeScale stops here and leaves the setup pose flag alone.
    if (!(step > 0.0f)) return;
    if (state_.HasAnimations()) atSetupPose_ = false;
    state_.Update(step);
}

void SkeletonGraphic::Awake() {
    Refresh();
    // An unknown name is logged by SetAnimation and leaves the track empty.
    if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Update() {
    if (autoUpdate) Tick();
}

void DeclareTemplateClasses() {
    engine::TemplateFields::Declare<SkeletonGraphic>("SkeletonGraphic", [](engine::FieldTable<SkeletonGraphic>& f) {
        f.Field("animations", &SkeletonGraphic::animations)
            .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
            .Field("startingLoop", &SkeletonGraphic::startingLoop)
            .Field("timeScale", &SkeletonGraphic::timeScale)
            .Field("freeze", &SkeletonGraphic::freeze)
            .Field("unscaledTime", &SkeletonGraphic::unscaledTime)
            .Field("autoUpdate", &SkeletonGraphic::autoUpdate)
            .Field("color", &SkeletonGraphic::color);
    });
}

}  // namespace skeleton
