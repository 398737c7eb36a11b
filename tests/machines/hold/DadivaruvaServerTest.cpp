// Machine 38, Dadivaruva, on the server: the hold-and-spin feature with linked chips on a small fixture definition
// (generic chip 12; 16 worth 2 bets and the only chip drawn; 26 the mini pool, never drawn), played through the
// machine's spins; the column slide; the shipped definition's chip table.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "tests/TestPaths.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/hold/MachineRules_Dadivaruva.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using slotmaths::Grid;
using slotmaths::SeriesState;
using slotmaths::SpinOutcome;
using slotmaths::SpinRandom;
using Dadivaruva = slotmaths::HoldAndSpin_Dadivaruva;
using Shared = slotdef::Rules_Dadivaruva;

constexpr std::int64_t Bet = 100;

std::string Definition(const std::string& strip) {
    std::ostringstream x;
    x << R"(<SlotData Version="38" Name="Dadivaruva"><BetData BaseBet="1" BetLineDefault="1" /><SymbolsData>
      <SymbolData Id="1" Type="0" /><SymbolData Id="2" Type="0" /><SymbolData Id="11" Type="1" />
      <SymbolData Id="12" Type="0" />
      <SymbolData Id="16" Type="0" Name="chip" NName="x_2_1" />
      <SymbolData Id="26" Type="0" Name="MINI" NName="j_0_0" />
      </SymbolsData><ScatersData MinCount="3" FreeSpinMinCount="3" /><ReelsData>)";
    for (int reel = 0; reel < 5; ++reel) x << R"(<ReelData Count="3" Value=")" << strip << R"(" />)";
    x << R"(</ReelsData><RewardsData AllLine="true"></RewardsData></SlotData>)";
    return x.str();
}

struct Fixture {
    explicit Fixture(const std::string& strip)
        : text(Definition(strip)),
          rules(std::make_shared<slotmaths::HoldAndSpinRules>(Dadivaruva::Parameters(), text)),
          machine(slotmaths::MachineDefinition::Parse(text), rules) {}

    const slotmaths::HoldAndSpin& Feature() const { return rules->HoldFeature(); }

    std::string text;
    std::shared_ptr<slotmaths::HoldAndSpinRules> rules;
    slotmaths::SlotMachine machine;
    slotmaths::BasePools pools{Shared::Tiers};
};

// A window of ordinary symbols with these cells (rows from the top) showing these ids.
Grid Window(std::initializer_list<std::pair<int, std::int32_t>> cells) {
    Grid window;
    window.Resize(5, 3);
    for (auto& cell : window.Cells) cell = 1;
    for (const auto& [at, id] : cells) window.Cells[static_cast<std::size_t>(at)] = id;
    return window;
}

TEST(DadivaruvaServerTest, TheLowestRowOfThreeChipsOpensTheSeriesHoldingItsChipsGatheredAndLinked) {
    Fixture f("1.2.1.2");
    SeriesState state;
    // Six chips, no row of three: no series.
    EXPECT_FALSE(
        f.Feature().Open(Window({{0, 16}, {1, 16}, {5, 16}, {6, 16}, {10, 16}, {11, 16}}), Bet, state, f.pools));
    EXPECT_FALSE(state.InSeries());
    // The top row on reels 0, 2, 4 and the bottom row on reels 0, 1, 3: the bottom row's gather onto reels 0 to 2.
    const auto opened =
        f.Feature().Open(Window({{0, 16}, {2, 16}, {4, 16}, {10, 16}, {11, 26}, {13, 16}}), Bet, state, f.pools);
    ASSERT_TRUE(opened);
    EXPECT_EQ(state.ReSpinLeft, Shared::ReSpins);
    std::vector<std::int32_t> held(15, 0), linked(15, 0);
    held[10] = 16, held[11] = 26, held[12] = 16;
    linked[10] = linked[11] = linked[12] = 1;
    EXPECT_EQ(f.Feature().Held(state, Shared::Cells), held);
    EXPECT_EQ(f.Feature().Multipliers(state, Shared::Cells), linked);
    EXPECT_EQ(opened->Multipliers, linked) << "the reply lists the held chips' multipliers";

    // The room of a player in the series lists both, also after the state was stored.
    const auto stored = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
    ASSERT_TRUE(stored);
    ProtoMessage::JoinRoomResp room;
    f.rules->WriteRoom(*stored, room);
    EXPECT_EQ(room.sticky_list, held);
    EXPECT_EQ(room.chip_mutiplier, linked);
}

