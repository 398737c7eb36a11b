// The server's pays of machines 10 and 13 to 15 as their clients show them: ZuravadaDadide's wild middle reels
// multiplying the line wins, Zidorizovirizavi's RURUZARO and ZIVURIZU paid by their cells anywhere times the whole
// bet and listed beyond the lines, and its free-spin types' multipliers, Panda's marked letters paying as plain letters
// and its free-spin strips turning the series' letters into the gold panda, Cats' wins counted with their pairs of pay
// symbols as its client counts them, and its double scatter.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/classic/MachineRules_Cats.h"
#include "tools/gameserver/maths/classic/MachineRules_Panda.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using namespace slotmaths;

std::shared_ptr<const SlotMachine> Machine(int code) {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(code));
}

// Five reels, rows from the top.
Grid Window(const std::vector<std::vector<std::int32_t>>& rows) {
    Grid grid;
    grid.Resize(5, static_cast<int>(rows.size()));
    for (int row = 0; row < grid.Rows; ++row) {
        for (int reel = 0; reel < grid.Reels; ++reel) grid.At(reel, row) = rows[row][reel];
    }
    return grid;
}

TEST(ClassicPays, ZidorizovirizaviPaysRuruzaroAndZivurizuByTheirCellsAnywhereAndListsThemBeyondTheLines) {
    const auto machine = Machine(13);
    const auto& d = machine->Definition();
    struct Case {
        const char* says;
        Grid window;
        std::vector<std::pair<std::int32_t, int>> anywhere;  // symbol, cells
    } cases[] = {
        {"six RURUZARO, five of them on the middle line, pay as six anywhere and no line",
         Window({{8, 4, 1, 4, 1}, {8, 8, 8, 8, 8}, {6, 9, 6, 9, 6}}),
         {{8, 6}}},
        {"five ZIVURIZU on three reels pay, four RURUZARO do not",
         Window({{11, 11, 8, 4, 1}, {11, 8, 11, 8, 4}, {6, 11, 8, 9, 6}}),
         {{11, 5}}},
        {"both pay, RURUZARO first",
         Window({{8, 11, 8, 11, 8}, {11, 8, 11, 8, 11}, {8, 11, 6, 9, 6}}),
         {{8, 6}, {11, 6}}},
    };
    for (const auto& c : cases) {
        Evaluation pays;
        machine->Evaluator().Evaluate(c.window, false, pays);
        EXPECT_TRUE(pays.Lines.empty()) << c.says;
        ASSERT_EQ(pays.Anywhere.size(), c.anywhere.size()) << c.says;
        std::int64_t total = 0;
        for (std::size_t i = 0; i < c.anywhere.size(); ++i) {
            const auto [symbol, cells] = c.anywhere[i];
            EXPECT_EQ(pays.Anywhere[i].Symbol, symbol) << c.says;
            EXPECT_EQ(pays.Anywhere[i].Count, cells) << c.says;
            // The row times the whole bet, as the client's anywhere tip shows it: at a bet of 2,500 (a bet
            // multiplier of 100) the units pay the row 2,500 times.
            const std::int64_t row = d.SymbolOf(symbol)->PayFor(cells);
            EXPECT_GT(row, 0) << c.says;
            EXPECT_EQ(pays.Anywhere[i].Pay * d.BetMultiplier(2500), row * 2500) << c.says;
            total += pays.Anywhere[i].Pay;
        }
        EXPECT_EQ(pays.Total, total) << c.says;

        SpinOutcome outcome;
        outcome.Window = c.window;
        outcome.Pays = pays;
        ProtoMessage::SpinResp reply;
        SpinReply::Write(*machine, outcome, reply);
        ASSERT_EQ(reply.line_pay.size(), c.anywhere.size()) << c.says;
        for (std::size_t i = 0; i < c.anywhere.size(); ++i) {
            EXPECT_EQ(reply.line_pay[i]->type, c.anywhere[i].first) << c.says;
            EXPECT_EQ(reply.line_pay[i]->index, static_cast<std::int32_t>(d.Lines.size())) << c.says;
        }
    }
}

