// The reel meters kept per bet (HoldAndSpinReelMeters): split off and set back in front of the hold feature's own
// numbers, lucky chips stepping their reel, a collection paying a reel of three value chips or more times its
// multiplier and setting a reel of fewer back, the records the replies carry; and machine 83's wilds laid before
// the stop: off chips and scatters, listed, paid, and laid again by a replay of the same stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "slotdef/ChipTable.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/features/HoldAndSpinReelMeters.h"

namespace {

using slotmaths::HoldAndSpinReelMeters;
using slotmaths::SeriesState;
using slotmaths::SpinOutcome;
using Rules = slotdef::Rules_Vazivirodizuv;

// Value chips 15 (x1), 16 (x0.5) and 17 (x3).
slotdef::ChipTable Table() {
    slotdef::ChipTable table;
    table.Add({.Id = 15, .Name = "x", .Multiplier = 1, .Weight = 1, .Weight2 = 0, .MultiplierD = 1.0});
    table.Add({.Id = 16, .Name = "x", .Multiplier = 0, .Weight = 1, .Weight2 = 0, .MultiplierD = 0.5});
    table.Add({.Id = 17, .Name = "x", .Multiplier = 3, .Weight = 1, .Weight2 = 0, .MultiplierD = 3.0});
    return table;
}

SpinOutcome Outcome(std::int64_t bet, std::vector<std::int32_t> cells) {
    SpinOutcome out;
    out.Bet = bet;
    out.Window.Resize(Rules::Reels, Rules::Rows);
    out.Window.Cells = std::move(cells);
    return out;
}

// A lucky chip on every landed value chip (one in one).
const HoldAndSpinReelMeters kAlwaysLucky({.LuckyOneIn = 1, .MaxBets = 4});

TEST(HoldAndSpinReelMeters, TheMetersStandApartFromTheFeaturesNumbersAndComeBackInFront) {
    SeriesState state;
    state.Extension = {};
    EXPECT_TRUE(HoldAndSpinReelMeters::Take(state).empty()) << "nothing kept yet";
    const HoldAndSpinReelMeters::Numbers meters = {100, 100, 1, 1, 1, 1, 1};
    state.Extension = {15, 0, 12};
    HoldAndSpinReelMeters::Put(state, meters);
    EXPECT_EQ(state.Extension.front(), 7);
    EXPECT_EQ(HoldAndSpinReelMeters::Take(state), meters);
    EXPECT_EQ(state.Extension, (std::vector<std::int64_t>{15, 0, 12})) << "the feature's own part";
}

TEST(HoldAndSpinReelMeters, LuckyChipsStepTheirReelAtTheirBetAndTheRecordListsTheChips) {
    HoldAndSpinReelMeters::Numbers meters;
    slotmaths::SpinRandom random(1);
    // Two chips on reel 0, one on reel 4; a 13 on the window is no value chip.
    SpinOutcome out = Outcome(200, {15, 1, 2, 3, 17,  //
                                    16, 4, 5, 6, 13,  //
                                    1, 2, 3, 4, 5});
    const auto lucky = kAlwaysLucky.Landed(meters, Table(), random, out);
    EXPECT_EQ(lucky, (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(HoldAndSpinReelMeters::MeterOf(meters, 200, 0), (Rules::Meter{2, 1}));
    EXPECT_EQ(HoldAndSpinReelMeters::MeterOf(meters, 200, 4), (Rules::Meter{1, 1}));
    EXPECT_EQ(HoldAndSpinReelMeters::MeterOf(meters, 100, 0), (Rules::Meter{0, 1})) << "another bet keeps its own";
    HoldAndSpinReelMeters::ShowLucky(lucky, out);
    EXPECT_EQ(out.Window.Cells[4], Rules::LuckyChip);

    ProtoMessage::SpinResp reply;
    HoldAndSpinReelMeters::WriteSpinState(meters, reply);
    ASSERT_EQ(reply.vaziviroDizuvInfoMsg.size(), 1u);
    const auto& record = *reply.vaziviroDizuvInfoMsg[0];
    EXPECT_EQ(record.bet, 200);
    EXPECT_EQ(record.count, (std::vector<std::int32_t>{2, 0, 0, 0, 1}));
    EXPECT_EQ(record.chip[4], 17) << "a lucky cell's value";
    EXPECT_EQ(record.chip[9], 0);

    // Two more on reel 0 take it past 3: count 0, multiplier 2.
    SpinOutcome again = Outcome(200, {15, 1, 2, 3, 4, 16, 4, 5, 6, 7, 1, 2, 3, 4, 5});
    kAlwaysLucky.Landed(meters, Table(), random, again);
    EXPECT_EQ(HoldAndSpinReelMeters::MeterOf(meters, 200, 0), (Rules::Meter{0, 2}));
}

TEST(HoldAndSpinReelMeters, AReelOfThreeChipsPaysTimesItsMeterAndAReelOfTwoGoesBack) {
    HoldAndSpinReelMeters::Numbers meters;
    slotmaths::SpinRandom random(1);
    // Step reel 0 to multiplier 5 and reel 1 to multiplier 2 at bet 3.
    SpinOutcome lucky = Outcome(3, {15, 15, 1, 1, 1, 15, 15, 1, 1, 1, 15, 15, 1, 1, 1});
    while (HoldAndSpinReelMeters::MeterOf(meters, 3, 0).Multiplier < 5) kAlwaysLucky.Landed(meters, Table(), random, lucky);
    ASSERT_EQ(HoldAndSpinReelMeters::MeterOf(meters, 3, 1).Multiplier, 5);
    SeriesState state;
    // Reel 0: 15, 16, 17 (x1, x0.5, x3); reel 1: two chips.
    SpinOutcome collected = Outcome(3, {15, 15, 1, 1, 1,  //
                                        16, 1, 1, 1, 1,   //
                                        17, 17, 1, 1, 1});
    collected.Win = 100;
    kAlwaysLucky.Collected(meters, Table(), 3, state, collected);
    // Reel 0 pays 15 + 8 + 45 in place of 3 + 2 + 9.
    EXPECT_EQ(collected.Win, 100 + (15 + 8 + 45) - (3 + 2 + 9));
    EXPECT_EQ(state.ReSpinWon, 54);
    EXPECT_EQ(HoldAndSpinReelMeters::MeterOf(meters, 3, 0).Multiplier, 5) << "a reel that multiplied keeps its meter";
    EXPECT_EQ(HoldAndSpinReelMeters::MeterOf(meters, 3, 1), (Rules::Meter{0, 1})) << "two chips: back to rest";
    EXPECT_EQ(HoldAndSpinReelMeters::MeterOf(meters, 3, 2), (Rules::Meter{0, 1}));
}

TEST(HoldAndSpinReelMeters, TheRoomListsEveryBetsRecordButABetBeyondThirtyTwoBits) {
    HoldAndSpinReelMeters::Numbers meters;
    slotmaths::SpinRandom random(1);
    const std::int64_t high = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (const std::int64_t bet : {std::int64_t{100}, std::int64_t{5000}, high}) {
        SpinOutcome out = Outcome(bet, std::vector<std::int32_t>(15, 1));
        kAlwaysLucky.Landed(meters, Table(), random, out);
    }
    ProtoMessage::JoinRoomResp room;
    HoldAndSpinReelMeters::WriteRoom(meters, room);
    ASSERT_EQ(room.vaziviroDizuvInfoMsg.size(), 2u);
    EXPECT_EQ(room.vaziviroDizuvInfoMsg[0]->bet, 100);
    EXPECT_EQ(room.vaziviroDizuvInfoMsg[1]->bet, 5000);
    ProtoMessage::SpinResp reply;
    HoldAndSpinReelMeters::WriteSpinState(meters, reply);
    EXPECT_TRUE(reply.vaziviroDizuvInfoMsg.empty()) << "the high bet was played last";
}

TEST(HoldAndSpinLaidWilds, Machine83LaysWildsOffChipsAndScattersListsThemPaysWithThemAndReplaysThem) {
    const auto machine = gameservertest::ShippedMachine(Rules::Code);
    slotmaths::SeriesState state;
    slotmaths::SpinRandom random(7);
    int laid = 0, paidMore = 0, most = 0;
    for (int spin = 0; spin < 40000 && laid < 60; ++spin) {
        SpinOutcome out;
        machine->Play(state, 100, random, out);
        if (out.Played == SpinOutcome::Kind::ReSpin) {
            EXPECT_TRUE(out.StickyListed.empty()) << "a re-spin lays none";
            continue;
        }
        if (out.StickyListed.empty()) continue;
        ++laid;
        most = std::max(most, static_cast<int>(out.StickyListed.size()));
        // The strips' window at the same stops: no laid wild covers a chip or a scatter there.
        slotmaths::Grid strips = out.Window;
        machine->Show(out.Played == SpinOutcome::Kind::Free, out.Window.Stops.data(), strips);
        for (const auto cell : out.StickyListed) {
            ASSERT_GE(cell, 0);
            ASSERT_LT(cell, Rules::Cells);
            EXPECT_EQ(out.Window.Cells[static_cast<std::size_t>(cell)], Rules::Wild);
            const auto under = strips.Cells[static_cast<std::size_t>(cell)];
            EXPECT_NE(under, Rules::Chip);
            EXPECT_NE(under, Rules::Scatter);
        }
        // The pays are the window's with the wilds, more than the strips' alone where the wilds complete a line.
        slotmaths::Evaluation bare;
        machine->Evaluator().Evaluate(strips, out.Played == SpinOutcome::Kind::Free, bare);
        if (out.Pays.Total > bare.Total) ++paidMore;
        EXPECT_GE(out.Pays.Total, bare.Total);

        // A replay of the stops lays the same wilds.
        slotmaths::SeriesState again;
        slotmaths::SpinRandom other(99);
        SpinOutcome replayed;
        if (out.Played == SpinOutcome::Kind::Base) {
            machine->Play(again, 100, other, replayed, out.Window.Stops.data());
            EXPECT_EQ(replayed.StickyListed, out.StickyListed);
        }
    }
    EXPECT_GE(laid, 60) << "about one spin in fifty lays wilds";
    EXPECT_GT(paidMore, 0);
    EXPECT_EQ(most, 2);
}

}  // namespace
