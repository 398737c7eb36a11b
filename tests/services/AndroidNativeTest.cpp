// The Android bridge's answers on a device, their defaults off Android, and the store and mail links.

#include <gtest/gtest.h>

#include <memory>

#include "ServicesTestSupport.h"
#include "platform/android/HeadlessAndroidBridge.h"
#include "services/android/AndroidNative.h"

namespace servicestest {
namespace {

class AndroidNativeTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bridge = std::make_shared<android::HeadlessAndroidBridge>();
        android::AndroidBridge::Install(bridge);
    }
    // Shared with the installed bridge, so a test can change the device's state and read back the
    // calls it received.
    std::shared_ptr<android::HeadlessAndroidBridge> bridge;
};

TEST_F(AndroidNativeTest, OnADeviceThePluginAnswers) {
    bridge->intentData = "slotsoflumora://?giftcode=A1";
    EXPECT_EQ(AndroidNative::GetDeviceId(), "headless-device");
    EXPECT_EQ(AndroidNative::GetPhoneInfo(), "13-Headless-headless-device");
    EXPECT_EQ(AndroidNative::GetIntentData(), "slotsoflumora://?giftcode=A1");
    // Asked twice on purpose: reading the link must not use it up.
    EXPECT_EQ(AndroidNative::GetIntentData(), "slotsoflumora://?giftcode=A1");
    AndroidNative::RateUs();
    AndroidNative::ContactUs("a@b.c", "s", "b");
    EXPECT_EQ(bridge->reviews, 1);
    ASSERT_EQ(bridge->mails.size(), 1u);
    EXPECT_EQ(bridge->mails[0].email, "a@b.c");
}

TEST_F(AndroidNativeTest, OffAndroidEveryQuestionHasItsDefault) {
    // The bridge stays installed but reports another platform, so the defaults below come from
    // that answer and not from a missing bridge.
    bridge->onAndroid = false;
    EXPECT_FALSE(AndroidNative::initContext());
    EXPECT_EQ(AndroidNative::GetIntentData(), "");
    EXPECT_EQ(AndroidNative::GetPackageName(), "Unknown");
    EXPECT_EQ(AndroidNative::GetAppVersion(), "1.0.0.0");
    // These six share the lower-case "unknown", while the package name's default is capitalised;
    // callers comparing the text must keep them apart.
    for (const std::string& answer :
         {AndroidNative::GetCountry(), AndroidNative::GetLanguage(), AndroidNative::GetAndroidOSVersion(),
          AndroidNative::GetPhoneInfo(), AndroidNative::GetDeviceId(), AndroidNative::GetResolution()})
        EXPECT_EQ(answer, "unknown");

    AndroidNative::RateUs();
    AndroidNative::ContactUs("help%40x.y", "Hi", "Body");
    // The list is static and may hold links opened earlier, so the last two are checked. The
    // assertion also keeps size() - 2 from wrapping below zero.
    ASSERT_GE(engine::Application::openedURLs().size(), 2u);
    const auto& urls = engine::Application::openedURLs();
    EXPECT_EQ(urls[urls.size() - 2], "market://details?id=com.quintaro.slots");
    // The address goes in as given: "%40" must not be escaped again to "%2540".
    EXPECT_EQ(urls.back(), "mailto:help%40x.y?subject=Hi&body=Body");
    EXPECT_EQ(bridge->reviews, 0);
}

TEST_F(AndroidNativeTest, AnUnreachablePluginOnAndroidAnswersTheDefaultsAndSaysWhy) {
    // Still on Android, but the plugin call fails: the answer is the same default, this time with
    // a warning giving the cause.
    bridge->reachable = false;
    EXPECT_EQ(AndroidNative::GetDeviceId(), "unknown");
    EXPECT_TRUE(Warned("Current activity not found."));
}

}  // namespace
}  // namespace servicestest
