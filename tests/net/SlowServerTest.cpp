// The frame loop of the game-server client tests against a server that takes its time over every request, as a
// loaded machine or a store's sync to a slow disk makes it: the game's clock stands while the server owes the
// client an answer, so an answer that comes late in real time still comes before the reply watchdog's game time
// runs out, while an answer the server drops fires the watchdog after its own game time, as with a quick server.

#include <gtest/gtest.h>

#include <chrono>

#include "app/scenes/LoadingControllers.h"
#include "tests/net/NetTestSupport.h"

namespace {

using nettest::kFrame;

class SlowServerTest : public nettest::NetTest {
protected:
    void ConfigureServer(gameserver::ServerOptions& options) override {
        options.RequestDelay = std::chrono::milliseconds(400);
    }
    void SetUp() override {
        NetTest::SetUp();
        Listen({"LoadingLoginLost"});
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        Frames(45);
        ASSERT_FALSE(client->IsConnectLostDetect);
    }
    // Frames until the lost-connection screen is asked for, at most `limit` seconds of game time; the game time
    // it took, or `limit`.
    double SecondsUntilLost(double limit) {
        const int frames = static_cast<int>(limit / kFrame);
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            if (Count("LoadingLoginLost") > 0) return frame * kFrame;
        }
        return limit;
    }
};

TEST_F(SlowServerTest, ALateAnswerEndsTheWaitAndADroppedOneFiresTheWatchdogInItsGameTime) {
    // Each of the three answers comes 0.4 s of real time late; the frames run at full speed meanwhile.
    for (int command = 0; command < 3; ++command) {
        const auto asked = game->Named("dailyBonus").size();
        client->Bonus_Daily();
        EXPECT_EQ(SecondsUntilLost(ClientBase::ConnectLostDelaySet + 5.0), ClientBase::ConnectLostDelaySet + 5.0)
            << "answer " << command;
        EXPECT_EQ(game->Named("dailyBonus").size(), asked + 1);
        EXPECT_TRUE(client->CMD_NeedReceiveList.empty());
    }
    // The server handles the next one as late, and its answer never leaves.
    server->Script().LoseNext("dailyBonus");
    client->Bonus_Daily();
    EXPECT_NEAR(SecondsUntilLost(40.0), ClientBase::ConnectLostDelaySet, 4 * kFrame);
    EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost);
}

}  // namespace
