// The counting numbers stepped frame by frame.

#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Text.h"
#include "tests/effects/EffectsFixture.h"
#include "ui/effects/numbers/NumSpriteStep.h"
#include "ui/effects/numbers/NumStep.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/effects/numbers/NumberStepBigWin.h"
#include "ui/effects/numbers/NumberStepWin.h"

namespace {

using effects_test::EffectsFixture;
using effects_test::kFrame;

class CounterTest : public EffectsFixture {
protected:
    // Puts the text on the object before the counter, so that it is already there when the counter
    // is added. `text` points to the text of the latest counter made.
    template <class T>
    T* Make() {
        engine::GameObject* object = engine::GameObject::Create("Counter");
        text = object->AddComponent<engine::Text>();
        return object->AddComponent<T>();
    }

    // Steps frames until the counter's value stops changing; returns the sizes of the moves.
    template <class T, class Value>
    std::vector<std::int64_t> Moves(T* counter, Value value, int maxFrames) {
        // All maxFrames frames are run, and a frame without a change adds nothing. The size of the
        // result is thus the number of frames that moved the value, and a downward count gives
        // negative moves.
        std::vector<std::int64_t> moves;
        std::int64_t last = value(*counter);
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            const std::int64_t now = value(*counter);
            if (now != last) moves.push_back(now - last);
            last = now;
        }
        return moves;
    }

    engine::Text* text = nullptr;
};

TEST_F(CounterTest, NumberStepClosesATenthOfTheGapAndRaisesTaredOnce) {
    auto* counter = Make<NumberStep>();
    Frames(1);  // starts on its target: Tared's first-frame call, before one is set
    int tared = 0;
    long long taredFrame = 0;
    counter->SetTared([&] {
        ++tared;
        taredFrame = engine::Time::frameCount();
    });
    counter->TarNumber = 1000;
    long long lastMoveFrame = 0;
    std::vector<std::int64_t> moves;
    std::int64_t last = 0;
    // 400 frames go far beyond the 59 moves expected, so a second call of Tared would be counted
    // as well.
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        if (counter->CurNumber != last) {
            moves.push_back(counter->CurNumber - last);
            lastMoveFrame = engine::Time::frameCount();
        }
        last = counter->CurNumber;
    }
    // Each move is a tenth of the remaining gap with the fraction dropped, and at least 1: a gap
    // of 1000 gives 100, 900 gives 90, 729 gives 72. These 40 moves leave a gap of 19, which takes
    // 19 moves of 1, hence 59 in all.
    const std::vector<std::int64_t> head{100, 90, 81, 72, 65, 59, 53, 48, 43, 38, 35, 31, 28, 25,
                                         23,  20, 18, 17, 15, 13, 12, 11, 10, 9,  8,  7,  6,  6,
                                         5,   5,  4,  4,  3,  3,  3,  3,  2,  2,  2,  2};
    ASSERT_EQ(moves.size(), 59u);
    EXPECT_EQ(std::vector<std::int64_t>(moves.begin(), moves.begin() + 40), head);
    EXPECT_EQ(counter->CurNumber, 1000);
    EXPECT_EQ(text->text, "1,000");
    EXPECT_EQ(tared, 1);
    // Tared is raised not with the last move but in the following frame, when the counter finds
    // itself on its target.
    EXPECT_EQ(taredFrame, lastMoveFrame + 1);
}

TEST_F(CounterTest, NumberStepCountsDownAsItCountsUpAndJumpsWithoutTared) {
    auto* counter = Make<NumberStep>();
    // Jumps to 1000 without counting, so the downward count starts from a known value and mirrors
    // the upward one: 59 moves, from -100 to -1.
    counter->SetToTar(1000);
    counter->TarNumber = 0;
    std::vector<std::int64_t> moves = Moves(
        counter, [](const NumberStep& c) { return c.CurNumber; }, 400);
    ASSERT_EQ(moves.size(), 59u);
    EXPECT_EQ(moves.front(), -100);
    EXPECT_EQ(moves.back(), -1);

    int tared = 0;
    counter->SetTared([&] { ++tared; });
    counter->SetToTar(42);
    Frames(5);
    EXPECT_EQ(tared, 0);
    EXPECT_EQ(text->text, "42");
}

