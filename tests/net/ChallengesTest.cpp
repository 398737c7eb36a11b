// The event and challenge replies and commands.

#include <gmock/gmock.h>

#include <chrono>

#include "FeatureTestSupport.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/payloads/WinnerChallengeGetTokenEventData.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"

namespace nettest {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds the event and challenge replies to the client's router, checks the records they create or
// update in ClientBase and the events they raise, and then runs the commands against a local game
// server. For the diamonds, the eggs and the cards, a first full reply creates the record, and the
// smaller replies that follow change it in place or do nothing if it is missing. Many steps build
// on the values left by the one before, so their order matters. The last test changes the server's
// rules so that an egg and a card are certain to pay.
ProtoMessage::EggBreakProgress Progress(std::int32_t type, std::int64_t win, std::int32_t hammer) {
    ProtoMessage::EggBreakProgress progress;
    // Times in the messages are milliseconds: this is the 2h and the hammer time below the 1h that
    // the egg test expects.
    progress.left_time = 7'200'000;
    progress.type = type;
    progress.win = win;
    progress.hammer = hammer;
    progress.hammer_left_time = 3'600'000;
    // Five eggs that need 1000 to 5000. The type picks the current egg from zero, so type 1 needs
    // 2000, and type 5 lies past the last egg.
    for (int egg = 0; egg < 5; ++egg) {
        auto config = std::make_shared<ProtoMessage::EggConfig>();
        config->total_win = 1000 * (egg + 1);
        progress.egg_configs.push_back(config);
    }
    return progress;
}

class ChallengesTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        Listen({"WinnerChallengeProgress", "Svr_SpinCollectChallenge_GetDiamond", "Svr_LuckyEggs_EggBreakProgress",
                "Svr_LuckyEggs_BetResult_EggEnergy", "Svr_LuckyEggs_BetResult_Hammer",
                "Svr_LuckyEggs_BetResult_EggEnergyHammer", "LuckyEggsChallenge_HammerTimeEnd",
                "Svr_LumoraChallenge_Progress", "Svr_LumoraChallenge_OpenCardResult",
                "Svr_LumoraChallenge_BetResult_LPower", "Svr_Send"});
    }
};

TEST_F(ChallengesTest, WinnerChallengeOffFlag) {
    ProtoMessage::WinnerChallengeProgress none;
    // No time left and no steps stand for "no challenge". The flag goes up only because no
    // progress record is stored yet, though the same reply stores one.
    none.left_time = 0;
    Reply("winnerChallengeProgress", none);
    EXPECT_TRUE(ClientBase::IsWinnerChallenge_No);
    EXPECT_THAT(Heard(), ElementsAre("WinnerChallengeProgress"));
    // Holding on to the first record keeps its address from being reused, so the later inequality
    // really shows a new object.
    const auto first = ClientBase::WinnerChallengeProgressEventData_N;
    // A reward reply proves that the challenge is running, so it takes the flag back.
    Reply("winnerChallengeReward", ProtoMessage::WinnerChallengeStep{});
    EXPECT_FALSE(ClientBase::IsWinnerChallenge_No);
    // With a progress record stored, an empty progress no longer switches the challenge off.
    Reply("winnerChallengeProgress", none);
    EXPECT_FALSE(ClientBase::IsWinnerChallenge_No);
    EXPECT_NE(ClientBase::WinnerChallengeProgressEventData_N, first);  // replaced

    // Without the stored record an empty progress can raise the flag again, which gives the token
    // reply below something to clear.
    ClientBase::WinnerChallengeProgressEventData_N.reset();
    Reply("winnerChallengeProgress", none);
    ASSERT_TRUE(ClientBase::IsWinnerChallenge_No);
    ProtoMessage::WinnerChallengeGetToken token;
    token.token = 4;
    Reply("winnerChallengeGetToken", token);
    EXPECT_FALSE(ClientBase::IsWinnerChallenge_No);
    EXPECT_EQ(ClientBase::WinnerChallengeGetTokenEventData_N->Token, 4);

    ProtoMessage::WinnerChallengeProgress running;
    running.left_time = 90'000;
    running.steps.push_back(std::make_shared<ProtoMessage::WinnerChallengeStep>());
    Route("winnerChallengeProgress", WithMessage(running));
    EXPECT_EQ(ClientBase::WinnerChallengeProgressEventData_N->TimeLeft, 90s);
    EXPECT_EQ(ClientBase::WinnerChallengeProgressEventData_N->WinnerChallengeStep->size(), 1u);
}

