#pragma once
// The server's border machines (BorderCollectRules) as they play from their shipped definitions: seeded free-spin
// series whose triggering scatters start at level 1, whose free-spin scatters raise their borders up to level 3
// and pay the valued scatter's coins on a full border, kept in the stored state and shown in the room's
// sticky_list; the collect refused while free spins are left and without borders, otherwise drawing one entry per
// bordered cell in the reply's cell order and paying coins at the series' bet and jackpots from the pools, once;
// through the machines' room, the coins credited with the cleared borders stored; and the return counting the
// collect. A machine's test file instantiates the suite with bordercollecttest::Machine<Rules, code>.

#include <gtest/gtest.h>

#include <map>

#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace bordercollecttest {

using slotmaths::SeriesState;

constexpr std::int64_t Bet = 1000;

// Pools of fixed coins per tier position at any bet, counting what they paid.
class CountingPools : public slotmaths::ChipJackpots {
public:
    std::int64_t Pay(std::int32_t tier, std::int64_t) override {
        ++paid[tier];
        return 100'000 * (tier + 1);
    }
    std::map<std::int32_t, int> paid;
};

template <class Shared>
int Scatters(const std::vector<std::int32_t>& cells, std::vector<int>* at = nullptr) {
    int count = 0;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        if (cells[cell] != Shared::ScatterSymbol) continue;
        ++count;
        if (at != nullptr) at->push_back(static_cast<int>(cell));
    }
    return count;
}

// Machine: {Rules, Code}: the machine's server rules and its code.
template <class Machine>
class BorderCollectServerTest : public testing::Test {};
TYPED_TEST_SUITE_P(BorderCollectServerTest);

