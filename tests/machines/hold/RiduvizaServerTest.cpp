// Machine 68, Riduviza, on the server: its series' level rule on a small fixture definition (gift chip 10, chips
// 15 x2 and 16 x5 of the bet), played through the machine's spins, and its shipped definition's chip table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "tests/TestPaths.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/hold/MachineRules_Riduviza.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using slotmaths::SeriesState;
using slotmaths::SpinOutcome;
using slotmaths::SpinRandom;
using Riduviza = slotmaths::HoldAndSpin_Riduviza;

constexpr std::int64_t Bet = 100;

// Every reel shows `strip`; chip 15 is worth `chip15` bets (2 unless told) and the only one drawn, 16 (5 bets) is
// never drawn; 13 is the random symbol.
std::string Definition(const std::string& strip, const std::string& chip15 = "2") {
    std::ostringstream x;
    x << R"(<SlotData Version="68" Name="Riduviza"><BetData BaseBet="1" BetLineDefault="1" /><SymbolsData>
      <SymbolData Id="1" Type="0" /><SymbolData Id="2" Type="0" /><SymbolData Id="10" Type="0" />
      <SymbolData Id="13" Type="0" />
      <SymbolData Id="15" Type="0" Name="chip" NName="x_)" << chip15 << R"(_1" />
      <SymbolData Id="16" Type="0" Name="chip" NName="x_5_0" />
      </SymbolsData><ScatersData MinCount="3" FreeSpinMinCount="3" /><ReelsData>)";
    for (int reel = 0; reel < 5; ++reel) x << R"(<ReelData Count="3" Value=")" << strip << R"(" />)";
    x << R"(</ReelsData><RewardsData AllLine="false"><RewardData Id="1" Line="2.2.2.2.2" /></RewardsData></SlotData>)";
    return x.str();
}

struct Fixture {
    explicit Fixture(const std::string& strip, const std::string& chip15 = "2")
        : text(Definition(strip, chip15)),
          rules(std::make_shared<slotmaths::HoldAndSpinRules>(Riduviza::Parameters(), text)),
          machine(slotmaths::MachineDefinition::Parse(text), rules) {}

    // A series of re-spins holding six chips of 15 on reels 0 and 1, as a trigger leaves it.
    SeriesState Opened() const {
        slotmaths::Grid window;
        window.Resize(5, 3);
        for (auto& cell : window.Cells) cell = 1;
        for (const int cell : {0, 1, 5, 6, 10, 11}) window.Cells[static_cast<std::size_t>(cell)] = 15;
        SeriesState state;
        slotmaths::BasePools pools(0);
        EXPECT_TRUE(rules->HoldFeature().Open(window, Bet, state, pools));
        return state;
    }

    std::string text;
    std::shared_ptr<slotmaths::HoldAndSpinRules> rules;
    slotmaths::SlotMachine machine;
};

TEST(RiduvizaServerTest, FullGridsPayTheirLevelsMultiplierAndOpenTheNextLevelOnAClearGridUntilTheLast) {
    // Every cell the reels show is the gift chip: each re-spin fills the grid.
    Fixture f("10.10.10.10");
    SeriesState state = f.Opened();
    SpinRandom random(1);
    struct Row {
        std::int64_t Win;
        std::int32_t ReSpinsLeft, Mode;
    };
    // Fifteen chips of 2 bets at x2, then x3 with three re-spins again, then x5, which ends the feature.
    const Row expected[] = {{15 * 2 * Bet * 2, 3, 1}, {15 * 2 * Bet * 3, 3, 2}, {15 * 2 * Bet * 5, 0, 0}};
    for (const Row& row : expected) {
        SpinOutcome out;
        f.machine.Play(state, Bet, random, out);
        EXPECT_EQ(out.Win, row.Win);
        EXPECT_EQ(out.ReSpinsLeft, row.ReSpinsLeft);
        EXPECT_EQ(out.ShownMode.value_or(-1), row.Mode);
        if (row.ReSpinsLeft > 0) {
            // The next level holds no chip, and the stored series says its level.
            const auto held = f.rules->HoldFeature().Held(state, Riduviza::Cells);
            ASSERT_TRUE(held);
            EXPECT_EQ(*held, std::vector<std::int32_t>(15, 0));
            ProtoMessage::JoinRoomResp room;
            const auto stored = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
            ASSERT_TRUE(stored);
            f.rules->WriteRoom(*stored, room);
            EXPECT_EQ(room.feature_mode, row.Mode);
            EXPECT_EQ(room.sticky_list.size(), 15u);
        }
    }
    EXPECT_FALSE(state.InSeries());
}

TEST(RiduvizaServerTest, AnUnfilledGridPaysEachChipOnceAndEndsTheFeature) {
    Fixture f("1.2.1.2");
    SeriesState state = f.Opened();
    SpinRandom random(2);
    SpinOutcome out;
    int spins = 0;
    while (state.ReSpinLeft > 0 && spins++ < 10) f.machine.Play(state, Bet, random, out);
    EXPECT_EQ(spins, 3);
    EXPECT_EQ(out.Win, 6 * 2 * Bet);
    EXPECT_EQ(out.ReSpinsLeft, 0);
    EXPECT_EQ(out.ShownMode.value_or(-1), 0);
    EXPECT_FALSE(state.InSeries());
}

