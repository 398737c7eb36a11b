/*
 * Keeps no state of its own: the caller passes the same variables back each frame, and they carry
 * the roll forward.
 */
#include "ui/widgets/LevelExpRoll.h"

LevelExpStep RollLevelExp(std::int32_t& curLevel, std::int32_t tarLevel, std::int64_t& curExp, std::int64_t tarExp,
                          float& process, float processEnd, float processSpeed, float& processDelay, float delta) {
    if (processDelay > 0.0f) {
        // Time beyond the delay is not spent on the fill: 0.01 less 0.016 still returns Delayed,
        // and movement starts next call.
        processDelay -= delta;
        return LevelExpStep::Delayed;
    }
    process += processSpeed * delta;
    if (curLevel < tarLevel) {
        if (process > 1.0f) {
            curLevel += 1;
            // The overshoot is dropped, so 0.95 plus 0.1 restarts at 0, and one call adds at most
            // one level.
            process = 0.0f;
        }
        return LevelExpStep::Moved;
    }
    if (curLevel == tarLevel) {
        if (process <= processEnd) return LevelExpStep::Moved;
        process = processEnd;
        curExp = tarExp;
        return LevelExpStep::Landed;
    }
    curLevel = tarLevel;
    curExp = tarExp;
    process = processEnd;
    return LevelExpStep::Landed;
}
