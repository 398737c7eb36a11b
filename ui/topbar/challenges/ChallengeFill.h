#pragma once
// The fill animation record of a challenge bar (tokens, egg energy, power): the value shown and the one to
// reach, the value of a full bar, the fill shown and the fill to reach (0 to 1), the fill speed (fill per
// second) and the seconds to wait before the fill moves. Each bar sets target and speed its own way; Step is
// the frame's move they share.

#include <cstdint>

class ChallengeFill {
public:
    std::int64_t Cur = 0;
    std::int64_t Tar = 0;
    std::int64_t Total = 0;
    float Process = 0.0f;
    float ProcessEnd = 0.0f;
    float ProcessSpeed = 0.01f;
    float ProcessDelay = 0.0f;

    bool Settled() const { return Cur == Tar && Process == ProcessEnd; }

    // One frame of real time `delta` while not settled: the delay, when above 0, is counted down; otherwise the
    // fill grows by speed x delta. True when the fill passed its end this frame (the caller decides what then).
    bool Grow(float delta);
    // The fill set to its end and the value shown to its target.
    void Land();
};
