// Machine 78, DareVazezOvu, as the server plays it from its shipped definition: the generic chips of the window
// show chips of its table; from three chips on every chip rises and pays in the spin's win (a value chip its
// multiplier times the bet, a jackpot chip its pool, a wheel chip the segment the server drew: coins, free spins
// or a pool, twice on wheel 2); the reply lists the rising chips and the jackpots; the room reply repeats the strips
// for the client's five bet types.

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/Rules_DareVazezOvu.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/FeatureReply.h"
#include "tools/gameserver/SlotsGameMachines.h"
#include "tools/gameserver/maths/ChipJackpots.h"
#include "tools/gameserver/maths/MachineRules_DareVazezOvu.h"
#include "tools/gameserver/maths/SpinRandom.h"

namespace {

using Shared = slotdef::Rules_DareVazezOvu;
using Zone = gameservertest::RecordingZone;
using slotmaths::ChipJackpots;

constexpr int MachineId = 78;
constexpr std::int64_t Bet = 1000;

struct Fixture {
    std::shared_ptr<const slotmaths::SlotMachine> machine = gameservertest::ShippedMachine(MachineId);
    const slotmaths::MachineRules_DareVazezOvu* rules =
        dynamic_cast<const slotmaths::MachineRules_DareVazezOvu*>(machine->Rules());
    slotmaths::BasePools pools{Shared::Tiers};
    slotmaths::SeriesState state;

    slotmaths::SpinOutcome After(std::vector<std::int32_t> cells, std::uint64_t seed = 1) {
        slotmaths::SpinOutcome out;
        out.Bet = Bet;
        out.Window.Resize(Shared::Reels, Shared::Rows);
        out.Window.Cells = std::move(cells);
        out.Win = 40;
        slotmaths::SpinRandom random(seed);
        rules->AfterSpin(machine->Definition(), state, random, pools, out);
        return out;
    }
};

TEST(DareVazezOvuServerTest, ThreeChipsRiseAndPayTheirValuesAndPools) {
    Fixture f;
    ASSERT_NE(f.rules, nullptr);
    const auto multiplier = [&](std::int32_t id) { return f.rules->Chips().Of(id)->Multiplier; };

    // Two chips pay nothing and list nothing.
    auto two = f.After({16, 17, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2});
    EXPECT_TRUE(two.RisingChips.empty());
    EXPECT_EQ(two.Win, 40);

    // Three: two value chips and the minor's jackpot chip, each with its cell.
    auto three = f.After({16, 1, 2, 3, 4, 5, 6, 25, 7, 8, 9, 10, 11, 1, 18});
    ASSERT_EQ(three.RisingChips.size(), 3u);
    EXPECT_EQ(three.RisingChips[0].index, 0);
    EXPECT_EQ(three.RisingChips[0].type, Shared::ValueType);
    EXPECT_EQ(three.RisingChips[0].winSum, multiplier(16) * Bet);
    EXPECT_EQ(three.RisingChips[1].index, 7);
    EXPECT_EQ(three.RisingChips[1].type, 2) << "the minor's chip";
    const std::int64_t minor = ChipJackpots::AtBet(ChipJackpots::PoolBases[2], Bet);
    EXPECT_EQ(three.RisingChips[1].winSum, minor);
    EXPECT_EQ(three.RisingChips[2].index, 14);
    ASSERT_EQ(three.Jackpots.size(), 1u);
    EXPECT_EQ(three.Jackpots[0].type, 1) << "the reply names the pool paid, the minor";
    EXPECT_EQ(three.Jackpots[0].value, minor);
    EXPECT_EQ(three.Win, 40 + multiplier(16) * Bet + minor + multiplier(18) * Bet);
}

TEST(DareVazezOvuServerTest, AWheelChipPaysTheSegmentTheServerDrew) {
    Fixture f;
    // Every seed's draw is one of the wheel's segments, paid as it says; over seeds every kind comes up.
    bool coins = false, spins = false, pool = false;
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        const bool second = seed % 2 == 0;
        const std::int32_t chip = second ? Shared::Wheel2Chip : Shared::Wheel1Chip;
        auto out = f.After({chip, 16, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}, seed);
        ASSERT_EQ(out.RisingChips.size(), 3u);
        const auto& risen = out.RisingChips[0];
        const auto* segment = Shared::SegmentOf(risen.type);
        ASSERT_NE(segment, nullptr) << risen.type;
        ASSERT_EQ(Shared::WheelOfType(risen.type), second ? 2 : 1);
        if (segment->Pool >= 0) {
            pool = true;
            ASSERT_EQ(out.Jackpots.size(), 1u);
            EXPECT_EQ(out.Jackpots[0].type, segment->Pool);
            EXPECT_EQ(out.Jackpots[0].value,
                      ChipJackpots::AtBet(ChipJackpots::PoolBases[static_cast<std::size_t>(segment->Pool + 1)], Bet));
            EXPECT_EQ(risen.winSum, out.Jackpots[0].value * (second ? 2 : 1)) << "wheel 2 pays its pool twice";
        } else if (segment->FreeSpins > 0) {
            spins = true;
            EXPECT_EQ(risen.winSum, 0);
            EXPECT_EQ(out.Pays.FreeSpins, segment->FreeSpins);
        } else {
            coins = true;
            EXPECT_EQ(risen.winSum, segment->Coins * (Bet / f.machine->Definition().BaseBet));
        }
    }
    EXPECT_TRUE(coins && spins && pool);
}

TEST(DareVazezOvuServerTest, SpinsShowDrawnChipsListTheRisingOnesAndPayThemWithTheSpin) {
    gameserver::SlotsGameMachines machines;
    machines.Seed(78);
    machines.LoadDefinitions(gameservertest::Definitions());
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    EXPECT_EQ(room.strip_info.size(), 10u) << "a normal and a free-spin set for each of five bet types";

    int risen = 0;
    for (int spin = 0; spin < 2'000 && risen < 5; ++spin) {
        const std::int64_t before = zone.Player().Chips;
        zone.sent.clear();
        ProtoMessage::SpinReq request;
        request.bet = Bet;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply) << "spin " << spin;
        ASSERT_EQ(std::count(reply->element.begin(), reply->element.end(), Shared::ChipId), 0)
            << "the window shows drawn chips only";
        const auto chips = std::count_if(reply->element.begin(), reply->element.end(),
                                         [](std::int32_t id) { return id >= Shared::FirstChip && id <= Shared::LastChip; });
        EXPECT_EQ(reply->rising_chips.empty(), chips < Shared::MinChips);
        if (reply->rising_chips.empty()) continue;
        ++risen;
        std::int64_t paid = 0;
        for (const auto& chip : reply->rising_chips) {
            ASSERT_TRUE(Shared::CellOf(chip->index));
            EXPECT_TRUE(Shared::IsChip(reply->element[static_cast<std::size_t>(chip->index)]));
            paid += chip->winSum;
        }
        EXPECT_GE(reply->win_sum, paid);
        // One coin update, the spin's, carrying the whole win.
        std::vector<std::shared_ptr<ProtoMessage::UpdateChipsResp>> updates;
        for (const auto& [command, params] : zone.sent) {
            if (command == "updatechips")
                updates.push_back(
                    ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*params->GetByteArray("b")));
        }
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0]->command, "spin");
        EXPECT_EQ(updates[0]->changeChips, zone.Player().Chips - before);
        EXPECT_GE(updates[0]->changeChips, paid - Bet);
    }
    EXPECT_EQ(risen, 5) << "the seed shows chips rising";
}

}  // namespace
