// The countdowns of the stored records in the client's frame step and of the jackpot timers in its fixed step.

#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "FeatureTestSupport.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "platform/engine/time/Time.h"

namespace nettest {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TimeSpan = std::chrono::microseconds;

// Puts records with chosen times into ClientBase, steps the engine by frames of exact length and
// checks the time left and the events raised. What a countdown queues in one frame is delivered at
// the start of the next, so a test steps once more before it reads the events. Record times and
// inbox messages run on real frame time, while the jackpot timers run on the fixed step and stop
// with the game clock. Only the hammer test logs in, because its countdown ends in a request to
// the server.
std::shared_ptr<ProtoMessage::InboxMessage> Message(std::int32_t id, std::int64_t leftTime, bool showLeftTime = true) {
    auto message = std::make_shared<ProtoMessage::InboxMessage>();
    message->id = id;
    message->left_time = leftTime;
    message->show_left_time = showLeftTime;
    return message;
}

class CountdownsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        Listen({"Svr_InboxMessageLeftTimeEnd", "Svr_InboxCountRefresh", "StoreSpecialTimeLimitEnd",
                "SpinCollectChallenge_TimeEnd", "LuckyEggsChallenge_TimeEnd", "LumoraChallenge_TimeEnd"});
    }

    // Replaces the whole inbox reply, so a test begins with exactly the messages it names, in that
    // order.
    void Inbox(std::vector<std::shared_ptr<ProtoMessage::InboxMessage>> messages) {
        ClientBase::InboxMessageResp_N = std::make_shared<ProtoMessage::InboxMessageResp>();
        ClientBase::InboxMessageResp_N->messages = std::move(messages);
    }

    // Ids in their stored order, which also shows that dropping a message leaves the others in
    // sequence. Inbox must have been called first, as the reply is dereferenced unchecked.
    std::vector<std::int32_t> InboxIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& m : ClientBase::InboxMessageResp_N->messages) ids.push_back(m->id);
        return ids;
    }

    // One frame of the given length; the bus delivers what the countdowns queued at the start of the next frame.
    void Frame(float seconds) { engine::Engine::Step(seconds); }
};

// One countdown under test, reached through its record in ClientBase.
struct SpanCase {
    const char* name;
    // Returns a reference, so the same function both sets the start time and reads what is left.
    // The lambdas spell out their return type because a deduced one would be a copy.
    std::function<TimeSpan&()> timeLeft;
    const char* endEvent;  // nullptr: the record ends silently
};

// All seven records exist together, so each case also shows that records resting at zero stay
// silent.
TEST_F(CountdownsTest, EachRecordReachesZeroOnceAndRaisesItsEndEventOnce) {
    ClientBase::BonusHourlyEventData_N = std::make_shared<BonusHourlyEventData>();
    ClientBase::StoreSpecialTimeLimitEventData_N = std::make_shared<StoreSpecialTimeLimitEventData>();
    ClientBase::SpinCollectChallengeEventData_N = std::make_shared<SpinCollectChallengeEventData>();
    ClientBase::WinnerChallengeProgressEventData_N = std::make_shared<WinnerChallengeProgressEventData>();
    ClientBase::LuckyEggsChallengeEventData_N = std::make_shared<LuckyEggsChallengeEventData>();
    ClientBase::LumoraChallengeEventData_N = std::make_shared<LumoraChallengeEventData>();
    ClientBase::PurchasingProblemsEventData_N = std::make_shared<PurchasingProblemsEventData>();
    const std::vector<SpanCase> cases = {
        {"hourly", []() -> TimeSpan& { return ClientBase::BonusHourlyEventData_N->TimeLeft; }, nullptr},
        {"time-limited store", []() -> TimeSpan& { return ClientBase::StoreSpecialTimeLimitEventData_N->TimeLeft; },
         "StoreSpecialTimeLimitEnd"},
        {"spin collect", []() -> TimeSpan& { return ClientBase::SpinCollectChallengeEventData_N->TimeLeft; },
         "SpinCollectChallenge_TimeEnd"},
        {"winner", []() -> TimeSpan& { return ClientBase::WinnerChallengeProgressEventData_N->TimeLeft; }, nullptr},
        {"lucky eggs", []() -> TimeSpan& { return ClientBase::LuckyEggsChallengeEventData_N->TimeLeft; },
         "LuckyEggsChallenge_TimeEnd"},
        {"card", []() -> TimeSpan& { return ClientBase::LumoraChallengeEventData_N->TimeLeft; },
         "LumoraChallenge_TimeEnd"},
        {"purchasing problems", []() -> TimeSpan& { return ClientBase::PurchasingProblemsEventData_N->TimeLeft; },
         nullptr},
    };
    // A frame longer than the time left, and one that lands exactly on zero.
    for (const TimeSpan start : {TimeSpan(10ms), TimeSpan(20ms)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(start.count()) + " us");
            // Clears every countdown, the tested one included, so the start time has to be set
            // after this loop and not before it.
            for (const auto& other : cases) other.timeLeft() = TimeSpan::zero();
            c.timeLeft() = start;
            ClearEvents();
            // A frame of 20 ms. From 10 ms the time would pass to -10 ms and is held at zero; from
            // 20 ms it lands on zero exactly. Both must count as the end.
            Frame(0.02f);
            EXPECT_EQ(c.timeLeft(), TimeSpan::zero());
            // The first of these frames delivers the end event, and the second would bring a
            // repeat if a record at zero raised it again.
            Frame(0.02f);
            Frame(0.02f);
            EXPECT_EQ(c.timeLeft(), TimeSpan::zero());
            if (c.endEvent) {
                EXPECT_THAT(events, ElementsAre(c.endEvent));
            } else {
                EXPECT_THAT(events, IsEmpty());
            }
        }
    }
}

