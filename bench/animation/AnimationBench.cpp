// Cost of one frame of the animation layers in a busy machine scene: kTweens running tweens (scales, moves,
// fades, anchored moves, rotations and shakes, all looping so none ends while timed), kSkeletons UI skeletons
// looping an animation (with a completion listener, as the effects have) and kParticleSystems particle systems,
// each with one child system, emitting. Frames are stepped with the client's fixed 45 fps frame length; the time
// per frame is also shown as a share of that frame's 22.2 ms ("budget_percent"), the goal being under 1 %.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace {

// The client runs at 45 frames a second, so one frame has 1/45 s (22.2 ms) for everything it does.
constexpr float kFrameSeconds = 1.0f / 45.0f;
// What a machine scene runs at its busiest: win effects on every cell, pop-up decorations and counters.
constexpr int kTweens = 200;
constexpr int kSkeletons = 50;
constexpr int kParticleSystems = 20;
// Frames run before timing, so that every Start has run and every tween has taken its start value.
constexpr int kWarmUpFrames = 3;

// One tween of a kind picked by `i`, endless so it runs for the whole measurement.
void StartTween(int i, engine::GameObject* object) {
    engine::Transform* t = object->transform();
    std::shared_ptr<tween::Tween> made;
    switch (i % 6) {
    case 0: made = tween::ScaleTo(t, 1.2f, 0.6f); break;
    case 1: made = tween::LocalMoveTo(t, engine::Vector3(0.0f, 40.0f, 0.0f), 0.6f); break;
    case 2: made = tween::FadeTo(object->GetComponent<engine::Image>(), 0.0f, 0.4f); break;
    case 3: made = tween::AnchorPosXTo(object->GetComponent<engine::RectTransform>(), 169.0f, 1.0f); break;
    case 4: made = tween::LocalRotateTo(t, engine::Vector3(0.0f, 0.0f, 90.0f), 1.5f); break;
    default: made = tween::ShakeRotation(t, 1.0f, engine::Vector3(0.0f, 0.0f, 10.0f)); break;
    }
    made->SetEase(tween::EaseFromCode(i % tween::kEaseCount)).SetUpdate(i % 2 == 0).SetLoops(-1, tween::LoopType::Yoyo);
}

void BM_AnimationFrame(benchmark::State& state) {
    engine::Engine::Reset();
    tween::TweenManager::KillAll();
    engine::GameObject* root = engine::GameObject::Create("Scene");
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Tweened" + std::to_string(i), root);
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Image>();
        StartTween(i, object);
    }
    std::int64_t completions = 0;
    for (int i = 0; i < kSkeletons; ++i) {
        auto* skel =
            engine::GameObject::Create("Effect" + std::to_string(i), root)->AddComponent<skeleton::SkeletonGraphic>();
        skel->animations = "win:1.0, idle:0.5";
        skel->state().SetAnimation(0, i % 2 == 0 ? "win" : "idle", true);
        skel->state().AddCompleteListener([&completions](const skeleton::TrackEntry&) { ++completions; });
    }
    for (int i = 0; i < kParticleSystems; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Particles" + std::to_string(i), root);
        object->AddComponent<particles::ParticleSystem>();
        engine::GameObject::Create("Sparks", object)->AddComponent<particles::ParticleSystem>();
    }
    engine::Engine::StepFrames(kWarmUpFrames, kFrameSeconds);

    // Timed here as well (wall clock, as the frame budget is) for the share of the budget.
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) engine::Engine::Step(kFrameSeconds);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;

    benchmark::DoNotOptimize(completions);
    if (tween::TweenManager::ActiveCount() != kTweens) state.SkipWithError("a tween stopped while timed");
    const double secondsPerFrame = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["budget_percent"] = 100.0 * secondsPerFrame / kFrameSeconds;
    tween::TweenManager::KillAll();
    engine::Engine::Reset();
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
