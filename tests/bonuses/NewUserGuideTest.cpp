// The new-player guide: the spin tip until the first spin, the timed tips after it, and the locked-bet pop-ups
// that follow the bottom bar's BetIndexLimit.

#include "BonusesTestSupport.h"

#include <string>
#include <vector>

#include "app/player/UserModel.h"
#include "bonuses/BonusScenes.h"
#include "bonuses/NewUserGuide.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/INewUserGuide.h"

using namespace bonusestest;

namespace {

// Builds a five-step bet table and a guide panel, then drives the guide as the game would: by
// dispatching events or calling its service, letting frames or seconds pass and reading which
// panels are visible. The bottom bar, reached through its static Instance, carries the limit and
// the bet table from which the pop-up texts follow. A limit must therefore be written to the bar
// before BetLevelLimit is dispatched, which BetLimit takes care of. The spin tip and the later
// tips are checked against elapsed time.
class NewUserGuideTest : public BonusesTest {
protected:
    void SetUp() override {
        BonusesTest::SetUp();
        UserModel::Instance()->NeedNewUserGuide = true;
        auto* bar = engine::GameObject::Create("BottomBar")->AddComponent<BottomBar>();
        bar->BetConfig = std::make_shared<ProtoMessage::BetConfig>();
        for (int i = 0; i < 5; ++i) {
            auto option = std::make_shared<ProtoMessage::BetOption>();
            // Gives bets of 5,000 to 25,000 at levels 0, 10, 20, 30 and 40, so index 3 means
            // 20,000 at level 30. The expected texts in the tests are worked out from these
            // values.
            option->bet = 5000 * (i + 1);
            option->level = 10 * i;
            bar->BetConfig->bet_option.push_back(option);
        }
        panel = engine::GameObject::Create("NewUserGuide");
        BonusScenes::AttachNewUserGuide(*panel);
        guide = panel->GetComponent<NewUserGuide>();
        Frames(1);
    }
    void TearDown() override {
        // The flag is static and would otherwise carry the portrait layout over into the next
        // test.
        GamePlayControllers::IsGameVertical = false;
        BonusesTest::TearDown();
    }

    void BetLimit(int limit) {
        BottomBar::Instance->BetIndexLimit = limit;
        Dispatcher::Dispatch("BetLevelLimit");
        Frames(1);
    }
    // Which of the six pop-ups shows: "1" .. "3", "1_V" .. "3_V", or "" for none.
    std::string PopupShown() const {
        const std::pair<const char*, const engine::Ref<engine::GameObject>*> popups[] = {
            {"1", &guide->BetLevelLimitRect_1},     {"2", &guide->BetLevelLimitRect_2},
            {"3", &guide->BetLevelLimitRect_3},     {"1_V", &guide->BetLevelLimitRect_1_V},
            {"2_V", &guide->BetLevelLimitRect_2_V}, {"3_V", &guide->BetLevelLimitRect_3_V}};
        std::string shown;
        // Names are appended rather than returned at the first hit, so two pop-ups showing
        // together give a string such as "12" and fail the comparison.
        for (const auto& [name, rect] : popups)
            if (Shown(rect->get())) shown += name;
        return shown;
    }

