/*
 * Runs pop-up effects as cycles on the clock inherited from TipEffect. OnShow sets the first
 * cycle's length in totalTime; Update then advances the clock, acts once currentTime is beyond the
 * delay, and asks IsResetTime whether the cycle is over. Where the first cycle has its own delay,
 * totalTime is set again for the later ones, so the delay tested and the cycle length must change
 * together. TipEffect_HVScale is the exception: it does all its work at show.
 */
#include "ui/effects/cycle/DriverEffects.h"

#include <cmath>

#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/ExtensionScene.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/GraphicTweens.h"
#include "ui/effects/cycle/CycleHelpers.h"

namespace Utils::Effect {
namespace {

using cycle::Draw;

// A range whose squared length is below this is "not set" and keeps the stored value.
constexpr float kUnsetRangeSquared = 0.00001f * 0.00001f;
// A portrait ratio within this of 0 is "not set" and becomes ConfigSceneModel::WrH at its first use.
constexpr float kUnsetRatio = 0.001f;

// The default (0, 0) gives 0 and is not set; (0, 0.5) gives 0.25 and is.
bool IsSet(const engine::Vector2& range) { return range.x * range.x + range.y * range.y >= kUnsetRangeSquared; }

bool IsGameVertical() { return ServiceSlot<IGameScreen>::Get().IsGameVertical(); }

}  // namespace

// ---- TipEffect_PS ---------------------------------------------------------------------------------------------

void TipEffect_PS::StopAll() {
    if (PSBase != nullptr) PSBase->Stop();
    for (const auto& child : PSChildren) {
        if (child != nullptr) child->Stop();
    }
}

void TipEffect_PS::OnShow() {
    TipEffect::OnShow();
    StopAll();
    if (TranBase != nullptr) {
        // Recorded at each show; Unload puts the position back, so the next show does not start
        // from a random offset.
        originalLPos = TranBase->localPosition();
        originalScale = TranBase->localScale();
    }
    // Drawn once a show, not once a cycle, and written over the stored values. This must precede
    // the totalTime sum below, which uses the results.
    if (IsSet(RdmFirstDelay)) FirstDelay_N = Draw(RdmFirstDelay);
    if (IsSet(RdmDelay)) Delay_N = Draw(RdmDelay);
    if (IsSet(RdmTime)) Time_N = Draw(RdmTime);
    isEffecting = isLposRdmed = isScaleRdmed = false;
    isFirst = true;
    totalTime = Time_N + FirstDelay_N;
}

// Needs a non-null PSBase, which Update has checked. isEffecting blocks a second play until the
// cycle ends.
void TipEffect_PS::PlayPS(float currentDelay) {
    if (!(currentTime > currentDelay) || isEffecting) return;
    engine::Transform* t = TranBase.get();
    if (t != nullptr && IsRdmLpos) {
        if (!isLposRdmed) t->SetLocalPosition({originalLPos.x + Draw(RdmLposX), originalLPos.y + Draw(RdmLposY), 0.0f});
        // With IsRdmLposOnInitial the first draw holds for the whole show; otherwise each cycle
        // draws again from the recorded position, so offsets do not add up.
        if (IsRdmLposOnInitial) isLposRdmed = true;
    }
    if (t != nullptr && IsRdmScale) {
        if (!isScaleRdmed) {
            // One draw serves all three axes: a recorded scale of (1, 1, 1) and r = 0.1 give (1.1,
            // 1.1, 1.1).
            const float r = Draw(RdmScale);
            t->SetLocalScale(originalScale + engine::Vector3{r, r, r});
            if (IsFollowHVScale) {
                if (std::fabs(ScaleRatio) <= kUnsetRatio) ScaleRatio = ConfigSceneModel::WrH;
                // Runs after the random scale is set, because that scale is the base it fits to
                // the orientation.
                Extension::TransformAndChilrenScale(t, t->localScale(), ScaleRatio, IsGameVertical(), IsSelfScale);
            }
        }
        if (IsRdmScaleOnInitial) isScaleRdmed = true;
    }
    PSBase->Play(true);
    isEffecting = true;
}

void TipEffect_PS::Update() {
    if (PSBase == nullptr || !IsInitialized) return;
    UpdateTime();
    // Without IsLoop_N neither branch plays after the first cycle, though the clock runs on.
    if (isFirst) {
        PlayPS(FirstDelay_N);
    } else if (IsLoop_N) {
        PlayPS(Delay_N);
    }
    if (IsResetTime()) {
        isEffecting = false;
        isFirst = false;
        // With the default times the first cycle lasts 1 + 1 = 2 and later ones 1 + 2 = 3.
        totalTime = Time_N + Delay_N;
    }
}

void TipEffect_PS::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    if (TranBase != nullptr) TranBase->SetLocalPosition(originalLPos);
    StopAll();
}

