// Machine 51, Diamond, as the server plays it from its shipped definition: five to nine diamonds on the window win
// the pool of their count (more count as nine) from the "diamondJackpot" pools at the bet's proportion; the pool's
// coins reach the player in a coin update of the pool command after the spin's own (which leaves them out), the
// reply names the pool, its coins and the diamonds, and lists every pool's growth as the spin left it, the won
// pool started again. Every spin replays as served.

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/Rules_Diamond.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/FeatureReply.h"
#include "tools/gameserver/SlotsGameMachines.h"
#include "tools/gameserver/maths/ChipJackpots.h"
#include "tools/gameserver/maths/MachineRules_Diamond.h"

namespace {

using Rules = slotdef::Rules_Diamond;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 51;
constexpr std::int32_t Bet = 1000;

TEST(DiamondServerTest, TheDiamondsOnTheWindowNameThePool) {
    const struct {
        std::int32_t diamonds, pool;
    } cases[] = {{0, -1}, {4, -1}, {5, 0}, {6, 1}, {7, 2}, {8, 3}, {9, 4}, {12, 4}};
    for (const auto& c : cases) EXPECT_EQ(Rules::PoolOf(c.diamonds), c.pool) << c.diamonds << " diamonds";

    // The rules pay it from the pools handed in, at the spin's bet.
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto* rules = dynamic_cast<const slotmaths::MachineRules_Diamond*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    out.Window.Reels = 5;
    out.Window.Rows = 3;
    out.Window.Cells = {10, 10, 10, 10, 10, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    out.Win = 40;
    slotmaths::BasePools pools(Rules::Pools);
    slotmaths::SeriesState state;
    rules->AfterSpin(machine->Definition(), state, pools, out);
    ASSERT_EQ(out.Jackpots.size(), 1u);
    EXPECT_EQ(out.Jackpots[0].type, 1);
    EXPECT_EQ(out.Jackpots[0].index, 6);
    const std::int64_t pool = slotmaths::ChipJackpots::AtBet(slotmaths::ChipJackpots::PoolBases[1], Bet);
    EXPECT_EQ(out.Jackpots[0].value, pool);
    EXPECT_EQ(out.Win, 40 + pool);
    EXPECT_EQ(out.JackpotLine, pool);
}

TEST(DiamondServerTest, APoolWonComesInACoinUpdateOfItsOwnAfterTheSpins) {
    gameserver::SlotsGameMachines machines;
    machines.Seed(51);
    machines.LoadDefinitions(gameservertest::Definitions());
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);

    std::shared_ptr<ProtoMessage::SpinResp> reply;
    std::int64_t before = 0;
    for (int spin = 0; spin < 5'000; ++spin) {
        before = zone.Player().Chips;
        zone.sent.clear();
        ProtoMessage::SpinReq request;
        request.bet = Bet;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply) << "spin " << spin;
        ASSERT_EQ(reply->jackpot_list.size(), static_cast<std::size_t>(Rules::Pools));
        if (!reply->jackpot_result.empty()) break;
    }
    ASSERT_FALSE(reply->jackpot_result.empty()) << "the seed wins a pool";
    const auto& won = *reply->jackpot_result.front();
    const auto diamonds = std::count(reply->element.begin(), reply->element.end(), Rules::DiamondId);
    EXPECT_EQ(won.index, diamonds);
    EXPECT_EQ(won.type, Rules::PoolOf(static_cast<std::int32_t>(diamonds)));
    EXPECT_EQ(reply->jackpot_line, won.value);
    const auto base = slotmaths::ChipJackpots::PoolBases[static_cast<std::size_t>(won.type)];
    EXPECT_GE(won.value, slotmaths::ChipJackpots::AtBet(base, Bet));
    // The won pool starts again from its base: half of it is the growth the reply lists.
    EXPECT_EQ(reply->jackpot_list[static_cast<std::size_t>(won.type)], base - base / 2);

    // Two coin updates, the spin's without the pool, then the pool's; then the reply.
    std::vector<std::shared_ptr<ProtoMessage::UpdateChipsResp>> updates;
    for (const auto& [command, params] : zone.sent) {
        if (command != "updatechips") continue;
        updates.push_back(ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*params->GetByteArray("b")));
    }
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0]->command, "spin");
    EXPECT_EQ(updates[0]->finalChips, before + updates[0]->changeChips);
    EXPECT_EQ(updates[0]->changeChips + won.value, zone.Player().Chips - before);
    EXPECT_EQ(updates[1]->command, "diamondJackpot");
    EXPECT_EQ(updates[1]->changeChips, won.value);
    EXPECT_EQ(updates[1]->finalChips, zone.Player().Chips);
    EXPECT_EQ(zone.sent.back().first, "spin");
}

}  // namespace
