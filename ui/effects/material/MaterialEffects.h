#pragma once
// The UI material effects that the pop-ups drive: a shine sweep and a dissolve of a UI graphic. Each is a component
// beside the graphic with one effect factor in [0, 1] (0: no shine or fully dissolved away, 1: the sweep at its end
// or fully shown); the dissolve also has a dissolve colour, the colour of its burning edge. Headless, nothing is
// drawn: the factor and colour are what a renderer would read.
//
// A factor set outside [0, 1] is kept within it; a setting within kIgnoredChange of the current factor changes
// nothing. Main thread only.

#include "platform/engine/core/Color.h"
#include "platform/engine/objects/Component.h"

namespace effects {

class MaterialEffect : public engine::Component {
public:
    // Smaller than any step a shader's 8-bit input can show.
    static constexpr float kIgnoredChange = 0.0001f;

    float effectFactor() const { return effectFactor_; }
    void SetEffectFactor(float factor);

protected:
    MaterialEffect() = default;
    MaterialEffect(const MaterialEffect&) = default;

private:
    float effectFactor_ = 1.0f;
};

class ShineEffect : public MaterialEffect {};

class DissolveEffect : public MaterialEffect {
public:
    engine::Color effectColor = engine::Color::white();
};

}  // namespace effects
