// Machine 23, Vudozideva, as the server plays it from its shipped definition: the wild's cash table read from its
// name; seeded free-spin series whose runs follow the scatter kinds that won them, whose cash-wild runs turn the
// normal strips and pay every landed wild its drawn multiple of the bet (listed by cell), and whose retriggers
// queue their feature and its run, played in order once the running run is used up; and the room reply of a
// player between and inside runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "slotdef/freespin/Rules_Vudozideva.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Vudozideva.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotdef::Rules_Vudozideva;
using Vudozideva = slotmaths::MachineRules_Vudozideva;

// Tests the machine at three depths: the parsing of the wild's name on literal strings, whole
// series driven through Play, and single calls of Multiply and WriteRoom on hand-built input. The
// series test keeps its own list of runs and the spins each has left, advances it beside the
// played state and compares the totals after every free spin. The state itself holds one total of
// spins left, the running type and the queued types, so the room reply has to split that total
// back into runs, which the last test checks.
constexpr int MachineId = 23;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

TEST(VudozidevaCashTable, PiecesOfTwoWholeNumbersMakeTheTableAndADrawTakesTheFirstRunningSumAboveIt) {
    // A name and the table it must give; sums holds the running totals of the second numbers, in
    // the order of multipliers.
    struct Case {
        const char* name;
        std::vector<std::int32_t> multipliers, sums;
        // Draws and the multiplier each gives.
        std::vector<std::pair<std::int32_t, std::int32_t>> picks;
    };
    // In the first name 40, 30 and 10 add up to 40, 70 and 80, so draw 39 gives 1 and draw 40, no
    // longer below 40, gives 2. The second name has no piece of exactly two whole numbers, and an
    // empty table picks 0. A weight of 0 is passed over: with sums 0, 3, 3 draw 0 already gives 7,
    // and 9 cannot come up. When all sums are 0, the first multiplier is the answer.
    const std::vector<Case> cases = {
        {"Wild_1.40_2.30_5.10", {1, 2, 5}, {40, 70, 80}, {{0, 1}, {39, 1}, {40, 2}, {69, 2}, {70, 5}, {79, 5}}},
        {"Wild_3.x_4.1.2_x.5_6.", {}, {}, {{0, 0}}},
        {"Wild_2.0_7.3_9.0", {2, 7, 9}, {0, 3, 3}, {{0, 7}, {2, 7}}},
        {"Wild_4.0_8.0", {4, 8}, {0, 0}, {{0, 4}}},
        {"Wild_", {}, {}, {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = Rules::CashTable::Parse(c.name);
        EXPECT_EQ(table.Multipliers, c.multipliers);
        EXPECT_EQ(table.RunningSums, c.sums);
        for (const auto& [draw, multiplier] : c.picks) EXPECT_EQ(table.Pick(draw), multiplier) << "draw " << draw;
    }
}

TEST(VudozidevaServerTest, RunsFollowTheirKindsCashWildsPayTheirDrawAndRetriggersQueueTheirRuns) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    const auto* rules = dynamic_cast<const Vudozideva*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    ASSERT_FALSE(rules->Cash().Multipliers.empty()) << "the shipped wild names its cash table";
    constexpr std::int64_t bet = 5000;

    slotmaths::SpinRandom random(23);
    int series = 0, retriggers = 0, cashWilds = 0;
    // Indexed by type, 1 to 3; slot 0 stays unused.
    std::vector<int> typesSeen(4, 0);
    // Each pass is one paid spin from a fresh state, and most of the work happens only when it
    // wins a series. Sampling goes on until there are enough series, retriggers and cash wilds and
    // type 3 has been played, or the cap is reached.
    for (int paid = 0; paid < 2'000'000 && (series < 60 || retriggers < 3 || cashWilds < 20 || typesSeen[3] == 0); ++paid) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        machine->Play(state, bet, random, out);
        if (state.FreeLeft == 0) continue;
        ++series;
        SCOPED_TRACE("series from paid spin " + std::to_string(paid));
        // Copied now because FeatureMode is back at 0 when the series ends.
        const std::int32_t first = state.FeatureMode;
        ASSERT_TRUE(Rules::IsType(first));
        ASSERT_EQ(state.FreeLeft, Rules::RunLength(first));
        // The runs the series must play, in order, and the spins each has left.
        std::vector<std::int32_t> runs = {first};
        std::vector<std::int32_t> left = {Rules::RunLength(first)};
        std::size_t run = 0;
        while (state.FreeLeft > 0) {
            // A run is left only when its spins are used up, so a retrigger does not interrupt it.
            // One step is enough, as each run is queued with its full length.
            if (left[run] == 0) ++run;
            ASSERT_LT(run, runs.size());
            const std::int32_t type = runs[run];
            machine->Play(state, bet, random, out);
            ASSERT_EQ(out.Played, slotmaths::SpinOutcome::Kind::Free);
            --left[run];
            ++typesSeen[static_cast<std::size_t>(type)];
            // The window stands on the strips of its run's type.
            slotmaths::Grid shown;
            // Rebuilds the window from the stops on the strips this type should use. Equal cells
            // show that the spin was drawn on those strips and that nothing was changed
            // afterwards.
            machine->Show(Rules::UsesFreeStrips(type), out.Window.Stops.data(), shown);
            ASSERT_EQ(shown.Cells, out.Window.Cells) << "type " << type;
            // Cash wilds: a mark on every wild of a cash run, none elsewhere; each pays its multiple of the bet.
            std::int64_t cash = 0;
            std::vector<std::int32_t> marked, wilds;
            for (const auto& mark : out.CellMarks) {
                marked.push_back(mark.index);
                // A drawn multiplier must be one the wild's name lists.
                ASSERT_NE(std::find(rules->Cash().Multipliers.begin(), rules->Cash().Multipliers.end(), mark.multiplier),
                          rules->Cash().Multipliers.end());
                cash += mark.multiplier * bet;
            }
            for (int cell = 0; cell < out.Window.CellCount(); ++cell) {
                if (out.Window.Cells[static_cast<std::size_t>(cell)] == Rules::WildId) wilds.push_back(cell);
            }
            if (Rules::CarriesCash(type)) {
                // Wilds are gathered in ascending cell order, so this also requires the marks to
                // come in that order, one for each wild.
                ASSERT_EQ(marked, wilds);
                cashWilds += static_cast<int>(wilds.size());
            } else {
                ASSERT_TRUE(marked.empty());
            }
            // Cash is a multiple of the whole bet and stays outside the line multiplier: a mark of
            // 2 at a bet of 5000 adds 10000 to the win.
            ASSERT_EQ(out.Win, out.Pays.Total * out.Multiplier + out.ScatterWin + cash);
            ProtoMessage::SpinResp reply;
            slotmaths::SpinReply::Write(*machine, out, reply);
            ASSERT_EQ(reply.wild_multipliers.size(), out.CellMarks.size());
            // A retrigger queues its kinds' type with that type's run, and its reply names the queued type.
            const auto count = [&](std::int32_t id) {
                return static_cast<int>(std::count(out.Window.Cells.begin(), out.Window.Cells.end(), id));
            };
            // The type depends on how many scatters of each kind the window shows, and 0 means
            // that no run was won.
            const std::int32_t won = Rules::TypeWon(count(Rules::WildBonusId), count(Rules::CashBonusId));
            if (won > 0) {
                ++retriggers;
                runs.push_back(won);
                left.push_back(Rules::RunLength(won));
                ASSERT_EQ(reply.free_spin_num, Rules::RunLength(won));
                ASSERT_EQ(reply.feature_mode, won);
            } else {
                ASSERT_EQ(reply.free_spin_num, 0);
            }
            // The model's total is what remains of the current run plus the runs queued behind it,
            // with a run won by this very spin already included. With 3 spins left and runs of 16
            // and 8 waiting, FreeLeft must be 27.
            const std::int32_t queued = std::accumulate(left.begin() + static_cast<std::ptrdiff_t>(run), left.end(), 0);
            ASSERT_EQ(state.FreeLeft, queued);
        }
        // The loop ends when the state has no spins left, so stopping before the last listed run
        // would mean that a queued run was lost.
        ASSERT_EQ(run + 1, runs.size()) << "every queued run was played";
        ASSERT_TRUE(state.Extension.empty());
        ASSERT_EQ(state.FeatureMode, 0);
    }
    EXPECT_GE(retriggers, 3);
    EXPECT_GE(cashWilds, 20);
    for (std::int32_t type = 1; type <= 3; ++type) EXPECT_GT(typesSeen[static_cast<std::size_t>(type)], 0) << type;
}

