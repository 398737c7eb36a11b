// The winner challenge's collect against the local server: the page claims the offered step by its 0-based
// number, and the server credits it.

#include "tests/net/NetTestSupport.h"

#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "events/WinnerChallengeNewEvent.h"

using namespace nettest;

namespace {

class WinnerCollectTest : public NetTest {
protected:
    // Puts the page class on a bare object, with no bundle or art loaded, so ShowPanel and Collect
    // are exercised on the class alone.
    WinnerChallengeNewEvent* Page() {
        return engine::GameObject::Create("WinnerChallengeNewEvent")->AddComponent<WinnerChallengeNewEvent>();
    }
    // Decodes each claim the server has received, in order. An undecodable one becomes -99, so it
    // shows up as a wrong step and is not silently dropped.
    std::vector<std::int32_t> ClaimedSteps() const {
        std::vector<std::int32_t> claimed;
        for (const auto& command : game->Named("winnerChallengeReward")) {
            const auto request = ProtoLoader::DeserializeObject<ProtoMessage::WinnerChallengeRewardReq>(command.B);
            claimed.push_back(request ? request->step : -99);
        }
        return claimed;
    }
};

}  // namespace

TEST_F(WinnerCollectTest, CollectClaimsTheOfferedStepByItsZeroBasedNumberAndTheServerCreditsIt) {
    game->Game().EventSide().ChallengeRules().WinnerSteps[0].Top = 0;  // reached without a spin
    GuestLogin();
    client->WinnerChallenge_Progress();
    // The page works from this progress, so it has to arrive before ShowPanel.
    ASSERT_TRUE(StepUntil([] { return ClientBase::WinnerChallengeProgressEventData_N != nullptr; }));
    const std::int64_t before = ClientBase::JoinZoneResp_N->chips;

    WinnerChallengeNewEvent* page = Page();
    page->ShowPanel(2);
    // stepIndex counts from 1 and the request from 0, so step 1 is claimed as 0.
    ASSERT_EQ(page->stepIndex, 1) << "the first step is reached and not collected";
    page->Collect();
    ASSERT_TRUE(StepUntil([&] { return ClientBase::JoinZoneResp_N->chips > before; }));
    EXPECT_EQ(ClaimedSteps(), std::vector<std::int32_t>{0});
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, before + 20000);
}

// Two collected steps put the offer on stepIndex 3, sent as 2. The progress is written straight
// into the client and the server does not know it, so the test waits for the request to arrive and
// not for a credit.
TEST_F(WinnerCollectTest, WithTwoStepsCollectedTheThirdIsOfferedAndStepTwoIsSent) {
    GuestLogin();
    auto progress = std::make_shared<WinnerChallengeProgressEventData>();
    progress->TimeLeft = std::chrono::seconds(60);
    progress->WinnerChallengeStep.emplace();
    for (bool collected : {true, true, false}) {
        auto step = std::make_shared<ProtoMessage::WinnerChallengeStep>();
        step->top = 10;
        step->is_collected = collected;
        progress->WinnerChallengeStep->push_back(step);
    }
    ClientBase::WinnerChallengeProgressEventData_N = progress;
    WinnerChallengeNewEvent* page = Page();
    page->ShowPanel(2);
    EXPECT_EQ(page->stepIndex, 3);
    page->Collect();
    ASSERT_TRUE(StepUntil([&] { return !game->Named("winnerChallengeReward").empty(); }));
    EXPECT_EQ(ClaimedSteps(), std::vector<std::int32_t>{2});
}
