// The events scene: each page type opens from its "Promote" bundle, the scene writes the record version, polls for
// the page, handles the back key and the mask, plays the coin bursts and runs the purchase routine only for the
// purchase its page made.

#include "EventsTestSupport.h"

#include "app/config/ConfigSettingModel.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/ParticlesCoinCollect.h"

using namespace eventstest;

namespace {

// The record the scene wrote for a page, as (present, DownloadVersion).
std::pair<bool, std::int32_t> RecordOf(Scene::Page page) {
    // A generic lambda, as the records may differ in type but share the DownloadVersion field. A
    // missing record gives (false, 0), which differs from a record holding version 0.
    const auto version = [](const auto& record) {
        return record ? std::make_pair(true, record->DownloadVersion) : std::make_pair(false, 0);
    };
    switch (page) {
    // The new-app page keeps no record, so it reports the same pair as a record that was not
    // written.
    case Scene::Page::NewApp: return {false, 0};
    case Scene::Page::NewSlot: return version(Scene::LumoraEventData_NewSlot);
    case Scene::Page::VideoBonus:
        // This record names its version field differently, so the lambda above cannot read it.
        return Scene::VideoBonusData_N ? std::make_pair(true, Scene::VideoBonusData_N->PopPageDownloadVersion)
                                       : std::make_pair(false, 0);
    case Scene::Page::Winner: return version(Scene::WinnerChallengeData_NewEvent);
    case Scene::Page::SpinCollect: return version(Scene::LumoraEventData_SpinCollectChallenge);
    case Scene::Page::LuckyEggs: return version(Scene::LumoraEventData_LuckyEggsChallenge);
    case Scene::Page::Lumora: return version(Scene::LumoraEventData_LumoraChallenge);
    }
    return {false, 0};
}

// Builds a purchase confirmation with its coin update nested inside. Tests give each confirmation
// its own coin total, so the total in a later update shows which purchase it came from.
std::shared_ptr<Svr_StoreBuySucessEventData> Confirmation(std::int32_t item, std::int64_t coins, bool restore = false) {
    auto bought = std::make_shared<Svr_StoreBuySucessEventData>();
    bought->IsRestore = restore;
    bought->OrderResp_N = std::make_shared<ProtoMessage::OrderResp>();
    bought->OrderResp_N->item_id = item;
    bought->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    bought->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    bought->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = coins;
    return bought;
}

// Checks the scene and the effect for null first, so it can be asked at any time and says false
// once the scene is gone.
bool BurstShown() {
    return Scene::Instance != nullptr && Scene::Instance->CoinCollectEffect != nullptr &&
           Scene::Instance->CoinCollectEffect->gameObject()->activeSelf();
}

}  // namespace

TEST_F(EventsSceneTest, EachPageTypeOpensFromItsBundleWritesItsRecordVersionAndClosesOnTheBackKey) {
    struct Case {
        Scene::Page page;
        // Seconds between two looks for the finished page. The Lumora page is polled twice as
        // often as the others.
        float poll;
        bool writesRecord;
    };
    const Case cases[] = {
        {Scene::Page::NewApp, 0.2f, false},     {Scene::Page::NewSlot, 0.2f, true},
        {Scene::Page::VideoBonus, 0.2f, true},  {Scene::Page::Winner, 0.2f, true},
        {Scene::Page::SpinCollect, 0.2f, true}, {Scene::Page::LuckyEggs, 0.2f, true},
        {Scene::Page::Lumora, 0.1f, true},
    };
    for (const Case& c : cases) {
        const std::string type = Scene::TypeName(c.page);
        SCOPED_TRACE(type);
        // The transport keeps its list across the loop, so each case compares with the count taken
        // before its own opening.
        const std::size_t transfers = transport->started.size();
        const float opened = OpenAndWait(type, 2);
        ASSERT_GT(opened, 0.0f) << "the page never opened";
        // The page is built within a few frames; the opening waits for the first poll after it.
        EXPECT_GE(opened, c.poll);
        // The upper bound leaves two and a half frames for building the page. A page that missed
        // its first poll would open a whole interval later and fail here.
        EXPECT_LE(opened, c.poll + 2.5f * shelltest::kFrame);
        ASSERT_EQ(transport->started.size(), transfers + 1);
        EXPECT_EQ(transport->started.back()->url, kPromoteBase + LowerCase(type));
        EXPECT_TRUE(Logged("Download " + type + "-4"));
        // The 4 is the configured download version, also seen in the log line above. For the page
        // without a record the expected pair is (false, 0).
        EXPECT_EQ(RecordOf(c.page), std::make_pair(c.writesRecord, c.writesRecord ? 4 : 0));
        EXPECT_TRUE(MaskShown());

        BackKey();
        Frames(1);
        EXPECT_FALSE(Scene::IsShow);
        EXPECT_EQ(Scene::Instance, nullptr) << "the closed scene is unloaded";
        EXPECT_TRUE(Logged("UnloadAssetBundle " + LowerCase(type)));
        EXPECT_EQ(Scene::LumoraEventType, "") << "the destroyed scene resets the opener's statics";
    }
    // One unload for each of the seven cases, counted over the whole loop.
    EXPECT_EQ(Count("UnloadAndGC"), 7);
    EXPECT_EQ(Count("SpinAutoStop"), 2) << "the scene for the winner page, and the lucky-eggs main page";
}

