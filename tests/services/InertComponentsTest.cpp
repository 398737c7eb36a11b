// The inert ad components: the native-ad view's reset, the loader's back-off and the provider records.

#include <gtest/gtest.h>

#include <algorithm>

#include "ServicesTestSupport.h"
#include "services/inert/AdSettings.h"
#include "services/inert/FacebookNativeAd.h"
#include "services/inert/FacebookNativeAdManager.h"

namespace servicestest {
namespace {

using InertComponentsTest = ServicesTest;

// Sets fields on the components by hand, calls one method and reads back what it left, so the
// order of steps inside a test matters. Two pieces of state are static and outlive a test's
// objects: the view's refresh callback and the loader's error count. A test that touches them has
// to put them back or set them itself. The provider test needs no fixture, as it works on plain
// records.
TEST_F(InertComponentsTest, TheNativeAdViewResetsToTheEmptyLook) {
    auto* view = root->AddComponent<FacebookNativeAd>();
    auto* mask = engine::GameObject::Create("Mask", root)->AddComponent<engine::Image>();
    auto* cover = engine::GameObject::Create("Cover", root)->AddComponent<engine::Button>();
    auto* title = engine::GameObject::Create("Title", root)->AddComponent<engine::Text>();
    auto* action = engine::GameObject::Create("Action", root)->AddComponent<engine::Button>();
    view->MaskIma = mask;
    view->coverBtn = cover;
    view->title = title;
    view->callToActionButton = action;
    title->text = "Ad";
    int clicks = 0;
    cover->onClick.AddListener([&clicks] { ++clicks; });
    int refreshes = 0;
    FacebookNativeAd::RefreshAction = [&refreshes] { ++refreshes; };

    view->RefreshLoad();
    // The callback is static and writes to a local counter, so it is cleared before the test
    // returns; a later RefreshLoad would write to a dead variable.
    FacebookNativeAd::RefreshAction = nullptr;
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(std::any_of(FacebookNativeAd::MaskColors.begin(), FacebookNativeAd::MaskColors.end(),
                            [mask](const engine::Color& c) { return c.r == mask->color.r && c.g == mask->color.g; }));
    EXPECT_FALSE(cover->interactable);
    cover->onClick.Invoke();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(title->text, "");
    EXPECT_FALSE(action->gameObject()->activeSelf());
}

TEST_F(InertComponentsTest, TheNativeLoaderBacksOffFourfoldAndStopsAfterFiveErrors) {
    auto* loader = root->AddComponent<FacebookNativeAdManager>();
    Frames(1);
    loader->NativeAdId_Cur_0 = "placement";
    std::vector<float> delays;
    for (int error = 0; error < 7; ++error) {
        loader->OnNativeAdNextDidFailWithError_0("no fill");
        // Zeroed before each detect call, so that a 0 in the list means the call set no delay.
        loader->NativeAdNextLoadDelay_0 = 0.0f;
        loader->LoadNativeAdNextDetect_0(kFrame);
        delays.push_back(loader->NativeAdNextLoadDelay_0);
    }
    // Error n gives 4 to the power n + 1: 16 for the first, 4096 for the fifth, and nothing from
    // the sixth on.
    EXPECT_EQ(delays, (std::vector<float>{16, 64, 256, 1024, 4096, 0, 0}));

    loader->NativeAdId_Cur_0 = "YOUR_PLACEMENT_ID";
    // With the count back at 0 the five-error stop is out of play, so the placeholder id alone
    // keeps the delay at 0.
    FacebookNativeAdManager::NativeAdNextLoadErrorCount_0 = 0;
    loader->LoadNativeAdNextDetect_0(kFrame);
    EXPECT_EQ(loader->NativeAdNextLoadDelay_0, 0.0f);
}

TEST(AdProviderTest, AProviderServesTheKindsWhoseUnitIsSet) {
    AdProvider provider;
    provider.VideoUnitId = "video-1";
    EXPECT_TRUE(provider.SupportAdType(AdType::Video));
    EXPECT_FALSE(provider.SupportAdType(AdType::Banner));
    EXPECT_FALSE(provider.SupportAdType(AdType::Custom));
    AdSettings settings;
    EXPECT_EQ(settings[AdProviderName::Admob], nullptr);
    settings.Providers[AdProviderName::Admob] = provider;
    // ASSERT and not EXPECT, as the next line dereferences the pointer.
    ASSERT_NE(settings[AdProviderName::Admob], nullptr);
    EXPECT_EQ(settings[AdProviderName::Admob]->VideoUnitId, "video-1");
    EXPECT_EQ(settings.AutoRefreshBannerInterval, 60);
}

}  // namespace
}  // namespace servicestest
