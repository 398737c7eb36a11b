#pragma once
// The ad-mediation network as the client reaches it: rewarded videos and interstitials. The wrapper adds one
// listener that hears the network's events, initialises the network with its application key and ad units, and
// asks for loads and shows. The program and the tests install the implementation at start (Install); until then
// a HeadlessAdsSdk with its defaults answers.
//
// Every call is made on the main thread, and every listener call arrives on the main thread, during a frame.

#include <memory>
#include <string>
#include <vector>

namespace ads {

enum class AdUnit { RewardedVideo, Interstitial };

// What the network says of a failure; the meaning of the codes is the network's.
class AdError {
public:
    int code = 0;
    std::string description;
};

// What the network says of the ad concerned; the client does not read it.
class AdInfo {
public:
    std::string adNetwork;
};

// The network's events. Each does nothing unless overridden.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnInitCompleted() {}
    virtual void OnVideoAvailable(const AdInfo& /*info*/) {}
    virtual void OnVideoUnavailable() {}
    virtual void OnVideoOpened(const AdInfo& /*info*/) {}
    // The video was watched to its end: the player has earned the reward. It comes before the video's close; a
    // video closed early has a close only.
    virtual void OnVideoRewarded(const AdInfo& /*info*/) {}
    virtual void OnVideoClosed(const AdInfo& /*info*/) {}
    virtual void OnVideoShowFailed(const AdError& /*error*/, const AdInfo& /*info*/) {}
    virtual void OnInterstitialReady(const AdInfo& /*info*/) {}
    virtual void OnInterstitialOpened(const AdInfo& /*info*/) {}
    virtual void OnInterstitialClosed(const AdInfo& /*info*/) {}
    virtual void OnInterstitialShowFailed(const AdError& /*error*/, const AdInfo& /*info*/) {}
    virtual void OnInterstitialLoadFailed(const AdError& /*error*/) {}
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // The listener must stay valid until it is removed.
    virtual void AddListener(AdsListener* listener) = 0;
    virtual void RemoveListener(AdsListener* listener) = 0;

    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void SetAdaptersDebug(bool debug) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    static AdsSdk& Current();
    // Replaces the current implementation; null restores a fresh HeadlessAdsSdk.
    static void Install(std::shared_ptr<AdsSdk> sdk);
};

}  // namespace ads
