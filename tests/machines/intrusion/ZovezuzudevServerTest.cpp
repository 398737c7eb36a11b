// Machine 37, Zovezuzudev, as the server plays it from its shipped definition: the intrusion kept for the next
// spin is laid over the plain symbols of the reels it names before the window is evaluated, and each reply lists
// the one drawn for the spin after; asking for an intrusion again in the same mode gives the one kept; won free
// spins wait for their form: all, a quarter, or one prize spin that pays 5 to 225 line bets for each free spin and
// no line. Every spin replays as served.

#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/ProtoLoader.h"
#include "slotdef/intrusion/Rules_Zovezuzudev.h"
#include "tests/gameserver/DrawnNumber.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/intrusion/MachineRules_Zovezuzudev.h"

namespace {

using slotmaths::SeriesState;
using Zovezuzudev = slotmaths::MachineRules_Zovezuzudev;
using Rules = slotdef::Rules_Zovezuzudev;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;

constexpr int MachineId = 37;
constexpr std::int64_t Bet = 2500;
constexpr std::uint64_t Seed = 37;
constexpr std::int32_t Scatter = 10;
constexpr std::int32_t Wild = 9;

// The intrusion a request in `mode` is answered with, `state` moved on.
ProtoMessage::RhinoIntrusionResultResp Ask(const slotmaths::SlotMachine& machine, SeriesState& state, std::int32_t mode,
                                           slotmaths::SpinRandom& random) {
    ProtoMessage::RhinoIntrusionResultReq request;
    request.feature_mode = mode;
    const std::string command = Zovezuzudev::IntrusionCommand;
    const auto bytes = ProtoLoader::SerializeObject(request);
    const auto answer = machine.Rules()->Feature({command, bytes, random, random}, machine.Definition(), state);
    return *std::dynamic_pointer_cast<ProtoMessage::RhinoIntrusionResultResp>(answer.Reply);
}

// A state awaiting the form of `spins` won free spins.
SeriesState Awaiting(std::int32_t spins) {
    SeriesState state;
    state.Bet = Bet;
    state.FreeLeft = spins;
    return state;
}

TEST(ZovezuzudevServerTest, TheKeptIntrusionCoversTheNamedReelsPlainSymbolsAndEachReplyNamesTheNext) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Zovezuzudev*>(machine->Rules()), nullptr);
    slotmaths::SpinRandom random(Seed);
    SeriesState state;
    int laid = 0;
    for (int spin = 0; spin < 400; ++spin) {
        const auto kept = Zovezuzudev::Kept(state);
        const auto reply = ServeSpin(*machine, random, state, Bet, Seed);
        ASSERT_NE(reply.rhino_intrusion_result, nullptr) << "spin " << spin;
        const auto next = Zovezuzudev::Kept(state);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(reply.rhino_intrusion_result->theme, next->Theme);
        EXPECT_EQ(reply.rhino_intrusion_result->reels, next->Reels);
        if (!kept || kept->Theme < 1) continue;
        ++laid;
        for (const auto reel : kept->Reels) {
            for (int row = 0; row < 3; ++row) {
                const auto id = reply.element[static_cast<std::size_t>(reel + 5 * row)];
                EXPECT_TRUE(id == kept->Theme || id == Scatter || id == Wild) << "spin " << spin << " reel " << reel;
            }
        }
    }
    EXPECT_GT(laid, 50) << "intrusions were drawn and laid";
}

TEST(ZovezuzudevServerTest, AskingAgainInOneModeGivesTheKeptIntrusion) {
    const auto machine = ShippedMachine(MachineId);
    slotmaths::SpinRandom random(Seed);
    SeriesState state;
    const auto first = Ask(*machine, state, 0, random);
    for (int again = 0; again < 5; ++again) {
        const auto answer = Ask(*machine, state, 0, random);
        EXPECT_EQ(answer.theme, first.theme);
        EXPECT_EQ(answer.reels, first.reels);
    }
    // A new mode draws afresh and keeps that one.
    Ask(*machine, state, 1, random);
    EXPECT_EQ(state.Extension[1], 1);
}

