#pragma once
// The frame loop. Tests call Step with a fixed frame length; the lumora program calls it in real time or faster.
// One frame, in order:
//   clock advance; FrameServices::RunAll; pending scene loads; Start of new components (then completed scene
//   loads); FixedUpdate steps (none at time scale 0); PreUpdate steps; Update; routines; PostUpdate steps;
//   LateUpdate; PostLateUpdate steps; end-of-frame routines; deferred destruction (then completed unloads).
// Layers that need their own place in the frame (tweens, widgets, animations, particles, audio) add a step.

#include <functional>

namespace engine {

enum class FramePhase { PreUpdate, PostUpdate, PostLateUpdate };

class Engine {
public:
    // Runs one frame of the given real length (seconds); the game clock advances by it times the time scale.
    static void Step(float frameSeconds);
    // Runs `frames` frames of `frameSeconds` each.
    static void StepFrames(int frames, float frameSeconds);
    // True while a frame runs.
    static bool InFrame();

    // Adds a step run once a frame at `phase`, in the order added; returns its id for RemoveStep (0, with a logged
    // error, for a value that names no phase).
    static int AddStep(FramePhase phase, std::function<void()> step);
    static void RemoveStep(int id);

    // Destroys every object (with OnDisable and OnDestroy), stops every routine and resets the clock, the
    // application settings, the screen, the loaded scenes, the input state, the online-services set-up and the
    // asset-release counters, and puts the global random source back on its first seed. Registrations (scenes,
    // components, steps) and the preferences store stay.
    static void Reset();
};

}  // namespace engine
