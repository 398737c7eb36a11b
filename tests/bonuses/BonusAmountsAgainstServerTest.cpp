// The bonus amounts a page shows are the coins the local server credits: the daily wheel's collect amount (the
// slot the server stopped on times the day's multiplier), shown on the page and then credited by the collect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "bonuses/BonusDaily.h"
#include "bonuses/BonusLobby.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "tests/net/NetTestSupport.h"

namespace {

using BonusAmountsAgainstServerTest = nettest::NetTest;

TEST_F(BonusAmountsAgainstServerTest, TheDailyWheelCreditsTheAmountItsPageShows) {
    GuestLogin();
    ASSERT_TRUE(ClientBase::JoinZoneResp_N->daily_bonus_available);
    const std::int64_t before = ClientBase::JoinZoneResp_N->chips;
    engine::GameObject* home = engine::GameObject::Create("Home");
    BonusLobby::Attach(*home);
    Frames(1);
    BonusDaily& daily = *home->GetComponent<BonusLobby>()->BonusDaily_N;
    daily.OnBonusDailyStart();
    ASSERT_TRUE(daily.gameObject()->activeSelf());
    Listen({"Svr_ChipsUpdate"});
    ASSERT_TRUE(StepUntil([&] { return daily.SpinBtn != nullptr && daily.SpinBtn->interactable; }));
    daily.OnSpin();
    ASSERT_TRUE(StepUntil([&] { return daily.CollectBtn != nullptr && daily.CollectBtn->interactable; }))
        << "the wheel stopped and the collect was offered";
    std::string digits = daily.AmountCollectTex->text;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    ASSERT_FALSE(digits.empty());
    const std::int64_t shown = std::stoll(digits);
    ASSERT_GT(shown, 0);
    daily.OnCollect();
    ASSERT_TRUE(StepUntil([this] { return Count("Svr_ChipsUpdate") >= 1; }));
    const auto update = PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_TRUE(update && update->UpdateChipsResp_N);
    EXPECT_EQ(update->UpdateChipsResp_N->finalChips - before, shown) << "the page showed " << daily.AmountCollectTex->text;
}

}  // namespace