TEST_F(EventsSceneTest, AnOpeningWrittenWhileTheClosedSceneIsStillUnloadingOpensItsPage) {
    ASSERT_GT(OpenAndWait(Scene::TypeSpinCollect), 0.0f);
    // No frame runs after this call, which holds the scene in the state under test: already marked
    // closed, but its object still alive.
    Scene::Instance->OnClose();
    // The next opener sees the scene closed and writes its page before the closed one is gone.
    ASSERT_FALSE(Scene::IsShow);
    ASSERT_NE(Scene::Instance, nullptr);
    EXPECT_GT(OpenAndWait(Scene::TypeVideoBonus), 0.0f) << "the scene that follows opens the page written for it";
    // A destroyed scene resets the opener's statics. This checks that the old scene's reset does
    // not wipe the type written by the newer opening.
    EXPECT_EQ(Scene::LumoraEventType, Scene::TypeVideoBonus);
    EXPECT_TRUE(Scene::IsShow);
}

TEST_F(EventsSceneTest, OpeningCountsAndTheWinnerAnnouncementFlagFollowThePageAndItsArgument) {
    ASSERT_GT(OpenAndWait(Scene::TypeNewSlot), 0.0f);
    Scene::Instance->OnClose();
    // The frame lets the closed scene unload, so the next opening starts from a new one.
    Frames(1);
    ASSERT_GT(OpenAndWait(Scene::TypeNewSlot), 0.0f);
    // The record outlives the scene, so the second opening raises its count to 2 instead of
    // starting again.
    EXPECT_EQ(Scene::LumoraEventData_NewSlot->PopCount, 2);
    EXPECT_EQ(Scene::LumoraEventData_NewSlot->Version, 82);
    Scene::Instance->OnClose();
    Frames(1);

    ASSERT_GT(OpenAndWait(Scene::TypeVideoBonus), 0.0f);
    EXPECT_EQ(Scene::VideoBonusData_N->PopCount, 1);
    Scene::Instance->OnClose();
    Frames(1);

    // The second argument decides the announcement flag: 1 opens the page and leaves it false, 0
    // sets it. The order matters, as the false case has to come before the flag is set.
    ASSERT_GT(OpenAndWait(Scene::TypeWinner, 1), 0.0f);
    EXPECT_FALSE(TopBarWinnerChallenge::WinnerChallenge_IsOpened);
    Scene::Instance->OnClose();
    Frames(1);
    ASSERT_GT(OpenAndWait(Scene::TypeWinner, 0), 0.0f);
    EXPECT_TRUE(TopBarWinnerChallenge::WinnerChallenge_IsOpened);
}

