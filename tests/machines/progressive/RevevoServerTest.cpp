// Machine 49, Revevo, as the server plays it from its shipped definition: gold shields counted per row win the
// "revevoJackpot" pools (their coins and broadcast apart from the spin's coin update), free spins draw reels 1 to 3
// as one column whose shields count once, a way of the shields' class counts as the client counts it, and every
// round replays.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "slotdef/progressive/Rules_Revevo.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/maths/progressive/MachineRules_Revevo.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"

namespace {

using namespace slotmaths;
using Rules = slotdef::Rules_Revevo;

constexpr int MachineId = 49;

TEST(RevevoServerTest, TheShieldsPerRowChooseThePool) {
    struct Case {
        const char* what;
        std::array<int, 3> rows;
        int pool;
    };
    const Case cases[] = {
        {"two in a row win nothing", {2, 2, 1}, Rules::NoJackpot},
        {"three in one row: mini", {0, 3, 2}, 0},
        {"four: minor", {4, 0, 0}, 1},
        {"five in the top row: major", {5, 0, 0}, 2},
        {"five in the middle row: grand", {0, 5, 0}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Rules::JackpotPool(c.rows), c.pool) << c.what;

    // A window of shields on reels 1, 2 and 3 of its top row: three in base spins, one in free spins (the linked
    // column counts on reel 1 only).
    const auto at = [](int reel, int row) { return row == 0 && reel >= 1 && reel <= 3 ? Rules::GoldShield : 1; };
    EXPECT_EQ(Rules::ShieldsPerRow(at, false), (std::array<int, 3>{3, 0, 0}));
    EXPECT_EQ(Rules::ShieldsPerRow(at, true), (std::array<int, 3>{1, 0, 0}));
}

TEST(RevevoServerTest, AWayOfTheShieldsCountsEveryReelThatShowsOneAfterABreak) {
    // Reels 0 and 1 match on the way, reel 2 holds no shield, reel 3 holds one off the way, reel 4 none.
    const std::array<bool, 5> matches = {true, true, false, false, false};
    const std::array<bool, 5> holds = {true, true, false, true, false};
    EXPECT_EQ(Rules::ClassCount(5, [&](int r) { return matches[static_cast<std::size_t>(r)]; },
                                [&](int r) { return holds[static_cast<std::size_t>(r)]; }),
              3);
    // A wild after the break counts only where the reel also shows a shield.
    const std::array<bool, 5> wildLate = {true, false, true, true, false};
    const std::array<bool, 5> shieldOnly = {true, false, false, true, false};
    EXPECT_EQ(Rules::ClassCount(5, [&](int r) { return wildLate[static_cast<std::size_t>(r)]; },
                                [&](int r) { return shieldOnly[static_cast<std::size_t>(r)]; }),
              2);
}

TEST(RevevoServerTest, FreeSpinsShowReelsOneToThreeAsOneColumnJackpotsFollowTheShieldsAndEveryRoundReplays) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_TRUE(machine);
    SpinRandom random(49);
    SeriesState state;
    int freeSpins = 0, jackpots = 0;
    for (int spin = 0; spin < 200'000 && (freeSpins < 300 || jackpots < 20); ++spin) {
        const bool inFree = state.FreeLeft > 0;
        gameserver::RoundRecord round;
        const auto reply = gameservertest::ServeSpin(*machine, random, state, 1000, 49, &round);
        ASSERT_EQ(reply.element.size(), 15u) << "spin " << spin;
        const auto at = [&](int reel, int row) { return reply.element[static_cast<std::size_t>(reel + 5 * row)]; };
        if (inFree) {
            ++freeSpins;
            for (int reel : {1, 3}) {
                for (int row = 0; row < 3; ++row) ASSERT_EQ(at(reel, row), at(2, row)) << "spin " << spin;
                ASSERT_EQ(reply.strip_start_indexes[static_cast<std::size_t>(reel)], reply.strip_start_indexes[2]);
            }
        }
        const int pool = Rules::JackpotPool(Rules::ShieldsPerRow(at, inFree));
        if (pool == Rules::NoJackpot) {
            ASSERT_TRUE(reply.jackpot_result.empty()) << "spin " << spin;
            continue;
        }
        ++jackpots;
        ASSERT_EQ(reply.jackpot_result.size(), 1u) << "spin " << spin;
        EXPECT_EQ(reply.jackpot_result[0]->type, pool);
        // Without the server's pools each pays its base at the bet.
        EXPECT_EQ(reply.jackpot_result[0]->value, BasePools(Rules::Tiers).Pay(pool, 1000));
        EXPECT_EQ(round.BalanceAfter - round.BalanceBefore, reply.win_sum + reply.jackpot_result[0]->value - (inFree ? 0 : 1000))
            << "paid with the spin, apart from its win";
    }
    EXPECT_GE(freeSpins, 300);
    EXPECT_GE(jackpots, 20);
}

TEST(RevevoServerTest, AJackpotSpinPaysItsPoolByACoinUpdateOfItsOwnAndAnnouncesItToThePlayer) {
    auto machines = gameservertest::Started(49);
    machines->AllowTestStops(true);
    gameservertest::RecordingZone zone;
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    // Stops that show a gold shield in the top row of reels 0, 1 and 2 and none on reels 3 and 4.
    const auto shipped = gameservertest::ShippedMachine(MachineId);
    ASSERT_TRUE(shipped);
    const auto& reels = shipped->Definition().Reels;
    ProtoMessage::SpinReq request;
    request.bet = 1000;
    for (int reel = 0; reel < 5; ++reel) {
        const auto& strip = reels[static_cast<std::size_t>(reel)].Strip;
        const auto shieldAt = [&](std::size_t s) { return strip[s % strip.size()] == Rules::GoldShield; };
        for (std::size_t s = 0; s < strip.size(); ++s) {
            const bool fits = reel < 3 ? shieldAt(s) : !shieldAt(s) && !shieldAt(s + 1) && !shieldAt(s + 2);
            if (fits) {
                request.test_data.push_back(static_cast<std::int32_t>(s));
                break;
            }
        }
    }
    ASSERT_EQ(request.test_data.size(), 5u);
    const std::int64_t before = zone.Player().Chips;
    zone.sent.clear();
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));

    const auto spin = zone.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(spin);
    ASSERT_EQ(spin->jackpot_result.size(), 1u);
    const std::int64_t prize = spin->jackpot_result[0]->value;
    EXPECT_EQ(spin->jackpot_result[0]->type, 0) << "the mini pool";
    EXPECT_GT(prize, 0);
    std::vector<std::string> order;
    std::vector<std::shared_ptr<ProtoMessage::UpdateChipsResp>> updates;
    std::shared_ptr<ProtoMessage::JackpotBroadcast> broadcast;
    for (const auto& [command, params] : zone.sent) {
        order.push_back(command);
        const auto bytes = params->GetByteArray("b");
        if (!bytes) continue;
        if (command == "updatechips") updates.push_back(ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*bytes));
        if (command == "jackpotBroadcast") broadcast = ProtoLoader::DeserializeObject<ProtoMessage::JackpotBroadcast>(*bytes);
    }
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0]->command, "spin");
    EXPECT_EQ(updates[0]->changeChips, spin->win_sum - 1000) << "the spin's win leaves the jackpot out";
    EXPECT_EQ(updates[0]->finalChips, before - 1000 + spin->win_sum);
    EXPECT_EQ(updates[1]->command, "revevoJackpot");
    EXPECT_EQ(updates[1]->changeChips, prize);
    EXPECT_EQ(updates[1]->finalChips, zone.Player().Chips) << "both are stored with the spin";
    EXPECT_EQ(zone.Player().Chips, before - 1000 + spin->win_sum + prize);
    ASSERT_TRUE(broadcast);
    EXPECT_EQ(broadcast->type, 3) << "the mini tier, as the pop-up numbers it";
    EXPECT_EQ(broadcast->jackpot, prize);
    EXPECT_EQ(std::to_string(broadcast->user_id), zone.Player().Id);
    ASSERT_FALSE(order.empty());
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], "spin") << "the coins and the broadcast come before the spin's answer";
    EXPECT_EQ(order.back(), "updateexp") << "the experience follows it";
}

TEST(RevevoReturnTest, TheJackpotsCountInTheReturn) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_TRUE(machine);
    const auto figures = ReturnToPlayer::Simulate(*machine, 1000, 200'000, 49);
    EXPECT_GT(figures.JackpotReturned, 0);
    EXPECT_GT(figures.FreeReturned, 0);
}

}  // namespace
