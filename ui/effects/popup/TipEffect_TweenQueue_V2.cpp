/*
 * Extends the queue with a per-axis scale track and optional checks that skip targets which are
 * inactive or already at their end value. The play steps of the parent are replaced by filtered
 * loops, while the timing and completion hooks add the new track to what the parent does. The
 * extra maxima thus feed the inherited ShowDelay, and hiding and unloading reach the new
 * completion effects.
 */
#include "ui/effects/popup/TipEffect_TweenQueue_V2.h"

#include <algorithm>

#include "app/text/ExtensionCollections.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace Utils::Effect {
namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// limit accepts a difference of about 0.16 degrees.
constexpr float kSameRotation = 0.999999f;

float Dot(const engine::Quaternion& a, const engine::Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

}  // namespace

void TipEffect_TweenQueue_V2::InitialData() {
    // The parent prepares the shared tracks and clears its own maxima; the two for the per-axis
    // track are not in its list and are cleared here.
    TipEffect_TweenQueue_V1::InitialData();
    enableVScale = TrackOn("VScale", Rects.size(), VScaleStarts.size(), VScaleEnds.size(), VScaleTimes.size(),
                           VScaleDelays.size(), VScaleEases.size());
    enableVScaleCplt = Extension::IsCount(VScaleTipEffects, static_cast<std::int32_t>(Rects.size()));
    curTimeVScale = 0.0f;
    curDelayVScale = 0.0f;
}

void TipEffect_TweenQueue_V2::InitialRects() {
    for (std::size_t i = 0; i < Rects.size(); ++i) {
        engine::RectTransform* rect = Rects[i].get();
        if (rect == nullptr) continue;
        // The active check is opt-in per index: without it an inactive rect is played as well.
        if (Checked(IsRects_CheckActive, i) && !rect->gameObject()->activeSelf()) continue;
        PlayRect(i);
    }
}

bool TipEffect_TweenQueue_V2::PlayScaleOf(std::size_t i, engine::Transform* rect) {
    if (enableScale && ScaleStarts[i] != ScaleEnds[i]) {
        const float end = ScaleEnds[i];
        // Leaving here also skips the per-axis scale below for this target.
        if (Checked(IsScale_CheckAchieve, i) && Same(rect->localScale(), {end, end, end})) return false;
        TweenQueueTracks::PlayScaleOf(i, rect);
    }
    if (enableVScale && !Same(VScaleStarts[i], VScaleEnds[i])) {
        if (Checked(IsVScale_CheckAchieve, i) && Same(rect->localScale(), VScaleEnds[i])) return false;
        // The start scale is set before activation and before the tween is queued, so the object
        // does not appear at its old scale and holds the start value through any delay.
        rect->SetLocalScale(VScaleStarts[i]);
        Activate(rect->gameObject());
        Gather(Track::VScale, VScaleTimes[i], VScaleDelays[i]);
        ToVScale(static_cast<int>(i));
    }
    return true;
}

bool TipEffect_TweenQueue_V2::PlayRotationOf(std::size_t i, engine::Transform* rect) {
    // The enable flag comes first so that the start and end lists are indexed only when the track
    // is on.
    if (enableLRotation && !Same(LRotationStarts[i], LRotationEnds[i]) && Checked(IsLRotation_CheckAchieve, i) &&
        Dot(rect->localRotation(), engine::Quaternion::Euler(LRotationEnds[i])) > kSameRotation) {
        return false;
    }
    return TweenQueueTracks::PlayRotationOf(i, rect);
}

void TipEffect_TweenQueue_V2::ToVScale(int index) {
    const auto i = static_cast<std::size_t>(index);
    Queue(Timed(tween::ScaleTo(Rects[i]->transform(), VScaleEnds[i], VScaleTimes[i]), VScaleTimes, VScaleDelays,
                VScaleEases, i),
          VScaleTipEffects, enableVScaleCplt, i);
}

void TipEffect_TweenQueue_V2::InitialGps() {
    for (std::size_t i = 0; enableAlpha && i < Gps.size(); ++i) {
        const engine::Graphic* graphic = Gps[i].get();
        if (graphic == nullptr) continue;
        if (Checked(IsGps_CheckActive, i) && !graphic->gameObject()->activeSelf()) continue;
        // An element already at its end alpha is left alone; playing it would send it back to the
        // start value and fade it again.
        if (Checked(IsAlpha_CheckAchieve, i) && graphic->color.a == AlphaEnds[i]) continue;
        PlayGraphic(i);
    }
}

void TipEffect_TweenQueue_V2::InitialCgs() {
    for (std::size_t i = 0; enableCgAlpha && i < Cgs.size(); ++i) {
        engine::CanvasGroup* group = Cgs[i].get();
        if (group == nullptr) continue;
        if (Checked(IsCgs_CheckActive, i) && !group->gameObject()->activeSelf()) continue;
        if (Checked(IsCgAlpha_CheckAchieve, i) && group->alpha() == CgAlphaEnds[i]) continue;
        PlayCanvasGroup(i);
    }
}

void TipEffect_TweenQueue_V2::Gather(Track track, float time, float delay) {
    // The parent would fold this track into the uniform scale's maxima; here it gets its own pair.
    if (track != Track::VScale) {
        TipEffect_TweenQueue_V1::Gather(track, time, delay);
        return;
    }
    // This path bypasses the parent, so its guard is repeated.
    if (!EffectComplete || TotalEffectTime != 0.0f) return;
    curTimeVScale = std::max(curTimeVScale, time);
    curDelayVScale = std::max(curDelayVScale, delay);
}

std::vector<float> TipEffect_TweenQueue_V2::TimeMaxima() const {
    std::vector<float> maxima = TipEffect_TweenQueue_V1::TimeMaxima();
    // Without this entry a per-axis scale of 2 s beside tracks of 0.5 s would count as 0.5 in the
    // wait, and EffectComplete would be raised early.
    maxima.push_back(curTimeVScale);
    return maxima;
}

std::vector<float> TipEffect_TweenQueue_V2::DelayMaxima() const {
    std::vector<float> maxima = TipEffect_TweenQueue_V1::DelayMaxima();
    maxima.push_back(curDelayVScale);
    return maxima;
}

void TipEffect_TweenQueue_V2::EachRectCompletion(std::size_t i, const std::function<void(TipEffect&)>& act) const {
    TweenQueueTracks::EachRectCompletion(i, act);
    // Runs after the parent's completions for the same rect, and only where this track has an
    // effect at that index.
    if (HasTip(VScaleTipEffects, enableVScaleCplt, i)) act(*VScaleTipEffects[i]);
}

}  // namespace Utils::Effect
