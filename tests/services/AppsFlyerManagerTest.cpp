// The attribution wrapper on the stand-in network: the events and their common parameters, the media source from
// the conversion data, and the gift code of a deep link handed to the deep-link handler.

#include <gtest/gtest.h>

#include <memory>

#include "ServicesTestSupport.h"
#include "app/runtime/NativeMessageReceiver.h"
#include "app/services/ILobbyService.h"
#include "platform/attribution/HeadlessAttributionSdk.h"
#include "services/attribution/AppsFlyerManager.h"

namespace servicestest {
namespace {

// A lobby whose presence a test switches by hand; it starts open, so tests that do not care need
// no set-up.
class OpenLobby : public ILobbyService {
public:
    bool LobbyExists() const override { return open; }
    bool open = true;
};

class AppsFlyerManagerTest : public ServicesTest {
protected:
    // The manager's and the receiver's codes are static and outlive a test, so they are cleared
    // before the start as well as after the end. The network and the lobby are installed here
    // because the manager is only created later, in Start.
    void SetUp() override {
        ServicesTest::SetUp();
        AppsFlyerManager::ResetStatics();
        NativeMessageReceiver::ResetCodes();
        sdk = std::make_shared<attribution::HeadlessAttributionSdk>();
        attribution::AttributionSdk::Install(sdk);
        ServiceSlot<ILobbyService>::Install(&lobby);
    }
    void TearDown() override {
        ServicesTest::TearDown();
        AppsFlyerManager::ResetStatics();
        NativeMessageReceiver::ResetCodes();
    }

    // Adds the manager and runs two frames, in which its start-up work happens. Whatever it should
    // find there, such as the launch count, configuration or conversion data, must be set before
    // this call.
    AppsFlyerManager& Start() {
        manager = root->AddComponent<AppsFlyerManager>();
        Frames(2);
        return *manager;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : sdk->events) names.push_back(e.name);
        return names;
    }

    std::shared_ptr<attribution::HeadlessAttributionSdk> sdk;
    OpenLobby lobby;
    // Points to the component of the latest Start. It dangles once that component is destroyed, so
    // Start has to run again before it is used.
    AppsFlyerManager* manager = nullptr;
};

TEST_F(AppsFlyerManagerTest, TheFirstLaunchReportsItsStepsOnceWithTheCommonParametersInOrder) {
    Start();
    EXPECT_EQ(sdk->devKey, AppsFlyerManager::DevKey());
    EXPECT_EQ(sdk->appId, "com.quintaro.slots");
    EXPECT_EQ(sdk->customerUserId, "u-100");
    // Three seconds of loading give no event of their own, while ten give "loading_10s".
    ServiceSlot<IAttribution>::Get().Track_Loading(3);
    ServiceSlot<IAttribution>::Get().Track_Loading(10);
    // The second round must add nothing: the three steps are sent once however often they are
    // reported.
    for (int i = 0; i < 2; ++i) {
        ServiceSlot<IAttribution>::Get().Track_LoginSucess();
        ServiceSlot<IAttribution>::Get().Track_ClickSpin();
        ServiceSlot<IAttribution>::Get().Track_FirstSpinSuccess();
    }
    // "launch" comes from starting the manager; no test line asks for it.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"launch", "loading_10s", "loginsucess", "clickspin", "firstspinsuccess"}));

    std::vector<std::string> keys;
    for (const auto& [key, value] : sdk->events.front().values) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"af_param_1", "af_param_2", "af_param_3", "af_param_4", "af_param_5",
                                              "af_param_6", "af_param_7"}));
    // The list counts from 0 and the parameter names from 1, so v[2] is af_param_3, the user id.
    const attribution::EventValues& v = sdk->events.front().values;
    EXPECT_EQ(v[0].second, "3");
    EXPECT_EQ(v[2].second, "u-100");
    EXPECT_EQ(v[3].second, "device-7");
    EXPECT_EQ(v[4].second, "Handheld Pixel Test");
    EXPECT_EQ(v[5].second, "Android OS 13 / API-33");
    EXPECT_EQ(v[6].second, "NZ");
    EXPECT_TRUE(Warned("AppsFlyerTrack Loading_10s params af_param_1:3-"));
}

TEST_F(AppsFlyerManagerTest, LaterLaunchesSendOnlyTheUngatedEvents) {
    // From the second launch the first-launch steps are held back: neither "launch" nor the login
    // event appears, though login is reported below.
    user().LaunchCount = 2;
    Start();
    manager->Track_LoginSucess();
    manager->Track_Rewardedvideo();
    manager->Track_RateUs();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"rewardedvideo", "rateus"}));
}

