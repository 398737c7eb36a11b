// The local server's timed challenges: progress from the player's spins at or above each challenge's minimum bet,
// the pushes that report it, the leader board of the server's players, and the rewards each challenge pays once.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/SlotsGameEvents.h"

using gameserver::FeatureReply;
using gameserver::SlotsGameEvents;

namespace {

// Several accounts of one store; the commands run for the current one.
class Zone : public gameservertest::RecordingZone {
public:
    using RecordingZone::RecordingZone;
    // Counts exact command names among the messages sent since the record was last cleared, so a
    // test that wants the count for one spin clears `sent` first.
    long Count(const std::string& command) const {
        return std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.first == command; });
    }
    // Keeps the sending order and repeats, so comparing the whole list also proves that nothing
    // else was sent.
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const auto& [command, params] : sent) commands.push_back(command);
        return commands;
    }
    // Searches from the newest message back, so after a command asked twice it tells the second
    // outcome. An empty string means the answer carried no "e" and the command succeeded; "no
    // answer" means the command was never sent back.
    std::string Error(const std::string& command) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->first != command) continue;
            const auto bytes = it->second->GetByteArray("e");
            return bytes ? ProtoLoader::DeserializeObject<ProtoMessage::Error>(*bytes)->message : std::string();
        }
        return "no answer";
    }
    // Adds up the coin pushes that name this cause. Because it sums them all since the last clear,
    // a reward paid twice would show as double the amount.
    std::int64_t Credited(const std::string& cause) const {
        std::int64_t sum = 0;
        for (const auto& [command, params] : sent) {
            if (command != "updatechips") continue;
            const auto update =
                ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*params->GetByteArray("b"));
            if (update->command == cause) sum += update->changeChips;
        }
        return sum;
    }
};

// The fixture owns the clock: the rules read `now` through a lambda, so a test moves time by
// adding to it and nothing waits. The events object is built inside each test, after its rules are
// adjusted, and so is gone before the clock and the zone it uses.
class ChallengeRulesTest : public ::testing::Test {
protected:
    SlotsGameEvents::Rules TestRules() {
        SlotsGameEvents::Rules rules;
        rules.NowMillis = [this] { return now; };
        return rules;
    }
    // Asserts only that the events handled the command. A refusal is handled too, so tests read it
    // afterwards through Zone::Error. Null params are sent as an empty object.
    void Ask(SlotsGameEvents& events, const std::string& command, realtime::ParamObjectPtr params = nullptr) {
        ASSERT_TRUE(events.OnCommand(zone, command, params ? *params : *realtime::ParamObject::Create()));
    }
    // Builds a request with its one number set: the card index for LumoraChallengeResultReq, the
    // step for other types. With `if constexpr` only the field used for T has to exist in it.
    template <class T>
    static realtime::ParamObjectPtr With(std::int32_t value) {
        T request;
        if constexpr (std::is_same_v<T, ProtoMessage::LumoraChallengeResultReq>) {
            request.index = value;
        } else {
            request.step = value;
        }
        return FeatureReply::Message(request);
    }

    std::int64_t now = 1000;
    Zone zone;
};

TEST_F(ChallengeRulesTest, SpinsBelowAChallengesMinimumBetDoNotCountTowardIt) {
    auto rules = TestRules();
    rules.SpinCollectMinBet = 200;
    rules.CardMinBet = 500;
    SlotsGameEvents events(rules);
    // With a hammer every second spin, three spins give a single egg push, at the second one. The
    // bet of 100 is below both 200 and 500, so the other two challenges stay silent.
    for (int i = 0; i < 3; ++i) events.SpinPlayed(zone, {100, 0});
    // Eggs 0 and 1 take bets of 100; the diamonds and the cards want more.
    EXPECT_EQ(zone.Commands(), (std::vector<std::string>{"eggBreakBetResult"}));
    // Cleared so that the next list holds the pushes of the one larger spin alone.
    zone.sent.clear();
    events.SpinPlayed(zone, {600, 0});  // three times the diamond's minimum: counts three times
    EXPECT_EQ(zone.Commands(), (std::vector<std::string>{"getDiamond", "eggBreakBetResult", "lumoraChallengeUpdate"}));
    Ask(events, "spinCollectLeaderBoard");
    // The bet of 600 against a minimum of 200 counts as three spins, and three make one diamond.
    // The three earlier spins of 100 left nothing behind.
    EXPECT_EQ(zone.Last<ProtoMessage::SpinCollectLeaderBoard>("spinCollectLeaderBoard")->self_diamond, 1);
}

