// Machine 39, Zuvazidozud, as the server plays it from its shipped definition: the kept intrusion is laid over the
// plain symbols of the reels it names, reel 0's gold rows are the reply's gold_positions (and no other row of
// reel 0 shows gold), each reply names the next intrusion, asking again in one mode gives the one kept, and the
// form of won free spins fixes how many they are. Every spin replays as served.

#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/ProtoLoader.h"
#include "slotdef/intrusion/Rules_Zuvazidozud.h"
#include "tests/gameserver/DrawnNumber.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/intrusion/MachineRules_Zuvazidozud.h"

namespace {

using slotmaths::SeriesState;
using Zuvazidozud = slotmaths::MachineRules_Zuvazidozud;
using Rules = slotdef::Rules_Zuvazidozud;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;

constexpr int MachineId = 39;
constexpr std::int64_t Bet = 2500;
constexpr std::uint64_t Seed = 39;

ProtoMessage::RhinoIntrusionResultResp Ask(const slotmaths::SlotMachine& machine, SeriesState& state, std::int32_t mode,
                                           slotmaths::SpinRandom& random) {
    ProtoMessage::SandsIntrusionResultReq request;
    request.feature_mode = mode;
    request.room_id = 7;
    const std::string command = Zuvazidozud::IntrusionCommand;
    const auto bytes = ProtoLoader::SerializeObject(request);
    const auto answer = machine.Rules()->Feature({command, bytes, random, random}, machine.Definition(), state);
    return *std::dynamic_pointer_cast<ProtoMessage::RhinoIntrusionResultResp>(answer.Reply);
}

TEST(ZuvazidozudServerTest, IntrusionsAndGoldRowsAreLaidAsTheRepliesNameThem) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Zuvazidozud*>(machine->Rules()), nullptr);
    const auto& definition = machine->Definition();
    slotmaths::SpinRandom random(Seed);
    SeriesState state;
    int laid = 0, gilded = 0;
    for (int spin = 0; spin < 600; ++spin) {
        SCOPED_TRACE(spin);
        const auto kept = Zuvazidozud::Kept(state);
        const auto reply = ServeSpin(*machine, random, state, Bet, Seed);
        ASSERT_NE(reply.rhino_intrusion_result, nullptr);
        const auto next = Zuvazidozud::Kept(state);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(reply.rhino_intrusion_result->theme, next->Theme);
        EXPECT_EQ(reply.rhino_intrusion_result->reels, next->Reels);
        for (std::int32_t row = 0; row < Rules::FirstReelRows; ++row) {
            const auto id = reply.element[static_cast<std::size_t>(5 * row)];
            const bool named = std::find(reply.gold_positions.begin(), reply.gold_positions.end(), row) !=
                               reply.gold_positions.end();
            EXPECT_EQ(Rules::IsGold(id), named) << "row " << row;
            if (named) {
                EXPECT_NE(definition.SymbolOf(id), nullptr);
            }
        }
        gilded += reply.gold_positions.empty() ? 0 : 1;
        if (!kept || kept->Theme < 1) continue;
        ++laid;
        for (const auto reel : kept->Reels) {
            for (int row = 0; row < 3; ++row) {
                const auto id = reply.element[static_cast<std::size_t>(reel + 5 * row)];
                EXPECT_TRUE(id == kept->Theme || id == Rules::Wild || id == Rules::Scatter || Rules::IsGold(id))
                    << "reel " << reel;
            }
        }
    }
    EXPECT_GT(laid, 50) << "intrusions were drawn and laid";
    EXPECT_GT(gilded, 30) << "gold was drawn";
}

TEST(ZuvazidozudServerTest, AskingAgainInOneModeGivesTheKeptIntrusion) {
    const auto machine = ShippedMachine(MachineId);
    slotmaths::SpinRandom random(Seed);
    SeriesState state;
    const auto first = Ask(*machine, state, 0, random);
    for (int again = 0; again < 5; ++again) {
        const auto answer = Ask(*machine, state, 0, random);
        EXPECT_EQ(answer.theme, first.theme);
        EXPECT_EQ(answer.reels, first.reels);
    }
    Ask(*machine, state, 2, random);
    EXPECT_EQ(state.Extension[1], 2) << "a new mode draws afresh and keeps that one";
}

TEST(ZuvazidozudServerTest, TheFormFixesTheFreeSpins) {
    const auto machine = ShippedMachine(MachineId);
    const auto* rules = machine->Rules();
    struct Case {
        std::int32_t won;
        std::int32_t requested;
        std::int32_t mode;
        std::int32_t left;
    };
    // Any form but 2 and 3 is the first.
    const Case cases[] = {{8, 1, 1, 15}, {8, 2, 2, 10}, {12, 3, 3, 5}, {8, 0, 1, 15}, {10, 7, 1, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " won, form " + std::to_string(c.requested));
        slotmaths::SpinRandom random(Seed);
        SeriesState state;
        state.Bet = Bet;
        state.FreeLeft = c.won;
        ASSERT_TRUE(rules->StartFreeSpins(machine->Definition(), c.requested, state, random));
        EXPECT_EQ(state.FeatureMode, c.mode);
        EXPECT_EQ(state.FreeLeft, c.left);
        EXPECT_FALSE(rules->StartFreeSpins(machine->Definition(), 2, state, random)) << "a running series keeps it";
    }
}

}  // namespace

namespace {

// How many of reel 0's rows turn gold once a spin gilds (its first number below 1000 under the mode's chance): of
// 11 numbers 1, 2 and 3 rows take 7, 3 and 1; the first and the last number of each box written out.
TEST(ZuvazidozudServerTest, TheGoldRowCountFollowsItsDrawAtEveryBoxsEdges) {
    const auto machine = ShippedMachine(MachineId);
    const auto& definition = machine->Definition();
    const std::pair<std::uint32_t, int> rows[] = {{0, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 3}};
    for (const auto& [drawn, gold] : rows) {
        auto random = gameservertest::DrawingFirst({{1000, 0}, {11, drawn}});
        slotmaths::Grid window;
        window.Resize(definition.ReelCount(), Rules::FirstReelRows);
        std::fill(window.Cells.begin(), window.Cells.end(), 1);
        Zuvazidozud::Gild(definition, 0, window, random);
        int gilded = 0;
        for (int row = 0; row < Rules::FirstReelRows; ++row) gilded += Rules::IsGold(window.At(0, row)) ? 1 : 0;
        EXPECT_EQ(gilded, gold) << "drawn " << drawn;
    }
}

}  // namespace
