// The bottom bar's video-bonus button against the ad manager on the headless ad network: who is offered it, its
// slide timings, the press that plays the video, the claim and the collect.

#include "app/configrecords/VideoBonusConfig.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "platform/ads/HeadlessAdsSdk.h"
#include "platform/engine/objects/Transform.h"
#include "services/ads/IronSourceAdManager.h"
#include "tests/slots/scene/BottomBarFixture.h"

namespace bottombartest {
namespace {

// Drives the bottom bar's video button by raising server events and letting frames or seconds
// pass, then reads the bar's objects, the headless SDK's show count and the events recorded in
// `sent`. SetUp builds a player who qualifies for the offer and attaches the bar last, so a test
// begins from an offer that would be made and changes the one condition it is about. The static
// BonusVideoEventData_N links the steps: its place says which button the video belongs to, and its
// viewed flag waits there for the claim.
class BottomBarVideoTest : public BottomBarTest {
protected:
    void SetUp() override {
        BottomBarTest::SetUp();
        sdk = std::make_shared<ads::HeadlessAdsSdk>();
        // Installed before the ad manager component is created, so the manager finds the headless
        // SDK whenever it first looks for one.
        ads::AdsSdk::Install(sdk);
        UserModel::instance->IsMusic = false;
        config = std::make_shared<VideoBonusConfig>();
        config->MinLogindays = 2;
        config->IsShow_GamePlay = true;
        config->StaySeconds_GamePlay = 5.0f;
        config->SpaceSeconds_GamePlay = 30.0f;
        ConfigSettingModel::instance->VideoBonusConfig = config;
        // Three login days against a minimum of two, with two bonuses left, match the "an offer"
        // row of the table test below.
        zone->login_days = 3;
        zone->vedio_bonus_left_count = 2;
        ads = engine::GameObject::Create("Ads")->AddComponent<IronSourceAdManager>();
        Frames(2);
        // Stops here if no video is ready; otherwise the press tests would fail for a reason that
        // has nothing to do with the bar.
        ASSERT_TRUE(ads->IsVideoPlayable());
        Attach();
    }

    // Reads whether the container is active, not whether it moves: it is also true while the
    // button rests at x = 0.
    bool Sliding() const { return bar->BonusVideoContainer->gameObject()->activeSelf(); }
    float X() const { return bar->BonusVideoContainer->transform()->localPosition().x; }