// ---- TipEffect_HVScale ----------------------------------------------------------------------------------------

void TipEffect_HVScale::OnShow() {
    TipEffect::OnShow();
    const std::size_t count = Transforms.size();
    if (OriginalScales.empty()) OriginalScales.assign(count, engine::Vector3::one());
    if (Ratios.empty()) Ratios.assign(count, ConfigSceneModel::WrH);
    if (HowChecks.empty()) HowChecks.assign(count, IsGameVertical());
    if (IsScaleSelf.empty()) IsScaleSelf.assign(count, true);
    // The loop indexes all four arrays by Transforms, so a shorter one would be read past its end.
    // Three transforms with two ratios scale nothing at all; longer arrays are accepted.
    // Transforms added after the arrays were filled also end up here.
    if (OriginalScales.size() < count || Ratios.size() < count || HowChecks.size() < count ||
        IsScaleSelf.size() < count) {
        engine::Debug::LogError("TipEffect_HVScale: a scale array holds fewer entries than Transforms; nothing scaled");
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform* t = Transforms[i].get();
        if (t == nullptr) continue;
        Extension::TransformAndChilrenScale(t, OriginalScales[i], Ratios[i], HowChecks[i], IsScaleSelf[i]);
    }
}

// ---- TipEffect_SkelLoop ---------------------------------------------------------------------------------------

void TipEffect_SkelLoop::OnShow() {
    TipEffect::OnShow();
    totalTime = (isFirst ? FirstDelay : FollowDelay) + Duration;
    skeleton::SkeletonGraphic* skel = SgEffect.get();
    if (skel == nullptr) return;
    // The listener holds a Ref instead of `this`, so a completion arriving after this effect is
    // destroyed is ignored.
    engine::Ref<TipEffect_SkelLoop> self(this);
    listeners_.push_back(skel->state().AddCompleteListener([self](const skeleton::TrackEntry& entry) {
        if (TipEffect_SkelLoop* live = self.get()) live->AnimationState_Complete(entry);
    }));
}

void TipEffect_SkelLoop::PlaySkel(float delayTime) {
    if (!(currentTime > delayTime)) return;
    isEffecting = true;
    skeleton::SkeletonGraphic* skel = SgEffect.get();
    if (skel == nullptr) return;
    // Pose and tracks are cleared first, so that nothing of the last cycle's animation carries
    // over into the new one.
    skel->SetToSetupPose();
    skel->state().ClearTracks();
    skel->state().SetAnimation(0, SgEffectName, false);
}

void TipEffect_SkelLoop::Update() {
    if (SgEffect == nullptr) return;
    UpdateTime();
    if (!isEffecting) PlaySkel(isFirst ? FirstDelay : FollowDelay);
    if (IsResetTime()) {
        isEffecting = false;
        // isFirst is not set again at show, so a later show starts with FollowDelay. With
        // FirstDelay 2, FollowDelay 1 and Duration 3, the first cycle lasts 5 and the rest 4.
        if (isFirst) {
            isFirst = false;
            totalTime = FollowDelay + Duration;
        }
    }
}

void TipEffect_SkelLoop::ToFade(float endAlpha, float time, std::int32_t ease) {
    skeleton::SkeletonGraphic* skel = SgEffect.get();
    if (skel == nullptr) return;
    if (time <= 0.0f) {
        skel->color.a = endAlpha;
        return;
    }
    effects::Timed(tween::FadeColorAlpha(skel, endAlpha, time), Timing(time, 0.0f, ease));
}

void TipEffect_SkelLoop::AnimationState_Complete(const skeleton::TrackEntry& trackEntry) {
    // Calling an empty std::function throws, hence the test.
    if (OnSkelComplete) OnSkelComplete(trackEntry.animationName());
}

// Removes one listener, the newest, to match the one added by a show; with none recorded there is
// nothing to remove.
void TipEffect_SkelLoop::Unload(bool isReset) {
    skeleton::SkeletonGraphic* skel = SgEffect.get();
    if (skel != nullptr && !listeners_.empty()) {
        skel->state().RemoveCompleteListener(listeners_.back());
        listeners_.pop_back();
    }
    TipEffect::Unload(isReset);
}

