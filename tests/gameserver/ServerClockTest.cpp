// The game's timers on its server clock moved ahead: each hourly step a cycle after the last (the wheel the fifth),
// the spin-collect reward once the challenges are over, the lucky eggs' hammers cleared when their day is over, the
// login days on a new calendar day. The clock's own source stands still; only MoveAhead moves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessages.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/game/ServerClock.h"
#include "tools/gameserver/game/SlotsGame.h"

namespace {

using namespace std::chrono_literals;
using gameserver::ServerClock;

// 10:00 UTC.
const ServerClock::TimePoint kStart = ServerClock::TimePoint{} + std::chrono::days(20000) + 10h;

class ServerClockTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A game and a player store of their own, on a clock at kStart.
    void Fresh() {
        game = std::make_shared<gameserver::SlotsGame>(std::vector<gameserver::SlotsGame::Machine>{{1, "Roverad"}});
        clock = std::make_shared<ServerClock>([] { return kStart; });
        game->UseClock(clock);
        zone.emplace();
    }
    // The zone reply of a login now.
    ProtoMessage::JoinZoneResp Login() {
        game->OnLogin(*zone, false);
        const auto reply = zone->Last<ProtoMessage::JoinZoneResp>("joinZone");
        EXPECT_TRUE(reply);
        return reply ? *reply : ProtoMessage::JoinZoneResp{};
    }
    // True when the command was answered without an error.
    bool Command(const std::string& command) {
        EXPECT_TRUE(game->OnCommand(*zone, command, *realtime::ParamObject::Create())) << command;
        return !zone->LastIsError(command);
    }
    std::int64_t Chips() const { return zone->Player().Chips; }

    std::shared_ptr<ServerClock> clock;
    std::shared_ptr<gameserver::SlotsGame> game;
    std::optional<gameservertest::RecordingZone> zone;
};

TEST_F(ServerClockTest, TheClockMovesAheadOnlyAsFarAsItsMost) {
    EXPECT_EQ(clock->Now(), kStart);
    clock->MoveAhead(90min);
    clock->MoveAhead(-5h);
    EXPECT_EQ(clock->Now(), kStart + 90min) << "a step back is not taken";
    clock->MoveAhead(ServerClock::MostAhead);
    EXPECT_EQ(clock->Ahead(), ServerClock::MostAhead);
    EXPECT_EQ(clock->NowMillis(), (kStart.time_since_epoch() + ServerClock::MostAhead) / 1ms);
}

