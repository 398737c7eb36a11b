/*
 * Turns the ad network's callbacks into a few flags and uses those flags to decide when to load
 * the next interstitial and what may be shown. Awake publishes the two services, Start joins the
 * network and launches RequestInterstitialFirst, which waits for the configuration and the
 * player's media source before it allows requests. After that a closed interstitial or a failed
 * load asks for the next one through RequestInterstitial. Rewarded videos take a shorter path:
 * their events update the shared video record and are passed on through the Dispatcher.
 */
#include "services/ads/IronSourceAdManager.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/config/MediaSourceList.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/player/UserModel.h"
#include "app/services/IAudioService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LocalDateTime.h"
#include "app/text/StringFormat.h"
#include "net/ClientBase.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "slots/engine/SlotEvents.h"

namespace {

// These are seconds of real time. kViewingPoll is the step at which routines check whether the
// interstitial on screen is gone, and kLoadHold is how long a routine keeps isRequestInterstitial
// up after it has asked for a load.
constexpr float kFirstRequestWait = 0.1f;
constexpr float kViewingPoll = 1.0f;
constexpr float kNextLoadDelay = 0.2f;
constexpr float kLoadHold = 3.0f;
constexpr float kLoadRetryDelay = 10.0f;

template <class... A>
void Warn(std::string_view format, const A&... args) {
    engine::Debug::LogWarning(StringFormat::Format(format, args...));
}

const char* OrientationName(engine::ScreenOrientation orientation) {
    switch (orientation) {
    case engine::ScreenOrientation::Portrait: return "Portrait";
    case engine::ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case engine::ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case engine::ScreenOrientation::LandscapeRight: return "LandscapeRight";
    }
    // Reached for a value outside the four cases, so the log lines still get a text.
    return "Unknown";
}

const char* CurrentOrientation() { return OrientationName(engine::Screen::orientation()); }

// Creates the shared record on first use, so an event can write to it before anyone else has made
// one. An existing record is returned as it is, with its other fields kept.
std::shared_ptr<BonusVideoEventData>& VideoRecord() {
    if (!ClientBase::BonusVideoEventData_N) ClientBase::BonusVideoEventData_N = std::make_shared<BonusVideoEventData>();
    return ClientBase::BonusVideoEventData_N;
}

}  // namespace

std::string IronSourceAdManager::MediationAppKey() {
    // A variable that is set but empty is treated like a missing one, so it cannot blank out the
    // build's key.
    if (const char* key = std::getenv("LUMORA_MEDIATION_APP_KEY"); key != nullptr && *key != '\0') return key;
    return LUMORA_MEDIATION_APP_KEY;
}

void IronSourceAdManager::Awake() {
    Instance = this;
    // The slots receive this object itself, so OnDestroy has to withdraw it from both.
    ServiceSlot<IInterstitialAds>::Install(this);
    ServiceSlot<IRewardedVideos>::Install(this);
}

void IronSourceAdManager::Start() {
    try {
        ads::AdsSdk& sdk = ads::AdsSdk::Current();
        // The listener is added before Init, so events raised during initialisation already reach
        // it. listening_ is set straight after, so that OnDestroy still removes the listener when
        // Init throws.
        sdk.AddListener(this);
        listening_ = true;
        sdk.Init(MediationAppKey(), {ads::AdUnit::RewardedVideo, ads::AdUnit::Interstitial});
        sdk.ShouldTrackNetworkState(true);
        if (ClientBase::IsDebugLog) {
            sdk.SetAdaptersDebug(true);
            sdk.ValidateIntegration();
        }
        // Comes last in the try block: when an earlier step throws, the routine never starts and
        // requests are not allowed from here.
        StartCoroutine(RequestInterstitialFirst());
    } catch (const std::exception&) {
        // A network that cannot start leaves the app without ads; nothing else depends on it.
    }
}

void IronSourceAdManager::OnDestroy() {
    // Without a listener added in Start there is nothing to remove, and the network object is left
    // alone.
    if (listening_) ads::AdsSdk::Current().RemoveListener(this);
    listening_ = false;
    ServiceSlot<IInterstitialAds>::Uninstall(this);
    ServiceSlot<IRewardedVideos>::Uninstall(this);
    // Cleared only while it still points here, so a newer wrapper that has taken the place is not
    // lost.
    if (Instance == this) Instance = nullptr;
}

void IronSourceAdManager::OnApplicationPause(bool paused) { ads::AdsSdk::Current().OnApplicationPause(paused); }

bool IronSourceAdManager::IsMusicOn() {
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    // With no user loaded the answer is false, so the ad handlers neither stop nor start the
    // music.
    return user && user->IsMusic;
}

