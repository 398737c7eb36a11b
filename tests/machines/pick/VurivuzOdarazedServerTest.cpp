// Machine 16, VurivuzOdarazed, as the server plays it from its shipped definition: a spin that wins the jackpot
// pick carries the tiers the picks will reveal, the room reply carries the game under way, every pick is answered
// in turn ("ok") or refused ("error") and the last one pays the prize tier once, from the "eternityJackpot" pools
// at the bet that won the pick; the return to player counts the picks' prizes.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_VurivuzOdarazed.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"

namespace {

using Rules = slotmaths::MachineRules_VurivuzOdarazed;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 16;
constexpr std::int32_t Bet = 1000;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

std::string TextAnswer(const Zone& zone, const std::string& command) {
    const auto reply = zone.Last<ProtoMessage::CommonString>(command);
    return reply ? reply->value : "(none)";
}

class VurivuzOdarazedServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        machines.Seed(16);
        machines.LoadDefinitions(Definitions());
        ProtoMessage::JoinRoomResp room;
        machines.EnterRoom(zone, MachineId, room);
        ASSERT_EQ(room.deduzeze_jackpot_result, nullptr);
    }

    std::shared_ptr<ProtoMessage::SpinResp> Spin() {
        ProtoMessage::SpinReq request;
        request.bet = Bet;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        return zone.Last<ProtoMessage::SpinResp>("spin");
    }

    std::string Pick(std::int32_t index) {
        ProtoMessage::JackpotSelectReq request;
        request.index = index;
        machines.OnCommand(zone, Rules::PickCommand, *gameserver::FeatureReply::Message(request));
        return TextAnswer(zone, Rules::PickCommand);
    }

    gameserver::SlotsGameMachines machines;
    Zone zone;
};

TEST_F(VurivuzOdarazedServerTest, APickWonWithASpinIsAnsweredInTurnAndPaysItsPrizeOnce) {
    EXPECT_EQ(Pick(0), "error") << "no game yet";
    std::shared_ptr<ProtoMessage::DeduzezeJackpotResult> won;
    for (int spin = 0; spin < 20'000 && !won; ++spin) {
        const auto reply = Spin();
        ASSERT_TRUE(reply);
        won = reply->deduzeze_jackpot_result;
    }
    ASSERT_TRUE(won) << "the seed wins a pick";
    const auto& types = won->types;
    ASSERT_GE(types.size(), 3u);
    EXPECT_TRUE(won->selected.empty());
    // The prize is the last tier, and it is the only one revealed three times.
    const std::int32_t prize = types.back();
    EXPECT_EQ(std::count(types.begin(), types.end(), prize), 3);
    for (std::int32_t tier = 0; tier < 4; ++tier) {
        if (tier != prize) {
            EXPECT_LT(std::count(types.begin(), types.end(), tier), 3);
        }
    }

    const std::int64_t before = zone.Player().Chips;
    ASSERT_EQ(Pick(5), "ok");
    EXPECT_EQ(Pick(5), "error") << "an item picked before";
    EXPECT_EQ(Pick(12), "error") << "not among the items";
    EXPECT_EQ(zone.Player().Chips, before);
    // Leaving and coming back: the room reply carries the same sequence and the pick made.
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    ASSERT_TRUE(room.deduzeze_jackpot_result);
    EXPECT_EQ(room.deduzeze_jackpot_result->types, types);
    EXPECT_EQ(room.deduzeze_jackpot_result->selected, std::vector<std::int32_t>{5});

    const auto pools = machines.Jackpots().MachineValues(MachineId, Rules::Tiers);
    const std::size_t updatesBefore = std::count_if(zone.sent.begin(), zone.sent.end(),
                                                    [](const auto& s) { return s.first == "updatechips"; });
    for (std::size_t pick = 1; pick < types.size(); ++pick) {
        ASSERT_EQ(Pick(static_cast<std::int32_t>(pick == 5 ? 11 : pick)), "ok") << "pick " << pick;
    }
    const std::size_t updatesAfter = std::count_if(zone.sent.begin(), zone.sent.end(),
                                                   [](const auto& s) { return s.first == "updatechips"; });
    ASSERT_EQ(updatesAfter, updatesBefore + 1) << "one coin update, with the last pick";
    const auto update = zone.Last<ProtoMessage::UpdateChipsResp>("updatechips");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->command, Rules::PickCommand);
    const std::int64_t prizeCoins =
        slotmaths::ChipJackpots::Shown(pools[static_cast<std::size_t>(slotmaths::PickGame::PoolType(prize))], Bet);
    EXPECT_EQ(update->changeChips, prizeCoins);
    EXPECT_EQ(zone.Player().Chips, before + prizeCoins);
    // Paid: the game is over, and its pool starts again from its base.
    EXPECT_EQ(Pick(0), "error");
    EXPECT_EQ(zone.Player().Chips, before + prizeCoins);
    machines.EnterRoom(zone, MachineId, room);
    EXPECT_EQ(room.deduzeze_jackpot_result, nullptr);
}

TEST(VurivuzOdarazedReturnTest, ThePicksPrizesCountInTheReturn) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    const auto figures = slotmaths::ReturnToPlayer::Simulate(*machine, Bet, 200'000, 7);
    EXPECT_GT(figures.JackpotReturned, 0);
    // Every coin returned is a spin's win or a pick's prize.
    EXPECT_EQ(figures.Returned,
              figures.BaseReturned + figures.FreeReturned + figures.FeatureReturned + figures.JackpotReturned);
}

}  // namespace
