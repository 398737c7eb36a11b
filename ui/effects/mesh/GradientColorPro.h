#pragma once
// Paints a UI graphic's mesh with a colour gradient of any number of keys. The mesh is read as quads of six
// vertices (c0, c1, c2, c2, c3, c0); with corners A = c0, D = c2 and, vertically, B = c1, C = c3 (horizontally
// B = c3, C = c1), the gradient runs from the edge A-B (the first key's colour) to the edge C-D (the last key's)
// and every middle key cuts the quad along both sides at its time, the new vertices taking the gradient's value
// there. Each quad becomes n - 1 strips of two triangles; a single-key gradient leaves no geometry. With
// isMultiplyTextColor the colours are multiplied with the vertices' own (8-bit, (a x b) >> 8: white x white is
// 254). A trailing part of the stream that is not a whole quad is kept as it was (logged).

#include <array>
#include <cstdint>

#include "platform/engine/objects/Component.h"
#include "ui/effects/mesh/Gradient.h"
#include "ui/effects/mesh/UIVertex.h"

namespace Utils::Effects {

using Color32 = std::array<std::uint8_t, 4>;

class GradientColorPro : public engine::Component {
public:
    Gradient gradientColor;
    bool isVertical = true;
    bool isMultiplyTextColor = false;

    void ModifyMesh(Effect::TriangleStream& stream) const;

    static Color32 Multiply(const Color32& a, const Color32& b);
    // Each channel clamped to 0..1, times 255, to the nearest whole number (halves to even).
    static Color32 ToColor32(const engine::Color& color);
    Effect::UIVertex multiplyColor(Effect::UIVertex vertex, const engine::Color& color) const;
    Effect::UIVertex CreateVertexByTime(const Effect::UIVertex& start, const Effect::UIVertex& end, float time) const;
};

}  // namespace Utils::Effects
