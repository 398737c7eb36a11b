// The state-machine animation, stepped frame by frame at 45 frames per second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animator/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine_test::kFrame;

// Writes "enter name@layer" and "exit name@layer t" lines, t the normalised time at the exit.
class Journal : public animator::StateMachineBehaviour {
public:
    // The vector is held by reference and must outlive the behaviour, which still writes an exit
    // line when its object is destroyed.
    Journal(std::vector<std::string>& lines, std::string name) : lines_(lines), name_(std::move(name)) {}
    void OnStateEnter(animator::Animator*, const animator::AnimatorStateInfo& info, int layer) override {
        EXPECT_TRUE(info.IsName(name_));
        EXPECT_EQ(info.normalizedTime, 0.0f);
        lines_.push_back("enter " + name_ + "@" + std::to_string(layer));
    }
    void OnStateExit(animator::Animator*, const animator::AnimatorStateInfo& info, int layer) override {
        EXPECT_TRUE(info.IsName(name_));
        char at[16];
        // One decimal hides single frames: one frame of a one-second state is 0.02 and prints as
        // 0.0, so these lines cannot tell zero frames from one.
        std::snprintf(at, sizeof at, "%.1f", info.normalizedTime);
        lines_.push_back("exit " + name_ + "@" + std::to_string(layer) + " " + at);
    }

private:
    std::vector<std::string>& lines_;
    std::string name_;
};

class AnimatorTest : public engine_test::EngineFixture {
protected:
    // The states text is set only after the component is added, so it has to be read later than
    // that. Journaled already needs the states before any frame has run.
    animator::Animator* Make(const std::string& states, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create("Flash");
        object->SetActive(active);
        auto* made = object->AddComponent<animator::Animator>();
        made->states = states;
        return made;
    }
    void Journaled(animator::Animator* animator, const std::vector<std::string>& names) {
        // ASSERT_NE leaves only this helper, not the calling test, so a failed registration shows
        // up as a failure here followed by missing journal lines.
        for (const auto& name : names) ASSERT_NE(animator->AddBehaviour<Journal>(name, lines, name), nullptr);
    }

    std::vector<std::string> lines;
};

TEST_F(AnimatorTest, EntersTheDefaultStateAndHandsOverAtTheEndOfAState) {
    // An entry reads name:seconds, with ":loop" to repeat and "> name" for the state that follows.
    // The first entry is the default state unless defaultState names another.
    animator::Animator* flash = Make("idle:1:loop, kuang_1_1:0.41 > idle");
    Journaled(flash, {"idle", "kuang_1_1"});
    Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"enter idle@0"}));
    flash->Play("kuang_1_1");
    EXPECT_EQ(flash->CurrentStateName(), "idle");  // taken at the next update
    Frames(1);
    EXPECT_EQ(flash->CurrentStateName(), "kuang_1_1");
    Frames(18);  // 0.4 s of 0.41
    EXPECT_EQ(flash->CurrentStateName(), "kuang_1_1");
    // The frame that enters a state does not advance it, so the 18 frames after the entry count in
    // full: 0.4 / 0.41 is 0.976, just short of the end.
    EXPECT_NEAR(flash->GetCurrentAnimatorStateInfo(0).normalizedTime, 18 * kFrame / 0.41f, 1e-4f);
    // The 19th frame brings 0.422 s, past 0.41, and the hand-over to idle is entered within that
    // same frame.
    Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"enter idle@0", "exit idle@0 0.0", "enter kuang_1_1@0",
                                               "exit kuang_1_1@0 1.0", "enter idle@0"}));
    // A loop plays round and round and never leaves by itself.
    Frames(200);
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_TRUE(flash->GetCurrentAnimatorStateInfo(0).loop);
    // 200 frames are 4.44 s of a one-second loop. The normalised time counts finished rounds and
    // does not wrap back to 0.
    EXPECT_GT(flash->GetCurrentAnimatorStateInfo(0).normalizedTime, 4.0f);
}

