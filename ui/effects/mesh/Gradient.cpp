/*
 * Evaluates colour and alpha as two independent key lists through one shared blend, then joins the
 * results. The scan expects keys in rising time order and does not sort them.
 */
#include "ui/effects/mesh/Gradient.h"

#include <algorithm>

namespace Utils::Effects {
namespace {

// The blend of the keys around `time`; `get` gives a key's value, `lerp` blends two values.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Keys that share a time make a hard step: at that time the first of them gives the value,
        // just after it the last.
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, time 0.3 gives t = 0.1 / 0.4 = 0.25.
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            const Value a = get(keys[i - 1]);
            const Value b = get(keys[i]);
            return a + (b - a) * t;
        }
    }
    return get(keys.back());
}

struct Rgb {
    float r, g, b;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

engine::Color Gradient::Evaluate(float time) const {
    const Rgb rgb = Blend(colorKeys, time, Rgb{1.0f, 1.0f, 1.0f}, [](const GradientColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
    });
    const float alpha = Blend(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace Utils::Effects