TEST(VudozidevaServerTest, EachScatterKindPaysItsOwnRowForItsOwnCount) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    struct Case {
        const char* what;
        int wildBonus, cashBonus;
        std::int64_t pay;
    };
    // The shipped rows of both kinds: 3 pays 2, 4 pays 5, 5 pays 20 (times the bet).
    const std::vector<Case> cases = {
        {"three cash-bonus scatters alone", 0, 3, 2},
        {"five cash-bonus scatters", 0, 5, 20},
        {"three wild-bonus and four cash-bonus scatters", 3, 4, 2 + 5},
        {"two of each: no row", 2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slotmaths::Grid window;
        window.Resize(5, 4);
        // The filler must be neither bonus id, so that only the cells placed below count.
        std::fill(window.Cells.begin(), window.Cells.end(), 1);
        int cell = 0;
        for (int i = 0; i < c.wildBonus; ++i, ++cell) window.Cells[static_cast<std::size_t>(cell)] = Rules::WildBonusId;
        for (int i = 0; i < c.cashBonus; ++i, ++cell) window.Cells[static_cast<std::size_t>(cell)] = Rules::CashBonusId;
        // Starting at -1 makes the case that expects 0 fail if Multiply leaves scatterPay
        // unwritten. The evaluation passed in is empty, so no line wins are involved.
        std::int64_t units = 0, scatterPay = -1;
        machine->Rules()->Multiply(machine->Definition(), window, SeriesState{}, false, slotmaths::Evaluation{}, units,
                                   scatterPay);
        EXPECT_EQ(scatterPay, c.pay);
    }
}

