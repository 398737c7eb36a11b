#pragma once
// A particle effect. Headless nothing is drawn: the system keeps what its state needs, the particles' death
// times, so that playing, emitting, the particle count and whether it is still alive are what they would be.
// Template fields:
//   duration        seconds of one emission cycle
//   looping         emit cycle after cycle until stopped (otherwise stop emitting after one cycle)
//   playOnAwake     play from the start whenever the object becomes active
//   startLifetime   seconds each particle lives
//   emissionRate    particles born per second while emitting
//   maxParticles    no more alive at once
//   startColor      colour of new particles
//   useUnscaledTime advance on real time instead of game time
//
// Playing: emitting particles (and moving them) by the frame loop. Stopped: no emission; particles already
// born live out their lifetime unless cleared. Simulate advances by a given time and leaves the system paused,
// so a caller that simulates every frame drives it alone (the frame loop no longer moves it) until it plays
// again. "withChildren" operations act on this system and every system on the objects below it. Main thread
// only.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/objects/Component.h"

namespace particles {

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public engine::Component {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float emissionRate = 10.0f;
    int maxParticles = 1000;
    engine::Color startColor = engine::Color::white();
    bool useUnscaledTime = false;

    ParticleSystem() = default;
    // A copy (an instantiated template) has the same settings and none of the particles; it plays on waking as
    // playOnAwake says.
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Starts emitting from the start of a cycle; a playing system goes on as it is; a paused one resumes.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every particle (emission goes on if playing).
    void Clear(bool withChildren = true);
    // Advances by `seconds` and leaves the system paused. With `restart` it first starts again from nothing;
    // without, it goes on from where it is (a system that never played starts playing).
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_; }
    // Emitting or with live particles (here or, withChildren, below).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(deaths_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;

private:
    template <class Action>
    void ForEach(bool withChildren, Action action);
    void Restart();
    void Step(float seconds);
    // This system and those below it, inactive ones included (GetComponentsInChildren), found again only when
    // the object trees or their components have changed since the last look (World::TreeVersion).
    const std::vector<ParticleSystem*>& Family() const;

    mutable std::vector<ParticleSystem*> family_;
    mutable std::uint64_t familyVersion_ = 0;  // the tree version family_ was found at; 0: never

    std::vector<float> deaths_;  // clock time at which each live particle dies
    // Set once a death earlier than the last one was added (the lifetime was shortened): the deaths are then not
    // in order and a step looks at each of them.
    bool deathsUnordered_ = false;
    float clock_ = 0.0f;  // seconds simulated since the system was made
    float time_ = 0.0f;
    float pending_ = 0.0f;  // fraction of a particle owed by the emission rate
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool everPlayed_ = false;
};

// Lets object templates create ParticleSystem components by that class name, with the fields above.
void DeclareTemplateClasses();

}  // namespace particles