engine::Routine IronSourceAdManager::RequestInterstitialFirst() {
    co_await engine::WaitForSecondsRealtime(kFirstRequestWait);
    co_await engine::WaitUntil([] { return ClientBase::IsConfigSettingSetFromNet; });
    // AppsFlyerManager fills AF_Source when conversion data arrives and writes "Organic" when no
    // source is known, so this wait also ends for players who came without a campaign.
    co_await engine::WaitUntil([] {
        const std::shared_ptr<UserModel> user = UserModel::Instance();
        return user && !user->AF_Source.value_or("").empty();
    });
    const std::shared_ptr<::InterstitialsConfig> config = ConfigSettingModel::Instance()->InterstitialsConfig;
    // Without a configured list the routine ends undecided: requests stay as they were and
    // IsInterstitialBan is not touched.
    if (!config || !config->AF_Source) co_return;
    const std::string source = UserModel::Instance()->AF_Source.value_or("");
    if (MediaSourceList::Contains(config->AF_Source, source)) {
        while (isInterstitialViewing_) co_await engine::WaitForSecondsRealtime(kViewingPoll);
        // Must be set before the call below, because RequestNeeded tests it and the request would
        // otherwise be dropped.
        isRequestInterstitialValid_ = true;
        RequestInterstitial(kNextLoadDelay);
        co_return;
    }
    Warn("RequestInterstitialFirst : AF_Source : {0} User_AF_Source: {1}", config->AF_Source, source);
    // The player's source is not in the list. The ban lives in ConfigSettingModel, and nothing in
    // this class lifts it again.
    ConfigSettingModel::IsInterstitialBan = true;
    Warn("RequestInterstitialFirst : IsInterstitialBan : {0} ", ConfigSettingModel::IsInterstitialBan);
}

bool IronSourceAdManager::RequestNeeded() const {
    return !isRequestInterstitial && isRequestInterstitialValid_ && !isInterstitialViewable_;
}

void IronSourceAdManager::RequestInterstitial(float delay) {
    // The idle offer asks on every idle frame while no advert is ready; a request under way, not allowed or not
    // needed would end before its first wait, so it starts no routine. An owner that cannot start one still says
    // so (StartCoroutine).
    if (!RequestNeeded() && IsAlive() && gameObject()->activeInHierarchy()) return;
    StartCoroutine(RequestInterstitialDelay(delay));
}

engine::Routine IronSourceAdManager::RequestInterstitialDelay(float delay) {
    // Tested again because RequestInterstitial also starts this routine, needed or not, when the
    // owner is dead or inactive.
    if (!RequestNeeded()) co_return;
    while (isInterstitialViewing_) co_await engine::WaitForSecondsRealtime(kViewingPoll);
    // Raised only after the wait for the screen to clear, and from here it makes RequestNeeded
    // false. With a delay of 0.2 the load is asked for at 0.2 seconds and the flag drops at 3.2.
    // An advert that became ready by then keeps further requests away through
    // isInterstitialViewable_.
    isRequestInterstitial = true;
    co_await engine::WaitForSecondsRealtime(delay);
    ads::AdsSdk::Current().LoadInterstitial();
    co_await engine::WaitForSecondsRealtime(kLoadHold);
    isRequestInterstitial = false;
}

void IronSourceAdManager::InterstitialShow() {
    try {
        ads::AdsSdk& sdk = ads::AdsSdk::Current();
        Warn("IronSource Orientation in InterstitialShow : {0} ", CurrentOrientation());
        Warn("IronSource InterstitialAvailability from native : {0}", sdk.IsInterstitialReady());
        // The decision rests on the flag kept from the network's events; the readiness asked of
        // the network above is only logged.
        if (!isInterstitialViewable_) return;
        sdk.ShowInterstitial();
        // Lowered after the show call, so an exception from it leaves the advert marked as ready.
        isInterstitialViewable_ = false;
        if (IsMusicOn()) ServiceSlot<IAudioService>::Get().MusicStop();
    } catch (const std::exception& e) {
        engine::Debug::LogError(StringFormat::Format("IronSource InterstitialShow Error : {0}", e.what()));
    }
}

void IronSourceAdManager::RewardedVideoPlayAd() {
    try {
        ads::AdsSdk& sdk = ads::AdsSdk::Current();
        if (ClientBase::IsDebugLog)
            engine::Debug::LogWarning(std::string("IronSource RewardedVideoAvailability from native :") +
                                      (sdk.IsRewardedVideoAvailable() ? "True" : "False"));
        sdk.ShowRewardedVideo();
    } catch (const std::exception&) {
        return;  // the video did not start: it stays playable as it was
    }
    // Reached only when the show call returned normally; the next availability event raises the
    // flag again.
    isVideoPlayable_ = false;
    if (IsMusicOn()) ServiceSlot<IAudioService>::Get().MusicStop();
}

