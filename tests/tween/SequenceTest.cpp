/*
 * Plays sequences of float tweens, intervals and callbacks and checks values and callback order at
 * chosen times. The parts come from the fixture's FloatTo and are handed to a sequence, which then
 * drives them as one tween in the manager. A sequence has to be filled before its first step, as
 * later parts are refused. Local variables receive the values, and a log or counter records the
 * callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "tests/tween/TweenFixture.h"

namespace {

using tween_test::TweenTest;

// Four steps make one 0.2 s part.
constexpr float kStep = 0.05f;

// The timeline: a runs 0 to 0.2 s with b beside it until 0.1, a callback sits at 0.2, a gap lasts
// to 0.3, and c runs to 0.5.
TEST_F(TweenTest, ASequencePlaysItsPartsAndCallbacksInTimelineOrder) {
    std::vector<std::string> log;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    auto seq = tween::TweenManager::Create<tween::Sequence>();
    auto partA = FloatTo(a, 1.0f, 0.2f);
    partA->SetEase(tween::Ease::Linear).OnComplete([&] { log.push_back("a done"); });
    seq->Append(partA);
    seq->Join(FloatTo(b, 2.0f, 0.1f));  // starts with a
    seq->AppendCallback([&] { log.push_back("after a"); });
    seq->AppendInterval(0.1f);
    seq->Append(FloatTo(c, 3.0f, 0.2f));  // 0.3 .. 0.5
    // Placed by absolute time, so it fires first although it was added after the other parts.
    seq->InsertCallback(0.05f, [&] { log.push_back("at 0.05"); });
    seq->OnComplete([&] { log.push_back("sequence done"); });
    // 0.2 + 0.1 + 0.2 = 0.5. The joined part lies within a's span, and callbacks take no time, so
    // neither adds length.
    EXPECT_FLOAT_EQ(seq->duration(), 0.5f);
    EXPECT_EQ(tween::TweenManager::ActiveCount(), 1);  // the parts are the sequence's

    engine::Engine::StepFrames(2, kStep);  // 0.1 s
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.05"}));

    engine::Engine::StepFrames(3, kStep);  // 0.25 s
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 0.0f);  // the interval
    engine::Engine::StepFrames(6, kStep);
    EXPECT_EQ(c, 3.0f);
    // Two entries fall at 0.2 s: the part's own completion comes before the callback appended
    // after it.
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.05", "a done", "after a", "sequence done"}));
    EXPECT_TRUE(seq->IsComplete());
}

// A kill with completion plays out what is left, including a part that has not begun. A plain kill
// stops on the spot.
TEST_F(TweenTest, KillingASequenceWithCompletionRunsEverythingToTheEndInOrder) {
    std::vector<std::string> log;
    float a = 0.0f, c = 0.0f;
    auto seq = tween::TweenManager::Create<tween::Sequence>();
    seq->Append(FloatTo(a, 1.0f, 0.2f));
    seq->AppendCallback([&] { log.push_back("middle"); });
    seq->Append(FloatTo(c, 3.0f, 0.2f));
    seq->OnComplete([&] { log.push_back("done"); });
    // Only the address serves as the key for finding the sequence; the number is never read.
    int target = 0;
    seq->SetTarget(&target);
    engine::Engine::Step(kStep);

    // Called at 0.05 s, inside the first part. The result is 1 because the sequence counts as one
    // tween, without its parts.
    EXPECT_EQ(tween::TweenManager::Kill(&target, true), 1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "done"}));

    float d = 0.0f;
    auto other = tween::TweenManager::Create<tween::Sequence>();
    other->Append(FloatTo(d, 1.0f, 0.2f));
    other->OnComplete([&] { log.push_back("never"); });
    engine::Engine::Step(kStep);
    other->Kill();
    const float stoppedAt = d;
    engine::Engine::StepFrames(10, kStep);
    EXPECT_EQ(d, stoppedAt);  // a killed sequence leaves its parts where they are
    // Still the two entries from the first sequence: the plain kill ran no completion callback,
    // and neither did the steps after it.
    EXPECT_EQ(log.size(), 2u);
}

// One loop lasts 0.2 s. Each new loop has to rewind the part and arm the callback again.
TEST_F(TweenTest, ALoopingSequenceReplaysItsPartsAndCallbacks) {
    int ticks = 0;
    float a = 0.0f;
    auto seq = tween::TweenManager::Create<tween::Sequence>();
    auto part = FloatTo(a, 1.0f, 0.2f);
    part->SetEase(tween::Ease::Linear);
    seq->Append(part).AppendCallback([&] { ++ticks; });
    seq->SetLoops(3);
    engine::Engine::StepFrames(5, kStep);  // 0.25 s: a quarter into the second loop
    EXPECT_EQ(ticks, 1);
    // 0.05 s into the second loop is 0.05 / 0.2 = 0.25, counted from the start value again.
    EXPECT_NEAR(a, 0.25f, 1e-4f);
    // Reaches 0.75 s, past the three loops of 0.6 s in total, so the count stops at 3.
    engine::Engine::StepFrames(10, kStep);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(a, 1.0f);

    float y = 0.0f;
    auto yoyo = tween::TweenManager::Create<tween::Sequence>();
    auto out = FloatTo(y, 1.0f, 0.2f);
    out->SetEase(tween::Ease::Linear);
    yoyo->Append(out).SetLoops(2, tween::LoopType::Yoyo);
    engine::Engine::StepFrames(6, kStep);  // 0.3 s: half way back
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    engine::Engine::StepFrames(4, kStep);
    // The second yoyo loop runs backwards, so the sequence completes at its start value.
    EXPECT_EQ(y, 0.0f);
    EXPECT_TRUE(yoyo->IsComplete());
}

// Covers three limits: a part belongs to one sequence, an endless part is cut to one pass, and a
// sequence that has started takes no more parts.
TEST_F(TweenTest, ASequenceRefusesPartsItCannotPlay) {
    float a = 0.0f, b = 0.0f;
    auto seq = tween::TweenManager::Create<tween::Sequence>();
    auto part = FloatTo(a, 1.0f, 0.2f);
    seq->Append(part);
    auto second = tween::TweenManager::Create<tween::Sequence>();
    second->Append(part);  // already in the first
    EXPECT_EQ(second->partCount(), 0);

    auto endless = FloatTo(b, 1.0f, 0.2f);
    // Endless loops would give the sequence no end. Counted as one pass, the part adds 0.2 s, for
    // 0.4 s in all.
    endless->SetLoops(-1);
    seq->Append(endless);  // plays once inside the sequence
    EXPECT_FLOAT_EQ(seq->duration(), 0.4f);

    engine::Engine::Step(kStep);
    float c = 0.0f;
    seq->Append(FloatTo(c, 1.0f, 0.1f));  // too late: the sequence is playing
    EXPECT_EQ(seq->partCount(), 2);
    // 0.55 s in total, past the 0.4 s length, so completion also shows that the endless part did
    // not hold the sequence open.
    engine::Engine::StepFrames(10, kStep);
    EXPECT_EQ(b, 1.0f);
    EXPECT_TRUE(seq->IsComplete());
}

}  // namespace
