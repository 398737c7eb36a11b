// Machine 80, Ravivezo, as the server plays it from its shipped definition: a reel 0 of three wild cells lays the
// big wild's sticky wilds 15 onto reels 1 to 5, which pay as wilds; the pay symbols of the reels that carry values
// draw their coin values by the machine's tables, listed one per cell, and a value on a way win of its symbol pays
// its multiple of the bet or, on reel 5, its pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "slotdef/wheel/Rules_Ravivezo.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using Shared = slotdef::Rules_Ravivezo;
using slotmaths::ChipJackpots;

constexpr int MachineId = 80;
constexpr std::int64_t Bet = 1000;

// Pools at their bases that count the pays asked of them: the server's pools pay what they hold and start again,
// so a jackpot asks once.
class CountedPools final : public ChipJackpots {
public:
    std::int64_t Pay(std::int32_t type, std::int64_t bet) override {
        ++asked;
        return bases.Pay(type, bet);
    }
    slotmaths::BasePools bases{Shared::Tiers};
    int asked = 0;
};

struct Fixture {
    std::shared_ptr<const slotmaths::SlotMachine> machine = gameservertest::ShippedMachine(MachineId);
    CountedPools pools;

    // Plays the window given by rows from the top (what ResolveWindow makes of it), as a base or free spin.
    slotmaths::SpinOutcome Play(const std::vector<std::int32_t>& cells, bool inFree, std::uint64_t seed = 1) {
        slotmaths::SeriesState state;
        if (inFree) state.FreeLeft = 5;
        std::vector<std::int32_t> stops;
        slotmaths::SpinOutcome out;
        out.Window.Resize(Shared::Reels, Shared::Rows);
        out.Window.Cells = cells;
        slotmaths::SpinRandom random(seed);
        const auto& d = machine->Definition();
        machine->Rules()->ResolveWindow(d, out.Window, inFree, random);
        // The evaluation and the rules' part of the spin, as the server's spin plays them.
        return Evaluated(out, state, inFree, random);
    }

    slotmaths::SpinOutcome Evaluated(slotmaths::SpinOutcome out, slotmaths::SeriesState& state, bool inFree,
                                     slotmaths::SpinRandom& random) {
        const auto& d = machine->Definition();
        state.Bet = Bet;
        out.Bet = Bet;
        out.Played = inFree ? slotmaths::SpinOutcome::Kind::Free : slotmaths::SpinOutcome::Kind::Base;
        out.Multiplier = d.BetMultiplier(Bet);
        machine->Evaluator().Evaluate(out.Window, inFree, out.Pays);
        out.Win = out.Pays.Total * out.Multiplier;
        machine->Rules()->AfterSpin(d, state, random, pools, out);
        return out;
    }
};

int StickyWilds(const slotmaths::Grid& window) {
    int count = 0;
    for (int reel = 1; reel < Shared::Reels; ++reel)
        for (int row = 0; row < Shared::Rows; ++row) count += window.At(reel, row) == Shared::BigWild ? 1 : 0;
    return count;
}

TEST(RavivezoServerTest, AWildBigReelLaysStickyWildsThatPayAsWilds) {
    Fixture f;
    ASSERT_NE(f.machine->Rules(), nullptr);
    // Reel 0 of two big wilds and one wild: the feature; the rest of the window plain.
    const std::vector<std::int32_t> wild = {15, 7, 8, 9, 10, 11, 15, 8, 9, 10, 11, 12, 13, 9, 10, 11, 12, 7};
    std::map<int, int> counts;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const auto out = f.Play(wild, false, seed);
        const int laid = StickyWilds(out.Window);
        ++counts[laid];
        EXPECT_GE(laid, 1);
        EXPECT_LE(laid, static_cast<int>(Shared::StickyCountWeights.size()));
        EXPECT_EQ(out.Window.At(0, 0), 15) << "reel 0 keeps its cells";
        for (int row = 0; row < Shared::Rows; ++row) EXPECT_NE(out.Window.At(1, row), 15) << "none on reel 1";
    }
    EXPECT_EQ(counts.size(), Shared::StickyCountWeights.size()) << "every count of the table comes up";

    // Two wild cells on reel 0 lay none.
    const std::vector<std::int32_t> two = {15, 7, 8, 9, 10, 11, 15, 8, 9, 10, 11, 12, 7, 9, 10, 11, 12, 7};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) EXPECT_EQ(StickyWilds(f.Play(two, false, seed).Window), 0);

    // A sticky wild pays as a wild: 7s on reels 1, 2, 4 to 6 and a 15 on reel 3 make a six-reel way of 7.
    const std::vector<std::int32_t> bridge = {7, 7, 15, 7, 7, 7, 8, 9, 10, 11, 12, 8, 9, 10, 11, 12, 8, 9};
    slotmaths::SeriesState state;
    slotmaths::SpinRandom random(1);
    slotmaths::SpinOutcome out;
    out.Window.Resize(Shared::Reels, Shared::Rows);
    out.Window.Cells = bridge;
    out = f.Evaluated(out, state, false, random);
    const auto way = std::find_if(out.Pays.Ways.begin(), out.Pays.Ways.end(),
                                  [](const auto& w) { return w.Symbol == 7; });
    ASSERT_NE(way, out.Pays.Ways.end());
    EXPECT_EQ(way->Count, 6);
}

