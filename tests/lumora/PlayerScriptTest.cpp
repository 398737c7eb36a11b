/*
 * Feeds short scripts to PlayerScript::Parse and checks both outcomes. A script that reads well
 * gives std::nullopt and fills the caller's vector with typed actions; a bad one gives a message
 * and leaves that vector as it was. Good scripts are checked action by action, bad ones come from
 * a table in which each row is run as a test of its own, and clock durations have a list of their
 * own. The messages are compared whole, so a change to the parser's wording or limits has to be
 * made here too.
 */
#include "tools/lumora/PlayerScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = PlayerAction::Kind;

TEST(PlayerScript, ReadsEveryActionWithItsLineAndSkipsBlanksAndComments) {
    // Twelve script lines, of which 1, 3 and 7 hold no action, so nine actions remain. The spacing
    // is uneven on purpose: a comment touching its word, a leading tab, several spaces between
    // words, a carriage return before the newline, and a last line with no newline at all.
    const std::string text =
        "# a short session\n"
        "spin   # the first spin\n"
        "\n"
        "bet up#and again\n"
        "\tbet   down \r\n"
        "wait 1.5\n"
        "   # then ten on their own\n"
        "auto 10\n"
        "tap BottomBar/BtnBetMax\n"
        "buy 2\n"
        "leave\n"
        "catch Btn_BroadcastDetail";
    std::vector<PlayerAction> actions;
    ASSERT_EQ(PlayerScript::Parse(text, actions), std::nullopt);
    // Stops the test on a wrong count, since the lines below index the vector without a bounds
    // check.
    ASSERT_EQ(actions.size(), 9u);
    EXPECT_EQ(actions[0].kind, Kind::Spin);
    EXPECT_EQ(actions[0].line, 2);
    EXPECT_EQ(actions[1].kind, Kind::BetUp);
    EXPECT_EQ(actions[2].kind, Kind::BetDown);
    EXPECT_EQ(actions[2].line, 5);
    EXPECT_EQ(actions[3].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(actions[3].seconds, 1.5);
    EXPECT_EQ(actions[4].kind, Kind::Auto);
    EXPECT_EQ(actions[4].count, 10);
    EXPECT_EQ(actions[5].kind, Kind::Tap);
    EXPECT_EQ(actions[5].name, "BottomBar/BtnBetMax");
    EXPECT_EQ(actions[6].kind, Kind::Buy);
    EXPECT_EQ(actions[6].count, 2);
    EXPECT_EQ(actions[7].kind, Kind::Leave);
    EXPECT_EQ(actions[7].line, 11);
    EXPECT_EQ(actions[8].kind, Kind::Catch);
    EXPECT_EQ(actions[8].name, "Btn_BroadcastDetail");
}

constexpr const char* kClockExpected =
    "line 1: expected \"clock +DURATION\" with hours, minutes and seconds in that order (72h, 90m, 23h59m30s), more "
    "than 0 and at most 8784h";

struct BadScript {
    const char* why;
    const char* text;
    const char* error;
};

class PlayerScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(PlayerScriptErrors, NamesTheLineAndWhatWasExpectedAndKeepsNoActions) {
    // Two actions are there beforehand so that a failed parse which cleared the vector or added to
    // it would show in the size. In the row "spin\njump\n" a good line comes before the bad one:
    // adding it straight away would leave 3.
    std::vector<PlayerAction> actions = PlayerScript::Spins(2);
    const auto error = PlayerScript::Parse(GetParam().text, actions);
    // Must come before the comparison, because reading an empty optional is undefined.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, GetParam().error);
    EXPECT_EQ(actions.size(), 2u);  // what the caller had is untouched
}

// Several rows sit just past a limit: 3601 seconds of waiting against 3600, and 8785h or 8784h1s
// against 8784h. The row "\n\ntap" shows that blank lines count towards the reported line, and
// "tap #BtnSpin" that the comment is cut off before the name is looked for.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerScriptErrors,
    testing::Values(BadScript{"an unknown verb", "spin\njump\n",
                              "line 2: expected one of tap NAME, catch NAME, spin, bet up, bet down, "
                              "wait SECONDS, auto N, buy ROW, leave, clock +DURATION; found \"jump\""},
                    BadScript{"a verb in capitals", "SPIN",
                              "line 1: expected one of tap NAME, catch NAME, spin, bet up, bet down, "
                              "wait SECONDS, auto N, buy ROW, leave, clock +DURATION; found \"SPIN\""},
                    BadScript{"tap without a name", "\n\ntap", "line 3: expected \"tap NAME\" with one button name"},
                    BadScript{"tap with two names", "tap A B", "line 1: expected \"tap NAME\" with one button name"},
                    BadScript{"catch without a name", "catch", "line 1: expected \"catch NAME\" with one button name"},
                    BadScript{"tap with only a comment", "tap #BtnSpin",
                              "line 1: expected \"tap NAME\" with one button name"},
                    BadScript{"spin with a word after it", "spin 3", "line 1: expected \"spin\" alone"},
                    BadScript{"bet sideways", "bet left", "line 1: expected \"bet up\" or \"bet down\""},
                    BadScript{"bet alone", "bet", "line 1: expected \"bet up\" or \"bet down\""},
                    BadScript{"wait without seconds", "wait",
                              "line 1: expected \"wait SECONDS\" with a number of seconds from 0 to 3600"},
                    BadScript{"wait for a word", "wait soon",
                              "line 1: expected \"wait SECONDS\" with a number of seconds from 0 to 3600"},
                    BadScript{"wait back in time", "wait -1",
                              "line 1: expected \"wait SECONDS\" with a number of seconds from 0 to 3600"},
                    BadScript{"wait past an hour", "wait 3601",
                              "line 1: expected \"wait SECONDS\" with a number of seconds from 0 to 3600"},
                    BadScript{"wait forever", "wait inf",
                              "line 1: expected \"wait SECONDS\" with a number of seconds from 0 to 3600"},
                    BadScript{"auto with a count the bar does not offer", "auto 7",
                              "line 1: expected \"auto N\" with N one of the auto-spin choices 10, 25, 50, 100, 500"},
                    BadScript{"auto without a count", "auto",
                              "line 1: expected \"auto N\" with N one of the auto-spin choices 10, 25, 50, 100, 500"},
                    BadScript{"buy without a row", "buy",
                              "line 1: expected \"buy ROW\" with the coin store's row from 1 (the top) to 100"},
                    BadScript{"buy row 0", "buy 0",
                              "line 1: expected \"buy ROW\" with the coin store's row from 1 (the top) to 100"},
                    BadScript{"buy a product by name", "buy coins",
                              "line 1: expected \"buy ROW\" with the coin store's row from 1 (the top) to 100"},
                    BadScript{"leave with a place", "leave now", "line 1: expected \"leave\" alone"},
                    BadScript{"clock without a time", "clock", kClockExpected},
                    BadScript{"clock without its plus", "clock 72h", kClockExpected},
                    BadScript{"clock back in time", "clock -1h", kClockExpected},
                    BadScript{"clock by nothing", "clock +0h", kClockExpected},
                    BadScript{"clock without a unit", "clock +72", kClockExpected},
                    BadScript{"clock units out of order", "clock +30m1h", kClockExpected},
                    BadScript{"clock with a unit twice", "clock +1h1h", kClockExpected},
                    BadScript{"clock past a year", "clock +8785h", kClockExpected},
                    BadScript{"clock past a year in seconds", "clock +8784h1s", kClockExpected}));

// The clock's times: each unit, their sum, and the longest (a year of 366 days).
TEST(PlayerScript, ReadsTheClocksTimeInSeconds) {
    struct Case {
        const char* text;
        double seconds;
    };
    // Each part is turned into seconds and added: 23h59m30s is 82800 + 3540 + 30 = 86370. A zero
    // part is accepted when the total is above 0, as in 1h0m5s. The longest, 8784h, is 366 * 24
    // hours, and the limit itself is allowed.
    const Case cases[] = {{"clock +72h", 259200}, {"clock +90m", 5400},     {"clock +45s", 45},
                          {"clock +1s", 1},       {"clock +23h59m30s", 86370}, {"clock +1h0m5s", 3605},
                          {"clock +8784h", 31622400}};
    for (const Case& c : cases) {
        // Adds the script's text to a failure's message, as the assertions are the same for every
        // case.
        SCOPED_TRACE(c.text);
        std::vector<PlayerAction> actions;
        ASSERT_EQ(PlayerScript::Parse(c.text, actions), std::nullopt);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].kind, Kind::Clock);
        EXPECT_DOUBLE_EQ(actions[0].seconds, c.seconds);
    }
}

}  // namespace
