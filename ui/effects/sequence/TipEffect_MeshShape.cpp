/*
 * Runs one step routine over two edges by binding each edge's fields into a Channel. OnShow turns
 * the ease kinds into curves, rewinds both clocks and then judges whether the arrays can be
 * played, so nothing moves until it has run. Each Update builds fresh Channels; Step advances that
 * edge's clock, finds the current window and writes the eased value into the modifier.
 */
#include "ui/effects/sequence/TipEffect_MeshShape.h"

#include <algorithm>
#include <string>

#include "app/text/ExtensionCollections.h"
#include "app/text/FloatCalc.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace Utils::Effect {

// Settings are copied when a Channel is built, while the arrays and the running state are
// references into the effect. A copied Channel therefore still writes to the same effect, but one
// kept across frames would hold old settings.
struct TipEffect_MeshShape::Channel {
    const char* name;
    bool enable;
    bool isFirstDelay;
    float firstDelay;
    float delay;
    int count;
    const std::vector<float>& starts;
    const std::vector<float>& ends;
    const std::vector<float>& times;
    const std::vector<float>& offsets;
    const std::vector<EasingFunction::Function>& easeFuncs;
    bool playable;
    bool& isFirstEffected;
    int& currentIndex;
    int& currentCount;
    float& currentDelay;
    float& currentTotalTime;
    float& totalTime;
    float& currentTime;
    // Called through a pointer so that the edge's own deltaTime field is recorded together with
    // its clock.
    void (TipEffect_MeshShape::*updateTime)();
    float MeshShapeModifier::*edge;
};

// The initialisers must follow the member order of Channel: two swapped floats or arrays of one
// type would still compile.
TipEffect_MeshShape::Channel TipEffect_MeshShape::Top() {
    return {"top",
            EnableTop,
            IsFirstDelay_Top,
            FirstDelay_Top,
            Delay_Top,
            Count_Top,
            Starts_Top,
            Ends_Top,
            Times_Top,
            Offsets_Top,
            easeFuncs_Top,
            topPlayable_,
            isFirstEffected_Top,
            currentIndex_Top,
            currentCount_Top,
            currentDelay_Top,
            currentTotalTime_Top,
            totalTime_Top,
            currentTime_Top,
            &TipEffect_MeshShape::UpdateTime_Top,
            &MeshShapeModifier::TopScale};
}

TipEffect_MeshShape::Channel TipEffect_MeshShape::Bottom() {
    return {"bottom",
            EnableBottom,
            IsFirstDelay_Bottom,
            FirstDelay_Bottom,
            Delay_Bottom,
            Count_Bottom,
            Starts_Bottom,
            Ends_Bottom,
            Times_Bottom,
            Offsets_Bottom,
            easeFuncs_Bottom,
            bottomPlayable_,
            isFirstEffected_Bottom,
            currentIndex_Bottom,
            currentCount_Bottom,
            currentDelay_Bottom,
            currentTotalTime_Bottom,
            totalTime_Bottom,
            currentTime_Bottom,
            &TipEffect_MeshShape::UpdateTime_Bottom,
            &MeshShapeModifier::BottomScale};
}

namespace {

std::vector<EasingFunction::Function> Curves(const std::vector<EasingFunction::Ease>& eases) {
    std::vector<EasingFunction::Function> curves;
    curves.reserve(eases.size());
    for (EasingFunction::Ease ease : eases) curves.push_back(EasingFunction::GetEasingFunction(ease));
    return curves;
}

// A long frame moves a clock by kMaxStep at most, so a hitch delays the motion instead of skipping
// steps.
float Capped(bool unscaled) {
    const float step = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    return std::min(step, TipEffect::kMaxStep);
}

}  // namespace

