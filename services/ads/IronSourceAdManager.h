#pragma once
// The app's one contact with the ad-mediation network: rewarded videos for the video bonus and interstitials
// between screens. It keeps the flags that say what is loaded and on screen, decides once per run whether this
// player's install media source may see interstitials, loads them, pauses the music while an ad covers the game
// and reports a watched video as "Svr_BonusVideo" (the listener whose place is in the shared video record claims
// the bonus). Whether a loaded interstitial is shown is the interstitial gate's call
// (ConfigSettingModel::IsInterstitialValid), which reads this wrapper through IInterstitialAds.
//
// One live wrapper (Instance), set when it wakes; it installs itself as the IInterstitialAds and IRewardedVideos
// services then and removes itself and its network listener when it is destroyed. Waits count real time. Its log lines
// are warnings straight to the engine log (the user log takes them from there). Main thread only.
//
// The media source must equal one whole name of the configured list (MediaSourceList), not merely occur in it.

#include <functional>
#include <string>

#include "app/services/IInterstitialAds.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "slots/scene/IRewardedVideos.h"

class IronSourceAdManager : public engine::Component,
                            public IInterstitialAds,
                            public IRewardedVideos,
                            public ads::AdsListener {
public:
    static inline IronSourceAdManager* Instance = nullptr;

    // The key the network is initialised with: the environment's LUMORA_MEDIATION_APP_KEY when set, else the
    // build's setting.
    static std::string MediationAppKey();

    std::function<void(bool)> AdFinishedAction;
    bool isRequestInterstitial = false;

    bool IsRequestInterstitialValid() const { return isRequestInterstitialValid_; }
    void SetIsRequestInterstitialValid(bool value) { isRequestInterstitialValid_ = value; }
    engine::ScreenOrientation InterstitialReadyOrientation() const { return interstitialReadyOrientation_; }
    void SetInterstitialReadyOrientation(engine::ScreenOrientation value) { interstitialReadyOrientation_ = value; }
    bool IsInterstitialViewable() const override { return isInterstitialViewable_; }
    void SetIsInterstitialViewable(bool value) { isInterstitialViewable_ = value; }
    bool IsInterstitialViewing() const { return isInterstitialViewing_; }
    void SetIsInterstitialViewing(bool value) { isInterstitialViewing_ = value; }

    bool IsVideoPlayable() const override { return isVideoPlayable_; }
    void SetIsVideoPlayable(bool value) { isVideoPlayable_ = value; }
    bool IsVideoPlaying() const override { return isVideoPlaying_; }
    void SetIsVideoPlaying(bool value) { isVideoPlaying_ = value; }

    void RequestInterstitial(float delay) override;

    void RewardedVideoPlayAd() override;
    void InterstitialShow() override;

    // The network's events.
    void IronSouceInitialCompleted();
    void IronSourceVideoAvailability(const ads::AdInfo& adInfo);
    void IronSourceVideoUnavailability();
    void IronSourceVideoOpened(const ads::AdInfo& adInfo);
    void IronSourceVideoClosed(const ads::AdInfo& adInfo);
    void IronSourceVideoShowFailed(const ads::AdError& error, const ads::AdInfo& adInfo);
    void IronSourceInterstitialReady(const ads::AdInfo& adInfo);
    void IronSourceInterstitialOpened(const ads::AdInfo& adInfo);
    void IronSourceInterstitialClosed(const ads::AdInfo& adInfo);
    void IronSourceInterstitialAdShowFailed(const ads::AdError& error, const ads::AdInfo& adInfo);
    void IronSourceInterstitialAdLoadFailed(const ads::AdError& error);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // ads::AdsListener, forwarded to the handlers above.
    void OnInitCompleted() override { IronSouceInitialCompleted(); }
    void OnVideoAvailable(const ads::AdInfo& info) override { IronSourceVideoAvailability(info); }
    void OnVideoUnavailable() override { IronSourceVideoUnavailability(); }
    void OnVideoOpened(const ads::AdInfo& info) override { IronSourceVideoOpened(info); }
    void OnVideoRewarded(const ads::AdInfo&) override { isVideoRewarded_ = true; }
    void OnVideoClosed(const ads::AdInfo& info) override { IronSourceVideoClosed(info); }
    void OnVideoShowFailed(const ads::AdError& e, const ads::AdInfo& info) override {
        IronSourceVideoShowFailed(e, info);
    }
    void OnInterstitialReady(const ads::AdInfo& info) override { IronSourceInterstitialReady(info); }
    void OnInterstitialOpened(const ads::AdInfo& info) override { IronSourceInterstitialOpened(info); }
    void OnInterstitialClosed(const ads::AdInfo& info) override { IronSourceInterstitialClosed(info); }
    void OnInterstitialShowFailed(const ads::AdError& e, const ads::AdInfo& info) override {
        IronSourceInterstitialAdShowFailed(e, info);
    }
    void OnInterstitialLoadFailed(const ads::AdError& e) override { IronSourceInterstitialAdLoadFailed(e); }

    engine::Routine RequestInterstitialFirst();
    engine::Routine RequestInterstitialDelay(float delay);
    // No request under way, requests allowed and no advert ready.
    bool RequestNeeded() const;
    static bool IsMusicOn();

    bool isVideoPlayable_ = false;
    bool isVideoPlaying_ = false;
    // The network reported the showing video watched to its end.
    bool isVideoRewarded_ = false;
    bool isRequestInterstitialValid_ = false;
    engine::ScreenOrientation interstitialReadyOrientation_ = engine::ScreenOrientation::LandscapeLeft;
    bool isInterstitialViewable_ = false;
    bool isInterstitialViewing_ = false;
    bool listening_ = false;
};