TEST_F(CounterTest, WinCounterSpeedFollowsTheBet) {
    auto* counter = Make<NumberStepWin>();
    BetEventData bet;
    SpinEventData spin;

    bet.Bet = 0;
    // With a bet of 0 there is no multiplier to work from, and the speed equals the amount, so the
    // count takes one second.
    counter->SetTar(1000, &bet, nullptr);
    EXPECT_DOUBLE_EQ(counter->Speed, 1000.0);

    bet.Bet = 100;
    spin.BigWinAmount = 800;
    // The multiplier is 800 / 100 = 8. At 200 a second, the whole count takes four seconds.
    counter->SetTar(800, &bet, &spin);
    EXPECT_EQ(counter->WinMultiplier, 8);
    EXPECT_DOUBLE_EQ(counter->Speed, 200.0);
    Frames(1);  // the wait of DelaySet
    Frames(5);
    // 200 a second at 45 frames a second: 4.44 rounds to 4 a frame.
    EXPECT_EQ(counter->NumberStep, 4);
    // A few frames at 4 each bring the value to about 20, so the count is moving but far from its
    // end.
    EXPECT_GT(counter->CurNumber, 0);
    EXPECT_LT(counter->CurNumber, 800);

    // Back to 0, so that the next count covers the full 250,000. Its multiplier is 250000 / 10000
    // = 25.
    counter->SetToTar(0);
    bet.Bet = 10000;
    spin.BigWinAmount = 250000;
    counter->SetTar(250000, &bet, &spin);
    EXPECT_EQ(counter->WinMultiplier, 25);
    EXPECT_NEAR(250000.0 / counter->Speed, 15.6, 0.1);  // seconds for the whole count
}

TEST_F(CounterTest, BigWinCounterTakesLongerAndAStepNeverPassesTheTarget) {
    auto* counter = Make<NumberStepBigWin>();
    BetEventData bet;
    bet.Bet = 10000;
    SpinEventData spin;
    spin.BigWinAmount = 250000;
    counter->SetTar(250000, &bet, &spin);
    // The same bet and win take NumberStepWin about 15.6 seconds, against 20.5 here.
    EXPECT_NEAR(250000.0 / counter->Speed, 20.5, 0.1);

    counter->SetToTar(0);
    // Setting TarNumber directly goes around SetTar, which would work out Speed from a bet and
    // replace the speeds set by hand below.
    counter->TarNumber = 3;
    counter->Speed = 1.0;  // well below one unit a frame: still one a frame
    Frames(2);
    EXPECT_EQ(counter->CurNumber, 2);
    // 1e9 a second is over 22 million a frame, while only 1 is left to go. The step has to be cut
    // to that gap.
    counter->Speed = 1e9;
    Frames(1);
    EXPECT_EQ(counter->CurNumber, 3);
    EXPECT_EQ(text->text, "3");
}

TEST_F(CounterTest, WinCounterWithABetOfOneAndABigMultiplierLandsAtOnce) {
    auto* counter = Make<NumberStepWin>();
    // Without the delay there is no waiting frame, so the single frame below already has to do the
    // whole count.
    counter->DelaySet = 0.0f;
    BetEventData bet;
    bet.Bet = 1;
    counter->SetTar(500, &bet, nullptr);  // divisor (1^(1/16) - 1) is 0
    Frames(1);
    EXPECT_EQ(counter->CurNumber, 500);
}

TEST_F(CounterTest, RampedCountRampsUpAndCompletesOnceOnTheNextFrame) {
    auto* counter = Make<NumStep>();
    counter->Delay_Start = 0.0f;
    Frames(1);  // a fresh counter stands on its end with a completion pending: raised now, before one is set
    int completed = 0;
    counter->SetOnComplete([&] { ++completed; });
    // 1000 / 45 = 22.2, and the fraction is dropped.
    counter->NumStep_Set(0, 1000, 1.0f);  // full speed: 1000 x kFrame = 22 a frame
    EXPECT_EQ(counter->deltaNumAbs, 22);
    EXPECT_FALSE(counter->IsCompleted());
    std::vector<std::int64_t> moves;
    std::int64_t last = 0;
    int frames = 0;
    while (counter->Num_N() != 1000 && frames < 1000) {
        Frames(1);
        ++frames;
        moves.push_back(counter->Num_N() - last);
        last = counter->Num_N();
    }
    ASSERT_EQ(counter->Num_N(), 1000);
    EXPECT_EQ(moves.front(), 1);
    // The move before the last is checked because the last one only covers what is left and may be
    // smaller.
    EXPECT_EQ(moves[moves.size() - 2], 22);  // full speed once the ramp is over
    // The value has reached its end, but completion is held back until the next frame, so the loop
    // above must stop as soon as 1000 shows.
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(counter->IsCompleted());
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(text->text, "1,000");
}

