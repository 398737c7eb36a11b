#pragma once
// The new-app notice: announces another app of the house. The events scene opens it with
// OnLumoraEventNewAppPage; OK disables itself, closes the events scene and then opens the address (Url) of the
// scene's LumoraEventConfig_NewApp, only when that address is allowed (AllowedUrl). The back key closes the scene
// through OnLumoraEventNewAppPageClose. Main thread only.

#include <memory>

#include "app/bus/IEventData.h"
#include "events/LumoraEventNotice.h"

class LumoraEventNewApp : public LumoraEventNotice {
public:
    engine::Ref<engine::RectTransform> LumoraEventNewApp_Rect;
    engine::Ref<engine::RectTransform> LumoraEventNewApp_BgRect;

    std::shared_ptr<IEventData> OnLumoraEventNewAppPage(const std::shared_ptr<IEventData>& eventData);
    // Closes the events scene; nothing without one.
    void OnLumoraEventNewAppPageClose();
    void OnOk() override;
};
