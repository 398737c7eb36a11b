#pragma once
// The wilds a server lays over a grid's cells before its reels stop, shown flying onto them: how their count picks
// the way they come in (EntryOf), the delays of a shower, one wild's flight, and the animation of the clover marker
// that stands for many wilds until the reels have stopped. Shared by the machines that show them (Zavev,
// ZavOzAvidova's grids).
//
// A wild of a shower sets off after its delay from a random x across the reels at StartY, flying in x to its
// reel's x over FlightSeconds (ease in-out quartic), in y first down to half a row under the reel's bottom row
// over DropSeconds (ease in exponential), then up to its row over SettleSeconds (ease out-back); the tweens run on
// real time. Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

namespace WildShower {

// None; the shuffled shower (one wild every ShuffledStep, in a random order), the quick one (each within
// QuickMostDelay), or the clover.
enum class Entry { None, Shuffled, Quick, Clover };

inline constexpr float StartY = 540.0f;
inline constexpr float FlightSeconds = 1.6f;
inline constexpr float DropSeconds = 0.7f;
inline constexpr float SettleSeconds = 0.9f;
inline constexpr float ShuffledStep = 0.8f;
inline constexpr float QuickMostDelay = 0.4f;
// Up to this many wilds enter by the shuffled shower with ShuffledShare, else by the quick one; up to MostQuick by
// the quick one; more by the clover.
inline constexpr std::int32_t MostShuffled = 3;
inline constexpr std::int32_t MostQuick = 5;
inline constexpr float ShuffledShare = 0.64f;

// The entry of `count` wilds with a uniform draw in [0, 1] (used for up to MostShuffled only).
Entry EntryOf(std::int32_t count, float draw);
const char* EntryName(Entry entry);
// The clover marker's animation on a reel's row (0 the bottom row), `draw` choosing between two where it may.
const char* CloverAnimation(std::int32_t reel, std::int32_t row, float draw);
// The part of the reels a clover animation looks toward, in words ("lower left", "middle").
const char* CloverSide(std::string_view animation);
// The delays of `count` wilds of a shower, in their order: the shuffled shower's steps dealt at random, or the
// quick shower's uniform draws.
std::vector<float> Delays(std::int32_t count, bool shuffled);
// One wild's flight from a random x in [leftX, rightX] to `cell`, dipping to `dipY` first, after `delay`.
void Fly(engine::Transform* wild, float leftX, float rightX, const engine::Vector3& cell, float dipY, float delay);

}  // namespace WildShower
