/*
 * Drives the bundle manager against a planted transport, where a test maps addresses to bytes and
 * decides when transfers end. Loads only start work: the manager and its operations move on as
 * frames run, so a test ends the transfers first and then steps frames before it looks at results.
 * The manager keeps its downloads, errors and loaded bundles in static tables, which the fixture
 * resets around each test. The later tests add a configuration and a clock set by hand to check
 * how long cached bundles are kept.
 */
#include "BundleTestSupport.h"
#include "app/config/ConfigSettingModel.h"
#include "app/player/UserModel.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/bundles/URLSetting.h"
#include "lobby/bundles/Utility.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "protocol/ProtoMessages.h"

using namespace bundles_test;
using AssetBundles::AssetBundleManager;
using engine::BundleAssetKind;

namespace {

// What the fixture's root, the platform folder and the texture folder add up to. It ends in a
// slash because bundle names are appended directly.
const std::string kBase = "https://store/Android_1/ASTC/";

class ManagerTest : public BundleFixture {
protected:
    // The order matters: the static state is cleared and the download root set before the manager
    // exists, because its first frame builds the base addresses from that root.
    void SetUp() override {
        BundleFixture::SetUp();
        AssetBundleManager::ResetAll();
        ClientBase::ResetAll();
        savedRoot = URLSetting::DownloadRoot;
        URLSetting::DownloadRoot = "https://store/";
        manager = engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        Frames(1);  // Start: the bases
    }
    // The configuration and user models are static too and are set by the upkeep tests, so they
    // are dropped here for all. The saved root is put back, and the base fixture closes last, the
    // reverse of the set-up.
    void TearDown() override {
        AssetBundleManager::ResetAll();
        ClientBase::ResetAll();
        ConfigSettingModel::instance = nullptr;
        UserModel::instance = nullptr;
        URLSetting::DownloadRoot = savedRoot;
        BundleFixture::TearDown();
    }

    // An empty kind is the main one, next to "Promote" and "Inbox". The asset asked for stays
    // SlotMachine_1 whatever bundle name is passed.
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> LoadMachine(
        const std::string& bundle = "slotmachine_1", std::int32_t version = 1) {
        return AssetBundleManager::LoadAssetAsync("", bundle, version, "SlotMachine_1", BundleAssetKind::Template);
    }
    // Ends the transfers, then lets the manager and the asset loads take a few frames.
    void Finish() {
        transport->FinishAll();
        Frames(3);
    }

    AssetBundleManager* manager = nullptr;
    std::string savedRoot;
};

}  // namespace

TEST_F(ManagerTest, BasesFollowTheRootPlatformAndTextureFolder) {
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL, kBase);
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL_Promote, kBase + "Promote/");
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL_Inbox, kBase + "Inbox/");
    EXPECT_EQ(AssetBundles::Utility::GetPlatformForAssetBundles(AssetBundles::RuntimePlatform::WSAPlayerARM),
              "WindowsStoreApps");
    // This platform has no bundle folder, and the result tests as false instead of naming some
    // default.
    EXPECT_FALSE(AssetBundles::Utility::GetPlatformForAssetBundles(AssetBundles::RuntimePlatform::LinuxEditor));

    // Switching to a local directory rebuilds all the bases under the assets root, with the
    // texture folder still added at the end.
    AssetBundleManager::SetSourceAssetBundleDirectory("/Bundles/Android_1");
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL_Inbox,
              engine::Resources::assetsRoot() + "/Bundles/Android_1/ASTC/Inbox/");
    AssetBundleManager::SetDevelopmentAssetBundleServer();  // no such resource: the bases stay
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL, engine::Resources::assetsRoot() + "/Bundles/Android_1/ASTC/");
}

TEST_F(ManagerTest, TextureFolderFollowsTheSettingAndTheDevice) {
    // High and Low fix the folder by the setting alone; only Check asks the device, which supports
    // ASTC until the next lines turn it off.
    EXPECT_EQ(AssetBundleManager::ChooseSubResourcePath(AssetBundles::ResourceModel::High), "/ASTC");
    EXPECT_EQ(AssetBundleManager::ChooseSubResourcePath(AssetBundles::ResourceModel::Low), "/ETC2");
    EXPECT_EQ(AssetBundleManager::ChooseSubResourcePath(AssetBundles::ResourceModel::Check), "/ASTC");
    engine::SystemInfo::SetTextureFormatSupported(engine::TextureFormat::ASTC_4x4, false);
    engine::SystemInfo::SetTextureFormatSupported(engine::TextureFormat::ETC2_RGB, false);
    // With neither format supported the answer is still ETC2, so it is the fallback and not a sign
    // of support.
    EXPECT_EQ(AssetBundleManager::ChooseSubResourcePath(AssetBundles::ResourceModel::Check), "/ETC2");
}