TEST(RavivezoServerTest, CoinValuesAreDrawnOnTheirReelsListedPerCellAndPaidOnAWayOfTheirSymbol) {
    Fixture f;
    // A six-reel way of 1 along the top row; pay symbols elsewhere off any way of theirs.
    const std::vector<std::int32_t> cells = {1, 1, 1, 1, 1, 1, 8, 2, 9, 10, 11, 6, 9, 10, 11, 12, 7, 3};
    bool grand = false, plain = false;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        f.pools.asked = 0;
        const auto base = f.Play(cells, false, seed);
        ASSERT_EQ(base.CellValues.size(), cells.size());
        for (int cell = 0; cell < static_cast<int>(cells.size()); ++cell) {
            const int reel = cell % Shared::Reels;
            const std::int32_t value = base.CellValues[static_cast<std::size_t>(cell)];
            if (reel != Shared::JackpotReel || !Shared::IsPay(cells[static_cast<std::size_t>(cell)])) {
                EXPECT_EQ(value, 0) << "base spins carry values on the pay symbols of reel 5 only, cell " << cell;
            } else {
                EXPECT_GT(value, 0) << "every pay symbol of reel 5 carries one, cell " << cell;
            }
        }
        // Symbol 1 on reel 5 shows 30, 40 or the grand; only the top row's 1 lies on its way.
        const std::int32_t top = base.CellValues[Shared::JackpotReel];
        ASSERT_TRUE(top == 30 || top == 40 || top == 1) << top;
        const std::int64_t waysWin = base.Pays.Total * base.Multiplier;
        if (top == 1) {
            grand = true;
            ASSERT_EQ(base.Jackpots.size(), 1u);
            EXPECT_EQ(base.Jackpots[0].type, 2) << "the grand pool";
            EXPECT_EQ(base.Jackpots[0].index, Shared::JackpotReel);
            EXPECT_EQ(base.Jackpots[0].value, ChipJackpots::AtBet(ChipJackpots::PoolBases[4], Bet));
            EXPECT_EQ(base.Win, waysWin + base.Jackpots[0].value);
            EXPECT_EQ(f.pools.asked, 1) << "the pool is asked once";
        } else {
            plain = true;
            EXPECT_TRUE(base.Jackpots.empty());
            EXPECT_EQ(base.Win, waysWin + top * Bet) << "the 6 and 3 of reel 5 lie on no way of theirs";
        }
    }
    EXPECT_TRUE(grand && plain);

    // In free spins reels 1 to 5 carry values too (most draws none), never reel 0.
    bool inner = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const auto free = f.Play(cells, true, seed);
        for (int row = 0; row < Shared::Rows; ++row) {
            EXPECT_EQ(free.CellValues[static_cast<std::size_t>(Shared::Reels * row)], 0);
            for (int reel = 1; reel < Shared::JackpotReel; ++reel)
                inner |= free.CellValues[static_cast<std::size_t>(reel + Shared::Reels * row)] > 0;
        }
    }
    EXPECT_TRUE(inner);
}

TEST(RavivezoServerTest, TheSpinReplyListsTheValuesAsChipMultipliers) {
    Fixture f;
    slotmaths::SeriesState state;
    slotmaths::SpinRandom random(5);
    slotmaths::SpinOutcome out;
    f.machine->Play(state, Bet, random, out);
    ProtoMessage::SpinResp reply;
    slotmaths::SpinReply::Write(*f.machine, out, reply);
    EXPECT_EQ(reply.chip_mutiplier, out.CellValues);
    EXPECT_EQ(reply.chip_mutiplier.size(), reply.element.size());
}

TEST(RavivezoServerTest, ATableDrawFollowsItsWeights) {
    // Symbol 6 on reel 5: 8 or 10, only 10 in super free spins; reels 1 to 4 never draw a value in super free
    // spins that is none.
    std::uint32_t next = 0;
    const auto cycle = [&](std::uint32_t n) { return next++ % n; };
    for (int i = 0; i < 200; ++i) {
        const auto v = Shared::DrawValue(Shared::JackpotReel, 6, false, cycle);
        EXPECT_TRUE(v == 8 || v == 10) << v;
        EXPECT_EQ(Shared::DrawValue(Shared::JackpotReel, 6, true, cycle), 10);
        EXPECT_GT(Shared::DrawValue(2, 3, true, cycle), 0);
    }
    EXPECT_EQ(Shared::DrawValue(0, 1, false, cycle), 0) << "reel 0 carries none";
    EXPECT_EQ(Shared::DrawValue(Shared::JackpotReel, 7, false, cycle), 0) << "nor symbols beyond 6";
    EXPECT_EQ(Shared::PoolOfValue(Shared::JackpotReel, 2), 1) << "a 2 on reel 5 is the major";
    EXPECT_FALSE(Shared::PoolOfValue(3, 2)) << "and twice the bet on reel 3";
}

}  // namespace
