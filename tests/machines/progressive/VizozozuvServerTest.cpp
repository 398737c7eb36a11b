// Machine 84, Vizozozuv, as the server plays it from its shipped definition: in free spins every cell carries a
// multiplier and a line win lists those of its counted cells and pays their product; paid spins but a trigger, and
// free spins, draw the "toothJackpot" pools, whose coins are stored with the spin but paid by a coin update of their
// own before the reply and announced to the player by a broadcast.

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/progressive/MachineRules_Vizozozuv.h"

namespace {

using slotmaths::SeriesState;
using Vizozozuv = slotmaths::MachineRules_Vizozozuv;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;

// Checks the machine from the inside out: first the two draw tables by number, then the line
// multiplication on an outcome built by hand, then whole spins. The long run hands one seeded
// generator and one series state from spin to spin, so free spins won by one spin are played by
// the next, and rebuilds each win from the reply alone. The last test sends the spin command
// through a recording zone instead, because the order of the messages shows only there.
constexpr int MachineId = 84;

TEST(VizozozuvServerTest, ACellsMultiplierFollowsItsDraw) {
    // Of 100 numbers 2 make a cell triple and the next 8 double: the first and the last of each box written out.
    const std::array<std::pair<std::uint32_t, std::int32_t>, 6> rows = {
        {{0, 3}, {1, 3}, {2, 2}, {9, 2}, {10, 1}, {99, 1}}};
    for (const auto& [drawn, multiplier] : rows) EXPECT_EQ(Vizozozuv::CellMultiplier(drawn), multiplier) << drawn;
}

TEST(VizozozuvServerTest, ThePoolDrawWinsOnePoolByItsOddsTheGrandOnTheLowestNumber) {
    // Of 100,000 numbers 1 wins the grand (2), the next 6 the major (1), the next 80 the minor (0).
    const std::array<std::pair<std::uint32_t, int>, 8> rows = {
        {{0, 2}, {1, 1}, {6, 1}, {7, 0}, {86, 0}, {87, -1}, {99'999, -1}, {Vizozozuv::DrawRange - 1, -1}}};
    // A result of -1 means no pool. The boxes lie end to end from 0: the grand takes 0, the major
    // 1 to 6, the minor 7 to 86, and everything from 87 up wins nothing.
    for (const auto& [drawn, pool] : rows)
        EXPECT_EQ(slotmaths::ChipJackpots::DrawnTier(drawn, Vizozozuv::PerRange), pool) << drawn;
}

TEST(VizozozuvServerTest, ALineWinListsItsCountedCellsMultipliersAndPaysTheirProduct) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_TRUE(machine);
    const auto& d = machine->Definition();
    slotmaths::SpinOutcome out;
    out.Window.Resize(5, 3);
    out.Multiplier = 4;
    // Pay line 1 is the middle row, pay line 4 runs 1.2.3.2.1 from the top.
    out.Pays.Lines = {{5, 3, 24, 0}, {7, 4, 96, 3}};
    out.Pays.Total = 24 + 96;
    out.Win = out.Pays.Total * out.Multiplier;
    std::vector<std::int32_t> cells(15, 1);
    // Cells are stored row by row from the top, five to a row: reel 2 of the bottom row is 2 + 5 *
    // 2 = 12.
    const auto cell = [](int reel, int row) { return static_cast<std::size_t>(reel + 5 * row); };
    cells[cell(0, 1)] = 2;
    // Both lines cross this cell, so its 3 must appear in both lists.
    cells[cell(1, 1)] = 3;
    cells[cell(3, 1)] = 3;  // beyond the first line's three counted cells, the second line's fourth
    cells[cell(2, 2)] = 2;  // the second line's third cell
    cells[cell(4, 0)] = 3;  // beyond the second line's four
    Vizozozuv::MultiplyLines(d, cells, out);
    ASSERT_EQ(out.LineMultipliers.size(), 2u);
    EXPECT_EQ(out.LineMultipliers[0], (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(out.LineMultipliers[1], (std::vector<std::int32_t>{1, 3, 2, 3}));
    // The products are 2 * 3 * 1 = 6 and 1 * 3 * 2 * 3 = 18, so the total grows from 120 to 144 +
    // 1728 = 1872. The win must be worked out again from it, with the spin's own multiplier of 4
    // on top: 7488.
    EXPECT_EQ(out.Pays.Total, 24 * 6 + 96 * 18);
    EXPECT_EQ(out.Win, (24 * 6 + 96 * 18) * 4);
}

TEST(VizozozuvServerTest, FreeSpinWinsPayTheirListedProductsAndTheDrawPaysThePoolsApart) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Vizozozuv*>(machine->Rules()), nullptr);
    constexpr std::int64_t Bet = 2500;
    const std::int64_t perUnit = machine->Definition().BetMultiplier(Bet);
    slotmaths::SpinRandom random(84);
    SeriesState state;
    int freeSpins = 0, multiplied = 0, jackpots = 0;
    for (int spin = 0; spin < 10'000; ++spin) {
        // Read before the spin is served, since serving it moves the series on and the last free
        // spin would then look like a paid one.
        const bool free = state.FreeLeft > 0;
        gameserver::RoundRecord round;
        const auto reply = ServeSpin(*machine, random, state, Bet, 84, &round);
        freeSpins += free ? 1 : 0;
        std::int64_t lines = 0;
        for (const auto& pay : reply.line_pay) {
            // An index past the last pay line is no line win. Scatter coins enter the sum below
            // through scatter_win.
            if (pay->index >= static_cast<std::int32_t>(machine->Definition().Lines.size())) continue;
            if (!free) {
                EXPECT_TRUE(pay->multipliers.empty()) << "spin " << spin << ": a base spin lists none";
            }
            // Starting from 1 lets an empty list leave the pay as it is, which is the case of
            // every base spin.
            const std::int64_t product =
                std::accumulate(pay->multipliers.begin(), pay->multipliers.end(), std::int64_t{1}, std::multiplies<>());
            if (product > 1) ++multiplied;
            lines += pay->value * product;
            if (free) {
                EXPECT_GE(pay->multipliers.size(), 3u) << "spin " << spin << ": one per counted cell";
            }
        }
        EXPECT_EQ(reply.win_sum, lines * perUnit + reply.scatter_win) << "spin " << spin;
        ASSERT_LE(reply.jackpot_result.size(), 1u);
        std::int64_t prize = 0;
        if (!reply.jackpot_result.empty()) {
            ++jackpots;
            prize = reply.jackpot_result.front()->value;
            const auto tier = static_cast<std::size_t>(reply.jackpot_result.front()->type);
            // The cast turns a negative type into a huge number, so this one check stops both ends
            // before the tier is used as an index.
            ASSERT_LT(tier, static_cast<std::size_t>(Vizozozuv::Tiers));
            // The machine's pools start at entry 2 of the shared bases: the minor (0) reads entry
            // 2, the grand (2) entry 4.
            EXPECT_EQ(prize, slotmaths::ChipJackpots::AtBet(slotmaths::ChipJackpots::PoolBases[2 + tier], Bet));
            EXPECT_EQ(reply.free_spin_num, 0) << "a spin that wins free spins draws no pool";
        }
        EXPECT_EQ(round.Win, reply.win_sum) << "the pool is paid apart from the spin's win";
        // A paid spin that wins 1000 and no pool moves the balance by 1000 - 2500 = -1500; the
        // same free spin moves it by 1000.
        EXPECT_EQ(round.BalanceAfter - round.BalanceBefore, reply.win_sum + prize - (free ? 0 : Bet));
    }
    // Without these counts the run could pass without having met a free spin, a multiplied line or
    // a pool.
    EXPECT_GT(freeSpins, 100);
    EXPECT_GT(multiplied, 0);
    EXPECT_GT(jackpots, 0);
}

TEST(VizozozuvServerTest, AJackpotIsStoredWithItsSpinPaidBeforeTheReplyAndAnnouncedToThePlayer) {
    auto machines = gameservertest::Started(84);
    gameservertest::RecordingZone zone;
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    ASSERT_TRUE(room.bet_config && !room.bet_config->bet_option.empty());
    ProtoMessage::SpinReq request;
    request.bet = room.bet_config->bet_option.front()->bet;
    for (int spin = 0; spin < 30'000; ++spin) {
        // Emptied before each spin, so that the messages examined below belong to the winning spin
        // alone.
        zone.sent.clear();
        const std::int64_t before = zone.Player().Chips;
        // A player short of the bet is topped up, which uses up one turn of the loop without a
        // spin.
        if (before < request.bet) {
            auto player = zone.Player();
            player.Chips = 1'000'000;
            ASSERT_TRUE(zone.Players().Update(player));
            continue;
        }
        machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply);
        if (reply->jackpot_result.empty()) continue;
        const auto& won = *reply->jackpot_result.front();
        std::vector<std::string> order;
        std::vector<std::shared_ptr<ProtoMessage::UpdateChipsResp>> updates;
        std::shared_ptr<ProtoMessage::JackpotBroadcast> broadcast;
        for (const auto& [command, params] : zone.sent) {
            // Noted before anything is decoded, so that messages without a byte array keep their
            // place in the order.
            order.push_back(command);
            const auto bytes = params->GetByteArray("b");
            if (!bytes) continue;
            if (command == "updatechips")
                updates.push_back(ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*bytes));
            if (command == "jackpotBroadcast")
                broadcast = ProtoLoader::DeserializeObject<ProtoMessage::JackpotBroadcast>(*bytes);
        }
        const std::int64_t after = zone.Player().Chips;
        ASSERT_EQ(updates.size(), 2u);
        EXPECT_EQ(updates[0]->command, "spin");
        // If the player ends on 1,050,000 after a jackpot of 50,000, the first update must say
        // 1,000,000 and the second 1,050,000.
        EXPECT_EQ(updates[0]->finalChips, after - won.value) << "the spin's own update leaves the jackpot out";
        EXPECT_EQ(updates[1]->command, Vizozozuv::PoolCommand);
        EXPECT_EQ(updates[1]->changeChips, won.value);
        EXPECT_EQ(updates[1]->finalChips, after) << "the jackpot is stored with the spin";
        ASSERT_TRUE(broadcast);
        // With three tiers the numbering is turned round: the grand, 2 in the reply, becomes 0,
        // and the minor, 0, becomes 2.
        EXPECT_EQ(broadcast->type, Vizozozuv::Tiers - 1 - won.type) << "the tier as the pop-up numbers it, grand 0";
        EXPECT_EQ(broadcast->jackpot, won.value);
        EXPECT_EQ(std::to_string(broadcast->user_id), zone.Player().Id);
        ASSERT_GE(order.size(), 2u);
        // With the answer and the experience in the last two places, both coin updates and the
        // broadcast found above can only have come earlier.
        EXPECT_EQ(order[order.size() - 2], "spin") << "the coins and the broadcast come before the spin's answer";
        EXPECT_EQ(order.back(), "updateexp") << "the experience follows it";
        // The first jackpot settles the test; the failure below is reached only when the loop runs
        // out without one.
        return;
    }
    FAIL() << "no jackpot in 30,000 spins of this seed";
}

}  // namespace
