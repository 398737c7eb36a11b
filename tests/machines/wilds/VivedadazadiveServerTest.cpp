// Machine 25, Vivedadazadive, as the server plays it from its shipped definition: the scatter count with the wild
// reels, its pay times the cells per reel and the first-and-last-reel line paid as the bonus; the wild re-spins,
// where the reels filled with wilds hold (the room lists them) and the others spin again, a replay of every round
// plays the same, a re-spin that fills one more reel awards more, and free spins won before or during the
// re-spins wait for their end.

#include <gtest/gtest.h>

#include <vector>

#include "slotdef/wilds/Rules_Vivedadazadive.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/wilds/MachineRules_Vivedadazadive.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotdef::Rules_Vivedadazadive;
using Machine25 = slotmaths::MachineRules_Vivedadazadive;

constexpr int MachineId = 25;
// One-letter names keep the windows below readable as rows of five cells.
constexpr std::int32_t S = Rules::ScatterSymbol;
constexpr std::int32_t W = Rules::WildSymbol;
constexpr std::int64_t Bet = 1000;

// A window written top row first, reel by reel, evaluated and settled as a base spin at Bet.
slotmaths::SpinOutcome Settled(const slotmaths::SlotMachine& machine, const std::vector<std::int32_t>& cells) {
    // Bet and Multiplier are filled in before Settle receives the outcome, and Evaluate has to run
    // first because Settle works on the pays it finds. No random draw is involved, so a window
    // gives the same result each time.
    slotmaths::SpinOutcome out;
    out.Window.Resize(Rules::Reels, Rules::Rows);
    out.Window.Cells = cells;
    out.Bet = Bet;
    out.Multiplier = machine.Definition().BetMultiplier(Bet);
    machine.Evaluator().Evaluate(out.Window, false, out.Pays);
    Machine25::Settle(machine.Definition(), false, out);
    return out;
}

TEST(VivedadazadiveServerTest, ScattersCountTheWildReelsAndPayTimesTheCellsPerReel) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Machine25*>(machine->Rules()), nullptr);
    struct Case {
        const char* What;
        std::vector<std::int32_t> Cells;
        int Count;
        std::int64_t ScatterWin;
        std::int64_t Bonus;  // units of the first-and-last-reel line
        int FreeSpins;
    };
    // In the third case reel 1 shows a scatter and a wild, reel 2 one wild and reel 4 two scatters
    // and a wild. The count is 2 + 1 + 3 = 6, and the pay of 20 bets is multiplied by 2 * 1 * 3 =
    // 6. Reels showing neither symbol are left out of the product.
    const std::vector<Case> cases = {
        {"wilds without a scatter count nothing",
         {1, W, 2, W, 3, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3}, 0, 0, 0, 0},
        {"two scatters and wilds on reels 2 and 4 count 4",
         {S, W, 2, W, S, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3}, 4, 3 * Bet, 0, 10},
        {"a reel of a scatter and a wild, another of three: count 6, times 6",
         {S, W, 2, S, 3, W, 3, 4, W, 2, 3, 4, 1, S, 3}, 6, 20 * 6 * Bet, 0, 15},
        {"gold members on the first and last reels add twice the bet (two scatters on reel 3: times 2)",
         {6, 1, S, 2, 12, 1, S, 3, 4, 1, 2, 3, S, 2, 3}, 3, 2 * Bet, 100, 8},
        {"gold members without a scatter pay add nothing",
         {6, 1, S, 2, 12, 1, 2, 3, 4, 1, 2, 3, 1, 2, 3}, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto out = Settled(*machine, c.Cells);
        EXPECT_EQ(out.Pays.ScatterCount, c.Count) << c.What;
        EXPECT_EQ(out.ScatterWin, c.ScatterWin) << c.What;
        EXPECT_EQ(out.Pays.GiftPay, c.Bonus) << c.What;
        EXPECT_EQ(out.Pays.FreeSpins, c.FreeSpins) << c.What;
        // The scatter win is already in coins, while the other pays are in units that the
        // multiplier turns into coins, so it is added after the multiplication.
        EXPECT_EQ(out.Win, out.Pays.Total * out.Multiplier + out.ScatterWin) << c.What;
        ProtoMessage::SpinResp reply;
        slotmaths::SpinReply::Write(*machine, out, reply);
        // The outcome keeps the line's pay in units, but the reply gives it in coins as a number
        // of whole bets.
        EXPECT_EQ(reply.bonus, c.Bonus > 0 ? Rules::EndReelsLineBets * Bet : 0) << c.What;
    }
}

