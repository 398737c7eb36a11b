#pragma once
// The clock that waits on a network peer follow: time-outs, retry pauses, the reply watchdog, the heartbeat. A
// peer answers in wall-clock time whatever the speed of the frame loop, so such a wait counted on the virtual
// clock would run out within milliseconds when frames are stepped faster than real time, and the request behind
// it would be given up and sent again and again.
//
// Without a source installed it is the virtual clock's real time (Time::realtimeSinceStartupAsDouble), so that a
// test stepping frames of a fixed length stays exact. A program whose frames need not follow real time (the
// lumora program, whose --speed changes the frame pace) installs the wall clock; a test may install a clock of
// its own to hold network time still while frames run. Main thread only.
//
// The waits count down in float seconds, so a frame loop that runs free (far more than a thousand frames a second
// while it waits on a peer) would hand out deltas below a float's resolution at 15 or 120 s, and a countdown would
// never move. The clock therefore hands its time out in steps of at least MinStepSeconds: a shorter frame reads 0
// and its time goes to the frame that completes the step, so no time is lost.
//
//   engine::NetworkClock::SetSource(&engine::NetworkClock::WallSeconds);
//   timeout -= engine::NetworkClock::DeltaTime();

namespace engine {

class NetworkClock {
public:
    // Seconds since an arbitrary, fixed start; must never decrease.
    using Source = double (*)();
    // The shortest delta a source's frame hands out.
    static constexpr double MinStepSeconds = 0.001;

    // Null restores the virtual clock.
    static void SetSource(Source source);
    // A monotonic wall clock, in seconds.
    static double WallSeconds();

    // Now, in seconds of the source.
    static double Now();
    // Seconds of the source since the frame that last handed time out (0 in the first frame and in a frame that
    // comes less than MinStepSeconds after it).
    static float DeltaTime();

    // Frame loop internals.
    static void BeginFrame();
    // Back to the virtual clock, no frame seen (Engine::Reset).
    static void Reset();
};

}  // namespace engine
