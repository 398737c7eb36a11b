// The local server's progressive jackpots: the timed pools grow by a share of the bets that play for them and stop
// at their maximum, a qualifying spin's win pays the pool times the bet's multiplier and starts the pool again from
// its base, and through the server a won spin brings the coin update "jackpot" and the broadcast before its
// answer, with the zone and room replies naming the timed jackpot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZoneSession.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/game/JackpotPools.h"
#include "tools/gameserver/game/SlotsGame.h"

using gameserver::JackpotPools;
using loopback::WithMessage;
using realtime::EventType;

namespace {

constexpr std::int64_t kHour = 60LL * 60 * 1000;

TEST(JackpotPoolsTest, PaidBetsGrowTheTimedPoolsUpToTheirMaximum) {
    JackpotPools pools;
    pools.OpenGeneral(1, 3, kHour);
    EXPECT_EQ(pools.GeneralValues(1), (std::vector<std::int64_t>{5'000'000, 1'000'000, 200'000, 50'000}));
    // A bet too low to play neither feeds the pools nor wins.
    pools.ForceNextWin(3);
    EXPECT_FALSE(pools.Bet(1, 200, true));
    EXPECT_EQ(pools.GeneralValues(1)[3], 50'000);
    // Each bet played adds the share of the bet, counted at the pool bet (1.25 coins at multiplier 1 a spin).
    constexpr int Spins = 400'000;
    for (int i = 0; i < Spins; ++i) {
        pools.ForceNextWin(-1);
        pools.Bet(1, 10'000, true);
    }
    EXPECT_EQ(pools.GeneralValues(1)[3], JackpotPools::GeneralMax[3]) << "the mini stops at its maximum";
    EXPECT_EQ(pools.GeneralValues(1)[0], 5'000'000 + Spins * JackpotPools::GeneralShare * 500 / 10'000);
    // Another machine's pools and a machine without a timed jackpot are left alone.
    EXPECT_TRUE(pools.GeneralValues(2).empty());
    EXPECT_FALSE(pools.Bet(2, 10'000, true));
}

// What a spin adds is worth the share of its bet when a win at that bet pays it, at the lowest bet that plays and
// at the top one, for the lowest and the highest tier; a win pays what the pools show at the bet.
TEST(JackpotPoolsTest, TheGrowthATierPaysIsTheShareOfTheBetsAtEveryBet) {
    constexpr int Spins = 10'000;
    for (const std::int32_t bet : {JackpotPools::MinimumBet, 10'000}) {
        for (const std::int32_t tier : {0, JackpotPools::Tiers - 1}) {
            SCOPED_TRACE(std::to_string(bet) + " tier " + std::to_string(tier));
            JackpotPools pools;
            pools.OpenGeneral(1, 3, kHour);
            for (int i = 1; i < Spins; ++i) {
                pools.ForceNextWin(-1);
                ASSERT_FALSE(pools.Bet(1, bet, true));
            }
            pools.ForceNextWin(tier);
            const auto shown = pools.GeneralValues(1)[static_cast<std::size_t>(tier)];
            const auto win = pools.Bet(1, bet, true);
            ASSERT_TRUE(win);
            const auto base = JackpotPools::GeneralBase[static_cast<std::size_t>(tier)];
            const auto multiplier = static_cast<std::int64_t>(JackpotPools::Multiplier(bet));
            EXPECT_EQ(win->Prize - base * multiplier, std::int64_t{Spins} * bet * JackpotPools::GeneralShare / 10'000);
            EXPECT_GE(win->Prize, shown * multiplier) << "no less than was shown before the winning spin";
            EXPECT_EQ(pools.GeneralValues(1)[static_cast<std::size_t>(tier)], base);
        }
    }
}

TEST(JackpotPoolsTest, AWinPaysThePoolTimesTheBetsMultiplierAndStartsItAgainFromItsBase) {
    JackpotPools pools;
    pools.OpenGeneral(4, 2, kHour);
    EXPECT_EQ(pools.GeneralValues(4).size(), 3u);
    EXPECT_EQ(JackpotPools::Multiplier(100), 0.0);
    EXPECT_EQ(JackpotPools::Multiplier(700), 2.0);
    EXPECT_EQ(JackpotPools::Multiplier(50'000), 20.0);
    // Not played for (the client says the jackpot has run out): no win, the forced tier waits.
    pools.ForceNextWin(1);
    EXPECT_FALSE(pools.Bet(4, 1000, false));
    const auto win = pools.Bet(4, 1000, true);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->Tier, 1);
    EXPECT_EQ(win->Prize, (1'000'000 + 1) * 2) << "the spin's own share in the pool, in whole coins";
    EXPECT_EQ(pools.GeneralValues(4)[1], 1'000'000);
    EXPECT_EQ(pools.GeneralValues(4)[0], 5'000'000 + 1);
}

// A spin adds a quarter of a coin more than a whole one to each timed pool at multiplier 1: the win pays the whole
// coins shown and the quarters stay in the pool, so that four wins in a row pay the four spins' shares in full.
TEST(JackpotPoolsTest, ATimedPoolKeepsThePartOfACoinItsWinLeftOut) {
    JackpotPools pools;
    pools.OpenGeneral(1, 3, kHour);
    std::int64_t paid = 0;
    for (const std::int64_t prize : {1'000'001, 1'000'001, 1'000'001, 1'000'002}) {
        pools.ForceNextWin(1);
        const auto win = pools.Bet(1, JackpotPools::MinimumBet, true);
        ASSERT_TRUE(win);
        EXPECT_EQ(win->Prize, prize);
        EXPECT_EQ(pools.GeneralValues(1)[1], 1'000'000);
        paid += win->Prize;
    }
    EXPECT_EQ(paid, 4 * 1'000'000 + 5) << "four bases and four shares of 1.25 coins";
}

// A machine's pool below a whole coin at the first bet (45 of 20,012,345 at the pool bet) pays what it shows at
// each bet and keeps those coins for its next win, at the lowest tier and the highest.
TEST(JackpotPoolsTest, AMachinePoolKeepsWhatItsShownValueLeftOut) {
    struct Case {
        int tiers;
        std::int32_t type;
        std::int64_t bet;
        std::int64_t value;
        std::int64_t paid;
        std::int64_t kept;
    };
    for (const Case& c : {Case{1, 0, 10'000, 20'012'345, 20'012'300, 20'000'045},
                          Case{1, 0, 100, 20'012'345, 200'123, 20'000'045},
                          Case{5, 0, 10'000, 50'099, 50'000, 50'099},
                          Case{5, 4, 2'000, 20'000'099, 4'000'000, 20'000'099},
                          Case{5, 4, 10'000, 20'000'100, 20'000'100, 20'000'000}}) {
        SCOPED_TRACE(std::to_string(c.tiers) + " tiers, type " + std::to_string(c.type) + " at bet " +
                     std::to_string(c.bet));
        slotmaths::GrowingPools pools(c.tiers, 25);
        auto values = pools.Values();
        values[static_cast<std::size_t>(c.type)] = c.value;
        ASSERT_TRUE(pools.Restore(values));
        EXPECT_EQ(pools.Pay(c.type, c.bet), c.paid);
        EXPECT_EQ(pools.Values()[static_cast<std::size_t>(c.type)], c.kept);
    }
}

TEST(JackpotPoolsTest, ABetOfExactlyTheMinimumPlaysForTheJackpotAndOneCoinLessDoesNot) {
    for (const auto& [bet, plays] :
         {std::pair{JackpotPools::MinimumBet - 1, false}, {JackpotPools::MinimumBet, true}}) {
        SCOPED_TRACE(bet);
        JackpotPools pools;
        pools.OpenGeneral(1, 3, kHour);
        pools.ForceNextWin(3);
        EXPECT_EQ(pools.Bet(1, bet, true).has_value(), plays);
    }
}

TEST(JackpotPoolsTest, AnEndedJackpotIsNoLongerDescribedOrFed) {
    JackpotPools pools;
    pools.OpenGeneral(1, 1, 0);
    ProtoMessage::MachineInfo info;
    pools.Describe(1, info);
    EXPECT_FALSE(info.is_jackpot_available);
    ProtoMessage::JoinRoomResp room;
    pools.Describe(1, room);
    EXPECT_EQ(room.jackpot_info, nullptr);
    pools.Bet(1, 10'000, true);
    EXPECT_EQ(pools.GeneralValues(1), std::vector<std::int64_t>{5'000'000});
}

// Each paid spin adds the share of its bet counted at the pool bet: at any bet, what the pools pay in the long run
// is the share of what was bet; a pool pays as shown and starts again from its base.
TEST(JackpotPoolsTest, MachinePoolsGrowByTheirShareAndPayWhatTheyShow) {
    constexpr std::int64_t Share = 25;  // 0.25 % of every bet, each tier
    for (const int tiers : {1, 3, 5}) {
        slotmaths::GrowingPools pools(tiers, Share);
        const auto bases = pools.Values();
        ASSERT_EQ(bases.size(), static_cast<std::size_t>(tiers));
        EXPECT_EQ(bases.back(), slotmaths::ChipJackpots::PoolBases.back()) << "the highest tier is the grand";
        for (int spin = 0; spin < 1000; ++spin) pools.Grow();
        const std::int64_t grown = 1000 * Share * slotmaths::ChipJackpots::PoolBet / 10'000;
        EXPECT_EQ(pools.Values().front(), bases.front() + grown);
        // Paid at the top bet the growth is the share of 1,000 spins' bets; at bet 100, of 1,000 bets of 100.
        for (const std::int64_t bet : {std::int64_t{100}, std::int64_t{10'000}}) {
            slotmaths::GrowingPools at = pools;
            const std::int64_t paid = at.Pay(0, bet);
            EXPECT_EQ(paid, slotmaths::ChipJackpots::Shown(bases.front() + grown, bet));
            EXPECT_EQ(paid - slotmaths::ChipJackpots::Shown(bases.front(), bet), 1000 * bet * Share / 10'000)
                << tiers << " tiers at bet " << bet;
            EXPECT_EQ(at.Values().front(), bases.front()) << "paid: from its base again";
            if (tiers > 1) {
                EXPECT_EQ(at.Pay(tiers - 1, bet), slotmaths::ChipJackpots::Shown(bases.back() + grown, bet));
            }
            EXPECT_EQ(at.Pay(tiers, bet), 0);
        }
        EXPECT_FALSE(pools.Restore(std::vector<std::int64_t>(static_cast<std::size_t>(tiers) + 1, bases.back())));
        EXPECT_FALSE(pools.Restore(std::vector<std::int64_t>(static_cast<std::size_t>(tiers), 0)));
        // A damaged store's value beyond the largest a pool may hold is refused; the largest is taken.
        auto damaged = pools.Values();
        damaged.back() = slotmaths::GrowingPools::MaxStoredValue + 1;
        EXPECT_FALSE(pools.Restore(damaged));
        damaged.back() = slotmaths::GrowingPools::MaxStoredValue;
        EXPECT_TRUE(pools.Restore(damaged));
    }
}

class TimedJackpotServerTest : public ::testing::Test, protected loopback::ZoneSession {
protected:
    void SetUp() override {
        game = std::make_shared<gameserver::SlotsGame>();
        game->MachineSide().Jackpots().OpenGeneral(1, 3, kHour);
        server = std::make_unique<gameserver::GameServer>(loopback::Options(), game);
        server->Start();
        ASSERT_NO_FATAL_FAILURE(LogIn(*server, "device-jackpot"));
    }

    std::shared_ptr<gameserver::SlotsGame> game;
    std::unique_ptr<gameserver::GameServer> server;
};

TEST_F(TimedJackpotServerTest, AWonSpinIsPaidAndAnnouncedBeforeItsAnswer) {
    const auto zone = Decode<ProtoMessage::JoinZoneResp>(*events.Last(EventType::ExtensionResponse));
    ASSERT_TRUE(zone);
    ASSERT_FALSE(zone->machine_info.empty());
    EXPECT_TRUE(zone->machine_info[0]->is_jackpot_available);
    EXPECT_EQ(zone->machine_info[0]->jackpot_type, 3);
    EXPECT_GT(zone->machine_info[0]->jackpot_left_time, 0);
    EXPECT_FALSE(zone->machine_info[1]->is_jackpot_available);

    ProtoMessage::JoinRoomReq join;
    join.machine_id = 1;
    const auto joined = Ask("joinRoom", WithMessage(join));
    const auto room = Decode<ProtoMessage::JoinRoomResp>(*joined.back());
    ASSERT_TRUE(room && room->jackpot_info);
    EXPECT_EQ(room->jackpot_info->type, 3);
    EXPECT_EQ(room->jackpot_info->jackpot_details.size(), 4u);
    ASSERT_EQ(room->jackpot_info->bet_options.size(), JackpotPools::BetOptions.size());
    EXPECT_EQ(room->jackpot_info->bet_options[2]->bet, 500);
    EXPECT_EQ(room->jackpot_info->bet_options[2]->multiplier, 1.0);

    game->MachineSide().Jackpots().ForceNextWin(2);
    game->EventSide().ChallengeRules().ChallengeMillis = 0;  // no challenge runs: no progress pushes
    // The bet step of 1,000 needs level 4.
    auto player = *server->Players().Find(client.MySelf()->Name());
    player.Level = 4;
    ASSERT_TRUE(server->Players().Update(player));
    ProtoMessage::SpinReq spin;
    spin.bet = 1000;
    spin.jackpot_available = true;
    const auto answers = Ask("spin", WithMessage(spin));
    std::vector<std::string> commands;
    for (const auto* answer : answers) commands.push_back(answer->GetString("cmd"));
    ASSERT_EQ(commands,
              (std::vector<std::string>{"updatechips", "updatechips", "jackpotBroadcast", "spin", "updateexp"}));
    const auto paid = Decode<ProtoMessage::UpdateChipsResp>(*answers[1]);
    EXPECT_EQ(paid->command, "jackpot");
    EXPECT_EQ(paid->changeChips, (200'000 + 1) * 2);
    const auto broadcast = Decode<ProtoMessage::JackpotBroadcast>(*answers[2]);
    EXPECT_EQ(broadcast->type, 2);
    EXPECT_EQ(broadcast->jackpot, paid->changeChips);
    EXPECT_GT(broadcast->user_id, 0);

    ProtoMessage::GeneralJackpotReq ask;
    ask.room_id = 1;
    ask.machine_code = 1;
    const auto pools = Decode<ProtoMessage::GeneralJackpotResp>(*Ask("generalJackpot", WithMessage(ask)).back());
    EXPECT_EQ(pools->jackpot_list, (std::vector<std::int64_t>{5'000'001, 1'000'001, 200'000, 50'001}));
}

}  // namespace
