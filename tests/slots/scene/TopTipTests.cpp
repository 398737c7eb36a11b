// The top tip: the carousel's order and timing across spins, an empty carousel, and the end-of-spin tip with and
// without a win.

#include "slots/scene/tips/TopTip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/payloads/SpinEventData.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

using tipstest::TipsFixture;

// Drives the top tip through whole spins and judges it by height: a tip waits below at y -40, is
// shown at 0 and has left above at 40. The carousel's Index, the reported texts and these heights
// are the evidence in every test.
class TopTipTest : public TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        parent = engine::GameObject::Create("Top");
        tip = GamePlayTipsLayout::AttachTopTip(*parent);
        Frames(1);  // Start
    }
    void SpinStart() {
        // The reset puts the tips below first, then the carousel starts and brings in its next tip
        // about 0.1 s later. Index survives the reset, which is how the carousel carries on from
        // spin to spin.
        tip->StartIntial();
        tip->PlayEffect_FeatureStart();
    }
    engine::GameObject* Feature(int i) const { return tip->FeatureTips[static_cast<std::size_t>(i)]; }
    // The feature tip at y 0, or -1.
    int ShownFeature() const {
        // An exact comparison, so a tip still sliding does not count as shown. Callers let the
        // slide finish first.
        for (int i = 0; i < static_cast<int>(tip->FeatureTips.size()); ++i)
            if (Y(Feature(i)) == 0.0f) return i;
        return -1;
    }
    static SpinEventData Spin(std::int64_t win) {
        SpinEventData spin;
        spin.SpinResultWin = win;
        return spin;
    }

    engine::GameObject* parent = nullptr;
    TopTip* tip = nullptr;
};

TEST_F(TopTipTest, TheCarouselShowsZeroOneTwoZeroEveryFourSecondsAndGoesOnAfterAReset) {
    ASSERT_EQ(tip->FeatureTips.size(), 3u);
    EXPECT_EQ(tip->Index, -1);
    SpinStart();
    const float start = Now();
    const std::vector<int> expected = {0, 1, 2, 0};
    std::vector<int> order;
    std::vector<float> times;
    // The changes come at about 0.1, 4.1, 8.1 and 12.1 s, so 12.5 s takes in exactly four, with
    // Index going back to 0 after 2. Index is compared around every single frame, which keeps each
    // time within one frame of 1/45 s.
    while (Now() - start < 12.5f) {
        const int before = tip->Index;
        Frames(1);
        if (tip->Index != before) {
            order.push_back(tip->Index);
            times.push_back(Now() - start);
        }
    }
    EXPECT_EQ(order, expected);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 0.1f, 0.03f);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 4.0f, 0.03f);
    EXPECT_EQ(ShownAt(TopTip::ShownAt).front(), "LINE UP SYMBOLS FROM LEFT TO RIGHT TO WIN");
    RunFor(0.7f);
    EXPECT_EQ(ShownFeature(), 0);
    EXPECT_FLOAT_EQ(Y(Feature(2)), 40.0f) << "the one before left above";

    // The next spin: every tip waits below, and the carousel goes on with tip 1.
    SpinStart();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Y(Feature(i)), -40.0f);
    RunFor(0.8f);
    EXPECT_EQ(tip->Index, 1);
    EXPECT_EQ(ShownFeature(), 1);
}

TEST_F(TopTipTest, AnEmptyCarouselEndsAndNothingMoves) {
    tip->FeatureTips.clear();
    SpinStart();
    // Longer than one 4 s step, so neither the first change nor a following one may touch Index or
    // report a text.
    RunFor(5.0f);
    EXPECT_EQ(tip->Index, -1);
    EXPECT_FLOAT_EQ(Y(tip->WinTip), -40.0f);
    EXPECT_TRUE(ShownAt(TopTip::ShownAt).empty());
}

// The cases share one tip and the carousel goes on between them, so they meet feature tips 0, 1
// and 2 in turn.
TEST_F(TopTipTest, TheEndOfSpinTipSendsTheFeatureTipAwayAndShowsAWinTipOnAWin) {
    struct Case {
        const char* sentence;
        std::int64_t win;
        bool withTexts;
        bool winTipIn;
    };
    const Case cases[] = {
        {"a win shows a win text from the list", 250, true, true},
        {"a spin that wins 0 shows no win tip", 0, true, false},
        {"an empty text list shows no win tip even on a win", 250, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // The list is not filled again, so the case without texts has to stay last.
        if (!c.withTexts) tip->WinTipStringList.clear();
        SpinStart();
        RunFor(1.0f);
        const int feature = tip->Index;
        ASSERT_EQ(Y(Feature(feature)), 0.0f);
        // Taken after the feature tip has reported its text, so only what the end-of-spin tip adds
        // is counted.
        const std::size_t reports = shown.size();
        tip->PlayEffect_GameOver(Spin(c.win));
        // The next carousel step would come about 3.1 s after this call, so an unchanged Index
        // after 4.5 s shows that the carousel stopped.
        RunFor(4.5f);
        EXPECT_FLOAT_EQ(Y(Feature(feature)), 40.0f) << "the feature tip left";
        EXPECT_EQ(tip->Index, feature) << "the carousel stopped";
        EXPECT_FLOAT_EQ(Y(tip->WinTip), c.winTipIn ? 0.0f : -40.0f);
        if (c.winTipIn) {
            const auto& list = tip->WinTipStringList;
            EXPECT_NE(std::find(list.begin(), list.end(), tip->WinTipTex->text), list.end());
            ASSERT_EQ(shown.size(), reports + 1);
            EXPECT_EQ(shown.back().second, tip->WinTipTex->text);
        } else {
            EXPECT_EQ(shown.size(), reports);
        }
    }
}

TEST_F(TopTipTest, AFeatureTipHalfwayInIsSlidOutByTheCarouselButSnappedDownByTheEndOfSpinTip) {
    SpinStart();
    RunFor(1.0f);
    const int feature = tip->Index;
    // Ends any tween still acting on the tip, so nothing moves it away from the height set by
    // hand.
    tween::TweenManager::Kill(Feature(feature)->transform());
    // The height -20 lies between the two limits. The end-of-spin tip treats -15 and lower as not
    // yet in and snaps it to -40, while for the carousel -20 is above -30 and so slides out to 40.
    Feature(feature)->transform()->SetLocalPosition({0.0f, -20.0f, 0.0f});
    tip->PlayEffect_GameOver(Spin(0));
    EXPECT_FLOAT_EQ(Y(Feature(feature)), -40.0f) << "at or below -15: put below at once";

    // The carousel's own test is -30: the same tip at -20 slides out above.
    Feature(feature)->transform()->SetLocalPosition({0.0f, -20.0f, 0.0f});
    // Called without StartIntial, which would put the tip at -40 and remove the height under test.
    tip->PlayEffect_FeatureStart();
    RunFor(0.8f);
    EXPECT_FLOAT_EQ(Y(Feature(feature)), 40.0f);
}

}  // namespace
