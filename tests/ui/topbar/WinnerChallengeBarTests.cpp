// The winner-challenge bar: the current step read from the progress, the tokens added by a payload with the
// reward view asked for once per step, the end of the challenge, the percent text, the detail panel's close and
// the page routine's gates.

#include <gtest/gtest.h>

#include <algorithm>

#include "ChallengeBarsFixture.h"
#include "app/payloads/WinnerChallengeGetTokenEventData.h"
#include "app/text/UIExtension.h"
#include "platform/particles/ParticleSystem.h"

namespace topbartest {
namespace {

using WinnerChallengeBarTest = ChallengeBarsTest;

// `temp` is how many tokens the step has and `top` how many it needs: Step(18, 20, ...) reads as
// 90%.
std::shared_ptr<ProtoMessage::WinnerChallengeStep> Step(std::int32_t temp, std::int32_t top, std::int32_t reward,
                                                        bool collected) {
    auto step = std::make_shared<ProtoMessage::WinnerChallengeStep>();
    step->temp = temp;
    step->top = top;
    step->reward = reward;
    step->is_collected = collected;
    return step;
}

// Puts the record where the bar looks for it but raises nothing; the caller raises
// WinnerChallengeProgress when the bar is to read it.
std::shared_ptr<WinnerChallengeProgressEventData> Progress(
    std::vector<std::shared_ptr<ProtoMessage::WinnerChallengeStep>> steps) {
    auto record = std::make_shared<WinnerChallengeProgressEventData>();
    // More than two days, so the time text shows whether hours run on past 24: it must read
    // 49:05:09.
    record->TimeLeft = std::chrono::hours(49) + std::chrono::minutes(5) + std::chrono::seconds(9);
    record->WinnerChallengeStep = std::move(steps);
    ClientBase::WinnerChallengeProgressEventData_N = record;
    return record;
}

// The same object is stored with the client and returned as the event's payload, so a test can see
// whether the bar has taken it from the client.
std::shared_ptr<WinnerChallengeGetTokenEventData> Tokens(std::int32_t count) {
    auto tokens = std::make_shared<WinnerChallengeGetTokenEventData>();
    tokens->Token = count;
    ClientBase::WinnerChallengeGetTokenEventData_N = tokens;
    return tokens;
}

// Counts how often a view waits in the bar's queue. A count, not a yes or no, is what shows a view
// asked for twice.
std::int64_t Asked(std::int32_t view) {
    return std::count(TopBar::ShowNewEventIndex.begin(), TopBar::ShowNewEventIndex.end(), view);
}

// Adds a running challenge to the base fixture. The tests that need the lobby use the base
// directly, because Running always enters a machine.
class WinnerBarTest : public WinnerChallengeBarTest {
protected:
    // A machine screen's bar running the challenge with `steps`.
    WinnerChallengeBar& Running(std::vector<std::shared_ptr<ProtoMessage::WinnerChallengeStep>> steps) {
        // The opened flag and the progress are set before the bar starts, and the event comes
        // after, when the bar can hear it. The returned reference belongs to the bar and is good
        // while the bar lives.
        InMachine();
        TopBarWinnerChallenge::WinnerChallenge_IsOpened = true;
        Progress(std::move(steps));
        StartedWith(1);
        Raise("WinnerChallengeProgress");
        return *bar->WinnerBar;
    }
};

// The first step is collected and the second is not, so the second is current. The third is open
// too but must not be chosen.
TEST_F(WinnerBarTest, TheFirstUncollectedStepIsShownWithItsRewardAndTime) {
    WinnerChallengeBar& winner = Running({Step(10, 10, 20000, true), Step(0, 20, 60000, false), Step(0, 40, 1, false)});
    EXPECT_TRUE(winner.TokenBar->activeSelf());
    EXPECT_TRUE(bar->Small.LevelBar->activeSelf());
    // The position counts from 1 over the whole list, collected steps included.
    EXPECT_EQ(winner.TokenCurStepTex->text, "2/3");
    EXPECT_EQ(winner.TokenCollectedTex->text, "0/20");
    EXPECT_EQ(winner.TokenNextTex->text, "$" + UIExtension::CoinNumberString(60000));
    EXPECT_EQ(winner.TokenTex->text, "0%");
    EXPECT_EQ(winner.TokenLeftTimeTex->text, "49:05:09");
    EXPECT_EQ(screen.Last("TopBar/WinnerChallenge"), "step 2/3, tokens 0/20 (0%), next $60,000");
}

// 18 tokens plus 3 would be 21 of 20. The target is held at 20 and the fill at 1, and the full
// step puts the reward view, number 2, in the queue.
TEST_F(WinnerBarTest, APayloadThatFillsTheStepAsksForTheRewardViewOnce) {
    WinnerChallengeBar& winner = Running({Step(18, 20, 5000, false), Step(0, 40, 9000, false)});
    EXPECT_EQ(winner.TokenTex->text, "90%");
    Raise("WinnerChallengeGetToken", Tokens(3));
    EXPECT_EQ(ClientBase::WinnerChallengeGetTokenEventData_N, nullptr) << "the bar takes the client's record";
    EXPECT_EQ(winner.Token.Tar, 20);
    EXPECT_FLOAT_EQ(winner.Token.ProcessEnd, 1.0f);
    EXPECT_EQ(winner.StepToken, -1);
    EXPECT_EQ(Asked(2), 1);
    // The step is already full and its view already asked for, so further tokens must not queue
    // the view a second time.
    Raise("WinnerChallengeGetToken", Tokens(2));
    EXPECT_EQ(Asked(2), 1) << "a second payload before the next progress asks for nothing";
    Seconds(1.0f);
    EXPECT_EQ(winner.TokenTex->text, "100%") << "the percent never exceeds 100%";
}

// The collected text jumps to 7/20 at once while the percent follows the moving fill, so it is
// read after a wait: 7/20 is 35%.
TEST_F(WinnerBarTest, TokensFillAndThePercentReadsTheFill) {
    WinnerChallengeBar& winner = Running({Step(0, 20, 5000, false)});
    Raise("WinnerChallengeGetToken", Tokens(7));
    EXPECT_EQ(winner.TokenCollectedTex->text, "7/20");
    Seconds(4.0f);
    EXPECT_EQ(winner.TokenTex->text, "35%");
    EXPECT_EQ(winner.Token.Cur, 7);
}

TEST_F(WinnerBarTest, EachLandedTokenPlaysParticlesAtTheTokenIconForOneSecond) {
    WinnerChallengeBar& winner = Running({Step(0, 20, 5000, false)});
    Raise("WinnerChallengeGetTokenEffect");
    Raise("WinnerChallengeGetTokenEffect");
    ASSERT_EQ(bar->GetChipEffectList.size(), 2u);
    const particles::ParticleSystem* effect = bar->GetChipEffectList.front();
    EXPECT_EQ(effect->transform()->parent(), winner.TokenIcoRrans->transform());
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->transform()->localPosition().x, 0.0f);
    Seconds(1.1f);
    EXPECT_TRUE(bar->GetChipEffectList.empty());
}

// Tries both ends in turn: first every step collected, then no time left on a challenge that has
// been started again.
TEST_F(WinnerBarTest, AllStepsCollectedOrNoTimeLeftEndTheChallenge) {
    WinnerChallengeBar& winner = Running({Step(0, 20, 5000, false)});
    Progress({Step(20, 20, 5000, true)});
    Raise("WinnerChallengeProgress");
    EXPECT_TRUE(winner.IsWinnerChallengeCompleted);
    EXPECT_FALSE(winner.TokenBar->activeSelf());
    // The big level bar takes the room back when the token bar goes, and the small one gives way
    // to it.
    EXPECT_TRUE(bar->Big.LevelBar->activeSelf());
    EXPECT_FALSE(bar->Small.LevelBar->activeSelf());

    Progress({Step(0, 20, 5000, false)});
    Raise("WinnerChallengeProgress");
    ASSERT_TRUE(winner.TokenBar->activeSelf()) << "a later progress with an uncollected step runs it again";
    // The time is changed in the stored record without an event, so the bar has to notice it by
    // itself in the next frame.
    ClientBase::WinnerChallengeProgressEventData_N->TimeLeft = std::chrono::microseconds(0);
    Frames(1);
    EXPECT_FALSE(winner.TokenBar->activeSelf());
    EXPECT_EQ(screen.Last("TopBar/WinnerChallenge"), "hidden");
    Raise("WinnerChallengeGetToken", Tokens(3));
    EXPECT_NE(ClientBase::WinnerChallengeGetTokenEventData_N, nullptr) << "an ended challenge drops tokens untouched";
}

// The checks at 3.8 s and 4.6 s lie on either side of the closing time.
TEST_F(WinnerBarTest, TheDetailPanelClosesByItselfAfterFourSeconds) {
    WinnerChallengeBar& winner = Running({Step(0, 20, 5000, false)});
    winner.OnEventPanelOpen();
    ASSERT_TRUE(winner.TokenRect->gameObject()->activeSelf());
    Seconds(3.8f);
    EXPECT_TRUE(winner.TokenRect->gameObject()->activeSelf());
    Seconds(0.8f);
    EXPECT_FALSE(winner.TokenRect->gameObject()->activeSelf());
}

TEST_F(WinnerBarTest, ThePageRoutineOpensTheRewardViewAndItsGatesHold) {
    WinnerChallengeBar& winner = Running({Step(0, 20, 5000, false)});
    // 20 of 20 tokens fill the step, which queues the reward view. The page routine then opens it
    // without a further call.
    Raise("WinnerChallengeGetToken", Tokens(20));
    Seconds(2.0f);
    ASSERT_EQ(pages.openings.size(), 1u);
    EXPECT_EQ(pages.openings[0].Type, "WinnerChallengeNewEvent");
    EXPECT_EQ(pages.openings[0].Args, 2);
    EXPECT_TRUE(TopBarWinnerChallenge::WinnerChallenge_IsShow);

    // Cleared by hand as if the page had closed, while view 2 is still queued, so the request for
    // view 1 meets a pending reward.
    TopBarWinnerChallenge::WinnerChallenge_IsShow = false;
    winner.OnEventInfoOpen(1);
    Seconds(3.0f);
    EXPECT_EQ(pages.openings.size(), 1u) << "a pending reward view wins over the prizes";
    // With the queue emptied, the next check is about the lobby condition alone and not about a
    // waiting reward.
    TopBar::ShowNewEventIndex.clear();
    winner.OnEventInfoOpen(0);
    // Longer than the 5.5 s in which the lobby test sees the introduction open, so a page that was
    // merely late would be caught.
    Seconds(6.0f);
    EXPECT_EQ(pages.openings.size(), 1u) << "the introduction opens only in the lobby";
}

// The counterpart of the machine case: in the lobby, view 0 opens by itself after the first
// progress.
TEST_F(WinnerChallengeBarTest, TheIntroductionOpensInTheLobbyOncePerRun) {
    InLobby();
    Progress({Step(0, 20, 5000, false)});
    StartedWith(1, "Home");
    Raise("WinnerChallengeProgress");
    Seconds(5.5f);
    ASSERT_EQ(pages.openings.size(), 1u);
    EXPECT_EQ(pages.openings[0].Args, 0);
    // The opening carries the challenge's configuration, which the page needs to know by name what
    // to show.
    ASSERT_NE(pages.openings[0].WinnerConfig, nullptr);
    EXPECT_EQ(pages.openings[0].WinnerConfig->Name, "WinnerChallengeNewEvent");
    // A second progress must not open the page again, even after the same wait that was enough the
    // first time.
    Raise("WinnerChallengeProgress");
    Seconds(5.5f);
    EXPECT_EQ(pages.openings.size(), 1u) << "the view stays asked for until its page closes";
}

}  // namespace
}  // namespace topbartest
