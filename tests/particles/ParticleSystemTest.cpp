/*
 * Runs particle systems through fixed engine steps and checks what they hold and report at chosen
 * moments. A helper builds systems that emit 20 particles per second, so one step of 0.05 s is
 * worth one particle and the expected counts follow from the step counts. Time reaches a system in
 * two ways: the frame loop drives a playing one, while Simulate drives a system directly and
 * leaves it paused. Other tests reach systems further down the object tree, build one from a
 * template and copy it.
 */
#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/time/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/engine/EngineFixture.h"

namespace {

using particles::ParticleSystem;

constexpr float kStep = 0.05f;

class ParticlesTest : public engine_test::EngineFixture {
protected:
    static ParticleSystem* Make(engine::GameObject* parent = nullptr, bool playOnAwake = false) {
        engine::GameObject* object = engine::GameObject::Create("Sparks", parent);
        object->SetActive(false);  // set up before it wakes
        auto* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = playOnAwake;
        system->duration = 1.0f;
        system->startLifetime = 0.5f;
        system->emissionRate = 20.0f;
        object->SetActive(true);
        return system;
    }
    static void Run(int steps) { engine::Engine::StepFrames(steps, kStep); }
};

TEST_F(ParticlesTest, AStoppedSystemStaysAliveUntilItsParticlesDie) {
    ParticleSystem* system = Make();
    EXPECT_FALSE(system->IsAlive());
    system->Play();
    Run(10);  // 0.5 s
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 10);  // born in the last 0.5 s, the older ones died
    Run(20);                                 // looping: goes on past its duration
    EXPECT_TRUE(system->isEmitting());
    // 30 steps are 1.5 s; with a duration of 1 s the clock has wrapped once and stands at 0.5 s.
    EXPECT_NEAR(system->time(), 0.5f, 1e-3f);

    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->IsAlive());
    // The youngest particle lives 0.5 s, or 10 steps; the eleventh leaves room for rounding, as
    // 0.05 is not exact in a float.
    Run(11);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(system->particleCount(), 0);

    system->Play();
    Run(2);
    system->Stop(true, particles::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(system->IsAlive());
}