TEST_F(ChallengeRulesTest, EachChallengeReportsItsProgressAfterASpin) {
    SlotsGameEvents events(TestRules());
    // Only the sixth spin wins, 300 on a bet of 100, so its tokens are 1 + 300 / 100 = 4.
    for (int i = 0; i < 6; ++i) events.SpinPlayed(zone, {100, i == 5 ? 300 : 0});
    // The winner tokens of a won spin: one plus one per bet won.
    const auto token = zone.Last<ProtoMessage::WinnerChallengeGetToken>("winnerChallengeGetToken");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->token, 4);
    EXPECT_EQ(zone.Count("getDiamond"), 2);  // every third spin
    const auto eggs = zone.Last<ProtoMessage::EggBreakBetResult>("eggBreakBetResult");
    EXPECT_EQ(eggs->win, 300);
    EXPECT_EQ(eggs->hammer, 3);  // every second spin
    const auto power = zone.Last<ProtoMessage::LumoraChallengeUpdate>("lumoraChallengeUpdate");
    EXPECT_EQ(power->temp, 20);  // six spins of 20: one opening more and 20 over
    // The count began at 3 openings: 6 x 20 = 120 points turned into one more, with 20 left over.
    EXPECT_EQ(power->energy, 4);

    // The queries tell the same.
    Ask(events, "winnerChallengeProgress");
    EXPECT_EQ(zone.Last<ProtoMessage::WinnerChallengeProgress>("winnerChallengeProgress")->steps[0]->temp, 4);
    Ask(events, "eggBreakProgress");
    const auto progress = zone.Last<ProtoMessage::EggBreakProgress>("eggBreakProgress");
    EXPECT_EQ(progress->win, 300);
    EXPECT_EQ(progress->hammer, 3);
    EXPECT_EQ(progress->egg_configs.size(), 5u);
    Ask(events, "lumoraChallenge");
    const auto cards = zone.Last<ProtoMessage::LumoraChallengeResp>("lumoraChallenge");
    EXPECT_EQ(cards->energy, 4);
    EXPECT_EQ(cards->step, 1);
    // One entry for each of the nine cards, 0 while the card is still closed.
    EXPECT_EQ(cards->challenge_result, std::vector<std::int32_t>(9, 0));
}

TEST_F(ChallengeRulesTest, TheLeaderBoardRanksTheServersPlayersWithTheCallerAmongThem) {
    SlotsGameEvents events(TestRules());
    const auto first = zone.current;
    for (int i = 0; i < 3; ++i) events.SpinPlayed(zone, {100, 0});  // one diamond
    // Add also makes the new account the current one, so the spins that follow belong to it and
    // not to the first player.
    const auto second = zone.Add();
    for (int i = 0; i < 9; ++i) events.SpinPlayed(zone, {100, 0});  // three
    zone.Add();
    Ask(events, "spinCollectLeaderBoard");  // a third player, none yet
    const auto board = zone.Last<ProtoMessage::SpinCollectLeaderBoard>("spinCollectLeaderBoard");
    ASSERT_EQ(board->user_spin_collect.size(), 3u);
    EXPECT_EQ(board->user_spin_collect[0]->name, "Guest" + second);
    EXPECT_EQ(board->user_spin_collect[0]->diamond, 3);
    EXPECT_EQ(board->user_spin_collect[1]->name, "Guest" + first);
    // Ranks count from 0: with 3, 1 and 0 diamonds the caller stands third, which is rank 2.
    EXPECT_EQ(board->self_rank, 2);
    EXPECT_EQ(board->self_diamond, 0);
    EXPECT_EQ(board->player_count, 3);
    EXPECT_EQ(board->prize.size(), 12u);
}

