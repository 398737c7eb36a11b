/*
 * Turns the designer's parallel arrays into running tweens. PrepareTracks goes first: it sizes the
 * bookkeeping and decides which tracks are on, and the play functions index the arrays on the
 * strength of those flags. Playing a target means putting it at its start value, activating it,
 * reporting time and delay through Gather, and calling the matching To function, which builds the
 * tween, times it and hangs the completion effect on it. The rest positions and played marks
 * stored on the way are what RestorePositions later works from.
 */
#include "ui/effects/popup/TweenQueueTracks.h"

#include <string>

#include "app/text/ExtensionCollections.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace Utils::Effect {
namespace {

constexpr float kSameSquared = 0.00001f * 0.00001f;

}  // namespace

bool TweenQueueTracks::Same(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    // A NaN component makes this comparison false, so such vectors count as different and their
    // track plays.
    return d.x * d.x + d.y * d.y + d.z * d.z < kSameSquared;
}

bool TweenQueueTracks::Same(const engine::Vector2& a, const engine::Vector2& b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < kSameSquared;
}

// Starts or Ends of the wrong length switch the track off silently, because an unused track simply
// leaves them empty. With 3 targets, 0 starts is quiet, while 3 starts, 3 ends and 2 times is
// logged. Surplus times, delays or eases are accepted.
bool TweenQueueTracks::TrackOn(const char* track, std::size_t targets, std::size_t starts, std::size_t ends,
                               std::size_t times, std::size_t delays, std::size_t eases) const {
    if (starts != targets || ends != targets) return false;
    if (times < targets || delays < targets || eases < targets) {
        engine::Debug::LogError(std::string("TweenQueue on ") + name() + ": the " + track +
                                " track lacks times, delays or eases for its targets; the track is off");
        return false;
    }
    return true;
}

// Also wipes the played marks, so RestorePositions moves nothing afterwards until a position track
// has played again. Run it again after changing the target lists, since the arrays here are
// indexed like them.
void TweenQueueTracks::PrepareTracks() {
    const std::size_t rects = Rects.size();
    originalLPos.assign(rects, engine::Vector3{});
    originalAnchor.assign(rects, engine::Vector2{});
    lposPlayed_.assign(rects, false);
    anchorPlayed_.assign(rects, false);
    alphaPlayed_.assign(Gps.size(), false);
    cgAlphaPlayed_.assign(Cgs.size(), false);
    enableScale = TrackOn("Scale", rects, ScaleStarts.size(), ScaleEnds.size(), ScaleTimes.size(), ScaleDelays.size(),
                          ScaleEases.size());
    enableLRotation = TrackOn("LRotation", rects, LRotationStarts.size(), LRotationEnds.size(), LRotationTimes.size(),
                              LRotationDelays.size(), LRotationEases.size());
    enableLPos = TrackOn("LPos", rects, LPosStarts.size(), LPosEnds.size(), LPosTimes.size(), LPosDelays.size(),
                         LPosEases.size());
    enableAnchor = TrackOn("Anchor", rects, AnchorStarts.size(), AnchorEnds.size(), AnchorTimes.size(),
                           AnchorDelays.size(), AnchorEases.size());
    enableAlpha = TrackOn("Alpha", Gps.size(), AlphaStarts.size(), AlphaEnds.size(), AlphaTimes.size(),
                          AlphaDelays.size(), AlphaEases.size());
    enableCgAlpha = TrackOn("CgAlpha", Cgs.size(), CgAlphaStarts.size(), CgAlphaEnds.size(), CgAlphaTimes.size(),
                            CgAlphaDelays.size(), CgAlphaEases.size());
    const auto count = [](std::size_t n) { return static_cast<std::int32_t>(n); };
    // Worked out independently of the track flags: a track that is off can still have its
    // completion flag set, and EachRectCompletion goes by the completion flag alone.
    enableScaleCplt = Extension::IsCount(ScaleTipEffects, count(rects));
    enableLRotationCplt = Extension::IsCount(LRotationTipEffects, count(rects));
    enableLPosCplt = Extension::IsCount(LPosTipEffects, count(rects));
    enableAnchorCplt = Extension::IsCount(AnchorTipEffects, count(rects));
    enableAlphaCplt = Extension::IsCount(AlphaTipEffects, count(Gps.size()));
    enableCgAlphaCplt = Extension::IsCount(CgAlphaTipEffects, count(Cgs.size()));
}

std::shared_ptr<tween::Tween> TweenQueueTracks::Timed(std::shared_ptr<tween::Tween> made, const Floats& times,
                                                      const Floats& delays, const Eases& eases, std::size_t i) const {
    // The qualifier is required: a plain Timed would find this member and not the function in
    // effects. The indexing is unchecked and relies on TrackOn having accepted the track.
    return effects::Timed(std::move(made), {times[i], delays[i], eases[i], IsTimeUnscale});
}

