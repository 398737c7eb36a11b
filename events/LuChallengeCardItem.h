#pragma once
// One card of the card challenge page. ItemSet sets its face at once (0 face down and tappable; 1 empty, 2 coins,
// 3 the step letter: open, not tappable; any other kind changes nothing); SelectComplete turns it over to the
// server's answer with the flip (2.1 s, plus 2 s of glow for a letter). A tap on a face-down card writes its index
// into LumoraEventLumoraChallenge::OpenCardIndex and dispatches "Svr_LumoraChallenge_OpenCardStart"; a tap on an
// open card, or one whose flip has begun, does nothing. ItemTip blinks a face-down card twice. The optional effect
// images may be missing: only their part is skipped. Waits are real time, tweens unscaled. Main thread only.

#include <cstdint>
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

class Button_Press;
class Button_Release;

class LuChallengeCardItem : public engine::Component {
public:
    static constexpr float LetterIconWidth = 84.0f;
    static constexpr float LetterIconHeight = 100.8f;

    std::int32_t Type = 0;
    std::int32_t Index = 0;
    engine::Ref<engine::RectTransform> SelfRect;
    engine::Ref<engine::Button> Btn;
    engine::Ref<Button_Press> Btn_Press;
    engine::Ref<Button_Release> Btn_Release;
    engine::Ref<engine::RectTransform> ContainerRect;
    engine::Ref<engine::Image> BgIma;
    engine::Ref<engine::Image> BgFrontIma;
    engine::Ref<engine::RectTransform> IconRect;
    engine::Ref<engine::Image> IconIma;
    engine::Ref<engine::Image> EffectBg;
    engine::Ref<engine::Image> EffectFront;
    engine::Ref<engine::Image> EffectFrontTip;
    bool IsSelect = false;

    void ItemSet(std::int32_t type, std::int32_t index, std::shared_ptr<engine::Sprite> bgSpr,
                 std::shared_ptr<engine::Sprite> iconSpr);
    void SelectComplete(std::int32_t type, std::shared_ptr<engine::Sprite> bgSpr,
                        std::shared_ptr<engine::Sprite> iconSpr);
    void ItemTip();
    void ItemTipStop();
    void OnSelect();

private:
    void ButtonEnable(bool enabled);
    // Shows the face of a kind (1 to 3) with its background and icon; false for any other kind.
    bool Face(std::int32_t type, const std::shared_ptr<engine::Sprite>& bgSpr,
              const std::shared_ptr<engine::Sprite>& iconSpr);
    engine::Routine TipProcess();
    engine::Routine FlipProcess(std::shared_ptr<engine::Sprite> bgSpr, std::shared_ptr<engine::Sprite> iconSpr);
    engine::Coroutine tip_;
};
