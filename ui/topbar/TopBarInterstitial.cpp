// The top bar's timing of interstitial adverts: offers at named placements (ShowInterstitial), the arrival offer
// when a bar starts (AutoShowInterstitial) and the idle offer after the "no_operating" entry's Params seconds
// without a touch (CheckInterstitial, InterstitialUpdate). Whether an offer becomes an advert is the
// configuration rule's call (ConfigSettingModel::IsInterstitialValid); the ad manager shows it.

#include <algorithm>
#include <memory>
#include <string>

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/InterstitialConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/IGameScreen.h"
#include "app/services/IInterstitialAds.h"
#include "app/services/ILobbyService.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/LoginManager.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Input.h"
#include "ui/topbar/ITopBarEvents.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/ITopBarStores.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;

namespace {

constexpr float kArrivalDelay = 1.0f;
constexpr float kScreenPoll = 2.0f;
constexpr float kIdleLookupDelay = 0.2f;
// One frame counts at most this much idle time, so a stalled frame does not fire the idle offer by itself.
constexpr float kIdleFrameCap = 0.05f;
constexpr float kOfferWait = 0.01f;

// A spin under way (its reels turning, or the big win it announced still to open) is play, not idleness: the idle
// offer comes between spins, never under a spin's result.
bool SpinUnderWay() {
    const auto spin = ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData();
    return spin != nullptr && (spin->IsSpinning || (spin->IsBigWinData && !spin->IsBigWinEffectComplete));
}

}  // namespace

void TopBar::ShowInterstitial(const std::string& placementID, std::int32_t param, float waitTime) {
    if (ConfigSettingModel::IsInterstitialBan) return;
    StartCoroutine(ShowInterstitial_Process(placementID, param, waitTime));
}

engine::Routine TopBar::ShowInterstitial_Process(std::string placementID, std::int32_t param, float waitTime) {
    if (ConfigSettingModel::IsInterstitialBan) co_return;
    co_await engine::WaitForSecondsRealtime(waitTime);
    std::shared_ptr<InterstitialConfig> config;
    if (!ConfigSettingModel::IsInterstitialValid(placementID, config)) co_return;
    if (param != 0 && config != nullptr && param < config->Params) co_return;
    Debugger::Warn("TopBar ShowInterstitial_Process placementID : {0}", placementID);
    ServiceSlot<IInterstitialAds>::Get().InterstitialShow();
}

engine::Routine TopBar::AutoShowInterstitial() {
    if (ConfigSettingModel::IsInterstitialBan) co_return;
    co_await engine::WaitForSecondsRealtime(kArrivalDelay);
    const std::string placement = AutoShowInterstitial_placementID;
    if (placement.empty() || ClientBase::JoinZoneResp_N == nullptr) co_return;
    if (placement == "goto_game") {
        while (!ServiceSlot<IGameScreen>::Get().GamePlayExists()) co_await engine::WaitForSecondsRealtime(kScreenPoll);
        while (!ServiceSlot<ITopBarMachine>::Get().IsSlotMachineDone())
            co_await engine::WaitForSecondsRealtime(kScreenPoll);
    } else if (placement == "goto_lobby") {
        while (!ServiceSlot<ILobbyService>::Get().LobbyExists()) co_await engine::WaitForSecondsRealtime(kScreenPoll);
    }
    while (ServiceSlot<ITopBarStores>::Get().IsStoreSpecialOpen()) co_await engine::NextFrame();
    while (ServiceSlot<ITopBarStores>::Get().IsStoreSpecialTimeLimitOpen()) co_await engine::NextFrame();
    while (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen()) co_await engine::NextFrame();
    if (TopBar* bar = Instance) bar->ShowInterstitial(placement, 0, kOfferWait);
}

engine::Routine TopBar::CheckInterstitial() {
    if (ClientBase::JoinZoneResp_N == nullptr) co_return;
    co_await engine::WaitForSecondsRealtime(kIdleLookupDelay);
    if (ConfigSettingModel::IsInterstitialBan) co_return;
    showInterstitialDelay = 0.0f;
    deltaUnscaleTime = 0.0f;
    noOperatingConfig = ConfigSettingModel::GetInterstitialConfig(std::string("no_operating"));
}

void TopBar::InterstitialUpdate() {
    if (ConfigSettingModel::IsInterstitialBan || noOperatingConfig == nullptr) return;
    const bool busy = engine::Input::GetMouseButton(0) || LoginManager::IsLogining ||
                      ServiceSlot<IInterstitialAds>::Get().IsVideoPlaying() ||
                      ServiceSlot<ITopBarMachine>::Get().IsInSpinSeries() || SpinUnderWay();
    if (busy) {
        showInterstitialDelay = 0.0f;
        return;
    }
    deltaUnscaleTime = std::min(engine::Time::unscaledDeltaTime(), kIdleFrameCap);
    showInterstitialDelay += deltaUnscaleTime;
    if (showInterstitialDelay < static_cast<float>(noOperatingConfig->Params)) return;
    Debugger::Warn("TopBar InterstitialUpdate showInterstitialDelay : {0} noOperatingConfig.Params : {1}",
                   showInterstitialDelay, noOperatingConfig->Params);
    StartCoroutine(ShowInterstitial_Process(noOperatingConfig->Name.value_or(""), 0, kOfferWait));
    showInterstitialDelay = 0.0f;
}
