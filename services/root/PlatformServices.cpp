/*
 * Ties four service components to the app in two separate ways. Register maps a text name to each
 * type in the engine's component registry, while BuildRoot attaches the same four types to a game
 * object directly, without using those names; the inert components are registered but not attached
 * here.
 */
#include "services/root/PlatformServices.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "services/ads/IronSourceAdManager.h"
#include "services/attribution/AppsFlyerManager.h"
#include "services/inert/InertComponents.h"
#include "services/notifications/NotificationManager.h"
#include "services/userlog/S3_UserLog_Manager.h"

void PlatformServices::Register() {
    engine::ComponentRegistry::Register<S3_UserLog_Manager>("S3_UserLog_Manager");
    engine::ComponentRegistry::Register<AppsFlyerManager>("AppsFlyerManager");
    engine::ComponentRegistry::Register<IronSourceAdManager>("IronSourceAdManager");
    engine::ComponentRegistry::Register<NotificationManager>("NotificationManager");
    InertComponents::Register();
}

void PlatformServices::BuildRoot(engine::GameObject& root) {
    root.AddComponent<S3_UserLog_Manager>();
    root.AddComponent<AppsFlyerManager>();
    root.AddComponent<IronSourceAdManager>();
    root.AddComponent<NotificationManager>();
}
