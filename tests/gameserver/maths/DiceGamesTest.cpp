// The ridur88 machine's feature commands on the local server, played through the machine side with a store of
// its own: the choice of a free-spin start (once, only for fresh free spins, types 1 to 6), and the dice game of
// two games that pays the series' bet times the ladder once, by one coin update before the last answer, and that
// a re-entering player finds in the room reply.

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "protocol/ProtoLoader.h"
#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/classic/MachineRules_ridur88.h"

namespace {

// The machine and its dice constants.
constexpr int MachineId = 11;
using Dice = slotmaths::MachineRules_ridur88;

// One player's context: an in-memory store and the messages sent, in order.
using Zone = gameservertest::RecordingZone;

class DiceGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        machines.Seed(7);
        machines.LoadDefinitions(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines");
    }

    // The player's series on the machine as a free-spin start leaves it, the player in the machine's room.
    void Trigger(std::int32_t left = 10, std::int64_t bet = 500) {
        slotmaths::SeriesState state;
        state.Bet = bet;
        state.FreeLeft = left;
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, state));
        Enter();
    }
    void Choose(std::int32_t type) {
        ProtoMessage::DiceFeatureReq request;
        request.feature_mode = type;
        machines.OnCommand(zone, "diceFeature", *gameserver::FeatureReply::Message(request));
    }
    std::shared_ptr<ProtoMessage::DiceMiniGameResp> Roll() {
        machines.OnCommand(zone, "diceMiniGame", *realtime::ParamObject::Create());
        return zone.Last<ProtoMessage::DiceMiniGameResp>("diceMiniGame");
    }
    slotmaths::SeriesState Series() { return *zone.Players().FindSeries(zone.Player().Id, MachineId); }
    ProtoMessage::JoinRoomResp Enter() {
        ProtoMessage::JoinRoomResp reply;
        machines.EnterRoom(zone, MachineId, reply);
        return reply;
    }

    gameserver::SlotsGameMachines machines;
    Zone zone;
};

TEST_F(DiceGamesTest, EachTypeGivesItsSpinsAndTypeInPlaceOfTheTriggerCount) {
    struct Case {
        std::int32_t Type;
        std::int32_t Spins;
        std::int32_t Mode;
    };
    for (const Case c : {Case{1, 8, 1}, Case{2, 10, 2}, Case{3, 12, 3}, Case{4, 15, 4}, Case{6, 0, 6}}) {
        SCOPED_TRACE(c.Type);
        zone.sent.clear();
        // A new player each time: one choice per free-spin start.
        zone.Add();
        Trigger();
        Choose(c.Type);
        const auto reply = zone.Last<ProtoMessage::DiceFeatureResp>("diceFeature");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->free_spin_num, c.Spins);
        EXPECT_EQ(reply->feature_mode, c.Mode);
        EXPECT_EQ(Series().FreeLeft, c.Spins);
        EXPECT_EQ(Series().FeatureMode, c.Mode);
    }
}

TEST_F(DiceGamesTest, TheDiceOfTypeFiveDrawATypeOfOneToFourAndACountOfTheirList) {
    Trigger();
    Choose(5);
    const auto reply = zone.Last<ProtoMessage::DiceFeatureResp>("diceFeature");
    ASSERT_TRUE(reply);
    EXPECT_GE(reply->feature_mode, 1);
    EXPECT_LE(reply->feature_mode, 4);
    EXPECT_NE(std::find(slotmaths::MachineRules_ridur88::DrawnSpins.begin(),
                        slotmaths::MachineRules_ridur88::DrawnSpins.end(), reply->free_spin_num),
              slotmaths::MachineRules_ridur88::DrawnSpins.end());
    EXPECT_EQ(Series().FreeLeft, reply->free_spin_num);
}

TEST_F(DiceGamesTest, AChoiceIsRefusedWithoutFreshFreeSpinsASecondTimeOrForAnUnknownType) {
    Choose(2);  // no series at all
    EXPECT_TRUE(zone.LastIsError("diceFeature"));
    Trigger();
    Choose(9);
    EXPECT_TRUE(zone.LastIsError("diceFeature"));
    Choose(2);
    EXPECT_FALSE(zone.LastIsError("diceFeature"));
    Choose(4);  // once per start
    EXPECT_TRUE(zone.LastIsError("diceFeature"));
    EXPECT_EQ(Series().FeatureMode, 2);
    auto played = Series();
    played.FreeDone = 1;
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, played));
    Choose(4);  // free spins already under way
    EXPECT_TRUE(zone.LastIsError("diceFeature"));
}

TEST_F(DiceGamesTest, TwoGamesPayTheBetTimesTheLadderOnceWithOneCoinUpdateBeforeTheLastAnswer) {
    Trigger(10, 500);
    Choose(6);
    const std::int64_t before = zone.Player().Chips;
    std::vector<std::int32_t> games[2];
    int game = 0;
    int updates = 0;
    for (int roll = 0; roll < 40 && game < 2; ++roll) {
        const auto sentBefore = zone.sent.size();
        const auto reply = Roll();
        ASSERT_TRUE(reply);
        ASSERT_FALSE(reply->index.empty());
        for (auto i = sentBefore; i < zone.sent.size(); ++i) updates += zone.sent[i].first == "updatechips";
        if (reply->index.front() == -1) {
            ++game;
            continue;
        }
        for (const auto position : reply->index) {
            EXPECT_NE(position, 4);
            EXPECT_EQ(std::count(games[game].begin(), games[game].end(), position), 0) << "a position twice";
            games[game].push_back(position);
        }
        if (games[game].size() > Dice::MostPositions) ++game;
    }
    ASSERT_EQ(game, 2);
    std::int64_t won = 0;
    for (const auto& g : games) {
        if (!g.empty()) won += 500 * Dice::Ladder[g.size() - 1];
    }
    EXPECT_EQ(updates, 1);
    ASSERT_GE(zone.sent.size(), 2u);
    EXPECT_EQ(zone.sent[zone.sent.size() - 2].first, "updatechips");
    const auto update = zone.Last<ProtoMessage::UpdateChipsResp>("updatechips");
    EXPECT_EQ(update->command, "diceMiniGame");
    EXPECT_EQ(update->changeChips, won);
    EXPECT_EQ(zone.Player().Chips, before + won);
    EXPECT_EQ(Series().FeatureMode, 0);
    Roll();  // the feature is over
    EXPECT_TRUE(zone.LastIsError("diceMiniGame"));
    EXPECT_EQ(zone.Player().Chips, before + won);
}

TEST_F(DiceGamesTest, ARollWithoutADiceGameIsRefused) {
    Roll();
    EXPECT_TRUE(zone.LastIsError("diceMiniGame"));
    Trigger();
    Choose(3);
    Roll();
    EXPECT_TRUE(zone.LastIsError("diceMiniGame"));
}

TEST_F(DiceGamesTest, AReEnteringPlayerFindsTheGameUnderWayInTheRoomReply) {
    Trigger();
    EXPECT_FALSE(Enter().dice_mini_game_result);
    Choose(6);
    const auto roll = Roll();
    const bool ended = roll->index.front() == -1;
    const std::vector<std::int32_t> collected = ended ? std::vector<std::int32_t>{} : roll->index;
    const auto room = Enter();
    ASSERT_TRUE(room.dice_mini_game_result);
    EXPECT_EQ(room.feature_mode, 6);
    EXPECT_EQ(room.left_free_spin_number, 0);
    EXPECT_EQ(room.dice_mini_game_result->left_game_count, ended ? 1 : 2);
    EXPECT_EQ(room.dice_mini_game_result->first_game_result, collected);
}

}  // namespace
