// The bottom bar's bet steps: the level limit, the starting step, "-", "+" and max bet, the texts and colour,
// the unlock after a level-up, and bet tables or steps that do not fit.

#include "tests/slots/scene/BottomBarFixture.h"

namespace bottombartest {
namespace {

// Exercises the bet controls of the bottom bar from the table to the bet sent to the machine.
// Configured sets the player's level, attaches a bar and raises a bet table whose options cost
// 100, 200, 300 and so on; the tests then press the bar's methods or raise events. Outcomes are
// read from the bar's step, limit, texts and buttons, and from the recorded events. A frame is run
// after the presses before sent events are counted.
class BottomBarBetTest : public BottomBarTest {
protected:
    // A bar configured with these levels, the room's default step and the player at `level`.
    BottomBar& Configured(const std::vector<int>& levels, int level = 6, int defaultBet = 0) {
        // The level is set before the bar is attached and given its table, because the highest
        // allowed step is worked out from it.
        zone->game_level = level;
        Attach();
        Raise("BetConfig", Config(levels, defaultBet));
        return *bar;
    }
    // Returns -1 when no bet was sent, a value that no option in the table can have.
    int LastBet() const {
        auto bet = sent.Last<BetEventData>("Bet");
        return bet ? bet->Bet : -1;
    }
};

TEST_F(BottomBarBetTest, TheLevelLimitsTheStepAndPlusAtTheLimitReportsIt) {
    // At level 6 the options for levels 1, 1 and 5 are open and the one for 10 is not, so the
    // limit is step 2, which costs 300.
    BottomBar& b = Configured({1, 1, 5, 10}, 6, 2);
    EXPECT_EQ(b.BetIndexLimit, 2);
    EXPECT_EQ(b.BetIndex, 2);
    EXPECT_EQ(LastBet(), 300);
    EXPECT_TRUE(Pressable(b.BtnBetAdd)) << "a step above the limit exists, so a press can report it";
    EXPECT_FALSE(Pressable(b.BtnBetMax));
    // The bar has already sent bets while it was configured, so the count is taken here and
    // compared after the press.
    const int bets = sent.Count("Bet");
    b.BetAdd();
    Frames(1);
    EXPECT_EQ(sent.Count("BetLevelLimit"), 1);
    EXPECT_EQ(b.BetIndex, 2);
    EXPECT_EQ(sent.Count("Bet"), bets) << "nothing changed";
}

TEST_F(BottomBarBetTest, MaxBetGoesToTheLimitWithItsHighlightForOnePointThreeSeconds) {
    BottomBar& b = Configured({1, 1, 5, 10});
    EXPECT_EQ(b.BetIndex, 0);
    b.BetMax();
    Frames(1);
    EXPECT_EQ(b.BetIndex, 2);
    EXPECT_TRUE(b.IsBetMax);
    EXPECT_EQ(LastBet(), 300);
    EXPECT_EQ(sent.Last<BetEventData>("Bet")->UserBetType, 1);
    EXPECT_TRUE(b.BtnBetMaxEffect->activeSelf());
    Seconds(1.2f);
    EXPECT_TRUE(b.BtnBetMaxEffect->activeSelf());
    // 1.2 s and 0.2 s make 1.4 s, which passes the 1.3 s of the highlight.
    Seconds(0.2f);
    EXPECT_FALSE(b.BtnBetMaxEffect->activeSelf());
    b.BetSub();
    Frames(1);
    EXPECT_EQ(b.BetIndex, 1);
    EXPECT_EQ(sent.Last<BetEventData>("Bet")->UserBetType, -1);
    EXPECT_TRUE(Pressable(b.BtnBetMax));
}

TEST_F(BottomBarBetTest, AtTheTopStepPlusIsDisabledAndWithNoStepAllowedTheStepIsZero) {
    // Level 12 opens all four options. With no step above the limit there is nothing to report, so
    // plus is disabled, unlike at a limit inside the table.
    BottomBar& high = Configured({1, 1, 5, 10}, 12, 3);
    EXPECT_EQ(high.BetIndexLimit, 3);
    EXPECT_EQ(high.BetIndex, 3);
    EXPECT_FALSE(Pressable(high.BtnBetAdd));
    EXPECT_FALSE(Pressable(high.BtnBetMax));
    EXPECT_TRUE(Pressable(high.BtnBetSub));

    // The first bar is switched off and destroyed before the next one is attached, so the checks
    // below concern a single bar.
    container->SetActive(false);
    engine::GameObject::Destroy(container);
    // Both options need more than level 6. The limit stays at 0 instead of going negative, and the
    // first option's bet of 100 is still sent.
    BottomBar& low = Configured({20, 30}, 6, 1);
    EXPECT_EQ(low.BetIndexLimit, 0);
    EXPECT_EQ(low.BetIndex, 0);
    EXPECT_EQ(LastBet(), 100);
}

TEST_F(BottomBarBetTest, TheStartingStepIsTheRememberedOneThenTheRoomsDefaultThenZero) {
    struct Case {
        const char* sentence;
        int remembered, defaultBet, expected;
    };
    // The table has four options, steps 0 to 3, all open at level 1, so the level limit cannot
    // hide which source the step came from. A remembered step of -1 stands for none.
    const Case cases[] = {
        {"a remembered step in the list is used", 1, 2, 1},
        {"no remembered step: the room's default", -1, 2, 2},
        {"a remembered step beyond the list: the room's default", 7, 1, 1},
        {"a default beyond the list too: step 0", -1, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // The remembered step is written before the bar is configured, since the bar reads it when
        // its table arrives and then overwrites it.
        ClientBase::SlotMachineData_N->LastBetindex = c.remembered;
        BottomBar& b = Configured({1, 1, 1, 1}, 6, c.defaultBet);
        EXPECT_EQ(b.BetIndex, c.expected);
        EXPECT_EQ(ClientBase::SlotMachineData_N->LastBetindex, c.expected) << "the step is remembered";
        engine::GameObject::Destroy(container);
        Frames(1);
    }
}

TEST_F(BottomBarBetTest, ALevelUpUnlocksTheNextStepOnlyWhenTheBarIsEnabledAgain) {
    BottomBar& b = Configured({1, 1, 5, 10}, 6, 2);
    // The disabled bar stands for a spin in progress. The level-up moves the limit from 2 to 3 at
    // once, but the max button follows only with the enable below.
    BottomOp(false);
    zone->game_level = 10;
    Raise("Svr_ExpsLevelUp");
    EXPECT_EQ(b.BetIndexLimit, 3);
    EXPECT_FALSE(Pressable(b.BtnBetMax)) << "not before the spin has ended";
    BottomOp(true);
    EXPECT_TRUE(Pressable(b.BtnBetMax));
    b.BetAdd();
    Frames(1);
    EXPECT_EQ(b.BetIndex, 3);
    EXPECT_EQ(LastBet(), 400);
}

TEST_F(BottomBarBetTest, PressesDuringTheNewPlayerGuideChangeNothing) {
    BottomBar& b = Configured({1, 1, 1}, 6, 1);
    // The guide starts after the bar has settled on step 1 of 0 to 2, which leaves room both ways,
    // so a press that got through would change the step.
    UserModel::instance->NeedNewUserGuide = true;
    const int bets = sent.Count("Bet");
    b.BetAdd();
    b.BetSub();
    b.BetMax();
    Frames(1);
    EXPECT_EQ(b.BetIndex, 1);
    EXPECT_EQ(sent.Count("Bet"), bets);
}

TEST_F(BottomBarBetTest, TheTotalShowsTheStepOrTheSpecialTotalAndTurnsRedWithoutTheCoins) {
    // 250 coins cover the 200 of step 1 but not the 300 of step 2, so a single press on plus
    // crosses the line between the two colours.
    zone->chips = 250;
    BottomBar& b = Configured({1, 1, 1}, 6, 1);
    EXPECT_EQ(b.BetTotalTex->text, "200");
    EXPECT_EQ(b.BetDetailTex->text, "25 x Bet Multiplier") << "a bet base of 1 shows the line count";
    EXPECT_TRUE(b.BetTotalTex->color == b.BetEnoughColor);
    b.BetAdd();
    Frames(1);
    EXPECT_TRUE(b.BetTotalTex->color == b.BetNotEnoughColor) << "250 coins below a bet of 300";
    zone->chips = 5000;
    Raise("Svr_StoreBuySucess");
    EXPECT_TRUE(b.BetTotalTex->color == b.BetEnoughColor);

    struct Case {
        int code, special;
        const char* total;
    };
    // Machine 82 keeps the decimals, so 1234567 reads 1234.567K, while machine 1 rounds it to
    // 1,235K. A special total replaces the step's own bet both in the text and in the event sent.
    const Case cases[] = {{82, 1234567, "1234.567K"}, {82, 2000000, "2,000K"}, {1, 1234567, "1,235K"}};
    for (const Case& c : cases) {
        GamePlayControllers::GameRommCode = c.code;
        auto set = std::make_shared<BetEventData>();
        set->BetIndex = 0;
        set->Line = 25;
        set->BetSpecial = c.special;
        Raise("BetSet", set);
        EXPECT_EQ(b.BetTotalTex->text, c.total) << "machine " << c.code << ", special total " << c.special;
        EXPECT_EQ(LastBet(), c.special);
    }
    // 200 comes from the table, 300 from plus and the rest from the three special totals. The
    // purchase refreshed the colour without reporting 300 again.
    EXPECT_EQ(shown.bets, (std::vector<std::string>{"200", "300", "1234.567K", "2,000K", "1,235K"}))
        << "the screen hears each total the bar settles on, once";
}

TEST_F(BottomBarBetTest, AnEmptyTableOrAStepOutsideItNeverReachesTheMachine) {
    BottomBar& empty = Configured({});
    EXPECT_EQ(sent.Count("Bet"), 0) << "no bet without options";
    EXPECT_FALSE(Pressable(empty.BtnBetAdd));
    EXPECT_FALSE(Pressable(empty.BtnBetMax));
    auto set = std::make_shared<BetEventData>();
    set->BetIndex = 5;
    Raise("BetSet", set);
    // Enabling a bar sends its bet again, so this is one more way in which an empty table could
    // let a bet through.
    BottomOp(true);
    empty.BetAdd();
    empty.BetMax();
    Frames(1);
    EXPECT_EQ(empty.BetIndex, 0);
    EXPECT_EQ(sent.Count("Bet"), 0);

    Raise("BetConfig", Config({1, 1, 1}));
    // The same bar now has three options. Step 9 becomes 2 with a bet of 300, and -4 becomes 0
    // with a bet of 100.
    for (int step : {9, -4}) {
        set->BetIndex = step;
        Raise("BetSet", set);
        auto bet = sent.Last<BetEventData>("Bet");
        ASSERT_NE(bet, nullptr);
        EXPECT_EQ(bet->BetIndex, step < 0 ? 0 : 2) << "step " << step << " is clamped";
        EXPECT_EQ(bet->Bet, step < 0 ? 100 : 300);
    }
}

}  // namespace
}  // namespace bottombartest
