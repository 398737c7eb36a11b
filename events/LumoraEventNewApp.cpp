/*
 * Forwards the notice's opening to the shared Open with its own two rectangles, and runs OK as a
 * fixed sequence: button off, scene closed, address opened.
 */
#include "events/LumoraEventNewApp.h"

#include "app/configrecords/LumoraEventConfig.h"
#include "events/AllowedUrl.h"
#include "events/LumoraEventsControllers.h"

std::shared_ptr<IEventData> LumoraEventNewApp::OnLumoraEventNewAppPage(const std::shared_ptr<IEventData>&) {
    Open(LumoraEventNewApp_Rect, LumoraEventNewApp_BgRect);
    return nullptr;
}

void LumoraEventNewApp::OnLumoraEventNewAppPageClose() {
    if (LumoraEventsControllers::Instance != nullptr) LumoraEventsControllers::Instance->OnClose();
}

void LumoraEventNewApp::OnOk() {
    OkButtonEnable(false);
    OnLumoraEventNewAppPageClose();
    // The scene's close leaves the configuration static set.
    const auto& config = LumoraEventsControllers::LumoraEventConfig_NewApp;
    // Both the record and its Url may be missing; OK then just closes the scene.
    if (config && config->Url) AllowedUrl::Open(*config->Url, "LumoraEventNewApp");
}
