// The server's evaluator against hand-made windows: lines, ways, wilds, scatters anywhere and left to right,
// gifts, and the free spins and re-spins the rules award; and the spin reply the client reads them from.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/SlotEvaluator.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

using slotmaths::Evaluation;
using slotmaths::Grid;
using slotmaths::MachineDefinition;

namespace {

// Symbols: 1 wild, 2 scatter, 3 A, 4 B, 5 gift (counted on reels 1 to 3), 6 a re-spin symbol (type 3).
// Lines: 0 the middle row, 1 the top row, 2 the bottom row. Three scatters start 8 free spins, three 6s 2 re-spins.
std::string Definition(bool ways, bool leftToRight, bool sticky = false) {
    // Pay rows the cases lean on: symbol 3 pays 10, 20 or 50 units for three, four or five;
    // symbols 4 and 5 have a row for three only, and the wild for five only. Changing a row here
    // changes the expected totals of many tests below, and some of them also edit this text by
    // searching for its exact wording.
    std::ostringstream x;
    x << R"(<SlotData Version="90" Name="Fixture"><BetData BaseBet="3" BetLineDefault="3" /><SymbolsData>
      <SymbolData Id="1" Type="1"><SymbolRewardData Count="5" BonusAmount="100" /></SymbolData>
      <SymbolData Id="2" Type="2"><SymbolRewardData Count="3" BonusAmount="5" /></SymbolData>
      <SymbolData Id="3" Type="0"><SymbolRewardData Count="3" BonusAmount="10" />
        <SymbolRewardData Count="4" BonusAmount="20" /><SymbolRewardData Count="5" BonusAmount="50" /></SymbolData>
      <SymbolData Id="4" Type="0"><SymbolRewardData Count="3" BonusAmount="4" /></SymbolData>
      <SymbolData Id="5" Type="0"><SymbolRewardData Count="3" BonusAmount="7" /></SymbolData>
      <SymbolData Id="6" Type="3" /></SymbolsData>
      <GiftSymbolsData Gift="true" Id=".5." NeedInReel="1.2.3" />
      <ScatersData IsLeftToRight=")"
      << (leftToRight ? "true" : "false") << R"(" MinCount="3" FreeSpinMinCount="3">
      <ScaterData Type="2" Count="3" FreeSpinCount="8" /><ScaterData Type="3" Count="3" FreeSpinCount="2" />
      </ScatersData><ReelsData>)";
    // Every reel gets the same two strips, so a stop number means the same symbols on each reel.
    // The free strip holds one symbol throughout, which makes a free-spin window known in advance
    // whatever the random source gives.
    for (int reel = 0; reel < 5; ++reel) {
        x << R"(<ReelData Count="3" Value="1.2.3.4.5.6.3.4" ValueFreeSpin="4.4.4.4.4.4.4.4" />)";
    }
    x << R"(</ReelsData><RewardsData AllLine=")" << (ways ? "true" : "false") << R"(" Sticky=")"
      << (sticky ? "true" : "false") << R"(">
      <RewardData Id="1" Line="2.2.2.2.2" /><RewardData Id="2" Line="1.1.1.1.1" /><RewardData Id="3" Line="3.3.3.3.3" />
      </RewardsData></SlotData>)";
    return x.str();
}

// Builds a five-reel window from rows written as they look on screen, top row first. Each inner
// vector must hold five ids, since the loop reads five from each without checking; the number of
// rows is taken from the outer vector.
Grid Window(const std::vector<std::vector<int>>& rows) {
    Grid grid;
    grid.Resize(5, static_cast<int>(rows.size()));
    for (int row = 0; row < grid.Rows; ++row) {
        // The literal is indexed row first and the grid reel first, so the two indexes swap places
        // here.
        for (int reel = 0; reel < 5; ++reel) grid.At(reel, row) = rows[row][reel];
    }
    return grid;
}

struct LinePay {
    int Symbol, Count, Pay, Line;
    bool operator==(const LinePay&) const = default;
};

