#pragma once
// What the three one-button notices share (LumoraEventNewApp, LumoraEventNewSlot, LumoraEventPurchasingProblems):
// the OK button with its press and release feedback, and the opening. Opening activates the page root and the
// panel, stops the panel's running tweens, pops the panel from scale 0 to 1 in PopSeconds with an out-back ease on
// real time, and makes the OK button usable again. Each notice keeps its own root and panel fields (named after
// the notice) and its own OK action. Main thread only.

#include <memory>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

class LumoraEventNotice : public engine::Component {
public:
    static constexpr float PopSeconds = 0.45f;

    engine::Ref<engine::Button> OkBtn;
    engine::Ref<Button_Press> OkButton_Press;
    engine::Ref<Button_Release> OkButton_Release;

    // Binds the OK button to OnOk.
    void Awake() override;
    virtual void OnOk() = 0;

protected:
    void Open(engine::RectTransform* root, engine::RectTransform* panel);
    // The OK button's interactable flag and its press and release feedback.
    void OkButtonEnable(bool enable);
};
