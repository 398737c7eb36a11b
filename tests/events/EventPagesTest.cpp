// The pages of the events scene loaded from their bundles: the notices' OK and close paths, the address
// allow-list, and the winner challenge's panels, prize texts, time text and collect step.

#include "EventsTestSupport.h"

#include <chrono>

#include "app/payloads/LumoraEventsEventData.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "app/services/ServiceSlot.h"
#include "events/AllowedUrl.h"
#include "events/IPurchasingProblemsHost.h"
#include "events/LumoraEventPurchasingProblems.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "protocol/ProtoMessages.h"

using namespace eventstest;

namespace {

// Builds one challenge step. Progress comes before target: Step(120, 100, 60000) stands at 120 of
// a target of 100 and pays 60000. Swapping the first two arguments still compiles.
std::shared_ptr<ProtoMessage::WinnerChallengeStep> Step(std::int32_t temp, std::int32_t top, std::int32_t reward,
                                                        bool collected = false) {
    auto step = std::make_shared<ProtoMessage::WinnerChallengeStep>();
    step->temp = temp;
    step->top = top;
    step->reward = reward;
    step->is_collected = collected;
    return step;
}

// Replaces the whole shared progress object, so the tests call it before opening the scene. The
// default hour keeps the time left above zero, since zero is a case of its own for the time text.
void SetProgress(std::vector<std::shared_ptr<ProtoMessage::WinnerChallengeStep>> steps,
                 std::chrono::seconds left = std::chrono::seconds(3600)) {
    auto progress = std::make_shared<WinnerChallengeProgressEventData>();
    progress->TimeLeft = left;
    progress->WinnerChallengeStep = std::move(steps);
    ClientBase::WinnerChallengeProgressEventData_N = progress;
}

// Collects addresses in a vector instead of opening them, so a test can check both what was opened
// and how often.
class EventPagesTest : public EventsSceneTest {
protected:
    void SetUp() override {
        EventsSceneTest::SetUp();
        engine::Application::SetOpenURLHandler([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // The handler captures this fixture by pointer, so it is removed here, before the fixture
        // is destroyed. Left in place, a later open would write into a dead object.
        engine::Application::SetOpenURLHandler({});
        EventsSceneTest::TearDown();
    }
    // Dereferences the scene and its page unchecked, so it may be called only after OpenAndWait
    // has succeeded.
    WinnerChallengeNewEvent& Winner() { return *Scene::Instance->WinnerChallengeNewEvent_N; }
    static float ScaleOf(engine::Component* widget) { return widget->transform()->localScale().x; }

    std::vector<std::string> opened;
};

// Stands in for the page's host. It counts close calls, which lets a test tell a close through the
// host from a mere press on OK.
class PurchasingGuide : public IPurchasingProblemsHost {
public:
    std::shared_ptr<LumoraEventConfig> LumoraEventConfig_PurchasingProblems() const override { return config; }
    void OnLumoraEventPurchasingProblemsClose() override { ++closes; }
    std::shared_ptr<LumoraEventConfig> config;
    int closes = 0;
};

}  // namespace

// Covers a scheme in capitals, an address without a scheme, a scheme with nothing after it and a
// colon with nothing before it. The game's own scheme is refused like the others.
TEST(AllowedUrlTest, OnlyHttpsAndStoreAddressesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/app", true},
        {"HTTPS://example.org", true},
        {"market://details?id=x", true},
        {"http://example.org", false},
        {"javascript:alert(1)", false},
        {"file:///data/x", false},
        {"intent://scan#Intent;end", false},
        {"slotsoflumora://x", false},
        {"example.org/app", false},
        {"https:", false},
        {"", false},
        {":https://x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AllowedUrl::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(EventPagesTest, NewAppOkClosesTheSceneOnceAndOpensOnlyAnAllowedAddress) {
    // A result above zero means that the page opened. The assert ends the test otherwise, because
    // the next lines dereference the page.
    ASSERT_GT(OpenAndWait(Scene::TypeNewApp), 0.0f);
    auto* page = Scene::Instance->LumoraEventNewApp_N.get();
    EXPECT_LT(ScaleOf(page->LumoraEventNewApp_BgRect), 1.0f) << "the panel pops in";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(page->LumoraEventNewApp_BgRect), 1.0f);
    EXPECT_TRUE(page->OkBtn->Press());
    EXPECT_FALSE(page->OkBtn->Press()) << "the first tap disables the button";
    // The close is checked one frame after the press, unlike on the new-slot page, where it shows
    // at once.
    Frames(1);
    EXPECT_FALSE(Scene::IsShow);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/new-app"});

    // The configuration is static, so changing it between two openings is enough for the second
    // page to get the refused address.
    Scene::LumoraEventConfig_NewApp->Url = "javascript:steal()";
    ASSERT_GT(OpenAndWait(Scene::TypeNewApp), 0.0f);
    EXPECT_TRUE(Scene::Instance->LumoraEventNewApp_N->OkBtn->Press());
    Frames(1);
    EXPECT_FALSE(Scene::IsShow);
    // The list still holds the address from the first half, so a size of 1 means that the second
    // press added nothing.
    EXPECT_EQ(opened.size(), 1u) << "a refused scheme opens nothing";
    EXPECT_TRUE(Logged("address refused"));
}

TEST_F(EventPagesTest, NewSlotOkClosesTheSceneBeforeTheLobbyHearsWhichMachine) {
    ASSERT_GT(OpenAndWait(Scene::TypeNewSlot), 0.0f);
    auto* page = Scene::Instance->LumoraEventNewSlot_N.get();
    EXPECT_TRUE(page->OkBtn->Press());
    EXPECT_FALSE(page->OkBtn->Press());
    EXPECT_FALSE(Scene::IsShow) << "closed at once";
    EXPECT_EQ(Count("LumoraEventNewSlot"), 0) << "the lobby hears it at the next bus delivery";
    Frames(1);
    // An assert, because back() on an empty payload list would be undefined. The list is read at
    // its end, as this event is expected to be the latest one.
    ASSERT_EQ(Count("LumoraEventNewSlot"), 1);
    const auto eventData = std::dynamic_pointer_cast<LumoraEventsEventData>(payloads.back());
    ASSERT_TRUE(eventData);
    EXPECT_EQ(eventData->ParameterInt, 82);
}

TEST_F(EventPagesTest, PurchasingProblemsOkOpensTheHelpAddressEachTimeAndClosesOnlyThroughItsGuide) {
    PurchasingGuide guide;
    guide.config = EventConfig("LumoraEventPurchasingProblems", 1, "https://example.org/help");
    // The guide is declared before this registration and so is destroyed after it, which keeps the
    // registered pointer valid for the whole test.
    ScopedService<IPurchasingProblemsHost> installed(&guide);
    auto layout = engine::ObjectTemplate::FromText("purchasing", PageObject("LumoraEventPurchasingProblems"));
    ASSERT_TRUE(layout);
    // The page is built straight from its layout here, without the events scene, so the test
    // itself calls the page's opening and closing methods.
    engine::GameObject* made = layout->Instantiate();
    ASSERT_NE(made, nullptr);
    auto* page = made->GetComponent<LumoraEventPurchasingProblems>();
    ASSERT_NE(page, nullptr);
    page->OnLumoraEventPurchasingProblemsPage(nullptr);
    EXPECT_TRUE(page->OkBtn->Press());
    // A second press is accepted here, in contrast to the new-app and new-slot pages, whose OK
    // button works once.
    EXPECT_TRUE(page->OkBtn->Press());
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(guide.closes, 0);
    page->OnLumoraEventPurchasingProblemsPageClose();
    EXPECT_EQ(guide.closes, 1);
}

TEST_F(EventPagesTest, WinnerPrizesCapProgressAtTheTargetAndDimEmptyStepsButTheFirst) {
    // The three steps cover no progress (0 of 100), progress past the target (120 of 100, shown as
    // 100/100 with a full bar) and no progress on a later step, which is the dimmed case.
    SetProgress({Step(0, 100, 20000), Step(120, 100, 60000), Step(0, 1000, 1500000)});
    ASSERT_GT(OpenAndWait(Scene::TypeWinner, 1), 0.0f);
    auto& page = Winner();
    ASSERT_EQ(page.steps.size(), 3u);
    EXPECT_EQ(page.info[1]->text, "100/100");
    EXPECT_FLOAT_EQ(page.process_prt[1], 1.0f);
    // The bar's width is the filled share of its full width: 1.0 gives process_width itself, and 0
    // of 100 on the first step gives 0.
    EXPECT_FLOAT_EQ(page.process[1]->sizeDelta.x, page.process_width[1]);
    EXPECT_FLOAT_EQ(page.process[0]->sizeDelta.x, 0.0f);
    EXPECT_EQ(page.rewards[2]->text, "$1,500,000");
    EXPECT_FLOAT_EQ(page.steps[0]->alpha(), 1.0f) << "the first step is never dimmed";
    EXPECT_FLOAT_EQ(page.steps[1]->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(page.steps[2]->alpha(), 0.5f);
    EXPECT_TRUE(page.prizes_bg->activeSelf());
    EXPECT_FALSE(page.info_bg->activeSelf());
    // The info button swaps the two panels, so both are checked before and after the click.
    page.OnClickNamed("info_btn");
    EXPECT_TRUE(page.info_bg->activeSelf());
    EXPECT_FALSE(page.prizes_bg->activeSelf());
}

TEST(WinnerTimeTextTest, ShowsTotalHoursMinutesAndSeconds) {
    // The sum is 93784 seconds. The day is not split off: 24 + 2 hours show as 26.
    EXPECT_EQ(WinnerChallengeNewEvent::TimeText(((24 + 2) * 60 + 3) * 60 + 4), "26:03:04");
    // Two digits are the minimum for the hours, not a limit.
    EXPECT_EQ(WinnerChallengeNewEvent::TimeText(100 * 3600), "100:00:00");
    EXPECT_EQ(WinnerChallengeNewEvent::TimeText(59), "00:00:59");
}

TEST_F(EventPagesTest, WinnerTimeTextFollowsTheCountdownAndKeepsItsLastValueAtZero) {
    SetProgress({Step(0, 100, 1)}, std::chrono::seconds(((24 + 2) * 60 + 3) * 60 + 4));
    ASSERT_GT(OpenAndWait(Scene::TypeWinner, 1), 0.0f);
    Frames(1);
    EXPECT_EQ(Winner().process_time->text, "26:03:04");
    // Changes the shared object in place while the page is open. At zero the text is left alone,
    // so it does not turn into 00:00:00.
    ClientBase::WinnerChallengeProgressEventData_N->TimeLeft = std::chrono::seconds(0);
    Frames(2);
    EXPECT_EQ(Winner().process_time->text, "26:03:04");
}

TEST_F(EventPagesTest, TheRewardPanelOffersTheFirstOpenStepInPortraitSizeAndTheBackKeyCollectsIt) {
    // Set before the opening, so that the panel's final scale is the portrait one, 1.4, checked
    // below.
    GamePlayControllers::IsGameVertical = true;
    SetProgress({Step(100, 100, 20000, true), Step(300, 300, 60000, true), Step(1000, 1000, 200000)});
    TopBar::ShowNewEventIndex = {1, 2, 0};
    ASSERT_GT(OpenAndWait(Scene::TypeWinner, 2), 0.0f);
    auto& page = Winner();
    // The step index counts from one: steps 1 and 2 are collected, so the third is offered. A
    // value of -1 means that there is nothing to collect.
    EXPECT_EQ(page.stepIndex, 3);
    EXPECT_EQ(page.step->text, "3");
    EXPECT_EQ(page.reward->text, "200,000");
    EXPECT_FALSE(page.tg_fbshare->activeSelf());
    // Lets the pop-in animation end before the final scale is read.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(page.reward_bg), 1.4f);

    BackKey();
    Frames(1);
    EXPECT_TRUE(SceneOpen()) << "closing the reward panel collects instead";
    EXPECT_EQ(page.stepIndex, -1);
    EXPECT_EQ(Count("WinnerChallengeCollectCoin"), 1);
    // Brackets the delay between collecting and the reward event: nothing yet after about 2.9 s,
    // sent by about 3.1 s. The scene closes within a frame after that.
    Seconds(2.9f);
    EXPECT_EQ(Count("WinnerChallengeReward"), 0);
    Seconds(0.2f);
    EXPECT_EQ(Count("WinnerChallengeReward"), 1);
    Frames(1);
    EXPECT_FALSE(Scene::IsShow);
    EXPECT_TRUE(TopBar::ShowNewEventIndex.empty()) << "after the reward panel the whole list is emptied";
}

TEST_F(EventPagesTest, ClosingTheProgressPanelTakesOnlyItsIndexOutOfTheTopBarList) {
    SetProgress({Step(0, 100, 1)});
    // The index 1 is listed twice on purpose. Closing removes the first entry only, so {1, 2, 1}
    // becomes {2, 1}.
    TopBar::ShowNewEventIndex = {1, 2, 1};
    TopBarWinnerChallenge::WinnerChallenge_IsShow = true;
    ASSERT_GT(OpenAndWait(Scene::TypeWinner, 1), 0.0f);
    Winner().OnClickNamed("btn_ok");
    Frames(1);
    EXPECT_FALSE(Scene::IsShow);
    EXPECT_EQ(TopBar::ShowNewEventIndex, (std::vector<std::int32_t>{2, 1}));
    EXPECT_FALSE(TopBarWinnerChallenge::WinnerChallenge_IsShow);
}

TEST_F(EventPagesTest, ARewardPanelWithEveryStepCollectedOffersNothingAndClosesOnTheBackKey) {
    SetProgress({Step(100, 100, 1, true)});
    ASSERT_GT(OpenAndWait(Scene::TypeWinner, 2), 0.0f);
    EXPECT_EQ(Winner().stepIndex, -1);
    // Calls the collect step directly, because the back key takes the closing path when no step is
    // on offer. With index -1 it must send no coin event.
    Winner().Collect();
    Frames(1);
    EXPECT_EQ(Count("WinnerChallengeCollectCoin"), 0);
    BackKey();
    Frames(1);
    EXPECT_FALSE(Scene::IsShow);
}

TEST_F(EventPagesTest, TheShownBackgroundBlinksEveryTenthOfASecondOnTheRewardPanelAndHalfASecondOnProgress) {
    struct Case {
        std::int32_t panel;
        // Tied to the simulated frame length: the fifth frame must pass 0.1 s and the twenty-third
        // 0.5 s. Another frame length needs other counts.
        int framesBefore;  // frames that stay within the interval
    };
    for (const Case c : {Case{2, 4}, Case{1, 22}}) {
        SCOPED_TRACE(c.panel);
        SetProgress({Step(10, 10, 1)});
        ASSERT_GT(OpenAndWait(Scene::TypeWinner, c.panel), 0.0f);
        auto& page = Winner();
        // Two separate sprite objects, so that comparing pointers tells which background is shown.
        page.process_bg_1 = std::make_shared<engine::Sprite>();
        page.process_bg_2 = std::make_shared<engine::Sprite>();
        engine::Image* background = c.panel == 2 ? page.reward_bg.get() : page.process_bg.get();
        background->sprite = page.process_bg_1;
        // The frames spent on opening have already moved the timer, so it restarts here to make
        // the frame counts exact.
        page.delayBgToggleTime = 0.0f;
        Frames(c.framesBefore);
        EXPECT_EQ(background->sprite, page.process_bg_1);
        Frames(1);
        EXPECT_EQ(background->sprite, page.process_bg_2);
        // Closes the scene and lets it unload, so that the next case opens its own panel.
        Scene::Instance->OnClose();
        Frames(1);
    }
}
