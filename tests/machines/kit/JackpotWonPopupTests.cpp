// The pick machines' jackpot-won pop-up at 45 frames per second with the game clock stopped: the count and its
// close, a tap that skips the count, taps that change nothing, a second showing, a tier without a picture, and a
// pop-up hidden by someone else before it has shrunk.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "tests/machines/JackpotPickTestSupport.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

// Shows the won pop-up, steps frames or taps it, and checks when the closed event reaches the bus
// and what the pop-up looks like before and after. A showing ends in one of two ways: the count
// reaches its target, or a tap through JackpotValueToTar puts it there. Both lead to the same
// close about 1.3 s later. The recorded times add up over a test, so the expected number of events
// is the number of showings closed so far.
const std::string ClosedName = JackpotWonPopup::ClosedEvent;

class JackpotWonPopupTest : public tipstest::TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        tips = engine::GameObject::Create("Tips");
        auto* front = engine::GameObject::Create("Front");
        popup = picktest::MakeWonPopup(tips, front);
        Watch(ClosedName);
        Frames(1);
        // From here the game clock stands still while frames go on, so a count or close that
        // followed game time would never finish and no closed event would arrive.
        engine::Time::SetTimeScale(0.0f);
    }

    // The object is made active first because a finished close leaves it inactive, and Type and
    // Value must be in place before OnShow uses them. IsBonus is not set here: it keeps its last
    // value, so a test sets it before calling.
    void Show(std::int32_t type, std::int64_t value) {
        popup->gameObject()->SetActive(true);
        popup->Type = type;
        popup->Value = value;
        popup->OnShow();
    }
    // Steps until the count reaches its target; the real time it got there.
    float CountToTarget() {
        const auto* counter = popup->JackpotValue.get();
        // The bound of 2000 frames, about 44 s, ends the loop if the count never arrives. The time
        // is returned even then, so the caller's checks have to notice.
        for (int frame = 0; frame < 2000 && counter->CurNumber != counter->TarNumber; ++frame) Frames(1);
        return Now();
    }

    engine::GameObject* tips = nullptr;
    JackpotWonPopup* popup = nullptr;
};

TEST_F(JackpotWonPopupTest, TheCountClosesThePopUpOnce1_3SecondsAfterItEnds) {
    Show(3, 1000);
    EXPECT_EQ(popup->IconIma->sprite, popup->JackpotTypeSprites[3]);
    EXPECT_EQ(popup->BgIma->sprite, popup->JackpotBgSprites[3]);
    EXPECT_EQ(ShownAt(JackpotWonPopup::ShownAt).back(), "mini jackpot 1,000");
    const float reached = CountToTarget();
    // Two seconds cover the 1.3 s and leave time for a second, unwanted event to show up in the
    // count below.
    RunFor(2.0f);
    ASSERT_EQ(TimesOf(ClosedName).size(), 1u);
    // The counter calls back on the frame after its last step, and the bus delivers on the next.
    EXPECT_NEAR(TimesOf(ClosedName)[0] - reached, 1.3f, 3 * tipstest::kFrame);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->transform()->parent(), tips->transform());
    EXPECT_EQ(popup->JackpotValue->Tared(), nullptr);
}

TEST_F(JackpotWonPopupTest, ATapDuringTheOpeningShowsThePrizeAndClosesOnce1_3SecondsLater) {
    Show(0, 5'000'000);
    Frames(3);
    const float tapped = Now();
    popup->JackpotValueToTar();
    EXPECT_EQ(popup->JackpotValue->CurNumber, 5'000'000);
    RunFor(0.5f);
    // If this second tap restarted the wait, the event would come 1.8 s after the first tap
    // instead of 1.3 s.
    popup->JackpotValueToTar();  // closing has begun
    RunFor(1.5f);
    ASSERT_EQ(TimesOf(ClosedName).size(), 1u);
    EXPECT_NEAR(TimesOf(ClosedName)[0] - tapped, 1.3f, 2 * tipstest::kFrame);
}

TEST_F(JackpotWonPopupTest, ASecondShowingCountsFromZeroAgainAndClosesOnce) {
    Show(1, 200);
    popup->JackpotValueToTar();
    RunFor(1.5f);
    Show(2, 300);
    EXPECT_EQ(popup->JackpotValue->CurNumber, 0);
    EXPECT_FALSE(popup->IsClose);
    CountToTarget();
    RunFor(2.0f);
    EXPECT_EQ(TimesOf(ClosedName).size(), 2u);
}

