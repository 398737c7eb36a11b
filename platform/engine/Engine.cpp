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
    std::function<void()> step;
    bool removed = false;  // removed while steps ran: dropped once they are done
};

constexpr std::size_t kPhases = static_cast<std::size_t>(FramePhase::PostLateUpdate) + 1;

struct State {
    // One list a phase, so that a phase without steps (most of them) costs a size check. Each entry on its own, so
    // that a step added while steps run moves none that is running.
    std::vector<std::unique_ptr<StepEntry>> steps[kPhases];
    int running = 0;
    bool anyRemoved = false;
    int nextId = 1;
    bool inFrame = false;
};

// Constant-initialized: read several times a frame without a first-use check, and there before any other static.
constinit State engineState;

State& S() { return engineState; }

std::vector<std::unique_ptr<StepEntry>>& PhaseSteps(FramePhase phase) {
    return engineState.steps[static_cast<std::size_t>(phase)];
}

// The steps there when the run began, less those removed meanwhile; steps added meanwhile wait for the next run.
void RunListed(const std::vector<std::unique_ptr<StepEntry>>& steps) {
    State& s = S();
    const std::size_t count = steps.size();
    s.running += 1;
    for (std::size_t i = 0; i < count; ++i) {
        StepEntry& entry = *steps[i];
        if (!entry.removed && entry.step) entry.step();
    }
    s.running -= 1;
    if (s.running == 0 && s.anyRemoved) {
        s.anyRemoved = false;
        for (auto& list : s.steps) std::erase_if(list, [](const std::unique_ptr<StepEntry>& e) { return e->removed; });
    }
}

// A phase without steps costs the frame a size check.
inline void RunSteps(FramePhase phase) {
    const std::vector<std::unique_ptr<StepEntry>>& steps = PhaseSteps(phase);
    if (!steps.empty()) RunListed(steps);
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
    if (static_cast<std::size_t>(phase) >= kPhases) {
        Debug::LogError("Engine::AddStep: no such frame phase; the step is not added");
        return 0;
    }
    const int id = S().nextId++;
    PhaseSteps(phase).push_back(std::make_unique<StepEntry>(StepEntry{id, std::move(step)}));
    return id;
}

void Engine::RemoveStep(int id) {
    State& s = S();
    if (s.running == 0) {
        for (auto& list : s.steps)
            std::erase_if(list, [id](const std::unique_ptr<StepEntry>& e) { return e->id == id; });
        return;
    }
    for (auto& list : s.steps) {
        for (const auto& e : list) {
            if (e->id == id && !e->removed) {
                e->removed = true;  // it may be the step running now
                s.anyRemoved = true;
            }
        }
    }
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
