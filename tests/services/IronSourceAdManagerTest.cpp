// The ad wrapper on the stand-in network: the once-per-run media-source decision, the interstitial's load,
// show and close, and the rewarded video's report.

#include <gtest/gtest.h>

#include <memory>

#include "ServicesTestSupport.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/services/IAudioService.h"
#include "platform/ads/HeadlessAdsSdk.h"
#include "services/ads/IronSourceAdManager.h"

namespace servicestest {
namespace {

// Runs the ad wrapper against a headless SDK whose switches the tests set and whose counters they
// read. The fixture installs the SDK, a music service that counts its calls and the list of
// approved media sources; only then does Start add the wrapper and run its first frame. From there
// a test sets the user's source, lets time pass in frames of 0.02 s and compares the SDK's load
// count with what the wrapper answers. Timing is part of what is checked, so an extra frame in a
// helper can break a test.
class CountingMusic : public IAudioService {
public:
    void MusicStop() override { ++stops; }
    void MusicPlay() override { ++plays; }
    int stops = 0;
    int plays = 0;
};

class IronSourceAdManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        sdk = std::make_shared<ads::HeadlessAdsSdk>();
        ads::AdsSdk::Install(sdk);
        // The slot gets the address of a fixture member, so the music counter lives as long as the
        // test object does.
        ServiceSlot<IAudioService>::Install(&music);
        Configure("<InterstitialsConfig AF_Source=\"Organic|Facebook Ads|googleadwords_int\" />");
        ClientBase::IsConfigSettingSetFromNet = true;
    }

    // Adds a new wrapper at each call and overwrites the manager field, so a test that calls it
    // again destroys the earlier one first.
    IronSourceAdManager& Start() {
        manager = root->AddComponent<IronSourceAdManager>();
        Frames(1);
        return *manager;
    }

    std::shared_ptr<ads::HeadlessAdsSdk> sdk;
    CountingMusic music;
    IronSourceAdManager* manager = nullptr;
};

TEST_F(IronSourceAdManagerTest, StartsTheNetworkWithTheBuildKeyAndBothUnitsAndInstallsItself) {
    Start();
    EXPECT_EQ(sdk->appKey, IronSourceAdManager::MediationAppKey());
    EXPECT_FALSE(sdk->appKey.empty());
    EXPECT_EQ(sdk->units, (std::vector<ads::AdUnit>{ads::AdUnit::RewardedVideo, ads::AdUnit::Interstitial}));
    EXPECT_TRUE(sdk->trackingNetworkState);
    // The manager implements both interfaces, and a base part may sit at another address than the
    // whole object; the casts compare like with like.
    EXPECT_EQ(&ServiceSlot<IInterstitialAds>::Get(), static_cast<IInterstitialAds*>(manager));
    EXPECT_EQ(&ServiceSlot<IRewardedVideos>::Get(), static_cast<IRewardedVideos*>(manager));
    // The app key must not reach the log. An empty key would be found at position 0 of any line,
    // so this check leans on the non-empty one above.
    for (const std::string& line : warnings) EXPECT_EQ(line.find(sdk->appKey), std::string::npos) << line;
}

TEST_F(IronSourceAdManagerTest, AnApprovedSourceLoadsTheFirstInterstitialTwoTenthsOfASecondAfterApproval) {
    Start();
    Seconds(1.0f);
    EXPECT_EQ(sdk->interstitialLoads, 0) << "no media source yet";
    EXPECT_FALSE(manager->IsRequestInterstitialValid());

    user().AF_Source = "Organic";
    Frames(1);
    EXPECT_TRUE(manager->IsRequestInterstitialValid());
    Frames(8);  // 0.18 s
    EXPECT_EQ(sdk->interstitialLoads, 0);
    // Eleven frames after the source was set make 0.22 s, just past the 0.2 s delay.
    Frames(2);
    EXPECT_EQ(sdk->interstitialLoads, 1);
    Frames(1);
    EXPECT_TRUE(manager->IsInterstitialViewable());
    EXPECT_FALSE(ConfigSettingModel::IsInterstitialBan);
}

TEST_F(IronSourceAdManagerTest, AnUnlistedSourceSetsTheBanAndNothingIsLoaded) {
    // A part of a listed name is not the name: "Facebook" is not "Facebook Ads".
    for (const char* source : {"Facebook", "Ads", "organic"}) {
        SCOPED_TRACE(source);
        // The ban is static: left over from the previous source, it would meet the expectation
        // below without any new decision.
        ConfigSettingModel::IsInterstitialBan = false;
        user().AF_Source = source;
        IronSourceAdManager& ads = Start();
        Seconds(2.0f);
        EXPECT_TRUE(ConfigSettingModel::IsInterstitialBan);
        EXPECT_FALSE(ads.IsRequestInterstitialValid());
        EXPECT_EQ(sdk->interstitialLoads, 0);
        EXPECT_TRUE(Warned("RequestInterstitialFirst : IsInterstitialBan : True "));
        // The frame lets the destroy take effect before the next round adds another wrapper to the
        // same root.
        engine::Object::Destroy(manager);
        Frames(1);
    }
}

