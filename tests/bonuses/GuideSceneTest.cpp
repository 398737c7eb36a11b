// The guide scene: which dialog each GuideType shows, the update prompt's forced and optional layouts, the
// purchasing dots and their end, the bankrupt collect and the plain purchasing error.

#include "BonusesTestSupport.h"

#include <string>

#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/replies/Svr_BonusBankruptEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "bonuses/BonusScenes.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "store/purchase/IAPManager.h"

using namespace bonusestest;

namespace {

class GuideSceneTest : public BonusesTest {
protected:
    void SetUp() override {
        BonusesTest::SetUp();
        engine::SceneManager::Register(BonusScenes::GuideScene, &BonusScenes::BuildGuide);
        // The flag is static, and the purchasing case raises it. It is lowered at both ends, so a
        // case that stops early cannot leave a purchase in progress for the next one.
        AppUtilities::IAPManager::IsPurchasing = false;
        // Watching starts before any dialog opens, because a bankrupt dialog without a reward
        // dispatches its end while opening.
        bus.Watch({"BankruptEffectEnd", "Svr_ChipsUpdate", "PurchasingEnd", "UnloadAndGC"});
    }
    void TearDown() override {
        AppUtilities::IAPManager::IsPurchasing = false;
        BonusesTest::TearDown();
    }

    // The type and parameters go to the service first and the scene is shown after that, since the
    // scene picks its dialog from them as it starts.
    static void Open(const std::string& type, const std::string& params = {}) {
        ServiceSlot<IGuideService>::Get().ShowGuide(true, type, params);
        Show(BonusScenes::GuideScene);
        Frames(1);
    }
    static GuideControllers& Guide() { return *GuideControllers::Instance; }
    static bool SceneOpen() { return GuideControllers::Instance != nullptr; }
    // The bankrupt dialog takes its reward from this stored reply. A case that opens the dialog
    // without calling this gets the immediate end instead.
    static void StoreBankruptReward() {
        auto chips = std::make_shared<Svr_ChipsUpdateEventData>();
        chips->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        chips->UpdateChipsResp_N->changeChips = 50000;
        ClientBase::Svr_BonusBankruptEventData_N = std::make_shared<Svr_BonusBankruptEventData>();
        ClientBase::Svr_BonusBankruptEventData_N->Svr_ChipsUpdateEventData_N = chips;
    }
};

TEST_F(GuideSceneTest, EachTypeShowsItsOwnDialogAndOnlyThatOne) {
    struct Case {
        const char* type;
        // A pointer to member lets the table name a dialog before any scene exists; it is applied
        // to whichever instance is open at the time.
        engine::Ref<engine::GameObject> GuideControllers::*dialog;
        float wait;
    };
    const Case cases[] = {
        {GuideControllers::TypeFacebookLogin, &GuideControllers::FacebookConnectRect, 0.0f},
        {GuideControllers::TypeFacebookLoginError, &GuideControllers::FacebookLoginErrorRect, 0.0f},
        {GuideControllers::TypeBankrupt, &GuideControllers::BankruptRect, 0.0f},
        {GuideControllers::TypeClientUpdate, &GuideControllers::ClientUpdateRect, 2.1f},
        {GuideControllers::TypePurchasing, &GuideControllers::PurchasingRect, 0.0f},
        {GuideControllers::TypePurchasingError, &GuideControllers::PurchasingErrorRect, 0.0f},
    };
    // Without a stored reward the bankrupt type would end at once and show no dialog.
    StoreBankruptReward();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Open(c.type, "1#4471#A new version");
        Seconds(c.wait);
        ASSERT_TRUE(SceneOpen());
        // All six dialogs are checked for each type. The comparison of addresses is true just for
        // the table entry being tried, so exactly one may be visible.
        for (const Case& other : cases) EXPECT_EQ(Shown((Guide().*other.dialog).get()), &other == &c) << other.type;
        EXPECT_TRUE(Shown(Guide().bgMaskIma->gameObject()));
        Guide().Close();
        // Close is called directly here instead of through a dialog's own button, so the flag is
        // lowered by hand before the next type opens.
        GuideControllers::IsGuideShow = false;
        Frames(2);
    }
}

TEST_F(GuideSceneTest, InvitationGroupsTheBonusAndTheBankruptDialogShowsPlainDigits) {
    Open(GuideControllers::TypeFacebookLogin);
    EXPECT_EQ(Guide().FacebookBonusAmountTex->text, "50,000 COINS");
    Guide().OnFacebookConnectClose();
    Frames(2);
    EXPECT_FALSE(GuideControllers::IsGuideShow);

    StoreBankruptReward();
    Open(GuideControllers::TypeBankrupt);
    // The zone reply and the stored reward both hold 50000, so this checks the format and not
    // which of the two is read.
    EXPECT_EQ(Guide().BankruptBonusAmountTex->text, "50000");
}

TEST_F(GuideSceneTest, ForcedUpdateShowsOnlyUpdateCentredAndIgnoresTheBackKey) {
    // The parts are split at '#': 2 makes the update forced, 4471 is the version and the third is
    // the text. The fourth part, "now", is dropped.
    Open(GuideControllers::TypeClientUpdate, "2#4471#Please update#now");
    Seconds(1.9f);
    EXPECT_FALSE(Shown(Guide().ClientUpdateRect.get())) << "the prompt waits 2 s";
    Seconds(0.2f);
    ASSERT_TRUE(Shown(Guide().ClientUpdateRect.get()));
    EXPECT_TRUE(Shown(Guide().ClientUpdateUpdateRect->gameObject()));
    EXPECT_FALSE(Shown(Guide().ClientUpdateLaterRect->gameObject()));
    // With Later hidden, Update moves to the middle at x 0; the optional layout puts the two at
    // 185 and -185.
    EXPECT_EQ(Guide().ClientUpdateUpdateRect->anchoredPosition.x, 0.0f);
    EXPECT_EQ(Guide().ClientUpdateUpdateRect->anchoredPosition.y, 94.0f);
    EXPECT_EQ(Guide().ClientUpdateTex->text, "Please update") << "only the first three parts are read";
    EXPECT_EQ(Guide().ClientUpdateVsersion, 4471);

    engine::Application::PressBackKey();
    Frames(2);
    EXPECT_TRUE(SceneOpen());
    EXPECT_TRUE(GuideControllers::IsGuideShow);
}

