/*
 * Supplies the opening, closing and count display that the start, end and added-spins layers call
 * from their own Show and ShowEnd. IsExtraEffectShow switches off only the background's moves; an
 * assigned TipEffect plays either way.
 */
#include "slots/scene/tips/FreeSpinLayer.h"

#include <string>

#include "app/scenes/ExtensionScene.h"
#include "app/text/NumberFormatter.h"
#include "platform/tween/TweenManager.h"

void FreeSpinLayer::PopIn() {
    if (!IsExtraEffectShow && BgRect != nullptr) Extension::Effect_CommonPop(BgRect->transform(), 1.0f, PopSeconds);
    if (TipEffect != nullptr) TipEffect->OnShow();
}

void FreeSpinLayer::PopOut(bool shrink) {
    if (!IsExtraEffectShow && BgRect != nullptr) {
        // Ends a pop still running, which would otherwise pull the scale against the shrink.
        tween::TweenManager::Kill(BgRect->transform());
        if (shrink) Extension::Effect_CommonClose(BgRect->transform(), 0.0f, PopSeconds);
    }
    if (TipEffect != nullptr) {
        TipEffect->Unload(true);
        TipEffect->OnHide(false);
    }
}

// Text wins when both displays are set. The string is built even with neither, because callers
// report it: 1234567 gives 1,234,567 grouped and 1234567 ungrouped.
std::string FreeSpinLayer::ShowCount(std::int64_t value, engine::Text* text, NumSpriteStep* digits, bool grouped) {
    const std::string shown = grouped ? NumberFormatter::Format(value, "N0") : std::to_string(value);
    if (text != nullptr)
        text->text = shown;
    else if (digits != nullptr)
        digits->NumStep_SetEnd(value);
    return shown;
}
