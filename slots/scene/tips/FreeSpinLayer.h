#pragma once
// What the free-spin layers of decorated machines share: the background that pops in unless decoration effects
// replace it, the optional decoration effect, and a count written as text or shown at once in sprite digits.
// Tweens run on real time. Main thread only.

#include <cstdint>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/numbers/NumSpriteStep.h"
#include "ui/effects/popup/TipEffect.h"

class FreeSpinLayer : public engine::Component {
public:
    static constexpr float PopSeconds = 0.4f;

    engine::Ref<engine::RectTransform> BgRect;
    bool IsExtraEffectShow = false;
    engine::Ref<Utils::Effect::TipEffect> TipEffect;

protected:
    // The background pop (unless IsExtraEffectShow), then the effect.
    void PopIn();
    // Stops the background's moves (unless IsExtraEffectShow) and, with `shrink`, closes it; unloads and hides the
    // effect.
    void PopOut(bool shrink);
    // `value` into `text` (grouped when `grouped`), or else shown at once on `digits`; returns the text shown.
    static std::string ShowCount(std::int64_t value, engine::Text* text, NumSpriteStep* digits, bool grouped);
};
