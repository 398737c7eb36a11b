// The hold-and-spin feature on a small fixture machine (5 reels of 3 rows, symbol 12 the generic chip, chips 16
// to 18 of value and 26 to 28 of jackpot): opening, the re-spin counter, the full grid, the collection, a
// series resumed from its stored state, the tiers locked below their minimum bets, a free spin's middle row paid
// at once, and the jackpots listed under a machine's own type numbering.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "slotdef/ChipTable.h"
#include "slotdef/ChipJackpotTypes.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using slotdef::ChipTable;
using slotmaths::Grid;
using slotmaths::HoldAndSpin;
using slotmaths::SeriesState;
using slotmaths::SlotMachine;
using slotmaths::SpinRandom;

constexpr std::int64_t Bet = 1000;

// Chip numbers of the fixture: 16 x5, 17 x10, 18 x20 drawn 50:30:20 unless `only16`, when 16 is the only draw;
// the jackpot chips are never drawn unless `jackpotsDrawn`, when 26 and 27 are drawn 3:1 with them.
std::string Definition(const std::vector<std::string>& strips, bool only16 = false, bool jackpotsDrawn = false) {
    std::ostringstream x;
    x << R"(<SlotData Version="90" Name="ChipFixture"><BetData BaseBet="1" BetLineDefault="1" /><SymbolsData>
      <SymbolData Id="1" Type="0"><SymbolRewardData Count="5" BonusAmount="10" /></SymbolData>
      <SymbolData Id="12" Type="0" />
      <SymbolData Id="16" Type="0" Name="chip" NName="x_5_)"
      << (only16 ? "1" : "50") << R"(" />
      <SymbolData Id="17" Type="0" Name="chip" NName="x_10_)"
      << (only16 ? "0" : "30") << R"(" />
      <SymbolData Id="18" Type="0" Name="chip" NName="x_20_)"
      << (only16 ? "0" : "20") << R"(" />
      <SymbolData Id="26" Type="0" Name="Mini" NName="j_0_)"
      << (jackpotsDrawn ? "3" : "0") << R"(" />
      <SymbolData Id="27" Type="0" Name="Major" NName="j_0_)"
      << (jackpotsDrawn ? "1" : "0") << R"(" />
      <SymbolData Id="28" Type="0" Name="Grand" NName="j_0_0" />
      </SymbolsData><ScatersData MinCount="3" FreeSpinMinCount="3" /><ReelsData>)";
    for (const auto& strip : strips) x << R"(<ReelData Count="3" Value=")" << strip << R"(" />)";
    x << R"(</ReelsData><RewardsData AllLine="false"><RewardData Id="1" Line="2.2.2.2.2" /></RewardsData></SlotData>)";
    return x.str();
}

std::vector<std::string> Strips(const std::string& first4, const std::string& last) {
    return {first4, first4, first4, first4, last};
}

HoldAndSpin::Settings Zoredi(int trigger = 6) {
    HoldAndSpin::Settings s;
    s.ChipSymbol = 12;
    s.JackpotChips = {{26, 0}, {27, 1}, {28, 2}};
    s.TriggerChips = trigger;
    s.ReSpins = 3;
    s.FullGridJackpot = 3;
    return s;
}

// Pools of fixed coins per type at any bet, counting what they paid.
class FixedPools : public slotmaths::ChipJackpots {
public:
    std::int64_t Pay(std::int32_t type, std::int64_t) override {
        ++paid[type];
        return values.at(type);
    }
    std::map<std::int32_t, std::int64_t> values = {{0, 50'000}, {1, 250'000}, {2, 1'000'000}, {3, 1'000'000}};
    std::map<std::int32_t, int> paid;
};

struct Fixture {
    explicit Fixture(const std::vector<std::string>& strips, bool only16 = false, int trigger = 6)
        : Fixture(Definition(strips, only16), Zoredi(trigger)) {}
    Fixture(std::string definition, HoldAndSpin::Settings settings)
        : text(std::move(definition)),
          machine(slotmaths::MachineDefinition::Parse(text), nullptr),
          feature(std::move(settings), ChipTable::Read(text, 16, 28)) {}

    // A base window of plain symbols with the chips given by cell.
    Grid Window(const std::map<int, std::int32_t>& chips) const {
        Grid window;
        window.Resize(5, 3);
        for (auto& cell : window.Cells) cell = 1;
        for (const auto& [cell, id] : chips) window.Cells[static_cast<std::size_t>(cell)] = id;
        return window;
    }

