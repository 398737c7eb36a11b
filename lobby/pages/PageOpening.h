#pragma once
// The opening effect of the lobby's small pop-up pages: the panel's tweens stopped, its scale set to 0 and scaled
// to `scale` over 0.45 s with an out-back ease on real time.

namespace engine {
class RectTransform;
}

namespace PageOpening {
inline constexpr float Seconds = 0.45f;
void Play(engine::RectTransform* panel, float scale = 1.0f);
}  // namespace PageOpening
