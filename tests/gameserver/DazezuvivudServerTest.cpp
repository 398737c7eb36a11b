// Machine 54, Dazezuvivud, as the server plays it from its shipped definition: a won series waits for its type and
// "dozivuvFeature" answers "ok" with the type's count for types 1 to 3 only, and only once the re-spins won with it
// are over; the re-spins turn the chip board's strips (chips and blanks alone); a free spin lists one multiplier per
// reel, 2 to 5 on each reel that shows a wild and 0 on the others, and pays its ways times their product.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Rules_Dazezuvivud.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/MachineRules_Dazezuvivud.h"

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

}  // namespace