// The length of times sets the number of steps; longer companion arrays pass, shorter ones fail,
// and a null curve fails even beyond the last step. A disabled channel is judged too, without a
// log, so it can be enabled while shown and play without another OnShow.
bool TipEffect_MeshShape::Playable(const Channel& channel) const {
    const std::size_t steps = channel.times.size();
    const bool curvesKnown = std::all_of(channel.easeFuncs.begin(), channel.easeFuncs.end(),
                                         [](EasingFunction::Function f) { return f != nullptr; });
    const bool whole = steps > 0 && channel.starts.size() >= steps && channel.ends.size() >= steps &&
                       channel.offsets.size() >= steps && channel.easeFuncs.size() >= steps && curvesKnown;
    if (channel.enable && !whole) {
        engine::Debug::LogError(std::string("TipEffect_MeshShape on ") + name() + ": the " + channel.name +
                                " steps lack entries or name an unknown curve; the channel stays still");
    }
    return whole;
}

void TipEffect_MeshShape::OnShow() {
    TipEffect::OnShow();
    easeFuncs_Top = Curves(Eases_Top);
    easeFuncs_Bottom = Curves(Eases_Bottom);
    for (Channel channel : {Top(), Bottom()}) {
        channel.isFirstEffected = false;
        channel.currentIndex = 0;
        channel.currentTime = 0.0f;
    }
    deltaTime_Top = 0.0f;
    deltaTime_Bottom = 0.0f;
    // Judged after the curves are built, because Playable reads them. Step indexes the arrays on
    // the strength of this result, so they must not shrink while the effect is shown.
    topPlayable_ = Playable(Top());
    bottomPlayable_ = Playable(Bottom());
}

void TipEffect_MeshShape::UpdateTime_Top() {
    deltaTime_Top = Capped(IsTimeUnscale);
    currentTime_Top += deltaTime_Top;
}

void TipEffect_MeshShape::UpdateTime_Bottom() {
    deltaTime_Bottom = Capped(IsTimeUnscale);
    currentTime_Bottom += deltaTime_Bottom;
}

void TipEffect_MeshShape::Update() {
    // Without a modifier both clocks stand still, and Step can rely on having one to write to.
    if (MeshParallelogramN == nullptr && MeshTrapezoidN == nullptr) return;
    Step(Top());
    Step(Bottom());
}

void TipEffect_MeshShape::Step(Channel channel) {
    if (!channel.enable || !channel.playable) return;
    if (channel.count != 0 && channel.currentCount >= channel.count) return;
    (this->*channel.updateTime)();
    const int i = channel.currentIndex;
    // The sums include entry i. With delay 1, times 0.2 and 0.3 and offsets 0.1 and 0, step 0 runs
    // from 1 to 1.3 and step 1 from 1.3 to 1.6.
    channel.totalTime =
        Extension::Sum<float, FloatCalc>(channel.times, i) + Extension::Sum<float, FloatCalc>(channel.offsets, i);
    // isFirstEffected turns true only when a pass ends, so the same delay holds for the whole pass
    // and its windows do not shift midway.
    const float d = channel.isFirstDelay && !channel.isFirstEffected ? channel.firstDelay : channel.delay;
    channel.currentDelay = d;
    channel.currentTotalTime = d + channel.totalTime;
    if (channel.currentTime <= d) return;
    if (channel.currentTime > channel.currentTotalTime) {
        channel.currentIndex = i + 1;
        if (channel.currentIndex >= static_cast<int>(channel.times.size())) {
            // The time beyond the last window is dropped here, whereas between steps the clock
            // runs on and the excess counts toward the next window.
            channel.currentTime = 0.0f;
            channel.currentIndex = 0;
            channel.isFirstEffected = true;
            ++channel.currentCount;
        }
        return;
    }
    const float start = i == 0 ? d
                               : d + Extension::Sum<float, FloatCalc>(channel.times, i - 1) +
                                     Extension::Sum<float, FloatCalc>(channel.offsets, i - 1);
    // In the window from 1.3 to 1.6, a clock at 1.45 gives 0.5.
    const float fraction = (channel.currentTime - start) / (channel.currentTotalTime - start);
    const auto index = static_cast<std::size_t>(i);
    const float value = channel.easeFuncs[index](channel.starts[index], channel.ends[index], fraction);
    MeshShapeModifier* modifier = MeshParallelogramN != nullptr
                                      ? static_cast<MeshShapeModifier*>(MeshParallelogramN.get())
                                      : MeshTrapezoidN.get();
    modifier->*channel.edge = value;
    modifier->SetDirty();
}

}  // namespace Utils::Effect
