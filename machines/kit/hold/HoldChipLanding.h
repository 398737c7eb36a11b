#pragma once
// How a chip shows that it has landed on a hold-and-spin machine: the chip pulses (grows to PulseScale times its
// resting scale and back in PulseSeconds). Outside the re-spins a chip pulses on every reel but the last two, and on
// the one before the last only when the reels up to it hold at least three chips (a full collection may still come);
// the last reel's chips do not pulse. During the re-spins every chip that joins the sticky layer pulses. Main thread
// only.
//
//   if (HoldChipLanding::Pulses(reel, chipsSoFar, 5)) HoldChipLanding::Pulse(cell->transform());

#include <cstdint>

namespace engine {
class Transform;
}

class HoldChipLanding {
public:
    static constexpr float PulseScale = 1.12f;
    static constexpr float PulseSeconds = 0.5f;
    // The chips needed up to the reel before the last for its chips to pulse.
    static constexpr std::int32_t ChipsForLateReel = 3;

    // Whether a chip landing outside the re-spins on `reel` pulses; `chipsSoFar` counts the chips of the reels up
    // to it, its own included.
    static bool Pulses(std::int32_t reel, std::int32_t chipsSoFar, std::int32_t reels);
    // The pulse from and back to `rest` (the cell's drawing scale), on the game clock; a pulse still running on the
    // transform is replaced.
    static void Pulse(engine::Transform* transform, float rest = 1.0f, float scale = PulseScale);
};
