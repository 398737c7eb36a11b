#pragma once
// The level/experience fill that the top bar and the profile page roll towards a new level and experience: the
// fill runs at a speed (fill per second), wraps to 0 and adds a level each time it passes a full bar while the
// level shown is below the target, and stops at the target fill once the level is reached. A level shown above
// the target (a reply that lowered it) jumps straight to the target. Each owner sets targets and speed its own
// way and redraws after a move; Roll is the frame's move they share.

#include <cstdint>

enum class LevelExpStep {
    Delayed,  // the wait before the fill moves was counted down; nothing moved
    Moved,    // the fill moved (and may have wrapped to a new level)
    Landed,   // the fill reached the target: the experience shown is now the target
};

// One frame of real time `delta`: the delay, when above 0, is counted down; otherwise the fill grows by speed x delta.
LevelExpStep RollLevelExp(std::int32_t& curLevel, std::int32_t tarLevel, std::int64_t& curExp, std::int64_t tarExp,
                          float& process, float processEnd, float processSpeed, float& processDelay, float delta);
