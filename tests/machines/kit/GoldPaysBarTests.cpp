// The gold-pays bars of 88zuzevadu, VureridUvavu and Didaverurida at 45 frames per second: the pictures following the
// bet, the guide opening once under the front layer and closing 4 s later, and the switches that keep it shut.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "slots/engine/SlotMachineController.h"
#include "app/payloads/BetEventData.h"
#include "machines/kit/jackpot/GoldPaysBar.h"
#include "platform/engine/objects/RectTransform.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

constexpr int Pictures = 5;

struct OtherPayload : IEventData {};

class GoldPaysBarTest : public tipstest::TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        front = engine::GameObject::Create("Front");
        for (int i = 0; i < Pictures; ++i) {
            normal.push_back(std::make_shared<engine::Sprite>());
            gold.push_back(std::make_shared<engine::Sprite>());
        }
    }

    // A bar of two rows and a guide of five pictures each; with panelAbove the guide's scaled part hangs under a
    // panel of its own.
    template <class Bar>
    Bar* Make(bool panelAbove) {
        // Under a bare machine, held from starting: the bar takes its "Bet" row into the machine's seat.
        auto* machine = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
        machine->SetEnabled(false);
        auto* object = engine::GameObject::Create("GoldPays", machine->gameObject());
        object->SetActive(false);
        auto* bar = object->AddComponent<Bar>();
        bar->NormalSprites = normal;
        bar->GoldSprites = gold;
        engine::GameObject* panel = engine::GameObject::Create("Guide", object);
        engine::GameObject* scaled = panelAbove ? engine::GameObject::Create("TableBg", panel) : panel;
        bar->GuideRect = scaled->template AddComponent<engine::RectTransform>();
        panel->SetActive(false);
        for (auto* row : {&bar->LeftImgs, &bar->RightImgs, &bar->GuideImgs}) {
            for (int i = 0; i < Pictures; ++i)
                row->push_back(engine::GameObject::Create("Img", scaled)->template AddComponent<engine::Image>());
        }
        object->SetActive(true);
        return bar;
    }

    static void Bet(std::int32_t index) {
        auto bet = std::make_shared<BetEventData>();
        bet->BetIndex = index;
        Dispatcher::Dispatch("Bet", bet);
    }

    // Per row, how many pictures from the first are gold; -1 when a row is not gold up to a point and normal after.
    std::vector<int> GoldCounts(const GoldPaysBar& bar) const {
        std::vector<int> counts;
        for (const auto* row : {&bar.LeftImgs, &bar.RightImgs, &bar.GuideImgs}) {
            int count = 0;
            while (count < Pictures && (*row)[count]->sprite == gold[count]) ++count;
            for (int i = count; i < Pictures; ++i)
                if ((*row)[i]->sprite != normal[i]) count = -1;
            counts.push_back(count);
        }
        return counts;
    }

    engine::GameObject* front = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> normal;
    std::vector<std::shared_ptr<engine::Sprite>> gold;
};

TEST_F(GoldPaysBarTest, EveryRowIsGoldUpToTheBetLevel) {
    auto* bar = Make<L88zuzevaduGoldPaysBar>(false);
    struct Case {
        std::int32_t level;
        int gold;
    };
    for (const Case c : {Case{2, 3}, Case{0, 1}, Case{4, 5}, Case{9, 5}, Case{1, 2}}) {
        Bet(c.level);
        Frames(1);
        EXPECT_EQ(bar->CurrentIndex, c.level);
        EXPECT_EQ(GoldCounts(*bar), std::vector<int>(3, c.gold)) << "level " << c.level;
    }
}

TEST_F(GoldPaysBarTest, The88zuzevaduGuideOpensUnderTheFrontOnceAndCloses4SecondsLater) {
    auto* bar = Make<L88zuzevaduGoldPaysBar>(false);
    engine::Transform* panel = bar->GoldPaysTipRect()->transform();
    Bet(2);
    Frames(1);
    EXPECT_FALSE(bar->IsGuideShowing());  // it decides a frame later
    Frames(1);
    ASSERT_TRUE(bar->IsGuideShowing());
    const float opened = Now();
    EXPECT_TRUE(bar->IsShowEver);
    EXPECT_EQ(panel->parent(), front->transform());
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    // A bet change while open: the guide's pictures follow, and it neither reopens nor stays longer.
    Bet(0);
    Frames(2);
    EXPECT_EQ(GoldCounts(*bar), std::vector<int>(3, 1));
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    while (bar->IsGuideShowing() && Now() - opened < 10.0f) Frames(1);
    EXPECT_NEAR(Now() - opened, GoldPaysBar::GuideShowSeconds, 2 * tipstest::kFrame);
    EXPECT_EQ(panel->parent(), bar->transform());
    Bet(3);
    RunFor(5.0f);
    EXPECT_FALSE(bar->IsGuideShowing());
}

