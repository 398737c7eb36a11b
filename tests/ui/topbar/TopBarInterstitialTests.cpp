// The bar's interstitial timing: the idle offer through the ad manager on the stand-in network, and, over an
// ad that is always ready, the ban of an unknown media source, the hold of a spin series and the arrival offer
// that waits for the lobby's pop-up scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TopBarFixture.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/IClientState.h"
#include "app/services/IInterstitialAds.h"
#include "app/services/ServiceSlot.h"
#include "platform/ads/HeadlessAdsSdk.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/EventSystem.h"
#include "services/ads/IronSourceAdManager.h"
#include "ui/topbar/ITopBarEvents.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/ITopBarStores.h"

namespace topbartest {
namespace {

constexpr float kIdleSeconds = 5.0f;

// The zone reply as the configuration rule reads it: the client's stored one.
class StoredZone : public IClientState {
public:
    std::shared_ptr<ProtoMessage::JoinZoneResp> JoinZoneResp_N() const override { return ClientBase::JoinZoneResp_N; }
};

class InterstitialTest : public TopBarTest {
protected:
    void SetUp() override {
        TopBarTest::SetUp();
        ServiceSlot<IClientState>::Install(&client);
        ConfigSettingModel::instance = ConfigSettingModel::Parse(
            "<ConfigSetting><InterstitialsConfig LevelLimit=\"0\" Interval=\"0\" TotalTimes=\"10\" "
            "RemovePay=\"100\" AF_Source=\"Organic|Facebook Ads\">"
            "<InterstitialConfig Name=\"no_operating\" Pby=\"100\" Params=\"5\" />"
            "<InterstitialConfig Name=\"goto_lobby\" Pby=\"100\" Params=\"0\" />"
            "<InterstitialConfig Name=\"end_freespin\" Pby=\"100\" Params=\"0\" />"
            "</InterstitialsConfig></ConfigSetting>",
            "test");
        ASSERT_NE(ConfigSettingModel::instance, nullptr);
        UserModel::instance->AF_Source = "Organic";
        UserModel::instance->NeedNewUserGuide = false;
    }

    // A short touch on the coin icon.
    static void Touch() {
        ASSERT_TRUE(engine::EventSystem::PointerDown("CoinIma"));
        Frames(1);
        engine::EventSystem::PointerUp();
    }

