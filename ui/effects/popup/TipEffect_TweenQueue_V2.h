#pragma once
// The third tween queue: the second one with a vector-scale track (VScale: Rects, local scale vector) and
// per-target checks that leave targets alone. A check array that is empty makes no test; otherwise entry i says:
//   IsRects_CheckActive, IsGps_CheckActive, IsCgs_CheckActive   skip the target while its object is inactive
//                                                               (no tween killed, nothing set)
//   IsScale_CheckAchieve, IsVScale_CheckAchieve,                skip the rest of the rect (every later track)
//   IsLRotation_CheckAchieve                                    when it already holds the track's end value
//   IsAlpha_CheckAchieve, IsCgAlpha_CheckAchieve                skip the target when its alpha is already the end
// A skipped target is not restored by Unload(true).

#include <vector>

#include "ui/effects/popup/TipEffect_TweenQueue_V1.h"

namespace Utils::Effect {

class TipEffect_TweenQueue_V2 : public TipEffect_TweenQueue_V1 {
public:
    std::vector<engine::Vector3> VScaleStarts, VScaleEnds;
    Floats VScaleTimes, VScaleDelays;
    Eases VScaleEases;
    Tips VScaleTipEffects;
    bool enableVScale = false;
    float curTimeVScale = 0.0f;
    float curDelayVScale = 0.0f;
    bool enableVScaleCplt = false;
    std::vector<bool> IsRects_CheckActive, IsGps_CheckActive, IsCgs_CheckActive;
    std::vector<bool> IsScale_CheckAchieve, IsVScale_CheckAchieve, IsLRotation_CheckAchieve, IsAlpha_CheckAchieve,
        IsCgAlpha_CheckAchieve;

    void InitialData() override;
    void InitialRects() override;
    void InitialGps() override;
    void InitialCgs() override;
    virtual void ToVScale(int index);

protected:
    bool PlayScaleOf(std::size_t i, engine::Transform* rect) override;
    bool PlayRotationOf(std::size_t i, engine::Transform* rect) override;
    void Gather(Track track, float time, float delay) override;
    std::vector<float> TimeMaxima() const override;
    std::vector<float> DelayMaxima() const override;
    void EachRectCompletion(std::size_t i, const std::function<void(TipEffect&)>& act) const override;

private:
    static bool Checked(const std::vector<bool>& flags, std::size_t i) { return i < flags.size() && flags[i]; }
};

}  // namespace Utils::Effect
