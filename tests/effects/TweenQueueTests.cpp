// The tween-queue effects: which tracks play, completion effects, what hiding and unloading put back.

#include "platform/engine/ui/CanvasGroup.h"
#include "platform/tween/TransformTweens.h"
#include "tests/effects/EffectsFixture.h"
#include "ui/effects/popup/TipEffect_TweenQueue.h"
#include "ui/effects/popup/TipEffect_TweenQueue_V1.h"
#include "ui/effects/popup/TipEffect_TweenQueue_V2.h"

namespace {

using effects_test::EffectsFixture;
using Utils::Effect::TipEffect;
using Utils::Effect::TipEffect_TweenQueue;
using Utils::Effect::TipEffect_TweenQueue_V1;
using Utils::Effect::TipEffect_TweenQueue_V2;

// The queues are driven by parallel arrays: entry i of every track belongs to rect i. A test
// changes single arrays before OnShow, which decides from their lengths which tracks play.
class TweenQueueTest : public EffectsFixture {
protected:
    // A queue over two rects with a scale track (0 -> 1) and a local-position track (start 0, end +100 x).
    template <class Queue>
    Queue* Make() {
        auto* queue = engine::GameObject::Create("Queue")->AddComponent<Queue>();
        for (int i = 0; i < 2; ++i) queue->Rects.emplace_back(UiObject("Rect" + std::to_string(i)));
        queue->ScaleStarts = {0.0f, 0.0f};
        queue->ScaleEnds = {1.0f, 1.0f};
        queue->ScaleTimes = {0.2f, 0.2f};
        queue->ScaleDelays = {0.0f, 0.0f};
        queue->ScaleEases = {1, 1};
        // Two zero vectors, one for each rect, not an empty list.
        queue->LPosStarts = {{}, {}};
        queue->LPosEnds = {{100, 0, 0}, {100, 0, 0}};
        queue->LPosTimes = {0.2f, 0.2f};
        queue->LPosDelays = {0.0f, 0.0f};
        queue->LPosEases = {1, 1};
        return queue;
    }

    // Takes the tracks type the queues have in common, so the same helper serves all three. The
    // index must be below the number of rects.
    engine::Transform* RectOf(Utils::Effect::TweenQueueTracks* queue, int i) {
        return queue->Rects[static_cast<std::size_t>(i)]->transform();
    }

