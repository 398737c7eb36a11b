// The video-bonus pop page: OK plays a video of its own place, a watched video is claimed once, an unwatched one
// claims nothing, and the claim's coins are shown exactly once whether the page closes on its own or during its
// wait.

#include "BonusesTestSupport.h"

#include "app/bus/CommonEventData.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "bonuses/LumoraEventVideoBonus.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "tests/slots/FakeRewardedVideos.h"
#include "ui/widgets/RefusalNote.h"

using namespace bonusestest;

namespace {

// Opens the page on a bare object with a fake video player and plays the parts of the ad manager
// and the game server by dispatching their events. A test presses OK, reports the video as closed,
// then answers or refuses the claim, and counts what the page sent over the bus. The page and its
// surroundings share static fields on ClientBase, so those are filled before the event that makes
// the page look at them. Waiting some seconds afterwards shows whether coins come late or twice.
class VideoBonusPageTest : public BonusesTest {
protected:
    void SetUp() override {
        BonusesTest::SetUp();
        engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
        // The slot keeps a pointer to a fixture member, so TearDown has to take it out before the
        // fixture is destroyed.
        ServiceSlot<IRewardedVideos>::Install(&videos);
        ClientBase::BonusVideoEventData_N = std::make_shared<BonusVideoEventData>();
        ClientBase::BonusVideoEventData_N->IsVideoAvailable = true;
        ClientBase::IsDebugLog = true;
        engine::GameObject* object = engine::GameObject::Create("LumoraEventVideoBonus");
        object->AddComponent<engine::Button>();
        page = object->AddComponent<LumoraEventVideoBonus>();
        page->OkBtn = object->GetComponent<engine::Button>();
        Frames(1);
        page->OnLumoraEventNewSlotPage(nullptr);
        // Watching starts once the page is open, so the counts in the tests begin with the page's
        // reaction to OK.
        bus.Watch({"Svr_Send", "Svr_ChipsUpdate", "BonusVideoCollect", "Svr_BonusVideoEnable"});
    }
    void TearDown() override {
        ServiceSlot<IRewardedVideos>::Uninstall(&videos);
        BonusesTest::TearDown();
    }

    // The ad manager's report of a closed video, watched to its end or not.
    static void VideoClosed(bool watched) {
        // Written before the dispatch, since the event carries no payload and the result can be
        // read just from this shared field.
        ClientBase::BonusVideoEventData_N->IsVideoViewed = watched;
        Dispatcher::Dispatch("Svr_BonusVideo");
        Frames(1);
    }
    // The game-server client's handling of the claim's coin push.
    static void ClaimAnswered() {
        auto chips = std::make_shared<Svr_ChipsUpdateEventData>();
        chips->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        chips->UpdateChipsResp_N->changeChips = 20000;
        // The same object is stored in the shared field and sent as the payload, so a listener
        // finds the same coins whichever it reads.
        ClientBase::Svr_BonusVideoEventData_N = std::make_shared<Svr_BonusVideoEventData>();
        ClientBase::Svr_BonusVideoEventData_N->Svr_ChipsUpdateEventData_N = chips;
        Dispatcher::Dispatch("Svr_BonusVideoCollect", ClientBase::Svr_BonusVideoEventData_N);
        Frames(1);
    }

    FakeRewardedVideos videos;
    LumoraEventVideoBonus* page = nullptr;
};

TEST_F(VideoBonusPageTest, OkPlaysAVideoOfThisPlace) {
    page->OnOk();
    EXPECT_EQ(videos.plays, 1);
    EXPECT_EQ(ClientBase::BonusVideoEventData_N->VideoViewedPlace.value_or(""), LumoraEventVideoBonus::Place);
    // The button is locked once the video has been asked for, which keeps a second press from
    // starting another.
    EXPECT_FALSE(page->OkBtn->interactable);
}

TEST_F(VideoBonusPageTest, OkWithoutABonusLeftLogsAndPlaysNothing) {
    // Set after the page has opened, so the count has to be read at the moment OK is pressed.
    ClientBase::JoinZoneResp_N->vedio_bonus_left_count = 0;
    page->OnOk();
    EXPECT_EQ(videos.plays, 0);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.find("vedio_bonus_left_count 0 ") != std::string::npos;
    }));
}

TEST_F(VideoBonusPageTest, AWatchedVideoIsClaimedOnceAndAnUnwatchedOneNotAtAll) {
    page->OnOk();
    VideoClosed(false);
    EXPECT_EQ(bus.Count("Svr_Send"), 0) << "closed before its end: nothing claimed";
    // The earlier unwatched close must not use up the claim: this report still sends one, and the
    // repeat after it sends none.
    VideoClosed(true);
    VideoClosed(true);
    EXPECT_EQ(bus.Count("Svr_Send"), 1);
}

TEST_F(VideoBonusPageTest, CoinsShowOnceWhenThePageRunsItsCourse) {
    page->OnOk();
    VideoClosed(true);
    ClaimAnswered();
    // A repeated answer must not start a second show of the coins.
    ClaimAnswered();
    Seconds(3.0f);
    EXPECT_EQ(bus.Count("BonusVideoCollect"), 1);
    ASSERT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    EXPECT_TRUE(bus.Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate")->IsAmountAddEffect);
    // The collect event comes first and the coins follow about 1.6 s later, which the 3 s wait
    // above covers.
    EXPECT_NEAR(bus.First("Svr_ChipsUpdate") - bus.First("BonusVideoCollect"), 1.6f, 0.05f);
    EXPECT_FALSE(page->IsBonusVideoCollect);
}

TEST_F(VideoBonusPageTest, CoinsShowOnceWhenClosedDuringTheWait) {
    page->OnOk();
    VideoClosed(true);
    ClaimAnswered();
    // Half a second is well inside the 1.6 s wait, so the coins are still pending when the page
    // closes.
    Seconds(0.5f);
    page->OnLumoraEventVideoBonusPageClose();
    engine::Object::Destroy(page->gameObject());
    // Runs past the point where the wait would have ended. Closing has to deliver the coins, and a
    // leftover timer delivering them again would make the count 2.
    Seconds(3.0f);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
}

TEST_F(VideoBonusPageTest, ARefusedClaimSaysWhyAndMovesNoCoins) {
    page->OnOk();
    VideoClosed(true);
    // The event may already have been raised by the steps above, so the check below compares
    // against this count and not against zero.
    const int enables = bus.Count("Svr_BonusVideoEnable");
    auto refused = std::make_shared<CommonEventData>();
    // The refusal names the command it belongs to, and its argument holds the reason from which
    // the note's text follows.
    refused->Name = "claimVideoBonus";
    refused->Args = std::vector<std::string>{"claimVideoBonus not stored"};
    Dispatcher::Dispatch("Svr_CommandRefused", refused);
    Frames(1);
    engine::Transform* note = page->transform()->Find("RefusalNote");
    // Stops the test here if the note was not created, since the next line dereferences it.
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->gameObject()->GetComponent<engine::Text>()->text, RefusalNote::StoreFullText);
    EXPECT_EQ(bus.Count("Svr_BonusVideoEnable"), enables + 1) << "the video buttons are looked at again";
    // Waits until the note's time is over, so coins arriving late after a refusal would be caught
    // too.
    Seconds(RefusalNote::ShowSeconds + 1.0f);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 0);
    EXPECT_EQ(bus.Count("BonusVideoCollect"), 0);
}

}  // namespace
