// Machine 54, Dazezuvivud, as the server plays it from its shipped definition: a won series waits for its type and
// "dozivuvFeature" answers "ok" with the type's count for types 1 to 3 only, and only once the re-spins won with it
// are over; the re-spins turn the chip board's strips (chips and blanks alone); a free spin lists one multiplier per
// reel, 2 to 5 on each reel that shows a wild and 0 on the others, and pays its ways times their product. The gold
// reels of a spin are the next spin's intrusion: that spin lands them wild on every cell without a chip, a spin that
// opens re-spins has none, a re-spin drops them, and the room reply lists them with the gold chances beside the
// board's cells.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/multi_grid/Rules_Dazezuvivud.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/multi_grid/MachineRules_Dazezuvivud.h"

namespace {

using Rules = slotmaths::MachineRules_Dazezuvivud;
using Shared = slotdef::Rules_Dazezuvivud;
constexpr std::int64_t Bet = 2500;
constexpr std::uint64_t Seed = 54;

slotmaths::MachineRules::FeatureAnswer Choose(const slotmaths::SlotMachine& machine, slotmaths::SeriesState& state,
                                              std::int32_t type) {
    ProtoMessage::DozivuvFeatureReq request;
    request.feature_mode = type;
    const auto bytes = ProtoLoader::SerializeObject(request);
    slotmaths::SpinRandom random(Seed);
    const std::string command = Shared::FeatureCommand;
    slotmaths::MachineRules::FeatureCall call{command, bytes, random, random, nullptr};
    return machine.Rules()->Feature(call, machine.Definition(), state);
}

TEST(DazezuvivudServerTest, TheTypeChoiceGivesTheTypesCountOnceTheReSpinsWonWithItAreOver) {
    const auto machine = gameservertest::ShippedMachine(Shared::Code);
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    struct Case {
        std::int32_t type;
        std::int32_t reSpinsLeft;
        const char* answer;
        std::int32_t freeLeft;
    };
    for (const Case c : {Case{1, 0, "ok", 12}, Case{2, 0, "ok", 10}, Case{3, 0, "ok", 8}, Case{0, 0, "error", 8},
                         Case{4, 0, "error", 8}, Case{2, 3, "error", 8}}) {
        slotmaths::SeriesState state;
        state.FreeLeft = 8;
        state.ReSpinLeft = c.reSpinsLeft;
        const auto answer = Choose(*machine, state, c.type);
        ASSERT_TRUE(answer.Text.has_value());
        EXPECT_EQ(*answer.Text, c.answer) << "type " << c.type << ", re-spins left " << c.reSpinsLeft;
        EXPECT_EQ(state.FreeLeft, c.freeLeft) << "type " << c.type;
        EXPECT_EQ(state.FeatureMode, *answer.Text == std::string("ok") ? c.type : 0);
    }
}

TEST(DazezuvivudServerTest, ReSpinsTurnTheBoardAndFreeSpinsListAMultiplierForEachWildReel) {
    const auto machine = gameservertest::ShippedMachine(Shared::Code);
    slotmaths::SpinRandom random(Seed);
    slotmaths::SeriesState state;
    int reSpins = 0, multiplied = 0;
    for (int spin = 0; spin < 20'000 && (reSpins < 30 || multiplied < 30); ++spin) {
        if (slotmaths::MachineRules::AwaitsType(state)) {
            ASSERT_EQ(*Choose(*machine, state, 3).Text, "ok");
        }
        const bool reSpin = state.ReSpinLeft > 0;
        const bool free = !reSpin && state.FreeLeft > 0;
        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, Seed);
        if (reSpin) {
            ++reSpins;
            for (const std::int32_t cell : reply.element)
                EXPECT_TRUE(cell == Shared::Blank || Shared::IsChip(cell)) << "spin " << spin << ": " << cell;
            continue;
        }
        if (!free) {
            EXPECT_TRUE(reply.wild_multipliers.empty());
            continue;
        }
        if (reply.wild_multipliers.empty()) continue;
        ++multiplied;
        ASSERT_EQ(reply.wild_multipliers.size(), static_cast<std::size_t>(Shared::Reels));
        for (int reel = 0; reel < Shared::Reels; ++reel) {
            bool wild = false;
            for (int row = 0; row < Shared::Rows; ++row)
                wild = wild || reply.element[static_cast<std::size_t>(row * Shared::Reels + reel)] == Shared::Wild;
            const auto& mark = *reply.wild_multipliers[static_cast<std::size_t>(reel)];
            EXPECT_EQ(mark.index, reel);
            if (wild) {
                EXPECT_GE(mark.multiplier, 2);
                EXPECT_LE(mark.multiplier, 5);
            } else {
                EXPECT_EQ(mark.multiplier, 0);
            }
        }
        // The ways pay times the product (their listed pays at the bet over the base bet of 50).
        if (reply.re_spin_num > 0 || !reply.jackpot_result.empty()) continue;
        std::int64_t product = 1, listed = 0;
        for (const auto& mark : reply.wild_multipliers)
            if (mark->multiplier > 0) product *= mark->multiplier;
        for (const auto& pay : reply.line_pay) listed += pay->value;
        EXPECT_EQ(reply.win_sum - reply.scatter_win, product * listed * Bet / 50) << "spin " << spin;
    }
    EXPECT_GE(reSpins, 30);
    EXPECT_GE(multiplied, 30);
}

