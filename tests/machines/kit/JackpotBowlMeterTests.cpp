// The wild-count bowl: its stages from given wild counts, the three saved texts in the machine's record as wilds
// are added, shown, restored and reset, a bowl without a record, the opening before a pick at 45 frames per
// second on real time, and the shipped bowl of a pick machine with its bursts.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "machines/kit/jackpot/JackpotBowlMeter.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "net/ClientBase.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "slots/engine/SlotMachineController.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

using Saved = std::vector<std::string>;

// An empty component that gives the tests something to start coroutines on, since the meter is a
// plain object and not a component.
class Host : public engine::Component {};

class JackpotBowlMeterTest : public tipstest::TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        // ClientBase keeps its records in statics that outlive a test, so they are cleared before
        // the new record goes in and again in TearDown.
        ClientBase::ResetAll();
        record = std::make_shared<SlotMachineData>();
        ClientBase::SlotMachineData_N = record;
        auto* object = engine::GameObject::Create("Bowl");
        host = object->AddComponent<Host>();
        // The bowl's machine, whose seat hands the record.
        machine = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
        meter.Link(*machine);
        meter.BowlEffect = object->AddComponent<skeleton::SkeletonGraphic>();
        meter.BowlEffect->animations = "idle0:1,idle1:1,idle2:1,idle3:1,close0:1,close1:1,wait:1,open0:1,open1:1";
        // The animation has to run on unscaled time because the game clock is stopped at the end
        // of this setup; on scaled time it would stand still.
        meter.BowlEffect->unscaledTime = true;
        meter.BowEffectIdleName = {"idle0", "idle1", "idle2", "idle3"};
        meter.BowEffectCloseName = {"close0", "close1"};
        meter.BowEffectWaitName = "wait";
        meter.BowEffectOpenName = {"open0", "open1"};
        Frames(1);
        engine::Time::SetTimeScale(0.0f);
    }
    void TearDown() override {
        ClientBase::ResetAll();
        TipsFixture::TearDown();
    }

    // Adding only raises the count and the saved texts. The animation changes when BowEffectSet is
    // called afterwards.
    void Add(int wilds) {
        for (int i = 0; i < wilds; ++i) meter.BowEffectAdd();
    }
    // A looping animation gets a "*" after its name, so "idle1*" is a resting stage and "close1" a
    // single run. An empty text means that nothing has been played yet.
    std::string Playing() const {
        const auto track = meter.BowlEffect->state().GetCurrent(0);
        return track ? track->animationName() + (track->loop() ? "*" : "") : "";
    }

    // The same object that ClientBase holds, so a test can read here what the meter has saved.
    std::shared_ptr<SlotMachineData> record;
    Host* host = nullptr;
    SlotMachineController* machine = nullptr;
    JackpotBowlMeter meter;
};

// The stage is the number of thresholds the count has reached, limited to the last idle animation.
// With 10, 30 and 60 a count of 60 gives stage 3, but only 2 when there are three idles, and 0
// when there are none.
TEST_F(JackpotBowlMeterTest, StagesFollowTheCountUpToTheLastIdleAnimation) {
    struct Case {
        std::array<std::int32_t, 3> from;
        std::size_t idles;
        std::int32_t count;
        std::int32_t stage;
    };
    for (const Case& c : {Case{{10, 30, 60}, 4, 9, 0}, Case{{10, 30, 60}, 4, 10, 1}, Case{{10, 30, 60}, 4, 29, 1},
                          Case{{10, 30, 60}, 4, 30, 2}, Case{{10, 30, 60}, 4, 60, 3}, Case{{10, 30, 60}, 4, 75, 3},
                          Case{{10, 30, 60}, 3, 60, 2}, Case{{8, 23, 48}, 4, 8, 1}, Case{{8, 23, 48}, 4, 47, 2},
                          Case{{20, 40, 60}, 4, 39, 1}, Case{{20, 40, 60}, 0, 60, 0}}) {
        SCOPED_TRACE(std::to_string(c.from[0]) + " " + std::to_string(c.idles) + " " + std::to_string(c.count));
        meter.StageFrom = c.from;
        // Only the number of names matters here; the list shrinks and grows from case to case, and
        // "idle" fills the places added.
        meter.BowEffectIdleName.resize(c.idles, "idle");
        EXPECT_EQ(meter.StageOf(c.count), c.stage);
    }
}