    std::string text;
    SlotMachine machine;
    HoldAndSpin feature;
    FixedPools pools;
};

const std::map<int, std::int32_t> SixChips = {{0, 16}, {5, 16}, {10, 16}, {1, 16}, {6, 16}, {11, 16}};

TEST(HoldAndSpin, OpensFromTriggerChipsAndDrawsGenericChips) {
    Fixture f(Strips("1.1.1.1", "1.1.1.1"), /*only16=*/true);
    SeriesState state;
    auto five = f.Window({{0, 16}, {1, 17}, {2, 12}, {3, 12}, {4, 26}});
    EXPECT_FALSE(f.feature.Open(five, Bet, state, f.pools));
    EXPECT_EQ(state, SeriesState{});

    SpinRandom random(7);
    f.feature.DrawChips(five, random);
    EXPECT_EQ(five.Cells[2], 16);
    EXPECT_EQ(five.Cells[3], 16);
    five.Cells[5] = 18;
    const auto opened = f.feature.Open(five, Bet, state, f.pools);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->Ended);
    EXPECT_EQ(opened->NewChips, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(state.ReSpinLeft, 3);
    EXPECT_EQ(state.Bet, Bet);
    EXPECT_TRUE(f.pools.paid.empty());
}

TEST(HoldAndSpin, ChipLandingSetsTheCounterBackAndTheLastReSpinCollects) {
    // Reels 0 to 3 never show a chip; reel 4 shows one in every row, so the first re-spin fills it.
    Fixture f(Strips("1.1.1.1", "12.12.12.12"), /*only16=*/true);
    SeriesState state;
    ASSERT_TRUE(f.feature.Open(f.Window(SixChips), Bet, state, f.pools));
    state.ReSpinLeft = 1;  // the last re-spin of the series

    SpinRandom random(11);
    std::vector<int> left;
    std::vector<std::size_t> landed;
    std::optional<HoldAndSpin::Step> step;
    while (state.ReSpinLeft > 0) {
        step = f.feature.ReSpin(f.machine, state, random, f.pools);
        ASSERT_TRUE(step);
        left.push_back(state.ReSpinLeft);
        landed.push_back(step->NewChips.size());
    }
    EXPECT_EQ(left, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(landed, (std::vector<std::size_t>{3, 0, 0, 0}));
    EXPECT_EQ(state.ReSpinDone, 4);
    ASSERT_TRUE(step->Ended);
    // Nine chips of 16 (x5): the six held from the start and the three of reel 4.
    EXPECT_EQ(step->Win, 9 * 5 * Bet);
    EXPECT_EQ(state.ReSpinWon, step->Win);
    EXPECT_TRUE(state.Extension.empty());
    // The held chips stayed where they were.
    for (const auto& [cell, id] : SixChips) EXPECT_EQ(step->Window.Cells[static_cast<std::size_t>(cell)], id);
    EXPECT_FALSE(f.feature.ReSpin(f.machine, state, random, f.pools));
}

TEST(HoldAndSpin, ACellStripLandsEveryFreeCellOnItsOwnDrawInPlaceOfTheReels) {
    struct Case {
        const char* name;
        std::string reels;
        std::vector<std::int32_t> cellStrip;
        std::size_t landed;
        bool ended;
    };
    // The reels show a chip on every cell (or none); the cell strip alone decides what the free cells land.
    const Case cases[] = {
        {"a strip without the chip lands none, whatever the reels show", "12.12.12.12", {1}, 0, false},
        {"a strip of the chip alone fills the grid", "1.1.1.1", {12}, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = Zoredi();
        settings.CellStrip = c.cellStrip;
        Fixture f(Definition(Strips(c.reels, c.reels), true), settings);
        SeriesState state;
        ASSERT_TRUE(f.feature.Open(f.Window(SixChips), Bet, state, f.pools));
        SpinRandom random(3);
        const auto step = f.feature.ReSpin(f.machine, state, random, f.pools);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->NewChips.size(), c.landed);
        EXPECT_EQ(step->Ended, c.ended);
        for (std::size_t cell = 0; cell < step->Window.Cells.size(); ++cell) {
            const auto held = SixChips.find(static_cast<int>(cell));
            const std::int32_t expected = held != SixChips.end() ? held->second : c.landed == 0 ? 1 : 16;
            EXPECT_EQ(step->Window.Cells[cell], expected) << "cell " << cell;
        }
    }

    // On a strip of a plain symbol and the chip, cells of one reel land apart: each draws its own stop.
    auto settings = Zoredi();
    settings.CellStrip = {1, 12};
    Fixture f(Definition(Strips("1.1.1.1", "1.1.1.1"), true), settings);
    SeriesState state;
    ASSERT_TRUE(f.feature.Open(f.Window(SixChips), Bet, state, f.pools));
    SpinRandom random(9);
    const auto step = f.feature.ReSpin(f.machine, state, random, f.pools);
    ASSERT_TRUE(step);
    bool split = false;
    for (int reel = 2; reel < 5; ++reel) {
        const std::int32_t top = step->Window.At(reel, 0);
        for (int row = 1; row < 3; ++row) split = split || step->Window.At(reel, row) != top;
    }
    EXPECT_TRUE(split);
}

TEST(HoldAndSpin, WithoutResetsEveryReSpinUsesOneUpAndAPlusOneGrantsOneMoreUnlessTheGridIsFull) {
    struct Case {
        const char* name;
        std::string fifthReel;
        std::uint32_t plusOneOneIn;
        int from;
        int left;
        bool ended;
    };
    // Reel 4 lands three new chips; on "12" reels everywhere the grid fills.
    const Case cases[] = {
        {"a new chip sets nothing back", "12.12.12.12", 0, 3, 2, false},
        {"a +1 keeps the count", "12.12.12.12", 1, 3, 3, false},
        {"a +1 on the last re-spin plays one more", "1.1.1.1", 1, 1, 1, false},
        {"a full grid grants none and ends", "", 1, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = Zoredi();
        settings.LandResets = false;
        settings.PlusOneOneIn = c.plusOneOneIn;
        const bool full = c.fifthReel.empty();
        Fixture f(Definition(full ? Strips("12.12.12.12", "12.12.12.12") : Strips("1.1.1.1", c.fifthReel), true),
                  settings);
        SeriesState state;
        ASSERT_TRUE(f.feature.Open(f.Window(SixChips), Bet, state, f.pools));
        state.ReSpinLeft = c.from;
        SpinRandom random(5);
        const auto step = f.feature.ReSpin(f.machine, state, random, f.pools);
        ASSERT_TRUE(step);
        EXPECT_EQ(state.ReSpinLeft, c.left);
        EXPECT_EQ(step->Ended, c.ended);
    }
}

TEST(HoldAndSpin, FullGridEndsTheSeriesAndPaysItsJackpot) {
    Fixture f(Strips("12.12.12.12", "12.12.12.12"), /*only16=*/true);
    SeriesState state;
    ASSERT_TRUE(f.feature.Open(f.Window(SixChips), Bet, state, f.pools));
    SpinRandom random(3);
    const auto step = f.feature.ReSpin(f.machine, state, random, f.pools);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->Ended);
    EXPECT_EQ(state.ReSpinLeft, 0);
    EXPECT_EQ(step->NewChips.size(), 9u);
    ASSERT_EQ(step->Jackpots.size(), 1u);
    EXPECT_EQ(step->Jackpots[0].type, 3);
    EXPECT_EQ(step->Win, 15 * 5 * Bet + 1'000'000);

    // A spin that opens on a full grid ends at once, with its lines' win kept in the reply.
    SeriesState base;
    std::map<int, std::int32_t> all;
    for (int cell = 0; cell < 15; ++cell) all[cell] = 16;
    const auto full = f.feature.Open(f.Window(all), Bet, base, f.pools);
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->Ended);
    EXPECT_EQ(base.ReSpinLeft, 0);
    slotmaths::SpinOutcome out;
    out.Win = 40;
    HoldAndSpin::Apply(*full, base, out);
    EXPECT_EQ(out.Win, 40 + 15 * 5 * Bet + 1'000'000);
}