TEST_F(ManagerTest, TwoLoadsOfOneNameShareOneDownloadAndOneLoadedBundle) {
    transport->files[kBase + "slotmachine_1"] = SmallBundle("SlotMachine_1");
    // The count covers all live bundles, so the test compares with the value at its start rather
    // than with zero.
    const int live = engine::AssetBundle::LiveCount();
    auto first = LoadMachine();
    auto second = LoadMachine();
    // The second load finds the name already downloading and joins it, so both operations wait on
    // one transfer.
    EXPECT_EQ(AssetBundleManager::m_DownloadingWWWs.size(), 1u);
    EXPECT_EQ(transport->started.size(), 1u);
    Finish();
    ASSERT_TRUE(first->IsDone());
    ASSERT_TRUE(second->IsDone());
    EXPECT_NE(first->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_NE(second->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_EQ(first->GetAsset<engine::TextAsset>(), nullptr) << "an asset of another type is none";
    ASSERT_EQ(AssetBundleManager::m_LoadedAssetBundles.size(), 1u);
    // Two loads, yet a count of one: joining a running download does not add a reference. That is
    // why the single unload at the end is enough to empty the table.
    EXPECT_EQ(AssetBundleManager::m_LoadedAssetBundles.at("slotmachine_1")->m_ReferencedCount, 1);
    EXPECT_TRUE(AssetBundleManager::m_DownloadingWWWs.empty());
    EXPECT_TRUE(AssetBundleManager::m_InProgressOperations.empty());

    // Loaded already: the next load is served without a download.
    auto third = LoadMachine();
    // No transfer is ended here; frames alone complete a load whose bundle is already in memory.
    Frames(2);
    EXPECT_NE(third->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_EQ(transport->started.size(), 1u);

    AssetBundleManager::UnloadAssetBundle("slotmachine_1", false);
    EXPECT_TRUE(AssetBundleManager::m_LoadedAssetBundles.empty());
    EXPECT_EQ(engine::AssetBundle::LiveCount(), live);
}

TEST_F(ManagerTest, AFailedDownloadStoresItsErrorAndEndsEveryWaitingOperation) {
    // No file is planted at this address, so the transport answers with a 404.
    auto first = AssetBundleManager::LoadAssetAsync("", "slotmachine_9", 1, "SlotMachine_9", BundleAssetKind::Template);
    auto second =
        AssetBundleManager::LoadAssetAsync("", "slotmachine_9", 1, "SlotMachine_9", BundleAssetKind::Template);
    Finish();
    EXPECT_EQ(AssetBundleManager::m_DownloadingErrors.at("slotmachine_9"),
              "Failed downloading bundle slotmachine_9 from " + kBase + "slotmachine_9: HTTP/1.1 404 Not Found");
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(first->GetAsset<engine::TemplateAsset>(), nullptr);
    std::string error;
    // The failure reaches the caller twice over: a null bundle as the result and the stored text
    // through the error argument.
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("slotmachine_9", error), nullptr);
    EXPECT_FALSE(error.empty());

    // Nothing retries by itself; the next load forgets the error and starts again.
    transport->files[kBase + "slotmachine_9"] = SmallBundle("SlotMachine_9");
    auto again = AssetBundleManager::LoadAssetAsync("", "slotmachine_9", 1, "SlotMachine_9", BundleAssetKind::Template);
    // Checked before any frame has run: the load call itself removes the old error, not the later
    // success.
    EXPECT_FALSE(AssetBundleManager::m_DownloadingErrors.contains("slotmachine_9"));
    Finish();
    EXPECT_NE(again->GetAsset<engine::TemplateAsset>(), nullptr);
    // One transfer for the two loads that failed together and one for the new attempt.
    EXPECT_EQ(transport->started.size(), 2u);
}

TEST_F(ManagerTest, ATamperedBundleIsRefusedAndNotCached) {
    auto bytes = SmallBundle("SlotMachine_1");
    // Flips one bit near the end of the content, so the transfer succeeds and it is the file's own
    // checksum that no longer fits.
    bytes[bytes.size() - 2] ^= 1;
    transport->files[kBase + "slotmachine_1"] = bytes;
    auto operation = LoadMachine();
    Finish();
    EXPECT_EQ(AssetBundleManager::m_DownloadingErrors.at("slotmachine_1"),
              "slotmachine_1 is not a valid asset bundle.");
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_FALSE(AssetBundleManager::IsVersionCached("", "slotmachine_1", 1));
}

TEST_F(ManagerTest, ARaisedVersionDownloadsAgain) {
    transport->files[kBase + "slotmachine_1"] = SmallBundle("SlotMachine_1");
    LoadMachine("slotmachine_1", 1);
    Finish();
    // The query uses capitals while the load used lower case; both lead to the same cache entry.
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("", "SlotMachine_1", 1));
    // The bundle has to leave memory first. Otherwise the next load would be served by the loaded
    // copy and would say nothing about the cache.
    AssetBundleManager::UnloadAssetBundle("slotmachine_1", true);
    LoadMachine("slotmachine_1", 1);
    Finish();
    EXPECT_EQ(transport->started.size(), 1u) << "served from the cache";
    AssetBundleManager::UnloadAssetBundle("slotmachine_1", true);
    EXPECT_FALSE(AssetBundleManager::IsVersionCached("", "slotmachine_1", 2));
    auto raised = LoadMachine("slotmachine_1", 2);
    Finish();
    EXPECT_EQ(transport->started.size(), 2u);
    EXPECT_NE(raised->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("", "slotmachine_1", 2));
}

TEST_F(ManagerTest, ProgressStaysBetweenZeroAndOne) {
    transport->files[kBase + "slotmachine_1"] = SmallBundle("SlotMachine_1");
    EXPECT_EQ(AssetBundleManager::LoadAssetBundleProgress("slotmachine_1"), 1.0f) << "not downloading";
    auto operation = LoadMachine();
    std::vector<float> seen;
    // All three shares are exact in binary floating point, so the results can be compared without
    // a tolerance.
    for (const float share : {0.0f, 0.25f, 0.75f}) {
        transport->started[0]->share = share;
        Frames(1);
        seen.push_back(operation->Progress());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.75f}));
    Finish();
    EXPECT_EQ(operation->Progress(), 1.0f);
}

