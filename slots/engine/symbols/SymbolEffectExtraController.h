#pragma once
// A self-timed decoration (the extra scatter landing effect): once started it waits one frame, shows its object,
// stays EffectTime real seconds and then destroys its object. Main thread only.

#include "platform/engine/objects/Component.h"

class SymbolEffectExtraController : public engine::Component {
public:
    // Seconds it stays (template).
    float EffectTime = 0.0f;

    // Starts the timing routine Effect on its own object.
    void Play();
    void Intial() {}

private:
    engine::Routine Effect();
};