TEST(DazezuvivudServerTest, GoldReelsLandWildOnTheNextSpinUnlessItIsAReSpin) {
    const auto machine = gameservertest::ShippedMachine(Shared::Code);
    slotmaths::SpinRandom random(Seed);
    slotmaths::SeriesState state;
    std::vector<std::int32_t> announced;
    int intruded = 0, freeIntruded = 0;
    for (int spin = 0; spin < 40'000 && (intruded < 20 || freeIntruded < 3); ++spin) {
        if (slotmaths::MachineRules::AwaitsType(state)) {
            ASSERT_EQ(*Choose(*machine, state, 1).Text, "ok");
        }
        const bool reSpin = state.ReSpinLeft > 0;
        const bool free = !reSpin && state.FreeLeft > 0;
        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, Seed);
        if (!announced.empty()) {
            ASSERT_FALSE(reSpin) << "spin " << spin << ": gold came with a spin that opened re-spins";
            ++intruded;
            if (free) ++freeIntruded;
            for (const std::int32_t reel : announced)
                for (int row = 0; row < Shared::Rows; ++row) {
                    const auto cell = reply.element[static_cast<std::size_t>(row * Shared::Reels + reel)];
                    EXPECT_TRUE(cell == Shared::Wild || Shared::IsChip(cell))
                        << "spin " << spin << ", reel " << reel << ", row " << row << ": " << cell;
                }
        }
        announced = reply.gold_positions;
        if (announced.empty()) {
            EXPECT_EQ(reply.rudev_intrusion_result, nullptr) << "spin " << spin;
            continue;
        }
        EXPECT_EQ(reply.re_spin_num, 0) << "spin " << spin;
        ASSERT_NE(reply.rudev_intrusion_result, nullptr);
        EXPECT_EQ(reply.rudev_intrusion_result->first_theme_reels, announced);
        EXPECT_EQ(reply.rudev_intrusion_result->first_theme, Shared::IntrusionSymbol);
        for (const std::int32_t reel : announced)
            EXPECT_GT((free ? Shared::FreeGoldPerMille : Shared::GoldPerMille)[static_cast<std::size_t>(reel)], 0u);
    }
    EXPECT_GE(intruded, 20);
    EXPECT_GE(freeIntruded, 3);
}

TEST(DazezuvivudServerTest, TheRoomListsTheGoldBesideTheBoardAndAReSpinDropsIt) {
    const auto machine = gameservertest::ShippedMachine(Shared::Code);
    const auto* rules = dynamic_cast<const Rules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    // A running re-spin series with chips on the board, and reels 2 and 4 (1 and 3 from 0) announced gold.
    slotmaths::SpinRandom random(Seed);
    slotmaths::SeriesState series;
    for (int spin = 0; spin < 20'000 && series.ReSpinLeft == 0; ++spin)
        gameservertest::ServeSpin(*machine, random, series, Bet, Seed);
    ASSERT_GT(series.ReSpinLeft, 0);
    ProtoMessage::JoinRoomResp plain;
    rules->WriteRoom(series, plain);
    slotmaths::SeriesState gold = series;
    Rules::PutGold(gold, 0b01010);
    ProtoMessage::JoinRoomResp room;
    rules->WriteRoom(gold, room);
    ASSERT_NE(room.rudev_intrusion_result, nullptr);
    EXPECT_EQ(room.rudev_intrusion_result->first_theme_reels, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(room.sticky_list, plain.sticky_list) << "the board reads its own numbers";
    EXPECT_FALSE(room.sticky_list.empty());
    ASSERT_NE(room.dozivuv_turn_gold_info, nullptr);
    ASSERT_EQ(room.dozivuv_turn_gold_info->turn_gold_list.size(), static_cast<std::size_t>(Shared::Reels));
    ASSERT_EQ(room.dozivuv_turn_gold_info->fs_turn_gold_list.size(), static_cast<std::size_t>(Shared::Reels));
    EXPECT_DOUBLE_EQ(room.dozivuv_turn_gold_info->turn_gold_list[2], Shared::GoldPerMille[2] / 1000.0);
    EXPECT_DOUBLE_EQ(room.dozivuv_turn_gold_info->fs_turn_gold_list[2], Shared::FreeGoldPerMille[2] / 1000.0);

    // The re-spin plays the board as it would without the gold, which it drops.
    slotmaths::SpinRandom again(Seed + 1);
    slotmaths::SpinRandom same(Seed + 1);
    slotmaths::SeriesState without = series;
    const auto withGold = gameservertest::ServeSpin(*machine, again, gold, Bet, Seed + 1);
    const auto plainSpin = gameservertest::ServeSpin(*machine, same, without, Bet, Seed + 1);
    EXPECT_EQ(withGold.element, plainSpin.element);
    EXPECT_EQ(Rules::TakeGold(gold), 0);
    EXPECT_EQ(gold, without);
}

}  // namespace