TEST_F(ManagerTest, NamesThatCouldLeaveTheBundleFolderAreRefused) {
    for (const char* name : {"../secret", "a/b", "/etc/passwd", "..", "a\\b"}) {
        SCOPED_TRACE(name);
        auto operation = AssetBundleManager::LoadAssetAsync("", name, 1, "X", BundleAssetKind::Template);
        Frames(1);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetAsset<engine::TemplateAsset>(), nullptr);
        // Asks with "Promote" because MarkAsUsed answers false for the main kind whatever the
        // name, which would hide whether the name was refused.
        EXPECT_FALSE(AssetBundleManager::IsVersionCached("Promote", name, 1));
        EXPECT_FALSE(AssetBundleManager::MarkAsUsed("Promote", name, 1));
    }
    EXPECT_TRUE(transport->started.empty());
}

TEST_F(ManagerTest, KindsOutsideTheThreeStartNothing) {
    auto operation = AssetBundleManager::LoadAssetAsync("Other", "x", 1, "X", BundleAssetKind::Template);
    Frames(2);
    // Still not done after two frames, unlike a refused name, whose operation ends without an
    // asset after one.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(transport->started.empty());
    EXPECT_FALSE(AssetBundleManager::IsVersionCached("Other", "x", 1));
    EXPECT_FALSE(AssetBundleManager::MarkAsUsed("", "slotmachine_1", 1)) << "the main kind is not marked here";
}

TEST_F(ManagerTest, CacheQueriesUseTheKindsBaseAndTheLowerCaseName) {
    // Stores straight into the cache under the lower-case address, so the checks below show how
    // the manager builds the address from kind and name.
    ASSERT_TRUE(engine::Caching::Store(kBase + "Promote/welcomeoffer", 3, SmallBundle("WelcomeOffer")));
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("Promote", "WelcomeOffer", 3));
    EXPECT_FALSE(AssetBundleManager::IsVersionCached("Inbox", "WelcomeOffer", 3));
    EXPECT_TRUE(AssetBundleManager::MarkAsUsed("Promote", "WelcomeOffer", 3));
}