// One window and all that its evaluation must give. The table fills the fields by position, so a
// field added or moved here shifts the meaning of every entry below.
struct Case {
    // Also the source of the test's name: it must stay distinct from the others after everything
    // but letters and digits is dropped.
    const char* says;
    bool ways;
    bool leftToRight;
    std::vector<std::vector<int>> rows;  // top, middle, bottom
    std::int64_t total;                  // units: the scatter pay, a multiple of the whole bet, is not among them
    std::vector<LinePay> lines;
    int scatters;
    int freeSpins;
    int reSpins;
    // Already part of the total as well, so the case of three gifts expects 7 in both places.
    std::int64_t gift;
};

// In the line cases the filler rows alternate 3 and 4, so they break at reel 1 and leave the
// middle line alone to pay. In the ways cases the total is ways times the row: 1 x 2 x 1 ways at
// 10 give 20, and 3 x 3 x 3 at 10 give 270. In the first of them symbol 4 runs across all five
// reels too, but it has no row for five and adds nothing.
const std::vector<Case> kCases = {
    {"three A from reel 0 on the middle line pay its row of 3",
     false,
     false,
     {{4, 3, 4, 3, 4}, {3, 3, 3, 4, 4}, {3, 4, 3, 4, 3}},
     10,
     {{3, 3, 10, 0}},
     0,
     0,
     0,
     0},
    {"wilds stand in for the paying symbol along the line",
     false,
     false,
     {{4, 3, 4, 3, 4}, {1, 3, 1, 3, 4}, {3, 4, 3, 4, 3}},
     20,
     {{3, 4, 20, 0}},
     0,
     0,
     0,
     0},
    {"a line of wilds pays the wild's own row when that is more",
     false,
     false,
     {{4, 3, 4, 3, 4}, {1, 1, 1, 1, 1}, {3, 4, 3, 4, 3}},
     100,
     {{1, 5, 100, 0}},
     0,
     0,
     0,
     0},
    {"four leading wilds and an A pay five A, the wild having no row of 4",
     false,
     false,
     {{4, 3, 4, 3, 4}, {1, 1, 1, 1, 3}, {3, 4, 3, 4, 3}},
     50,
     {{3, 5, 50, 0}},
     0,
     0,
     0,
     0},
    {"a run that starts after reel 0 pays nothing",
     false,
     false,
     {{4, 3, 4, 3, 4}, {4, 3, 3, 3, 3}, {3, 4, 3, 4, 3}},
     0,
     {},
     0,
     0,
     0,
     0},
    {"a scatter breaks a line and pays only as a scatter",
     false,
     false,
     {{4, 3, 4, 3, 4}, {3, 3, 2, 3, 3}, {3, 4, 3, 4, 3}},
     0,
     {},
     1,
     0,
     0,
     0},
    {"three scatters anywhere pay and start free spins",
     false,
     false,
     {{2, 3, 4, 3, 4}, {4, 3, 2, 4, 3}, {3, 4, 3, 4, 2}},
     0,
     {},
     3,
     8,
     0,
     0},
    {"left to right, scatters after a reel without one do not count",
     false,
     true,
     {{2, 3, 4, 3, 4}, {4, 2, 4, 4, 3}, {3, 4, 3, 2, 2}},
     0,
     {},
     2,
     0,
     0,
     0},
    {"left to right, scatters on reels 0 to 2 count and start free spins",
     false,
     true,
     {{2, 3, 4, 3, 4}, {4, 2, 4, 4, 3}, {3, 4, 2, 4, 3}},
     0,
     {},
     3,
     8,
     0,
     0},
    {"three gifts on the gift reels pay the gift's row",
     false,
     false,
     {{4, 5, 4, 3, 4}, {3, 4, 5, 4, 3}, {5, 3, 4, 5, 3}},
     7,
     {},
     0,
     0,
     0,
     7},
    {"a gift on a reel that does not count is not counted",
     false,
     false,
     {{5, 5, 4, 3, 4}, {3, 4, 5, 4, 3}, {4, 3, 4, 4, 3}},
     0,
     {},
     0,
     0,
     0,
     0},
    {"three re-spin symbols anywhere start re-spins",
     false,
     false,
     {{6, 3, 4, 3, 4}, {3, 4, 6, 4, 3}, {4, 3, 4, 6, 3}},
     0,
     {},
     0,
     0,
     2,
     0},
    {"ways: A on reel 0, A and a wild on reel 1, A on reel 2 make two ways of three",
     true,
     false,
     {{3, 3, 4, 4, 4}, {4, 1, 3, 4, 4}, {4, 4, 4, 4, 4}},
     20,
     {},
     0,
     0,
     0,
     0},
    {"ways: every row of three reels holding A makes 27 ways",
     true,
     false,
     {{3, 3, 3, 4, 4}, {3, 3, 3, 4, 4}, {3, 3, 3, 4, 4}},
     270 + 0,
     {},
     0,
     0,
     0,
     0},
};