// Steps 1 to 4 collected each a cycle after the last, then the clock moved on by `ahead`: the step named is
// refused before the hour is over and paid once it is; the fifth is the wheel.
TEST_F(ServerClockTest, EachHourlyStepIsReadyAnHourAfterTheLastOnTheMovedClock) {
    struct Case {
        int step;  // 1 to 5
        std::chrono::minutes ahead;
        std::int64_t leftMillis;  // the zone reply's hourly_bonus_left_time
        bool paid;
    };
    const std::vector<Case> cases = {
        {1, 0min, 0, true},         {2, 59min, 60'000, false}, {2, 60min, 0, true},
        {3, 59min, 60'000, false},  {3, 60min, 0, true},       {4, 59min, 60'000, false},
        {4, 60min, 0, true},        {5, 59min, 60'000, false}, {5, 60min, 0, true},
        {5, 30h, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " after " + std::to_string(c.ahead.count()) + " min");
        Fresh();
        for (int step = 1; step < c.step; ++step) {
            ASSERT_TRUE(Command("hourlyBonus"));
            if (step + 1 < c.step) clock->MoveAhead(1h);
        }
        clock->MoveAhead(c.ahead);
        const auto reply = Login();
        EXPECT_EQ(reply.hourly_bonus_count, c.step - 1);
        EXPECT_EQ(reply.hourly_bonus_left_time, c.leftMillis);
        const std::int64_t before = Chips();
        const bool wheel = c.step == 5;
        EXPECT_EQ(Command(wheel ? "hourlyBonusSpin" : "hourlyBonus"), c.paid);
        if (!c.paid) {
            EXPECT_EQ(Chips(), before);
        } else if (wheel) {
            const auto spin = zone->Last<ProtoMessage::HourlyBonusSpinResp>("hourlyBonusSpin");
            ASSERT_TRUE(spin);
            EXPECT_EQ(Chips() - before,
                      gameserver::SlotsGameBonus::HourlyWheel[static_cast<std::size_t>(spin->index)]);
            EXPECT_EQ(Login().hourly_bonus_count, 0) << "a new cycle";
        } else {
            EXPECT_EQ(Chips() - before, 10'000);
        }
    }
}

// One diamond at the start; the clock moved on by `ahead`: the zone reply offers the first place's prize and
// spinCollectReward pays it only once the three days are over.
TEST_F(ServerClockTest, TheSpinCollectRewardWaitsForTheChallengesEnd) {
    struct Case {
        std::chrono::minutes ahead;
        std::int32_t offered;  // spin_collect_rewad
        bool paid;
    };
    const std::vector<Case> cases = {
        {0min, 0, false},
        {72h - 1min, 0, false},
        {72h, 500'000, true},
        {100h, 500'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ahead.count()) + " min");
        Fresh();
        game->EventSide().SpinPlayed(*zone, {.Bet = 300, .Win = 0, .MachineId = 1});
        clock->MoveAhead(c.ahead);
        const auto reply = Login();
        EXPECT_EQ(reply.spin_collect_rewad, c.offered);
        EXPECT_EQ(reply.spin_collect_rank, 0);
        const std::int64_t before = Chips();
        EXPECT_EQ(Command("spinCollectReward"), c.paid);
        EXPECT_EQ(Chips() - before, c.paid ? 500'000 : 0);
        if (c.paid) {
            EXPECT_FALSE(Command("spinCollectReward")) << "paid once";
        }
    }
}

// A hammer earned at the start; the clock moved on by `ahead`: the progress's hammers and time left, whether the
// server pushed "eggHammerReset" before it (a timer that ran out while nobody asked), the hammers a second spin's
// result counts, and those an eggHammerReset then leaves (the client asks as its countdown ends, a moment early at
// most).
TEST_F(ServerClockTest, TheHammersAreClearedWhenTheirDayIsOver) {
    struct Case {
        std::chrono::seconds ahead;
        std::int32_t hammers;
        std::int64_t leftMillis;  // hammer_left_time
        bool pushed;
        std::int32_t hammersAfterReset;
    };
    const std::vector<Case> cases = {
        {0s, 1, 86'400'000, false, 1},
        {23h + 59min, 1, 60'000, false, 1},
        {24h - 2s, 1, 2'000, false, 0},
        {24h, 0, 86'400'000, true, 0},
        {47h, 0, 86'400'000, true, 0},
    };
    const auto resets = [this] {
        return std::count_if(zone->sent.begin(), zone->sent.end(),
                             [](const auto& message) { return message.first == "eggHammerReset"; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ahead.count()) + " s");
        Fresh();
        game->EventSide().SpinPlayed(*zone, {.Bet = 200, .Win = 0, .MachineId = 1});
        clock->MoveAhead(c.ahead);
        ASSERT_TRUE(Command("eggBreakProgress"));
        EXPECT_EQ(resets(), c.pushed ? 1 : 0);
        const auto before = zone->Last<ProtoMessage::EggBreakProgress>("eggBreakProgress");
        ASSERT_TRUE(before);
        EXPECT_EQ(before->hammer, c.hammers);
        EXPECT_EQ(before->hammer_left_time, c.leftMillis);
        ASSERT_TRUE(Command("eggHammerReset"));
        ASSERT_TRUE(Command("eggBreakProgress"));
        EXPECT_EQ(zone->Last<ProtoMessage::EggBreakProgress>("eggBreakProgress")->hammer, c.hammersAfterReset);
    }
}

// A day after the hammers were earned, the player's next spin hears of their reset before its egg result, which
// counts from none; the cleared hammers are stored, so a server started again finds them cleared.
TEST_F(ServerClockTest, ASpinAfterTheHammersDayClearsThemFirst) {
    game->EventSide().SpinPlayed(*zone, {.Bet = 200, .Win = 0, .MachineId = 1});
    game->EventSide().SpinPlayed(*zone, {.Bet = 200, .Win = 0, .MachineId = 1});
    clock->MoveAhead(25h);
    zone->sent.clear();
    game->EventSide().SpinPlayed(*zone, {.Bet = 200, .Win = 0, .MachineId = 1});
    std::vector<std::string> order;
    for (const auto& message : zone->sent)
        if (message.first.starts_with("egg")) order.push_back(message.first);
    EXPECT_EQ(order, (std::vector<std::string>{"eggHammerReset", "eggBreakBetResult"}));
    EXPECT_EQ(zone->Last<ProtoMessage::EggBreakBetResult>("eggBreakBetResult")->hammer, 1);

    auto again = std::make_shared<gameserver::SlotsGame>(std::vector<gameserver::SlotsGame::Machine>{{1, "Roverad"}});
    again->UseClock(clock);
    zone->sent.clear();
    ASSERT_TRUE(again->OnCommand(*zone, "eggBreakProgress", *realtime::ParamObject::Create()));
    const auto progress = zone->Last<ProtoMessage::EggBreakProgress>("eggBreakProgress");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->hammer, 1);
    EXPECT_EQ(progress->hammer_left_time, 86'400'000);
}

// A spin at three times the first egg's minimum bet earns a hammer and counts one spin toward the next. The day
// that ends takes that spin with the hammers, whether it ran out while the player was away (the next spin hears of
// it) or the client asked as its countdown ended: the new day's first hammer comes after two spins of its own.
TEST_F(ServerClockTest, TheSpinsTowardTheNextHammerGoWithTheDay) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "the client asks" : "away");
        Fresh();
        game->EventSide().SpinPlayed(*zone, {.Bet = 300, .Win = 0, .MachineId = 1});
        clock->MoveAhead(25h);
        if (asked) {
            ASSERT_TRUE(Command("eggHammerReset"));
        }
        const auto hammers = [this] {
            EXPECT_TRUE(Command("eggBreakProgress"));
            const auto progress = zone->Last<ProtoMessage::EggBreakProgress>("eggBreakProgress");
            return progress ? progress->hammer : -1;
        };
        game->EventSide().SpinPlayed(*zone, {.Bet = 100, .Win = 0, .MachineId = 1});
        EXPECT_EQ(hammers(), 0) << "the new day's first spin";
        game->EventSide().SpinPlayed(*zone, {.Bet = 100, .Win = 0, .MachineId = 1});
        EXPECT_EQ(hammers(), 1) << "its second";
    }
}

// The time-limited store's schedule and a machine's timed jackpot run on the game's clock: moved ahead, the
// schedule turns to its next store and the jackpot's time runs out.
TEST_F(ServerClockTest, TheStoresScheduleAndATimedJackpotRunOnTheMovedClock) {
    auto& schedule = game->StoreSide().Schedule();
    schedule.Every(4h, 1h);
    auto& jackpots = game->MachineSide().Jackpots();
    jackpots.OpenGeneral(1, 2, 3'600'000);
    struct Case {
        std::chrono::minutes ahead;  // in all, from the start
        std::int32_t store;
        std::int64_t storeLeftMillis;
        std::int64_t jackpotLeftMillis;
    };
    const std::vector<Case> cases = {
        {0min, 1, 3'600'000, 3'600'000}, {59min, 1, 60'000, 60'000}, {60min, 0, 0, 0},
        {4h, 2, 3'600'000, 0},           {8h + 10min, 3, 3'000'000, 0}, {12h, 1, 3'600'000, 0},
    };
    std::chrono::minutes moved{0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ahead.count()) + " min");
        clock->MoveAhead(c.ahead - moved);
        moved = c.ahead;
        EXPECT_EQ(schedule.Now().Type, c.store);
        EXPECT_EQ(schedule.Now().LeftMilliseconds, c.storeLeftMillis);
        EXPECT_EQ(jackpots.LeftMs(1), c.jackpotLeftMillis);
    }
}

// The login days count calendar days (UTC) of the moved clock: the start is at 10:00.
TEST_F(ServerClockTest, ALoginOnTheMovedClocksNextDayCountsIt) {
    EXPECT_EQ(Login().login_days, 1);
    clock->MoveAhead(13h + 59min);
    EXPECT_EQ(Login().login_days, 1) << "23:59, the same day";
    clock->MoveAhead(1min);
    const auto reply = Login();
    EXPECT_EQ(reply.login_days, 2);
    EXPECT_EQ(reply.day_age, 1);
    EXPECT_EQ(reply.server_time.substr(11), "00:00:00") << reply.server_time;
}

}  // namespace