// ---- TipEffect_Shiny ------------------------------------------------------------------------------------------

void TipEffect_Shiny::OnShow() {
    TipEffect::OnShow();
    if (ShineEffect_N != nullptr) ShineEffect_N->SetEffectFactor(0.0f);
    Disable = false;
    // The pause plus one full sweep: Delay 1 and Speed 2 give 1.5.
    totalTime = Delay + 1.0f / Speed;
}

// The count grows first because Counted compares the new number. Only Update calls this, after
// checking the shine for null.
void TipEffect_Shiny::CountRepetition() {
    ++resetTimes;
    Counted();
    if (OnResetTimes) OnResetTimes(resetTimes);
    ShineEffect_N->SetEffectFactor(0.0f);
}

void TipEffect_Shiny::Update() {
    effects::ShineEffect* shine = ShineEffect_N.get();
    // Disable alone does not cut off a sweep under way; updating goes on until the factor is back
    // at 0.
    if (shine == nullptr || (Disable && shine->effectFactor() == 0.0f)) return;
    UpdateTime();
    if (currentTime > DelayInForce()) shine->SetEffectFactor(shine->effectFactor() + deltaTime * SpeedInForce());
    // A sweep and a cycle ending in the same frame count as one repetition.
    if (shine->effectFactor() >= 1.0f || IsResetTime()) CountRepetition();
}

void TipEffect_Shiny::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    Disable = true;
}

void TipEffect_Shiny_V1::OnShow() {
    TipEffect_Shiny::OnShow();
    // Replaces the length the base class has just set from Delay and Speed, so it must come after
    // that call.
    totalTime = FirstDelay + 1.0f / FirstSpeed;
}

void TipEffect_Shiny_V1::Counted() {
    // Count 2 disables at the second repetition; 0 or less sets no limit.
    if (Count > 0 && resetTimes >= Count) Disable = true;
    totalTime = Delay + 1.0f / Speed;
}

void TipEffect_Shiny_V1::Unload(bool isReset) {
    // Skips TipEffect_Shiny::Unload and sets Disable itself; the factor goes to 0 only on a reset.
    TipEffect::Unload(isReset);
    Disable = true;
    if (isReset && ShineEffect_N != nullptr) ShineEffect_N->SetEffectFactor(0.0f);
}

// ---- TipEffect_Transition -------------------------------------------------------------------------------------

void TipEffect_Transition::OnShow() {
    // Returns before the base class's OnShow, so none of the show's set-up runs.
    if (Times == 0) return;
    TipEffect::OnShow();
    if (DissolveEffect_N != nullptr) DissolveEffect_N->SetEffectFactor(StartFactor());
    Disable = false;
    totalTime = FirstDelay + 1.0f / Speed;
}

void TipEffect_Transition::Update() {
    effects::DissolveEffect* dissolve = DissolveEffect_N.get();
    if (dissolve == nullptr) return;
    const float start = StartFactor();
    const float end = 1.0f - start;
    if (Disable && dissolve->effectFactor() == start) return;
    UpdateTime();
    const float delay = resetTimes == 0 ? FirstDelay : Delay;
    const float direction = Factor0T1 ? 1.0f : -1.0f;
    if (currentTime > delay) dissolve->SetEffectFactor(dissolve->effectFactor() + direction * deltaTime * Speed);
    // Compared with >= and <= because a frame's step can carry the factor beyond the end.
    const bool atEnd = Factor0T1 ? dissolve->effectFactor() >= 1.0f : dissolve->effectFactor() <= 0.0f;
    // IsResetTime is asked only once the factor has reached its end, as the first test
    // short-circuits.
    if (!atEnd || !IsResetTime()) return;
    ++resetTimes;
    if (OnResetTimes) OnResetTimes(resetTimes);
    if (Times >= 0 && resetTimes >= Times) Disable = true;
    totalTime = Delay + 1.0f / Speed;
    // Removes any overshoot, leaving the factor exactly on 1 or 0.
    dissolve->SetEffectFactor(end);
}

void TipEffect_Transition::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    Disable = true;
    // Disable together with the start factor is the state in which Update returns early.
    if (DissolveEffect_N != nullptr) DissolveEffect_N->SetEffectFactor(StartFactor());
}

void TipEffect_Transition::SetDissolveColor(const engine::Color& color) {
    if (DissolveEffect_N != nullptr) DissolveEffect_N->effectColor = color;
}

}  // namespace Utils::Effect
