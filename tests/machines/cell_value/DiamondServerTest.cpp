// Machine 51, Diamond, as the server plays it from its shipped definition: five to nine diamonds on the window win
// the pool of their count (more count as nine) from the "diamondJackpot" pools at the bet's proportion; the pool's
// coins reach the player in a coin update of the pool command after the spin's own (which leaves them out), the
// reply names the pool, its coins and the diamonds, and the pools' answer then has the won pool started again, all
// of it as the seed that its machine shows in proportion to the bet. Every spin replays as served. A line of the
// symbols a group pay symbol stands for pays its row where it beats the line's own; a run of free spins started by four
// or more scatters multiplies its wins and lists the multiplier as each reply's bonus.

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/cell_value/Rules_Diamond.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/cell_value/MachineRules_Diamond.h"

namespace {

using Rules = slotdef::Rules_Diamond;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 51;
constexpr std::int32_t Bet = 1000;

TEST(DiamondServerTest, TheDiamondsOnTheWindowNameThePool) {
    const struct {
        std::int32_t diamonds, pool;
    } cases[] = {{0, -1}, {4, -1}, {5, 0}, {6, 1}, {7, 2}, {8, 3}, {9, 4}, {12, 4}};
    for (const auto& c : cases) EXPECT_EQ(Rules::PoolOf(c.diamonds), c.pool) << c.diamonds << " diamonds";

    // The rules pay it from the pools handed in, at the spin's bet.
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto* rules = dynamic_cast<const slotmaths::MachineRules_Diamond*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    out.Window.Reels = 5;
    out.Window.Rows = 3;
    out.Window.Cells = {10, 10, 10, 10, 10, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    out.Win = 40;
    slotmaths::BasePools pools(Rules::Pools);
    slotmaths::SeriesState state;
    rules->AfterSpin(machine->Definition(), state, pools, out);
    ASSERT_EQ(out.Jackpots.size(), 1u);
    EXPECT_EQ(out.Jackpots[0].type, 1);
    EXPECT_EQ(out.Jackpots[0].index, 6);
    const std::int64_t pool = slotmaths::ChipJackpots::AtBet(slotmaths::ChipJackpots::PoolBases[1], Bet);
    EXPECT_EQ(out.Jackpots[0].value, pool);
    EXPECT_EQ(out.Win, 40 + pool);
    EXPECT_EQ(out.JackpotLine, pool);
}

TEST(DiamondServerTest, APoolWonComesInACoinUpdateOfItsOwnAfterTheSpins) {
    gameserver::SlotsGameMachines machines;
    machines.Seed(51);
    machines.LoadDefinitions(gameservertest::Definitions());
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);

    std::shared_ptr<ProtoMessage::SpinResp> reply;
    std::int64_t before = 0;
    for (int spin = 0; spin < 5'000; ++spin) {
        before = zone.Player().Chips;
        zone.sent.clear();
        ProtoMessage::SpinReq request;
        request.bet = Bet;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply) << "spin " << spin;
        if (!reply->jackpot_result.empty()) break;
    }
    ASSERT_FALSE(reply->jackpot_result.empty()) << "the seed wins a pool";
    const auto& won = *reply->jackpot_result.front();
    const auto diamonds = std::count(reply->element.begin(), reply->element.end(), Rules::DiamondId);
    EXPECT_EQ(won.index, diamonds);
    EXPECT_EQ(won.type, Rules::PoolOf(static_cast<std::int32_t>(diamonds)));
    EXPECT_EQ(reply->jackpot_line, won.value);
    const auto base = slotmaths::ChipJackpots::PoolBases[static_cast<std::size_t>(won.type)];
    EXPECT_GE(won.value, slotmaths::ChipJackpots::AtBet(base, Bet));
    EXPECT_TRUE(reply->jackpot_list.empty()) << "the pools come with their own answer";
    const auto sent = zone.sent;
    // The won pool starts again from its base, and the paid spin adds its share: all of it seed.
    ASSERT_TRUE(machines.OnCommand(zone, slotmaths::MachineRules_Diamond::PoolCommand, realtime::ParamObject{}));
    const auto pools = zone.Last<ProtoMessage::DiamondJackpot>(slotmaths::MachineRules_Diamond::PoolCommand);
    ASSERT_TRUE(pools);
    const std::int64_t share = slotmaths::MachineEntry::PoolShare(MachineId) * slotmaths::ChipJackpots::PoolBet / 10'000;
    EXPECT_EQ(pools->init_list.at(static_cast<std::size_t>(won.type)),
              slotmaths::ChipJackpots::Reported(base + share));
    EXPECT_EQ(pools->init_list_1, pools->init_list);
    EXPECT_EQ(pools->jackpot_list, std::vector<std::int64_t>(static_cast<std::size_t>(Rules::Pools), 0));
    zone.sent = sent;

    // Two coin updates, the spin's without the pool, then the pool's; then the reply.
    std::vector<std::shared_ptr<ProtoMessage::UpdateChipsResp>> updates;
    for (const auto& [command, params] : zone.sent) {
        if (command != "updatechips") continue;
        updates.push_back(ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*params->GetByteArray("b")));
    }
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0]->command, "spin");
    EXPECT_EQ(updates[0]->finalChips, before + updates[0]->changeChips);
    EXPECT_EQ(updates[0]->changeChips + won.value, zone.Player().Chips - before);
    EXPECT_EQ(updates[1]->command, "diamondJackpot");
    EXPECT_EQ(updates[1]->changeChips, won.value);
    EXPECT_EQ(updates[1]->finalChips, zone.Player().Chips);
    zone.DropExperience();
    EXPECT_EQ(zone.sent.back().first, "spin");
}

