// The bundle manager against the local server over HTTPS: the bundles the build packed, at the addresses the
// manager builds, and the download size limit.

#include "BundleTestSupport.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/bundles/URLSetting.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"

using namespace bundles_test;
using AssetBundles::AssetBundleManager;

namespace {

class ServedBundlesTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        auto options = loopback::Options();
        options.FilesRoot = LUMORA_BUNDLES_DIR;
        server = std::make_unique<gameserver::GameServer>(options);
        server->Start();
        AssetBundleManager::ResetAll();
        ClientBase::ResetAll();
        saved = {URLSetting::DownloadRoot, URLSetting::TrustedCaPem};
        URLSetting::DownloadRoot = "https://127.0.0.1:" + std::to_string(server->SecurePort()) + "/files/";
        URLSetting::TrustedCaPem = server->RootCertificatePem();
        engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        Frames(1);
    }
    void TearDown() override {
        AssetBundleManager::ResetAll();
        URLSetting::DownloadRoot = saved.first;
        URLSetting::TrustedCaPem = saved.second;
        server.reset();
        BundleFixture::TearDown();
    }

    // Steps frames (without sleeping) until the operation is done; false when it never is.
    static bool Await(AssetBundles::AssetBundleLoadOperation& operation) {
        for (int frame = 0; frame < 200000; ++frame) {
            if (operation.IsDone()) return true;
            Frames(1);
        }
        return false;
    }

    std::unique_ptr<gameserver::GameServer> server;
    std::pair<std::string, std::string> saved;
};

}  // namespace

TEST_F(ServedBundlesTest, LoadsThePackedMachineAndPromotionBundles) {
    auto machine =
        AssetBundleManager::LoadAssetAsync("", "slotmachine_1", 1, "SlotMachine_1", engine::BundleAssetKind::Template);
    auto offer = AssetBundleManager::LoadAssetAsync("Promote", "welcomeoffer", 1, "WelcomeOffer",
                                                    engine::BundleAssetKind::Template);
    ASSERT_TRUE(Await(*machine));
    ASSERT_TRUE(Await(*offer));
    const auto held = machine->GetAsset<engine::TemplateAsset>();
    ASSERT_NE(held, nullptr);
    engine::GameObject* copy = held->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(engine::GameObject::Find("SlotMachine_1(Clone)/Reels"), nullptr);
    EXPECT_NE(offer->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("", "slotmachine_1", 1));
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("Promote", "WelcomeOffer", 1));
    const auto definition = AssetBundleManager::m_LoadedAssetBundles.at("slotmachine_1")
                                ->m_AssetBundle->LoadAsset("SlotData_1", engine::BundleAssetKind::Text);
    ASSERT_NE(definition, nullptr);
}

TEST_F(ServedBundlesTest, ADownloadOverTheSizeLimitIsCutOffAndNotCached) {
    engine::CachedBundleDownload::SetMaxBytes(100);
    auto machine =
        AssetBundleManager::LoadAssetAsync("", "slotmachine_1", 1, "SlotMachine_1", engine::BundleAssetKind::Template);
    ASSERT_TRUE(Await(*machine));
    EXPECT_EQ(machine->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_EQ(AssetBundleManager::m_DownloadingErrors.at("slotmachine_1"),
              "Failed downloading bundle slotmachine_1 from " + AssetBundleManager::BaseDownloadingURL +
                  "slotmachine_1: Response larger than 100 bytes");
    EXPECT_FALSE(AssetBundleManager::IsVersionCached("", "slotmachine_1", 1));
}