TEST_F(EventsSceneTest, AnEmptyChallengeConfigurationIsLookedUpAndTheOtherPagesShowOnlyTheMask) {
    // Swaps in a configuration that holds just the spin-collect entry. Its version 6 differs from
    // the usual 4, so the record shows which source was used.
    ConfigSettingModel::instance = ConfigSettingModel::Parse(
        R"(<ConfigSetting><LumoraEventsConfig>
             <LumoraEventConfig Name="LumoraEventSpinCollectChallenge" DownloadVersion="6" />
           </LumoraEventsConfig></ConfigSetting>)",
        "test");
    ASSERT_TRUE(ConfigSettingModel::instance);
    Scene::LumoraEventConfig_SpinCollectChallenge = nullptr;
    ASSERT_GT(OpenAndWait(Scene::TypeSpinCollect), 0.0f);
    ASSERT_TRUE(Scene::LumoraEventConfig_SpinCollectChallenge);
    EXPECT_EQ(Scene::LumoraEventData_SpinCollectChallenge->DownloadVersion, 6);
    Scene::Instance->OnClose();
    Frames(1);

    // The new-app page has no such lookup: without its configuration no download starts, and the
    // scene stays open with the mask alone.
    Scene::LumoraEventConfig_NewApp = nullptr;
    const std::size_t transfers = transport->started.size();
    Open(Scene::TypeNewApp);
    Seconds(1.0f);
    EXPECT_EQ(transport->started.size(), transfers);
    EXPECT_TRUE(MaskShown());
    BackKey();
    Frames(1);
    EXPECT_FALSE(Scene::IsShow) << "the back key closes a scene without page at once";

    Open("NoSuchEvent");
    Frames(2);
    EXPECT_TRUE(SceneOpen());
    EXPECT_FALSE(MaskShown()) << "an unknown type shows nothing, not even the mask";
}

TEST_F(EventsSceneTest, TheBundleRequestWaitsForTheDownloadedConfiguration) {
    // Stands for a configuration that has not arrived from the net yet. The scene opens but holds
    // its request back until the flag turns true.
    ClientBase::IsConfigSettingSetFromNet = false;
    Open(Scene::TypeLuckyEggs);
    Seconds(1.0f);
    EXPECT_TRUE(transport->started.empty());
    ClientBase::IsConfigSettingSetFromNet = true;
    Frames(2);
    ASSERT_EQ(transport->started.size(), 1u);
    EXPECT_EQ(transport->started[0]->url, kPromoteBase + "lumoraeventluckyeggschallenge");
}

TEST_F(EventsSceneTest, ABundleNameThatIsNotAPlainNameNamesNoDownloadAndLeavesTheRecordAlone) {
    // Covers a step up the tree, a subfolder and an absolute path. The name becomes part of the
    // download address, so even a harmless-looking folder prefix is refused.
    for (const char* bad : {"../lumoraeventnewslot", "Promote/x", "/etc/passwd", ""}) {
        SCOPED_TRACE(bad);
        Scene::LumoraEventConfig_NewSlot = EventConfig(bad, 4);
        // Cleared for each name, so that any write to the record would show as a non-null pointer.
        Scene::LumoraEventData_NewSlot = nullptr;
        Open(Scene::TypeNewSlot);
        Deliver();
        Seconds(0.5f);
        EXPECT_TRUE(transport->started.empty());
        EXPECT_EQ(Scene::LumoraEventData_NewSlot, nullptr);
        EXPECT_TRUE(Logged("refused bundle name"));
        BackKey();
        Frames(1);
    }
}

TEST_F(EventsSceneTest, AFailedDownloadShowsOnlyTheMaskWhichClosesTheSceneFromTwoSecondsOn) {
    // Without this entry the transport has no file to deliver, so the request is made but fails.
    transport->files.erase(kPromoteBase + "lumoraeventnewslot");
    Open(Scene::TypeNewSlot);
    Deliver();
    Seconds(1.0f);
    EXPECT_EQ(Scene::Instance->LumoraEventNewSlot_N, nullptr);
    EXPECT_EQ(Scene::LumoraEventData_NewSlot, nullptr) << "a failed download leaves the record alone";
    Scene::Instance->OnMaskClose();
    Frames(1);
    EXPECT_TRUE(SceneOpen()) << "the mask does nothing during the first 2 s";
    // Together with the second and the frame above, this passes the 2 s mark, so the same call now
    // closes the scene.
    Seconds(1.1f);
    Scene::Instance->OnMaskClose();
    Frames(1);
    EXPECT_FALSE(Scene::IsShow);
}

TEST_F(EventsSceneTest, TheMaskActsLikeTheBackKeyOnceTwoSecondsHavePassed) {
    ASSERT_GT(OpenAndWait(Scene::TypeWinner, 1), 0.0f);
    Scene::Instance->OnMaskClose();
    Frames(1);
    EXPECT_TRUE(SceneOpen());
    Seconds(2.0f);
    Scene::Instance->OnMaskClose();
    Frames(1);
    EXPECT_FALSE(Scene::IsShow) << "the winner page's close path closes the scene";
}