    engine::GameObject* panel = nullptr;
    NewUserGuide* guide = nullptr;
};

TEST_F(NewUserGuideTest, LockedBetPopupsFollowBetIndexLimit) {
    struct Case {
        int limit;
        const char* popup;
        std::vector<std::string> levels;
        std::vector<std::string> amounts;
    };
    // The limit is the highest bet index still open; the pop-up lists up to three options above
    // it. Limit 2 leaves indexes 3 and 4, hence panel 2 with levels 30 and 40, while limit 4 locks
    // nothing and shows no panel.
    const Case cases[] = {
        {0, "3", {"Level 10", "Level 20", "Level 30"}, {"10,000", "15,000", "20,000"}},
        {2, "2", {"Level 30", "Level 40"}, {"20,000", "25,000"}},
        {3, "1", {"Level 40"}, {"25,000"}},
        {4, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        BetLimit(c.limit);
        EXPECT_EQ(PopupShown(), c.popup);
        // With no expected levels this falls through to the three-row texts, which is harmless
        // because the loop below then runs zero times.
        const auto& levels = c.levels.size() == 1   ? guide->BetLevelLimitLevelTex_1
                             : c.levels.size() == 2 ? guide->BetLevelLimitLevelTex_2
                                                    : guide->BetLevelLimitLevelTex_3;
        const auto& amounts = c.levels.size() == 1   ? guide->BetLevelLimitAmountTex_1
                              : c.levels.size() == 2 ? guide->BetLevelLimitAmountTex_2
                                                     : guide->BetLevelLimitAmountTex_3;
        for (std::size_t k = 0; k < c.levels.size(); ++k) {
            EXPECT_EQ(levels[k]->text, c.levels[k]);
            EXPECT_EQ(amounts[k]->text, c.amounts[k]);
        }
        Seconds(2.5f);
        EXPECT_EQ(PopupShown(), "") << "hidden after 2 s and the 0.4 s pop-out";
        EXPECT_FALSE(guide->IsBetLevelLimitEffect);
    }
}

TEST_F(NewUserGuideTest, BetUpWhileAPopupShowsIsIgnored) {
    BetLimit(3);
    // Three options are locked now, yet the one-row pop-up has to stay: a new limit does not
    // replace a pop-up that is still up.
    BetLimit(0);
    EXPECT_EQ(PopupShown(), "1");
    Seconds(2.5f);
    BetLimit(0);
    EXPECT_EQ(PopupShown(), "3");
}

TEST_F(NewUserGuideTest, PortraitMachinesUseThePortraitPanels) {
    GamePlayControllers::IsGameVertical = true;
    BetLimit(2);
    EXPECT_EQ(PopupShown(), "2_V");
    // Entry 1 is the second locked option, index 4 of the bet table.
    EXPECT_EQ(guide->BetLevelLimitLevelTex_2_V[1]->text, "Level 40");
}

TEST_F(NewUserGuideTest, InactiveGuideIgnoresLockedBets) {
    panel->SetActive(false);
    BetLimit(0);
    EXPECT_FALSE(guide->IsBetLevelLimitEffect);
}

TEST_F(NewUserGuideTest, SpinTipStaysUntilTheFirstSpinThenTheTimedTipsFollow) {
    ServiceSlot<INewUserGuide>::Get().NewUserGuideStart();
    Frames(2);
    EXPECT_TRUE(Shown(guide->Step1Go.get()));
    Seconds(5.0f);
    EXPECT_TRUE(Shown(guide->Step1Go.get())) << "waits for the first spin";

    Dispatcher::Dispatch("Spin");
    Frames(1);
    // The flag is cleared by the spin itself, before the periodic check takes the tip down.
    EXPECT_FALSE(UserModel::Instance()->NeedNewUserGuide);
    Seconds(0.25f);
    EXPECT_FALSE(Shown(guide->Step1Go.get())) << "hidden at the next 0.2 s check";

    // Tip 2 shows 16 s later for 6.4 s; tip 3 comes 6 s after it.
    Seconds(15.8f);
    EXPECT_FALSE(Shown(guide->Step2Go.get()));
    Seconds(0.4f);
    EXPECT_TRUE(Shown(guide->Step2Go.get()));
    Seconds(6.6f);
    EXPECT_FALSE(Shown(guide->Step2Go.get()));
    Seconds(6.0f);
    EXPECT_TRUE(Shown(guide->Step3Go.get()));
    // Covers tips 3, 4 and 5 at 6.4 s each, the two 6 s gaps between them and one spare second,
    // 32.2 s in all.
    Seconds(3.0f * 6.4f + 2.0f * 6.0f + 1.0f);
    for (const auto* step : {&guide->Step2Go, &guide->Step3Go, &guide->Step4Go, &guide->Step5Go})
        EXPECT_FALSE(Shown(step->get()));
}

}  // namespace