    // Rounds to the nearest whole frame: 0.5 s gives 23 frames, and 0.15 s gives 7, since 6.75 +
    // 0.5 is cut to 7.
    static void Seconds(float s) { Frames(static_cast<int>(s * 45.0f + 0.5f)); }
};

TEST_F(TweenQueueTest, AShortStartsArrayTurnsItsTrackOffForEveryRect) {
    auto* queue = Make<TipEffect_TweenQueue_V1>();
    // One start for two rects. Rect 0 has its entry and still does not scale, because the track is
    // judged as a whole; the position track is not affected.
    queue->ScaleStarts = {0.0f};
    queue->OnShow();
    EXPECT_FALSE(queue->enableScale);
    EXPECT_TRUE(queue->enableLPos);
    Seconds(0.5f);
    EXPECT_EQ(RectOf(queue, 0)->localScale(), engine::Vector3::one());  // untouched
    EXPECT_NEAR(RectOf(queue, 1)->localPosition().x, 100.0f, 1e-3f);
}

TEST_F(TweenQueueTest, ACompletionEffectShowsWhenItsTweenEndsAndAShortListPlaysWithout) {
    auto* queue = Make<TipEffect_TweenQueue_V1>();
    auto* next = engine::GameObject::Create("Next")->AddComponent<TipEffect>();
    next->gameObject()->SetActive(false);
    // The list needs an entry for each rect; a null entry means that nothing follows that rect's
    // tween.
    queue->ScaleTipEffects = {engine::Ref<TipEffect>(next), nullptr};
    queue->ScaleDelays = {0.1f, 0.0f};
    queue->OnShow();
    Seconds(0.2f);
    EXPECT_FALSE(next->IsInitialized);  // delay 0.1 + duration 0.2 not yet over
    // 9 and 7 frames make 0.356 s, past the end at 0.3 s.
    Seconds(0.15f);
    EXPECT_TRUE(next->IsInitialized);
    EXPECT_TRUE(next->gameObject()->activeSelf());

    // Closes the effect again, so that a second show of it could be noticed below.
    next->Unload(true);
    next->OnHide(false);
    queue->ScaleTipEffects = {engine::Ref<TipEffect>(next)};  // one short: not used
    queue->OnShow();
    // Only the completion effects are dropped; the scale track itself plays to its end.
    EXPECT_FALSE(queue->enableScaleCplt);
    Seconds(0.5f);
    EXPECT_FALSE(next->IsInitialized);
    EXPECT_EQ(RectOf(queue, 0)->localScale(), engine::Vector3::one());
}

// The choice between position and anchor is made for each rect. Rect 0 has equal position ends, so
// its anchor track plays; rect 1 has a real move, so its anchor data is ignored.
TEST_F(TweenQueueTest, TargetsWithEqualEndsAreLeftAloneAndPositionExcludesAnchor) {
    auto* queue = Make<TipEffect_TweenQueue_V1>();
    queue->ScaleStarts = {0.5f, 0.0f};
    queue->ScaleEnds = {0.5f, 1.0f};
    queue->LPosEnds = {{}, {100, 0, 0}};
    queue->AnchorStarts = {{}, {}};
    queue->AnchorEnds = {{0, 40}, {0, 40}};
    queue->AnchorTimes = {0.2f, 0.2f};
    queue->AnchorDelays = {0.0f, 0.0f};
    queue->AnchorEases = {1, 1};
    // A scale that is neither the start nor the end of the track, so even writing the start value
    // would show.
    RectOf(queue, 0)->SetLocalScale({2, 2, 2});
    queue->OnShow();
    Seconds(0.5f);
    EXPECT_EQ(RectOf(queue, 0)->localScale(), (engine::Vector3{2, 2, 2}));  // start equals end: untouched
    EXPECT_NEAR(queue->Rects[0]->anchoredPosition.y, 40.0f, 1e-3f);         // no position step: anchored
    EXPECT_NEAR(queue->Rects[1]->anchoredPosition.y, 0.0f, 1e-6f);          // position step: never anchored
    EXPECT_NEAR(RectOf(queue, 1)->localPosition().x, 100.0f, 1e-3f);
}

TEST_F(TweenQueueTest, TheFirstQueuePutsRectsBackWhenHiddenTheSecondOnlyOnUnloadWithReset) {
    auto* first = Make<TipEffect_TweenQueue>();
    first->OnShow();
    Seconds(0.5f);
    first->OnHide(false);
    // Hiding alone restores the position here, without an unload.
    EXPECT_EQ(RectOf(first, 0)->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(RectOf(first, 0)->localScale(), engine::Vector3::one());  // scale stays at its end

    auto* second = Make<TipEffect_TweenQueue_V1>();
    second->OnShow();
    Seconds(0.5f);
    second->OnHide(false);
    EXPECT_NEAR(RectOf(second, 0)->localPosition().x, 100.0f, 1e-3f);
    // Neither the hide nor an unload without reset moves the rects; only Unload(true) does.
    second->Unload(false);
    EXPECT_NEAR(RectOf(second, 0)->localPosition().x, 100.0f, 1e-3f);
    second->Unload(true);
    EXPECT_EQ(RectOf(second, 0)->localPosition(), engine::Vector3::zero());
}

TEST_F(TweenQueueTest, UnloadWithResetPutsAlphasBack) {
    auto* queue = Make<TipEffect_TweenQueue_V1>();
    engine::RectTransform* picture = UiObject("Picture");
    auto* image = picture->gameObject()->AddComponent<engine::Image>();
    image->color = {1, 0, 0, 0.8f};
    auto* group = picture->gameObject()->AddComponent<engine::CanvasGroup>();
    // The graphic and canvas group tracks are measured against their own target lists, so one
    // entry each is enough although the queue has two rects.
    queue->Gps = {engine::Ref<engine::Graphic>(image)};
    queue->AlphaStarts = {0.0f};
    queue->AlphaEnds = {0.5f};
    queue->AlphaTimes = {0.1f};
    queue->AlphaDelays = {0.0f};
    queue->AlphaEases = {1};
    queue->Cgs = {engine::Ref<engine::CanvasGroup>(group)};
    queue->CgAlphaStarts = {1.0f};
    queue->CgAlphaEnds = {0.2f};
    queue->CgAlphaTimes = {0.1f};
    queue->CgAlphaDelays = {0.0f};
    queue->CgAlphaEases = {1};
    queue->OnShow();
    Seconds(0.3f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    // Fading changes the alpha and leaves the colour as it was.
    EXPECT_EQ(image->color.r, 1.0f);
    queue->Unload(false);
    EXPECT_NEAR(group->alpha(), 0.2f, 1e-4f);
    // Each show remembers the alphas it finds. This one finds 0.5 and 0.2, left by the first run,
    // so the reset goes back to those and not to the original 0.8 and 1.
    queue->OnShow();
    Seconds(0.3f);
    queue->Unload(true);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);  // the alpha before the last show
    EXPECT_NEAR(group->alpha(), 0.2f, 1e-4f);
}

// The game clock is stopped for the whole test, so the notification must run on real time.
TEST_F(TweenQueueTest, TheFinishNotificationFollowsTheTotalTimeOrTheLongestTrack) {
    auto* queue = Make<TipEffect_TweenQueue_V1>();
    int finished = 0;
    queue->EffectComplete = [&](TipEffect*) { ++finished; };
    queue->TotalEffectTime = 0.8f;
    engine::Time::SetTimeScale(0.0f);
    queue->OnShow();
    Frames(35);  // 0.78 s
    EXPECT_EQ(finished, 0);
    // 37 frames are 0.82 s, past the total of 0.8 s.
    Frames(2);
    EXPECT_EQ(finished, 1);

    queue->TotalEffectTime = 0.0f;
    // The length is the longest time plus the longest delay, even from different rects: 0.5 + 0.2
    // = 0.7 s. Taken rect by rect, the longest would be only 0.5 + 0.1 = 0.6 s, and the check
    // after 31 frames (0.69 s) would fail.
    queue->ScaleTimes = {0.3f, 0.5f};
    queue->ScaleDelays = {0.2f, 0.1f};
    queue->OnShow();  // 0.5 + 0.2 = 0.7 s
    Frames(31);
    EXPECT_EQ(finished, 1);
    Frames(2);
    EXPECT_EQ(finished, 2);
}

// Each check is switched on for one rect only: rect 0 is skipped for being inactive, rect 1 for
// already having its end scale.
TEST_F(TweenQueueTest, TheThirdQueueSkipsInactiveTargetsAndTargetsAlreadyThere) {
    auto* queue = Make<TipEffect_TweenQueue_V2>();
    queue->IsRects_CheckActive = {true, false};
    queue->IsScale_CheckAchieve = {false, true};
    RectOf(queue, 0)->gameObject()->SetActive(false);
    RectOf(queue, 1)->SetLocalScale({1, 1, 1});  // already at its end scale
    // A tween from outside the queue, long enough to be still running when the count is read. It
    // shows that a skipped rect keeps the tweens it already has.
    tween::ScaleTo(RectOf(queue, 0), 3.0f, 10.0f);
    queue->OnShow();
    EXPECT_FALSE(RectOf(queue, 0)->gameObject()->activeSelf());
    EXPECT_EQ(tween::TweenManager::ActiveCount(RectOf(queue, 0)), 1);  // not killed
    Seconds(0.5f);
    EXPECT_EQ(RectOf(queue, 1)->localPosition(), engine::Vector3::zero());  // the rest of the rect skipped too
    queue->Unload(true);
    EXPECT_EQ(RectOf(queue, 1)->localPosition(), engine::Vector3::zero());

    auto* vector = Make<TipEffect_TweenQueue_V2>();
    // Makes the plain scale start equal to its end, so that track has nothing to do and the vector
    // scale decides the result.
    vector->ScaleStarts = {1.0f, 1.0f};
    vector->VScaleStarts = {{1, 1, 1}, {1, 1, 1}};
    vector->VScaleEnds = {{2, 3, 1}, {2, 3, 1}};
    vector->VScaleTimes = {0.1f, 0.1f};
    vector->VScaleDelays = {0.0f, 0.0f};
    vector->VScaleEases = {1, 1};
    vector->OnShow();
    Seconds(0.3f);
    EXPECT_EQ(RectOf(vector, 1)->localScale(), (engine::Vector3{2, 3, 1}));
}

TEST_F(TweenQueueTest, ATrackShortOfTimesIsOffInsteadOfReadingPastItsEnd) {
    auto* queue = Make<TipEffect_TweenQueue>();
    // Here the starts are complete and the times are short, the counterpart of the short starts
    // array tested above. The whole track is switched off, and the position track still reaches
    // its end.
    queue->ScaleTimes = {0.2f};  // bad scene data: logged
    queue->OnShow();
    EXPECT_FALSE(queue->enableScale);
    EXPECT_TRUE(queue->enableLPos);
    Seconds(0.5f);
    EXPECT_NEAR(RectOf(queue, 1)->localPosition().x, 100.0f, 1e-3f);
}

}  // namespace