    std::shared_ptr<ads::HeadlessAdsSdk> sdk;
    std::shared_ptr<VideoBonusConfig> config;
    IronSourceAdManager* ads = nullptr;
};

TEST_F(BottomBarVideoTest, OnlyANonPayingPlayerWithEnoughLoginDaysIsOffered) {
    struct Case {
        const char* sentence;
        bool paying;
        int loginDays, left;
        bool area, button;
    };
    // Area and button are separate results: a player with no bonus left keeps the area but loses
    // the button, while a paying or too new player loses both.
    const Case cases[] = {
        {"a paying player", true, 3, 2, false, false},
        {"fewer login days than asked", false, 1, 2, false, false},
        {"no bonus left today", false, 3, 0, true, false},
        {"an offer", false, 3, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Hidden before each case, so an area found active was shown by this case's event and not
        // left over from the one before.
        bar->BonusVideoGo->SetActive(false);
        zone->is_pay_user = c.paying;
        zone->login_days = c.loginDays;
        zone->vedio_bonus_left_count = c.left;
        Raise("Svr_BonusVideoEnable");
        EXPECT_EQ(bar->BonusVideoGo->activeSelf(), c.area);
        EXPECT_EQ(bar->IsBonusVideoEnbale, c.button);
        EXPECT_EQ(Pressable(bar->BonusVideoBtn), c.button);
        if (c.area) {
            EXPECT_EQ(Sliding(), c.button);
        }
    }
}

TEST_F(BottomBarVideoTest, TheButtonSlidesInAtOnceStaysFiveSecondsAndComesBackThirtySecondsLater) {
    // The checks below fall at about 1.1, 4.9, 5.3, 6.9, 28.9 and 30.1 seconds after this event,
    // on either side of the 5 s stay and the 30 s spacing.
    Raise("Svr_BonusVideoEnable");
    Frames(2);
    EXPECT_TRUE(Sliding());
    Seconds(1.1f);
    EXPECT_NEAR(X(), 0.0f, 0.01f) << "in after its 1 s slide";
    Seconds(3.8f);
    EXPECT_NEAR(X(), 0.0f, 0.01f) << "still shown before its 5 s";
    Seconds(0.4f);
    EXPECT_NE(X(), 0.0f) << "sliding out about 5 s after it came in";
    Seconds(1.6f);
    EXPECT_FALSE(Sliding()) << "hidden 1.4 s after the slide-out started";
    EXPECT_NEAR(X(), -BottomBar::VideoSlideOutX, 0.01f);
    Seconds(22.0f);
    EXPECT_FALSE(Sliding());
    Seconds(1.2f);
    EXPECT_TRUE(Sliding()) << "the next slide-in, 30 s after the previous one began";
}

TEST_F(BottomBarVideoTest, ThePortraitBarSlidesItsButtonOutToTheOtherSide) {
    // The bar from SetUp goes first, and a frame passes, so that the vertical bar alone is left to
    // answer the event.
    engine::GameObject::Destroy(container);
    Frames(1);
    BottomBar& portrait = Attach(BottomBar::TypeVertical);
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    // A ratio of 0.5 gives -361 / 0.5 = -722. At 1 or above the offset stays -361, and the test
    // for a positive ratio also keeps a zero from being divided by.
    const float infoX = ratio > 0.0f && ratio < 1.0f ? -361.0f / ratio : -361.0f;
    EXPECT_NEAR(portrait.SlotInfoBtn->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.x, infoX,
                0.01f);
    // The bar is already attached, but the configuration is a shared object, so the shorter stay
    // still applies to the offer raised next.
    config->StaySeconds_GamePlay = 1.0f;
    Raise("Svr_BonusVideoEnable");
    Seconds(4.0f);
    EXPECT_NEAR(X(), BottomBar::VideoSlideOutX, 0.01f);
}

TEST_F(BottomBarVideoTest, APressPlaysTheVideoAndTheWatchedVideoIsClaimed) {
    Raise("Svr_BonusVideoEnable");
    Frames(2);
    bar->BonusVideoBtn->Press();
    EXPECT_EQ(sdk->videoShows, 1);
    EXPECT_EQ(ClientBase::BonusVideoEventData_N->VideoViewedPlace.value_or(""), BottomBar::VideoPlace);
    Seconds(0.5f);
    EXPECT_FALSE(ClientBase::BonusVideoEventData_N->IsVideoViewed) << "the watched video is taken for its claim";
    Seconds(1.5f);
    EXPECT_FALSE(Sliding()) << "the press slid the button out";
}

TEST_F(BottomBarVideoTest, APressWithoutAPlayableVideoChangesNothing) {
    Raise("Svr_BonusVideoEnable");
    // Turned off only after the offer was made, so the press itself has to notice that no video
    // can be played.
    ads->SetIsVideoPlayable(false);
    bar->BonusVideoBtn->Press();
    Frames(2);
    EXPECT_EQ(sdk->videoShows, 0);
    // A refused press must leave no place behind, because the place decides whether the bar treats
    // a later reward as its own.
    EXPECT_FALSE(ClientBase::BonusVideoEventData_N->VideoViewedPlace.has_value());
}

TEST_F(BottomBarVideoTest, TheRewardFliesFromTheButtonAndItsCoinsFollowAfterOnePointSixSeconds) {
    Raise("Svr_BonusVideoEnable");
    // Set by hand in place of a press; the last test shows that a reward for another place is
    // ignored.
    ClientBase::BonusVideoEventData_N->VideoViewedPlace = BottomBar::VideoPlace;
    auto reward = std::make_shared<Svr_BonusVideoEventData>();
    reward->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    ClientBase::Svr_BonusVideoEventData_N = reward;
    zone->vedio_bonus_left_count = 0;  // the last one of the day
    // Cleared so that the counts below cover only what the collect event sets off, not the offer
    // raised above.
    sent.Clear();
    Raise("Svr_BonusVideoCollect");
    Frames(2);  // a frame's wait, then the events' delivery
    EXPECT_EQ(sent.Count("Svr_BonusVideoEnable"), 1);
    auto flight = sent.Last<CoinGetEffectEventData>("BonusVideoCollect");
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->StartPosition.x, bar->CoinGetEffectVideoStartPlaceHolder->transform()->position().x);
    EXPECT_FALSE(bar->IsBonusVideoEnbale) << "the re-evaluation before the flight removed the button";
    EXPECT_FALSE(Sliding());
    Seconds(1.5f);
    EXPECT_EQ(sent.Count("Svr_ChipsUpdate"), 0);
    Seconds(0.1f);
    ASSERT_EQ(sent.Count("Svr_ChipsUpdate"), 1);
    EXPECT_TRUE(sent.Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate")->IsAmountAddEffect);
}

TEST_F(BottomBarVideoTest, VideosAndRewardsOfTheLobbysButtonAreIgnored) {
    ClientBase::BonusVideoEventData_N->VideoViewedPlace = "BottomBar_Home";
    ClientBase::BonusVideoEventData_N->IsVideoViewed = true;
    Raise("Svr_BonusVideo");
    Raise("Svr_BonusVideoCollect");
    // Two seconds outlast the 1.6 s coin delay, so a late reaction would be caught as well. The
    // viewed flag must survive, since it still belongs to the other button's claim.
    Seconds(2.0f);
    EXPECT_TRUE(ClientBase::BonusVideoEventData_N->IsVideoViewed);
    EXPECT_EQ(sent.Count("BonusVideoCollect"), 0);
}

}  // namespace
}  // namespace bottombartest