TEST_F(AnimatorTest, SwitchedOffItLeavesItsStateAndOnAgainStartsOverWhatItWasAsked) {
    animator::Animator* flash = Make("idle:1:loop, kuang_002:1.5");
    Journaled(flash, {"idle", "kuang_002"});
    // Switched off before its first frame, the animator never enters the default state, hence the
    // empty journal.
    flash->SetEnabled(false);
    Frames(3);
    EXPECT_TRUE(lines.empty());
    // Switched on and asked at once: the asked state is entered, not the default one.
    flash->SetEnabled(true);
    flash->Play("kuang_002");
    Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"enter kuang_002@0"}));
    Frames(90);  // played once: it holds its last pose
    EXPECT_EQ(flash->CurrentStateName(), "kuang_002");
    // The exit is written during this call, with no frame in between. The time keeps growing while
    // the last pose is held: 2 s over 1.5 s gives 1.33.
    flash->SetEnabled(false);
    EXPECT_EQ(lines.back(), "exit kuang_002@0 1.3");  // 90 frames of 1.5 s: held past its end
    EXPECT_EQ(flash->CurrentStateName(), "");
    // The earlier Play was used up when its state was entered, so this time the animator starts
    // from the default state.
    flash->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(lines.back(), "enter idle@0");
    // Destroyed while playing, it leaves its state too.
    engine::Object::Destroy(flash->gameObject());
    Frames(1);
    EXPECT_EQ(lines.back(), "exit idle@0 0.0");
}

TEST_F(AnimatorTest, GameTimeStandsWithTheClockUnlessItPlaysOnRealTime) {
    animator::Animator* game = Make("win:0.5 > idle, idle:1:loop", true);
    animator::Animator* real = Make("win:0.5 > idle, idle:1:loop", true);
    real->unscaledTime = true;
    game->Play("win");
    real->Play("win");
    // This frame enters "win" on both while the clock still runs. Since entering does not advance
    // the state, the stopped one can be compared with exactly 0 below.
    Frames(1);
    engine::Time::SetTimeScale(0.0f);
    // One real second passes, twice the length of "win", so only the animator on unscaled time
    // moves on to idle.
    Frames(45);
    EXPECT_EQ(game->CurrentStateName(), "win");
    EXPECT_EQ(game->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(real->CurrentStateName(), "idle");
    engine::Time::SetTimeScale(1.0f);
    game->speed = 2.0f;
    // Double speed plays 0.533 s of the 0.5 s state; at normal speed 0.267 s would leave it in
    // "win".
    Frames(12);  // 0.267 s at double speed
    EXPECT_EQ(game->CurrentStateName(), "idle");
}

TEST_F(AnimatorTest, LayersPlayApartAndBadAsksAreLoggedAndChangeNothing) {
    animator::Animator* flash = Make("a:0.2, b:0.2 > c, c:0.3:loop");
    // Both layers run the same states text, each with its own current state: layer 0 takes the
    // default while layer 1 takes what it was asked.
    flash->layers = 2;
    Journaled(flash, {"a", "c"});
    flash->Play("c", 1);
    Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"enter a@0", "enter c@1"}));
    EXPECT_TRUE(problems.empty());
    flash->Play("nothing");
    flash->Play("a", 2);  // no third layer
    EXPECT_EQ(flash->AddBehaviour<Journal>("nothing", lines, "nothing"), nullptr);
    // One problem for each refused call: the unknown state, the layer out of range and the
    // behaviour on an unknown state.
    EXPECT_EQ(problems.size(), 3u);
    Frames(1);
    EXPECT_EQ(flash->CurrentStateName(0), "a");
    EXPECT_EQ(flash->CurrentStateName(1), "c");
    EXPECT_EQ(lines.size(), 2u);

    // Bad entries are left out and a hand-over to a missing state holds instead.
    problems.clear();
    animator::Animator* bad = Make("ok:0.1 > gone, :1, worse, neg:-1, dup:1, dup:2, odd:1:lop");
    EXPECT_TRUE(bad->HasState("ok"));
    EXPECT_TRUE(bad->HasState("dup"));
    EXPECT_FALSE(bad->HasState("neg"));
    EXPECT_FALSE(bad->HasState("odd"));
    // The six are the missing hand-over target, the empty name, the entry without a length, the
    // negative length, the second "dup" and the misspelt loop word. The first "dup" and "ok"
    // themselves stay usable.
    EXPECT_EQ(problems.size(), 6u);
    Frames(20);
    EXPECT_EQ(bad->CurrentStateName(), "ok");
}

TEST_F(AnimatorTest, ACopyHasTheFieldsAndAFreshStateWithoutBehaviours) {
    animator::Animator* flash = Make("kuang_1_1:0.4, idle:1:loop");
    // The default is deliberately not the first entry: the copy starting in idle then proves that
    // this field was copied too.
    flash->defaultState = "idle";
    flash->unscaledTime = true;
    Journaled(flash, {"idle"});
    Frames(1);
    auto* copy = engine::GameObject::Instantiate(flash->gameObject())->GetComponent<animator::Animator>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->states, flash->states);
    EXPECT_TRUE(copy->unscaledTime);
    Frames(1);
    EXPECT_EQ(copy->CurrentStateName(), "idle");
    EXPECT_EQ(lines.size(), 1u);  // the copy has no behaviours
}

}  // namespace