TEST_F(IronSourceAdManagerTest, AShownInterstitialCountsOnceStopsAndResumesTheMusicAndLoadsTheNext) {
    user().AF_Source = "googleadwords_int";
    user().IsMusic = true;
    Start();
    Seconds(0.5f);
    ASSERT_TRUE(manager->IsInterstitialViewable());

    manager->InterstitialShow();
    // The ad is used up within the call itself, before any frame runs, so a second show cannot
    // count on it.
    EXPECT_FALSE(manager->IsInterstitialViewable());
    EXPECT_EQ(music.stops, 1);
    Frames(1);
    EXPECT_TRUE(manager->IsInterstitialViewing());
    Frames(1);
    EXPECT_FALSE(manager->IsInterstitialViewing());
    EXPECT_EQ(music.plays, 1);
    EXPECT_EQ(user().InterstitialTimesEveryday, 1);
    EXPECT_EQ(user().InterstitialShowTime, device.now);
    Seconds(3.0f);
    EXPECT_EQ(sdk->interstitialLoads, 1) << "the first load's 3-second hold kept the close's request back";
    // The first load went out at about 0.2 s and holds further ones back until about 3.2 s. The
    // close came at about 0.56 s, inside that hold; this request comes at about 3.56 s and goes
    // through.
    manager->RequestInterstitial(0.2f);  // as the interstitial gate asks when nothing is loaded
    Seconds(0.5f);
    EXPECT_EQ(sdk->interstitialLoads, 2);
}

// The idle offer asks for a load on every idle frame: with an ad ready each ask ends at once (and starts no
// routine), and an owner that cannot start one still says so.
TEST_F(IronSourceAdManagerTest, AskingWithAnAdReadyLoadsNothingAndAnInactiveOwnerStillSaysSo) {
    user().AF_Source = "Organic";
    Start();
    Seconds(0.5f);
    ASSERT_TRUE(manager->IsInterstitialViewable());
    for (int frame = 0; frame < 3; ++frame) {
        manager->RequestInterstitial(0.2f);
        Frames(1);
    }
    Seconds(0.5f);
    EXPECT_EQ(sdk->interstitialLoads, 1);

    // Deactivated and not destroyed, so the pointer is still valid for the call that follows.
    manager->gameObject()->SetActive(false);
    manager->RequestInterstitial(0.2f);
    EXPECT_TRUE(Warned("is inactive; the routine is not started"));
}

TEST_F(IronSourceAdManagerTest, ShowingWithNothingLoadedOnlyLogs) {
    Start();
    // No media source was set, so nothing has been loaded and the call has to end before it
    // reaches the SDK.
    manager->InterstitialShow();
    Frames(2);
    EXPECT_EQ(sdk->interstitialShows, 0);
    EXPECT_TRUE(Warned("IronSource InterstitialAvailability from native : False"));
}

TEST_F(IronSourceAdManagerTest, AFailedLoadIsTriedAgainTenSecondsLater) {
    sdk->interstitialLoadFails = true;
    user().AF_Source = "Organic";
    Start();
    Seconds(0.5f);
    EXPECT_EQ(sdk->interstitialLoads, 1);
    EXPECT_TRUE(Warned("IronSource IronSourceInterstitialAdLoadFailed : CODE : 509 ;; DESC : No ads to show"));
    // The load failed at about 0.2 s, so the retry is due at about 10.2 s. This stops at about 10
    // s, with the count still 1; one second more passes the mark.
    Seconds(9.5f);
    EXPECT_EQ(sdk->interstitialLoads, 1);
    Seconds(1.0f);
    EXPECT_EQ(sdk->interstitialLoads, 2);
}

TEST_F(IronSourceAdManagerTest, AClosedVideoIsReportedAsWatched) {
    int watched = 0;
    Dispatcher::Register("Svr_BonusVideo", Dispatcher::DispatchEventHandler(this, "watched", [&watched](auto) {
                             ++watched;
                             return std::shared_ptr<IEventData>();
                         }));
    bool finished = false;
    user().IsMusic = false;
    Start();
    Frames(1);
    ASSERT_TRUE(manager->IsVideoPlayable());
    // The static event data is a pointer, so it is tested before its field is read, and ASSERT
    // guards the later reads too.
    ASSERT_TRUE(ClientBase::BonusVideoEventData_N && ClientBase::BonusVideoEventData_N->IsVideoAvailable);
    manager->AdFinishedAction = [&finished](bool done) { finished = done; };

    manager->RewardedVideoPlayAd();
    EXPECT_FALSE(manager->IsVideoPlayable());
    Frames(1);
    EXPECT_TRUE(manager->IsVideoPlaying());
    Frames(3);
    EXPECT_FALSE(manager->IsVideoPlaying());
    EXPECT_TRUE(finished);
    EXPECT_TRUE(ClientBase::BonusVideoEventData_N->IsVideoViewed);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(music.stops + music.plays, 0) << "the music was off";
}

TEST_F(IronSourceAdManagerTest, AVideoClosedBeforeItsEndIsNotReportedAsWatched) {
    int closes = 0;
    Dispatcher::Register("Svr_BonusVideo", Dispatcher::DispatchEventHandler(this, "closed", [&closes](auto) {
                             ++closes;
                             return std::shared_ptr<IEventData>();
                         }));
    user().IsMusic = false;
    sdk->videoCompletes = false;
    Start();
    Frames(1);
    manager->RewardedVideoPlayAd();
    Frames(4);
    // The same event goes out whether or not the video ran to its end, so a listener has to read
    // IsVideoViewed before it grants anything.
    EXPECT_EQ(closes, 1) << "the listeners still hear of the close";
    EXPECT_FALSE(ClientBase::BonusVideoEventData_N->IsVideoViewed);
}

}  // namespace
}  // namespace servicestest