TEST(ZovezuzudevServerTest, WonFreeSpinsTakeTheirForm) {
    const auto machine = ShippedMachine(MachineId);
    const auto& d = machine->Definition();
    const auto* rules = machine->Rules();
    struct Case {
        std::int32_t spins;
        std::int32_t requested;
        std::int32_t mode;
        std::int32_t left;
    };
    const Case cases[] = {
        {20, 1, 1, 20},
        {20, 2, 2, 5},
        {21, 2, 2, 6},
        {20, 3, 3, 1},
        // Below 20 every form is all of them; a spin that names none too.
        {12, 2, 1, 12},
        {12, 3, 1, 12},
        {20, 0, 1, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.spins) + " spins, form " + std::to_string(c.requested));
        slotmaths::SpinRandom random(Seed);
        auto state = Awaiting(c.spins);
        ASSERT_TRUE(rules->StartFreeSpins(d, c.requested, state, random));
        EXPECT_EQ(state.FeatureMode, c.mode);
        EXPECT_EQ(state.FreeLeft, c.left);
        EXPECT_FALSE(rules->StartFreeSpins(d, 1, state, random)) << "a running series keeps its form";
    }
}

TEST(ZovezuzudevServerTest, ThePrizeSpinPaysItsRangeAndEndsTheSeries) {
    const auto machine = ShippedMachine(MachineId);
    const std::int64_t lineBet = Bet / machine->Definition().BaseBet;
    std::vector<std::int64_t> prizes;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        slotmaths::SpinRandom random(seed);
        auto state = Awaiting(30);
        Ask(*machine, state, 0, random);
        const auto kept = Zovezuzudev::Kept(state);
        ASSERT_TRUE(machine->Rules()->StartFreeSpins(machine->Definition(), Rules::BonusPrizeType, state, random));
        const auto reply = ServeSpin(*machine, random, state, Bet, seed);
        EXPECT_TRUE(reply.line_pay.empty());
        EXPECT_EQ(reply.free_spin_num, 0);
        EXPECT_EQ(reply.scatter_win, 0);
        EXPECT_GE(reply.win_sum, 30 * Rules::BonusLowTimes * lineBet);
        EXPECT_LE(reply.win_sum, 30 * Rules::BonusHighTimes * lineBet);
        EXPECT_EQ(reply.win_sum % (30 * lineBet), 0);
        EXPECT_FALSE(state.InSeries()) << "the series is over";
        EXPECT_EQ(Zovezuzudev::Kept(state), kept) << "the intrusion the request answered stays for the next spin";
        prizes.push_back(reply.win_sum);
    }
    std::sort(prizes.begin(), prizes.end());
    EXPECT_LT(prizes.front(), prizes.back()) << "the prize is drawn";
}

}  // namespace

namespace {

// The bonus prize's line-bet multiple per free spin: of 100 numbers 5, 10, 15, 20, 40, 100 and 225 take 30, 30,
// 20, 10, 6, 3 and 1; the first and the last number of each box written out.
TEST(ZovezuzudevServerTest, TheBonusPrizesMultipleFollowsItsDrawAtEveryBoxsEdges) {
    const std::pair<std::uint32_t, std::int64_t> rows[] = {{0, 5},   {29, 5},  {30, 10}, {59, 10}, {60, 15},
                                                           {79, 15}, {80, 20}, {89, 20}, {90, 40}, {95, 40},
                                                           {96, 100}, {98, 100}, {99, 225}};
    for (const auto& [drawn, times] : rows) {
        auto random = gameservertest::DrawingFirst(100, drawn);
        EXPECT_EQ(Zovezuzudev::PrizeTimes(random), times) << "drawn " << drawn;
    }
}

}  // namespace