// A 5 x 3 window of plain symbols that pay nothing, its bottom row (row 2, line index 2) as given.
slotmaths::SpinOutcome BottomRow(const std::vector<std::int32_t>& bottom) {
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    out.Multiplier = 40;
    out.Window.Reels = 5;
    out.Window.Rows = 3;
    out.Window.Cells = {6, 7, 8, 9, 6, 9, 6, 7, 8, 9};
    out.Window.Cells.insert(out.Window.Cells.end(), bottom.begin(), bottom.end());
    return out;
}

TEST(DiamondServerTest, ALineOfTheSymbolsAGroupStandsForPaysItsRowWhereItBeatsTheLinesOwn) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& definition = machine->Definition();
    const auto payOf = [&](std::int32_t id, int count) { return definition.SymbolOf(id)->PayFor(count); };
    ASSERT_GT(payOf(Rules::AnyHighId, 3), 0);
    struct Case {
        const char* what;
        std::vector<std::int32_t> bottom;
        std::vector<slotmaths::Evaluation::LineWin> listed;
        std::int32_t symbol;
        int count;
    };
    const Case cases[] = {
        {"1, a wild, 3, then 4", {1, 13, 3, 4, 2}, {}, Rules::AnyHighId, 3},
        {"4 and 5 across the line", {4, 5, 4, 5, 4}, {}, Rules::AnyLowId, 5},
        {"three 1s pay more as themselves", {1, 1, 1, 4, 2}, {{1, 3, 120, 2}}, 1, 3},
        {"wilds alone are the wild's", {13, 13, 13, 6, 7}, {}, 0, 0},
        {"a run of two", {2, 3, 6, 7, 8}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        auto out = BottomRow(c.bottom);
        out.Pays.Lines = c.listed;
        for (const auto& win : c.listed) out.Pays.Total += win.Pay;
        const std::int64_t units = out.Pays.Total;
        slotmaths::MachineRules_Diamond::PayGroups(definition, out);
        const auto line = std::find_if(out.Pays.Lines.begin(), out.Pays.Lines.end(),
                                       [](const auto& win) { return win.Line == 2; });
        if (c.symbol == 0) {
            EXPECT_EQ(line, out.Pays.Lines.end()) << c.what;
            continue;
        }
        ASSERT_NE(line, out.Pays.Lines.end()) << c.what;
        EXPECT_EQ(line->Symbol, c.symbol) << c.what;
        EXPECT_EQ(line->Count, c.count) << c.what;
        const std::int32_t pay = c.listed.empty() ? payOf(c.symbol, c.count) : c.listed.front().Pay;
        EXPECT_EQ(line->Pay, pay) << c.what;
        EXPECT_EQ(out.Pays.Total, c.listed.empty() ? units + pay : units) << c.what;
        EXPECT_EQ(out.Win, (out.Pays.Total - units) * out.Multiplier) << c.what;
        EXPECT_EQ(out.Pays.Lines.size(), 1u) << c.what;
    }
}

TEST(DiamondServerTest, FreeSpinsStartedByFourOrMoreScattersMultiplyTheirWinsAndListTheBonus) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto* rules = dynamic_cast<const slotmaths::MachineRules_Diamond*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    slotmaths::BasePools pools(Rules::Pools);
    const auto bonusAfter = [&](const slotmaths::SeriesState& state) {
        ProtoMessage::SpinResp reply;
        rules->WriteSpinState(state, reply);
        return reply.bonus;
    };
    const struct {
        int scatters;
        std::int64_t multiplier;
    } cases[] = {{3, 1}, {4, 2}, {5, 3}};
    for (const auto& c : cases) {
        slotmaths::SeriesState state;
        auto trigger = BottomRow({6, 7, 8, 9, 6});
        trigger.Pays.FreeSpins = 8;
        trigger.Pays.ScatterCount = c.scatters;
        rules->AfterSpin(machine->Definition(), state, pools, trigger);
        EXPECT_EQ(bonusAfter(state), 0) << "the trigger itself is not multiplied";

        auto free = BottomRow({6, 7, 8, 9, 6});
        free.Played = slotmaths::SpinOutcome::Kind::Free;
        free.Win = 100 + 25;
        free.ScatterWin = 25;
        rules->AfterSpin(machine->Definition(), state, pools, free);
        EXPECT_EQ(free.Win, 125 * c.multiplier) << c.scatters;
        EXPECT_EQ(free.ScatterWin, 25 * c.multiplier) << c.scatters;
        EXPECT_EQ(bonusAfter(state), c.multiplier > 1 ? c.multiplier : 0) << c.scatters;

        auto base = BottomRow({6, 7, 8, 9, 6});
        rules->AfterSpin(machine->Definition(), state, pools, base);
        EXPECT_EQ(bonusAfter(state), 0) << "the base game after the run";
    }
}

}  // namespace