// A null entry is allowed and means that this target has nothing to show next.
bool TweenQueueTracks::HasTip(const Tips& tips, bool used, std::size_t i) {
    return used && i < tips.size() && tips[i] != nullptr;
}

void TweenQueueTracks::Queue(const std::shared_ptr<tween::Tween>& tween, const Tips& tips, bool used, std::size_t i) {
    if (tween == nullptr || !HasTip(tips, used, i)) return;
    engine::Ref<TipEffect> self(this);
    engine::Ref<TipEffect> next = tips[i];
    // The callback runs long after this call, so it holds Ref handles and asks for the effect
    // again at that moment; if the effect is gone or has no OnShowComplete, nothing is called.
    tween->OnComplete([self, next] {
        TipEffect* live = self.get();
        if (live != nullptr && live->OnShowComplete) live->OnShowComplete(next.get());
    });
}

void TweenQueueTracks::Activate(engine::GameObject* object) {
    if (object != nullptr && !object->activeSelf()) object->SetActive(true);
}

// Sets no start value and tests nothing: PlayScaleOf has done both by the time it calls this.
void TweenQueueTracks::ToScale(int index) {
    const auto i = static_cast<std::size_t>(index);
    const float end = ScaleEnds[i];
    Queue(Timed(tween::ScaleTo(Rects[i]->transform(), end, ScaleTimes[i]), ScaleTimes, ScaleDelays, ScaleEases, i),
          ScaleTipEffects, enableScaleCplt, i);
}

void TweenQueueTracks::ToLocalRotate(int index) {
    const auto i = static_cast<std::size_t>(index);
    Queue(Timed(tween::LocalRotateTo(Rects[i]->transform(), LRotationEnds[i], LRotationTimes[i]), LRotationTimes,
                LRotationDelays, LRotationEases, i),
          LRotationTipEffects, enableLRotationCplt, i);
}

void TweenQueueTracks::ToLocalMove(int index) {
    const auto i = static_cast<std::size_t>(index);
    // The end is an offset, so originalLPos[i] must be recorded first. With rest (100, 50, 0),
    // start (0, -30, 0) and end zero, the rect moves from (100, 20, 0) back to (100, 50, 0).
    Queue(Timed(tween::LocalMoveTo(Rects[i]->transform(), originalLPos[i] + LPosEnds[i], LPosTimes[i]), LPosTimes,
                LPosDelays, LPosEases, i),
          LPosTipEffects, enableLPosCplt, i);
}

void TweenQueueTracks::ToAnchorPos(int index) {
    const auto i = static_cast<std::size_t>(index);
    Queue(Timed(tween::AnchorPosTo(Rects[i].get(), originalAnchor[i] + AnchorEnds[i], AnchorTimes[i]), AnchorTimes,
                AnchorDelays, AnchorEases, i),
          AnchorTipEffects, enableAnchorCplt, i);
}

void TweenQueueTracks::ToFade(int index) {
    const auto i = static_cast<std::size_t>(index);
    Queue(
        Timed(tween::FadeColorAlpha(Gps[i].get(), AlphaEnds[i], AlphaTimes[i]), AlphaTimes, AlphaDelays, AlphaEases, i),
        AlphaTipEffects, enableAlphaCplt, i);
}

void TweenQueueTracks::ToCgFade(int index) {
    const auto i = static_cast<std::size_t>(index);
    Queue(Timed(tween::FadeTo(Cgs[i].get(), CgAlphaEnds[i], CgAlphaTimes[i]), CgAlphaTimes, CgAlphaDelays, CgAlphaEases,
                i),
          CgAlphaTipEffects, enableCgAlphaCplt, i);
}

bool TweenQueueTracks::PlayScaleOf(std::size_t i, engine::Transform* rect) {
    // The flag is tested first because the arrays may be too short when the track is off. True
    // here means that the track has nothing to do and PlayRect goes on to the next one.
    if (!enableScale || ScaleStarts[i] == ScaleEnds[i]) return true;
    const float start = ScaleStarts[i];
    // Set before activation, so that an object being switched on does not appear at its old scale.
    rect->SetLocalScale({start, start, start});
    Activate(rect->gameObject());
    Gather(Track::Scale, ScaleTimes[i], ScaleDelays[i]);
    ToScale(static_cast<int>(i));
    return true;
}

bool TweenQueueTracks::PlayRotationOf(std::size_t i, engine::Transform* rect) {
    if (!enableLRotation || Same(LRotationStarts[i], LRotationEnds[i])) return true;
    rect->SetLocalEulerAngles(LRotationStarts[i]);
    Activate(rect->gameObject());
    Gather(Track::LRotation, LRotationTimes[i], LRotationDelays[i]);
    ToLocalRotate(static_cast<int>(i));
    return true;
}

