#include "platform/engine/Engine.h"

#include <memory>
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
    bool removed = false;  // removed while steps ran: dropped once they are done
};

struct State {
    // Each entry on its own, so that a step added while steps run moves none that is running.
    std::vector<std::unique_ptr<StepEntry>> steps;
    int running = 0;
    bool anyRemoved = false;
    int nextId = 1;
    bool inFrame = false;
};

State& S() {
    static State state;
    return state;
}

// The phase's steps there when the run began, less those removed meanwhile; steps added meanwhile wait for the
// next run.
void RunSteps(FramePhase phase) {
    State& s = S();
    s.running += 1;
    const std::size_t count = s.steps.size();
    for (std::size_t i = 0; i < count; ++i) {
        StepEntry& entry = *s.steps[i];
        if (entry.phase == phase && !entry.removed && entry.step) entry.step();
    }
    s.running -= 1;
    if (s.running == 0 && s.anyRemoved) {
        s.anyRemoved = false;
        std::erase_if(s.steps, [](const std::unique_ptr<StepEntry>& e) { return e->removed; });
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
    S().steps.push_back(std::make_unique<StepEntry>(StepEntry{id, phase, std::move(step)}));
    return id;
}

void Engine::RemoveStep(int id) {
    State& s = S();
    if (s.running > 0) {
        for (const auto& e : s.steps) {
            if (e->id == id && !e->removed) {
                e->removed = true;  // it may be the step running now
                s.anyRemoved = true;
            }
        }
        return;
    }
    std::erase_if(s.steps, [id](const std::unique_ptr<StepEntry>& e) { return e->id == id; });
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
