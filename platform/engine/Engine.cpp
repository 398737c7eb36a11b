#include "platform/engine/Engine.h"

#include <utility>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/OnlineServices.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/objects/World.h"
#include "platform/engine/resources/AssetRelease.h"
#include "platform/engine/time/FrameServices.h"
#include "platform/engine/time/NetworkClock.h"
#include "platform/engine/time/RoutineScheduler.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Input.h"

namespace engine {
namespace {

struct StepEntry {
    int id;
    FramePhase phase;
    std::function<void()> step;
};

struct State {
    std::vector<StepEntry> steps;
    int nextId = 1;
    bool inFrame = false;
};

State& S() {
    static State state;
    return state;
}

void RunSteps(FramePhase phase) {
    const std::vector<StepEntry> snapshot = S().steps;
    for (const StepEntry& entry : snapshot) {
        if (entry.phase != phase || !entry.step) continue;
        bool present = false;
        for (const StepEntry& live : S().steps) present = present || live.id == entry.id;
        if (present) entry.step();
    }
}

}  // namespace

void Engine::Step(float frameSeconds) {
    if (S().inFrame) {
        Debug::LogError("Engine::Step: called from inside a frame; ignored");
        return;
    }
    S().inFrame = true;
    Time::BeginFrame(frameSeconds);
    RoutineScheduler::BeginFrame();
    NetworkClock::BeginFrame();
    Application::BeginFrame();
    Screen::BeginFrame();

    FrameServices::RunAll();
    SceneManager::RunPendingLoads();
    World::RunStarts();
    SceneManager::CompleteStartedLoads();
    while (Time::NextFixedStep()) World::RunFixedUpdate();
    Time::EndFixedSteps();
    RunSteps(FramePhase::PreUpdate);
    World::RunUpdate();
    RoutineScheduler::RunFrameStage();
    RunSteps(FramePhase::PostUpdate);
    World::RunLateUpdate();
    RunSteps(FramePhase::PostLateUpdate);
    RoutineScheduler::RunEndOfFrameStage();
    World::RunDestroyStage();
    SceneManager::CompleteUnloads();

    Application::EndFrame();
    S().inFrame = false;
}

void Engine::StepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

bool Engine::InFrame() { return S().inFrame; }

int Engine::AddStep(FramePhase phase, std::function<void()> step) {
    const int id = S().nextId++;
    S().steps.push_back({id, phase, std::move(step)});
    return id;
}

void Engine::RemoveStep(int id) {
    std::erase_if(S().steps, [id](const StepEntry& e) { return e.id == id; });
}

void Engine::Reset() {
    if (S().inFrame) {
        Debug::LogError("Engine::Reset: called from inside a frame; ignored");
        return;
    }
    RoutineScheduler::Clear();
    World::DestroyAllNow();
    RoutineScheduler::Clear();
    SceneManager::Reset();
    Time::Reset();
    NetworkClock::Reset();
    Application::Reset();
    Screen::Reset();
    Input::Reset();
    OnlineServices::Reset();
    AssetRelease::ResetCounters();
    Random::Reset();
}

}  // namespace engine