// A fractional chip pays its product rounded once per chip, a half to the even neighbour: 0.125 x 100 = 12.5 pays
// 12, so six of them pay 72 unfilled; at a full grid's x2 each pays exactly 25.
TEST(RiduvizaServerTest, FractionalChipsPayEachChipRoundedHalfToEven) {
    {
        Fixture f("1.2.1.2", "0.125");
        SeriesState state = f.Opened();
        SpinRandom random(2);
        SpinOutcome out;
        for (int spin = 0; spin < 10 && state.ReSpinLeft > 0; ++spin) f.machine.Play(state, Bet, random, out);
        EXPECT_EQ(out.Win, 6 * 12);
    }
    {
        Fixture f("10.10.10.10", "0.125");
        SeriesState state = f.Opened();
        SpinRandom random(1);
        SpinOutcome out;
        f.machine.Play(state, Bet, random, out);
        EXPECT_EQ(out.Win, 15 * 25);
    }
}

// The random symbol shows one ordinary symbol on every random cell of a window, the reply names it, and the same
// stops show the same face; a re-spin's own cells show it too.
TEST(RiduvizaServerTest, TheRandomSymbolShowsOneFaceAWindowAndTheReplyNamesIt) {
    Fixture f("13.1.13.2.13");
    std::set<std::int32_t> faces;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SeriesState state;
        SpinRandom random(seed);
        SpinOutcome out;
        f.machine.Play(state, Bet, random, out);
        ASSERT_EQ(out.WheelStops.size(), 1u);
        const std::int32_t face = out.WheelStops.front();
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 9);
        faces.insert(face);
        EXPECT_EQ(std::count(out.Window.Cells.begin(), out.Window.Cells.end(), 13), 0);
        SpinOutcome again;
        SeriesState fresh;
        SpinRandom other(seed + 100);
        f.machine.Play(fresh, Bet, other, again, out.Window.Stops.data());
        EXPECT_EQ(again.WheelStops, out.WheelStops) << "seed " << seed;
        EXPECT_EQ(again.Window.Cells, out.Window.Cells);
    }
    EXPECT_GT(faces.size(), 1u) << "the face changes from window to window";
    Fixture held("13.1.13.2.13");
    SeriesState state = held.Opened();
    SpinRandom random(4);
    SpinOutcome out;
    held.machine.Play(state, Bet, random, out);
    ASSERT_EQ(out.Played, SpinOutcome::Kind::ReSpin);
    EXPECT_EQ(std::count(out.Window.Cells.begin(), out.Window.Cells.end(), 13), 0);
    EXPECT_EQ(out.WheelStops.size(), 1u);
}

TEST(RiduvizaServerTest, TheShippedDefinitionReadsThirteenChipsWithFractionsAndItsGiftChipDrawsOne) {
    const auto path = std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
                      slotmaths::MachineFiles::FileName(68);
    const auto machine = slotmaths::MachineFiles::LoadFile(path);
    const auto* rules = dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    const auto& chips = rules->HoldFeature().Chips();
    EXPECT_EQ(chips.Chips().size(), 13u);
    ASSERT_NE(chips.Of(15), nullptr);
    EXPECT_DOUBLE_EQ(chips.Of(15)->MultiplierD, 0.5);
    EXPECT_EQ(slotdef::ChipTable::Coins(chips.Of(15)->MultiplierD, 25), 12);
    slotmaths::Grid window;
    window.Resize(5, 3);
    for (auto& cell : window.Cells) cell = Riduviza::GiftChip;
    SpinRandom random(3);
    rules->ResolveWindow(machine->Definition(), window, random);
    EXPECT_EQ(rules->HoldFeature().ChipCount(window), 15);
}

// A free spin that opens re-spins: they play inside the free spins, whose total holds their coins and which stay
// open through them when that free spin was the last one (ending with them); with free spins left the series goes
// on with every coin in its total.
TEST(RiduvizaServerTest, ReSpinsAFreeSpinOpensCountInTheFreeSpinsTotalAndKeepTheirSeriesOpen) {
    for (const std::int32_t freeLeft : {1, 3}) {
        SCOPED_TRACE("free spins left before the spin: " + std::to_string(freeLeft));
        Fixture f("10.10.10.10");
        SeriesState state;
        state.Bet = Bet;
        state.FreeLeft = freeLeft;
        state.FreeDone = 4;
        state.FreeWon = 1000;
        SpinRandom random(1);
        SpinOutcome out;
        f.machine.Play(state, Bet, random, out);
        ASSERT_EQ(out.Played, SpinOutcome::Kind::Free);
        ASSERT_GT(state.ReSpinLeft, 0) << "the full grid opens re-spins";
        EXPECT_EQ(state.FreeDone, 5) << "the free spins stay open through their re-spins";
        std::int64_t total = 1000 + out.Win;
        EXPECT_EQ(state.FreeWon, total);
        for (int spin = 0; spin < 10 && state.ReSpinLeft > 0; ++spin) {
            f.machine.Play(state, Bet, random, out);
            ASSERT_EQ(out.Played, SpinOutcome::Kind::ReSpin);
            total += out.Win;
            if (state.ReSpinLeft > 0) {
                EXPECT_EQ(state.FreeWon, total) << "re-spin " << spin + 1;
            }
        }
        ASSERT_EQ(state.ReSpinLeft, 0);
        if (freeLeft == 1) {
            // The last free spin's re-spins are over: so are the free spins.
            EXPECT_EQ(state.FreeLeft, 0);
            EXPECT_EQ(state.FreeDone, 0);
            EXPECT_EQ(state.FreeWon, 0);
        } else {
            EXPECT_EQ(state.FreeLeft, freeLeft - 1);
            EXPECT_EQ(state.FreeDone, 5);
            EXPECT_EQ(state.FreeWon, total);
        }
    }
}

}  // namespace
