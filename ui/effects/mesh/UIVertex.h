#pragma once
// One vertex of a UI graphic's mesh, as the vertex modifiers read and write it: position relative to the graphic's
// pivot, normal, tangent, an 8-bit colour (red first) and four texture coordinate sets. The engine draws nothing
// headless, so the graphic's mesh is this list, read as a triangle stream (three vertices a triangle).

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Vector3.h"

namespace Utils::Effect {

struct UIVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    std::array<float, 4> tangent{};
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};
    std::array<std::array<float, 4>, 4> uv{};
};

using TriangleStream = std::vector<UIVertex>;

}  // namespace Utils::Effect