// Each particle keeps the lifetime it was born with, so the order of birth is not the order of
// death. Expiry that looked just at the oldest particle would keep the two short-lived ones until
// 1.05 s.
TEST_F(ParticlesTest, ParticlesBornWithAShorterLifeDieBeforeOlderOnes) {
    ParticleSystem* system = Make();
    system->startLifetime = 1.0f;
    system->Play();
    Run(10);  // 10 particles due to die 1.05 s to 1.5 s in
    ASSERT_EQ(system->particleCount(), 10);
    system->startLifetime = 0.1f;
    Run(2);  // 2 more, due at 0.65 s and 0.7 s
    ASSERT_EQ(system->particleCount(), 12);
    system->Stop();
    Run(3);  // 0.75 s
    EXPECT_EQ(system->particleCount(), 10) << "the short-lived ones went, the older ones stay";
    Run(16);  // 1.55 s
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticlesTest, AOneCycleSystemEndsOnItsOwn) {
    ParticleSystem* system = Make(nullptr, true);  // plays as it wakes
    // The system is already playing here, so looping has to be heeded when the cycle ends, not
    // just at the start.
    system->looping = false;
    EXPECT_TRUE(system->isPlaying());
    Run(21);  // 1.05 s: the cycle is over
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->IsAlive());
    // A system that ends by itself counts as playing until its last particle dies, unlike after
    // Stop, which turns isPlaying off at once.
    EXPECT_TRUE(system->isPlaying());
    Run(10);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticlesTest, SimulatingWithChildrenDrivesTheWholeEffectWhileTheClockStands) {
    ParticleSystem* parent = Make();
    ParticleSystem* child = Make(parent->gameObject());
    // Longer than the test runs, so no child particle dies of age and the counts add up: 10, then
    // 14.
    child->startLifetime = 5.0f;
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());  // without children only the system itself
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        // Step comes first because it sets unscaledDeltaTime, which moves on though the time scale
        // is 0.
        engine::Engine::Step(kStep);
        parent->Simulate(engine::Time::unscaledDeltaTime(), true, false);
    }
    EXPECT_EQ(parent->particleCount(), 10);
    EXPECT_EQ(child->particleCount(), 10);  // started by the first simulation, then went on
    EXPECT_TRUE(parent->isPaused());
    engine::Time::SetTimeScale(1.0f);
    Run(4);  // paused: the frame loop leaves a simulated system alone
    EXPECT_EQ(child->particleCount(), 10);

    parent->Play();
    Run(4);
    EXPECT_EQ(child->particleCount(), 14);
    parent->Simulate(0.2f);  // restarting from nothing
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_NEAR(child->time(), 0.2f, 1e-5f);

    parent->Stop();
    EXPECT_TRUE(parent->IsAlive(true));
    // With false, Clear empties one system alone, so IsAlive(true) turns false once both have been
    // cleared.
    child->Clear(false);
    parent->Clear(false);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticlesTest, TemplatesSetItsFields) {
    particles::DeclareTemplateClasses();
    const auto made = engine::ObjectTemplate::FromText("test", R"({"name": "Fx", "components": [
        {"class": "ParticleSystem", "fields": {"playOnAwake": false, "looping": false, "duration": 2,
                                              "startColor": [1, 0.5, 0], "useUnscaledTime": true}}]})");
    ASSERT_TRUE(made.has_value());
    auto* system = made->Instantiate()->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isPlaying());
    // Three numbers are enough for a colour: alpha becomes 1.
    EXPECT_EQ(system->startColor, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    system->Play();
    engine::Time::SetTimeScale(0.0f);
    // The scale is 0, so it takes useUnscaledTime to bring the clock to 10 * 0.05 = 0.5 s.
    Run(10);  // real time
    EXPECT_NEAR(system->time(), 0.5f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);

    auto* copy = engine::GameObject::Instantiate(system)->GetComponent<ParticleSystem>();
    EXPECT_FALSE(copy->IsAlive());  // settings copied, particles not
    EXPECT_EQ(copy->duration, 2.0f);
}

}  // namespace

// A system with children finds the systems below it anew after the tree changes: one added, one moved away, one
// destroyed, one added to an object already there.
TEST_F(ParticlesTest, WithChildrenFollowsSystemsAddedMovedAndDestroyed) {
    ParticleSystem* top = Make();
    ParticleSystem* first = Make(top->gameObject());
    top->Simulate(0.1f);
    EXPECT_EQ(first->particleCount(), 2);

    ParticleSystem* added = Make(top->gameObject());
    ParticleSystem* moved = Make(first->gameObject());
    ParticleSystem* gone = Make(top->gameObject());
    top->Simulate(0.1f);
    // Simulate restarts by default, so 0.1 s at 20 per second gives 2 for first as well, not 4.
    // moved sits two levels down and is reached too.
    for (ParticleSystem* s : {first, added, moved, gone}) EXPECT_EQ(s->particleCount(), 2);

    moved->transform()->SetParent(nullptr);
    engine::Object::Destroy(gone->gameObject());
    Run(1);  // gone at the frame's end
    auto* onSameObject = first->gameObject()->AddComponent<ParticleSystem>();
    onSameObject->playOnAwake = false;
    onSameObject->startLifetime = 0.5f;
    onSameObject->emissionRate = 20.0f;
    top->Simulate(0.2f);
    EXPECT_EQ(added->particleCount(), 4);
    EXPECT_EQ(onSameObject->particleCount(), 4);
    // Still the 2 from the simulation before: it was left paused, so the frame in between did not
    // age it.
    EXPECT_EQ(moved->particleCount(), 2) << "no longer below";
    top->Stop();
    EXPECT_FALSE(first->isEmitting());
    EXPECT_TRUE(moved->isEmitting()) << "left alone by the stop";
}
