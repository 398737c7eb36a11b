#pragma once
// Runs the routines of every component (internal: components and the frame loop call it).

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;
class RoutineState;

class RoutineScheduler {
public:
    static Coroutine Start(Component* owner, Routine routine);
    static void Stop(const Coroutine& coroutine);
    static void StopAll(const Component* owner);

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