TEST_F(CountdownsTest, FramesCountInWholeMillisecondsOfRealTime) {
    ClientBase::StoreSpecialTimeLimitEventData_N = std::make_shared<StoreSpecialTimeLimitEventData>();
    auto& timeLeft = ClientBase::StoreSpecialTimeLimitEventData_N->TimeLeft;
    timeLeft = 1s;
    Frame(0.0224f);
    // 22.4 ms counts as 22.
    EXPECT_EQ(timeLeft, 1s - 22ms);
    Frame(0.0225f);  // a half goes away from zero
    // 22.5 ms counts as 23, so 22 + 23 = 45 ms are gone. Rounding halves to the even number would
    // give 44.
    EXPECT_EQ(timeLeft, 1s - 45ms);
    // The game clock's scale does not slow them down.
    engine::Time::SetTimeScale(0);
    Frame(0.1f);
    engine::Time::SetTimeScale(1);
    // The full 100 ms are taken although the scale was 0, making 145.
    EXPECT_EQ(timeLeft, 1s - 145ms);
    // Frame lengths whose milliseconds hold an exact half or quarter.
    Frame(0.0625f);  // 62.5 ms
    // 62.5 ms counts as 63, and 145 + 63 = 208. Each frame is rounded by itself: the unrounded
    // lengths add up to 207.4 ms, which would give 207.
    EXPECT_EQ(timeLeft, 1s - 208ms);
    Frame(0.03125f);  // 31.25 ms
    // 31.25 ms counts as 31, and 208 + 31 = 239.
    EXPECT_EQ(timeLeft, 1s - 239ms);
}

// This delay is a float in seconds and, unlike the TimeLeft spans, is not held at zero.
TEST_F(CountdownsTest, SpinCollectRefreshDelayRunsBelowZero) {
    ClientBase::SpinCollectChallengeEventData_N = std::make_shared<SpinCollectChallengeEventData>();
    ClientBase::SpinCollectChallengeEventData_N->RefreshDelay = 0.01f;
    Frame(0.025f);
    // 0.01 - 0.025 = -0.015 s, the overshoot being kept.
    EXPECT_NEAR(ClientBase::SpinCollectChallengeEventData_N->RefreshDelay, -0.015f, 1e-6);
    Frame(0.025f);
    // Once below zero it is no longer counted, so a second frame changes nothing.
    EXPECT_NEAR(ClientBase::SpinCollectChallengeEventData_N->RefreshDelay, -0.015f, 1e-6);
}

