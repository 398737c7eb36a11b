// Experience and levels: what a paid spin earns, the level-up and its bonus on the wire, the bet steps a level opens,
// and the account fields of the zone reply kept across a restart of the store.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/SlotsGameLevels.h"

namespace {

using gameserver::PlayerRecord;
using gameserver::SlotsGameLevels;
using gameservertest::RecordingZone;

// Machine 1 plays its shipped definition; machine 5 has none and answers with the simple window.
constexpr int DefinedMachine = 1;
constexpr int PlainMachine = 5;

std::unique_ptr<gameserver::SlotsGame> Game() {
    auto game = std::make_unique<gameserver::SlotsGame>(
        std::vector<gameserver::SlotsGame::Machine>{{DefinedMachine, "Roverad"}, {PlainMachine, "Plain"}});
    game->MachineSide().Seed(7);
    game->MachineSide().AddMachine(gameservertest::ShippedMachine(DefinedMachine));
    return game;
}

// Sets the current account's level and experience.
void Start(RecordingZone& zone, std::int32_t level, std::int64_t exp) {
    PlayerRecord player = zone.Player();
    player.Level = level;
    player.Exp = exp;
    ASSERT_TRUE(zone.Players().Update(player));
}

void Enter(gameserver::SlotsGame& game, RecordingZone& zone, int machineId) {
    ProtoMessage::JoinRoomReq join;
    join.machine_id = machineId;
    ASSERT_TRUE(game.OnCommand(zone, "joinRoom", *gameserver::FeatureReply::Message(join)));
}

template <class T>
std::shared_ptr<T> Decode(const realtime::ParamObjectPtr& params) {
    const auto bytes = params->GetByteArray("b");
    return bytes ? ProtoLoader::DeserializeObject<T>(*bytes) : nullptr;
}

std::string ErrorOf(const realtime::ParamObjectPtr& params) {
    const auto bytes = params->GetByteArray("e");
    return bytes ? ProtoLoader::DeserializeObject<ProtoMessage::Error>(*bytes)->message : std::string();
}

// The coin, spin and experience messages of one spin at `bet`, in order (the challenges' pushes left out).
std::vector<std::pair<std::string, realtime::ParamObjectPtr>> Spin(gameserver::SlotsGame& game, RecordingZone& zone,
                                                                  std::int32_t bet) {
    zone.sent.clear();
    ProtoMessage::SpinReq request;
    request.bet = bet;
    request.line = 25;
    game.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    std::vector<std::pair<std::string, realtime::ParamObjectPtr>> got;
    for (const auto& message : zone.sent) {
        if (message.first == "updatechips" || message.first == "spin" || message.first == "updateexp")
            got.push_back(message);
    }
    return got;
}

std::vector<std::string> Commands(const std::vector<std::pair<std::string, realtime::ParamObjectPtr>>& got) {
    std::vector<std::string> commands;
    for (const auto& [command, params] : got) commands.push_back(command);
    return commands;
}

}  // namespace

