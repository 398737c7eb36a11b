/*
 * Puts the service slots listed here back to their defaults, one call per interface. A default can
 * hold state of its own: IClientState keeps a Facebook login flag, which would otherwise carry
 * over from one test case to the next. A new service has to be added to this list by hand, as
 * nothing here finds the slots by itself.
 */
#include "app/services/AppServices.h"

#include "app/log/ILogContext.h"
#include "app/log/IUserLogCollector.h"
#include "app/player/IPlayerStorage.h"
#include "app/services/IAttribution.h"
#include "app/services/IAudioService.h"
#include "app/services/IBundleService.h"
#include "app/services/IClientState.h"
#include "app/services/IDevice.h"
#include "app/services/IGameScreen.h"
#include "app/services/IGuideService.h"
#include "app/services/IInterstitialAds.h"
#include "app/services/ILobbyService.h"
#include "app/services/ILoginService.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"

void AppServices::ResetAll() {
    ServiceSlot<ILoginService>::Reset();
    ServiceSlot<IClientState>::Reset();
    ServiceSlot<IGameScreen>::Reset();
    ServiceSlot<IAudioService>::Reset();
    ServiceSlot<IGuideService>::Reset();
    ServiceSlot<IAttribution>::Reset();
    ServiceSlot<IPurchaseService>::Reset();
    ServiceSlot<IInterstitialAds>::Reset();
    ServiceSlot<ILobbyService>::Reset();
    ServiceSlot<IUserLogCollector>::Reset();
    ServiceSlot<ILogContext>::Reset();
    ServiceSlot<IDevice>::Reset();
    ServiceSlot<IPlayerStorage>::Reset();
    ServiceSlot<IBundleService>::Reset();
}
