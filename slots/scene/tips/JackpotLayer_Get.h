#pragma once
// The jackpot-won layer of machines with decorated pop-ups: the machine sets Type (tier), Value (and Index where it
// shows one), then calls OnShow. The background pops in (or, with IsExtraEffectShow, the decoration effects play),
// the tier's picture shows and the amount counts up on a NumStep, or on a NumSpriteStep without one. It closes
// once per showing when the count ends (after 1 s) or on a tap of its button (the count jumps to the amount, after
// 0.5 s; the effects' hiding waits twice as long), dispatches "TipJackpotClosed" without payload, returns under
// TipContainer and hides. A tier at or beyond the end of the sprite list leaves the tier picture as it was. With
// Value 0 the count completes before the close is attached, so only a tap closes it. Waits and tweens run on real
// time. The opening is reported to the screen listener at ShownAt, the closing as ShownAt closed. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/numbers/NumSpriteStep.h"
#include "ui/effects/numbers/NumStep.h"
#include "ui/effects/popup/TipEffect.h"

class JackpotLayer_Get : public engine::Component {
public:
    static constexpr const char* ShownAt = "JackpotLayer_Get";
    static constexpr const char* ClosedEvent = "TipJackpotClosed";
    static constexpr float PopSeconds = 0.4f;
    static constexpr float CloseSeconds = 0.3f;
    static constexpr float TapWait = 0.5f;
    static constexpr float CountEndWait = 1.0f;

    int Type = 0;
    std::int64_t Value = 0;
    int Index = 0;
    engine::Ref<engine::GameObject> TipContainer;
    engine::Ref<engine::RectTransform> BgRect;
    float BgRectScale = 1.0f;
    std::vector<std::shared_ptr<engine::Sprite>> JackpotType_Sprites;
    engine::Ref<engine::Image> JackpotType_Image;
    engine::Ref<NumStep> JackpotValue_NumStep;
    engine::Ref<NumSpriteStep> JackpotValue_NumSpriteStep;
    engine::Ref<engine::Text> JackpotIndex_Index;
    std::vector<engine::Ref<engine::GameObject>> ExtraObjects;
    bool IsExtraEffectShow = false;
    std::vector<engine::Ref<Utils::Effect::TipEffect>> TipEffects;
    bool isOnClose = false;

    virtual void ShowEffect();
    virtual void SetJackpotValue();
    virtual void OnShow();
    virtual void OnClose();
    virtual void OnClose(NumSpriteStep& numSpriteStep);
    virtual void CloseEffect(float delayTime);
    virtual void HideDelay(float delayTime);
    virtual void OnHide();

protected:
    // The tier picture of `sprites` on `image`, when the tier has one.
    void SetTierPicture(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& sprites) const;
    // Attaches (or, with false, detaches) the close to the counter's completion.
    void AttachClose(bool attach);
    // Counts 0 to Value on the counter in use.
    void StartCount();
    // Shrinks the background after `wait` seconds, then OnHide.
    engine::Routine ShrinkThenHide(float wait, int showing);
    engine::Routine WaitThenHide(float wait, int showing);
    int showing_ = 0;
};