TEST(ClassicPays, ZuravadaDadidesAdjacentWildMiddleReelsMultiplyTheLineWinsAndNotTheScatter) {
    const auto machine = Machine(10);
    const auto* rules = machine->Rules();
    ASSERT_NE(rules, nullptr);
    constexpr std::int32_t W = 1;  // the wild
    struct Case {
        const char* pattern;  // the middle reels, wild as a whole or not
        Grid window;
        std::int64_t multiplier;
    } cases[] = {
        {"000", Window({{3, 4, 5, 6, 7}, {8, 9, 10, 3, 4}, {5, 6, 7, 8, 9}}), 1},
        {"100", Window({{3, W, 5, 6, 7}, {8, W, 10, 3, 4}, {5, W, 7, 8, 9}}), 1},
        {"101", Window({{3, W, 5, W, 7}, {8, W, 10, W, 4}, {5, W, 7, W, 9}}), 1},
        {"110", Window({{3, W, W, 6, 7}, {8, W, W, 3, 4}, {5, W, W, 8, 9}}), 2},
        {"011", Window({{3, 4, W, W, 7}, {8, 9, W, W, 4}, {5, 6, W, W, 9}}), 2},
        {"111", Window({{3, W, W, W, 7}, {8, W, W, W, 4}, {5, W, W, W, 9}}), 3},
        {"111 but for one cell", Window({{3, W, W, W, 7}, {8, W, 6, W, 4}, {5, W, W, W, 9}}), 1},
        {"wild first and last reels, 010", Window({{W, 4, W, 6, W}, {W, 9, W, 3, W}, {W, 6, W, 8, W}}), 1},
    };
    for (const auto& c : cases) {
        Evaluation pays;
        pays.Lines = {{3, 3, 20, 0}, {4, 4, 7, 5}};
        pays.GiftPay = 0;
        pays.Total = 27;
        pays.ScatterPay = 4;
        std::int64_t units = pays.Total, scatterPay = pays.ScatterPay;
        rules->Multiply(machine->Definition(), c.window, SeriesState{}, false, pays, units, scatterPay);
        EXPECT_EQ(units, 27 * c.multiplier) << c.pattern;
        EXPECT_EQ(scatterPay, 4) << c.pattern;
    }
}

TEST(ClassicPays, ZidorizovirizavisFreeSpinsPayTheirTypesMultiplierOnEveryWin) {
    const auto machine = Machine(13);
    const auto* rules = machine->Rules();
    ASSERT_NE(rules, nullptr);
    Evaluation pays;
    pays.Lines = {{6, 3, 10, 2}};
    pays.Anywhere = {{8, 5, 225}};
    pays.Total = 235;
    pays.ScatterPay = 2;
    // The series' type as the card pick finished it (k, or 10 + k after a 21), and the multiplier of type k.
    const std::pair<std::int32_t, std::int64_t> types[] = {{0, 1},  {1, 1},  {2, 2},  {3, 2},  {4, 3},  {5, 4}, {6, 5},
                                                           {11, 1}, {12, 2}, {13, 2}, {14, 3}, {15, 4}, {16, 5}};
    for (const auto& [finish, multiplier] : types) {
        SeriesState state;
        state.FeatureMode = finish;
        state.FreeLeft = 3;
        std::int64_t units = pays.Total, scatterPay = pays.ScatterPay;
        rules->Multiply(machine->Definition(), Grid{}, state, true, pays, units, scatterPay);
        EXPECT_EQ(units, 235 * multiplier) << "finish " << finish;
        EXPECT_EQ(scatterPay, 2 * multiplier) << "finish " << finish;
        // The spin that won the series, and every base spin, pays as it stands.
        units = pays.Total, scatterPay = pays.ScatterPay;
        rules->Multiply(machine->Definition(), Grid{}, state, false, pays, units, scatterPay);
        EXPECT_EQ(units, 235) << "finish " << finish;
        EXPECT_EQ(scatterPay, 2) << "finish " << finish;
    }
}