TEST_F(CountdownsTest, InboxDropsExpiredMessagesAndAnnouncesOncePerFrame) {
    // After 20 ms the first and last have run out and the middle one has 4980 ms left. Two
    // expiries in one frame must still give a single pair of events.
    Inbox({Message(1, 10), Message(2, 5'000), Message(3, 15)});
    Frame(0.02f);
    EXPECT_THAT(InboxIds(), ElementsAre(2));
    EXPECT_EQ(ClientBase::InboxMessageResp_N->messages[0]->left_time, 4'980);
    // Set in the frame of the expiry and cleared again by the end of the next one, in which the
    // events arrive.
    EXPECT_TRUE(ClientBase::IsInboxMessageLeftTimeEnd);
    Frame(0.02f);
    EXPECT_THAT(events, ElementsAre("Svr_InboxMessageLeftTimeEnd", "Svr_InboxCountRefresh"));
    EXPECT_FALSE(ClientBase::IsInboxMessageLeftTimeEnd);
}

TEST_F(CountdownsTest, AnExpiredMessageWithAPendingUpdateStays) {
    Inbox({Message(1, 10), Message(2, 10)});
    ClientBase::Svr_InboxMessageUpdateEventData_N = std::make_shared<Svr_InboxMessageUpdateEventData>();
    ClientBase::Svr_InboxMessageUpdateEventData_N->InboxMessageUpdateResp_N =
        std::make_shared<ProtoMessage::InboxMessageUpdateResp>();
    // The pending update is matched by message id, so it protects message 2 and not message 1,
    // which has the same time left.
    ClientBase::Svr_InboxMessageUpdateEventData_N->InboxMessageUpdateResp_N->id = 2;
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_THAT(InboxIds(), ElementsAre(2));
    EXPECT_LT(ClientBase::InboxMessageResp_N->messages[0]->left_time, 1);
    EXPECT_EQ(Count("Svr_InboxMessageLeftTimeEnd"), 1u);  // the spared message announces nothing
    // Once the update is gone the message expires like any other.
    ClientBase::Svr_InboxMessageUpdateEventData_N.reset();
    // One frame is enough, since its time had already run out while the update held it back.
    Frame(0.02f);
    EXPECT_TRUE(ClientBase::InboxMessageResp_N->messages.empty());
}

TEST_F(CountdownsTest, AMessageWithoutExpiryIsKeptFromItsFirstFrame) {
    // A notice that shows no time and has none left never expires; a shown time of 0 has run out, and a
    // hidden time that is still running is counted like every other.
    Inbox({Message(1, 0, false), Message(2, 0, true), Message(3, 30, false)});
    Frame(0.02f);
    // Message 3 had 30 ms and has 10 left after this frame, so it goes in the next one.
    EXPECT_THAT(InboxIds(), ElementsAre(1, 3));
    EXPECT_EQ(ClientBase::InboxMessageResp_N->messages[0]->left_time, 0);
    Frame(0.02f);
    EXPECT_THAT(InboxIds(), ElementsAre(1));
    // Many more frames, to show that the notice is not merely dropped late.
    for (int i = 0; i < 45; ++i) Frame(kFrame);
    EXPECT_THAT(InboxIds(), ElementsAre(1));
}

TEST_F(CountdownsTest, JackpotTimersCountOnTheFixedStepAndMayEndBelowZero) {
    // The same length as the frames below, so each frame holds one fixed step.
    engine::Time::SetFixedDeltaTime(0.02f);
    // Times are in milliseconds. 5 - 20 gives -15, which is kept and not raised to zero, and a
    // timer already below zero is left as it is.
    ClientBase::JackpotTimeDelta["7_1001"] = 5.0;
    ClientBase::JackpotTimeDelta["8_1002"] = 1000.0;
    ClientBase::JackpotTimeDelta["9_1003"] = -3.0;
    Frame(0.02f);  // one fixed step
    // Compared with a tolerance because 0.02f is not exactly 20 ms; the timer that must not move
    // is compared as a double instead.
    EXPECT_NEAR(ClientBase::JackpotTimeDelta["7_1001"], 5.0 - 20.0, 1e-3);
    EXPECT_NEAR(ClientBase::JackpotTimeDelta["8_1002"], 980.0, 1e-3);
    EXPECT_DOUBLE_EQ(ClientBase::JackpotTimeDelta["9_1003"], -3.0);
    Frame(0.02f);
    EXPECT_NEAR(ClientBase::JackpotTimeDelta["7_1001"], -15.0, 1e-3);
    // No fixed steps while the game clock stands.
    engine::Time::SetTimeScale(0);
    Frame(0.1f);
    engine::Time::SetTimeScale(1);
    // Two steps of 20 ms from 1000 leave 960. The 100 ms frame would have taken about five more
    // steps had the clock been running.
    EXPECT_NEAR(ClientBase::JackpotTimeDelta["8_1002"], 960.0, 1e-3);
}

TEST_F(CountdownsTest, AHammerCountdownSendsOneResetAndTheAnswerRestartsIt) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"LuckyEggsChallenge_HammerTimeEnd", "Svr_LuckyEggs_EggBreakProgress"});
    // Set after the login, so the test starts from a new record whose only running time is the
    // hammer's.
    ClientBase::LuckyEggsChallengeEventData_N = std::make_shared<LuckyEggsChallengeEventData>();
    ClientBase::LuckyEggsChallengeEventData_N->HammerTimeLeft = 5ms;
    ClientBase::LuckyEggsChallengeEventData_N->Hammer = 2;
    Silence("eggBreakProgress");  // keep the record as the reset answer leaves it
    // Waiting for the command also steps the frames in which the 5 ms run out.
    ASSERT_TRUE(ServerGot("eggHammerReset"));
    ASSERT_TRUE(ServerGot("eggBreakProgress"));
    // Extra frames in which a second reset would be sent if the countdown fired again.
    Frames(5);
    EXPECT_EQ(SentCount("eggHammerReset"), 1u);
    const auto& record = *ClientBase::LuckyEggsChallengeEventData_N;
    // The reset takes the hammer count from 2 back to 0.
    EXPECT_EQ(record.Hammer, 0);
    EXPECT_TRUE(record.EggBreakProgressNeedRefresh);
    // A lower bound and not an exact value, as the restarted time has already been counting down
    // for some frames.
    EXPECT_GT(record.HammerTimeLeft, 23h);
    EXPECT_EQ(Count("LuckyEggsChallenge_HammerTimeEnd"), 1u);
}

}  // namespace
}  // namespace nettest