// The rule: need_exp is 1,000 per level number, the bonus 100 per level number reached; what a bet leaves over a
// level is carried into the next, and experience that covers several levels leaves them all.
TEST(LevelsTest, ABetsExperienceMovesTheLevelOnAndPaysEachLevelReached) {
    const SlotsGameLevels levels;
    EXPECT_EQ(levels.NeedExp(1), 1000);
    EXPECT_EQ(levels.NeedExp(2), 2000);
    EXPECT_EQ(levels.NeedExp(25), 25000);
    EXPECT_EQ(levels.NeedExp(0), 1000) << "a level below 1 counts as 1";
    const struct {
        std::int32_t level;
        std::int64_t exp, bet;
        std::int32_t levelAfter;
        std::int64_t expAfter, bonus;
        std::int32_t levels;
    } cases[] = {
        {1, 0, 100, 1, 100, 0, 0},          // the first spin
        {1, 800, 200, 2, 0, 200, 1},        // exactly the level's need
        {1, 900, 200, 2, 100, 200, 1},      // the rest carried over
        {2, 1900, 500, 3, 400, 300, 1},     // level 2 needs 2,000
        {24, 23000, 10000, 25, 9000, 2500, 1},
        {1, 5000, 100, 3, 2100, 500, 2},    // an account with more than its level needs: levels 2 and 3 at once
        {1, 999, 0, 1, 999, 0, 0},          // a bet of 0 earns nothing
    };
    for (const auto& c : cases) {
        PlayerRecord player;
        player.Level = c.level;
        player.Exp = c.exp;
        player.Chips = 1000;
        const auto gain = levels.Add(player, c.bet);
        SCOPED_TRACE("level " + std::to_string(c.level) + ", exp " + std::to_string(c.exp) + ", bet " +
                     std::to_string(c.bet));
        EXPECT_EQ(player.Level, c.levelAfter);
        EXPECT_EQ(player.Exp, c.expAfter);
        EXPECT_EQ(gain.Levels, c.levels);
        EXPECT_EQ(gain.Bonus, c.bonus);
        EXPECT_EQ(player.Chips, 1000 + c.bonus) << "the bonus goes into the record stored with the spin";
        EXPECT_EQ(gain.Earned, c.bet > 0);
    }
}

// Each bet step at the level below its own is refused and moves nothing; at its level it is played. On the machine
// with a definition and on the one without.
TEST(LevelsTest, EachBetStepIsRefusedBelowItsLevelAndPlayedFromIt) {
    const struct {
        std::int32_t bet, level;
    } steps[] = {{100, 1}, {200, 1}, {500, 2}, {1000, 4}, {2000, 8}, {5000, 15}, {10000, 25}};
    ASSERT_EQ(std::size(steps), gameserver::SlotsGameMachines::BetSteps.size());
    for (const int machine : {DefinedMachine, PlainMachine}) {
        for (const auto& step : steps) {
            SCOPED_TRACE("machine " + std::to_string(machine) + ", bet " + std::to_string(step.bet));
            auto game = Game();
            RecordingZone zone;
            Enter(*game, zone, machine);
            if (step.level > 1) {
                Start(zone, step.level - 1, 0);
                const PlayerRecord before = zone.Player();
                const auto refused = Spin(*game, zone, step.bet);
                ASSERT_EQ(Commands(refused), std::vector<std::string>{"spin"}) << "no coins, no experience";
                EXPECT_EQ(ErrorOf(refused[0].second), "bet not allowed: bet " + std::to_string(step.bet) +
                                                          " needs level " + std::to_string(step.level));
                const PlayerRecord after = zone.Player();
                EXPECT_EQ(after.Chips, before.Chips);
                EXPECT_EQ(after.Exp, 0);
                EXPECT_FALSE(zone.Players().FindSeries(after.Id, machine)) << "no series stored";
                EXPECT_FALSE(zone.Players().FindValue(after.Id, gameserver::PlayerStore::SettledRoundName));
            }
            Start(zone, step.level, 0);
            const auto played = Spin(*game, zone, step.bet);
            ASSERT_EQ(Commands(played), (std::vector<std::string>{"updatechips", "spin", "updateexp"}));
            const auto exp = Decode<ProtoMessage::UpdateExpResp>(played[2].second);
            EXPECT_FALSE(exp->isupgrade);
            EXPECT_EQ(exp->exp, step.bet);
            EXPECT_EQ(exp->needexp, 1000 * step.level);
            EXPECT_EQ(exp->gamelevel, step.level);
        }
    }
    // A bet that is no step stays refused at any level.
    auto game = Game();
    RecordingZone zone;
    Enter(*game, zone, PlainMachine);
    EXPECT_EQ(ErrorOf(Spin(*game, zone, 150).at(0).second), "bet not allowed");
}