TEST(ClassicPays, PandasMarkedLettersPayAsTheirPlainLetters) {
    const auto machine = Machine(14);
    const auto& d = machine->Definition();
    // The middle line: 17, 7, 17 run as three K; the 9 ends the run.
    Evaluation pays;
    machine->Evaluator().Evaluate(Window({{3, 4, 5, 6, 10}, {17, 7, 17, 9, 11}, {10, 11, 4, 5, 3}}), false, pays);
    ASSERT_EQ(pays.Lines.size(), 1u);
    EXPECT_EQ(pays.Lines[0].Symbol, 7);
    EXPECT_EQ(pays.Lines[0].Count, 3);
    EXPECT_EQ(pays.Lines[0].Pay, d.SymbolOf(7)->PayFor(3));
}

TEST(ClassicPays, PandasStripSetsFollowTheClientsTable) {
    struct Case {
        std::vector<std::int32_t> marked;
        std::int32_t set;
        std::int32_t k, q, j;  // what 17, 18 and 19 become
    } cases[] = {
        {{}, 0, 17, 18, 19},      {{19}, 1, 7, 8, 13},           {{18}, 2, 7, 13, 9},
        {{17}, 3, 13, 8, 9},      {{18, 19}, 4, 7, 13, 13},      {{17, 19}, 5, 13, 8, 13},
        {{17, 18}, 6, 13, 13, 9}, {{17, 18, 19}, 7, 13, 13, 13}, {{5, 12}, 0, 17, 18, 19},
    };
    for (const auto& c : cases) {
        const auto set = MachineRules_Panda::StripSet(c.marked);
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(MachineRules_Panda::InStripSet(17, set), c.k) << set;
        EXPECT_EQ(MachineRules_Panda::InStripSet(18, set), c.q) << set;
        EXPECT_EQ(MachineRules_Panda::InStripSet(19, set), c.j) << set;
        EXPECT_EQ(MachineRules_Panda::InStripSet(7, set), 7) << set;
        if (set > 0) {
            std::vector<std::int32_t> listed;
            for (const auto id : c.marked) listed.push_back(id);
            EXPECT_EQ(MachineRules_Panda::Marked(set), listed) << set;
        }
    }
}

TEST(ClassicPays, APandaSeriesPlaysTheLettersOfItsTriggerAsGoldPandasUntilItEnds) {
    const auto machine = Machine(14);
    const auto& d = machine->Definition();
    const auto* rules = machine->Rules();
    ASSERT_NE(rules, nullptr);
    // The first trigger from seed 1 on whose window shows marked letters.
    SeriesState state;
    SpinOutcome trigger;
    std::vector<std::int32_t> shown;
    for (std::uint64_t seed = 1; shown.empty(); ++seed) {
        SeriesState tried;
        SpinRandom random(seed);
        machine->Play(tried, 100, random, trigger);
        if (trigger.Pays.FreeSpins == 0) continue;
        for (std::int32_t id = 17; id <= 19; ++id) {
            for (int cell = 0; cell < trigger.Window.CellCount(); ++cell) {
                if (trigger.Window.Cells[static_cast<std::size_t>(cell)] == id) {
                    shown.push_back(id);
                    break;
                }
            }
        }
        state = tried;
    }
    ProtoMessage::SpinResp reply;
    SpinReply::Write(*machine, trigger, reply);
    EXPECT_EQ(reply.panda_jkq, shown) << "the letters the trigger shows";
    ProtoMessage::JoinRoomResp room;
    SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.panda_jkq, shown) << "a resumed series keeps them";

    MachineRules::Strips strips;
    ASSERT_TRUE(rules->SpinStrips(d, state, true, false, strips));
    for (std::size_t r = 0; r < strips.size(); ++r) {
        ASSERT_EQ(strips[r].size(), d.Reels[r].Strip.size());
        for (std::size_t at = 0; at < strips[r].size(); ++at) {
            const auto was = d.Reels[r].Strip[at];
            EXPECT_EQ(strips[r][at], MachineRules_Panda::InStripSet(was, MachineRules_Panda::StripSet(shown)));
            EXPECT_TRUE(strips[r][at] < 17 || strips[r][at] > 19) << "no marked letter is left";
        }
    }
    EXPECT_FALSE(rules->SpinStrips(d, state, false, false, strips)) << "paid spins play the definition";

    SpinRandom random(9);
    while (state.FreeLeft > 0) {
        SpinOutcome free;
        machine->Play(state, 100, random, free);
        for (int cell = 0; cell < free.Window.CellCount(); ++cell) {
            const auto id = free.Window.Cells[static_cast<std::size_t>(cell)];
            EXPECT_TRUE(id < 17 || id > 19) << "free spin " << state.FreeDone;
        }
    }
    EXPECT_EQ(state.FeatureMode, 0);
    EXPECT_FALSE(rules->SpinStrips(d, state, false, false, strips));
    ProtoMessage::JoinRoomResp after;
    SpinReply::WriteRoom(*machine, state, after);
    EXPECT_TRUE(after.panda_jkq.empty());
}

