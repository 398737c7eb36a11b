// Machine 22, Ridaduv, as the server plays it from its shipped definition: a base spin with six symbols 1 and
// wilds or more opens three re-spins that hold those cells; each re-spin keeps them, holds the 1s and wilds that
// land on free cells and uses one re-spin up; a full grid ends the series; the held cells are stored with the
// series, resume from the stored value and go to the room reply's sticky list; free spins won with the series
// open their total with its coins.

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/wilds/Rules_Ridaduv.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/wilds/MachineRules_Ridaduv.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotmaths::MachineRules_Ridaduv;
using Shared = slotdef::Rules_Ridaduv;

constexpr std::int64_t Bet = 500;

bool Holds(std::int32_t id) { return id == Shared::HeldSymbol || id == Shared::WildSymbol; }

int HeldIn(const std::vector<std::int32_t>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), Holds));
}

TEST(RidaduvServerTest, ASeriesHoldsItsCellsUsesOneReSpinEachAndEndsWithTheStoreCleared) {
    const auto machine = gameservertest::ShippedMachine(22);
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    constexpr std::uint64_t seed = 22;
    slotmaths::SpinRandom random(seed);
    int series = 0, endedFull = 0;
    for (int spin = 0; spin < 20'000 && series < 40; ++spin) {
        SeriesState state;
        const auto award = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
        if (award.re_spin_num == 0) {
            EXPECT_LT(HeldIn(award.element), Shared::TriggerCells) << "spin " << spin;
            continue;
        }
        ++series;
        ASSERT_EQ(award.re_spin_num, Shared::ReSpins);
        ASSERT_GE(HeldIn(award.element), Shared::TriggerCells);
        if (HeldIn(award.element) == Shared::Cells) {
            EXPECT_EQ(state.ReSpinLeft, 0) << "a full grid has nothing left to play";
            continue;
        }
        EXPECT_EQ(state.ReSpinLeft, Shared::ReSpins);
        auto held = Rules::HeldCells(state);
        ASSERT_TRUE(held.has_value());
        for (std::size_t cell = 0; cell < held->size(); ++cell)
            EXPECT_EQ((*held)[cell] != 0, Holds(award.element[cell])) << "cell " << cell;
        // The stored value carries the held cells.
        const auto stored = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, state);
        ProtoMessage::JoinRoomResp room;
        slotmaths::SpinReply::WriteRoom(*machine, state, room);
        EXPECT_EQ(room.respin_left_count, Shared::ReSpins);
        EXPECT_EQ(Shared::ReadList(room.sticky_list), std::optional(*held));

        for (int left = Shared::ReSpins; state.ReSpinLeft > 0; --left) {
            const auto before = *held;
            const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
            EXPECT_EQ(reply.re_spin_num, 0);
            for (std::size_t cell = 0; cell < before.size(); ++cell) {
                if (before[cell] != 0) {
                    EXPECT_EQ(reply.element[cell], before[cell]) << "held cell " << cell;
                }
            }
            const int shown = HeldIn(reply.element);
            if (shown == Shared::Cells) {
                EXPECT_EQ(state.ReSpinLeft, 0) << "a full grid ends the series early";
                ++endedFull;
                break;
            }
            EXPECT_EQ(state.ReSpinLeft, left - 1);
            if (state.ReSpinLeft == 0) break;
            held = Rules::HeldCells(state);
            ASSERT_TRUE(held.has_value());
            EXPECT_EQ(std::count_if(held->begin(), held->end(), [](std::int32_t id) { return id != 0; }), shown);
        }
        EXPECT_EQ(state.ReSpinLeft, 0);
        EXPECT_TRUE(state.Extension.empty());
        EXPECT_EQ(state.ReSpinWon, 0);
    }
    EXPECT_EQ(series, 40);
    (void)endedFull;
}

