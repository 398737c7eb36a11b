// The local server's time-limited stores: the schedule's turns and open times, and a store opened at once.

#include <gtest/gtest.h>

#include <chrono>

#include "tools/gameserver/game/SlotsGameStoreSchedule.h"

using gameserver::SlotsGameStoreSchedule;
using namespace std::chrono_literals;

namespace {

// Runs the schedule against a clock the tests set by hand, so no test waits. The schedule reads
// now through its lambda, so moving now is enough to move the schedule on. Time starts at the
// clock's epoch, where the first period starts too.
class StoreScheduleTest : public ::testing::Test {
protected:
    std::chrono::system_clock::time_point now{};
    SlotsGameStoreSchedule schedule{[this] { return now; }};
};

}  // namespace

TEST_F(StoreScheduleTest, WithoutAScheduleNoStoreRuns) {
    EXPECT_EQ(schedule.Now().Type, 0);
    EXPECT_FALSE(schedule.StartNow(0, 1h));
    EXPECT_FALSE(schedule.StartNow(4, 1h));
    EXPECT_EQ(schedule.Now().Type, 0);
}

TEST_F(StoreScheduleTest, TheFeatureWheelAndFestivalStoresTakeTurnsAtEachPeriodsStart) {
    schedule.Every(4h, 1h);
    struct Case {
        std::chrono::minutes at;
        std::int32_t type;
        std::int64_t leftMinutes;
    };
    // With a period of 4 h and 1 h open, 490 min is 10 min into the third period, which starts at
    // 480 min, so type 3 has 50 min left; 720 min starts the fourth period and the turn wraps to
    // type 1.
    for (const Case& c : {Case{0min, 1, 60}, Case{59min, 1, 1}, Case{60min, 0, 0}, Case{240min, 2, 60},
                          Case{300min, 0, 0}, Case{490min, 3, 50}, Case{720min, 1, 60}}) {
        SCOPED_TRACE(c.at.count());
        now = std::chrono::system_clock::time_point{} + c.at;
        EXPECT_EQ(schedule.Now().Type, c.type);
        EXPECT_EQ(schedule.Now().LeftMilliseconds, c.leftMinutes * 60 * 1000);
    }
}

TEST_F(StoreScheduleTest, AStoreStartedNowRunsAheadOfTheScheduleForItsTime) {
    schedule.Every(4h, 1h);
    now += 2h;
    ASSERT_TRUE(schedule.StartNow(SlotsGameStoreSchedule::Wheel, 30min));
    EXPECT_EQ(schedule.Now().Type, 2);
    EXPECT_EQ(schedule.Now().LeftMilliseconds, 30 * 60 * 1000);
    // The end is exclusive: exactly 30 min on, the store is closed.
    now += 30min;
    EXPECT_EQ(schedule.Now().Type, 0) << "over, and the schedule has no store open at 2 h 30";
    ASSERT_TRUE(schedule.StartNow(SlotsGameStoreSchedule::Festival, 10min));
    EXPECT_EQ(schedule.Now().Type, 3);
}