TEST_F(GuideSceneTest, OptionalUpdateShowsBothButtonsAndLaterCloses) {
    Open(GuideControllers::TypeClientUpdate, "1#4471#Update?");
    Seconds(2.1f);
    EXPECT_EQ(Guide().ClientUpdateUpdateRect->anchoredPosition.x, 185.0f);
    EXPECT_TRUE(Shown(Guide().ClientUpdateLaterRect->gameObject()));
    EXPECT_EQ(Guide().ClientUpdateLaterRect->anchoredPosition.x, -185.0f);
    Guide().OnClientUpdateLater();
    Frames(2);
    EXPECT_FALSE(SceneOpen());
    EXPECT_FALSE(GuideControllers::IsGuideShow);
}

TEST_F(GuideSceneTest, UpdateParametersOfFewerThanThreePartsCloseAtOnce) {
    Open(GuideControllers::TypeClientUpdate, "1#4471");
    Frames(1);
    EXPECT_FALSE(SceneOpen());
    EXPECT_FALSE(GuideControllers::IsGuideShow);
}

TEST_F(GuideSceneTest, PurchasingDotsCycleAndEndAtTheWrapOnceNoPurchaseIsInProgress) {
    AppUtilities::IAPManager::IsPurchasing = true;
    Open(GuideControllers::TypePurchasing);
    // A step of 0.1 s is 4.5 frames, so the 60 frames below see about thirteen changes of text,
    // more than the seven of one full cycle.
    Guide().PurchasingTexDelaySet = 0.1f;
    std::vector<std::string> texts;
    // The frame limit ends the loop even if the dots never change. A text is kept when it differs
    // from the last one, so the list holds steps and not frames.
    for (int frame = 0; frame < 60 && SceneOpen(); ++frame) {
        Frames(1);
        if (SceneOpen() && (texts.empty() || texts.back() != Guide().PurchasingText->text))
            texts.push_back(Guide().PurchasingText->text);
    }
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Contacting Store.");
    EXPECT_EQ(texts[5], "Contacting Store......");
    EXPECT_EQ(texts[6], "Contacting Store");
    // The texts have already passed the wrap at index 6, so an end sent without regard to the
    // purchase would have been counted by now.
    EXPECT_EQ(bus.Count("PurchasingEnd"), 0) << "a purchase still in progress keeps the indicator";

    AppUtilities::IAPManager::IsPurchasing = false;
    std::string last;
    for (int frame = 0; frame < 60 && bus.Count("PurchasingEnd") == 0; ++frame) {
        // The text is read before the frame runs, so when the event arrives this still holds what
        // was on screen just before it.
        last = Guide().PurchasingText->text;
        Frames(1);
    }
    EXPECT_EQ(last, "Contacting Store") << "dispatched at the wrap";
    Frames(2);
    EXPECT_FALSE(SceneOpen());
    EXPECT_FALSE(GuideControllers::IsGuideShow);
}

TEST_F(GuideSceneTest, BankruptCollectFliesThenShowsTheCoinsAndEnds) {
    StoreBankruptReward();
    Open(GuideControllers::TypeBankrupt);
    const float pressed = engine::Time::unscaledTime();
    Guide().OnBankruptCollect();
    // The second press falls in the same frame as the first and must have no effect: both events
    // are counted once below.
    Guide().OnBankruptCollect();
    Seconds(4.2f);
    ASSERT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    // The coins are raised 1.4 s after the press, while the dialog is still open; the end follows
    // at 4 s and takes the scene with it.
    EXPECT_NEAR(bus.First("Svr_ChipsUpdate") - pressed, 1.4f, 0.1f);
    EXPECT_EQ(bus.Count("BankruptEffectEnd"), 1);
    EXPECT_NEAR(bus.First("BankruptEffectEnd") - pressed, 4.0f, 0.1f);
    EXPECT_FALSE(SceneOpen());
    EXPECT_FALSE(GuideControllers::IsGuideShow);
}

TEST_F(GuideSceneTest, BankruptWithoutARewardEndsAtOnceShowingNothing) {
    Open(GuideControllers::TypeBankrupt);
    Frames(1);
    EXPECT_EQ(bus.Count("BankruptEffectEnd"), 1);
    EXPECT_FALSE(Shown(Guide().BankruptRect.get()));
}

TEST_F(GuideSceneTest, PurchasingErrorWithoutAnActiveCheckShowsThePlainNoticeAndBackKeyCloses) {
    auto check = std::make_shared<PurchasingProblemsEventData>();
    check->CUCheckResp_N = std::make_shared<ProtoMessage::CUCheckResp>();
    check->TimeLeft = std::chrono::seconds(90);
    ClientBase::PurchasingProblemsEventData_N = check;  // active, but no configured notice
    Open(GuideControllers::TypePurchasingError);
    EXPECT_TRUE(Shown(Guide().PurchasingErrorRect.get()));
    // The back key closes this dialog, whereas the forced update ignores it.
    engine::Application::PressBackKey();
    Frames(2);
    EXPECT_FALSE(SceneOpen());
    EXPECT_FALSE(GuideControllers::IsGuideShow);
}

}  // namespace
