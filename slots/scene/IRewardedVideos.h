#pragma once
// What the machine screen's bottom bar asks of the ad manager for its video-bonus button: whether a rewarded
// video can be played now, and to play it. The ad manager implements it and installs itself
// (ServiceSlot<IRewardedVideos>) when it wakes and uninstalls itself when it is destroyed; valid while it lives.
// When the video closes the ad manager marks it viewed in the shared video record and raises "Svr_BonusVideo".
// Main thread only.
//
// Without an ad manager no video is playable and a play request does nothing.

class IRewardedVideos {
public:
    virtual ~IRewardedVideos() = default;

    virtual bool IsVideoPlayable() const { return false; }
    virtual void RewardedVideoPlayAd() {}
};