TEST_F(ChallengesTest, SpinCollectBoardAndDiamonds) {
    Reply("getDiamond");  // before the board: ignored
    EXPECT_EQ(ClientBase::SpinCollectChallengeEventData_N, nullptr);
    ProtoMessage::SpinCollectLeaderBoard board;
    board.left_time = 60'000;
    board.self_diamond = 7;
    Route("spinCollectLeaderBoard", WithMessage(board));
    // The reference stays valid only as long as the record is not replaced. The second getDiamond
    // must therefore change it in place, from 7 to 8.
    const auto& record = *ClientBase::SpinCollectChallengeEventData_N;
    // The delay is not part of the board set up above; the client supplies it.
    EXPECT_EQ(record.RefreshDelay, 10.0f);
    EXPECT_EQ(record.TimeLeft, 60s);
    EXPECT_EQ(record.Diamond, 7);
    EXPECT_FALSE(record.IsNeedRefresh);
    Reply("getDiamond");
    EXPECT_EQ(record.Diamond, 8);
    // Two getDiamond replies were sent but one event is heard: the one that came before the board
    // raised nothing.
    EXPECT_THAT(Heard(), ElementsAre("Svr_SpinCollectChallenge_GetDiamond"));
}

TEST_F(ChallengesTest, LuckyEggsProgressAndBetResults) {
    Reply("eggBreakBetResult", ProtoMessage::EggBreakBetResult{});  // before any progress: only logged
    EXPECT_EQ(ClientBase::LuckyEggsChallengeEventData_N, nullptr);

    Route("eggBreakProgress", WithMessage(Progress(1, 300, 2)));
    // All later checks read through this reference, so the progress replies must update the record
    // in place and not replace it.
    auto& record = *ClientBase::LuckyEggsChallengeEventData_N;
    EXPECT_EQ(record.EggType, 1);
    EXPECT_EQ(record.EggEnergy, 300);
    // Type 1 is the second egg, whose total is 1000 * (1 + 1).
    EXPECT_EQ(record.EggEnergyNeed, 2000);
    EXPECT_EQ(record.Hammer, 2);
    EXPECT_EQ(record.HammerTimeLeft, 1h);
    EXPECT_EQ(record.TimeLeft, 2h);
    Reply("eggBreakProgress", Progress(5, 300, 2));  // every egg broken: the last egg's bar shows full
    // The 300 sent is ignored here: with no egg left to fill, the energy is set to the last egg's
    // total of 5000.
    EXPECT_EQ(record.EggEnergy, 5000);
    EXPECT_EQ(record.EggEnergyNeed, 5000);

    struct BetCase {
        std::int64_t win;
        std::int32_t hammer;
        std::vector<std::string> events;
    };
    // The cases run in order on one record that starts at 300 and 2. First both values rise, then
    // only the energy (900 to 950), then only the hammers (3 to 4), and in the last case both are
    // lower. The combined event comes last and follows any rise.
    const std::vector<BetCase> cases = {
        {900,
         3,
         {"Svr_LuckyEggs_BetResult_EggEnergy", "Svr_LuckyEggs_BetResult_Hammer",
          "Svr_LuckyEggs_BetResult_EggEnergyHammer"}},
        {950, 3, {"Svr_LuckyEggs_BetResult_EggEnergy", "Svr_LuckyEggs_BetResult_EggEnergyHammer"}},
        {950, 4, {"Svr_LuckyEggs_BetResult_Hammer", "Svr_LuckyEggs_BetResult_EggEnergyHammer"}},
        {10, 1, {}},  // lower values are ignored
    };
    // Brings the energy back from 5000 to 300; otherwise the first bet result of 900 would count
    // as lower and be ignored.
    Reply("eggBreakProgress", Progress(2, 300, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.win);
        ClearEvents();
        ProtoMessage::EggBreakBetResult result;
        result.win = c.win;
        result.hammer = c.hammer;
        Reply("eggBreakBetResult", result);
        EXPECT_EQ(Heard(), c.events);
    }
    // The last case sent 10 and 1, so these values show that it changed neither the record nor the
    // progress message kept in it.
    EXPECT_EQ(record.EggEnergy, 950);
    EXPECT_EQ(record.Hammer, 4);
    EXPECT_EQ(record.EggBreakProgress_N->win, 950);
    EXPECT_EQ(record.EggBreakProgress_N->hammer, 4);
}

