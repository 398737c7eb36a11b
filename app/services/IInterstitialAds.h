#pragma once
// What the interstitial decision (ConfigSettingModel::IsInterstitialValid) asks of the ad manager: whether an
// interstitial is ready to show, whether a rewarded video is playing, and a request to load the next one; and
// what the top bar asks once the decision is yes: show the loaded interstitial. The ad
// manager implements it and installs itself (ServiceSlot<IInterstitialAds>) when it wakes and uninstalls itself
// when it is destroyed; valid while it lives. Main thread only.
//
// Without an ad manager nothing is ready, no video plays, and a request or a show does nothing.

class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;

    virtual bool IsInterstitialViewable() const { return false; }
    virtual bool IsVideoPlaying() const { return false; }
    // Asks for an interstitial to be loaded after delay seconds.
    virtual void RequestInterstitial(float /*delay*/) {}
    // Shows the loaded interstitial when one is ready.
    virtual void InterstitialShow() {}
};