// Empty because the cases share no setup; it only ties the Case parameter to the tests written
// with TEST_P.
class SlotEvaluatorCases : public ::testing::TestWithParam<Case> {};

// Each case parses its own definition, as the ways and left-to-right switches belong to the
// definition and not to the call. Ways pays are checked through the total alone: their list of
// line pays is expected to be empty.
TEST_P(SlotEvaluatorCases, PaysTheWindowAsTheRulesSay) {
    const Case& c = GetParam();
    const auto definition = MachineDefinition::Parse(Definition(c.ways, c.leftToRight));
    const slotmaths::SlotEvaluator evaluator(definition);
    Evaluation result;
    evaluator.Evaluate(Window(c.rows), false, result);
    EXPECT_EQ(result.Total, c.total);
    std::vector<LinePay> lines;
    // Copied into the table's own type, so that one comparison covers the number of pays, their
    // contents and their order.
    for (const auto& w : result.Lines) lines.push_back({w.Symbol, w.Count, w.Pay, w.Line});
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(result.ScatterCount, c.scatters);
    EXPECT_EQ(result.FreeSpins, c.freeSpins);
    EXPECT_EQ(result.ReSpins, c.reSpins);
    EXPECT_EQ(result.GiftPay, c.gift);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and refuses
// duplicates, so the sentence is squeezed: "a run that starts" becomes "arunthatstarts".
INSTANTIATE_TEST_SUITE_P(Windows, SlotEvaluatorCases, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.says; *p; ++p) {
        // The cast matters because isalnum is undefined for a negative char value other than EOF.
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
});

// Raises the free-spin minimum to four and shows one window of three scatters under both modes:
// the base game still awards its 8 spins from the award's own count of three, while the same
// window during free spins awards none.
TEST(SlotEvaluator, FreeSpinsRetriggerOnlyFromTheirOwnMinimum) {
    auto text = Definition(false, false);
    text.replace(text.find("FreeSpinMinCount=\"3\""), 20, "FreeSpinMinCount=\"4\"");
    const auto definition = MachineDefinition::Parse(text);
    const slotmaths::SlotEvaluator evaluator(definition);
    Evaluation result;
    // Scatters on reels 0, 2 and 4, one short of the raised minimum.
    const auto window = Window({{2, 3, 4, 3, 4}, {4, 3, 2, 4, 3}, {3, 4, 3, 4, 2}});
    evaluator.Evaluate(window, false, result);
    EXPECT_EQ(result.FreeSpins, 8);
    // The same result object is passed again on purpose: the 8 left by the first call must be
    // replaced by 0, so Evaluate has to reset what it fills.
    evaluator.Evaluate(window, true, result);
    EXPECT_EQ(result.FreeSpins, 0);
}

