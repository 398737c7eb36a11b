// The waits of the slot and lobby screens on a server answer or push that never comes: each one ends in the
// lost-connection screen within the reply watchdog's time, however many other replies arrive meanwhile (the
// periodic pool updates, a profile asked for again and again), and an answer that does come ends the wait.
// The server stays silent for the awaited command (its script), or the push is simply never sent; the frames are
// fixed-length, so the times are game time.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/scenes/LoadingControllers.h"
#include "machines/kit/jackpot/JackpotAwardSequence.h"
#include "net/AwaitedPush.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_Dozoduza.h"
#include "slotdef/intrusion/Rules_Virada.h"
#include "slotdef/pick/Rules_VurivuzOdarazed.h"
#include "slotdef/wheel/Rules_Davevu.h"
#include "tests/net/NetTestSupport.h"
#include "tools/gameserver/ScriptStep.h"

namespace {

using nettest::kFrame;

class AwaitedAnswersTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        events.clear();
        payloads.clear();
        Listen({"LoadingLoginLost"});
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        Frames(45);  // the login's own replies are in
        ASSERT_FALSE(client->IsConnectLostDetect);
    }
    void TearDown() override {
        NetTest::TearDown();
        LoadingControllers::IsLoading = false;
        LoadingControllers::LoadingType.clear();
        LoadingControllers::IsLoginLostNeedLoadingBg = false;
    }

    void Silence(const std::string& command) {
        server->Script().Queue(command, {gameserver::ScriptStep::Fault(gameserver::ScriptStep::Kind::Silence)});
    }

    // Steps frames for up to `limit` seconds of game time while other replies keep coming: every two seconds the
    // client asks for the profile (a command the screen waits on, answered) and a pool (answered, unasked for
    // by any screen). The seconds until the lost-connection screen was asked for, or `limit`.
    double SecondsUntilLost(double limit) {
        const int frames = static_cast<int>(limit / kFrame);
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 90 == 45) {
                client->UInfo_Get();
                client->AskPools(slotdef::Rules_Davevu::JackpotPools);
            }
            Frames(1);
            if (Count("LoadingLoginLost") > 0) return frame * kFrame;
        }
        return limit;
    }
};

TEST_F(AwaitedAnswersTest, AnAnswerOrPushThatNeverComesEndsInTheLostScreenWithinTheWatchdogsTime) {
    SpinEventData spin;
    JackpotAwardSequence award;
    struct Case {
        const char* wait;
        std::string silent;  // the command the server does not answer; none for a push
        std::function<void()> start;
    };
    const std::vector<Case> cases = {
        {"the jackpot award's push", "",
         [&] {
             // A spin that won a jackpot: its award comes as a coin update of its own, which never comes here.
             spin.JackpotResultList.emplace();
             spin.JackpotResultList->push_back(std::make_shared<ProtoMessage::JackpotResult>());
             award.Spin = [&] { return &spin; };
             award.SpinEnd();
         }},
        {"a jackpot pick's answer", "eternityJackpotSelect",
         [&] { client->SendFeature(slotdef::Rules_VurivuzOdarazed::JackpotSelect, {2}); }},
        {"a wheel's answer", "viradaFeature", [&] { client->SendFeature(slotdef::Rules_Virada::Feature); }},
        {"a machine bonus's answer", "dozoduzaMiniGame",
         [&] { client->SendFeature(slotdef::Rules_Dozoduza::MiniGame, {1}); }},
        {"the daily bonus's answer", "dailyBonus", [&] { client->Bonus_Daily(); }},
        {"a purchase's answer", "androidOrder",
         [&] {
             ClientBase::OrderReq = std::make_shared<ProtoMessage::OrderReq>();
             ClientBase::OrderReq->item_id = 1;
             ASSERT_TRUE(client->Store_Order());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        TearDown();
        SetUp();
        if (!c.silent.empty()) Silence(c.silent);
        c.start();
        const double took = SecondsUntilLost(40.0);
        EXPECT_NEAR(took, ClientBase::ConnectLostDelaySet, 4 * kFrame);
        EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost);
        spin.JackpotResultList.reset();
        award = JackpotAwardSequence{};
    }
}

TEST_F(AwaitedAnswersTest, TheAwaitedAnswerOrPushEndsTheWait) {
    // The daily bonus's own answer (its error here: the server's store took nothing yet it answers) ends its wait.
    client->Bonus_Daily();
    EXPECT_EQ(SecondsUntilLost(30.0), 30.0);
    EXPECT_FALSE(client->IsConnectLostDetect);

    // The award's push comes in its time.
    AwaitedPush::Begin(AwaitedPush::JackpotAward);
    Frames(45 * 10);
    AwaitedPush::End(AwaitedPush::JackpotAward);
    EXPECT_EQ(SecondsUntilLost(30.0), 30.0);
    EXPECT_TRUE(client->CMD_NeedReceiveList.empty());
}

}  // namespace