TEST(DadivaruvaServerTest, ReSpinsLinkTouchingChipsRaiseTheGroupAndPayOnlyLinkedChips) {
    SpinRandom random(1);
    {
        // Every cell lands a chip: all of them touch the group, which grows and fills the grid. The three linked
        // before pay 2 + 2 - 1 bets each, the twelve new ones 2 bets each.
        Fixture f("12.12.12.12");
        SeriesState state;
        ASSERT_TRUE(f.Feature().Open(Window({{10, 16}, {11, 16}, {12, 16}}), Bet, state, f.pools));
        SpinOutcome out;
        f.machine.Play(state, Bet, random, out);
        EXPECT_EQ(out.CellValues, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1}));
        EXPECT_EQ(out.Win, (3 * 3 + 12 * 2) * Bet);
        EXPECT_EQ(out.ReSpinsLeft, 0);
        EXPECT_FALSE(state.InSeries());
    }
    {
        // No chip lands: three re-spins, then the linked row pays at x1 and its mini chip its pool; the chip held
        // apart from the group (top row, reel 4) pays nothing.
        Fixture f("1.2.1.2");
        SeriesState state;
        ASSERT_TRUE(f.Feature().Open(Window({{10, 16}, {11, 26}, {12, 16}}), Bet, state, f.pools));
        state.Extension[1 + 4] = 16;
        SpinOutcome out;
        int spins = 0;
        while (state.ReSpinLeft > 0 && spins++ < 10) {
            out = SpinOutcome{};
            f.machine.Play(state, Bet, random, out);
        }
        EXPECT_EQ(spins, 3);
        const std::int64_t mini = slotmaths::BasePools(Shared::Tiers).Pay(0, Bet);
        EXPECT_EQ(out.Win, 2 * Bet + (Bet + mini) + 2 * Bet);
        ASSERT_EQ(out.Jackpots.size(), 1u);
        EXPECT_EQ(out.Jackpots.front().type, 0);
        EXPECT_EQ(out.Jackpots.front().value, mini);
        EXPECT_EQ(out.Jackpots.front().index, 11);
        EXPECT_EQ(out.CellValues[4], 0);
    }
}

// Pools as the server pays them: the mini pool at 4,000,000 coins, reported at the first bet step as 40,000.
class FixedPools final : public slotmaths::ChipJackpots {
public:
    std::int64_t Pay(std::int32_t, std::int64_t bet) override { return Shown(4'000'000, bet); }
};

TEST(DadivaruvaServerTest, AJackpotChipsPoolPaysTheBetsWholeFirstStepsTimesThePoolReported) {
    // 550 holds five whole steps of 100: the pool pays 5 x 40,000, as the client adds it; the share of the sixth
    // step that the pools pay in proportion on the other machines (220,000) is not paid.
    struct Case {
        std::int64_t bet, pool;
    };
    for (const Case c : {Case{100, 40'000}, Case{500, 200'000}, Case{550, 200'000}, Case{10'000, 4'000'000}}) {
        Fixture f("1.2.1.2");
        SpinRandom random(1);
        FixedPools pools;
        SeriesState state;
        ASSERT_TRUE(f.Feature().Open(Window({{10, 16}, {11, 26}, {12, 16}}), c.bet, state, pools));
        SpinOutcome out;
        for (int spins = 0; state.ReSpinLeft > 0 && spins < 10; ++spins) {
            out = SpinOutcome{};
            f.machine.Play(state, c.bet, random, out, nullptr, &pools);
        }
        ASSERT_EQ(out.Jackpots.size(), 1u) << c.bet;
        EXPECT_EQ(out.Jackpots.front().value, c.pool) << c.bet;
        EXPECT_EQ(out.Win, 2 * c.bet + (c.bet + c.pool) + 2 * c.bet) << c.bet;
    }
}

TEST(DadivaruvaServerTest, AStoredReSpinRoundWithAJackpotReplaysAsItWasPlayedAtAnyBet) {
    // The replay pays each jackpot what its round listed, not that again in whole first bets.
    for (const std::int64_t bet : {std::int64_t{100}, std::int64_t{550}, std::int64_t{10'000}}) {
        Fixture f("1.2.1.2");
        constexpr std::uint64_t seed = 38;
        SpinRandom random(seed);
        SeriesState state;
        ASSERT_TRUE(f.Feature().Open(Window({{10, 16}, {11, 26}, {12, 16}}), bet, state, f.pools));
        std::size_t listed = 0;
        for (int spins = 0; state.ReSpinLeft > 0 && spins < 10; ++spins)
            listed += gameservertest::ServeSpin(f.machine, random, state, bet, seed).jackpot_result.size();
        EXPECT_EQ(listed, 1u) << bet;
    }
}

TEST(DadivaruvaServerTest, AColumnInAReelsWindowCoversTheReel) {
    Grid window = Window({{5, 11}, {13, 11}, {2, 12}});
    Dadivaruva::SlideColumns(window);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(window.At(0, row), Shared::Column);
        EXPECT_EQ(window.At(3, row), Shared::Column);
        EXPECT_NE(window.At(1, row), Shared::Column);
    }
    EXPECT_EQ(window.At(2, 0), 12) << "other reels keep their cells";
}

TEST(DadivaruvaServerTest, TheShippedDefinitionReadsFourteenChips) {
    const auto path = std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
                      slotmaths::MachineFiles::FileName(Shared::Code);
    const auto machine = slotmaths::MachineFiles::LoadFile(path);
    const auto* rules = dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->HoldFeature().Chips().Chips().size(), 14u);
}

}  // namespace