TEST_F(GoldPaysBarTest, TheVureridUvavuGuideDecidesSixFramesAfterTheBetAndOpensOnce) {
    auto* bar = Make<VureridUvavuGoldPaysBar>(false);
    Bet(7);
    Frames(VureridUvavuGoldPaysBar::GuideFrames);
    EXPECT_FALSE(bar->IsGuideShowing());
    EXPECT_EQ(GoldCounts(*bar), std::vector<int>(3, 5));
    Frames(1);
    ASSERT_TRUE(bar->IsGuideShowing());
    RunFor(GoldPaysBar::GuideShowSeconds + 0.1f);
    EXPECT_FALSE(bar->IsGuideShowing());
    Bet(1);
    RunFor(1.0f);
    EXPECT_FALSE(bar->IsGuideShowing());
    EXPECT_EQ(GoldCounts(*bar), std::vector<int>(3, 2));
}

TEST_F(GoldPaysBarTest, TheDidaveruridaGuideShowsThePanelAboveTableBgAndOnlyOnTheFirstBet) {
    auto* bar = Make<DidaveruridaGoldpaysBar>(true);
    engine::Transform* panel = bar->TableBg()->transform()->parent();
    Bet(1);
    Frames(1);
    ASSERT_TRUE(bar->IsGuideShowing());  // at once
    EXPECT_EQ(bar->GuidePanel(), panel);
    EXPECT_EQ(panel->parent(), front->transform());
    EXPECT_LT(bar->TableBg()->transform()->localScale().x, 1.0f);
    RunFor(GoldPaysBar::GuideShowSeconds + 0.1f);
    EXPECT_FALSE(bar->IsGuideShowing());
    EXPECT_EQ(panel->parent(), bar->transform());
    Bet(2);
    RunFor(1.0f);
    EXPECT_FALSE(bar->IsGuideShowing());
    EXPECT_EQ(GoldCounts(*bar), std::vector<int>(3, 3));
}

TEST_F(GoldPaysBarTest, ASuppressedGuideNeverOpensDuringTheVisitWhileThePicturesFollowTheBet) {
    // 88zuzevadu: its controller's switch set on the same "Bet", after the bar has heard it, still holds.
    auto* zuz = Make<L88zuzevaduGoldPaysBar>(false);
    Dispatcher::Register("Bet", Dispatcher::DispatchEventHandler(this, "resume", [zuz](auto) {
                             zuz->IsShowEver = true;
                             zuz->IsNotShowGuide = true;
                             return std::shared_ptr<IEventData>();
                         }));
    // Didaverurida: a first bet that finds the guide suppressed keeps it shut after the switch is cleared.
    auto* dida = Make<DidaveruridaGoldpaysBar>(true);
    dida->IsNotShowGuide = true;
    Bet(2);
    Frames(3);
    dida->IsNotShowGuide = false;
    Bet(4);
    RunFor(1.0f);
    EXPECT_FALSE(zuz->IsGuideShowing());
    EXPECT_FALSE(dida->IsGuideShowing());
    EXPECT_EQ(GoldCounts(*zuz), std::vector<int>(3, 5));
    EXPECT_EQ(GoldCounts(*dida), std::vector<int>(3, 5));
}

TEST_F(GoldPaysBarTest, ABetWithoutABetPayloadChangesNothing) {
    auto* bar = Make<L88zuzevaduGoldPaysBar>(false);
    Dispatcher::Dispatch("Bet");
    Dispatcher::Dispatch("Bet", std::make_shared<OtherPayload>());
    RunFor(0.5f);
    EXPECT_EQ(bar->CurrentIndex, -1);
    EXPECT_FALSE(bar->IsGuideShowing());
    EXPECT_EQ(bar->LeftImgs[0]->sprite, nullptr);
}

TEST_F(GoldPaysBarTest, WithoutAFrontLayerTheGuideOpensWhereItStands) {
    front->SetActive(false);
    auto* bar = Make<L88zuzevaduGoldPaysBar>(false);
    Bet(0);
    Frames(2);
    ASSERT_TRUE(bar->IsGuideShowing());
    EXPECT_EQ(bar->GuidePanel()->parent(), bar->transform());
}

}  // namespace
