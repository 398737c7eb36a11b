#pragma once
// Animates the top and bottom edge factors of a mesh-shape modifier (the parallelogram when set, else the
// trapezoid), one channel per edge, computing each value itself every frame through EasingFunction curves on a
// clock of its own per channel (capped at 0.05 s, real time unless IsTimeUnscale is off); it uses no tweens and
// not the base clock.
//
// A pass of a channel: wait the pass delay (FirstDelay on the first pass after a show when IsFirstDelay, else
// Delay), then play the steps in order; step i's window is its time plus its offset, and its value is
// curve_i(Starts[i], Ends[i], fraction of the window), written to the modifier's edge factor (and the modifier
// marked dirty). On the first frame beyond a step's window the next step begins and nothing is written; after the
// last step the pass ends and the next one begins from time 0. Count passes in all (0: endless); no operation
// clears the pass counters, so a used-up channel stays still for the life of the object.
// A channel whose arrays do not hold its steps, or whose curve kind is unknown, stays still (logged once a show).

#include <vector>

#include "platform/engine/core/Ref.h"
#include "ui/effects/curves/EasingFunction.h"
#include "ui/effects/mesh/MeshShapeModifier.h"
#include "ui/effects/popup/TipEffect.h"

namespace Utils::Effect {

class TipEffect_MeshShape : public TipEffect {
public:
    using TipEffect::OnShow;

    engine::Ref<MeshParallelogram> MeshParallelogramN;
    engine::Ref<MeshTrapezoid> MeshTrapezoidN;

    bool EnableTop = false;
    bool IsFirstDelay_Top = false;
    float FirstDelay_Top = 0.0f;
    float Delay_Top = 0.0f;
    int Count_Top = 0;
    std::vector<float> Starts_Top;
    std::vector<float> Ends_Top;
    std::vector<float> Times_Top;
    std::vector<float> Offsets_Top;
    std::vector<EasingFunction::Ease> Eases_Top;
    std::vector<EasingFunction::Function> easeFuncs_Top;

    bool EnableBottom = false;
    bool IsFirstDelay_Bottom = false;
    float FirstDelay_Bottom = 0.0f;
    float Delay_Bottom = 0.0f;
    int Count_Bottom = 0;
    std::vector<float> Starts_Bottom;
    std::vector<float> Ends_Bottom;
    std::vector<float> Times_Bottom;
    std::vector<float> Offsets_Bottom;
    std::vector<EasingFunction::Ease> Eases_Bottom;
    std::vector<EasingFunction::Function> easeFuncs_Bottom;

    bool isFirstEffected_Top = false;
    int currentIndex_Top = 0;
    int currentCount_Top = 0;
    float currentDelay_Top = 0.0f;
    float currentTotalTime_Top = 0.0f;
    float totalTime_Top = 0.0f;
    float deltaTime_Top = 0.0f;
    float currentTime_Top = 0.0f;

    bool isFirstEffected_Bottom = false;
    int currentIndex_Bottom = 0;
    int currentCount_Bottom = 0;
    float currentDelay_Bottom = 0.0f;
    float currentTotalTime_Bottom = 0.0f;
    float totalTime_Bottom = 0.0f;
    float deltaTime_Bottom = 0.0f;
    float currentTime_Bottom = 0.0f;

    void OnShow() override;
    void Update() override;
    void UpdateTime_Top();
    void UpdateTime_Bottom();

private:
    struct Channel;
    Channel Top();
    Channel Bottom();
    void Step(Channel channel);
    bool Playable(const Channel& channel) const;

    // Set by OnShow: the channels' arrays hold their steps. Before the first show nothing plays.
    bool topPlayable_ = false;
    bool bottomPlayable_ = false;
};

}  // namespace Utils::Effect
