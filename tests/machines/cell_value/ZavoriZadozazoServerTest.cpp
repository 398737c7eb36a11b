// Machine 62, ZavoriZadozazo, as the server plays it from its shipped definition: wilds carry drawn values, reel 5
// carries marks, a line of five ending on a mark collects its wilds (a Mini: the mini pool inside the win) and may
// win a larger pool paid apart, and served replies list all of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "slotdef/cell_value/Rules_ZavoriZadozazo.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/cell_value/MachineRules_ZavoriZadozazo.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using Rules = slotdef::Rules_ZavoriZadozazo;
using ServerRules = slotmaths::MachineRules_ZavoriZadozazo;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 62;

// The returned reference belongs to the rules the machine hands out, so each test keeps its
// machine in a local for as long as it uses them. The check is an EXPECT because googletest's
// fatal ASSERT works only in functions that return void.
const ServerRules& RulesOf(const slotmaths::SlotMachine& machine) {
    const auto* rules = dynamic_cast<const ServerRules*>(machine.Rules());
    EXPECT_NE(rules, nullptr);
    return *rules;
}

TEST(ZavoriZadozazoServerTest, TheValueTablesDrawTheirWeights) {
    // The first and the last number of every box, written out: a number moved to the next box shows.
    const struct {
        std::uint32_t drawn;
        std::int32_t left, right;
    } draws[] = {{0, 200, 200},     {99, 200, 200},    {100, 300, 300},   {197, 300, 300},   {198, 400, 400},
                 {293, 400, 400},   {294, 500, 500},   {387, 500, 500},   {388, 600, 600},   {479, 600, 600},
                 {480, 800, 800},   {569, 800, 800},   {570, 1000, 1000}, {657, 1000, 1000}, {658, 0, 1500},
                 {743, 0, 1500},    {744, 0, 2000},    {827, 0, 2000},    {828, 0, Rules::MiniValue},
                 {967, 0, Rules::MiniValue}};
    for (const auto& d : draws) {
        // A left of 0 marks a number past the end of the left table, whose weights total 658, so
        // it is looked up in the right table alone.
        if (d.left != 0) {
            EXPECT_EQ(Rules::ValueOf(Rules::WildValuesLeft, d.drawn), d.left) << d.drawn;
        }
        EXPECT_EQ(Rules::ValueOf(Rules::WildValuesRight, d.drawn), d.right) << d.drawn;
    }
    // The totals close the last box of each table. The left one ends with 657 still giving 1000,
    // and the right one holds the 140 Mini numbers 828 to 967, so its total is 968.
    EXPECT_EQ(Rules::Total(Rules::WildValuesLeft), 658u);
    EXPECT_EQ(Rules::Total(Rules::WildValuesRight), 968u);
    // The boxes are 100, 75 and 50 numbers wide for 2, 3 and 5 scatters, which add up to the 225
    // checked below.
    const struct {
        std::uint32_t drawn;
        std::int32_t count;
    } scatters[] = {{0, 2}, {99, 2}, {100, 3}, {174, 3}, {175, 5}, {224, 5}};
    for (const auto& d : scatters) EXPECT_EQ(Rules::ValueOf(Rules::ScatterCounts, d.drawn), d.count) << d.drawn;
    EXPECT_EQ(Rules::Total(Rules::ScatterCounts), 225u);
    // Only the mini pool is not drawn by a line: 0 minor up to 2 grand are pools 1 to 3.
    const struct {
        std::uint32_t drawn;
        std::int32_t pool;
    } jackpots[] = {{0, 1}, {849, 1}, {850, 2}, {974, 2}, {975, 3}, {999, 3}};
    for (const auto& d : jackpots) EXPECT_EQ(ServerRules::JackpotOf(d.drawn), d.pool) << d.drawn;
    // Mini adds the line's mini pool, a coin value its coins per base bet.
    EXPECT_EQ(Rules::Collected(Rules::MiniValue, 50, 7'000), 7'000);
    // The value is multiplied by the second argument, 250 * 4 = 1,000, and the pool amount is
    // ignored. For Mini above it is the other way round: 7,000 is not multiplied by 50. A value of
    // 0 collects nothing.
    EXPECT_EQ(Rules::Collected(250, 4, 7'000), 1'000);
    EXPECT_EQ(Rules::Collected(0, 4, 7'000), 0);
}

TEST(ZavoriZadozazoServerTest, AFiveLineEndingOnAMarkCollectsItsWilds) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& rules = RulesOf(*machine);
    slotmaths::BasePools pools(Rules::Tiers);
    int marked = 0, collected = 0, jackpots = 0, minisPaid = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        slotmaths::SpinRandom random(seed);
        slotmaths::SpinOutcome out;
        out.Bet = 2'000;
        out.Multiplier = 100;
        out.Window.Resize(Rules::Reels, Rules::Rows);
        // The middle row (line 1): wilds on reels 1 and 5, symbol 1 between; the top row (line 2) pays four.
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            out.Window.At(reel, 0) = 2;
            out.Window.At(reel, 1) = reel == 0 || reel == 4 ? Rules::WildId : 1;
            out.Window.At(reel, 2) = 3 + reel;
        }
        out.Pays.Lines = {{1, 5, 500, 0}, {2, 4, 100, 1}};
        // The win before the rules run is (500 + 100) * 100 = 60,000 coins. AfterSpin must add to
        // it and not replace it.
        out.Win = 600 * out.Multiplier;
        // AfterSpin leaves the marks and minis in the state, where they are read back below, so a
        // fresh state for each seed keeps one spin's results out of the next.
        slotmaths::SeriesState state;
        rules.AfterSpin(machine->Definition(), state, random, pools, out);
        ASSERT_EQ(out.StickyListed.size(), 15u);
        for (int cell = 0; cell < 15; ++cell) {
            const bool wild = cell == Rules::Cell(0, 1) || cell == Rules::Cell(4, 1);
            EXPECT_EQ(out.StickyListed[static_cast<std::size_t>(cell)] > 0, wild) << "cell " << cell;
        }
        EXPECT_NE(out.StickyListed[static_cast<std::size_t>(Rules::Cell(0, 1))], Rules::MiniValue)
            << "reel 1 never shows Mini";
        const auto marks = ServerRules::MarkedCells(state);
        // A cell's remainder by the reel count is its reel, so this holds for a mark on whichever
        // row it lands.
        for (const auto cell : marks) EXPECT_EQ(cell % Rules::Reels, Rules::MarkReel);
        const bool middle = std::find(marks.begin(), marks.end(), Rules::Cell(4, 1)) != marks.end();
        marked += middle ? 1 : 0;
        const auto minis = ServerRules::Minis(state);
        if (!middle) {
            EXPECT_EQ(out.Win, 600 * out.Multiplier) << "seed " << seed;
            EXPECT_TRUE(out.Jackpots.empty() && minis.empty());
            continue;
        }
        ++collected;
        std::int64_t expected = 600 * out.Multiplier;
        for (const int reel : {0, 4}) {
            const std::int32_t v = out.StickyListed[static_cast<std::size_t>(Rules::Cell(reel, 1))];
            // A coin value is multiplied like a line pay, while a Mini adds its pool's coins as
            // they are. Values of 300 and 500 give 60,000 + 30,000 + 50,000 = 140,000. The larger
            // pools in out.Jackpots are left out of this sum, so the check also shows that they
            // stay outside the win.
            expected += v == Rules::MiniValue ? (minis.empty() ? 0 : minis.front().value) : v * out.Multiplier;
        }
        EXPECT_EQ(out.Win, expected) << "seed " << seed;
        minisPaid += static_cast<int>(minis.size());
        for (const auto& mini : minis) {
            EXPECT_EQ(mini.index, 0);
            // The pool is asked again at the same bet, which works as a check only while BasePools
            // pays the same amount on each call.
            EXPECT_EQ(mini.value, pools.Pay(0, out.Bet));
        }
        for (const auto& won : out.Jackpots) {
            ++jackpots;
            EXPECT_EQ(won.index, 0) << "named by the line's LinePay::index";
            EXPECT_LT(won.type, Rules::MiniType) << "a drawn jackpot is minor, major or grand";
        }
    }
    EXPECT_GT(marked, 30);
    EXPECT_LT(marked, 110);
    EXPECT_EQ(collected, marked);
    EXPECT_LT(jackpots, collected);
    // The right table gives Mini 140 numbers of 968, and the bound above ensures more than 30
    // collecting spins.
    EXPECT_GT(minisPaid, 0) << "reel 5's wild shows Mini about one time in seven";
}

TEST(ZavoriZadozazoServerTest, ServedSpinsListValuesMarksAndJackpotsOnTheirLines) {
    gameserver::SlotsGameMachines machines;
    machines.Seed(62);
    machines.LoadDefinitions(gameservertest::Definitions());
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    int collecting = 0, jackpots = 0;
    for (int spin = 0; spin < 6'000 && jackpots == 0; ++spin) {
        // Without this, a spin that sent no reply would pass unnoticed, as Last would find the
        // reply of an earlier spin.
        zone.sent.clear();
        ProtoMessage::SpinReq request;
        request.bet = 1'000;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply) << "spin " << spin;
        ASSERT_EQ(reply->sticky_list.size(), 15u);
        for (std::size_t cell = 0; cell < reply->element.size(); ++cell)
            EXPECT_EQ(reply->sticky_list[cell] > 0, reply->element[cell] == Rules::WildId);
        for (const auto cell : reply->fire_indexes) {
            EXPECT_EQ(cell % Rules::Reels, Rules::MarkReel);
            EXPECT_NE(reply->element[static_cast<std::size_t>(cell)], Rules::ScatterId);
        }
        for (const auto& won : reply->jackpot_result) {
            // The jackpot is matched by the pay's index field, not by its position in the list,
            // and null entries are passed over.
            const auto pay = std::find_if(reply->line_pay.begin(), reply->line_pay.end(),
                                          [&](const auto& p) { return p && p->index == won->index; });
            ASSERT_NE(pay, reply->line_pay.end()) << "a jackpot names a win line";
            // A mini does not end the loop, which runs on until a larger pool is won or the spins
            // run out.
            if (won->type != Rules::MiniType) ++jackpots;
        }
        // This counts a mark shown together with any win line, whether or not that line ends on
        // the mark.
        if (!reply->fire_indexes.empty() && !reply->line_pay.empty()) ++collecting;
    }
    EXPECT_GT(collecting, 0);
    EXPECT_GT(jackpots, 0);
}

// A mini is inside its line's sum, so the spin's own coin update pays it; a coin update of the pool command pays
// only the minor, major or grand pools the spin won, and none is sent for a spin whose only jackpot is a mini.
TEST(ZavoriZadozazoServerTest, AServedMiniComesWithTheSpinsCoinsAndTheOtherPoolsApart) {
    gameserver::SlotsGameMachines machines;
    machines.Seed(62);
    machines.LoadDefinitions(gameservertest::Definitions());
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    int minis = 0;
    for (int spin = 0; spin < 40'000 && minis == 0; ++spin) {
        zone.sent.clear();
        // The balance has to be read before the command, as the spin changes it.
        const std::int64_t before = zone.Player().Chips;
        ProtoMessage::SpinReq request;
        request.bet = 1'000;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply) << "spin " << spin;
        std::int64_t mini = 0, apart = 0;
        // Minis go to one sum and all other pools to the other, so several pools won in one spin
        // are added together.
        for (const auto& won : reply->jackpot_result) (won->type == Rules::MiniType ? mini : apart) += won->value;
        if (mini == 0) continue;
        ++minis;
        const std::int64_t balance = zone.Player().Chips;
        std::vector<ProtoMessage::UpdateChipsResp> updates;
        // The updates keep the order in which they were sent, so the spin's own comes first and
        // the pool's second.
        for (const auto& [command, params] : zone.sent) {
            if (command != "updatechips") continue;
            updates.push_back(*ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*params->GetByteArray("b")));
        }
        // This is fatal because the lines below index into the list.
        ASSERT_EQ(updates.size(), apart > 0 ? 2u : 1u) << "spin " << spin;
        EXPECT_EQ(updates[0].command, "spin");
        // If the balance goes from 100,000 to 169,000 with 50,000 paid apart, the first update
        // must show 119,000 and a change of 19,000, the second a change of 50,000 and 169,000.
        EXPECT_EQ(updates[0].finalChips, balance - apart) << "the mini is in the spin's coins";
        EXPECT_EQ(updates[0].changeChips, balance - before - apart);
        if (apart > 0) {
            EXPECT_EQ(updates[1].command, ServerRules::PoolCommand);
            EXPECT_EQ(updates[1].changeChips, apart);
            EXPECT_EQ(updates[1].finalChips, balance);
        }
    }
    // The checks above run only on a spin with a mini, so without one the test would pass having
    // compared nothing.
    EXPECT_GT(minis, 0);
}

}  // namespace
