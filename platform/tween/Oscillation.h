#pragma once
// The offsets that punches and shakes add to a start value, as functions of progress in [0, 1]. Both start and
// end at zero, so a punched or shaken value comes back to where it was.

#include <vector>

#include "platform/engine/core/Vector3.h"

namespace tween {

// Multiplier of the punch vector at progress t: `swings` half swings (at least one), the first towards the
// punch, every other one backwards reaching `elasticity` (0..1) of the forward size, all fading linearly to 0.
float PunchWave(float t, int swings, float elasticity);

// A shake's path: `points` turning points (at least two) at random sizes, each axis swinging the other way at
// every point. `randomness` (0..180 degrees) widens how much a swing's size may fall short of the strength;
// with `fadeOut` the sizes shrink to 0 towards the end. Drawn once from the engine's random source.
class ShakePath {
public:
    ShakePath(int points, float randomness, bool fadeOut);
    // The offset at progress t, `strength` per axis.
    engine::Vector3 At(float t, const engine::Vector3& strength) const;

private:
    std::vector<engine::Vector3> points_;  // per-axis factors in [-1, 1]; the first and last are zero
};

// The number of swings of a punch or shake of `vibrato` swings a second over `duration`.
int SwingCount(int vibrato, float duration);

}  // namespace tween