TEST_F(ChallengesTest, AHammerResetRestartsTheTimerAndAsksForTheProgress) {
    // The hammer reset sends a request of its own, which takes a logged-in client.
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // The server must not answer the progress request. Its answer would overwrite the hammer count
    // and the refresh flag before they are checked.
    Silence("eggBreakProgress");
    // Starts with three hammers, so that the zero after the reset is a visible change.
    Reply("eggBreakProgress", Progress(0, 0, 3));
    ClearEvents();
    Route("eggHammerReset");
    const auto& record = *ClientBase::LuckyEggsChallengeEventData_N;
    // Checked before a frame runs: the reply itself restarts the timer, and the hammer count is
    // looked at only after the next frame.
    EXPECT_EQ(record.HammerTimeLeft, 24h);
    Frames(1);
    EXPECT_EQ(record.Hammer, 0);
    EXPECT_EQ(record.EggBreakProgress_N->hammer, 0);
    // Still set because the request gets no answer; the last test shows an answered request
    // clearing it.
    EXPECT_TRUE(record.EggBreakProgressNeedRefresh);
    EXPECT_THAT(Heard(), ElementsAre("LuckyEggsChallenge_HammerTimeEnd"));
    EXPECT_TRUE(ServerGot("eggBreakProgress"));
}

TEST_F(ChallengesTest, CardChallengeProgressUpdatesAndResults) {
    ProtoMessage::LumoraChallengeUpdate update;
    update.temp = 5;
    Reply("lumoraChallengeUpdate", update);  // before the challenge: only logged
    EXPECT_EQ(ClientBase::LumoraChallengeEventData_N, nullptr);

    ProtoMessage::LumoraChallengeResp challenge;
    challenge.temp = 30;
    challenge.energy = 2;
    challenge.left_time = 1'000;
    Route("lumoraChallenge", WithMessage(challenge));
    auto& record = *ClientBase::LumoraChallengeEventData_N;
    EXPECT_EQ(record.LPower, 30);
    // The message carries only the current value of 30; the 100 needed comes from the client.
    EXPECT_EQ(record.LPowerNeed, 100);
    EXPECT_EQ(record.CountLeft, 2);
    // Checked before Frames(1), while no time has passed for this short countdown of one second.
    EXPECT_EQ(record.TimeLeft, 1s);
    Frames(1);
    EXPECT_THAT(Heard(), ElementsAre("Svr_LumoraChallenge_Progress"));

    struct UpdateCase {
        std::int32_t temp, energy;
        std::size_t announced;
    };
    // The cases build on each other from 30 and 2. Equal values announce nothing, a change of
    // either value announces once, and the last case changes both and still gives a single event.
    for (const auto c : {UpdateCase{30, 2, 0}, UpdateCase{40, 2, 1}, UpdateCase{40, 1, 1}, UpdateCase{50, 0, 1}}) {
        // Joins both numbers into one label, as 40 appears twice: the two cases read 402 and 401.
        SCOPED_TRACE(c.temp * 10 + c.energy);
        ClearEvents();
        update.temp = c.temp;
        update.energy = c.energy;
        Reply("lumoraChallengeUpdate", update);
        EXPECT_EQ(Count("Svr_LumoraChallenge_BetResult_LPower"), c.announced);
        EXPECT_EQ(record.LPower, c.temp);
        EXPECT_EQ(record.CountLeft, c.energy);
        // The stored challenge message is kept in step with the record, not just the record's own
        // fields.
        EXPECT_EQ(record.LumoraChallenge_N->temp, c.temp);
    }

    ClearEvents();
    ProtoMessage::LumoraChallengeResultResp result;
    result.index = 4;
    result.result = 0;
    Reply("lumoraChallengeResult", result);
    EXPECT_EQ(record.LumoraChallengeResultResp_N->index, 4);
    // The answer is stored either way, but result 0 stays quiet; result 1 below raises the event.
    EXPECT_THAT(Heard(), IsEmpty());
    result.result = 1;
    Reply("lumoraChallengeResult", result);
    EXPECT_THAT(Heard(), ElementsAre("Svr_LumoraChallenge_OpenCardResult"));
}

