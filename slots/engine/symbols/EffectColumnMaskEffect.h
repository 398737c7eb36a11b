#pragma once
// The mask of an expanding symbol column: grows the mask rectangle to its end height, tweened or at once. Only the
// kind "HeightExpansion" does anything. The symbol cell drives it through the column effect's
// EffectColumnMaskEffectManager. Several column effects live at once, so it keeps no static instance.
// Its start and initialise steps do nothing.

#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/tween/Ease.h"
#include "slots/engine/symbols/CopiedRef.h"

class EffectColumnMaskEffect : public engine::Component {
public:
    static constexpr const char* kHeightExpansion = "HeightExpansion";

    std::string Type;
    // Only Height_End is used.
    float Width_Start = 0.0f;
    float Width_End = 0.0f;
    float Height_Start = 0.0f;
    float Height_End = 0.0f;
    // The mask rectangle, its image and its mask.
    engine::Ref<engine::RectTransform> Rect_Cur;
    engine::Ref<engine::Image> Ima_Cur;
    engine::Ref<engine::Mask> Mask_Cur;
    // Seconds; above 0 it replaces the caller's time.
    float EffectTimeSet = 0.0f;
    // Entry 0 eases the growth (linear without an entry).
    std::vector<tween::Ease> EaseList;

    // Tweens the rectangle's size to its present width and Height_End, on real time (it runs while the game clock
    // is paused), in EffectTimeSet seconds when that is above 0, else in EffectTime seconds.
    void Effect_HeightExpansion(float EffectTime);
    // Sets the height to Height_End at once.
    void Effect_HeightExpansion_ToTar();

    EffectColumnMaskEffect() = default;
    // A copy's rectangle, image and mask are the copy's own parts at the places the original's had.
    EffectColumnMaskEffect(const EffectColumnMaskEffect& other);
    EffectColumnMaskEffect& operator=(const EffectColumnMaskEffect&) = delete;
    // Finds a copy's own parts; run when it wakes and before it grows.
    void Resolve();
    void Awake() override { Resolve(); }

private:
    engine::RectTransform* Expanding();

    CopiedRef<engine::RectTransform> copiedRect_;
    CopiedRef<engine::Image> copiedImage_;
    CopiedRef<engine::Mask> copiedMask_;
    bool copied_ = false;
};
