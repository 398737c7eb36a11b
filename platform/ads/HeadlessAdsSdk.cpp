#include "platform/ads/HeadlessAdsSdk.h"

#include <algorithm>
#include <utility>

#include "platform/engine/time/FrameServices.h"

namespace ads {

HeadlessAdsSdk::HeadlessAdsSdk() {
    frameStep_ = engine::FrameServices::Add([this] { Deliver(); });
}

HeadlessAdsSdk::~HeadlessAdsSdk() { engine::FrameServices::Remove(frameStep_); }

void HeadlessAdsSdk::AddListener(AdsListener* listener) {
    if (listener != nullptr && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void HeadlessAdsSdk::RemoveListener(AdsListener* listener) { std::erase(listeners_, listener); }

void HeadlessAdsSdk::Post(Event event) {
    pending_.push_back([this, event = std::move(event)] {
        // A copy: a listener may remove itself while it hears the event.
        const std::vector<AdsListener*> listeners = listeners_;
        for (AdsListener* listener : listeners)
            if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) event(*listener);
    });
}

void HeadlessAdsSdk::PostState(std::function<void()> change) { pending_.push_back(std::move(change)); }

void HeadlessAdsSdk::Init(const std::string& key, const std::vector<AdUnit>& adUnits) {
    appKey = key;
    units = adUnits;
    Post([](AdsListener& l) { l.OnInitCompleted(); });
    if (!videoAvailable) return;
    PostState([this] { videoLoaded_ = true; });
    Post([](AdsListener& l) { l.OnVideoAvailable(AdInfo{"headless"}); });
}

void HeadlessAdsSdk::ShowRewardedVideo() {
    ++videoShows;
    if (!videoLoaded_ || showing_ != Showing::None) {
        Post([](AdsListener& l) { l.OnVideoShowFailed(AdError{520, "No video to show"}, AdInfo{"headless"}); });
        return;
    }
    videoLoaded_ = false;
    showing_ = Showing::Video;
    Post([](AdsListener& l) { l.OnVideoOpened(AdInfo{"headless"}); });
    if (closeAutomatically) PostState([this] { CloseShownAd(); });
}

void HeadlessAdsSdk::LoadInterstitial() {
    ++interstitialLoads;
    if (interstitialLoadFails) {
        const AdError error = loadError;
        Post([error](AdsListener& l) { l.OnInterstitialLoadFailed(error); });
        return;
    }
    PostState([this] { interstitialLoaded_ = true; });
    Post([](AdsListener& l) { l.OnInterstitialReady(AdInfo{"headless"}); });
}

void HeadlessAdsSdk::ShowInterstitial() {
    ++interstitialShows;
    if (!interstitialLoaded_ || showing_ != Showing::None) {
        Post([](AdsListener& l) {
            l.OnInterstitialShowFailed(AdError{520, "No interstitial to show"}, AdInfo{"headless"});
        });
        return;
    }
    interstitialLoaded_ = false;
    showing_ = Showing::Interstitial;
    Post([](AdsListener& l) { l.OnInterstitialOpened(AdInfo{"headless"}); });
    if (closeAutomatically) PostState([this] { CloseShownAd(); });
}

void HeadlessAdsSdk::CloseShownAd() {
    const Showing closing = showing_;
    showing_ = Showing::None;
    if (closing == Showing::Video) {
        if (videoCompletes) Post([](AdsListener& l) { l.OnVideoRewarded(AdInfo{"headless"}); });
        Post([](AdsListener& l) { l.OnVideoClosed(AdInfo{"headless"}); });
        if (videoAvailable) {
            PostState([this] { videoLoaded_ = true; });
            Post([](AdsListener& l) { l.OnVideoAvailable(AdInfo{"headless"}); });
        }
    } else if (closing == Showing::Interstitial) {
        Post([](AdsListener& l) { l.OnInterstitialClosed(AdInfo{"headless"}); });
    }
}

void HeadlessAdsSdk::Deliver() {
    // Only what was pending before this frame; what the listeners cause in turn waits for the next one. Most
    // frames have nothing (and a deque allocates as it is made).
    if (pending_.empty()) return;
    std::deque<std::function<void()>> batch;
    batch.swap(pending_);
    for (auto& step : batch) step();
}

}  // namespace ads