TEST_F(CounterTest, RampedCountCompletionRules) {
    auto* counter = Make<NumStep>();
    Frames(1);
    int completed = 0;
    counter->SetOnComplete([&] { ++completed; });
    counter->SetNum_N(7);
    // The callback runs inside this call, with no frame stepped. The counter keeps its 7 and does
    // not take over the 5.
    counter->NumStep_Set(5, 5, 1.0f);  // start equal to end: at once, value unchanged
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(counter->IsCompleted());
    EXPECT_EQ(counter->Num_N(), 7);

    counter->NumStep_Set(0, 100, 1.0f);
    Frames(3);
    // Ends a running count by jumping to 50. IsCompleted turns true but the callback is not run,
    // so `completed` stays at the 1 from the case above.
    counter->NumStep_SetEnd(50);  // completes quietly
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(counter->IsCompleted());
    EXPECT_EQ(text->text, "50");
}

TEST_F(CounterTest, SpriteCounterCompletesOnItsLastStepAndKeepsOneSlotPerCharacter) {
    auto* counter = Make<NumSpriteStep>();
    counter->NumSprrites = Sheet({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "n_,"}, 50.0f);
    counter->NumPrefix = "n_";
    // -1 writes plain digits, so 12345 needs five slots. Type 0, used further down, adds the
    // grouping commas.
    counter->Type = -1;
    counter->NumStep_SetEnd(12345);
    EXPECT_EQ(counter->num_parents.size(), 5u);
    EXPECT_EQ(counter->GetImageByIndex(4)->sprite->name, "5");
    EXPECT_EQ(counter->GetRectTransformByIndex(0)->gameObject()->name(), "trans_0");
    // An index past the last slot gives null, so callers can probe for a slot without knowing the
    // count.
    EXPECT_EQ(counter->GetRectTransformByIndex(5), nullptr);
    engine::Object::Destroy(counter->GetRectTransformByIndex(1)->gameObject());  // lost to outside code
    Frames(1);
    counter->NumStep_SetEnd(12345);
    EXPECT_NE(counter->GetImageByIndex(1), nullptr);  // remade in its place
    // A shorter number drops the slots it no longer needs, from five to two.
    counter->NumStep_SetEnd(99);
    EXPECT_EQ(counter->num_parents.size(), 2u);

    counter->Type = 0;
    // "1,234" has five characters, so the comma takes slot 1. Its sprite is looked up as the
    // prefix followed by the character, "n_" and ",".
    counter->NumStep_SetEnd(1234);  // grouped: the comma glyph comes from the named entries
    EXPECT_EQ(counter->num_parents.size(), 5u);
    EXPECT_EQ(counter->GetImageByIndex(1)->sprite->name, "n_,");

    counter->NumMaxWidth = 100.0f;
    counter->Type = -1;
    counter->NumStep_SetEnd(12345);  // five slots of 50 = 250
    EXPECT_FLOAT_EQ(counter->NumCurrentWidth, 250.0f);
    // 250 is wider than the limit of 100, so the whole counter is scaled by 100 / 250 = 0.4.
    EXPECT_FLOAT_EQ(counter->transform()->localScale().x, 0.4f);

    int completed = 0;
    counter->SetOnComplete([&](NumSpriteStep&) { ++completed; });
    counter->StartDelay = 0.0f;
    counter->Delay = 0.0f;
    // 3 in one second is well below one a frame, yet each frame moves by at least 1, so three
    // frames reach the end. Completion comes in that same third frame, whereas NumStep raises it
    // one frame later.
    counter->NumStep_Set(0, 3, 1.0f);
    Frames(3);
    EXPECT_EQ(counter->Num_N(), 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(CounterTest, SpriteCounterLaysOutItsSlotsInTheSameFrameOnlyWhenAskedTo) {
    auto* counter = Make<NumSpriteStep>();
    counter->NumSprrites = Sheet({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 30.0f);
    counter->Type = -1;
    counter->gameObject()->AddComponent<engine::RectTransform>()->sizeDelta = {300, 40};
    counter->NumGroup = counter->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    counter->NumGroup->spacing = 5.0f;

    counter->NumStep_SetEnd(123);  // not asked: the slots wait for the group's own pass at the end of the frame
    // The third slot still stands at 0, although two slots of 30 come before it: no layout has run
    // yet.
    EXPECT_FLOAT_EQ(counter->GetRectTransformByIndex(2)->anchoredPosition.x, 0.0f);

    counter->IsSetLayoutPreFrame = true;
    counter->NumStep_SetEnd(4567);
    // Laying out early must leave the group enabled, so that its own later passes still run.
    EXPECT_TRUE(counter->NumGroup->enabled());
    const float first = counter->GetRectTransformByIndex(0)->anchoredPosition.x;
    // Measuring from the first slot keeps the check free of where the group starts its row. Three
    // slots of 30 with a spacing of 5 each make 105.
    EXPECT_FLOAT_EQ(counter->GetRectTransformByIndex(3)->anchoredPosition.x - first, 3 * (30.0f + 5.0f));
}

}  // namespace