TEST(RidaduvServerTest, AnAwardOnAFullGridNamesItsReSpinsButLeavesNoneToPlay) {
    const auto machine = gameservertest::ShippedMachine(22);
    const auto& rules = *machine->Rules();
    struct Case {
        const char* Name;
        int HeldCells;
        std::int32_t ReplyReSpins;
        std::int32_t Left;
    } cases[] = {
        {"five cells open nothing", 5, -1, 0},
        {"six cells open three", 6, 3, 3},
        {"a full grid names three and keeps none", 20, 3, 0},
    };
    for (const auto& c : cases) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        out.Window.Resize(Shared::Reels, Shared::Rows);
        std::fill(out.Window.Cells.begin(), out.Window.Cells.end(), 5);
        for (int cell = 0; cell < c.HeldCells; ++cell)
            out.Window.Cells[static_cast<std::size_t>(cell)] = cell % 2 == 0 ? Shared::HeldSymbol : Shared::WildSymbol;
        slotmaths::BasePools pools(0);
        rules.AfterSpin(machine->Definition(), state, pools, out);
        EXPECT_EQ(out.ReSpinsLeft.value_or(-1), c.ReplyReSpins) << c.Name;
        EXPECT_EQ(state.ReSpinLeft, c.Left) << c.Name;
        EXPECT_EQ(Rules::HeldCells(state).has_value(), c.Left > 0) << c.Name;
    }
}

// A series opened by a spin that won 120, with six cells held, and the free spins the opening spin won waiting
// (`waiting`, its total opened with the 120) or none.
SeriesState OpenedSeries(std::int32_t waiting) {
    SeriesState state;
    state.Bet = Bet;
    state.ReSpinLeft = Shared::ReSpins;
    state.Extension.assign(Shared::Cells, 0);
    for (int cell : {0, 3, 7, 9, 14, 18}) state.Extension[static_cast<std::size_t>(cell)] = Shared::HeldSymbol;
    state.Extension.push_back(120);
    state.FreeLeft = waiting;
    state.FreeWon = waiting > 0 ? 120 : 0;
    return state;
}

// Whichever spin of the series won the free spins, their total holds every coin of the series by its end: the
// opening win and each re-spin's, none twice.
TEST(RidaduvServerTest, FreeSpinsWonWithTheSeriesOpenTheirTotalWithItsCoins) {
    const auto machine = gameservertest::ShippedMachine(22);
    for (const std::int32_t waiting : {10, 0}) {
        // The first re-spin: one that wins free spins when none wait yet.
        SeriesState state;
        slotmaths::SpinRandom random(0);
        slotmaths::SpinOutcome out;
        for (std::uint64_t seed = 1; seed < 20'000; ++seed) {
            state = OpenedSeries(waiting);
            random = slotmaths::SpinRandom(seed);
            machine->Play(state, Bet, random, out);
            if (waiting > 0 || out.Pays.FreeSpins > 0) break;
        }
        ASSERT_EQ(out.Played, slotmaths::SpinOutcome::Kind::ReSpin);
        ASSERT_GT(state.FreeLeft, 0) << waiting;
        std::int64_t coins = 120 + out.Win;
        EXPECT_EQ(state.FreeWon, coins) << waiting;
        EXPECT_EQ(state.FreeDone, 0) << waiting;
        while (state.ReSpinLeft > 0) {
            machine->Play(state, Bet, random, out);
            coins += out.Win;
            EXPECT_EQ(state.FreeWon, coins) << waiting;
        }
        EXPECT_TRUE(state.Extension.empty());
        EXPECT_EQ(state.ReSpinWon, 0);
        EXPECT_GE(state.FreeLeft, waiting > 0 ? waiting : 1);
    }
    // A series stored before its opening win was kept reads its cells and counts the opening as 0.
    auto stored = OpenedSeries(0);
    stored.Extension.pop_back();
    EXPECT_TRUE(Rules::HeldCells(stored).has_value());
    EXPECT_EQ(Rules::OpeningWin(stored), 0);
    EXPECT_EQ(Rules::OpeningWin(OpenedSeries(0)), 120);
}

TEST(RidaduvServerTest, StoredCellsThatDoNotReadPlayAsPlainReSpins) {
    const auto machine = gameservertest::ShippedMachine(22);
    for (const std::vector<std::int64_t>& extension : {std::vector<std::int64_t>(19, 0), std::vector<std::int64_t>(20, 7)}) {
        SeriesState state;
        state.ReSpinLeft = 2;
        state.Bet = Bet;
        state.Extension = extension;
        EXPECT_FALSE(Rules::HeldCells(state).has_value());
        slotmaths::SpinRandom random(3);
        slotmaths::SpinOutcome out;
        machine->Play(state, Bet, random, out);
        EXPECT_EQ(out.Played, slotmaths::SpinOutcome::Kind::ReSpin);
        EXPECT_EQ(state.ReSpinLeft, 1);
    }
}

}  // namespace