TEST(SlotEvaluator, AGridWithoutLinesStartsItsFreeSpinsAlone) {
    // A machine's rules may shape a grid of its own lines out of the definition (the base game's and the free
    // spins' apart), leaving one without any: with A paying a single cell, nothing pays on a line, and the
    // scatters count as ever.
    auto text = Definition(false, false);
    text.replace(text.find("<SymbolRewardData Count=\"3\" BonusAmount=\"10\" />"), 46,
                 "<SymbolRewardData Count=\"1\" BonusAmount=\"10\" />");
    auto definition = MachineDefinition::Parse(text);
    // Done before the evaluator is built, so that it never sees the three lines the text declares.
    definition.Lines.clear();
    const slotmaths::SlotEvaluator evaluator(definition);
    Evaluation result;
    // The top and bottom rows are five 3s, worth 50 each if their lines still existed, so a total
    // of 0 shows that no line was read. The three scatters sit in the middle row.
    evaluator.Evaluate(Window({{3, 3, 3, 3, 3}, {2, 3, 2, 3, 2}, {3, 3, 3, 3, 3}}), false, result);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(result.Total, 0);
    EXPECT_EQ(result.ScatterCount, 3);
    EXPECT_EQ(result.FreeSpins, 8);
}

// Fills the outcome by hand instead of playing a spin, so the window, its pays, the multiplier and
// the win must be set consistently before Write. The window is the two-way case of the table: 20
// units, which at multiplier 2 make a win of 40.
TEST(SpinReply, WaysAreListedOnePerWayInTheClientsIndexCode) {
    const slotmaths::SlotMachine machine(MachineDefinition::Parse(Definition(true, false)));
    slotmaths::SpinOutcome outcome;
    outcome.Window = Window({{3, 3, 4, 4, 4}, {4, 1, 3, 4, 4}, {4, 4, 4, 4, 4}});
    machine.Evaluator().Evaluate(outcome.Window, false, outcome.Pays);
    outcome.Multiplier = 2;
    outcome.Win = outcome.Pays.Total * 2;
    ProtoMessage::SpinResp reply;
    slotmaths::SpinReply::Write(machine, outcome, reply);
    // Reel 0 row 0; reel 1 row 0 or 1; reel 2 row 1: index = row0 + 3 row1 + 9 row2.
    ASSERT_EQ(reply.line_pay.size(), 2u);
    EXPECT_EQ(reply.line_pay[0]->index, 0 + 0 + 9);
    EXPECT_EQ(reply.line_pay[1]->index, 0 + 3 + 9);
    for (const auto& pay : reply.line_pay) {
        EXPECT_EQ(pay->type, 3);
        EXPECT_EQ(pay->value, 10);  // units; the client multiplies by the bet multiplier
    }
    EXPECT_EQ(reply.win_sum, 40);
    ASSERT_EQ(reply.element.size(), 15u);
    // Cells run row by row, so a cell's number is reel + 5 x row.
    EXPECT_EQ(reply.element[5], 4);  // cell 5: reel 0, middle row
}

// Given stops take the place of the random draw. With them reel 2, stopped at 5, shows 6, 3, 4
// from top to bottom, and reel 4 is the one that runs past the end of its strip of eight.
TEST(SpinReply, StopsShowTheStripFromTheTopRowAndWrap) {
    const slotmaths::SlotMachine machine(MachineDefinition::Parse(Definition(false, false)));
    const std::int32_t stops[5] = {0, 1, 5, 6, 7};
    slotmaths::SeriesState state;
    slotmaths::SpinRandom random(1);
    slotmaths::SpinOutcome outcome;
    machine.Play(state, 300, random, outcome, stops);
    ProtoMessage::SpinResp reply;
    slotmaths::SpinReply::Write(machine, outcome, reply);
    EXPECT_EQ(reply.strip_start_indexes, (std::vector<std::int32_t>{0, 1, 5, 6, 7}));
    // Strip 1.2.3.4.5.6.3.4: reel 4 at 7 shows 4, then wraps to 1 and 2.
    EXPECT_EQ(reply.element[4], 4);
    EXPECT_EQ(reply.element[9], 1);
    EXPECT_EQ(reply.element[14], 2);
    EXPECT_EQ(outcome.Multiplier, 100);  // 300 over a base bet of 3
    EXPECT_EQ(outcome.Cost, 300);
}