// A new player's spins at 200: four tell the experience only; the fifth reaches level 2, told after the spin's answer
// with the bonus's own coin update, whose balance is the stored one; the spin's own update leaves the bonus out.
// Level 2 opens the bet of 500. On both kinds of machine.
TEST(LevelsTest, TheSpinThatReachesALevelTellsItAfterItsAnswerWithTheBonusStored) {
    for (const int machine : {DefinedMachine, PlainMachine}) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        auto game = Game();
        RecordingZone zone;
        Start(zone, 1, 0);
        Enter(*game, zone, machine);
        EXPECT_EQ(ErrorOf(Spin(*game, zone, 500).at(0).second), "bet not allowed: bet 500 needs level 2");
        for (const std::int64_t exp : {200, 400, 600, 800}) {
            const auto got = Spin(*game, zone, 200);
            ASSERT_EQ(Commands(got), (std::vector<std::string>{"updatechips", "spin", "updateexp"}));
            const auto told = Decode<ProtoMessage::UpdateExpResp>(got[2].second);
            EXPECT_FALSE(told->isupgrade);
            EXPECT_EQ(told->exp, exp);
            EXPECT_EQ(told->needexp, 1000);
            EXPECT_EQ(told->gamelevel, 1);
        }
        const std::int64_t before = zone.Player().Chips;
        const auto got = Spin(*game, zone, 200);
        ASSERT_EQ(Commands(got), (std::vector<std::string>{"updatechips", "spin", "updateexp", "updatechips"}));
        const auto spin = Decode<ProtoMessage::UpdateChipsResp>(got[0].second);
        const auto reply = Decode<ProtoMessage::SpinResp>(got[1].second);
        const auto told = Decode<ProtoMessage::UpdateExpResp>(got[2].second);
        const auto bonus = Decode<ProtoMessage::UpdateChipsResp>(got[3].second);
        const PlayerRecord stored = zone.Player();
        EXPECT_EQ(stored.Level, 2);
        EXPECT_EQ(stored.Exp, 0);
        EXPECT_TRUE(told->isupgrade);
        EXPECT_EQ(told->exp, 0);
        EXPECT_EQ(told->needexp, 2000);
        EXPECT_EQ(told->gamelevel, 2);
        EXPECT_EQ(spin->command, "spin");
        EXPECT_EQ(spin->finalChips, before - 200 + reply->win_sum) << "the spin's own update leaves the bonus out";
        EXPECT_EQ(bonus->command, "levelUpBonus");
        EXPECT_EQ(bonus->changeChips, 200);
        EXPECT_EQ(bonus->finalChips, stored.Chips);
        EXPECT_EQ(stored.Chips, before - 200 + reply->win_sum + 200);
        // Level 2 opens the next step.
        EXPECT_EQ(Commands(Spin(*game, zone, 500)), (std::vector<std::string>{"updatechips", "spin", "updateexp"}));
        EXPECT_EQ(zone.Player().Exp, 500);
    }
}

// An account whose experience covers several levels (stored so by an earlier version, or edited) leaves them all
// with its next paid spin: one level-up told, the bonuses of levels 2 and 3 in one coin update.
TEST(LevelsTest, ExperienceCoveringSeveralLevelsLeavesThemAllInOneSpin) {
    auto game = Game();
    RecordingZone zone;
    Start(zone, 1, 5000);
    Enter(*game, zone, DefinedMachine);
    const auto got = Spin(*game, zone, 100);
    ASSERT_EQ(Commands(got), (std::vector<std::string>{"updatechips", "spin", "updateexp", "updatechips"}));
    const auto told = Decode<ProtoMessage::UpdateExpResp>(got[2].second);
    EXPECT_TRUE(told->isupgrade);
    EXPECT_EQ(told->gamelevel, 3);
    EXPECT_EQ(told->exp, 2100);
    EXPECT_EQ(told->needexp, 3000);
    const auto bonus = Decode<ProtoMessage::UpdateChipsResp>(got[3].second);
    EXPECT_EQ(bonus->changeChips, 200 + 300);
    EXPECT_EQ(bonus->finalChips, zone.Player().Chips);
}

