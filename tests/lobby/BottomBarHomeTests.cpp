// The lobby bottom bar: the hourly steps and countdown, the inbox badge, and the favourites button's lock.

#include <gtest/gtest.h>

#include <chrono>

#include "LobbyTestSupport.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/FavoMachineClickEventData.h"
#include "lobby/home/HomeScene.h"
#include "tests/app/BusEvents.h"

using namespace lobbytest;
using namespace std::chrono_literals;

namespace {

class BottomBarHomeTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        engine::GameObject* scene = engine::GameObject::Create("Home");
        scene->SetActive(false);
        HomeScene::Build(*scene);
        scene->SetActive(true);
        Frames(1);
        bar = BottomBarHome::Instance;
        ASSERT_NE(bar, nullptr);
    }

    void Hourly(std::int32_t index, std::chrono::microseconds left) {
        auto hourly = std::make_shared<BonusHourlyEventData>();
        hourly->Index = index;
        hourly->TimeLeft = left;
        hourly->AmountSet = 10000;
        ClientBase::BonusHourlyEventData_N = hourly;
        bar->BonusHourlySet(true);
    }
    // Per step: -1 hidden, else its fill.
    std::vector<float> Steps() const {
        std::vector<float> steps;
        for (const auto& step : bar->StepsBH)
            steps.push_back(step->gameObject()->activeSelf() ? step->fillAmount() : -1.0f);
        return steps;
    }
    static void Inbox(const std::vector<std::pair<int, int>>& typesAndStatus, int count = 1) {
        auto inbox = std::make_shared<ProtoMessage::InboxMessageResp>();
        for (int copy = 0; copy < count; ++copy) {
            for (const auto& [type, status] : typesAndStatus) {
                auto message = std::make_shared<ProtoMessage::InboxMessage>();
                message->type = type;
                message->status = status;
                message->left_time = 60000;
                inbox->messages.push_back(message);
            }
        }
        ClientBase::InboxMessageResp_N = inbox;
        Dispatcher::Dispatch("Svr_InboxCountRefresh");
        Frames(1);
    }

    BottomBarHome* bar = nullptr;
};

}  // namespace

TEST_F(BottomBarHomeTest, StepTwoNotReadyShowsTwoFullStepsTheThirdEmptyAndTheWheelMarker) {
    Hourly(2, 1h + 5min + 9s);
    EXPECT_EQ(Steps(), (std::vector<float>{1.0f, 1.0f, 0.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(bar->SpinStepBH->activeSelf());
    EXPECT_TRUE(bar->NotReadyBH->activeSelf());
    EXPECT_TRUE(bar->NotReadyNormalBH->activeSelf());
    EXPECT_FALSE(bar->NotReadySpinBH->activeSelf());
    EXPECT_FALSE(bar->ReadyBH->activeSelf());
    EXPECT_FALSE(bar->ReadyNormalCollectBtn->interactable);
    EXPECT_EQ(bar->TimeTexBH->text, "01:05:09");
    EXPECT_EQ(bar->AmountTexBH->text, "10000");
}

TEST_F(BottomBarHomeTest, TheWheelStepReadyShowsFiveFullStepsTheSpinButtonAndNoMarker) {
    Hourly(4, 0us);
    EXPECT_EQ(Steps(), (std::vector<float>(5, 1.0f)));
    EXPECT_FALSE(bar->SpinStepBH->activeSelf());
    EXPECT_TRUE(bar->ReadySpinBH->activeSelf());
    EXPECT_TRUE(bar->ReadySpinBtn->interactable);
    EXPECT_FALSE(bar->ReadyNormalBH->activeSelf());
    EXPECT_FALSE(bar->ReadyNormalCollectBtn->interactable);
}

TEST_F(BottomBarHomeTest, CountdownShowsOnlyTheHoursComponentAndTurnsReadyAtZero) {
    EXPECT_EQ(BottomBarHome::HourlyTimeText(std::chrono::microseconds(25h + 2min + 3s).count()), "01:02:03");
    Hourly(1, 2s);
    ClientBase::BonusHourlyEventData_N->TimeLeft = 0us;  // the client's countdown has run out
    Seconds(0.2f);
    EXPECT_TRUE(bar->ReadyBH->activeSelf());
    EXPECT_TRUE(bar->ReadyNormalCollectBtn->interactable);
    Seconds(1.2f);
    EXPECT_EQ(Steps(), (std::vector<float>{1.0f, 1.0f, -1.0f, -1.0f, -1.0f}));
}

TEST_F(BottomBarHomeTest, InboxBadgeCountsUnreadMessagesAndShowsDotsFromTen) {
    Inbox({{1, 0}}, 12);
    EXPECT_TRUE(bar->InboxCountRect->activeSelf());
    EXPECT_EQ(bar->InboxCountTex->text, "...");
    EXPECT_FLOAT_EQ(bar->InboxCountTexRect->anchoredPosition.y, 5.0f);

    Inbox({{1, 0}}, 9);
    EXPECT_EQ(bar->InboxCountTex->text, "9");
    EXPECT_FLOAT_EQ(bar->InboxCountTexRect->anchoredPosition.y, 0.0f);

    // Read messages and offers without their offer do not count; the badge still shows "0".
    Inbox({{1, 1}, {4, 0}, {5, 0}});
    EXPECT_TRUE(bar->InboxCountRect->activeSelf());
    EXPECT_EQ(bar->InboxCountTex->text, "0");

    ClientBase::InboxMessageResp_N = std::make_shared<ProtoMessage::InboxMessageResp>();
    Dispatcher::Dispatch("Svr_InboxMessageData");
    Frames(1);
    EXPECT_FALSE(bar->InboxCountRect->activeSelf());
}

TEST_F(BottomBarHomeTest, AFavouritesTapDuringTheLockIsIgnoredButAReturnFromAMachineIsNot) {
    bus.Watch("FavoMachinesClick");
    bar->OnFavoBtn(false);
    Frames(1);
    EXPECT_TRUE(BottomBarHome::IsFavo);
    bar->OnFavoBtn(false);
    Frames(1);
    EXPECT_TRUE(BottomBarHome::IsFavo) << "locked for 0.5 s";
    bar->OnFavoBtn(true);
    Frames(1);
    EXPECT_FALSE(BottomBarHome::IsFavo);
    ASSERT_EQ(bus.Count("FavoMachinesClick"), 2);
    EXPECT_TRUE(bus.Last<FavoMachineClickEventData>("FavoMachinesClick")->IsGameBack);
    Seconds(0.3f);
    bar->OnFavoBtn(false);
    EXPECT_TRUE(BottomBarHome::IsFavo) << "unlocked 0.2 s after a return";
}
