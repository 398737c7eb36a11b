/*
 * Enters the component classes in the engine's registry, each under the name that scene
 * descriptions use. The text has to match those scenes exactly, whatever the class is called in
 * code.
 */
#include "services/inert/InertComponents.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "services/inert/AdSettings.h"
#include "services/inert/FacebookInterstitialAd.h"
#include "services/inert/FacebookNativeAd.h"
#include "services/inert/FacebookNativeAdManager.h"
#include "services/inert/S3TrackingComponent.h"

void InertComponents::Register() {
    engine::ComponentRegistry::Register<FacebookNativeAd>("FacebookNativeAd");
    engine::ComponentRegistry::Register<FacebookNativeAdManager>("FacebookNativeAdManager");
    engine::ComponentRegistry::Register<FacebookInterstitialAd>("FacebookInterstitialAd");
    // The two tracking kinds are registered as their concrete classes, because each has its own
    // static Init.
    engine::ComponentRegistry::Register<S3BriskoTracking>("S3BriskoTracking");
    engine::ComponentRegistry::Register<S3LumoraTracking>("S3LumoraTracking");
    engine::ComponentRegistry::Register<VungleAdManager>("VungleAdManager");
    engine::ComponentRegistry::Register<GoogleMobileAd>("GoogleMobileAd");
}
