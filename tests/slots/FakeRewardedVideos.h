#pragma once
// A rewarded-video service for tests: a video is playable while `playable` is set, and each play is counted.

#include "slots/scene/IRewardedVideos.h"

class FakeRewardedVideos : public IRewardedVideos {
public:
    bool IsVideoPlayable() const override { return playable; }
    void RewardedVideoPlayAd() override { ++plays; }
    bool playable = true;
    int plays = 0;
};
