#pragma once
// Runs the routines of every component (internal: components and the frame loop call it).
//
// The scheduler knows an owner only by its key (the component's address, which StopAll names) and its life token:
// a routine whose owner has died ends at its next resume without touching the owner. Whether an owner may start a
// routine at all (alive, on an active object) is the owner's check, made before Start.

#include <memory>

#include "platform/engine/core/LifeToken.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"

namespace engine {

class RoutineState;

struct RoutineOwner {
    const void* key = nullptr;
    std::shared_ptr<LifeToken> token;
};

class RoutineScheduler {
public:
    // Starts the routine at once and runs it to its first wait; an empty routine or a dead owner starts nothing.
    static Coroutine Start(RoutineOwner owner, Routine routine);
    static void Stop(const Coroutine& coroutine);
    static void StopAll(const void* ownerKey);

    // The frame loop opens each frame with BeginFrame; an end-of-frame wait made before the frame's own end-of-frame
    // stage resumes in it, one made after it (or between frames) in the next frame's.
    static void BeginFrame();
    // The frame loop's two routine stages: after Update, and at the end of the frame.
    static void RunFrameStage();
    static void RunEndOfFrameStage();
    // Drops every routine at once (engine reset).
    static void Clear();
    static int RunningCount();

    // Called by the waits of Routine.h from inside a suspending routine.
    static void WaitNextFrame(RoutineState* state);
    static void WaitEndOfFrame(RoutineState* state);
    static void WaitGameSeconds(RoutineState* state, float seconds);
    static void WaitRealSeconds(RoutineState* state, float seconds);
    static void WaitCondition(RoutineState* state, std::function<bool()> condition);
};

}  // namespace engine