TYPED_TEST_P(BorderCollectServerTest, SeriesRaiseBordersThatTheCollectPaysOnceInCellOrder) {
    using Rules = typename TypeParam::Rules;
    using Shared = typename Rules::Shared;
    constexpr int MachineId = TypeParam::Code;
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const Rules& rules = dynamic_cast<const Rules&>(*machine->Rules());
    ASSERT_EQ(rules.ValuedScatterMultiple(), 2);
    // A seed whose first series soon show a full border and a jackpot on both machines.
    constexpr std::uint64_t seed = 48;
    slotmaths::SpinRandom random(seed);
    const std::string command = Rules::FeatureCommand;
    const std::vector<std::uint8_t> none;
    int series = 0, fullBorders = 0, jackpots = 0;
    for (int spin = 0; spin < 200'000 && (series < 30 || fullBorders == 0 || jackpots == 0); ++spin) {
        SeriesState state;
        const auto trigger = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
        if (state.FreeLeft == 0) {
            ASSERT_FALSE(Rules::HasBorders(state)) << "a base spin raises none";
            continue;
        }
        ++series;
        SCOPED_TRACE("series from spin " + std::to_string(spin));
        std::vector<std::int32_t> expected(Shared::Cells, 0);
        std::vector<int> cells;
        Scatters<Shared>(trigger.element, &cells);
        for (const int cell : cells) expected[static_cast<std::size_t>(cell)] = 1;
        ASSERT_EQ(Rules::Levels(state), expected) << "the triggering scatters start at level 1";
        while (state.FreeLeft > 0) {
            CountingPools pools;
            slotmaths::MachineRules::FeatureCall early{command, none, random, random, &pools};
            EXPECT_THROW(rules.Feature(early, machine->Definition(), state), slotmaths::FeatureRefused);
            const auto before = Rules::Levels(state);
            const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
            std::vector<int> landed;
            Scatters<Shared>(reply.element, &landed);
            std::int64_t valued = 0;
            for (const int cell : landed) {
                auto& level = expected[static_cast<std::size_t>(cell)];
                if (before[static_cast<std::size_t>(cell)] == Shared::MaxLevel) {
                    valued += 2 * Bet;
                    ++fullBorders;
                } else {
                    ++level;
                }
            }
            ASSERT_EQ(Rules::Levels(state), expected);
            if (valued > 0) {
                EXPECT_GE(reply.win_sum, valued) << "the full borders' scatters pay with the spin";
            }
        }
        // The room shows the borders' saved values, cell by cell.
        ProtoMessage::JoinRoomResp room;
        rules.WriteRoom(state, room);
        ASSERT_EQ(room.sticky_list.size(), static_cast<std::size_t>(Shared::Cells));
        for (std::size_t cell = 0; cell < expected.size(); ++cell) {
            EXPECT_EQ(room.sticky_list[cell], expected[cell] > 0 ? Shared::SavedOfLevel(expected[cell]) : 0);
        }

        CountingPools pools;
        slotmaths::MachineRules::FeatureCall call{command, none, random, random, &pools};
        const auto answer = rules.Feature(call, machine->Definition(), state);
        const auto& collect = dynamic_cast<const ProtoMessage::HatFeatureResp&>(*answer.Reply);
        std::int64_t coins = 0;
        std::size_t entry = 0, jackpot = 0;
        for (int cell = 0; cell < Shared::Cells; ++cell) {
            const std::int32_t level = expected[static_cast<std::size_t>(cell)];
            if (level == 0) continue;
            ASSERT_LT(entry, collect.result.size());
            const auto* prize = rules.PrizeOf(level, collect.result[entry++]);
            ASSERT_NE(prize, nullptr);
            if (!prize->IsJackpot()) {
                coins += prize->Multiple * rules.PrizeUnit(Bet);
                continue;
            }
            ASSERT_LT(jackpot, collect.jackpot_result.size());
            const auto& won = *collect.jackpot_result[jackpot++];
            EXPECT_EQ(won.index, cell);
            const int tier = Shared::TierOfType(won.type);
            EXPECT_EQ(won.value, 100'000 * (tier + 1));
            EXPECT_GT(Shared::TierWeights[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(tier)], 0u);
            coins += won.value;
            ++jackpots;
        }
        EXPECT_EQ(entry, collect.result.size()) << "one entry per bordered cell";
        EXPECT_EQ(jackpot, collect.jackpot_result.size());
        EXPECT_EQ(answer.Credit, coins);
        int paid = 0;
        for (const auto& [tier, count] : pools.paid) paid += count;
        EXPECT_EQ(paid, static_cast<int>(jackpot)) << "each jackpot paid once";
        EXPECT_FALSE(Rules::HasBorders(state));
        EXPECT_THROW(rules.Feature(call, machine->Definition(), state), slotmaths::FeatureRefused) << "collected";
    }
    EXPECT_GE(series, 30);
    EXPECT_GT(fullBorders, 0);
    EXPECT_GT(jackpots, 0);
}

TYPED_TEST_P(BorderCollectServerTest, TheCollectThroughTheRoomCreditsItsCoinsWithTheClearedBordersStored) {
    using Rules = typename TypeParam::Rules;
    using Shared = typename Rules::Shared;
    constexpr int MachineId = TypeParam::Code;
    const auto machines = gameservertest::Started(MachineId);
    gameservertest::RecordingZone zone;
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    machines->OnCommand(zone, Rules::FeatureCommand, realtime::ParamObject());
    EXPECT_TRUE(zone.LastIsError(Rules::FeatureCommand)) << "no borders";

    // A series over, its borders not collected: the room resumes it.
    SeriesState waiting;
    waiting.Bet = Bet;
    waiting.Extension.assign(1 + Shared::Cells, 0);
    waiting.Extension[0] = Bet;
    waiting.Extension[1 + 2] = 3;
    waiting.Extension[1 + 14] = 1;
    const auto id = zone.current;
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, waiting));
    machines->EnterRoom(zone, MachineId, room);
    ASSERT_EQ(room.sticky_list.size(), static_cast<std::size_t>(Shared::Cells));
    EXPECT_EQ(room.sticky_list[2], Shared::SavedOfLevel(3));
    EXPECT_EQ(room.sticky_list[14], Shared::SavedOfLevel(1));
    EXPECT_EQ(room.left_free_spin_number, 0);

    const auto chips = zone.Player().Chips;
    machines->OnCommand(zone, Rules::FeatureCommand, realtime::ParamObject());
    const auto reply = zone.Last<ProtoMessage::HatFeatureResp>(Rules::FeatureCommand);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result.size(), 2u);
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Extension.empty());
    EXPECT_GT(zone.Player().Chips, chips);
    machines->OnCommand(zone, Rules::FeatureCommand, realtime::ParamObject());
    EXPECT_TRUE(zone.LastIsError(Rules::FeatureCommand)) << "collected once";
}

TYPED_TEST_P(BorderCollectServerTest, TheCollectCountsInTheReturn) {
    const auto machine = gameservertest::ShippedMachine(TypeParam::Code);
    const auto figures = slotmaths::ReturnToPlayer::Simulate(*machine, Bet, 200'000, 7);
    EXPECT_GT(figures.JackpotReturned, 0);
    EXPECT_GT(figures.FreeReturned, 0);
}

REGISTER_TYPED_TEST_SUITE_P(BorderCollectServerTest, SeriesRaiseBordersThatTheCollectPaysOnceInCellOrder,
                            TheCollectThroughTheRoomCreditsItsCoinsWithTheClearedBordersStored,
                            TheCollectCountsInTheReturn);

template <class R, int C>
struct Machine {
    using Rules = R;
    static constexpr int Code = C;
};

}  // namespace bordercollecttest
