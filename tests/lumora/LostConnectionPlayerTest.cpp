// The lumora player's answer to the lost-connection dialog: a tap on its reconnect button once the dialog has
// shown for a second, again each time it comes back, and none while it is hidden.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/scenes/LoadingControllers.h"
#include "app/services/ILoginService.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "tools/lumora/LostConnectionPlayer.h"
#include "tools/lumora/Transcript.h"

namespace {

constexpr float kFrame = 1.0f / 45.0f;

class CountingLogin : public ILoginService {
public:
    void Login(bool) override { ++logins; }
    int logins = 0;
};

class LostConnectionPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        ServiceSlot<ILoginService>::Install(&login);
        LoadingControllers::BuildScene(*engine::GameObject::Create("Loading"));
        out = ::open_memstream(&buffer, &size);
        transcript = std::make_unique<Transcript>(out);
        player = std::make_unique<LostConnectionPlayer>(*transcript);
        engine::Engine::Step(kFrame);
        ASSERT_NE(LoadingControllers::Instance, nullptr);
    }
    void TearDown() override {
        player.reset();
        transcript.reset();
        std::fclose(out);
        std::free(buffer);
        engine::Engine::Reset();
        ServiceSlot<ILoginService>::Uninstall(&login);
    }

    void ShowDialog(bool shown) { LoadingControllers::Instance->LoginLostTip->SetActive(shown); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step(kFrame);
            player->Observe();
        }
    }
    std::string Written() {
        std::fflush(out);
        return std::string(buffer, size);
    }

    CountingLogin login;
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = nullptr;
    std::unique_ptr<Transcript> transcript;
    std::unique_ptr<LostConnectionPlayer> player;
};

TEST_F(LostConnectionPlayerTest, TapsReconnectOnceTheDialogHasShownASecondAndAgainWhenItReturns) {
    ShowDialog(false);
    Frames(3 * LostConnectionPlayer::TapAfterFrames);
    EXPECT_EQ(login.logins, 0);

    ShowDialog(true);
    Frames(LostConnectionPlayer::TapAfterFrames - 1);
    EXPECT_EQ(login.logins, 0);
    Frames(1);
    EXPECT_EQ(login.logins, 1);
    EXPECT_NE(Written().find("the player taps the reconnect button"), std::string::npos);

    // The tap closed the loading scene; the dialog comes back with the next failed login.
    ShowDialog(true);
    Frames(LostConnectionPlayer::TapAfterFrames);
    EXPECT_EQ(login.logins, 2);
}

}  // namespace