TEST_F(ChallengeRulesTest, APlaceWithAPrizeIsOwedOnceTheChallengeIsOver) {
    SlotsGameEvents events(TestRules());
    const auto prizes = events.ChallengeRules().Prizes;
    for (int i = 0; i < 3; ++i) events.SpinPlayed(zone, {100, 0});
    const auto runnerUp = zone.current;
    zone.Add();
    for (int i = 0; i < 6; ++i) events.SpinPlayed(zone, {100, 0});
    // While the challenge runs, the zone description names no prize, even though this player
    // already leads.
    ProtoMessage::JoinZoneResp running;
    events.DescribeZone(zone, running);
    EXPECT_EQ(running.top_bar_activity, 2);
    EXPECT_EQ(running.spin_collect_rewad, 0);

    // Exactly the challenge's length is enough: at that very moment it already counts as over.
    now += events.ChallengeRules().ChallengeMillis;
    zone.sent.clear();
    for (int i = 0; i < 3; ++i) events.SpinPlayed(zone, {100, 100});
    EXPECT_TRUE(zone.sent.empty());  // no progress after the end
    ProtoMessage::JoinZoneResp over;
    events.DescribeZone(zone, over);
    EXPECT_EQ(over.spin_collect_rank, 0);
    EXPECT_EQ(over.spin_collect_rewad, prizes[0]);
    // Asked twice on purpose. The error read next is the second answer's, while the credited sum
    // covers both requests, so together they show one payment and one refusal.
    Ask(events, "spinCollectReward");
    Ask(events, "spinCollectReward");
    EXPECT_EQ(zone.Error("spinCollectReward"), "no reward to collect");
    EXPECT_EQ(zone.Credited("spinCollectReward"), prizes[0]);
    ProtoMessage::JoinZoneResp collected;
    events.DescribeZone(zone, collected);
    EXPECT_EQ(collected.spin_collect_rewad, 0);

    // Each player's prize is worked out separately: the leader's collecting leaves the runner-up,
    // with one diamond against two, still owed the second prize.
    zone.current = runnerUp;
    ProtoMessage::JoinZoneResp second;
    events.DescribeZone(zone, second);
    EXPECT_EQ(second.spin_collect_rank, 1);
    EXPECT_EQ(second.spin_collect_rewad, prizes[1]);
}

TEST_F(ChallengeRulesTest, AFullEggBreaksWithTenHammersForOneOfItsPrizes) {
    auto rules = TestRules();
    rules.SpinsPerHammer = 1;
    SlotsGameEvents events(rules);
    const auto& egg = rules.Eggs[0];
    // Each spin alone wins enough to fill the egg and brings one hammer, so after nine spins only
    // the tenth hammer is lacking.
    for (int i = 0; i < 9; ++i) events.SpinPlayed(zone, {100, egg.TotalWin});
    Ask(events, "eggBreak");
    EXPECT_EQ(zone.Error("eggBreak"), "not enough hammers");  // 9 hammers
    events.SpinPlayed(zone, {100, 0});
    const auto full = zone.Last<ProtoMessage::EggBreakBetResult>("eggBreakBetResult");
    EXPECT_EQ(full->win, egg.TotalWin);  // capped at the egg's energy
    EXPECT_EQ(full->hammer, 10);
    Ask(events, "eggBreak");
    EXPECT_EQ(zone.Error("eggBreak"), "");
    const auto paid = zone.Credited("eggBreak");
    EXPECT_NE(std::find(egg.Rewards.begin(), egg.Rewards.end(), paid), egg.Rewards.end());
    const auto commands = zone.Commands();
    // The answer is the last message, so the coin push must sit just before it.
    EXPECT_EQ(commands[commands.size() - 2], "updatechips");  // the coins before the answer
    Ask(events, "eggBreakProgress");
    const auto next = zone.Last<ProtoMessage::EggBreakProgress>("eggBreakProgress");
    // Breaking the egg moves on to egg 1 and uses up both the energy and the ten hammers.
    EXPECT_EQ(next->type, 1);
    EXPECT_EQ(next->win, 0);
    EXPECT_EQ(next->hammer, 0);
    Ask(events, "eggBreak");
    // The new egg lacks energy and hammers alike, so this error shows that fullness is checked
    // before hammers.
    EXPECT_EQ(zone.Error("eggBreak"), "the egg is not full");
}

