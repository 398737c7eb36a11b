/*
 * Rebuilds a triangle stream quad by quad so that it can carry the gradient. The first key paints
 * the leading edge, each middle key adds two vertices and closes a strip, and the last key paints
 * the far edge and closes the final strip. Keys are taken in list order. The edges take their
 * key's own colour, alpha included, while the added vertices take the evaluated gradient, whose
 * alpha comes from the alpha keys.
 */
#include "ui/effects/mesh/GradientColorPro.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"

namespace Utils::Effects {
namespace {

constexpr std::size_t kQuadVertices = 6;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) { return a + (b - a) * t; }

}  // namespace

Color32 GradientColorPro::Multiply(const Color32& a, const Color32& b) {
    Color32 out{};
    // The product is formed as an int, so 255 x 255 = 65025 does not wrap before the shift.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>((a[i] * b[i]) >> 8);
    return out;
}

Color32 GradientColorPro::ToColor32(const engine::Color& color) {
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Effect::UIVertex GradientColorPro::multiplyColor(Effect::UIVertex vertex, const engine::Color& color) const {
    const Color32 painted = ToColor32(color);
    // Without multiplying, the vertex's own colour is lost, its alpha too.
    vertex.color = isMultiplyTextColor ? Multiply(painted, vertex.color) : painted;
    return vertex;
}

// Blends the geometry between two vertices and takes the colour from the gradient. Only the first
// two texture coordinate sets are blended; the other two stay at zero.
Effect::UIVertex GradientColorPro::CreateVertexByTime(const Effect::UIVertex& start, const Effect::UIVertex& end,
                                                      float time) const {
    const float t = std::clamp(time, 0.0f, 1.0f);
    Effect::UIVertex made;
    made.position = Lerp(start.position, end.position, t);
    made.normal = Lerp(start.normal, end.normal, t);
    for (std::size_t i = 0; i < made.tangent.size(); ++i) made.tangent[i] = Lerp(start.tangent[i], end.tangent[i], t);
    for (std::size_t set = 0; set < 2; ++set) {
        for (std::size_t i = 0; i < 2; ++i) made.uv[set][i] = Lerp(start.uv[set][i], end.uv[set][i], t);
    }
    const Color32 painted = ToColor32(gradientColor.Evaluate(time));
    if (isMultiplyTextColor) {
        Color32 between{};
        for (std::size_t i = 0; i < between.size(); ++i) {
            // The cast cuts the fraction off: halfway between 0 and 255 is 127.5, kept as 127.
            between[i] = static_cast<std::uint8_t>(Lerp(start.color[i], end.color[i], t));
        }
        made.color = Multiply(painted, between);
    } else {
        made.color = painted;
    }
    return made;
}

void GradientColorPro::ModifyMesh(Effect::TriangleStream& stream) const {
    if (!isActiveAndEnabled()) return;
    const auto& keys = gradientColor.colorKeys;
    const std::size_t whole = stream.size() / kQuadVertices * kQuadVertices;
    if (whole != stream.size()) {
        engine::Debug::LogWarning("GradientColorPro: the mesh is not made of whole quads; its tail is left as it is");
    }
    Effect::TriangleStream out;
    // Three keys make two strips, so 12 vertices a quad. The test also keeps an empty key list
    // from wrapping size() - 1 round to a huge count.
    out.reserve(keys.size() > 1 ? whole / kQuadVertices * (keys.size() - 1) * kQuadVertices : 0);
    for (std::size_t q = 0; q < whole; q += kQuadVertices) {
        Effect::UIVertex a = stream[q];
        Effect::UIVertex d = stream[q + 2];
        // Entries 3 and 5 repeat c2 and c0, so four reads give all corners. Swapping b and c turns
        // the direction in which the strips advance.
        Effect::UIVertex b = isVertical ? stream[q + 1] : stream[q + 4];
        Effect::UIVertex c = isVertical ? stream[q + 4] : stream[q + 1];
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k == 0) {
                a = multiplyColor(a, keys[k].color);
                b = multiplyColor(b, keys[k].color);
            } else if (k + 1 == keys.size()) {
                c = multiplyColor(c, keys[k].color);
                d = multiplyColor(d, keys[k].color);
                // The strip keeps the input's order of six, so the output is again made of whole
                // quads.
                out.insert(out.end(), {a, b, d, d, c, a});
            } else {
                const Effect::UIVertex p = CreateVertexByTime(b, d, keys[k].time);
                const Effect::UIVertex qv = CreateVertexByTime(a, c, keys[k].time);
                out.insert(out.end(), {a, b, p, p, qv, a});
                a = qv;
                b = p;
            }
        }
    }
    out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(whole), stream.end());
    stream = std::move(out);
}

}  // namespace Utils::Effects