// The saved texts are the wild count, the stage shown and the stage reached. The tenth wild moves
// only the third text, giving 10, 0, 1; showing the stage then brings the second up to it.
TEST_F(JackpotBowlMeterTest, WildsAreSavedAsTheirCountAndStagesAndTheStageShowsWhenSet) {
    Add(9);
    EXPECT_EQ(record->GameDatas, (Saved{"9", "0", "0"}));
    meter.BowEffectSet(false);  // the stage shown already: nothing
    EXPECT_EQ(Playing(), "");
    Add(1);
    EXPECT_EQ(record->GameDatas, (Saved{"10", "0", "1"}));
    meter.BowEffectSet(false);
    EXPECT_EQ(Playing(), "idle1*");
    EXPECT_EQ(record->GameDatas, (Saved{"10", "1", "1"}));
    // From 10 to 60 wilds in one go: the next set goes straight from stage 1 to stage 3 without
    // playing idle2.
    Add(50);
    meter.BowEffectSet(false);
    EXPECT_EQ(Playing(), "idle3*");
    EXPECT_EQ(record->GameDatas, (Saved{"60", "3", "3"}));
}

TEST_F(JackpotBowlMeterTest, RestoreReadsTheSavedTextsOrStartsEmpty) {
    struct Case {
        std::optional<Saved> saved;
        Saved after;
        std::int32_t count, stage;
        const char* playing;
    };
    // The stage shown catches up with the one reached (1 becomes 2 at 31 wilds) and is held to the
    // last idle (9 becomes 3), while the third text stays as saved. A text that is no number gives
    // an empty bowl, and a list that is too short or absent is replaced by three zeros. One meter
    // serves all the cases, so each restore must also replace the state left by the one before.
    for (const Case& c : {Case{Saved{"12", "1", "1"}, {"12", "1", "1"}, 12, 1, "idle1*"},
                          Case{Saved{"31", "1", "2"}, {"31", "2", "2"}, 31, 2, "idle2*"},
                          Case{Saved{"5", "x", "0"}, {"5", "0", "0"}, 0, 0, "idle0*"},
                          Case{Saved{"7", "1"}, {"0", "0", "0"}, 0, 0, "idle0*"},
                          Case{std::nullopt, {"0", "0", "0"}, 0, 0, "idle0*"},
                          Case{Saved{"90", "9", "9"}, {"90", "3", "9"}, 90, 3, "idle3*"}}) {
        SCOPED_TRACE(c.playing + std::to_string(c.count));
        record->GameDatas = c.saved;
        meter.IsNoBowOpenEffect = true;
        meter.Restore(*machine);
        EXPECT_EQ(record->GameDatas, c.after);
        EXPECT_EQ(meter.BowEffectWildCount, c.count);
        EXPECT_EQ(meter.BowEffectIndex, c.stage);
        EXPECT_EQ(Playing(), c.playing);
        EXPECT_FALSE(meter.IsNoBowOpenEffect);
    }
}

TEST_F(JackpotBowlMeterTest, ResetEmptiesTheBowlAndItsSavedTexts) {
    Add(35);
    meter.BowEffectSet(false);
    meter.IsNoBowOpenEffect = true;
    meter.Reset();
    EXPECT_EQ(record->GameDatas, (Saved{"0", "0", "0"}));
    EXPECT_EQ(Playing(), "idle0*");
    EXPECT_FALSE(meter.IsNoBowOpenEffect);
}

TEST_F(JackpotBowlMeterTest, WithoutAnOpenRecordTheBowlRunsInMemory) {
    ClientBase::SlotMachineData_N = nullptr;
    // The meter gets its record through the machine's seat, so clearing the static is not enough:
    // the seat must be handed the records again.
    machine->Session().Hand(MachineSession::Records::OfNet());
    meter.Restore(*machine);
    Add(10);
    meter.BowEffectSet(false);
    EXPECT_EQ(Playing(), "idle1*");
    EXPECT_FALSE(record->GameDatas.has_value());
}