TEST_F(ChallengeRulesTest, TheHammersAreClearedOnlyWhenTheirTimerHasRunOut) {
    SlotsGameEvents events(TestRules());
    for (int i = 0; i < 4; ++i) events.SpinPlayed(zone, {100, 0});
    Ask(events, "eggHammerReset");  // early: nothing changes
    Ask(events, "eggBreakProgress");
    EXPECT_EQ(zone.Last<ProtoMessage::EggBreakProgress>("eggBreakProgress")->hammer, 2);
    // The reset is already accepted 500 ms before the full time, so the server allows a request
    // that comes slightly early.
    now += SlotsGameEvents::HammerMillis - 500;
    Ask(events, "eggHammerReset");
    Ask(events, "eggBreakProgress");
    const auto reset = zone.Last<ProtoMessage::EggBreakProgress>("eggBreakProgress");
    EXPECT_EQ(reset->hammer, 0);
    // The reset starts a whole new period; as the clock has not moved since, the full time is
    // left.
    EXPECT_EQ(reset->hammer_left_time, SlotsGameEvents::HammerMillis);
}

TEST_F(ChallengeRulesTest, TheCardsOfAStepHideOneLetterAndItsCoinsAndTheFifthLetterPaysTheFinalReward) {
    auto rules = TestRules();
    // Enough openings for every card of all five steps, so no refusal can cut the loop short.
    rules.StartOpenings = 100;
    SlotsGameEvents events(rules);
    for (int step = 1; step <= 5; ++step) {
        Ask(events, "lumoraChallenge");
        const auto state = zone.Last<ProtoMessage::LumoraChallengeResp>("lumoraChallenge");
        ASSERT_EQ(state->step, step);
        EXPECT_EQ(state->reward, rules.StepRewards[static_cast<std::size_t>(step - 1)]);
        std::vector<int> faces;
        for (int card = 0; card < rules.Cards; ++card) {
            // Cleared before each card, so the first message is this card's answer and, after the
            // last card, the list holds just what that card caused.
            zone.sent.clear();
            Ask(events, "lumoraChallengeResult", With<ProtoMessage::LumoraChallengeResultReq>(card));
            // The answer comes first; a paying card's coins follow it.
            ASSERT_EQ(zone.sent.front().first, "lumoraChallengeResult");
            const auto result = zone.Last<ProtoMessage::LumoraChallengeResultResp>("lumoraChallengeResult");
            EXPECT_EQ(result->index, card);
            faces.push_back(result->result);
            // Face 3 is the letter. Finding it ends the step, and the next pass must see the step
            // number one higher.
            if (result->result == 3) break;
        }
        EXPECT_EQ(faces.back(), 3);
        EXPECT_EQ(std::count(faces.begin(), faces.end(), 3), 1);
        // An upper bound only, because the letter may turn up before all the coin cards (face 2)
        // have been opened.
        EXPECT_LE(std::count(faces.begin(), faces.end(), 2), rules.CoinCards);
        // The fifth letter pays twice: one coin push for its step and one for the final reward.
        if (step == 5) {
            EXPECT_EQ(zone.Commands(),
                      (std::vector<std::string>{"lumoraChallengeResult", "updatechips", "updatechips"}));
        }
    }
    EXPECT_EQ(zone.Credited("lumoraChallengeFinal"), rules.FinalReward);
    Ask(events, "lumoraChallenge");
    // Step 6, one past the last, marks the finished challenge; opening a card is refused from then
    // on.
    EXPECT_EQ(zone.Last<ProtoMessage::LumoraChallengeResp>("lumoraChallenge")->step, 6);
    Ask(events, "lumoraChallengeResult", With<ProtoMessage::LumoraChallengeResultReq>(0));
    EXPECT_EQ(zone.Error("lumoraChallengeResult"), "the challenge is over");
}

