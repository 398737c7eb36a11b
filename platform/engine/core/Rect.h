#pragma once
// A rectangle in pixels: (x, y) is the lower-left corner.

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool operator==(const Rect& o) const = default;
};

}  // namespace engine