TEST_F(JackpotWonPopupTest, APrizeOfNothingClosesOnItsOwnAtEveryShowing) {
    // A counter already used once starts a prize of 0 on its target; it must still call back.
    Show(1, 200);
    CountToTarget();
    RunFor(2.0f);
    ASSERT_EQ(TimesOf(ClosedName).size(), 1u);
    // The prize of 200 has already closed once, so showing 2 must bring the total to 2 and showing
    // 3 to 3.
    for (int showing = 2; showing <= 3; ++showing) {
        const float shown = Now();
        Show(3, 0);
        RunFor(2.0f);
        ASSERT_EQ(TimesOf(ClosedName).size(), static_cast<std::size_t>(showing));
        EXPECT_NEAR(TimesOf(ClosedName).back() - shown, 1.3f, 3 * tipstest::kFrame);
        EXPECT_EQ(popup->JackpotValue->CurNumber, 0);
    }
}

TEST_F(JackpotWonPopupTest, ATierOutsideTheFourShowsNoPicture) {
    Show(7, 100);
    EXPECT_FALSE(popup->IconIma->gameObject()->activeSelf());
    popup->JackpotValueToTar();
    RunFor(1.5f);
    EXPECT_EQ(TimesOf(ClosedName).size(), 1u);
    // The icon was switched off for tier 7, so a valid tier has to switch it on again.
    Show(2, 100);
    EXPECT_TRUE(popup->IconIma->gameObject()->activeSelf());
}

TEST_F(JackpotWonPopupTest, APopUpHiddenBeforeItHasShrunkTellsNobody) {
    Show(2, 100);
    popup->JackpotValueToTar();
    // 1.1 s is still short of the close at 1.3 s; the further second below runs well past it.
    RunFor(1.1f);
    popup->gameObject()->SetActive(false);
    RunFor(1.0f);
    EXPECT_TRUE(TimesOf(ClosedName).empty());
}

TEST_F(JackpotWonPopupTest, ADoubledPrizeCountsTwoHalvesThatMakeTheWholePrizeAndAPlainOneHidesTheBonus) {
    auto* object = popup->gameObject();
    popup->JackpotContainer = engine::GameObject::Create("Jackpot", object)->AddComponent<engine::RectTransform>();
    popup->BonusBg = engine::GameObject::Create("Bonus", object);
    auto* bonusCounter = engine::GameObject::Create("BonusValue", popup->BonusBg.get());
    popup->BonusJackpotValue = bonusCounter->AddComponent<NumberStep>();
    popup->BonusJackpotValue->CurText = bonusCounter->AddComponent<engine::Text>();

    popup->IsBonus = true;
    // The odd amount shows where the spare coin goes: 500,001 to the main counter and 500,000 to
    // the bonus one, with nothing lost in halving.
    Show(1, 1'000'001);
    EXPECT_TRUE(popup->BonusBg->activeSelf());
    EXPECT_EQ(popup->JackpotContainer->transform()->localPosition().y, 51.0f);
    const float reached = CountToTarget();
    EXPECT_EQ(popup->JackpotValue->CurNumber, 500'001);
    EXPECT_EQ(popup->BonusJackpotValue->CurNumber, 500'000);
    RunFor(2.0f);
    ASSERT_EQ(TimesOf(ClosedName).size(), 1u);
    EXPECT_NEAR(TimesOf(ClosedName)[0] - reached, 1.3f, 3 * tipstest::kFrame);

    Show(1, 1'000'001);
    Frames(2);
    // One tap must bring both counters to their targets, not just the main one.
    popup->JackpotValueToTar();
    EXPECT_EQ(popup->JackpotValue->CurNumber, 500'001);
    EXPECT_EQ(popup->BonusJackpotValue->CurNumber, 500'000);
    RunFor(1.5f);
    EXPECT_EQ(TimesOf(ClosedName).size(), 2u);

    popup->IsBonus = false;
    Show(1, 700);
    EXPECT_FALSE(popup->BonusBg->activeSelf());
    // The bonus counter still held 500,000 from the doubled showing, so a plain prize has to clear
    // it as well as hide it.
    EXPECT_EQ(popup->BonusJackpotValue->CurNumber, 0);
    EXPECT_EQ(popup->JackpotContainer->transform()->localPosition().y, -30.0f);
    CountToTarget();
    EXPECT_EQ(popup->JackpotValue->CurNumber, 700);
}

}  // namespace