TEST_F(ChallengeRulesTest, ACardOpensOnlyWithAnOpeningLeftAndOnlyOnce) {
    auto rules = TestRules();
    rules.StartOpenings = 1;
    // Without coin cards, and with two cards in all, card 0 is either the letter or blank, which
    // leaves two outcomes to expect below.
    rules.CoinCards = 0;
    rules.Cards = 2;
    SlotsGameEvents events(rules);
    Ask(events, "lumoraChallengeResult", With<ProtoMessage::LumoraChallengeResultReq>(0));
    const auto opened = zone.Last<ProtoMessage::LumoraChallengeResultResp>("lumoraChallengeResult")->result;
    // If card 0 was the letter, the next step has begun with closed cards, so index 0 is valid
    // again and only the opening is lacking. If it was blank, it is already open. Indexes 2 and -1
    // are out of range and get the card error although no opening is left, so the index is checked
    // first.
    const struct {
        std::int32_t index;
        const char* error;
    } cases[] = {{0, opened == 3 ? "no cards left" : "no such closed card"},
                 {2, "no such closed card"},
                 {-1, "no such closed card"},
                 {1, "no cards left"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Ask(events, "lumoraChallengeResult", With<ProtoMessage::LumoraChallengeResultReq>(c.index));
        EXPECT_EQ(zone.Error("lumoraChallengeResult"), c.error);
    }
}

TEST_F(ChallengeRulesTest, AWinnerStepPaysOnceItsTokensAreIn) {
    SlotsGameEvents events(TestRules());
    const auto& step = events.ChallengeRules().WinnerSteps[0];
    Ask(events, "winnerChallengeReward", With<ProtoMessage::WinnerChallengeRewardReq>(0));
    EXPECT_EQ(zone.Error("winnerChallengeReward"), "step not reached or already collected");
    // Plays until the server itself reports the step's top, so the test does not depend on how
    // many tokens a spin gives.
    while (true) {
        Ask(events, "winnerChallengeProgress");
        if (zone.Last<ProtoMessage::WinnerChallengeProgress>("winnerChallengeProgress")->steps[0]->temp >= step.Top)
            break;
        events.SpinPlayed(zone, {100, 10000});
    }
    zone.sent.clear();
    // A step that is reached but not collected holds back the next one: tokens won meanwhile are
    // not carried over, and no push is sent.
    events.SpinPlayed(zone, {100, 10000});  // a reached step earns no more
    EXPECT_EQ(zone.Count("winnerChallengeGetToken"), 0);
    Ask(events, "winnerChallengeReward", With<ProtoMessage::WinnerChallengeRewardReq>(0));
    EXPECT_EQ(zone.Credited("winnerChallengeReward"), step.Reward);
    Ask(events, "winnerChallengeReward", With<ProtoMessage::WinnerChallengeRewardReq>(0));
    EXPECT_EQ(zone.Error("winnerChallengeReward"), "step not reached or already collected");
    events.SpinPlayed(zone, {100, 10000});  // the tokens go to the next step now
    Ask(events, "winnerChallengeProgress");
    EXPECT_GT(zone.Last<ProtoMessage::WinnerChallengeProgress>("winnerChallengeProgress")->steps[1]->temp, 0);
}

// A server over a store in a file, started again over the same file: the same players, nothing kept in memory.
class ChallengesAcrossRestartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // files; a leftover folder of the same name is removed first.
        dir = std::filesystem::temp_directory_path() / ("lumora-challenges-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Restart reads the current player from the zone, so one has to exist before the first
        // call.
        zone = std::make_unique<Zone>(dir / "players");
        Restart();
    }
    void TearDown() override {
        // The events and then the zone with its store are let go before the folder under them is
        // deleted.
        events.reset();
        zone.reset();
        std::filesystem::remove_all(dir);
    }
    void Restart() {
        // A copy, since the zone that holds the name is about to be replaced. The new zone is then
        // set to the same player.
        const std::string player = zone->current;
        events.reset();
        zone = std::make_unique<Zone>(dir / "players");
        zone->current = player;
        SlotsGameEvents::Rules rules;
        rules.NowMillis = [this] { return now; };
        // One token completes the first step and every spin gives a hammer, so a single spin
        // leaves progress to look for after a restart.
        rules.WinnerSteps[0].Top = 1;
        rules.SpinsPerHammer = 1;
        events = std::make_unique<SlotsGameEvents>(rules);
    }
    void Ask(const std::string& command, realtime::ParamObjectPtr params = realtime::ParamObject::Create()) {
        ASSERT_TRUE(events->OnCommand(*zone, command, *params));
    }
    // Read from the account rather than summed from the pushes, because the messages recorded by
    // the old zone are lost at a restart.
    std::int64_t Chips() const { return zone->Player().Chips; }
    ProtoMessage::EggBreakProgress Eggs() {
        Ask("eggBreakProgress");
        return *zone->Last<ProtoMessage::EggBreakProgress>("eggBreakProgress");
    }
    static realtime::ParamObjectPtr Step(std::int32_t step) {
        ProtoMessage::WinnerChallengeRewardReq request;
        request.step = step;
        return FeatureReply::Message(request);
    }

    std::filesystem::path dir;
    std::int64_t now = 1'800'000'000'000;
    std::unique_ptr<Zone> zone;
    std::unique_ptr<SlotsGameEvents> events;
};

