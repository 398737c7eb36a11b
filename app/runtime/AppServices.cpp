/*
 * Resets the service slots of the application in one pass, through a single static call. Each slot
 * is reached by its interface type alone, so this code needs the interface headers but no
 * implementation.
 */
#include "app/runtime/AppServices.h"

#include "app/log/ILogContext.h"
#include "app/log/IUserLogCollector.h"
#include "app/player/IPlayerStorage.h"
#include "app/runtime/IAttribution.h"
#include "app/runtime/IAudioService.h"
#include "app/runtime/IClientState.h"
#include "app/runtime/IDevice.h"
#include "app/runtime/IGameScreen.h"
#include "app/runtime/IGuideService.h"
#include "app/runtime/IInterstitialAds.h"
#include "app/runtime/ILobbyService.h"
#include "app/runtime/ILoginService.h"
#include "app/runtime/IPurchaseService.h"
#include "app/runtime/ServiceSlot.h"

// The list is written by hand: a slot for a new interface is reset here only once it has a line of
// its own. The log, device and player storage slots come after those of the game services.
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
}
