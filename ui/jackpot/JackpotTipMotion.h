#pragma once
// The minimum-bet tip of a machine's jackpot area on the tween driver: the tip panel pops in at its placeholder
// and out again, and the light sweeps across the pools. Both run on real time, so a pop-up that stops the game
// clock does not hold them; a later showing stops the running tweens of the panel (or the light) and starts again.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class RectTransform;
}  // namespace engine

namespace JackpotTipMotion {

// Where a machine reports an opened tip to the screen listener, as plain text (Plain); Pop reports "hidden" there
// when the tip has gone.
inline constexpr const char* ShownAt = "JackpotEnableTip";

// The panel scales to 1 in PopSeconds (out-back); OutAt after it starts, back to 0 in PopSeconds (in-back), and
// then it hides.
inline constexpr float PopSeconds = 0.4f;
inline constexpr float OutAt = 2.4f;
// The light crosses from one side to the other in SweepSeconds, then hides.
inline constexpr float SweepSeconds = 1.0f;

// Shows the panel at the placeholder's anchored position (where it stands when there is none) and pops it.
void Pop(engine::RectTransform& tip, const engine::RectTransform* placeholder);

// direction -1: from (x, 0) to -x; 1: from (-x, 0) to x; any other: the light hides and nothing plays.
void Sweep(engine::RectTransform& light, std::int32_t direction, float x);

// A rich text without its marks, as a player reads it.
std::string Plain(std::string_view text);

}  // namespace JackpotTipMotion
