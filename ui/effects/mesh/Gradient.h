#pragma once
// A colour gradient: colour keys and alpha keys, each at a time from 0 to 1, blended linearly between neighbouring
// keys and held beyond the first and last. A new gradient runs white at full alpha from 0 to 1.

#include <vector>

#include "platform/engine/core/Color.h"

namespace Utils::Effects {

struct GradientColorKey {
    engine::Color color = engine::Color::white();
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    std::vector<GradientColorKey> colorKeys{{engine::Color::white(), 0.0f}, {engine::Color::white(), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};

    engine::Color Evaluate(float time) const;
};

}  // namespace Utils::Effects
