// Machine 50, 3Varazirori, as the server plays it from its shipped definition: a mixed bar line paid as the any
// bar where that pays more than the line's own win; paid spins draw the "bullJackpot"
// pools at their odds and pay them at the bet (a free spin draws none), every spin replaying as served; and on the
// server a jackpot spin's coins are stored with the spin, while the spin's coin update leaves them out and one
// update of the pool command after the spin's reply brings them, the won pool starting again from its base.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/progressive/MachineRules_3Varazirori.h"

namespace {

using slotmaths::SeriesState;
using Varazirori = slotmaths::MachineRules_3Varazirori;
using Zone = gameservertest::RecordingZone;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;
using gameservertest::Started;

constexpr int MachineId = 50;

std::shared_ptr<ProtoMessage::UpdateChipsResp> Update(const realtime::ParamObjectPtr& params) {
    return gameserver::FeatureReply::Request<ProtoMessage::UpdateChipsResp>(*params);
}

TEST(VaraziroriServerTest, TheDrawWinsOnePoolByItsOddsTheLargestOnTheLowestNumbers) {
    struct Row {
        std::uint32_t drawn;
        int pool;
    };
    // 1 number in 100,000 wins the major, the next 5 the minor, the next 25 the mini: the first and the last of
    // each box written out.
    for (const Row& row : {Row{0, 2}, Row{1, 1}, Row{5, 1}, Row{6, 0}, Row{30, 0}, Row{31, -1}, Row{99'999, -1}}) {
        EXPECT_EQ(Varazirori::PoolOf(row.drawn), row.pool) << "drawn " << row.drawn;
    }
}

TEST(VaraziroriServerTest, AMixedBarLinePaysAsTheAnyBarWhereThatPaysMore) {
    const auto machine = ShippedMachine(MachineId);
    const auto& d = machine->Definition();
    const auto* anyBar = d.SymbolOf(12);
    const auto* bar = d.SymbolOf(1);
    ASSERT_NE(anyBar, nullptr);
    ASSERT_NE(bar, nullptr);
    struct Row {
        const char* name;
        std::array<std::int32_t, 5> middle;  // pay line 1
        std::optional<slotmaths::Evaluation::LineWin> evaluated;
        int run;  // the any bar's run when it pays, else 0
    };
    using Win = slotmaths::Evaluation::LineWin;
    const std::vector<Row> rows = {
        {"mixed bars", {1, 2, 1, 3, 5}, std::nullopt, 4},
        {"a wild among them", {2, 11, 3, 1, 1}, std::nullopt, 5},
        {"three of a bar and two others", {1, 1, 1, 2, 3}, Win{1, 3, bar->PayFor(3), 0}, 5},
        {"five of a bar pays more as itself", {1, 1, 1, 1, 1}, Win{1, 5, bar->PayFor(5), 0}, 0},
        {"two bars", {1, 2, 5, 1, 2}, std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        slotmaths::SpinOutcome out;
        out.Window.Resize(5, 3);
        for (int reel = 0; reel < 5; ++reel) {
            out.Window.At(reel, 0) = 9;
            out.Window.At(reel, 1) = row.middle[static_cast<std::size_t>(reel)];
            out.Window.At(reel, 2) = 9;
        }
        out.Multiplier = 4;
        if (row.evaluated) out.Pays.Lines.push_back(*row.evaluated);
        out.Pays.Total = row.evaluated ? row.evaluated->Pay : 0;
        out.Win = out.Pays.Total * out.Multiplier;
        Varazirori::PayAnyBars(d, out);
        ASSERT_EQ(out.Pays.Lines.size(), row.evaluated || row.run > 0 ? 1u : 0u);
        if (row.run == 0) {
            EXPECT_EQ(out.Win, (row.evaluated ? row.evaluated->Pay : 0) * 4);
            continue;
        }
        const Win& paid = out.Pays.Lines.front();
        EXPECT_EQ(paid.Symbol, 12);
        EXPECT_EQ(paid.Count, row.run);
        EXPECT_EQ(paid.Line, 0);
        EXPECT_EQ(paid.Pay, anyBar->PayFor(row.run));
        EXPECT_EQ(out.Pays.Total, anyBar->PayFor(row.run));
        EXPECT_EQ(out.Win, anyBar->PayFor(row.run) * 4);
    }
}

TEST(VaraziroriServerTest, PaidSpinsWinThePoolsAtTheBetAndFreeSpinsNone) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Varazirori*>(machine->Rules()), nullptr);
    constexpr std::int64_t Bet = 2500;
    slotmaths::SpinRandom random(50);
    std::array<int, Varazirori::Tiers> won{};
    int freeSpins = 0;
    SeriesState state;
    for (int spin = 0; spin < 10'000; ++spin) {
        const bool paid = !state.InSeries();
        gameserver::RoundRecord round;
        const auto reply = ServeSpin(*machine, random, state, Bet, 50, &round);
        if (!paid) {
            ++freeSpins;
            EXPECT_TRUE(reply.jackpot_result.empty()) << "spin " << spin;
            continue;
        }
        ASSERT_LE(reply.jackpot_result.size(), 1u);
        if (reply.jackpot_result.empty()) continue;
        const auto& paidPool = *reply.jackpot_result.front();
        ASSERT_GE(paidPool.type, 0);
        ASSERT_LT(paidPool.type, Varazirori::Tiers);
        ++won[static_cast<std::size_t>(paidPool.type)];
        // The pools at their bases, in proportion to the bet, are part of the spin's win.
        const auto base = slotmaths::ChipJackpots::PoolBases[static_cast<std::size_t>(2 + paidPool.type)];
        EXPECT_EQ(paidPool.value, slotmaths::ChipJackpots::AtBet(base, Bet));
        EXPECT_EQ(paidPool.index, -1);
        EXPECT_EQ(reply.free_spin_num, 0) << "a spin that wins free spins draws no pool";
        // The reply's win and the round's leave the pushed prize out; the balance holds it.
        EXPECT_EQ(round.Win, reply.win_sum);
        EXPECT_EQ(round.BalanceAfter - round.BalanceBefore, reply.win_sum + paidPool.value - Bet);
    }
    EXPECT_GT(freeSpins, 0);
    // 10,000 draws: about 2.5 minis, 0.5 minors and 0.1 majors (the odds themselves are the draw table's test).
    EXPECT_GE(won[0], 1);
    EXPECT_GE(won[0], won[1]);
    EXPECT_GE(won[1], won[2]);
}

TEST(VaraziroriServerTest, AJackpotIsStoredWithItsSpinAndPushedAfterTheReplyByThePoolCommand) {
    auto machines = Started(7);
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    ASSERT_TRUE(room.bet_config && !room.bet_config->bet_option.empty());
    const std::int32_t bet = room.bet_config->bet_option.front()->bet;
    const auto poolsBefore = machines->Jackpots().MachineValues(MachineId, Varazirori::Tiers);
    ProtoMessage::SpinReq request;
    request.bet = bet;
    std::shared_ptr<ProtoMessage::SpinResp> reply;
    for (int spin = 0; spin < 30'000; ++spin) {
        zone.sent.clear();
        const std::int64_t before = zone.Player().Chips;
        if (before < bet) {
            auto player = zone.Player();
            player.Chips = 1'000'000;
            ASSERT_TRUE(zone.Players().Update(player));
            continue;
        }
        machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply);
        if (!reply->jackpot_result.empty()) {
            const std::int64_t prize = reply->jackpot_result.front()->value;
            const std::int64_t after = zone.Player().Chips;
            EXPECT_EQ(after, before - bet + reply->win_sum + prize) << "the prize is stored with the spin";
            // The spin's coin update, the spin's reply, then the prize's own coin update (and the experience).
            zone.DropExperience();
            ASSERT_EQ(zone.sent.size(), 3u);
            EXPECT_EQ(zone.sent[0].first, "updatechips");
            EXPECT_EQ(zone.sent[1].first, "spin");
            EXPECT_EQ(zone.sent[2].first, "updatechips");
            const auto spinUpdate = *Update(zone.sent[0].second);
            const auto prizeUpdate = *Update(zone.sent[2].second);
            EXPECT_EQ(spinUpdate.command, "spin");
            EXPECT_EQ(spinUpdate.changeChips, after - before - prize);
            EXPECT_EQ(spinUpdate.finalChips, after - prize);
            EXPECT_EQ(prizeUpdate.command, Varazirori::PoolCommand);
            EXPECT_EQ(prizeUpdate.changeChips, prize);
            EXPECT_EQ(prizeUpdate.finalChips, after);
            const auto tier = static_cast<std::size_t>(reply->jackpot_result.front()->type);
            // The won pool started again from its base, keeping what its shown value left out: less than a coin
            // at the first bet.
            const std::int64_t kept = machines->Jackpots().MachineValues(MachineId, Varazirori::Tiers)[tier];
            EXPECT_GE(kept, poolsBefore[tier]);
            EXPECT_LT(kept, poolsBefore[tier] + slotmaths::ChipJackpots::PoolBet / slotmaths::ChipJackpots::FirstBet);
            return;
        }
        // No jackpot: the one coin update holds the whole change.
        ASSERT_EQ(zone.sent.front().first, "updatechips");
        ASSERT_EQ(Update(zone.sent.front().second)->finalChips, zone.Player().Chips);
    }
    FAIL() << "no jackpot in 30,000 spins of this seed";
}

}  // namespace
