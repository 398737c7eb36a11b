// The headless Android bridge: intent data, device answers and messages from the native side.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"
#include "platform/android/HeadlessAndroidBridge.h"
#include "platform/engine/Engine.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The engine is reset before and after each test because queued messages are delivered by its
// frames, and a frame step left over from one test must not reach the next.
class HeadlessAndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    static void Frame() { engine::Engine::Step(1.0f / 45.0f); }
    android::HeadlessAndroidBridge bridge;
};

TEST_F(HeadlessAndroidBridgeTest, MessagesArriveDuringTheNextFrameInOrder) {
    std::vector<std::string> heard;
    bridge.SetMessageReceiver([&](const std::string& message) {
        heard.push_back(message);
        // This send happens inside a delivery, so it has to wait for a later frame. The first
        // frame therefore hears two messages and the second frame the third.
        if (message == "first") bridge.SendMessage("sent by the receiver");
    });
    bridge.SendMessage("first");
    bridge.SendMessage("second");
    EXPECT_THAT(heard, IsEmpty());
    Frame();
    EXPECT_THAT(heard, ElementsAre("first", "second"));
    Frame();
    EXPECT_THAT(heard, ElementsAre("first", "second", "sent by the receiver"));
}

TEST_F(HeadlessAndroidBridgeTest, MessagesWithoutAReceiverAreDropped) {
    bridge.SendMessage("nobody");
    // The frame empties the queue even with nobody listening, so the receiver set afterwards has
    // nothing to catch up on.
    Frame();
    EXPECT_EQ(bridge.pendingMessages(), 0u);
    std::vector<std::string> heard;
    bridge.SetMessageReceiver([&](const std::string& message) { heard.push_back(message); });
    Frame();
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(HeadlessAndroidBridgeTest, AnUnreachableBridgeHasNoIntentData) {
    EXPECT_EQ(bridge.GetIntentDataString(), std::nullopt);
    bridge.intentData = "slotsoflumora://?giftcode=A1";
    EXPECT_EQ(bridge.GetIntentDataString(), "slotsoflumora://?giftcode=A1");
    EXPECT_EQ(bridge.GetIntentDataString(), "slotsoflumora://?giftcode=A1") << "the same intent read again";
    // The intent data is still set here; being unreachable alone makes the bridge answer nullopt.
    bridge.reachable = false;
    EXPECT_FALSE(bridge.InitContext());
    EXPECT_EQ(bridge.GetIntentDataString(), std::nullopt);
}

TEST(AndroidBridgeTest, DeviceTypeWordsAndInstall) {
    EXPECT_STREQ(android::ToString(android::DeviceType::Handheld), "Handheld");
    EXPECT_STREQ(android::ToString(android::DeviceType::Console), "Console");
    EXPECT_STREQ(android::ToString(android::DeviceType::Desktop), "Desktop");
    EXPECT_STREQ(android::ToString(android::DeviceType::Unknown), "Unknown");
    // The test keeps its own reference, so this bridge stays alive after it is uninstalled and no
    // other bridge can take its address. That makes the last comparison meaningful: after a null
    // install, Current still gives a bridge, but a different one.
    auto mine = std::make_shared<android::HeadlessAndroidBridge>();
    mine->deviceId = "abc";
    android::AndroidBridge::Install(mine);
    EXPECT_EQ(android::AndroidBridge::Current().DeviceId(), "abc");
    android::AndroidBridge::Install(nullptr);
    EXPECT_NE(&android::AndroidBridge::Current(), mine.get());
}

}  // namespace
