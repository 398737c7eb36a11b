// The bundle manager against the local server over HTTPS: the bundles the build packed, at the addresses the
// manager builds, and the download size limit.

#include "ServedBundleFixture.h"
#include "platform/engine/objects/GameObject.h"

using namespace bundles_test;
using AssetBundles::AssetBundleManager;

namespace {

class ServedBundlesTest : public ServedBundleFixture {};

}  // namespace

TEST_F(ServedBundlesTest, LoadsThePackedMachineAndPromotionBundles) {
    // Both loads are requested before either is awaited, so they are under way together. The first
    // has an empty kind, the second the kind "Promote".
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
    // The copy is found under the template's name with "(Clone)" added, and finding its child
    // Reels shows that the hierarchy was built too, not just the root.
    EXPECT_NE(engine::GameObject::Find("SlotMachine_1(Clone)/Reels"), nullptr);
    EXPECT_NE(offer->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("", "slotmachine_1", 1));
    // The bundle was loaded as "welcomeoffer" and is asked for here in mixed case: the cache query
    // has to find it either way.
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("Promote", "WelcomeOffer", 1));
    const auto definition = AssetBundleManager::m_LoadedAssetBundles.at("slotmachine_1")
                                ->m_AssetBundle->LoadAsset("SlotData_1", engine::BundleAssetKind::Text);
    ASSERT_NE(definition, nullptr);
}

TEST_F(ServedBundlesTest, ADownloadOverTheSizeLimitIsCutOffAndNotCached) {
    // This must follow SetUp, which sets the limit to 0, a value under which the test above loads
    // whole bundles. TearDown sets it to 0 again.
    engine::CachedBundleDownload::SetMaxBytes(100);
    auto machine =
        AssetBundleManager::LoadAssetAsync("", "slotmachine_1", 1, "SlotMachine_1", engine::BundleAssetKind::Template);
    ASSERT_TRUE(Await(*machine));
    // A failed load still becomes done, so Await returns true and the failure shows only as a null
    // asset and an entry in m_DownloadingErrors under the bundle's name.
    EXPECT_EQ(machine->GetAsset<engine::TemplateAsset>(), nullptr);
    EXPECT_EQ(AssetBundleManager::m_DownloadingErrors.at("slotmachine_1"),
              "Failed downloading bundle slotmachine_1 from " + AssetBundleManager::BaseDownloadingURL +
                  "slotmachine_1: Response larger than 100 bytes");
    EXPECT_FALSE(AssetBundleManager::IsVersionCached("", "slotmachine_1", 1));
}