// Pins each threshold as inclusive by trying the exact multiple and, for the lower two, one coin
// less. Wins are built from the class's own constants, so the test holds if the multiples change,
// as long as they stay in rising order.
TEST(SlotMachine, AWinOfExactlyAThresholdTimesTheBetReachesItsClass) {
    using slotmaths::SlotMachine;
    const std::int64_t bet = 300;
    const struct {
        const char* sentence;
        std::int64_t win;
        std::int32_t bigWin;
    } cases[] = {
        {"a win one coin short of the big-win multiple is no big win", bet * SlotMachine::BigWinTimes - 1, 0},
        {"a win of exactly the big-win multiple is a big win", bet * SlotMachine::BigWinTimes, 1},
        {"a win one coin short of the mega-win multiple is still a big win", bet * SlotMachine::MegaWinTimes - 1, 1},
        {"a win of exactly the mega-win multiple is a mega win", bet * SlotMachine::MegaWinTimes, 2},
        {"a win of exactly the epic-win multiple is an epic win", bet * SlotMachine::EpicWinTimes, 3},
        {"no bet makes no big win", 0, 0},
    };
    // The case without a win passes a bet of 0 as well, so BigWinClass must accept a zero bet and
    // answer 0.
    for (const auto& c : cases)
        EXPECT_EQ(SlotMachine::BigWinClass(c.win, c.win == 0 ? 0 : bet), c.bigWin) << c.sentence;
}

// Starts in the middle of a series by setting the state directly: two free spins left and one held
// cell. Cell 7 is reel 2 in the middle row, since 7 = 2 + 5 x 1.
TEST(SlotMachine, StickyWildsHoldUntilTheFreeSpinsEnd) {
    const slotmaths::SlotMachine machine(MachineDefinition::Parse(Definition(false, false, true)));
    slotmaths::SeriesState state;
    state.Bet = 300;
    state.FreeLeft = 2;
    state.Sticky = {7};
    slotmaths::SpinRandom random(3);
    slotmaths::SpinOutcome outcome;
    // Free strips hold only 4s: the held cell is the only wild.
    machine.Play(state, 0, random, outcome);
    EXPECT_EQ(outcome.Window.Cells[7], 1);
    EXPECT_EQ(outcome.Cost, 0);
    EXPECT_EQ(state.FreeLeft, 1);
    EXPECT_EQ(state.FreeDone, 1);
    EXPECT_EQ(state.Sticky, (std::vector<std::int32_t>{7}));
    // The last free spin. Comparing the whole state with a fresh one that has only the bet set
    // catches any held cell, counter or sum that outlives the series.
    machine.Play(state, 0, random, outcome);
    slotmaths::SeriesState ended;
    ended.Bet = 300;
    EXPECT_EQ(state, ended);
}