TEST_F(JackpotBowlMeterTest, TheOpeningClosesWaitsAndOpensOnRealTime) {
    Add(12);
    meter.BowEffectSet(false);
    const float start = Now();
    bool done = false;
    // The meter and the flag are passed as parameters because the lambda object is gone after this
    // statement, while the coroutine still runs; captures would dangle.
    host->StartCoroutine([](JackpotBowlMeter& meter, bool& done) -> engine::Routine {
        co_await meter.OpenForPick();
        done = true;
    }(meter, done));
    // No frame has run yet: the coroutine starts at once and plays the closing before it first
    // waits. Twelve wilds are stage 1, hence close1 and later open1.
    EXPECT_EQ(Playing(), "close1");
    RunFor(0.85f);
    EXPECT_EQ(Playing(), "wait*");
    RunFor(3.0f);
    EXPECT_EQ(Playing(), "open1");
    // The limit of 400 frames, about 9 s, makes an opening that never ends fail the check below
    // instead of hanging the test.
    for (int frame = 0; frame < 400 && !done; ++frame) Frames(1);
    EXPECT_NEAR(Now() - start, 5.8f, 2 * tipstest::kFrame);

    // A resumed pick opens at once.
    meter.IsNoBowOpenEffect = true;
    done = false;
    host->StartCoroutine([](JackpotBowlMeter& meter, bool& done) -> engine::Routine {
        co_await meter.OpenForPick();
        done = true;
    }(meter, done));
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(JackpotBowlMeterTest, AShippedBowlBurstsOnEachCollectedWildsCellWhileTheGameClockIsStopped) {
    slottest::ShippedManifest shipped;
    // A fatal failure inside a helper only leaves the helper, so this wrapper is needed to stop
    // the test too.
    ASSERT_NO_FATAL_FAILURE(shipped.Load(16));
    auto* machine = engine::GameObject::Create("Machine");
    ASSERT_NO_FATAL_FAILURE(shipped.Dress(machine));
    JackpotBowlMeter bowl;
    JackpotPickScene::TakeBowl(machine->transform(), bowl);
    ASSERT_TRUE(bowl.BowlEffect) << "the bundle carries the bowl";
    for (std::size_t reel = 0; reel < 4; ++reel) EXPECT_EQ(bowl.WildGetEffect_Pars[reel].size(), 3u) << reel;
    EXPECT_TRUE(bowl.WildGetEffect_Pars[4].empty()) << "the last reel collects nothing";
    // With true the stage is played even though it has not changed. This bundle's names start at
    // idle1, so that is stage 0.
    bowl.BowEffectSet(true);
    EXPECT_EQ(bowl.BowlEffect->state().GetCurrent(0)->animationName(), "idle1");

    const auto& burst = bowl.WildGetEffect_Pars[1][2];
    // Starts the burst and, beside it, the per-frame update it depends on, for 200 frames or about
    // 4.4 s. Calls close together leave several updates running in the same frame, which must not
    // shorten a burst.
    const auto collect = [&](std::int32_t reel, std::int32_t row) {
        host->StartCoroutine(bowl.WildGetEffect(reel, row));
        host->StartCoroutine([](JackpotBowlMeter& bowl, Host& host) -> engine::Routine {
            // The reel-stop step's advance, every frame.
            for (int frame = 0; frame < 200; ++frame) {
                bowl.WildGetParsUpdate();
                co_await engine::NextFrame();
            }
        }(bowl, *host));
    };
    collect(1, 2);
    EXPECT_EQ(bowl.BowEffectWildCount, 1);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    RunFor(0.5f);
    EXPECT_GT(burst->particleCount(), 0) << "the burst goes on with the game clock stopped";
    RunFor(1.6f);
    EXPECT_FALSE(burst->gameObject()->activeSelf()) << "hidden 2 s after it started";
    // A burst started again before its end runs its full time from the later start.
    collect(1, 2);
    RunFor(1.0f);
    collect(1, 2);
    // Now 2.5 s after the earlier start but only 1.5 s after the later one.
    RunFor(1.5f);
    EXPECT_TRUE(burst->gameObject()->activeSelf()) << "the earlier start does not hide the later one";
    RunFor(0.6f);
    EXPECT_FALSE(burst->gameObject()->activeSelf()) << "hidden 2 s after its latest start";
    // This reel's list is empty, so the row must not be looked up in it. It is the fourth collect
    // of the test, hence the count of 4.
    collect(4, 0);
    EXPECT_EQ(bowl.BowEffectWildCount, 4) << "a reel without bursts still counts its wild";
    // Six more wilds bring the count from 4 to 10, the first threshold.
    for (int wild = 4; wild < 10; ++wild) bowl.BowEffectAdd();
    bowl.BowEffectSet(false);
    EXPECT_EQ(bowl.BowlEffect->state().GetCurrent(0)->animationName(), "idle2") << "the tenth wild fills stage 1";
}

}  // namespace