    StoredZone client;
};

// The ad manager on the stand-in network, with its first interstitial loaded.
class IdleOfferTest : public InterstitialTest {
protected:
    void SetUp() override {
        InterstitialTest::SetUp();
        sdk = std::make_shared<ads::HeadlessAdsSdk>();
        ads::AdsSdk::Install(sdk);
        ClientBase::IsConfigSettingSetFromNet = true;
        manager = engine::GameObject::Create("Ads")->AddComponent<IronSourceAdManager>();
    }
    std::shared_ptr<ads::HeadlessAdsSdk> sdk;
    IronSourceAdManager* manager = nullptr;
};

TEST_F(IdleOfferTest, TheIdleOfferShowsAnAdAfterParamsSecondsWithoutATouch) {
    Started();
    Seconds(0.5f);
    ASSERT_TRUE(manager->IsInterstitialViewable()) << "the stand-in loaded the first interstitial";

    // A touch every three seconds keeps the offer back.
    for (int i = 0; i < 4; ++i) {
        Touch();
        Seconds(3.0f);
    }
    EXPECT_EQ(sdk->interstitialShows, 0);

    Seconds(kIdleSeconds - 3.0f - 0.1f);
    EXPECT_EQ(sdk->interstitialShows, 0);
    Seconds(0.2f);
    EXPECT_EQ(sdk->interstitialShows, 1);
    Frames(3);
    EXPECT_EQ(UserModel::instance->InterstitialTimesEveryday, 1) << "the stand-in closed it and it was counted";
    EXPECT_FALSE(ConfigSettingModel::IsInterstitialBan);
}

TEST_F(IdleOfferTest, AnIdleOfferRefusedByTheRuleStartsANewIdlePeriod) {
    Started();
    Seconds(0.5f);
    sdk->interstitialLoadFails = true;
    manager->SetIsInterstitialViewable(false);  // nothing ready: the rule says no
    Seconds(kIdleSeconds);
    EXPECT_EQ(sdk->interstitialShows, 0);
    EXPECT_LT(bar->showInterstitialDelay, 1.0f) << "counted again from 0";
}

// An interstitial that is always ready; the shows are counted.
class ReadyAds : public IInterstitialAds {
public:
    bool IsInterstitialViewable() const override { return true; }
    void InterstitialShow() override { ++shows; }
    int shows = 0;
};

class SpinningMachine : public ITopBarMachine {
public:
    bool IsSlotMachineDone() const override { return true; }
    bool IsInSpinSeries() const override { return spinning; }
    bool spinning = true;
};

class OpenScenes : public ITopBarStores, public ITopBarEvents {
public:
    bool IsStoreSpecialOpen() const override { return special; }
    bool IsStoreSpecialTimeLimitOpen() const override { return timeLimit; }
    bool IsLumoraEventsOpen() const override { return events; }
    bool special = false;
    bool timeLimit = false;
    bool events = false;
};

class ReadyAdTest : public InterstitialTest {
protected:
    void SetUp() override {
        InterstitialTest::SetUp();
        ServiceSlot<IInterstitialAds>::Install(&ads);
    }
    ReadyAds ads;
};

TEST_F(ReadyAdTest, AnUnknownSourceIsBannedAtTheFirstOfferAndNoRoutineAsksAgain) {
    UserModel::instance->AF_Source = "unknown";
    Started();
    Raise("SpinFreeEndEndTip");
    Frames(2);
    EXPECT_TRUE(ConfigSettingModel::IsInterstitialBan);
    EXPECT_EQ(ads.shows, 0);

    // Even a listed source now gets nothing for the rest of the run.
    UserModel::instance->AF_Source = "Organic";
    Raise("SpinFreeEndEndTip");
    Seconds(2 * kIdleSeconds);
    EXPECT_EQ(ads.shows, 0);
    EXPECT_FLOAT_EQ(bar->showInterstitialDelay, 0.0f) << "the idle count stopped";
}

TEST_F(ReadyAdTest, ASpinSeriesHoldsTheIdleOfferWithoutTouches) {
    SpinningMachine machine;
    ServiceSlot<ITopBarMachine>::Install(&machine);
    Started("GamePlay");
    Seconds(3 * kIdleSeconds);
    EXPECT_EQ(ads.shows, 0);
    machine.spinning = false;
    Seconds(kIdleSeconds + 0.1f);
    EXPECT_EQ(ads.shows, 1);
    ServiceSlot<ITopBarMachine>::Uninstall(&machine);
}

// A machine whose spin record the test sets: one plain spin, no series.
class OneSpinMachine : public ITopBarMachine {
public:
    bool IsSlotMachineDone() const override { return true; }
    std::shared_ptr<SpinEventData> MachineSpinEventData() const override { return spin; }
    std::shared_ptr<SpinEventData> spin = std::make_shared<SpinEventData>();
};

// The idle offer comes between spins: a spin whose reels turn, or whose big win is still to open, holds it however
// long it lasts without a touch; once the spin is over the idle time counts from 0.
TEST_F(ReadyAdTest, ASpinUnderWayHoldsTheIdleOffer) {
    OneSpinMachine machine;
    ServiceSlot<ITopBarMachine>::Install(&machine);
    Started("GamePlay");
    machine.spin->IsSpinning = true;
    Seconds(3 * kIdleSeconds);
    EXPECT_EQ(ads.shows, 0) << "the reels turn";
    machine.spin->IsSpinning = false;
    machine.spin->IsBigWinData = true;
    Seconds(2 * kIdleSeconds);
    EXPECT_EQ(ads.shows, 0) << "its big win is still to open";
    machine.spin->IsBigWinEffectComplete = true;
    Seconds(kIdleSeconds - 0.1f);
    EXPECT_EQ(ads.shows, 0);
    Seconds(0.2f);
    EXPECT_EQ(ads.shows, 1);
    ServiceSlot<ITopBarMachine>::Uninstall(&machine);
}

TEST_F(ReadyAdTest, WithoutAnIdleEntryOnlyTheIdleOfferIsOff) {
    ConfigSettingModel::instance->InterstitialsConfig->InterstitialConfig->erase(
        ConfigSettingModel::instance->InterstitialsConfig->InterstitialConfig->begin());
    Started();
    Seconds(2 * kIdleSeconds);
    EXPECT_EQ(ads.shows, 0);
    Raise("SpinFreeEndEndTip");
    Frames(2);
    EXPECT_EQ(ads.shows, 1) << "a named placement still shows";
}

TEST_F(ReadyAdTest, BackInTheLobbyTheArrivalOfferWaitsForThePopUpScenesToClose) {
    OpenScenes scenes;
    scenes.special = true;
    scenes.events = true;
    ServiceSlot<ITopBarStores>::Install(&scenes);
    ServiceSlot<ITopBarEvents>::Install(&scenes);
    // The lobby stands: the scene "Home" is loaded.
    engine::SceneManager::Register("Home", [](engine::GameObject&) {});
    engine::SceneManager::LoadSceneAsync("Home");
    TopBar::AutoShowInterstitial_placementID = "goto_lobby";
    Started();
    Seconds(3.0f);
    EXPECT_EQ(ads.shows, 0);
    scenes.special = false;
    Seconds(1.0f);
    EXPECT_EQ(ads.shows, 0) << "the events scene is still open";
    scenes.events = false;
    Frames(3);
    EXPECT_EQ(ads.shows, 1);
    EXPECT_EQ(TopBar::AutoShowInterstitial_placementID, "goto_lobby") << "the placement is kept";
    ServiceSlot<ITopBarStores>::Uninstall(&scenes);
    ServiceSlot<ITopBarEvents>::Uninstall(&scenes);
}

}  // namespace
}  // namespace topbartest
