#pragma once
// The virtual clock of the frame loop. Engine::Step advances it by one frame of a given length; nothing here
// reads the wall clock, so runs repeat exactly.

namespace engine {

class Time {
public:
    // Game time of the last frame: the frame length times the time scale (inside FixedUpdate: fixedDeltaTime).
    static float deltaTime();
    // Real length of the last frame, whatever the time scale.
    static float unscaledDeltaTime();
    // Game time since start (sum of the scaled frame times).
    static float time();
    static double timeAsDouble();
    // Real time since start (sum of the frame lengths).
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Number of frames begun so far; 0 before the first frame.
    static long long frameCount();

    static float timeScale();
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);

    // Length of the fixed step (0.02 s unless set). The fixed step follows game time, so it never runs at scale 0.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Game time reached by the fixed steps so far.
    static float fixedTime();
    static bool inFixedTimeStep();

    // Frame loop internals.
    static void BeginFrame(float frameSeconds);
    static bool NextFixedStep();
    static void EndFixedSteps();
    static void Reset();
};

}  // namespace engine