TEST_F(ChallengesAcrossRestartsTest, AfterARestartARewardPaidPaysNothingAndProgressGoesOn) {
    events->SpinPlayed(*zone, {100, 100});  // the first winner step's token, one diamond spin, one hammer
    Ask("winnerChallengeReward", Step(0));
    const auto paid = Chips();
    EXPECT_EQ(zone->Error("winnerChallengeReward"), "");

    now += 60'000;
    Restart();
    events->SpinPlayed(*zone, {100, 100});  // a won spin: its token goes to the next step
    Ask("winnerChallengeReward", Step(0));
    EXPECT_EQ(zone->Error("winnerChallengeReward"), "step not reached or already collected");
    // The spin in between changes nothing here: SpinPlayed only counts toward the challenges and
    // leaves the balance alone.
    EXPECT_EQ(Chips(), paid);
    Ask("winnerChallengeProgress");
    const auto winner = zone->Last<ProtoMessage::WinnerChallengeProgress>("winnerChallengeProgress");
    EXPECT_TRUE(winner->steps[0]->is_collected);
    // Bet 100 and win 100 give 1 + 1 = 2 tokens. They land on the second step, so the stored state
    // remembered that the first was collected.
    EXPECT_EQ(winner->steps[1]->temp, 2);
    EXPECT_EQ(winner->left_time, SlotsGameEvents::Rules{}.ChallengeMillis - 60'000);  // the same challenge runs on
    EXPECT_EQ(Eggs().hammer, 2);
    events->SpinPlayed(*zone, {100, 0});  // the third diamond spin: one before the restart and two after it

    // A player not seen since the restart is on the board with the progress stored.
    const auto first = zone->current;
    // The added player becomes current and stays so through the restart, so the new server has
    // handled no command or spin of the first one when the board is asked for.
    zone->Add();
    Restart();
    Ask("spinCollectLeaderBoard");
    const auto board = zone->Last<ProtoMessage::SpinCollectLeaderBoard>("spinCollectLeaderBoard");
    ASSERT_EQ(board->user_spin_collect.size(), 2u);
    EXPECT_EQ(board->user_spin_collect[0]->name, "Guest" + first);
    EXPECT_EQ(board->user_spin_collect[0]->diamond, 1);
}

TEST_F(ChallengesAcrossRestartsTest, AServerStartedAfterTheChallengesEndedBeginsNewOnes) {
    events->SpinPlayed(*zone, {100, 100});
    Ask("winnerChallengeReward", Step(0));
    // One millisecond past the end. The start after it gives fresh steps, the full time and no
    // hammers, whereas a server that kept running would leave the ended challenge over.
    now += SlotsGameEvents::Rules{}.ChallengeMillis + 1;
    Restart();
    Ask("winnerChallengeProgress");
    const auto winner = zone->Last<ProtoMessage::WinnerChallengeProgress>("winnerChallengeProgress");
    EXPECT_FALSE(winner->steps[0]->is_collected);
    EXPECT_EQ(winner->left_time, SlotsGameEvents::Rules{}.ChallengeMillis);
    EXPECT_EQ(Eggs().hammer, 0);
}

TEST_F(ChallengesAcrossRestartsTest, ADamagedStoredStateIsKeptAndItsRewardsAreRefused) {
    events->SpinPlayed(*zone, {100, 100});
    // Replaces the stored state with JSON cut off in the middle. The restart then makes the server
    // read it from the store instead of going on from memory.
    ASSERT_TRUE(zone->store.UpdateWithValue(zone->Player(), SlotsGameEvents::StateName, "{\"start\": "));
    Restart();
    const auto chips = Chips();
    // A spin is still taken with an unreadable state, but a reward that cannot be recorded as paid
    // is refused, so no coins move.
    events->SpinPlayed(*zone, {100, 100});
    Ask("winnerChallengeReward", Step(0));
    EXPECT_EQ(zone->Error("winnerChallengeReward"), "winnerChallengeReward not stored");
    EXPECT_EQ(Chips(), chips);
    // The damaged text must remain exactly as it was, not be overwritten with a fresh state by the
    // spin or the refused reward.
    EXPECT_EQ(zone->store.FindValue(zone->current, SlotsGameEvents::StateName), "{\"start\": ");
}

}  // namespace