// Both tracks move the same rect, so at most one is started: LPos returns before Anchor is
// considered. Equal but non-zero offsets still play, since only a pair of zero offsets counts as
// unused.
void TweenQueueTracks::PlayPositionOf(std::size_t i, engine::RectTransform* rect) {
    engine::Transform* t = rect->transform();
    if (enableLPos && !(Same(LPosStarts[i], {}) && Same(LPosEnds[i], {}))) {
        // The rest position is whatever the rect holds now, so it must be read before the start
        // offset is added.
        originalLPos[i] = t->localPosition();
        t->SetLocalPosition(originalLPos[i] + LPosStarts[i]);
        Activate(rect->gameObject());
        Gather(Track::LPos, LPosTimes[i], LPosDelays[i]);
        lposPlayed_[i] = true;
        ToLocalMove(static_cast<int>(i));
        return;
    }
    if (enableAnchor && !(Same(AnchorStarts[i], {}) && Same(AnchorEnds[i], {}))) {
        originalAnchor[i] = rect->anchoredPosition;
        rect->anchoredPosition = originalAnchor[i] + AnchorStarts[i];
        Activate(rect->gameObject());
        Gather(Track::Anchor, AnchorTimes[i], AnchorDelays[i]);
        anchorPlayed_[i] = true;
        ToAnchorPos(static_cast<int>(i));
    }
}

void TweenQueueTracks::PlayRect(std::size_t i) {
    engine::RectTransform* rect = Rects[i].get();
    if (rect == nullptr) return;
    // Old tweens on the rect have to end before new start values are written. One kill serves all
    // the tracks; killing again between them would end the tween the previous track has just
    // started.
    tween::TweenManager::Kill(rect->transform());
    if (!PlayScaleOf(i, rect->transform())) return;
    if (!PlayRotationOf(i, rect->transform())) return;
    PlayPositionOf(i, rect);
}

void TweenQueueTracks::PlayGraphic(std::size_t i) {
    engine::Graphic* graphic = Gps[i].get();
    // Must come before the next line overwrites the alpha, or a subclass would record the start
    // value as the original. Entry i has to be non-null here.
    RecordAlpha(i);
    graphic->color.a = AlphaStarts[i];
    tween::TweenManager::Kill(graphic);
    Activate(graphic->gameObject());
    Gather(Track::Alpha, AlphaTimes[i], AlphaDelays[i]);
    alphaPlayed_[i] = true;
    ToFade(static_cast<int>(i));
}

void TweenQueueTracks::PlayCanvasGroup(std::size_t i) {
    engine::CanvasGroup* group = Cgs[i].get();
    RecordCgAlpha(i);
    group->SetAlpha(CgAlphaStarts[i]);
    // The kill has to precede ToCgFade, otherwise it would take the new fade with it.
    tween::TweenManager::Kill(group);
    Activate(group->gameObject());
    Gather(Track::CgAlpha, CgAlphaTimes[i], CgAlphaDelays[i]);
    cgAlphaPlayed_[i] = true;
    ToCgFade(static_cast<int>(i));
}

void TweenQueueTracks::EachRectCompletion(std::size_t i, const std::function<void(TipEffect&)>& act) const {
    // Pointers to the lists avoid copying them. HasTip filters out null entries, so the reference
    // given to act is valid.
    for (const auto& [tips, used] :
         {std::pair{&ScaleTipEffects, enableScaleCplt}, std::pair{&LRotationTipEffects, enableLRotationCplt},
          std::pair{&LPosTipEffects, enableLPosCplt}, std::pair{&AnchorTipEffects, enableAnchorCplt}}) {
        if (HasTip(*tips, used, i)) act(*(*tips)[i]);
    }
}

// Kills by the same keys the play functions use: the transform for a rect, the component itself
// for a graphic or group.
void TweenQueueTracks::KillTargets() const {
    for (const auto& rect : Rects) {
        if (rect != nullptr) tween::TweenManager::Kill(rect->transform());
    }
    for (const auto& graphic : Gps) {
        if (graphic != nullptr) tween::TweenManager::Kill(graphic.get());
    }
    for (const auto& group : Cgs) {
        if (group != nullptr) tween::TweenManager::Kill(group.get());
    }
}

void TweenQueueTracks::RestorePositions() {
    // The second bound covers a call before PrepareTracks, when the marks are still empty, and
    // rects added since. Tweens are not stopped here, so one still running would move the rect
    // away again.
    for (std::size_t i = 0; i < Rects.size() && i < lposPlayed_.size(); ++i) {
        engine::RectTransform* rect = Rects[i].get();
        if (rect == nullptr) continue;
        if (lposPlayed_[i]) {
            rect->transform()->SetLocalPosition(originalLPos[i]);
        } else if (anchorPlayed_[i]) {
            rect->anchoredPosition = originalAnchor[i];
        }
    }
}

}  // namespace Utils::Effect