TEST_F(ChallengesTest, ChallengeCommandsOnTheWire) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // The last flag is true just for the two commands that take a number. Those numbers, 1 and 6,
    // are decoded from the captured requests below.
    ExpectOnTheWire({
        {"winnerChallengeProgress", [this] { client->WinnerChallenge_Progress(); }, false, false},
        {"winnerChallengeReward", [this] { client->WinnerChallenge_RewardResult(1); }, false, true},
        {"spinCollectLeaderBoard", [this] { client->SpinCollectChallenge_Get(); }, false, false},
        {"spinCollectReward", [this] { client->SpinCollectChallenge_Collect(); }, true, false},
        {"eggBreakProgress", [this] { client->LuckyEggsChallenge_Get(); }, false, false},
        {"eggHammerReset", [this] { client->LuckyEggsChallenge_HammerReset(); }, false, false},
        {"eggBreak", [this] { client->LuckyEggsChallenge_EggBreak(); }, true, false},
        {"lumoraChallenge", [this] { client->LumoraChallenge_Get(); }, true, false},
        {"lumoraChallengeResult", [this] { client->LumoraChallenge_OpenCard(6); }, true, true},
    });
    EXPECT_EQ(ProtoLoader::DeserializeObject<ProtoMessage::WinnerChallengeRewardReq>(
                  game->Named("winnerChallengeReward")[0].B)
                  ->step,
              1);
    EXPECT_EQ(ProtoLoader::DeserializeObject<ProtoMessage::LumoraChallengeResultReq>(
                  game->Named("lumoraChallengeResult")[0].B)
                  ->index,
              6);
    EXPECT_TRUE(Logged("winnerChallengeProgress ExtensionRequest params"));

    // While the challenge is off, the progress query is not sent. (The hammer reset's answer asks for the
    // progress once more; let that settle first.)
    ASSERT_TRUE(ServerGot("eggBreakProgress", 2));
    // Lets the answers still on their way arrive, so that the count taken next stays steady.
    Frames(5);
    const auto before = SentCount("eggBreakProgress");
    ClientBase::IsWinnerChallenge_No = true;
    client->WinnerChallenge_Progress();
    // This second query serves as a marker. It is sent after the one held back, so once the server
    // has it, a progress query that had slipped out would have been sent before it.
    client->LuckyEggsChallenge_Get();
    ASSERT_TRUE(ServerGot("eggBreakProgress", before + 1));
    // The one query counted is the one from the command table above.
    EXPECT_EQ(SentCount("winnerChallengeProgress"), 1u);
}

TEST_F(ChallengesTest, TheServersEggsAndCardsPayThroughTheirCauses) {
    // A player whose first egg is full with the hammers to break it, and whose cards all pay but the letter.
    auto& rules = game->Game().EventSide().ChallengeRules();
    // With a needed total of 0 the first egg is full before any win.
    rules.Eggs[0].TotalWin = 0;
    rules.StartHammers = gameserver::SlotsGameEvents::HammersToBreak;
    // All cards but one hold coins and the last one the letter, which leaves no empty card, so
    // opening any card gives a paying result.
    rules.CoinCards = rules.Cards - 1;
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // Adds one name to those from SetUp(), which the counts below still use.
    Listen({"Svr_LuckyEggsChallenge_CollectReward"});
    client->LuckyEggsChallenge_Get();
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_LuckyEggs_EggBreakProgress") == 1; }));
    // The balance before the egg is broken. The later check only asks for more than this, so it
    // does not depend on the size of the reward.
    const auto chips = ClientBase::JoinZoneResp_N->chips;
    client->LuckyEggsChallenge_EggBreak();
    // The reward, then the refreshed progress showing the next egg.
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_LuckyEggs_EggBreakProgress") == 2; }));
    EXPECT_EQ(Count("Svr_LuckyEggsChallenge_CollectReward"), 1u);
    EXPECT_GT(ClientBase::JoinZoneResp_N->chips, chips);
    EXPECT_EQ(ClientBase::LuckyEggsChallengeEventData_N->EggType, 1);
    // The refreshed progress has arrived, so nothing is left to ask for.
    EXPECT_FALSE(ClientBase::LuckyEggsChallengeEventData_N->EggBreakProgressNeedRefresh);

    client->LumoraChallenge_Get();
    // The card's answer is kept in the challenge record, so the progress that creates the record
    // has to come first.
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_LumoraChallenge_Progress") == 1; }));
    client->LumoraChallenge_OpenCard(0);
    // A paying card's answer comes first and is announced by its coin update (cause "lumoraChallenge"); only an
    // empty card (result 1) is announced by the answer itself.
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_LumoraChallenge_OpenCardResult") == 1; }));
    // If the answer and its coin update both raised the event, the second one could still be on
    // its way. These frames let it arrive before the count is checked again.
    Frames(3);
    EXPECT_EQ(Count("Svr_LumoraChallenge_OpenCardResult"), 1u);
    EXPECT_GE(ClientBase::LumoraChallengeEventData_N->LumoraChallengeResultResp_N->result, 2);  // coins or letter
    // The stored coin update shows that the announcement came by way of the payment.
    EXPECT_NE(ClientBase::LumoraChallengeEventData_N->Svr_ChipsUpdateEventData_N, nullptr);
}

}  // namespace
}  // namespace nettest