TEST_F(AppsFlyerManagerTest, LevelAndPriceEventsFollowTheConfiguration) {
    // The level list has a word and a repeat in it. "x" is dropped and the second 10 ignored,
    // which leaves 5 and 10.
    Configure(
        "<Track><AF><Price Enable=\"true\" Name=\"price_\" />"
        "<Level Enable=\"true\" Name=\"level_\" Values=\"5,10,x,10\" /></AF></Track>");
    Start();
    // Levels 4 and 11 lie just outside the list and send nothing; a level must match an entry, not
    // merely pass it.
    for (int level : {4, 5, 10, 11}) manager->Track_Level(level);
    // The event name carries the price in hundredths, so 4.99 becomes "price_499" with no decimal
    // point.
    manager->Track_Price(4.99);
    // One purchase sends two events: "af_purchase" and one named with the same text that
    // af_param_5 carries in the first test.
    manager->TrackIAP("4.99", "1", "coins_1");
    EXPECT_EQ(manager->Track_Levels, (std::vector<std::int32_t>{5, 10}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"launch", "level_5", "level_10", "price_499", "af_purchase",
                                                      "Handheld Pixel Test"}));
}

TEST_F(AppsFlyerManagerTest, TheConversionDataSetsTheMediaSource) {
    struct Case {
        const char* sentence;
        const char* data;
        int launch;
        const char* before;
        const char* after;
    };
    // Launches 5 and 6 sit on either side of the limit: at 5 "Organic" gives way to "y", at 6 it
    // stays. The status is compared without regard to case, and for an organic install the media
    // source "x" is ignored.
    const Case cases[] = {
        {"a paid install names its source", R"({"af_status":"Non-organic","media_source":"Facebook Ads"})", 1, "",
         "Facebook Ads"},
        {"organic in any case is organic", R"({"af_status":"ORGANIC","media_source":"x"})", 1, "", "Organic"},
        {"a known source is kept from the sixth launch", R"({"af_status":"Non-organic","media_source":"y"})", 6,
         "Organic", "Organic"},
        {"the first five launches replace it", R"({"af_status":"Non-organic","media_source":"y"})", 5, "Organic", "y"},
        {"text that is not JSON leaves Organic", "not json", 1, "", "Organic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        user().LaunchCount = c.launch;
        user().AF_Source = c.before;
        // Set before Start, since the conversion data is answered while the manager starts.
        sdk->conversionData = c.data;
        Start();
        EXPECT_EQ(user().AF_Source.value_or(""), c.after);
        // Destruction takes effect at the end of a frame, so one is run before the next case adds
        // a new manager; otherwise two would be alive on the same root.
        engine::Object::Destroy(manager);
        Frames(1);
    }
}

TEST_F(AppsFlyerManagerTest, ConversionDataIsLoggedWithItsValuesMasked) {
    sdk->conversionData = R"({"af_status":"Non-organic","media_source":"m","campaign":"secret-123"})";
    Start();
    // The install status stays readable in the log, while the campaign keeps its key and has its
    // value replaced by stars.
    EXPECT_TRUE(Warned(R"("af_status":"Non-organic")"));
    EXPECT_TRUE(Warned(R"("campaign":"***")"));
    EXPECT_FALSE(Warned("secret-123"));
}

TEST_F(AppsFlyerManagerTest, ADeepLinkGiftCodeReachesTheDeepLinkHandlerOnceTheLobbyIsThere) {
    auto* receiver = root->AddComponent<NativeMessageReceiver>();
    ASSERT_NE(receiver, nullptr);
    lobby.open = false;
    Start();
    sdk->OpenWithLink(R"({"deep_link_value":"x","GiftCode":"GIFT-42"})");
    // The code is held in the manager's static field as soon as the link arrives, and waits there
    // for the lobby.
    EXPECT_EQ(AppsFlyerManager::Giftcode, "GIFT-42");
    Seconds(3.0f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "") << "no lobby yet";
    lobby.open = true;
    // Half a second is enough after a wait of three, so the manager must keep looking for the
    // lobby and not check just once.
    Seconds(0.5f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "GIFT-42");
    EXPECT_TRUE(Warned("AppsFlyerManager onAppOpenAttribution item GiftCode ***"));
}

TEST_F(AppsFlyerManagerTest, AGiftCodeTheHandlerWouldRefuseIsNotHandedOn) {
    root->AddComponent<NativeMessageReceiver>();
    Start();
    // The value holds "&giftcode=B", which would read as a second parameter if it were placed in a
    // link's query. The lobby is open here, so the empty result comes from the refusal and not
    // from waiting.
    sdk->OpenWithLink(R"({"giftcode":"A&giftcode=B"})");
    Seconds(3.0f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "");
}

}  // namespace
}  // namespace servicestest