TEST_F(EventsSceneTest, ACollectEventPlaysTheBurstOnlyForItsOwnPage) {
    ASSERT_GT(OpenAndWait(Scene::TypeLuckyEggs), 0.0f);
    // Both events belong to other pages and are sent first. A page that reacted to them would
    // already show the burst at the check below.
    Dispatcher::Dispatch("SpinCollectChallenge_Collect");
    Dispatcher::Dispatch("WinnerChallengeCollectCoin");
    Frames(1);
    EXPECT_FALSE(BurstShown());
    Dispatcher::Dispatch("LuckyEggsChallenge_CollectReward");
    Frames(1);
    EXPECT_TRUE(BurstShown());
}

TEST_F(EventsSceneTest, ThePagePurchaseRunsItsBurstCoinUpdateAndCloseOnItsOwnConfirmationOnly) {
    ASSERT_GT(OpenAndWait(Scene::TypeLumora), 0.0f);
    // Tells the scene that its page is buying item 7. Later confirmations are matched against this
    // item.
    Scene::Instance->OnPagePurchaseStart(7);
    // Confirmations of other purchases while the page waits: a restored one, and one of another item.
    Dispatcher::Dispatch("Svr_StoreBuySucess", Confirmation(7, 100, true));
    Dispatcher::Dispatch("Svr_StoreBuySucess", Confirmation(9, 200));
    // Longer than the whole routine of burst, coin update and close, which takes under 3 s, so a
    // wrongly accepted confirmation would have left its traces by now.
    Seconds(3.0f);
    EXPECT_TRUE(SceneOpen());
    EXPECT_FALSE(BurstShown());
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0);

    Dispatcher::Dispatch("Svr_StoreBuySucess", Confirmation(7, 300));
    Frames(1);  // delivered
    EXPECT_FALSE(BurstShown());
    Frames(1);  // one frame later
    EXPECT_TRUE(BurstShown());
    EXPECT_TRUE(Scene::Instance->IsNeedSvr_ChipsUpdate);
    // The coin update falls between about 1.5 s and 1.65 s after the burst starts, and the close
    // follows about a second later. The two waits bracket the first delay.
    Seconds(1.5f);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0);
    Seconds(0.15f);
    ASSERT_EQ(Count("Svr_ChipsUpdate"), 1);
    // Events and payloads are parallel lists, so the position of the name gives its payload. The
    // assert above makes sure that the search finds one.
    const auto update = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(
        payloads[std::find(events.begin(), events.end(), "Svr_ChipsUpdate") - events.begin()]);
    EXPECT_EQ(update->UpdateChipsResp_N->finalChips, 300) << "the coin update of the page's own purchase";
    EXPECT_TRUE(SceneOpen());
    Seconds(1.05f);
    EXPECT_FALSE(Scene::IsShow);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1);
}

TEST_F(EventsSceneTest, ClosingDuringThePurchaseBurstStillSendsItsCoinUpdateOnce) {
    ASSERT_GT(OpenAndWait(Scene::TypeSpinCollect), 0.0f);
    Scene::Instance->OnPagePurchaseStart(3);
    Dispatcher::Dispatch("Svr_StoreBuySucess", Confirmation(3, 500));
    // Far enough for the burst to be running, yet well before the update is due at about 1.5 s, so
    // the close has to send it.
    Seconds(0.5f);
    BackKey();
    // Waits past the time of the normal update, so a second one from a routine still running would
    // be counted too.
    Seconds(3.0f);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1);
}

TEST_F(EventsSceneTest, AFailedPagePurchaseIsForgotten) {
    ASSERT_GT(OpenAndWait(Scene::TypeSpinCollect), 0.0f);
    Scene::Instance->OnPagePurchaseStart(3);
    auto failed = std::make_shared<PurchasingEndEventData>();
    failed->IsSucess = false;
    Dispatcher::Dispatch("PurchasingEnd", failed);
    // Delivers the failure before the confirmation is sent, so the two do not arrive in the same
    // frame.
    Frames(1);
    // The item matches the purchase that was started, so it is ignored only because the failure
    // cleared the wait.
    Dispatcher::Dispatch("Svr_StoreBuySucess", Confirmation(3, 500));
    Seconds(3.0f);
    EXPECT_TRUE(SceneOpen());
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0);
}
