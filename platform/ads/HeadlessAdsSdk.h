#pragma once
// An ad-mediation network without a device. Its answers are fields the driver or a test sets; every event reaches
// the listeners during the next frame (FrameServices), in the order the events arose:
//   Init                 init completed, then a rewarded video available (while `videoAvailable`)
//   LoadInterstitial     an interstitial ready, or the load failed with `loadError` (while `interstitialLoadFails`)
//   ShowInterstitial     opened, and a frame later closed (while `closeAutomatically`; else at CloseShownAd);
//                        show failed when none is ready
//   ShowRewardedVideo    the same for a rewarded video, its close preceded by the reward while `videoCompletes`
//                        (off: the player closed it early); after it closes a new one is available again a frame
//                        later while `videoAvailable`
// Without listeners an event is dropped, as the network's event to a missing handler is.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace ads {

class HeadlessAdsSdk : public AdsSdk {
public:
    HeadlessAdsSdk();
    ~HeadlessAdsSdk() override;
    HeadlessAdsSdk(const HeadlessAdsSdk&) = delete;
    HeadlessAdsSdk& operator=(const HeadlessAdsSdk&) = delete;

    // The driver's settings.
    bool videoAvailable = true;
    bool interstitialLoadFails = false;
    AdError loadError{509, "No ads to show"};
    bool closeAutomatically = true;
    bool videoCompletes = true;

    // What the client asked for.
    std::string appKey;
    std::vector<AdUnit> units;
    bool trackingNetworkState = false;
    bool adaptersDebug = false;
    int integrationValidations = 0;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    int videoShows = 0;
    std::vector<bool> pauses;

    void AddListener(AdsListener* listener) override;
    void RemoveListener(AdsListener* listener) override;
    void Init(const std::string& key, const std::vector<AdUnit>& adUnits) override;
    void ShouldTrackNetworkState(bool track) override { trackingNetworkState = track; }
    void SetAdaptersDebug(bool debug) override { adaptersDebug = debug; }
    void ValidateIntegration() override { ++integrationValidations; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    bool IsRewardedVideoAvailable() override { return videoLoaded_; }
    void ShowRewardedVideo() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitialLoaded_; }
    void ShowInterstitial() override;

    // Closes the ad on screen (when `closeAutomatically` is off): its closed event arrives during the next frame.
    void CloseShownAd();
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    enum class Showing { None, Video, Interstitial };
    using Event = std::function<void(AdsListener&)>;

    void Post(Event event);
    void PostState(std::function<void()> change);
    void Deliver();

    std::vector<AdsListener*> listeners_;
    std::deque<std::function<void()>> pending_;
    bool videoLoaded_ = false;
    bool interstitialLoaded_ = false;
    Showing showing_ = Showing::None;
    int frameStep_ = 0;
};

}  // namespace ads