// Follows one series from its trigger through two re-spins, with the stops given each time so that
// nothing depends on the random source.
TEST(SlotMachine, AReSpinSeriesIsFreeAndTheRoomReplyCarriesItsCounts) {
    const slotmaths::SlotMachine machine(MachineDefinition::Parse(Definition(false, false)));
    slotmaths::SeriesState state;
    slotmaths::SpinRandom random(5);
    slotmaths::SpinOutcome outcome;
    // Strip position 5 holds the re-spin symbol 6: three of them in the top row.
    const std::int32_t trigger[5] = {5, 5, 5, 0, 1};
    machine.Play(state, 300, random, outcome, trigger);
    EXPECT_EQ(outcome.Pays.ReSpins, 2);
    EXPECT_EQ(outcome.Cost, 300);
    EXPECT_EQ(state.ReSpinLeft, 2);
    EXPECT_EQ(state.ReSpinDone, 0);

    // Chosen to show a single 6 and two scatters: nothing triggers again, and the count can only
    // fall from 2 to 1 to 0.
    const std::int32_t plain[5] = {2, 3, 0, 1, 6};
    machine.Play(state, 10000, random, outcome, plain);
    EXPECT_EQ(outcome.Played, slotmaths::SpinOutcome::Kind::ReSpin);
    EXPECT_EQ(outcome.Cost, 0);
    EXPECT_EQ(outcome.Bet, 300);  // the series' bet, not the request's
    ProtoMessage::JoinRoomResp room;
    slotmaths::SpinReply::WriteRoom(machine, state, room);
    EXPECT_EQ(room.respin_left_count, 1);
    EXPECT_EQ(room.already_respin_count, 1);
    EXPECT_EQ(room.left_free_spin_number, 0);
    // The trigger spin itself pays 10 units on the middle line and 4 on the bottom one; the
    // series' sum leaves that out and equals the one re-spin played so far.
    EXPECT_EQ(room.win_sum, outcome.Win);
    // Set 0 holds the base strips and set 1 the free-spin strips, one text per reel.
    ASSERT_EQ(room.strip_info.size(), 2u);
    EXPECT_EQ(room.strip_info[0]->strip[0], "1.2.3.4.5.6.3.4");
    EXPECT_EQ(room.strip_info[1]->strip[4], "4.4.4.4.4.4.4.4");

    // The second re-spin uses up the series, and the count of those done must return to 0 with it.
    machine.Play(state, 10000, random, outcome, plain);
    EXPECT_FALSE(state.InSeries());
    EXPECT_EQ(state.ReSpinDone, 0);
}

// Each text is the accepted definition with a single thing spoiled, so the reason given can be
// traced to that change.
TEST(MachineDefinition, BadTextIsRefusedWithItsReason) {
    const std::string good = Definition(false, false);
    // Replaces the first match only, so a changed strip affects reel 0 alone. If the wanted text
    // is absent, replace throws out_of_range and the test fails instead of quietly parsing the
    // good text.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Ways of forty reels of sixteen rows: more than a 64-bit count holds.
    std::string forty = Definition(true, false);
    {
        // The search finds the first reel and not the enclosing ReelsData tag, whose name has an s
        // at that place. The strip is doubled to 16 ids to match the 16 rows; a symbol filling
        // every row would make 16 to the 40th, or 2 to the 160th, ways.
        const auto reels = forty.find("<ReelData");
        const std::string strip = "1.2.3.4.5.6.3.4.1.2.3.4.5.6.3.4";
        std::string tall;
        for (int reel = 0; reel < 40; ++reel)
            tall += "<ReelData Count=\"16\" Value=\"" + strip + "\" ValueFreeSpin=\"" + strip + "\" />";
        forty.replace(reels, forty.find("</ReelsData>") - reels, tall);
        // The lines name five rows each and would not fit forty reels, so they go, leaving the
        // number of ways as the thing to refuse.
        const auto lines = forty.find("<RewardData Id=\"1\"");
        forty.erase(lines, forty.find("</RewardsData>") - lines);
    }
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"not xml at all", "definition is not XML"},
        {"<Other />", "no SlotData"},
        {with("1.2.3.4.5.6.3.4", "1.2.9"), "symbol 9"},
        {with("1.2.3.4.5.6.3.4", "1.x"), "not a number"},
        {with("Line=\"2.2.2.2.2\"", "Line=\"2.2.2\""), "one row per reel"},
        {with("Line=\"2.2.2.2.2\"", "Line=\"2.2.4.2.2\""), "a row the reel lacks"},
        {with("Count=\"3\" Value", "Count=\"99\" Value"), "outside"},
        {with("BaseBet=\"3\"", "BaseBet=\"0\""), "outside"},
        {with("AllLine=\"false\"", "AllLine=\"maybe\""), "true or false"},
        {forty, "too many ways"},
    };
    // Only a DefinitionError counts as a refusal; another exception type would leave the loop and
    // fail the test. The reason is matched as a part of the message, so the wording around it may
    // change.
    for (const auto& [text, reason] : bad) {
        try {
            MachineDefinition::Parse(text);
            ADD_FAILURE() << "accepted: " << reason;
        } catch (const slotmaths::DefinitionError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