TEST(VudozidevaServerTest, TheRoomReplyListsTheRunningRunAndTheQueueAfterIt) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    // The first three values go into the state as FreeLeft, FeatureMode and Extension; the last
    // three are what the room reply must show.
    struct Case {
        const char* what;
        std::int32_t freeLeft, featureMode;
        std::vector<std::int64_t> queue;
        std::int32_t left, mode;
        std::vector<std::int32_t> listed;
    };
    // The queued types' lengths are taken off the total to find what the running run has left. 27
    // less 16 and 8 leaves 3 spins of type 1. 24 less the same leaves none, so type 3 takes over
    // with its 16 and only type 2 stays listed. A queued type 3 needs 16 spins, so with 4 left the
    // queue is ignored and all 4 belong to type 2.
    const std::vector<Case> cases = {
        {"inside a run", 3 + 16 + 8, 1, {3, 2}, 3, 1, {3, 2}},
        {"between runs: the next queued run resumes", 16 + 8, 1, {3, 2}, 16, 3, {2}},
        {"no queue", 5, 2, {}, 5, 2, {}},
        {"a queue the spins left cannot hold is not the series'", 4, 2, {3}, 4, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeriesState state;
        state.FreeLeft = c.freeLeft;
        state.FreeDone = 2;
        state.FeatureMode = c.featureMode;
        state.Extension = c.queue;
        ProtoMessage::JoinRoomResp room;
        slotmaths::SpinReply::WriteRoom(*machine, state, room);
        EXPECT_EQ(room.left_free_spin_number, c.left);
        EXPECT_EQ(room.feature_mode, c.mode);
        // Only runs still waiting are listed; the one reported as running is left out.
        EXPECT_EQ(room.forest_free_game_types, c.listed);
        // The spins already played are passed on as they stand, whichever run is reported.
        EXPECT_EQ(room.already_free_spin_number, 2);
    }
}

}  // namespace
