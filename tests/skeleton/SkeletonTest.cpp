/*
 * Checks how a SkeletonGraphic plays its animations over time and reports their ends. The
 * animations come from a text of name and length pairs, and the skeleton's state plays them on
 * numbered tracks and calls its complete listeners. Time reaches a skeleton by the engine's frame
 * loop, by Tick, or by Advance with an explicit number of seconds. The tests compare these routes
 * through track times and the fixture's list of completions, then cover malformed input, creation
 * from a template and copying.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TweenManager.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine_test::kFrame;

// The skeletons that Make creates in one test all write to the same list, so it shows completions
// in the order they happened but not which skeleton they came from.
class SkeletonTest : public engine_test::EngineFixture {
protected:
    // A skeleton with "win" (0.5 s) and "idle" (0.2 s), its completions written to `completed`.
    skeleton::SkeletonGraphic* Make(const std::string& name = "Effect") {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* skel = object->AddComponent<skeleton::SkeletonGraphic>();
        skel->animations = "win:0.5, idle:0.2";
        // Registered before a test can add listeners of its own. It captures the fixture, so the
        // skeleton must not complete anything after the fixture is gone.
        skel->state().AddCompleteListener(
            [this](const skeleton::TrackEntry& e) { completed.push_back(e.animationName()); });
        return skel;
    }

    std::vector<std::string> completed;
};

TEST_F(SkeletonTest, CompletesAfterItsLengthAndNotWhileFrozen) {
    skeleton::SkeletonGraphic* skel = Make();
    ASSERT_NE(skel->state().SetAnimation(0, "win", false), nullptr);
    Frames(22);  // 0.489 s
    EXPECT_TRUE(completed.empty());
    // The 23rd frame brings the time to 23/45 = 0.511 s, the first frame past the 0.5 s length.
    Frames(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"win"}));
    Frames(45);  // played once: it holds its last pose and completes no more
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_TRUE(skel->state().GetCurrent(0)->IsComplete());

    // Setting the same animation again starts a new entry at time 0. The track time of exactly 0
    // below therefore shows that neither the 90 frames nor the Tick moved it while frozen.
    skel->state().SetAnimation(0, "win", false);
    skel->freeze = true;
    Frames(90);
    skel->Tick();  // an effect's own update does not move a frozen skeleton either
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(skel->state().GetCurrent(0)->trackTime(), 0.0f);
    skel->freeze = false;
    skel->timeScale = 2.0f;
    // Twelve frames at double speed give 0.533 s of animation, past its 0.5 s; eleven would give
    // 0.489 s and no completion.
    Frames(12);  // 0.267 s at double speed
    EXPECT_EQ(completed, (std::vector<std::string>{"win", "win"}));
}

TEST_F(SkeletonTest, ALoopCompletesAtEveryLoopUntilItsTracksAreCleared) {
    skeleton::SkeletonGraphic* skel = Make();
    skel->state().SetAnimation(0, "idle", true);
    // One step can cross several loop ends: 0.45 s passes those at 0.2 s and 0.4 s, so the
    // listener is called twice in a single Advance.
    skel->Advance(0.45f);
    EXPECT_EQ(completed, (std::vector<std::string>{"idle", "idle"}));
    skel->state().ClearTracks();
    skel->Advance(1.0f);
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_FALSE(skel->state().HasAnimations());
}

TEST_F(SkeletonTest, TheFrameLoopAndAnEffectBothMoveItOnItsOwnClock) {
    skeleton::SkeletonGraphic* game = Make("Game");
    skeleton::SkeletonGraphic* real = Make("Real");
    skeleton::SkeletonGraphic* driven = Make("Driven");
    real->unscaledTime = true;
    driven->autoUpdate = false;
    for (auto* s : {game, real, driven}) s->state().SetAnimation(0, "win", false);

    engine::Time::SetTimeScale(0.0f);
    // With the game's time scale at 0, nine frames add nothing to the scaled skeleton, while the
    // unscaled one gains 9/45 = 0.2 s.
    Frames(9);
    EXPECT_EQ(game->state().GetCurrent(0)->trackTime(), 0.0f);
    EXPECT_NEAR(real->state().GetCurrent(0)->trackTime(), 9 * kFrame, 1e-5f);
    engine::Time::SetTimeScale(1.0f);

    Frames(1);
    // Ten frames have passed by now without moving this one, so a track time of a single frame
    // comes from this call alone.
    driven->Tick();  // driven only by the effect: one frame's time per call
    EXPECT_NEAR(driven->state().GetCurrent(0)->trackTime(), kFrame, 1e-6f);
    game->Tick();  // updated by the loop and by an effect: twice a frame
    EXPECT_NEAR(game->state().GetCurrent(0)->trackTime(), 2 * kFrame, 1e-6f);
}

TEST_F(SkeletonTest, SetupPoseAndListenersThatChangeTheState) {
    skeleton::SkeletonGraphic* skel = Make();
    EXPECT_TRUE(skel->atSetupPose());
    skel->state().SetAnimation(0, "idle", false);
    skel->Advance(0.05f);
    EXPECT_FALSE(skel->atSetupPose());
    // Resetting the pose does not stop the track: no SetAnimation follows, yet "idle" still
    // completes in the Advance of 0.2 s below.
    skel->SetToSetupPose();
    EXPECT_TRUE(skel->atSetupPose());

    int chained = 0;
    int once = 0;
    int onceId = 0;
    // Replaces the track's entry from inside that entry's own completion call. The counter lets
    // just the first "idle" completion chain to "win".
    skel->state().AddCompleteListener([&](const skeleton::TrackEntry& e) {
        if (e.animationName() == "idle" && chained++ == 0) skel->state().SetAnimation(0, "win", false);
    });
    // The id is captured by reference because it is known only once AddCompleteListener has
    // returned. The listener then removes itself while the listeners are being called, and the
    // later completion of "win" must not reach it.
    onceId = skel->state().AddCompleteListener([&](const skeleton::TrackEntry&) {
        ++once;
        skel->state().RemoveCompleteListener(onceId);
    });
    skel->Advance(0.2f);
    EXPECT_EQ(skel->state().GetCurrent(0)->animationName(), "win");
    skel->Advance(0.5f);
    EXPECT_EQ(completed, (std::vector<std::string>{"idle", "win"}));
    EXPECT_EQ(once, 1);
}

TEST_F(SkeletonTest, BadNamesAndDescriptionsAreLoggedAndLeftOut) {
    skeleton::SkeletonGraphic* skel = Make();
    // Two of the six entries hold: "win" and "idle", whose spaces are trimmed. The others lack a
    // length, have a negative one, lack a name, or have a letter after the number.
    skel->animations = "win:0.5, broken, loop:-1, :2, spin:1x, idle : 0.25";
    EXPECT_EQ(skel->data().animationCount(), 2);
    EXPECT_FLOAT_EQ(skel->data().Duration("idle"), 0.25f);
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_EQ(skel->state().SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(skel->state().GetCurrent(0), nullptr);
    // A negative track is refused even for a known animation. With the unknown name above, this
    // brings the four logged problems to six.
    EXPECT_EQ(skel->state().SetAnimation(-1, "win", false), nullptr);
    EXPECT_EQ(problems.size(), 6u);
}

TEST_F(SkeletonTest, TemplatesCreateItAndCopiesStartFresh) {
    // The template below names its component class in text, so the class is declared before that
    // text is read.
    skeleton::DeclareTemplateClasses();
    const auto made = engine::ObjectTemplate::FromText("test", R"({"name": "Effect", "components": [
        {"class": "SkeletonGraphic", "fields": {"animations": "animation2:1", "startingAnimation": "animation2",
                                               "startingLoop": true, "timeScale": 0.5, "color": [1, 1, 1, 0.5]}}]})");
    ASSERT_TRUE(made.has_value());
    engine::GameObject* object = made->Instantiate();
    ASSERT_NE(object, nullptr);
    auto* skel = object->GetComponent<skeleton::SkeletonGraphic>();
    ASSERT_NE(skel, nullptr);
    ASSERT_NE(skel->state().GetCurrent(0), nullptr);
    EXPECT_TRUE(skel->state().GetCurrent(0)->loop());
    EXPECT_EQ(skel->color.a, 0.5f);

    int heard = 0;
    skel->state().AddCompleteListener([&](const skeleton::TrackEntry&) { ++heard; });
    engine::GameObject* copy = engine::GameObject::Instantiate(object);
    auto* copied = copy->GetComponent<skeleton::SkeletonGraphic>();
    EXPECT_EQ(copied->state().completeListenerCount(), 0);
    EXPECT_EQ(copied->timeScale, 0.5f);
    Frames(90);  // 2 s at half speed: one loop each
    // Both skeletons finish a loop in this time, yet the count is one, because the copy did not
    // take over the listener.
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(copied->state().GetCurrent(0)->IsComplete());  // the copy started its own starting animation

    tween::FadeColorAlpha(skel, 0.0f, 0.1f);
    // Five frames are 0.111 s, just past the fade's 0.1 s; four would stop at 0.089 s.
    Frames(5);
    EXPECT_EQ(skel->color.a, 0.0f);
    tween::TweenManager::KillAll();
}

}  // namespace
