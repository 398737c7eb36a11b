/*
 * Simulates an effect as a list of death times, measured on a clock that each system keeps for
 * itself. Update, for the frame loop, and Simulate, for a caller, both advance through Step, which
 * emits first, then removes the particles that are due, then settles whether the system still
 * plays. The operations that can include children share one cached list of systems, looked up
 * again when the tree version moves on.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"

namespace particles {

// Names the settings one by one so that the run state and the family cache keep their defaults; a
// copied cache would point at the source's systems. A new setting has to be added here as well as
// to the template fields.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : engine::Component(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      emissionRate(other.emissionRate),
      maxParticles(other.maxParticles),
      startColor(other.startColor),
      useUnscaledTime(other.useUnscaledTime) {}

const std::vector<ParticleSystem*>& ParticleSystem::Family() const {
    const std::uint64_t version = engine::World::TreeVersion();
    if (familyVersion_ != version) {
        family_ = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
        familyVersion_ = version;
    }
    return family_;
}

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    if (!withChildren || gameObject() == nullptr) {
        action(*this);
        return;
    }
    // Actions touch only their own system, so none of them changes the family.
    for (ParticleSystem* system : Family()) action(*system);
}

void ParticleSystem::Restart() {
    deaths_.clear();
    time_ = 0.0f;
    pending_ = 0.0f;
    playing_ = true;
    emitting_ = true;
    paused_ = false;
    everPlayed_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // Simulate leaves playing_ set while the effect still runs, so resuming continues the
        // cycle; if the effect had ended meanwhile, a new cycle starts below.
        if (s.paused_) {
            s.paused_ = false;
            if (s.playing_) return;
        }
        if (s.playing_) return;
        s.time_ = 0.0f;
        s.pending_ = 0.0f;
        s.playing_ = true;
        s.emitting_ = true;
        s.everPlayed_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        s.paused_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) s.deaths_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.deaths_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart || !s.everPlayed_) s.Restart();
        s.Step(seconds);
        s.paused_ = true;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const auto alive = [](const ParticleSystem& s) { return s.emitting_ || !s.deaths_.empty(); };
    if (!withChildren || gameObject() == nullptr) return alive(*this);
    const auto& all = Family();
    return std::any_of(all.begin(), all.end(), [&](const ParticleSystem* s) { return alive(*s); });
}

void ParticleSystem::Step(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0f)) return;
    clock_ += seconds;
    if (emitting_) {
        float span = seconds;
        time_ += seconds;
        if (time_ >= duration) {
            if (looping && duration > 0.0f) {
                // Keeps the overshoot: with a duration of 5, a time of 15.5 becomes 0.5, even
                // across several cycles.
                time_ = std::fmod(time_, duration);
            } else {
                // Only the part of the step inside the cycle emits: with a duration of 5, a step
                // of 0.5 from 4.75 reaches 5.25, so span shrinks to 0.25.
                span -= time_ - std::max(0.0f, duration);
                time_ = std::max(0.0f, duration);
                emitting_ = false;
            }
        }
        pending_ += std::max(0.0f, emissionRate) * std::max(0.0f, span);
        const float born = std::floor(pending_);
        // The fraction carries over to the next step: 2.5 owed gives 2 births and leaves 0.5.
        pending_ -= born;
        const int room = std::max(0, maxParticles - particleCount());
        // Births beyond the room are dropped, not owed. Particles due in this same step still take
        // up room, as they are removed further down.
        const int count = static_cast<int>(std::min(born, static_cast<float>(room)));
        if (count > 0) {
            const float death = clock_ + startLifetime;
            if (deaths_.empty()) deathsUnordered_ = false;
            // Written so that a NaN (never due) also counts as out of order.
            if (!deaths_.empty() && !(death >= deaths_.back())) deathsUnordered_ = true;
            deaths_.insert(deaths_.end(), static_cast<std::size_t>(count), death);
        }
    }
    const auto due = [this](float death) { return death <= clock_; };
    if (deathsUnordered_) {
        std::erase_if(deaths_, due);
    } else {
        // In order of death, so the particles due are the first ones: no pass over the rest.
        deaths_.erase(deaths_.begin(), std::find_if_not(deaths_.begin(), deaths_.end(), due));
    }
    // A finished cycle counts as playing until its last particle dies.
    if (!emitting_ && deaths_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    Restart();
}

void ParticleSystem::Update() {
    // A stopped system keeps stepping while particles remain, so that they can die out.
    if (paused_ || (!playing_ && deaths_.empty())) return;
    Step(useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void DeclareTemplateClasses() {
    engine::TemplateFields::Declare<ParticleSystem>("ParticleSystem", [](engine::FieldTable<ParticleSystem>& f) {
        f.Field("duration", &ParticleSystem::duration)
            .Field("looping", &ParticleSystem::looping)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("emissionRate", &ParticleSystem::emissionRate)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    });
}

}  // namespace particles