// The spins of a free-spin series cost nothing and earn no experience; the paid spin that opened it did.
TEST(LevelsTest, FreeSpinsEarnNoExperience) {
    auto game = Game();
    game->MachineSide().AllowTestStops(true);
    RecordingZone zone;
    Start(zone, 1, 0);
    Enter(*game, zone, DefinedMachine);
    // Stops of three scatters open the series.
    ProtoMessage::SpinReq trigger;
    trigger.bet = 100;
    trigger.line = 25;
    trigger.test_data = gameservertest::ThreeScatterStops();
    zone.sent.clear();
    game->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(trigger));
    const auto opened = zone.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(opened);
    ASSERT_GT(zone.Players().FindSeries(zone.current, DefinedMachine)->FreeLeft, 0) << "the series is open";
    EXPECT_EQ(zone.Player().Exp, 100);
    for (int spin = 0; spin < 3 && zone.Players().FindSeries(zone.current, DefinedMachine)->FreeLeft > 0; ++spin) {
        const auto got = Spin(*game, zone, 100);
        EXPECT_EQ(Commands(got), (std::vector<std::string>{"updatechips", "spin"})) << "no experience told";
        EXPECT_EQ(zone.Player().Exp, 100);
    }
}

// Level and experience, the login days and the payer status outlive a restart of the store; the zone reply tells
// them. Login days count each calendar day once: two logins on one day count one, a day skipped counts nothing.
TEST(LevelsTest, TheZoneReplyTellsTheStoredLevelLoginDaysAndPurchasesAfterARestart) {
    const auto dir = gameservertest::FreshFolder("lumora-levels-");
    const auto file = dir / "players";
    using namespace std::chrono;
    const auto day = [](int n) { return system_clock::time_point(days(20000 + n)) + hours(10); };
    std::string id;
    {
        auto game = Game();
        RecordingZone zone(file);
        id = zone.current;
        Start(zone, 1, 0);
        game->Logins().SetClock([&] { return day(0); });
        game->OnLogin(zone, true);
        const auto first = zone.Last<ProtoMessage::JoinZoneResp>("joinZone");
        EXPECT_EQ(first->login_days, 1);
        EXPECT_EQ(first->day_age, 0);
        EXPECT_FALSE(first->is_pay_user);
        EXPECT_EQ(first->pay_times, 0);
        EXPECT_EQ(first->total_pay, 0.0);
        game->OnLogin(zone, false);
        EXPECT_EQ(zone.Last<ProtoMessage::JoinZoneResp>("joinZone")->login_days, 1) << "the same day again";
        Enter(*game, zone, DefinedMachine);
        for (int spin = 0; spin < 6; ++spin) Spin(*game, zone, 200);
        ASSERT_EQ(zone.Player().Level, 2);
        ASSERT_EQ(zone.Player().Exp, 200);
        // Two purchases: items 2 (4.99) and 1 (0.99).
        ASSERT_EQ(zone.Players().CreditOrder(id, "order-1", "com.quintaro.slots.coins2", 720000),
                  gameserver::PlayerStore::Credit::Credited);
        ASSERT_EQ(zone.Players().CreditOrder(id, "order-2", "com.quintaro.slots.coins1", 100000),
                  gameserver::PlayerStore::Credit::Credited);
    }
    const struct {
        int day;
        std::int32_t loginDays, dayAge;
    } logins[] = {{1, 2, 1}, {1, 2, 1}, {4, 3, 4}};
    for (const auto& login : logins) {
        SCOPED_TRACE("day " + std::to_string(login.day));
        auto game = Game();
        RecordingZone zone(file);
        zone.current = id;
        game->Logins().SetClock([&] { return day(login.day); });
        game->OnLogin(zone, false);
        const auto reply = zone.Last<ProtoMessage::JoinZoneResp>("joinZone");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->game_level, 2);
        EXPECT_EQ(reply->exp, 200);
        EXPECT_EQ(reply->need_exp, 2000);
        EXPECT_EQ(reply->login_days, login.loginDays);
        EXPECT_EQ(reply->day_age, login.dayAge);
        EXPECT_TRUE(reply->is_pay_user);
        EXPECT_EQ(reply->pay_times, 2);
        EXPECT_DOUBLE_EQ(reply->total_pay, 5.98);
    }
    std::filesystem::remove_all(dir);
}
