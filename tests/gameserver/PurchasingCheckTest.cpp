// The local server's purchasing-problems check ("cUCheck"): the seconds left a problem has, counted down on the
// server's clock; the push to a player who logs in during one, or who is online when one starts; and the
// configuration's notice switched on for it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "RecordingZone.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/SlotsGamePurchasing.h"

using gameserver::SlotsGamePurchasing;
using gameservertest::RecordingZone;
using namespace std::chrono_literals;

namespace {

class PurchasingCheckTest : public ::testing::Test {
protected:
    // The commands sent, in order.
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const auto& [command, params] : zone.sent) commands.push_back(command);
        return commands;
    }
    std::int64_t LastLeft() const {
        const auto reply = zone.Last<ProtoMessage::CUCheckResp>("cUCheck");
        return reply ? reply->left_time : -1;
    }

    std::chrono::steady_clock::time_point now{};
    SlotsGamePurchasing purchasing{[this] { return now; }};
    RecordingZone zone;
};

}  // namespace

TEST_F(PurchasingCheckTest, TheAnswerCarriesTheSecondsLeftAndZeroOnceOver) {
    purchasing.Answer(zone);
    EXPECT_EQ(LastLeft(), 0) << "no problem yet";

    purchasing.Start(90s);
    struct Case {
        std::chrono::milliseconds at;
        std::int64_t left;
    };
    // A part of a second counts as one; the end itself is over.
    for (const Case& c :
         {Case{0ms, 90}, Case{30'500ms, 60}, Case{89'200ms, 1}, Case{90'000ms, 0}, Case{100'000ms, 0}}) {
        SCOPED_TRACE(c.at.count());
        now = std::chrono::steady_clock::time_point{} + c.at;
        purchasing.Answer(zone);
        EXPECT_EQ(LastLeft(), c.left);
    }
}

TEST_F(PurchasingCheckTest, EachPlayerIsToldOfEachProblemOnceUnasked) {
    purchasing.OnLogin(zone);
    purchasing.BeforeCommand(zone);
    EXPECT_TRUE(zone.sent.empty()) << "no problem, no push";

    // Online when it starts: told before the next command's answer, then not again.
    purchasing.Start(600s);
    now += 10s;
    purchasing.BeforeCommand(zone);
    EXPECT_EQ(LastLeft(), 590);
    purchasing.BeforeCommand(zone);
    purchasing.OnLogin(zone);
    EXPECT_EQ(zone.sent.size(), 1u);

    // Another player logs in during it and is told at once; one who asked is not told again.
    zone.Add();
    now += 100s;
    purchasing.OnLogin(zone);
    EXPECT_EQ(zone.sent.size(), 2u);
    EXPECT_EQ(LastLeft(), 490);
    zone.Add();
    purchasing.Answer(zone);
    purchasing.BeforeCommand(zone);
    EXPECT_EQ(zone.sent.size(), 3u);

    // A new problem is told again; after its end nobody is.
    purchasing.Start(20s);
    purchasing.BeforeCommand(zone);
    EXPECT_EQ(zone.sent.size(), 4u);
    EXPECT_EQ(LastLeft(), 20);
    now += 20s;
    zone.Add();
    purchasing.OnLogin(zone);
    EXPECT_EQ(zone.sent.size(), 4u);
}

TEST_F(PurchasingCheckTest, TheGameToldAfterTheZoneReplyAndAnswersTheCheck) {
    gameserver::SlotsGame game;
    game.StoreSide().Purchasing() = SlotsGamePurchasing([this] { return now; });
    game.StoreSide().Purchasing().Start(3600s);
    now += 1500ms;
    game.OnLogin(zone, true);
    ASSERT_EQ(Commands(), (std::vector<std::string>{"joinZone", "cUCheck"}));
    EXPECT_EQ(LastLeft(), 3599);

    // Online when a problem starts: the push comes ahead of the heartbeat's (empty) handling.
    game.StoreSide().Purchasing().Start(120s);
    now += 30s;
    EXPECT_TRUE(game.OnCommand(zone, "heartbeat", realtime::ParamObject()));
    EXPECT_EQ(LastLeft(), 90);
    EXPECT_TRUE(game.OnCommand(zone, "cUCheck", realtime::ParamObject()));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"joinZone", "cUCheck", "cUCheck", "cUCheck"}));
    EXPECT_EQ(LastLeft(), 90);
    now += 90s;
    EXPECT_TRUE(game.OnCommand(zone, "cUCheck", realtime::ParamObject()));
    EXPECT_EQ(LastLeft(), 0);
}

TEST(PurchasingNoticeConfigTest, TheNoticesFlagIsSwitchedOn) {
    const std::string config =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ConfigSetting>\n  <LumoraEventsConfig>\n"
        "    <LumoraEventConfig Name=\"LumoraEventNewApp\" Parameter=\"1/1/2024 12:00:00 AM.1/2/2024 12:00:00 AM\" />\n"
        "    <LumoraEventConfig Name=\"LumoraEventPurchasingProblems\" "
        "Parameter=\"1/1/2024 12:00:00 AM.12/31/2035 11:59:59 PM.0\" Url=\"\" />\n"
        "  </LumoraEventsConfig>\n</ConfigSetting>\n";
    const std::string on = SlotsGamePurchasing::WithNoticeOn(config);
    EXPECT_NE(on.find("Parameter=\"1/1/2024 12:00:00 AM.12/31/2035 11:59:59 PM.1\""), std::string::npos) << on;
    EXPECT_NE(on.find("Parameter=\"1/1/2024 12:00:00 AM.1/2/2024 12:00:00 AM\""), std::string::npos)
        << "the other notices as they were";

    const std::string without = "<ConfigSetting><LumoraEventsConfig /></ConfigSetting>";
    EXPECT_EQ(SlotsGamePurchasing::WithNoticeOn(without), without);
    EXPECT_EQ(SlotsGamePurchasing::WithNoticeOn("not xml <"), "not xml <");
}
