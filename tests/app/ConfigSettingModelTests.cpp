/*
 * Drives the XML configuration tree through its whole life: loading the built-in copy, look-ups by
 * code or name, replacement by a downloaded document, and the decision whether an interstitial may
 * be shown. The tests share one static tree, ConfigSettingModel::instance, which a fixture either
 * swaps for a small parsed document or leaves to be loaded on the first Instance() call. Two
 * further fixtures build on the basic one and install fakes in the service slots, so clock,
 * player, ads and client state come from test members. Their set-up runs the base set-up first and
 * then fills the slots, and what the code did is read back from captured log lines and counters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "LocalHttpServer.h"
#include "StorageTestSupport.h"
#include "app/config/ConfigSettingModel.h"
#include "app/config/NetConfigSettingManager.h"
#include "app/config/ZTestDeviceSetting.h"
#include "app/player/SerializerHelper.h"
#include "app/player/Storage.h"
#include "app/player/UserModel.h"
#include "app/services/IInterstitialAds.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/objects/GameObject.h"
#include "protocol/ProtoMessages.h"
#include "tests/app/FakeDevice.h"

namespace {

using storagetest::ModelTest;
using storagetest::TempFolder;

// The stored zone reply with the two values the interstitial decision reads.
std::shared_ptr<ProtoMessage::JoinZoneResp> Zone(double totalPay, std::int32_t gameLevel) {
    // The message is held by shared pointer so that a test can also reset it, which stands for a
    // player who has not joined a zone.
    auto zone = std::make_shared<ProtoMessage::JoinZoneResp>();
    zone->total_pay = totalPay;
    zone->game_level = gameLevel;
    return zone;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test has to come first: with a shorter text the unsigned subtraction would wrap
    // round and compare would throw std::out_of_range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class ConfigSettingModelTest : public ModelTest {
protected:
    // Bypasses SetFromNet, so no client is notified. The method returns void because ASSERT_TRUE
    // needs that, and a failed assertion leaves only this helper, not the calling test.
    void Use(const std::string& xml) {
        ConfigSettingModel::instance = SerializerHelper::Deserialize<ConfigSetting>(xml);
        ASSERT_TRUE(ConfigSettingModel::instance) << xml;
    }
};

TEST_F(ConfigSettingModelTest, BuiltInCopyFillsEverySection) {
    // No tree is assigned beforehand, so this call has to load the built-in copy itself.
    const auto tree = ConfigSettingModel::Instance();
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->BundleManifest && tree->SlotMachinesConfig && tree->PromotesConfig && tree->LumoraEventsConfig &&
                tree->WinnerChallengesConfig && tree->JackpotsConfig && tree->VizozozuvSlotConfig &&
                tree->DozoduzaSlotConfig && tree->ServerConfig && tree->ClientUpdateConfig && tree->CacheConfig &&
                tree->FacebookLoginGuide && tree->RateUsGuide && tree->Bankrupt && tree->VideoBonusConfig &&
                tree->ShareConfig && tree->InterstitialsConfig && tree->Track && tree->S3Config_UserLog &&
                tree->NotificationsConfig);
    EXPECT_TRUE(tree->Track->AF && tree->Track->AF->Price && tree->Track->AF->Level);
    // Every machine takes the default row's versions under its own code.
    for (const int code : {1, 44, 86}) {
        const auto machine = ConfigSettingModel::SlotMachineConfigGet(code);
        ASSERT_TRUE(machine) << code;
        // Code 44, for example, gives Version 44, while the download version 1 and the client
        // version 4400 come from the default row.
        EXPECT_EQ(machine->Version, code);
        EXPECT_EQ(machine->MachineDownloadVersion, 1) << code;
        EXPECT_EQ(machine->MinClientVersion, 4400) << code;
    }
    for (const char* name :
         {"WheelSaleOffer", "FirstOffer", "WelcomeOffer", "BankruptOffer", "StoreSpecialTimeLimit_Festival",
          "StoreSpecialTimeLimit_Feature", "StoreSpecialTimeLimit_Wheel"}) {
        EXPECT_TRUE(ConfigSettingModel::PromoteConfigGet(name)) << name;
    }
    for (const char* name :
         {"LumoraEventNewSlot", "LumoraEventNewApp", "LumoraEventPurchasingProblems", "LumoraEventSpinCollectChallenge",
          "LumoraEventLuckyEggsChallenge", "LumoraEventLumoraChallenge"}) {
        EXPECT_TRUE(ConfigSettingModel::LumoraEventConfigGet(name)) << name;
    }
    EXPECT_TRUE(ConfigSettingModel::WinnerChallengeConfigGet("WinnerChallengeNewEvent"));
    EXPECT_TRUE(ConfigSettingModel::JackpotConfigExist(21));
    EXPECT_TRUE(ConfigSettingModel::GetInterstitialConfig("close_bigwin"));
    EXPECT_TRUE(ConfigSettingModel::GetInterstitialConfig("no_operating"));
    const auto daily = ConfigSettingModel::NotificationConfigGet("DailyBonus");
    ASSERT_TRUE(daily && daily->Content);
    EXPECT_EQ(daily->Content->size(), 2u);
    // The built-in copy keeps the user-log upload off.
    EXPECT_FALSE(tree->S3Config_UserLog->IsUpload);
    // Comparing shared pointers compares addresses, so this proves that a later call hands back
    // the same tree and does not load it again.
    EXPECT_EQ(ConfigSettingModel::Instance(), tree);

    const auto devices = ZTestDeviceSetting::Instance();
    EXPECT_TRUE(devices->DeviceGetUUID("lumora-test-device-0001"));
    // Device ids match by exact case, and an absent id matches nothing.
    EXPECT_FALSE(devices->DeviceGetUUID("LUMORA-TEST-DEVICE-0001"));
    EXPECT_FALSE(devices->DeviceGetUUID(std::nullopt));
}

TEST_F(ConfigSettingModelTest, MissingOrDamagedBuiltInCopyGivesAnEmptyTree) {
    TempFolder assets;
    // The assets root must point at the empty folder before the first Instance() call, because a
    // tree that is already loaded would simply be returned.
    engine::Resources::SetAssetsRoot(assets.str());
    const auto empty = ConfigSettingModel::Instance();
    // A missing document still gives a non-null tree with null sections, so callers test the
    // sections and not the tree.
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->SlotMachinesConfig);
    EXPECT_FALSE(ConfigSettingModel::SlotMachineConfigGet(1));
    EXPECT_FALSE(ConfigSettingModel::PromoteConfigGet("FirstOffer"));
    EXPECT_FALSE(ConfigSettingModel::JackpotConfigExist(21));
    EXPECT_FALSE(ZTestDeviceSetting::Instance()->DeviceGetUUID("lumora-test-device-0001"));

    std::filesystem::create_directories(assets.path() / "Data");
    // The text has two defects, no closing root tag and a non-numeric MinChip; the expected log
    // names only the first. The temporary stream is closed at the end of this statement, so the
    // file is complete before it is read.
    std::ofstream(assets.path() / "Data" / "ConfigSetting.xml") << "<ConfigSetting><Bankrupt MinChip=\"lots\" />";
    // Dropping the cached empty tree is what makes the next Instance() call read the new file.
    ConfigSettingModel::instance = nullptr;
    ASSERT_TRUE(ConfigSettingModel::Instance());
    EXPECT_FALSE(ConfigSettingModel::Instance()->Bankrupt);
    // Instance() ran twice since the reset but the message appears once: the empty tree from a
    // failed load is kept, so the document is not parsed on every call.
    EXPECT_EQ(LinesWith("ConfigSetting from Data/ConfigSetting is not used: not well-formed XML").size(), 1u);
}

TEST_F(ConfigSettingModelTest, LookUpsTakeTheFirstExactMatch) {
    // Rows are doubled on purpose with different payloads, so the value that comes back shows
    // which one was picked. This SlotMachinesConfig has no Default element, which matters for
    // machine 8 below.
    Use("<ConfigSetting>"
        "<SlotMachinesConfig><SlotMachineConfig Version=\"7\" MachineDownloadVersion=\"1\" />"
        "<SlotMachineConfig Version=\"7\" MachineDownloadVersion=\"2\" /></SlotMachinesConfig>"
        "<PromotesConfig><PromoteConfig PromoteName=\"FirstOffer\" PromoteVersion=\"1\" />"
        "<PromoteConfig PromoteName=\"FirstOffer\" PromoteVersion=\"2\" /></PromotesConfig>"
        "<LumoraEventsConfig><LumoraEventConfig Name=\"A\" DownloadVersion=\"3\" /></LumoraEventsConfig>"
        "<JackpotsConfig><JackpotConfig MachineCode=\"21\" Count=\"4\" /><JackpotConfig MachineCode=\"21\" />"
        "</JackpotsConfig>"
        "<InterstitialsConfig><InterstitialConfig Name=\"close_shop\" Pby=\"30\" /></InterstitialsConfig>"
        "<NotificationsConfig><NotificationConfig Name=\"N\" Enable=\"true\" /></NotificationsConfig>"
        "<WinnerChallengesConfig />"
        "</ConfigSetting>");
    // Both rows carry Version 7, with download versions 1 and 2; getting 1 proves that the earlier
    // row wins.
    EXPECT_EQ(ConfigSettingModel::SlotMachineConfigGet(7)->MachineDownloadVersion, 1);
    EXPECT_FALSE(ConfigSettingModel::SlotMachineConfigGet(8));
    EXPECT_EQ(ConfigSettingModel::PromoteConfigGet("FirstOffer")->PromoteVersion, 1);
    // Names are compared as they stand: neither letter case nor, further down, a trailing space is
    // forgiven.
    EXPECT_FALSE(ConfigSettingModel::PromoteConfigGet("firstoffer"));
    EXPECT_FALSE(ConfigSettingModel::PromoteConfigGet(std::nullopt));
    EXPECT_EQ(ConfigSettingModel::LumoraEventConfigGet("A")->DownloadVersion, 3);
    // The second row for machine 21 has no Count, so a result of 4 can only come from the first.
    EXPECT_EQ(ConfigSettingModel::JackpotConfigGet(21)->Count, 4);
    EXPECT_TRUE(ConfigSettingModel::JackpotConfigExist(21));
    EXPECT_FALSE(ConfigSettingModel::JackpotConfigExist(22));
    EXPECT_EQ(ConfigSettingModel::GetInterstitialConfig("close_shop")->Pby, 30);
    EXPECT_FALSE(ConfigSettingModel::GetInterstitialConfig("close_shop "));
    EXPECT_TRUE(ConfigSettingModel::NotificationConfigGet("N")->Enable);
    // A section without a default gives a machine without a row nothing; with one, a machine's own row wins and
    // every other machine takes a copy of the default under its code.
    Use("<ConfigSetting><SlotMachinesConfig><SlotMachineConfig Version=\"7\" MachineDownloadVersion=\"3\" />"
        "<Default Version=\"99\" MachineDownloadVersion=\"1\" MinClientVersion=\"4400\" /></SlotMachinesConfig>"
        "</ConfigSetting>");
    // The machine's own row is used whole and not merged with the default; its download version
    // stays 3 although the default says 1.
    EXPECT_EQ(ConfigSettingModel::SlotMachineConfigGet(7)->MachineDownloadVersion, 3);
    const auto eight = ConfigSettingModel::SlotMachineConfigGet(8);
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->Version, 8);
    EXPECT_EQ(eight->MachineDownloadVersion, 1);
    EXPECT_EQ(eight->MinClientVersion, 4400);
    // Editing the returned row must reach neither the default nor a later result. Machines 9 and 8
    // both still report 1 below, so each look-up makes a fresh copy and the edited one is not
    // remembered.
    eight->MachineDownloadVersion = 2;
    EXPECT_EQ(ConfigSettingModel::SlotMachineConfigGet(9)->MachineDownloadVersion, 1);
    EXPECT_EQ(ConfigSettingModel::SlotMachineConfigGet(8)->MachineDownloadVersion, 1);
    EXPECT_EQ(ConfigSettingModel::Instance()->SlotMachinesConfig->Default->Version, 99);
    // A section without its list, and a missing section.
    EXPECT_FALSE(ConfigSettingModel::WinnerChallengeConfigGet("WinnerChallengeNewEvent"));
    EXPECT_FALSE(ZTestDeviceSetting().DeviceGetUUID("x"));
}

TEST_F(ConfigSettingModelTest, SetFromNetReplacesTheTreeAndSteersDebugLogging) {
    int marked = 0;
    int cleared = 0;
    // The client counts into these two variables, so setting them to zero between cases restarts
    // the count.
    storagetest::CountingClient client(marked, cleared);
    ScopedService<IClientState> installed(&client);
    const auto builtIn = ConfigSettingModel::Instance();

    // A null tree is ignored entirely: the current tree stays and the client is not marked.
    ConfigSettingModel::SetFromNet(nullptr);
    EXPECT_EQ(ConfigSettingModel::Instance(), builtIn);
    EXPECT_EQ(marked, 0);
    // A document that does not parse is logged with its reason and leaves the current tree in force.
    ConfigSettingModel::SetFromNet(ConfigSettingModel::Parse("<ConfigSetting><Bankrupt MinChip=\"x\"/></ConfigSetting>",
                                                             "https://store/slots/Android_1/ConfigSetting.xml"));
    // Parse hands its result straight to SetFromNet, so a failed parse needs no check by the
    // caller and has the same effect as null.
    EXPECT_EQ(ConfigSettingModel::Instance(), builtIn);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(LinesWith("ConfigSetting from https://store/slots/Android_1/ConfigSetting.xml is not used: attribute "
                        "MinChip of Bankrupt holds no valid value: \"x\"")
                  .size(),
              1u);

    struct Case {
        const char* xml;
        bool clearsDebugLog;
    };
    // A missing S3Config_UserLog section counts as upload off. Only an explicit true keeps the
    // debug log; the other two cases clear it.
    for (const Case& c : {Case{"<ConfigSetting />", true},
                          Case{"<ConfigSetting><S3Config_UserLog IsUpload=\"false\" /></ConfigSetting>", true},
                          Case{"<ConfigSetting><S3Config_UserLog IsUpload=\"true\" /></ConfigSetting>", false}}) {
        marked = cleared = 0;
        const auto tree = ConfigSettingModel::Parse(c.xml, "test");
        ConfigSettingModel::SetFromNet(tree);
        // The tree passed in becomes the current one itself, not a copy of it.
        EXPECT_EQ(ConfigSettingModel::Instance(), tree) << c.xml;
        EXPECT_EQ(marked, 1) << c.xml;
        EXPECT_EQ(cleared, c.clearsDebugLog ? 1 : 0) << c.xml;
    }
}

// The interstitial decision over an environment where everything allows the ad; each case spoils one thing.
class InterstitialDecisionTest : public ConfigSettingModelTest {
protected:
    void SetUp() override {
        ConfigSettingModelTest::SetUp();
        // The player set up below sits exactly on the permitted edge of several limits: level 5 of
        // 5, 3 shows of 3, 180 seconds of 180. One step further therefore fails, as with level 4,
        // 4 shows or 179 seconds. Pby 100 keeps the random draw from refusing.
        Use("<ConfigSetting><InterstitialsConfig LevelLimit=\"5\" Interval=\"180\" TotalTimes=\"3\" "
            "RemovePay=\"0.99\" AF_Source=\"Organic|Facebook Ads\">"
            "<InterstitialConfig Name=\"close_bigwin\" Pby=\"100\" Params=\"2\" /></InterstitialsConfig>"
            "</ConfigSetting>");
        // The device reads its local time through this pointer, so assigning to now moves the
        // clock for the code under test.
        device.localNowFrom = &now;
        ServiceSlot<IDevice>::Install(&device);
        // The fake ad manager answers through this back pointer, which must be set before a
        // decision can call it.
        ads.test = this;
        ServiceSlot<IInterstitialAds>::Install(&ads);
        // The client gets the address of the shared pointer, not a copy, so a case that resets or
        // replaces zone is seen at once.
        client.zone = &zone;
        ServiceSlot<IClientState>::Install(&client);
        storage = std::make_unique<Storage>("__data");
        rootStorage.storage = storage.get();
        ServiceSlot<IPlayerStorage>::Install(&rootStorage);
        user = UserModel::Instance();
        user->AF_Source = "Facebook Ads";
        user->NeedNewUserGuide = false;
        user->InterstitialTimesEveryday = 3;
        user->InterstitialShowTime = LocalDateTime(now.Value() - std::chrono::seconds(180));
        lines.clear();
    }

    bool Decide(std::shared_ptr<InterstitialConfig>& config) {
        // Clearing first means that afterwards lines holds the output of this one decision only,
        // which lets the tests check the exact number of warnings.
        lines.clear();
        return ConfigSettingModel::IsInterstitialValid("close_bigwin", config);
    }

public:
    // The members from here on are public because the case lambdas reach them through a plain
    // InterstitialDecisionTest reference, and a derived test class may not use protected members
    // that way.
    LocalDateTime now = LocalDateTime::FromParts(2024, 3, 7, 13, 5, 9);
    bool viewable = true;
    bool videoPlaying = false;
    std::shared_ptr<ProtoMessage::JoinZoneResp> zone = Zone(0.5, 5);
    std::vector<float> requests;
    // rootStorage is given only the bare pointer. Members are destroyed in reverse order, so
    // declaring the owner first keeps the storage alive longer than its user.
    std::unique_ptr<Storage> storage;
    testdevice::FakeDevice device;
    storagetest::TestStorage rootStorage;
    int marks = 0;
    int clears = 0;
    storagetest::CountingClient client{marks, clears};
    std::shared_ptr<UserModel> user;

    // The ad manager as this environment sets it.
    struct Ads : IInterstitialAds {
        InterstitialDecisionTest* test = nullptr;
        bool IsInterstitialViewable() const override { return test->viewable; }
        bool IsVideoPlaying() const override { return test->videoPlaying; }
        // Records the delay instead of loading an ad, so a test can count the requests and check
        // their timing.
        void RequestInterstitial(float delay) override { test->requests.push_back(delay); }
    } ads;
};

TEST_F(InterstitialDecisionTest, FirstFailingStepGivesItsWarning) {
    struct Case {
        const char* what;
        std::function<void(InterstitialDecisionTest&)> spoil;
        std::vector<std::string> warnings;
        // Tells whether the refusal also sets the lasting ban. In the table the source and payment
        // refusals do; level, allowance, timing and the others do not.
        bool bans;
    };
    // Each entry spoils one condition and lists the complete expected output, so a later step that
    // also logged would fail the count. Where the checked object is null, the placeholder {0}
    // stays in the text. Payment of 0.99 is refused at a limit of 0.99, so the total must lie
    // below RemovePay, and "organic" does not match the listed "Organic".
    const std::vector<Case> cases = {
        {"no interstitial loaded",
         [](auto& t) { t.viewable = false; },
         {"IsInterstitialValid : IronSourceManager.Instance.IsInterstitialViewable : False"},
         false},
        {"video playing",
         [](auto& t) { t.videoPlaying = true; },
         {"IsInterstitialValid : IronSourceManager.Instance.IsVideoPlaying : True"},
         false},
        {"no section",
         [](auto&) { ConfigSettingModel::instance->InterstitialsConfig = nullptr; },
         {"IsInterstitialValid : Instance.InterstitialsConfig : {0}"},
         false},
        {"not logged in",
         [](auto& t) { t.zone.reset(); },
         {"IsInterstitialValid : ClientGame.LoginResp_N : {0}"},
         false},
        {"empty source",
         [](auto& t) { t.user->AF_Source = ""; },
         {"IsInterstitialValid : AF_Source : Organic|Facebook Ads User_AF_Source: ",
          "IsInterstitialValid : IsInterstitialBan : True "},
         true},
        {"unlisted source",
         [](auto& t) { t.user->AF_Source = "organic"; },
         {"IsInterstitialValid : AF_Source : Organic|Facebook Ads User_AF_Source: organic",
          "IsInterstitialValid : IsInterstitialBan : True "},
         true},
        {"source left out of an edited list",
         [](auto&) { ConfigSettingModel::instance->InterstitialsConfig->AF_Source = "Organic"; },
         {"IsInterstitialValid : AF_Source : Organic User_AF_Source: Facebook Ads",
          "IsInterstitialValid : IsInterstitialBan : True "},
         true},
        {"paying player",
         [](auto& t) { t.zone->total_pay = 0.99; },
         {"IsInterstitialValid : ClientGame.JoinZoneResp_N.total_pay : 0.99",
          "IsInterstitialValid : IsInterstitialBan : True "},
         true},
        {"level too low",
         [](auto& t) { t.zone->game_level = 4; },
         {"IsInterstitialValid : ClientGame.JoinZoneResp_N.game_level : 4"},
         false},
        {"new player",
         [](auto& t) { t.user->NeedNewUserGuide = true; },
         {"IsInterstitialValid : UserModel.Instance.NeedNewUserGuide : True"},
         false},
        {"daily allowance used",
         [](auto& t) { t.user->InterstitialTimesEveryday = 4; },
         {"IsInterstitialValid : UserModel.Instance.InterstitialTimesEveryday : 4"},
         false},
        {"too soon",
         [](auto& t) { t.user->InterstitialShowTime = LocalDateTime(t.now.Value() - std::chrono::seconds(179)); },
         {"IsInterstitialValid : DateTime.Now - UserModel.Instance.InterstitialShowTime : 179"},
         false},
        {"unknown placement",
         [](auto&) { ConfigSettingModel::instance->InterstitialsConfig->InterstitialConfig->front()->Name = "other"; },
         {"IsInterstitialValid : interstitialConfig : {0}"},
         false},
    };
    // Cases edit the live objects, so both are saved as XML here and rebuilt for each case;
    // otherwise one spoiled value would carry over into the next.
    const auto pristine = SerializerHelper::Serialize(*ConfigSettingModel::instance);
    const auto pristineUser = SerializerHelper::Serialize(*user);
    for (const Case& c : cases) {
        ConfigSettingModel::instance = SerializerHelper::Deserialize<ConfigSetting>(pristine);
        // The static instance and the fixture's pointer must be replaced together, or the case
        // would change one user while the decision reads another.
        user = UserModel::instance = SerializerHelper::Deserialize<UserModel>(pristineUser);
        viewable = true;
        videoPlaying = false;
        zone = Zone(0.5, 5);
        // The ban is static and outlasts a decision, so it is cleared by hand to show which case
        // sets it.
        ConfigSettingModel::IsInterstitialBan = false;
        c.spoil(*this);

        // Read after the spoiling step, because the "too soon" case itself changes this time.
        const LocalDateTime shownBefore = user->InterstitialShowTime;
        // Starts non-null so that the check below proves that the refusal cleared it.
        std::shared_ptr<InterstitialConfig> config = std::make_shared<InterstitialConfig>();
        EXPECT_FALSE(Decide(config)) << c.what;
        // Must be fatal: the loop below indexes the expected warnings by the number of captured
        // lines.
        ASSERT_EQ(lines.size(), c.warnings.size()) << c.what;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Only the end is compared because the captured line has a prefix before the message.
            // The two spaces make sure the whole message matches and not just its tail.
            EXPECT_TRUE(EndsWith(lines[i], "  " + c.warnings[i])) << c.what << ": " << lines[i];
        }
        EXPECT_EQ(ConfigSettingModel::IsInterstitialBan, c.bans) << c.what;
        // A refusal at the placement look-up makes no promise here about the out parameter, so
        // that case is left out of the null check.
        if (std::string(c.what) != "unknown placement") {
            EXPECT_FALSE(config) << c.what;
        }
        EXPECT_EQ(user->InterstitialShowTime, shownBefore) << c.what;
    }
    // The list is not cleared between cases, so exactly one of all these refusals asks for a new
    // ad, with a delay of 0.2.
    EXPECT_EQ(requests, std::vector<float>{0.2f});
}

TEST_F(InterstitialDecisionTest, PassingDecisionReturnsTheEntryAndMarksTheShowTime) {
    std::shared_ptr<InterstitialConfig> config;
    EXPECT_TRUE(Decide(config));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Params, 2);
    EXPECT_TRUE(lines.empty());
    // The decision itself stamps the show time, so a caller that gets true has already started the
    // next interval.
    EXPECT_EQ(user->InterstitialShowTime, now);
    EXPECT_FALSE(ConfigSettingModel::IsInterstitialBan);
    // The ban stays for the run even when the next decision would allow the ad.
    user->AF_Source = "";
    // The first decision stamped the show time and the interval is 180 seconds, so without this
    // hour the last decision would be refused as too soon.
    now = LocalDateTime(now.Value() + std::chrono::hours(1));
    EXPECT_FALSE(Decide(config));
    user->AF_Source = "Organic";
    // The show counter still stands at 3 of 3 here, so passing decisions do not raise it; a count
    // of 4 would be refused.
    EXPECT_TRUE(Decide(config));
    EXPECT_TRUE(ConfigSettingModel::IsInterstitialBan);
}

TEST_F(InterstitialDecisionTest, RandomDrawAgainstThePercentage) {
    // Every passing decision stamps the show time while the clock stands still, so with the usual
    // 180 seconds the second round would already fail.
    ConfigSettingModel::instance->InterstitialsConfig->Interval = 0;
    // Shares the row with the live tree, so changing Pby through it takes effect on the next
    // decision.
    const auto entry = ConfigSettingModel::instance->InterstitialsConfig->InterstitialConfig->front();
    std::shared_ptr<InterstitialConfig> config;
    // A fixed seed makes the draws, and with them the count checked at the end, repeatable.
    engine::Random::InitState(7);
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(Decide(config));

    // Zero per cent does not mean never: a draw of 0 still passes, because only a draw above Pby
    // is refused.
    entry->Pby = 0;
    int passed = 0;
    for (int i = 0; i < 10000; ++i) {
        if (Decide(config)) {
            ++passed;
        } else {
            ASSERT_EQ(lines.size(), 1u);
            ASSERT_NE(lines[0].find("IsInterstitialValid : interstitialConfig.Pby : 0, rdm : "), std::string::npos);
            // A refusal never reports a draw of 0, which confirms that 0 against 0 passes.
            ASSERT_EQ(lines[0].find("rdm : 0"), std::string::npos);
        }
    }
    // The band fits about one pass in a hundred draws, so roughly 100 of 10000, with room for
    // chance on both sides.
    EXPECT_GT(passed, 50);
    EXPECT_LT(passed, 160);
}

TEST(NetConfigSettingAddress, TicksParameterJoinsTheQuery) {
    EXPECT_EQ(NetConfigSettingManager::AppendTicks("https://s/slots/Android_1/ConfigSetting.xml", 42),
              "https://s/slots/Android_1/ConfigSetting.xml?t=42");
    // An address that already has a query gets the parameter with an ampersand; a second question
    // mark would become part of the value of v.
    EXPECT_EQ(NetConfigSettingManager::AppendTicks("https://s/ConfigSetting.xml?v=1", 638400000000000000),
              "https://s/ConfigSetting.xml?v=1&t=638400000000000000");
}

TEST(NetConfigSettingAddress, UtcTicksCountFromYearOne) {
    // 2024-01-01T00:00:00Z is 638396640000000000 ticks; the clock reads later than that.
    EXPECT_GT(LocalDateTime::UtcNowTicks(), 638396640000000000LL);
    // A tick is 100 nanoseconds, so a day has 864000000000. From 0001-01-01 to 2024-01-01 there
    // are 738885 days, and the product is the number expected here.
    EXPECT_EQ(LocalDateTime::FromParts(2024, 1, 1).TicksSinceEpoch(), 638396640000000000LL);
}

using OneAnswerServer = app_test::LocalHttpServer;

class ConfigFetchTest : public ConfigSettingModelTest {
protected:
    void SetUp() override {
        ConfigSettingModelTest::SetUp();
        engine::Engine::Reset();
        // A fixed tick count makes the query of the requested address predictable, so Fetch can
        // compare the whole target.
        device.utcNowTicks = 638400000000000000LL;
        ServiceSlot<IDevice>::Install(&device);
        ServiceSlot<IClientState>::Install(&client);
        // Kept so that the tests can tell by address whether a download replaced the tree.
        builtIn = ConfigSettingModel::Instance();
    }
    void TearDown() override {
        engine::Engine::Reset();
        // The address is static, so it has to be put back or later tests would ask for a server
        // that no longer exists.
        NetConfigSettingManager::URLConfigSetting = savedAddress;
        ConfigSettingModelTest::TearDown();
    }

    // Starts the fetch and steps frames until its request is over (the server answers on its own thread, so a
    // wall-clock bound keeps a broken transfer from hanging the suite).
    void Fetch(OneAnswerServer& server) {
        // The address must be set before the component is created. Its {0} is filled with the
        // platform, giving Android_1 in the target checked below.
        NetConfigSettingManager::URLConfigSetting = server.Url("/slots/{0}_1/ConfigSetting.xml");
        engine::GameObject::Create("Config")->AddComponent<NetConfigSettingManager>();
        EXPECT_NE(NetConfigSettingManager::Instance, nullptr);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop stops as soon as no request is active, so one frame runs first to let the
        // component send its request.
        engine::Engine::Step(kFrame);
        while (engine::WebRequest::ActiveCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            engine::Engine::Step(kFrame);
        }
        // The loop ends when the transfer does; the extra frames give the component time to act on
        // the answer.
        engine::Engine::StepFrames(2, kFrame);
        // Comparing the full list also proves that just one request was sent.
        EXPECT_EQ(server.Targets(),
                  std::vector<std::string>{"/slots/Android_1/ConfigSetting.xml?t=638400000000000000"});
    }

    static constexpr float kFrame = 1.0f / 45.0f;
    // Initialised when the fixture is constructed, before SetUp or Fetch can touch the static
    // address.
    const std::string savedAddress = NetConfigSettingManager::URLConfigSetting;
    std::shared_ptr<ConfigSetting> builtIn;
    int marked = 0;
    int cleared = 0;
    testdevice::FakeDevice device;
    storagetest::CountingClient client{marked, cleared};
};

TEST_F(ConfigFetchTest, DownloadedConfigurationReplacesTheBuiltInOne) {
    OneAnswerServer server(200, "<?xml version=\"1.0\"?><ConfigSetting><Bankrupt MinChip=\"777\" /></ConfigSetting>");
    Fetch(server);
    EXPECT_NE(ConfigSettingModel::Instance(), builtIn);
    ASSERT_TRUE(ConfigSettingModel::Instance()->Bankrupt);
    EXPECT_EQ(ConfigSettingModel::Instance()->Bankrupt->MinChip, 777);
    EXPECT_EQ(marked, 1);
}

TEST_F(ConfigFetchTest, UnusableDownloadsLeaveTheCurrentConfiguration) {
    {
        // One attribute that is not a number is enough to reject the whole document, and the log
        // names both the attribute and its element.
        OneAnswerServer server(200,
                               "<ConfigSetting><SlotMachinesConfig><SlotMachineConfig Version=\"v2\" />"
                               "</SlotMachinesConfig></ConfigSetting>");
        Fetch(server);
        EXPECT_EQ(LinesWith("is not used: attribute Version of SlotMachineConfig holds no valid value: \"v2\"").size(),
                  1u);
    }
    // Clears the first component and its request, so the second Fetch starts with an empty engine.
    engine::Engine::Reset();
    {
        // The body would parse, so it is the status alone that makes this download unusable.
        OneAnswerServer server(404, "<ConfigSetting />");
        Fetch(server);
        EXPECT_EQ(LinesWith("ConfigSetting fetch failed: HTTP/1.1 404").size(), 1u);
    }
    EXPECT_EQ(ConfigSettingModel::Instance(), builtIn);
    // The count spans both downloads, so neither the bad document nor the failed request notified
    // the client.
    EXPECT_EQ(marked, 0);
}

}  // namespace
