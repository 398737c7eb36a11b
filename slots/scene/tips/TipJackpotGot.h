#pragma once
// The jackpot-won pop-up: the machine sets Type (tier: 0 grand, 1 major, 2 minor, 3 mini) and Value, then calls
// OnShow. The background pops in, the tier's picture shows and the amount rolls up from 0. It closes when the count
// ends (1 s later) or on a tap of its button (the count jumps to the amount, 0.5 s later), shrinks and dispatches
// "TipJackpotClosed" with a FeatureGameEventData holding one JackpotResult of the tier and amount, once per showing.
// Tweens and waits run on real time. A tier outside JackpotTypeSprites comes from the server unchecked: it is logged
// and the tier picture is left as it was. The opening is reported to the screen listener at ShownAt with the tier
// and amount, the closing as ShownAt closed. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "ui/effects/numbers/NumberStep.h"

class TipJackpotGot : public engine::Component {
public:
    static constexpr const char* ShownAt = "TipJackpotGot";
    static constexpr const char* ClosedEvent = "TipJackpotClosed";
    static constexpr float OpenSeconds = 0.4f;
    static constexpr float CloseSeconds = 0.3f;
    static constexpr float TapWait = 0.5f;
    static constexpr float CountEndWait = 1.0f;

    // The tier's name for the transcript ("grand", "major", "minor", "mini"; "jackpot" for any other).
    static const char* TierName(int type);

    int Type = 0;
    std::int64_t Value = 0;
    // The names of a machine whose tiers are not the four above, by Type, for the transcript (empty: TierName).
    std::vector<std::string> TierNames;
    std::vector<std::shared_ptr<engine::Sprite>> JackpotTypeSprites;
    engine::Ref<engine::GameObject> TipContainer;
    engine::Ref<engine::RectTransform> Bg;
    engine::Ref<engine::Image> JackpotTypeImage;
    engine::Ref<NumberStep> JackpotValue;

    void OnShow();
    void OnClose();
    void HideMe();
    bool IsShowing() const;

private:
    engine::Routine CloseRoutine(float wait, int showing);
    int showing_ = 0;
    bool closing_ = false;
};
