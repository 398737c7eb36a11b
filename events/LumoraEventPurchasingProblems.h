#pragma once
// The purchasing-problems notice, shown inside the guide scene while the store has trouble. The guide opens it
// with OnLumoraEventPurchasingProblemsPage; OK opens the help address (Url) of the guide's entry
// "LumoraEventPurchasingProblems" each time it is pressed, only when that address is allowed (AllowedUrl), and
// leaves the notice open with its button enabled; only a close control of the notice's own layout closes it,
// through the guide (IPurchasingProblemsHost). Main thread only.

#include <memory>

#include "app/bus/IEventData.h"
#include "events/LumoraEventNotice.h"

class LumoraEventPurchasingProblems : public LumoraEventNotice {
public:
    engine::Ref<engine::RectTransform> LumoraEventPurchasingProblems_Rect;
    engine::Ref<engine::RectTransform> LumoraEventPurchasingProblems_BgRect;

    std::shared_ptr<IEventData> OnLumoraEventPurchasingProblemsPage(const std::shared_ptr<IEventData>& eventData);
    // Closes the notice through its guide scene; nothing without one.
    void OnLumoraEventPurchasingProblemsPageClose();
    void OnOk() override;
};
