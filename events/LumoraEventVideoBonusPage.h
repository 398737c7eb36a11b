#pragma once
// What the events scene needs of the video-bonus page (LumoraEventVideoBonus, with the bonus pages): its opening
// (so named in that page) and its back-key close. The page derives from this class, so the scene finds it on the
// object loaded from the page's bundle without knowing the bonus pages. Main thread only.

#include <memory>

#include "app/bus/IEventData.h"
#include "platform/engine/objects/Component.h"

class LumoraEventVideoBonusPage : public engine::Component {
public:
    virtual std::shared_ptr<IEventData> OnLumoraEventNewSlotPage(const std::shared_ptr<IEventData>& eventData) = 0;
    virtual void OnLumoraEventVideoBonusPageClose() = 0;
};