TEST(ClassicPays, CatsCountsAWinsCellsAsItsClientDoes) {
    const auto machine = Machine(15);
    const auto& d = machine->Definition();
    const std::int32_t top[DefinitionLimits::MaxReels] = {};
    struct Case {
        std::int32_t symbol;
        std::vector<std::int32_t> cells;  // the top row
        int count;
    } cases[] = {
        {3, {17, 3, 4, 11, 3}, 5},                                   // 1 + 2 + 1, and the 17 once more in a pair win
        {3, {17, 17, 3, 8, 3}, 6},                                   // another pair's 8 ends the run
        {4, {3, 3, 4, 11, 12}, 5},                                   // each 3 counts two
        {11, {11, 17, 11, 5, 12}, 3}, {3, {17, 17, 11, 12, 12}, 2},  // no member of the pair: no pair win
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> row = c.cells;
        const auto window = Window({row, {12, 12, 12, 12, 12}, {11, 11, 11, 11, 11}});
        EXPECT_EQ(machine->Rules()->CountedCells(d, window, c.symbol, top), c.count) << c.symbol;
    }
}

TEST(ClassicPays, CatsPaysTheReelsOfARunCountsItsPairBeyondAndItsDoubleScatterCountsTwo) {
    const auto machine = Machine(15);
    const auto& d = machine->Definition();
    Evaluation pays;
    // Three 3s on the top row pay three reels; the 4 after them counts in what the client shows.
    const auto window = Window({{3, 3, 3, 4, 11}, {11, 12, 11, 11, 12}, {12, 11, 12, 15, 16}});
    machine->Evaluator().Evaluate(window, false, pays);
    const auto three = std::find_if(pays.Ways.begin(), pays.Ways.end(), [](const auto& w) { return w.Symbol == 3; });
    ASSERT_NE(three, pays.Ways.end());
    EXPECT_EQ(three->Count, 3);
    EXPECT_EQ(three->Pay, d.SymbolOf(3)->PayFor(3));
    EXPECT_TRUE(std::none_of(pays.Ways.begin(), pays.Ways.end(), [](const auto& w) { return w.Symbol == 4; }))
        << "a pair member does not run for the other";
    const std::int32_t top[DefinitionLimits::MaxReels] = {};
    EXPECT_EQ(machine->Rules()->CountedCells(d, window, 3, top), 7);
    // A 15 and a 16 are three scatters.
    EXPECT_EQ(pays.ScatterCount, 3);
    EXPECT_EQ(pays.ScatterPay, d.SymbolOf(16)->PayFor(3));
    EXPECT_GT(pays.FreeSpins, 0);
}

}  // namespace