TEST_F(ManagerTest, LowerLayersReachTheManagerThroughItsServiceWhileItLives) {
    transport->files[kBase + "slotmachine_1"] = SmallBundle("SlotMachine_1");
    IBundleService& service = ServiceSlot<IBundleService>::Get();
    auto load = service.LoadAssetAsync("", "slotmachine_1", 1, "SlotMachine_1", BundleAssetKind::Template);
    EXPECT_EQ(service.DownloadingCount(), 1);
    EXPECT_FALSE(load->IsDone());
    Finish();
    EXPECT_TRUE(load->IsDone());
    EXPECT_NE(load->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_TRUE(service.IsVersionCached("", "slotmachine_1", 1));

    // Destruction takes effect as frames run, so one is stepped before the slot is asked again.
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    // The slot is asked afresh, since the earlier reference was bound to what the slot held while
    // the manager lived. The bundle is still cached, so an answer without an asset shows that the
    // default replied.
    auto without = ServiceSlot<IBundleService>::Get().LoadAssetAsync("", "slotmachine_1", 1, "SlotMachine_1",
                                                                     BundleAssetKind::Template);
    EXPECT_TRUE(without->IsDone()) << "the default answers at once, with no asset";
    EXPECT_EQ(without->Asset(), nullptr);
}

namespace {

// DELAY is replaced by UseConfig before parsing. The versions 4, 1 and 2 are the ones the marking
// test stores its entries under.
constexpr const char* kConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<ConfigSetting>
  <SlotMachinesConfig ManifestVersion="1">
    <SlotMachineConfig Version="1" MachineItemDownloadVersion="4" MachineDownloadVersion="1" />
  </SlotMachinesConfig>
  <PromotesConfig>
    <PromoteConfig PromoteName="WelcomeOffer" PromoteVersion="2" />
  </PromotesConfig>
  <CacheConfig ExpirationDelay="DELAY" />
</ConfigSetting>)";

}  // namespace

class UpkeepTest : public ManagerTest {
protected:
    void UseConfig(int delay) {
        std::string xml = kConfig;
        xml.replace(xml.find("DELAY"), 5, std::to_string(delay));
        ConfigSettingModel::instance = ConfigSettingModel::Parse(xml, "test");
        ASSERT_NE(ConfigSettingModel::instance, nullptr);
        UserModel::instance = std::make_shared<UserModel>();
        UserModel::instance->LaunchCount = 3;
    }
    // Sets both things a login brings: the configuration received from the net and the join
    // response. The expiry test sets only the first, which is enough for the delay.
    void LogIn() {
        ClientBase::IsConfigSettingSetFromNet = true;
        ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    }
    // Counts 45 frames to the second. The cast cuts off fractions, so one frame is added: 2.5 s is
    // 112.5, cut to 112, and gives 113 frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 45.0f) + 1); }
};

TEST_F(UpkeepTest, ExpiryDelayComesFromTheConfigurationWithTheDefaultForZeroOrLess) {
    for (const auto& [configured, expected] :
         std::vector<std::pair<int, std::int64_t>>{{0, 1'296'000}, {-5, 1'296'000}, {3600, 3600}}) {
        SCOPED_TRACE(configured);
        // A value that none of the cases expects, so a delay the manager failed to set would be
        // noticed.
        engine::Caching::SetExpirationDelay(77);
        UseConfig(configured);
        AssetBundleManager::ResetAll();
        engine::GameObject::Create("Second")->AddComponent<AssetBundleManager>();
        Frames(1);
        ClientBase::IsConfigSettingSetFromNet = true;
        Frames(2);
        EXPECT_EQ(engine::Caching::expirationDelay(), expected);
    }
}

TEST_F(UpkeepTest, MarksTheConfiguredBundlesOncePerRun) {
    std::int64_t now = 1'000'000;
    // The clock reads the local variable by reference, so adding to it moves the cache's time.
    // Frames move the manager's waiting time separately.
    engine::Caching::SetClock([&now] { return now; });
    const std::string promote = kBase + "Promote/welcomeoffer";
    const std::string tile = kBase + "slotmachineitem_1";
    const std::string other = kBase + "slotmachine_1";
    // One byte is enough, as this test only asks whether entries exist and never reads them as
    // bundles.
    engine::Caching::Store(promote, 2, {1});
    engine::Caching::Store(tile, 4, {1});
    engine::Caching::Store(other, 1, {1});
    UseConfig(100);
    LogIn();
    now += 60;
    Seconds(1);  // expiry delay in force; the logged-in wait of 2 s runs
    EXPECT_FALSE(AssetBundleManager::IsMarkAsUsed_SpecialAssetBundle);
    Seconds(2.5f);
    EXPECT_TRUE(AssetBundleManager::IsMarkAsUsed_SpecialAssetBundle);

    now += 60;  // 120 s after storing, 60 s after marking, with a delay of 100 s
    EXPECT_TRUE(engine::Caching::IsVersionCached(promote, 2));
    EXPECT_TRUE(engine::Caching::IsVersionCached(tile, 4));
    EXPECT_FALSE(engine::Caching::IsVersionCached(other, 1)) << "not an always-needed bundle";

    // A second manager in the same run finds the upkeep done and marks nothing.
    engine::GameObject::Create("Second")->AddComponent<AssetBundleManager>();
    now += 50;
    Seconds(5);
    // The time is now 1,000,230 and the marks date from 1,000,060, so they are 170 s old and past
    // the delay of 100 s. Had the second manager marked at 1,000,170, the entry would be only 60 s
    // old and still cached.
    now += 60;
    EXPECT_FALSE(engine::Caching::IsVersionCached(promote, 2));
}