TEST(HoldAndSpin, CollectionPaysValueTimesBetAndJackpotsFromThePools) {
    // Chips on reels 0 and 2 worth 5 and 10 bets, a Major (type 1) on reel 4 and two Minis with one pool won.
    Fixture f(Strips("1.1.1.1", "1.1.1.1"), false, /*trigger=*/3);
    SeriesState state;
    ASSERT_TRUE(f.feature.Open(f.Window({{5, 16}, {2, 17}, {14, 27}, {3, 26}, {8, 26}}), Bet, state, f.pools));
    f.pools.values[0] = 50'000;
    SpinRandom random(5);
    std::optional<HoldAndSpin::Step> step;
    while (state.ReSpinLeft > 0) step = f.feature.ReSpin(f.machine, state, random, f.pools);
    ASSERT_TRUE(step && step->Ended);
    EXPECT_EQ(step->Win, 5 * Bet + 10 * Bet + 250'000 + 2 * 50'000);
    // Reel by reel from the left, each from the top: the Mini of cell 3, the Mini of cell 8, then the Major.
    ASSERT_EQ(step->Jackpots.size(), 3u);
    EXPECT_EQ(step->Jackpots[0].type, 0);
    EXPECT_EQ(step->Jackpots[0].index, 3);
    EXPECT_EQ(step->Jackpots[1].index, 8);
    EXPECT_EQ(step->Jackpots[2].type, 1);
    EXPECT_EQ(step->Jackpots[2].value, 250'000);
    EXPECT_EQ(f.pools.paid, (std::map<std::int32_t, int>{{0, 2}, {1, 1}}));

    slotmaths::SpinOutcome out;
    HoldAndSpin::Apply(*step, state, out);
    EXPECT_EQ(out.Window.Cells.size(), 15u);
    EXPECT_EQ(out.Window.Cells[14], 27);
    ASSERT_EQ(out.Jackpots.size(), 3u);
    EXPECT_EQ(out.Jackpots[2].value, 250'000);
    EXPECT_EQ(out.ReSpinsLeft, 0);
    EXPECT_EQ(out.Window.Stops.size(), 5u);
    EXPECT_EQ(out.Win, step->Win);
}

// Pools of the simulation of the return, which take a collection's chips at their mean over the draw.
class ExpectingPools : public FixedPools {
public:
    bool ExpectsChips() const override { return true; }
    void Reckon(double coins, double jackpotCoins) override { heard.emplace_back(coins, jackpotCoins); }
    std::vector<std::pair<double, double>> heard;
};

TEST(HoldAndSpin, ACollectionTellsPoolsThatExpectChipsWhatTheirMeanAddsAndPaysWhatItDrew) {
    // The series holds a x5 (16), a x10 (17), a Major (27) and two Minis (26). The table draws 16, 17 and 18 (x5,
    // x10, x20) 50:30:20, 9.5 bets on average among the value chips; with jackpots drawn also 26 and 27 3:1,
    // 100,000 coins on average among the jackpot chips.
    constexpr double kAll = 5 * 9.5 * Bet - (15 * Bet + 350'000);
    constexpr double kKinds = 2 * 9.5 * Bet - 15 * Bet;
    const struct {
        const char* sentence;
        bool payAlone;
        bool kinds;
        bool jackpotsDrawn;
        bool expects;
        std::int32_t grandFrom;
        bool heard;
        // What the means add to the pay drawn, in all and of it on jackpot chips.
        double coins;
        double poolCoins;
    } cases[] = {
        {"chips that pay alone, pools that expect them", true, false, false, true, 0, true, kAll, -350'000.0},
        {"the server's pools expect none", true, false, false, false, 0, false, 0, 0},
        {"a machine whose chips do more than pay", false, false, false, true, 0, false, 0, 0},
        {"a tier locked at the bet: the chips are not drawn as the table draws", true, false, false, true, 2 * Bet,
         false, 0, 0},
        {"chips that pay alone within their kind, each at its kind's mean", false, true, true, true, 0, true,
         kKinds + 3 * 100'000.0 - 350'000, 3 * 100'000.0 - 350'000},
        {"within their kind, a kind the table never draws stays as drawn", false, true, false, true, 0, true, kKinds,
         0.0},
    };
    for (const auto& c : cases) {
        auto settings = Zoredi(3);
        settings.ChipsPayAlone = c.payAlone;
        settings.KindsPayAlone = c.kinds;
        settings.MinBets.Grand = c.grandFrom;
        Fixture f(Definition(Strips("1.1.1.1", "1.1.1.1"), false, c.jackpotsDrawn), settings);
        ExpectingPools expecting;
        FixedPools plain;
        slotmaths::ChipJackpots& pools = c.expects ? static_cast<slotmaths::ChipJackpots&>(expecting) : plain;
        SeriesState state;
        ASSERT_TRUE(f.feature.Open(f.Window({{5, 16}, {2, 17}, {14, 27}, {3, 26}, {8, 26}}), Bet, state, pools));
        SpinRandom random(5);
        std::optional<HoldAndSpin::Step> step;
        while (state.ReSpinLeft > 0) step = f.feature.ReSpin(f.machine, state, random, pools);
        ASSERT_TRUE(step && step->Ended) << c.sentence;
        EXPECT_EQ(step->Win, 5 * Bet + 10 * Bet + 250'000 + 2 * 50'000) << c.sentence;
        if (!c.heard) {
            EXPECT_TRUE(expecting.heard.empty()) << c.sentence;
            continue;
        }
        ASSERT_EQ(expecting.heard.size(), 1u) << c.sentence;
        EXPECT_NEAR(expecting.heard[0].first, c.coins, 1e-6) << c.sentence;
        EXPECT_NEAR(expecting.heard[0].second, c.poolCoins, 1e-6) << c.sentence;
    }
}

TEST(HoldAndSpin, AFreeSpinsMiddleRowChipsPayAtOnceEachJackpotWithItsCell) {
    Fixture f(Strips("1.1.1.1", "1.1.1.1"));
    // Middle row (cells 5 to 9): x5 on reel 0, x10 on reel 2, a Mini on reel 4; a x20 on the top row pays nothing.
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    out.Win = 300;
    out.Window = f.Window({{5, 16}, {7, 17}, {9, 26}, {1, 18}});
    f.feature.PayMiddleRow(f.pools, out);
    EXPECT_EQ(out.Win, 300 + 5 * Bet + 10 * Bet + 50'000);
    ASSERT_EQ(out.Jackpots.size(), 1u);
    EXPECT_EQ(out.Jackpots[0].type, 0);
    EXPECT_EQ(out.Jackpots[0].index, 9);
    EXPECT_EQ(out.Jackpots[0].value, 50'000);

    // No chip in the middle row, or a window without one: nothing.
    slotmaths::SpinOutcome plain;
    plain.Bet = Bet;
    plain.Window = f.Window({{0, 16}, {14, 17}});
    f.feature.PayMiddleRow(f.pools, plain);
    EXPECT_EQ(plain.Win, 0);
    EXPECT_TRUE(plain.Jackpots.empty());
    slotmaths::SpinOutcome tall;
    tall.Bet = Bet;
    tall.Window.Resize(5, 4);
    for (auto& cell : tall.Window.Cells) cell = 16;
    f.feature.PayMiddleRow(f.pools, tall);
    EXPECT_EQ(tall.Win, 0);
}

TEST(HoldAndSpin, RepliesThatListTheGrandFirstNameEachPoolByItsTypeAndPayFromThatPool) {
    auto settings = Zoredi();
    settings.ListedType = slotdef::ChipJackpotTypes::TypeOfTier;
    Fixture f(Definition(Strips("12.12.12.12", "12.12.12.12"), /*only16=*/true), settings);

    // The lowest tier: a mini chip in a free spin's middle row is listed as type 3 and paid from the mini pool.
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    out.Window = f.Window({{9, 26}});
    f.feature.PayMiddleRow(f.pools, out);
    ASSERT_EQ(out.Jackpots.size(), 1u);
    EXPECT_EQ(out.Jackpots[0].type, 3);
    EXPECT_EQ(out.Jackpots[0].value, 50'000);
    EXPECT_EQ(f.pools.paid[0], 1);

    // The highest: a full grid's grand is listed as type 0 and paid from the grand pool.
    SeriesState state;
    ASSERT_TRUE(f.feature.Open(f.Window(SixChips), Bet, state, f.pools));
    SpinRandom random(3);
    const auto step = f.feature.ReSpin(f.machine, state, random, f.pools);
    ASSERT_TRUE(step && step->Ended);
    ASSERT_EQ(step->Jackpots.size(), 1u);
    EXPECT_EQ(step->Jackpots[0].type, 0);
    EXPECT_EQ(f.pools.paid[3], 1);

    // Cleared rows list theirs the same way: the lowest tier's chip as type 3, the highest's as its own type, each at
    // its cell and paid from its own pool.
    settings.ClearsRows = [](std::vector<std::int32_t>& board) {
        std::vector<std::pair<int, std::int32_t>> cleared;
        for (std::size_t cell = 0; cell < board.size(); ++cell) {
            if (board[cell] != 0) cleared.emplace_back(static_cast<int>(cell), std::exchange(board[cell], 0));
        }
        return cleared;
    };
    Fixture rows(Definition(Strips("12.12.12.12", "12.12.12.12"), /*only16=*/true), settings);
    auto window = SixChips;
    window[2] = 26;
    window[3] = 28;
    SeriesState cleared;
    const auto opened = rows.feature.Open(rows.Window(window), Bet, cleared, rows.pools);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->Jackpots.size(), 2u);
    EXPECT_EQ(opened->Jackpots[0].type, 3);
    EXPECT_EQ(opened->Jackpots[0].index, 2);
    EXPECT_EQ(opened->Jackpots[0].value, 50'000);
    EXPECT_EQ(opened->Jackpots[1].type, 1);
    EXPECT_EQ(opened->Jackpots[1].index, 3);
    EXPECT_EQ(rows.pools.paid[0], 1);
    EXPECT_EQ(rows.pools.paid[2], 1);

    // A stored round's listed types read back as their pools; a type outside them names none.
    EXPECT_EQ(f.feature.PoolOfListed(3, 4), 0);
    EXPECT_EQ(f.feature.PoolOfListed(0, 4), 3);
    EXPECT_EQ(f.feature.PoolOfListed(4, 4), -1);
}

TEST(HoldAndSpin, StoredSeriesResumesWhereItStopped) {
    const auto strips = Strips("1.1.12.1.1.12.1.1", "1.12.1.1.1.1.12.1");
    Fixture f(strips);
    const auto opening = f.Window(SixChips);

    // The series played through, and the same series stored and read back after two re-spins.
    auto play = [&](bool restart) {
        SeriesState state;
        f.feature.Open(opening, Bet, state, f.pools);
        SpinRandom random(2024);
        std::vector<std::vector<std::int32_t>> windows;
        while (state.ReSpinLeft > 0) {
            if (restart && state.ReSpinDone == 2) {
                const auto read = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
                EXPECT_TRUE(read && *read == state);
                state = *read;
            }
            const auto step = f.feature.ReSpin(f.machine, state, random, f.pools);
            EXPECT_TRUE(step);
            if (!step) break;
            windows.push_back(step->Window.Cells);
        }
        return std::make_pair(windows, state.ReSpinWon);
    };
    const auto straight = play(false);
    EXPECT_GT(straight.first.size(), 2u);
    EXPECT_EQ(play(true), straight);
}

TEST(HoldAndSpin, UnreadHeldChipsPlayNoReSpin) {
    Fixture f(Strips("1.1.1.1", "1.1.1.1"));
    SeriesState state;
    ASSERT_TRUE(f.feature.Open(f.Window(SixChips), Bet, state, f.pools));
    SpinRandom random(1);
    // No held chips, too few cells, a count of the wrong window.
    for (const auto& extension : std::vector<std::vector<std::int64_t>>{{}, {15, 16}, {14}}) {
        SeriesState bad = state;
        bad.Extension = extension;
        const SeriesState before = bad;
        EXPECT_FALSE(f.feature.ReSpin(f.machine, bad, random, f.pools));
        EXPECT_EQ(bad, before);
    }
    SeriesState wrongChip = state;
    wrongChip.Extension[1] = 1;  // a plain symbol where a chip is held
    EXPECT_FALSE(f.feature.ReSpin(f.machine, wrongChip, random, f.pools));
}

// The fixture's jackpot tiers with minimum bets: the major (type 2, chip 28) from 2,000, the grand (type 3, the
// full grid's) from 5,000.
HoldAndSpin::Settings Locked() {
    auto s = Zoredi();
    s.MinBets = {.Major = 2000, .Grand = 5000};
    return s;
}

TEST(HoldAndSpin, ATierBelowItsMinimumBetLandsNoChipAndPaysNothingAndPlaysFromExactlyIt) {
    Fixture f(Definition(Strips("1.1.1.1", "1.1.1.1")), Locked());
    // A full grid of value chips with a mini (the lowest tier) and a major chip.
    std::map<int, std::int32_t> all;
    for (int cell = 0; cell < 15; ++cell) all[cell] = 16;
    all[0] = 26;
    all[1] = 28;
    struct Case {
        std::int64_t bet;
        bool majorPlays, grandPlays;
    };
    for (const Case c : {Case{1000, false, false}, Case{1999, false, false}, Case{2000, true, false},
                         Case{4999, true, false}, Case{5000, true, true}}) {
        SCOPED_TRACE("bet " + std::to_string(c.bet));
        EXPECT_TRUE(f.feature.Plays(0, c.bet));
        EXPECT_EQ(f.feature.Plays(2, c.bet), c.majorPlays);
        EXPECT_EQ(f.feature.Plays(3, c.bet), c.grandPlays);
        auto window = f.Window(all);
        SpinRandom random(static_cast<std::uint64_t>(c.bet));
        f.feature.LockChips(window, c.bet, random);
        EXPECT_EQ(window.Cells[0], 26) << "the mini plays at every bet";
        if (c.majorPlays) {
            EXPECT_EQ(window.Cells[1], 28);
        } else {
            EXPECT_TRUE(window.Cells[1] == 26 || window.Cells[1] == 27) << window.Cells[1];
        }
        SeriesState state;
        const auto step = f.feature.Open(window, c.bet, state, f.pools);
        ASSERT_TRUE(step && step->Ended);
        std::vector<std::int32_t> types;
        std::int64_t jackpots = 0;
        for (const auto& paid : step->Jackpots) {
            types.push_back(paid.type);
            jackpots += paid.value;
        }
        std::vector<std::int32_t> expected = {0, c.majorPlays ? 2 : window.Cells[1] - 26};
        if (c.grandPlays) expected.push_back(3);
        EXPECT_EQ(types, expected);
        EXPECT_EQ(step->Win, 13 * 5 * c.bet + jackpots) << "the chips pay as they show, no more";
    }
}

TEST(HoldAndSpin, ALockedChipLandsAsTheLowerJackpotChipsInTheReSpinsAndHeldPaysNothing) {
    // Every re-spin cell draws the major chip alone.
    auto text = Definition(Strips("12.12.12.12", "12.12.12.12"), /*only16=*/true);
    text.replace(text.find("x_5_1"), 5, "x_5_0");
    text.replace(text.find(R"(Name="Grand" NName="j_0_0")"), 26, R"(Name="Grand" NName="j_0_1")");
    Fixture f(text, Locked());
    std::map<std::int32_t, int> landed;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SeriesState state;
        ASSERT_TRUE(f.feature.Open(f.Window(SixChips), 1000, state, f.pools));
        SpinRandom random(seed);
        const auto step = f.feature.ReSpin(f.machine, state, random, f.pools);
        ASSERT_TRUE(step);
        for (const auto cell : step->NewChips) ++landed[step->Window.Cells[static_cast<std::size_t>(cell)]];
        for (const auto& paid : step->Jackpots) EXPECT_LT(paid.type, 2);
    }
    EXPECT_EQ(landed.count(28), 0u);
    EXPECT_GT(landed[26], 0);
    EXPECT_GT(landed[27], 0);
    // At the major's minimum the drawn chip lands as it is.
    SeriesState state;
    ASSERT_TRUE(f.feature.Open(f.Window(SixChips), 2000, state, f.pools));
    SpinRandom random(1);
    const auto step = f.feature.ReSpin(f.machine, state, random, f.pools);
    ASSERT_TRUE(step);
    for (const auto cell : step->NewChips) EXPECT_EQ(step->Window.Cells[static_cast<std::size_t>(cell)], 28);

    // A series stored with a major chip held plays on at a bet below its minimum: the chip pays nothing.
    SeriesState held;
    auto window = f.Window(SixChips);
    window.Cells[2] = 28;
    ASSERT_TRUE(f.feature.Open(window, 1000, held, f.pools));
    held.ReSpinLeft = 1;
    Fixture plain(Definition(Strips("1.1.1.1", "1.1.1.1")), Locked());
    const auto last = plain.feature.ReSpin(plain.machine, held, random, plain.pools);
    ASSERT_TRUE(last && last->Ended);
    EXPECT_TRUE(last->Jackpots.empty());
    EXPECT_EQ(last->Win, 6 * 5 * 1000);
}

}  // namespace
