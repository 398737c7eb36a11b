#pragma once
// How the strips of one-line panels (the win line tip under the reels, the top tip above them) move a panel: a
// panel is shown at local y 0, waits below at -ShiftY and leaves above at +ShiftY, sliding between them in
// SlideSeconds. A panel's moves are the tweens of its transform, so stopping them stops every slide of it.
// Null panels are ignored. Main thread only.

#include <string>

namespace engine {
class GameObject;
}  // namespace engine

class TipPanels {
public:
    static constexpr float ShiftY = 40.0f;
    static constexpr float SlideSeconds = 0.6f;

    // Stops the panel's running moves.
    static void Stop(engine::GameObject* panel);
    // Puts the panel at local (0, y, 0) at once.
    static void Place(engine::GameObject* panel, float y);
    // Slides the panel's local y to `y` in SlideSeconds, on real time unless `gameTime`.
    static void SlideTo(engine::GameObject* panel, float y, bool gameTime = false);
    // The panel's local y is above `threshold` (a missing panel is not).
    static bool IsAbove(const engine::GameObject* panel, float threshold);
    // Stops the panel's moves and, when its y is above `threshold`, slides it out above; otherwise leaves it or,
    // with `snapOtherwise`, puts it below at once.
    static void Dismiss(engine::GameObject* panel, float threshold, bool snapOtherwise);
    // Stops the panel's moves, puts it below and slides it in to y 0 (real time unless `gameTime`).
    static void Enter(engine::GameObject* panel, bool gameTime = false);
    // The text the panel shows (its first text, hidden ones included), or its name when it has none; what the
    // strips report to the screen listener.
    static std::string TextOf(const engine::GameObject* panel);
};
