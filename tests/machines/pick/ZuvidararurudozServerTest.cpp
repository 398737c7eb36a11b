// Machine 19, Zuvidararurudoz, on the server: the marks' run and ways on a window made by hand and the scatter
// tally with the wilds (the rules both sides count), and the spins of the shipped definition: marks only in free
// spins, only on the plain symbols 6 to 11, listed in the reply, and the wins they take part in paid by the ways
// shown with two symbols per mark.

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using Rules = slotdef::Rules_Zuvidararurudoz;
using namespace slotmaths;

//   top     7  3 10  3 10
//   middle  4  4  4  8  9
//   bottom  9 11  6  9 11
slotdef::Window HandWindow() {
    slotdef::Window window(5, 3);
    window.Cells = {7, 3, 10, 3, 10, 4, 4, 4, 8, 9, 9, 11, 6, 9, 11};
    return window;
}

bool WildTwelve(std::int32_t id) { return id == 12; }

TEST(ZuvidararurudozRulesTest, AMarkCountsOnTheUnbrokenRunOfItsSymbolAndShowsAsTwoSymbols) {
    const auto window = HandWindow();
    // Marks of 3 on reel 0 (top and bottom) and reel 2 (top); a mark of 4 on reel 4, after the run of 4 ended.
    const std::vector<Rules::Mark> marks = {{0, 3}, {10, 3}, {2, 3}, {4, 4}};
    const auto three = Rules::RunOf(window, marks, 3, WildTwelve);
    EXPECT_EQ(three.Count, 4);
    EXPECT_EQ(three.ListedWays, 2);
    EXPECT_EQ(three.ShownWays, 4 * 1 * 2 * 1);
    EXPECT_EQ(three.Marks, (std::vector<int>{2, 0, 1, 0}));
    const auto four = Rules::RunOf(window, marks, 4, WildTwelve);
    EXPECT_EQ(four.Count, 3);
    EXPECT_EQ(four.ShownWays, 1);
    // Without marks the run of 3 breaks on reel 0.
    EXPECT_EQ(Rules::RunOf(window, {}, 3, WildTwelve).Count, 0);
    // The later of two marks on one cell holds.
    EXPECT_EQ(Rules::MarkOf({{2, 5}, {2, 3}}, 2), 3);
}

TEST(ZuvidararurudozRulesTest, TheScatterTallyCountsWildsWithScattersUpToTheFirstReelWithNeither) {
    slotdef::Window window(5, 3);
    window.Cells = {12, 13, 5, 13, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(Rules::ScatterTally(window, [](std::int32_t id) { return id == 12 || id == 13; }), 2);
}

TEST(ZuvidararurudozServerTest, MarksComeOnlyInFreeSpinsOnPlainSymbolsAndTheirWinsPayTheWaysShown) {
    const auto machine = MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                                gameserver::SlotsGameMachines::DefinitionFile(19));
    ASSERT_TRUE(machine);
    SpinRandom random(19);
    SpinOutcome out;
    int marked = 0, stackedPays = 0;
    for (const bool free : {false, true}) {
        for (int spin = 0; spin < 3000; ++spin) {
            SeriesState state;
            state.FreeLeft = free ? 10 : 0;
            state.FeatureMode = free ? 1 : 0;
            state.Bet = 100;
            machine->Play(state, 100, random, out);
            if (!free) {
                ASSERT_TRUE(out.CellMarks.empty()) << "a base spin";
                continue;
            }
            std::vector<Rules::Mark> marks;
            for (const auto& mark : out.CellMarks) {
                ASSERT_TRUE(Rules::IsMarkId(mark.multiplier));
                ASSERT_TRUE(Rules::CarriesMark(out.Window.Cells[static_cast<std::size_t>(mark.index)]));
                marks.push_back({mark.index, mark.multiplier});
            }
            marked += marks.empty() ? 0 : 1;
            ProtoMessage::SpinResp reply;
            SpinReply::Write(*machine, out, reply);
            ASSERT_EQ(reply.wild_multipliers.size(), marks.size());
            // Every listed pay's run counts through the marks; the coins pay each win by the ways shown.
            std::int64_t units = 0;
            for (const auto& win : out.Pays.Ways) {
                const auto run = Rules::RunOf(out.Window, marks, win.Symbol, WildTwelve);
                EXPECT_EQ(win.Count, run.Count);
                EXPECT_EQ(win.Ways, run.ListedWays);
                units += static_cast<std::int64_t>(win.Pay) * run.ShownWays;
                stackedPays += run.ShownWays > run.ListedWays ? 1 : 0;
            }
            EXPECT_EQ(out.Win, units * out.Multiplier + out.ScatterWin);
        }
    }
    EXPECT_GT(marked, 1000);
    EXPECT_GT(stackedPays, 10);
}

}  // namespace