void IronSourceAdManager::IronSouceInitialCompleted() { Warn("IronSource IronSouceInitialCompleted !"); }

void IronSourceAdManager::IronSourceVideoAvailability(const ads::AdInfo&) {
    isVideoPlayable_ = true;
    // The record is written before the dispatch, so a listener that reads it during the event
    // finds the video available.
    VideoRecord()->IsVideoAvailable = true;
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
    engine::Debug::LogWarning("IronSource RewardedVideoAvailability:True");
}

void IronSourceAdManager::IronSourceVideoUnavailability() {
    isVideoPlayable_ = false;
    Warn("IronSource IronSourceVideoUnavailability.");
}

void IronSourceAdManager::IronSourceVideoOpened(const ads::AdInfo&) {
    isVideoPlaying_ = true;
    if (ClientBase::IsDebugLog) Warn("IronSource RewardedVideoOpened");
}

void IronSourceAdManager::IronSourceVideoClosed(const ads::AdInfo&) {
    isVideoPlaying_ = false;
    if (AdFinishedAction) AdFinishedAction(true);
    // Only a video watched to its end earns the bonus; the listeners still hear of every close.
    VideoRecord()->IsVideoViewed = isVideoRewarded_;
    // Reset at each close, otherwise the next video would count as watched even when it is broken
    // off.
    isVideoRewarded_ = false;
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideo);
    if (IsMusicOn()) ServiceSlot<IAudioService>::Get().MusicPlay();
    if (ClientBase::IsDebugLog) Warn("IronSource RewardedVideoAdClosed");
}

void IronSourceAdManager::IronSourceVideoShowFailed(const ads::AdError& error, const ads::AdInfo&) {
    Warn("IronSource IronSourceVideoShowFailed : CODE : {0} ;; DESC : {1} ;; ERRORCODE : {2} ..", error.code,
         error.description, error.code);
}

void IronSourceAdManager::IronSourceInterstitialReady(const ads::AdInfo&) {
    isInterstitialViewable_ = true;
    // Remembers how the screen was held when the advert became ready, for callers of
    // InterstitialReadyOrientation; the screen may have turned by the time it is shown.
    interstitialReadyOrientation_ = engine::Screen::orientation();
    Warn("IronSource InterstitialReady : InterstitialReadyOrientation : {0}",
         OrientationName(interstitialReadyOrientation_));
}

void IronSourceAdManager::IronSourceInterstitialOpened(const ads::AdInfo&) {
    // InterstitialShow lowers this flag too. Doing it in both places leaves it false whichever of
    // the two runs last.
    isInterstitialViewable_ = false;
    // While this is true, a request routine that reaches its viewing check polls once a second
    // instead of loading.
    isInterstitialViewing_ = true;
    Warn("IronSource Orientation in InterstitialOpened : {0} ", CurrentOrientation());
    Warn("IronSource InterstitialOpened");
}

void IronSourceAdManager::IronSourceInterstitialClosed(const ads::AdInfo&) {
    // Both flags go down before the new request. A raised viewable flag would make
    // RequestInterstitial return at once, and a raised viewing flag would cost the routine at
    // least one poll of a second.
    isInterstitialViewable_ = false;
    isInterstitialViewing_ = false;
    if (IsMusicOn()) ServiceSlot<IAudioService>::Get().MusicPlay();
    // The day's count and the time of the last advert are taken at the close, not at the show.
    // Without a user both are skipped, but the next load is still requested.
    if (const std::shared_ptr<UserModel> user = UserModel::Instance()) {
        user->InterstitialTimesEveryday += 1;
        user->InterstitialShowTime = LocalDateTime::Now();
    }
    RequestInterstitial(kNextLoadDelay);
    Warn("IronSource Orientation in InterstitialClosed : {0} ", CurrentOrientation());
    Warn("IronSource InterstitialClosed");
}

void IronSourceAdManager::IronSourceInterstitialAdShowFailed(const ads::AdError& error, const ads::AdInfo&) {
    Warn("IronSource IronSourceInterstitialAdShowFailed : CODE : {0} ;; DESC : {1} ;; ERRORCODE : {2} ..", error.code,
         error.description, error.code);
}

void IronSourceAdManager::IronSourceInterstitialAdLoadFailed(const ads::AdError& error) {
    Warn("IronSource IronSourceInterstitialAdLoadFailed : CODE : {0} ;; DESC : {1} ;; ERRORCODE : {2} ..", error.code,
         error.description, error.code);
    // Has to drop before the retry, since RequestNeeded is false while a request counts as under
    // way. The new routine raises it again and asks for the load 10 seconds later.
    isRequestInterstitial = false;
    RequestInterstitial(kLoadRetryDelay);
}