TEST(VivedadazadiveServerTest, PairsPayAsTheirFirstMember) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    // 5, 6, 5, wild, 9 on the top row: one way of 5s over four reels.
    const auto out = Settled(*machine, {5, 6, 5, W, 9, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2});
    ASSERT_EQ(out.Pays.Ways.size(), 1u);
    EXPECT_EQ(out.Pays.Ways.front().Symbol, 5);
    EXPECT_EQ(out.Pays.Ways.front().Count, 4);
}

TEST(VivedadazadiveServerTest, FilledWildReelsHoldThroughTheReSpinsWhichReplayAndListThem) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    slotmaths::SpinRandom random(25);
    int series = 0, pendingFree = 0, awarding = 0;
    // The loop runs until each kind of series has been seen often enough, or until the spin limit;
    // the minimum counts at the end make sure the checks inside really ran.
    for (int spin = 0; spin < 200'000 && (series < 40 || pendingFree < 2 || awarding < 2); ++spin) {
        SeriesState state;
        const auto opening = gameservertest::ServeSpin(*machine, random, state, Bet, 25);
        if (state.ReSpinLeft == 0) continue;
        ++series;
        ASSERT_EQ(opening.re_spin_num, Rules::ReSpinsOpened);
        auto held = Machine25::HeldReels(state);
        ASSERT_TRUE(held.has_value());
        ProtoMessage::JoinRoomResp room;
        slotmaths::SpinReply::WriteRoom(*machine, state, room);
        // HeldReels gives a bit mask with bit 0 for the first reel, while the room lists reel
        // indexes. A mask of 10, binary 01010, becomes the list 1, 3.
        std::vector<std::int32_t> listed;
        for (int reel = 0; reel < Rules::Reels; ++reel)
            if ((*held >> reel) & 1u) listed.push_back(reel);
        EXPECT_EQ(room.sticky_list, listed) << "the room lists the held reels";
        std::int64_t lastWin = 0;
        while (state.ReSpinLeft > 0) {
            // The mask is taken before the spin because serving it updates the state, and the
            // checks below compare the two.
            const unsigned before = *Machine25::HeldReels(state);
            const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, 25);
            lastWin = reply.win_sum;
            for (int reel = 0; reel < Rules::Reels; ++reel) {
                if (((before >> reel) & 1u) == 0) continue;
                for (int row = 0; row < Rules::Rows; ++row)
                    EXPECT_EQ(reply.element[static_cast<std::size_t>(reel + Rules::Reels * row)], W) << "held reel " << reel;
            }
            // ReSpinLeft is tested first because the end of the series empties Extension, and the
            // mask may be read only while the series runs.
            const bool filled = state.ReSpinLeft > 0 && *Machine25::HeldReels(state) != before;
            EXPECT_EQ(reply.re_spin_num, filled ? Rules::ReSpinsAdded : 0) << "a re-spin that fills a reel awards more";
            if (reply.re_spin_num > 0) ++awarding;
            if (state.ReSpinLeft > 0) {
                // Masking with the old bits allows reels to be added but none to be lost: going
                // from 00010 to 01010 still gives 00010.
                EXPECT_EQ(*Machine25::HeldReels(state) & before, before) << "held reels stay";
            }
        }
        EXPECT_TRUE(state.Extension.empty()) << "the series' held reels go with it";
        if (state.FreeLeft > 0) {
            ++pendingFree;
            // Free spins won along the way have only waited so far, so none may be counted as
            // played when the last re-spin is over.
            EXPECT_EQ(state.FreeDone, 0) << "won free spins start after the re-spins";
            EXPECT_EQ(state.FreeWon, lastWin) << "their total opens with the last re-spin's win";
        }
    }
    EXPECT_GE(series, 40);
    EXPECT_GE(pendingFree, 2) << "free spins won with the re-spins";
    EXPECT_GE(awarding, 2) << "re-spins that award re-spins";
}

TEST(VivedadazadiveServerTest, WildsAreNotHeldThroughFreeSpins) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    slotmaths::SpinRandom random(7);
    SeriesState state;
    // The series is set up by hand with free spins alone, so any held reel or re-spin found later
    // must come from the spins themselves. The loop stops after 50 spins even if more free spins
    // are won meanwhile.
    state.FreeLeft = 50;
    state.Bet = Bet;
    for (int spin = 0; spin < 50 && state.FreeLeft > 0; ++spin) {
        gameservertest::ServeSpin(*machine, random, state, Bet, 7);
        EXPECT_TRUE(state.Sticky.empty());
        EXPECT_EQ(state.ReSpinLeft, 0) << "a filled reel opens no re-spins in free spins";
    }
}

}  // namespace
