// The local server's bonus timers: the daily bonus once a calendar day with its consecutive-day count, the five
// hourly steps a cycle apart with the wheel on the fifth, and the day's video claims.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/SlotsGameBonus.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace {

using gameserver::SlotsGameBonus;
using Time = std::chrono::system_clock::time_point;

// Runs the bonus logic against a recording zone and a clock that the tests move by hand, so days
// and hours pass without waiting. A command goes through the fixture to the bonus object, which
// answers into the zone; a test then reads the last reply and the change in chips. Login fills a
// fresh join reply and serves as a probe of the current timers between commands. Bonus, zone and
// clock live for one test, so each test starts with a new player.
class Zone : public gameservertest::RecordingZone {
public:
    std::int64_t Chips() const { return Player().Chips; }
};

class ServerBonusTimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the member at every call, so adding to now takes effect at the next
        // command without setting the clock again.
        bonus.SetClock([this] { return now; });
    }
    void Command(const std::string& command) { bonus.OnCommand(zone, command, *realtime::ParamObject::Create()); }
    ProtoMessage::JoinZoneResp Login() {
        ProtoMessage::JoinZoneResp reply;
        bonus.DescribeZone(zone, reply);
        return reply;
    }

    // Ten in the morning UTC leaves room for the four one-hour steps before the date changes.
    Time now = Time{} + std::chrono::days(20000) + std::chrono::hours(10);
    SlotsGameBonus bonus;
    Zone zone;
};

TEST_F(ServerBonusTimersTest, DailyBonusOnceADayPaysItsSlotTimesTheDaysMultiplier) {
    EXPECT_TRUE(Login().daily_bonus_available);
    Command("dailyBonusCollect");
    EXPECT_TRUE(zone.LastIsError("dailyBonusCollect")) << "no collect before the spin";

    Command("dailyBonus");
    const auto first = zone.Last<ProtoMessage::DailyBonusResp>("dailyBonus");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->continue_days, 0);
    // Read after the spin, so the difference holds just what the collect pays.
    const std::int64_t before = zone.Chips();
    Command("dailyBonusCollect");
    // No multiplier appears here: on day count 0 the wheel slot is paid as it stands.
    EXPECT_EQ(zone.Chips() - before, SlotsGameBonus::DailyWheel[static_cast<std::size_t>(first->bonus_index)]);
    EXPECT_FALSE(Login().daily_bonus_available);
    Command("dailyBonus");
    EXPECT_TRUE(zone.LastIsError("dailyBonus"));

    now += std::chrono::days(1);
    EXPECT_TRUE(Login().daily_bonus_available);
    Command("dailyBonus");
    const auto second = zone.Last<ProtoMessage::DailyBonusResp>("dailyBonus");
    EXPECT_EQ(second->continue_days, 1) << "yesterday's was collected";
    const std::int64_t again = zone.Chips();
    Command("dailyBonusCollect");
    EXPECT_EQ(zone.Chips() - again,
              static_cast<std::int64_t>(SlotsGameBonus::DailyWheel[static_cast<std::size_t>(second->bonus_index)] *
                                        SlotsGameBonus::DailyMultipliers[1]));

    // The last collect was on day 1 and the clock now stands at day 3, so day 2 has no collect and
    // the count starts over.
    now += std::chrono::days(2);
    Command("dailyBonus");
    EXPECT_EQ(zone.Last<ProtoMessage::DailyBonusResp>("dailyBonus")->continue_days, 0) << "a day was missed";
}

// Day after day the count climbs to the last multiplier of the table and stays there.
TEST_F(ServerBonusTimersTest, TheDailyStreakStopsAtTheEndOfItsMultiplierTable) {
    const int last = static_cast<int>(SlotsGameBonus::DailyMultipliers.size()) - 1;
    // Goes two days past the table's end. With five multipliers last would be 4, and days 0 to 6
    // would have to report 0, 1, 2, 3, 4, 4, 4.
    for (int day = 0; day <= last + 2; ++day) {
        SCOPED_TRACE(day);
        Command("dailyBonus");
        const auto spun = zone.Last<ProtoMessage::DailyBonusResp>("dailyBonus");
        ASSERT_TRUE(spun);
        // An assert, because the count has to match before the payout below, which uses the same
        // capped index, means anything.
        ASSERT_EQ(spun->continue_days, std::min(day, last));
        const std::int64_t before = zone.Chips();
        Command("dailyBonusCollect");
        EXPECT_EQ(zone.Chips() - before,
                  std::llround(SlotsGameBonus::DailyWheel[static_cast<std::size_t>(spun->bonus_index)] *
                               SlotsGameBonus::DailyMultipliers[static_cast<std::size_t>(std::min(day, last))]));
        // Exactly one day on, after a collect, is what keeps the streak unbroken.
        now += std::chrono::days(1);
    }
}

TEST_F(ServerBonusTimersTest, HourlyStepsComeACycleApartWithTheWheelOnTheFifth) {
    EXPECT_EQ(Login().hourly_bonus_left_time, 0) << "ready for a player without a collect";
    Command("hourlyBonusSpin");
    EXPECT_TRUE(zone.LastIsError("hourlyBonusSpin")) << "the wheel is the fifth step";
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Login().hourly_bonus_count, step);
        Command("hourlyBonus");
        EXPECT_FALSE(zone.LastIsError("hourlyBonus"));
        // The clock has not moved since the collect above. This refusal must leave the state
        // alone: the next round expects the count just one higher and the bonus ready after a
        // single hour.
        Command("hourlyBonus");
        EXPECT_TRUE(zone.LastIsError("hourlyBonus")) << "not before the cycle is over";
        // The time left is in milliseconds, and a full hour remains because no time has passed.
        EXPECT_EQ(Login().hourly_bonus_left_time, 3600 * 1000);
        // Lands exactly on the end of the cycle, so a bonus has to be ready at the boundary itself
        // and not just after it.
        now += std::chrono::hours(1);
    }
    // The hour is over here, so the refusal comes from the step and not from the timer. The wheel
    // spin that follows still works, which shows that the refused command used nothing up.
    Command("hourlyBonus");
    EXPECT_TRUE(zone.LastIsError("hourlyBonus")) << "the fifth step is the wheel";
    const std::int64_t before = zone.Chips();
    Command("hourlyBonusSpin");
    const auto spin = zone.Last<ProtoMessage::HourlyBonusSpinResp>("hourlyBonusSpin");
    ASSERT_TRUE(spin);
    EXPECT_EQ(zone.Chips() - before, SlotsGameBonus::HourlyWheel[static_cast<std::size_t>(spin->index)]);
    // The wheel closes the round and the count returns to the first step.
    EXPECT_EQ(Login().hourly_bonus_count, 0);
}

TEST_F(ServerBonusTimersTest, VideoClaimsRunOutForTheDay) {
    EXPECT_EQ(Login().vedio_bonus_left_count, SlotsGameBonus::VideoBonusCount);
    // The clock stands still through the loop: claims need no wait between them and are bounded by
    // the day's count alone.
    for (int i = 0; i < SlotsGameBonus::VideoBonusCount; ++i) Command("claimVideoBonus");
    EXPECT_FALSE(zone.LastIsError("claimVideoBonus"));
    EXPECT_EQ(Login().vedio_bonus_left_count, 0);
    Command("claimVideoBonus");
    EXPECT_TRUE(zone.LastIsError("claimVideoBonus"));
    // A new day restores the full count even though the previous one was used up.
    now += std::chrono::days(1);
    EXPECT_EQ(Login().vedio_bonus_left_count, SlotsGameBonus::VideoBonusCount);
}

}  // namespace
