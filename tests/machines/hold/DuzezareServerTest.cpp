// Machine 46, Duzezare, on the server: the unknown chip's wheel, drawn as its series opens and stored with it,
// which the wheel command or the next re-spin reveals; and a full grid's collection paid as many times as its
// all-chips wheel lands, whose chip the command then reveals. On a small fixture definition of four rows: the chip
// blank 12 always draws chip 15 (worth 2 bets), the unknown chip 28, and the chips the wheels land on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "slotdef/hold/Rules_Duzezare.h"
#include "tools/gameserver/maths/hold/MachineRules_Duzezare.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using slotmaths::HoldAndSpinWheels;
using slotmaths::SeriesState;
using slotmaths::SpinOutcome;
using slotmaths::SpinRandom;
using Shared = slotdef::Rules_Duzezare;

constexpr std::int64_t Bet = 100;

std::string Definition(const std::string& strip) {
    std::ostringstream x;
    x << R"(<SlotData Version="46" Name="Duzezare"><BetData BaseBet="50" BetLineDefault="50" /><SymbolsData>
      <SymbolData Id="1" Type="0" /><SymbolData Id="2" Type="0" /><SymbolData Id="12" Type="0" />
      <SymbolData Id="15" Type="0" Name="CHIP" NName="x_2_1_1" />)";
    for (const int id : {16, 18, 20, 21, 23})
        x << R"(<SymbolData Id=")" << id << R"(" Type="0" Name="CHIP" NName="x_)" << (id - 13) << R"(_0_0" />)";
    x << R"(<SymbolData Id="28" Type="0" Name="?" NName="u_0_0_0" />
      <SymbolData Id="29" Type="0" Name="MINI" NName="j_0_0_0" />
      <SymbolData Id="31" Type="0" Name="MAJOR" NName="j_50_0_0" />
      <SymbolData Id="32" Type="0" Name="GRAND" NName="j_100_0_0" />
      </SymbolsData><ScatersData MinCount="3" FreeSpinMinCount="3" /><ReelsData>)";
    for (int reel = 0; reel < 5; ++reel) x << R"(<ReelData Count="4" Value=")" << strip << R"(" />)";
    x << R"(</ReelsData><RewardsData AllLine="true"></RewardsData></SlotData>)";
    return x.str();
}

struct Fixture {
    explicit Fixture(const std::string& strip)
        : text(Definition(strip)),
          rules(std::make_shared<slotmaths::HoldAndSpinRules>(slotmaths::HoldAndSpin_Duzezare::Parameters(), text)),
          machine(slotmaths::MachineDefinition::Parse(text), rules) {}

    // A spin outside a series that shows chip 15 on `chips` cells (the unknown chip on `unknown` among them, and
    // the chips of `others` on theirs) and symbol 1 elsewhere, with the rules' step after it.
    SeriesState Spun(const std::vector<int>& chips, const std::vector<int>& unknown, SpinRandom& random,
                     const std::vector<std::pair<int, std::int32_t>>& others = {}) const {
        SpinOutcome out;
        out.Bet = Bet;
        out.Window.Resize(Shared::Reels, Shared::Rows);
        for (auto& cell : out.Window.Cells) cell = 1;
        for (const int cell : chips) out.Window.Cells[static_cast<std::size_t>(cell)] = 15;
        for (const int cell : unknown) out.Window.Cells[static_cast<std::size_t>(cell)] = Shared::UnknownChip;
        for (const auto& [cell, chip] : others) out.Window.Cells[static_cast<std::size_t>(cell)] = chip;
        SeriesState state;
        state.Bet = Bet;
        slotmaths::BasePools pools(Shared::Tiers);
        rules->AfterSpin(machine.Definition(), state, random, pools, out);
        return state;
    }

    slotmaths::MachineRules::FeatureAnswer Wheel(SeriesState& state, std::vector<std::int32_t> cells) const {
        ProtoMessage::DuzEzareFeatureReq request;
        request.index = std::move(cells);
        const std::string command = Shared::WheelCommand;
        const auto bytes = ProtoLoader::SerializeObject(request);
        SpinRandom random(9), deals(10);
        return rules->Feature({command, bytes, random, deals, nullptr}, machine.Definition(), state);
    }

    std::string text;
    std::shared_ptr<slotmaths::HoldAndSpinRules> rules;
    slotmaths::SlotMachine machine;
};

std::int32_t Answered(const slotmaths::MachineRules::FeatureAnswer& answer) {
    const auto reply = std::dynamic_pointer_cast<ProtoMessage::DuzEzareFeatureResp>(answer.Reply);
    return reply ? reply->index : -1;
}

TEST(DuzezareServerTest, AnUnknownChipsWheelIsStoredWithItsSeriesAndTheCommandOrTheNextReSpinReveals) {
    Fixture f("1.2.1.2");
    // The unknown chips on the top-left and the bottom-right cells.
    const std::vector<int> chips = {1, 2, 3, 4, 5, 6};
    const std::vector<int> unknown = {0, Shared::Cells - 1};
    std::set<std::int32_t> revealed;
    for (const bool asked : {true, false}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SpinRandom random(seed);
            SeriesState state = f.Spun(chips, unknown, random);
            ASSERT_EQ(state.ReSpinLeft, Shared::ReSpins);
            // A restart finds the same wheel, and the room still shows the unknown chips.
            auto stored = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
            ASSERT_TRUE(stored);
            SeriesState copy = *stored;
            const auto wheel = HoldAndSpinWheels::Take(copy);
            ASSERT_EQ(wheel.Of, HoldAndSpinWheels::Kind::Unknown);
            revealed.insert(wheel.Chip);
            ProtoMessage::JoinRoomResp room;
            f.rules->WriteRoom(*stored, room);
            ASSERT_EQ(room.sticky_list.size(), static_cast<std::size_t>(Shared::Cells));
            EXPECT_EQ(room.sticky_list.front(), Shared::UnknownChip);
            EXPECT_EQ(room.sticky_list.back(), Shared::UnknownChip);
            if (asked) {
                EXPECT_THROW(f.Wheel(*stored, {}), slotmaths::FeatureRefused) << "the unknown wheel names its cells";
                EXPECT_EQ(Answered(f.Wheel(*stored, {0, Shared::Cells - 1})), wheel.Chip);
                EXPECT_THROW(f.Wheel(*stored, {0, Shared::Cells - 1}), slotmaths::FeatureRefused) << "answered once";
            }
            SpinOutcome out;
            f.machine.Play(*stored, Bet, random, out);
            EXPECT_EQ(out.Window.Cells.front(), wheel.Chip) << seed;
            EXPECT_EQ(out.Window.Cells.back(), wheel.Chip) << seed;
        }
    }
    for (const auto chip : revealed) {
        EXPECT_TRUE(std::any_of(Shared::Reveals.begin(), Shared::Reveals.end(),
                                [chip](const auto& s) { return s.Chip == chip; }))
            << chip;
    }
    // A series opened without the unknown chip has no wheel to answer.
    SpinRandom random(3);
    SeriesState plain = f.Spun(chips, {}, random);
    EXPECT_EQ(HoldAndSpinWheels::Take(plain).Of, HoldAndSpinWheels::Kind::None);
    EXPECT_THROW(f.Wheel(plain, {0}), slotmaths::FeatureRefused);
}

TEST(DuzezareServerTest, OnABoardTheMiniChipPaysItsPoolAndTheMajorChipItsTableMultiplier) {
    // No re-spin lands a chip: the six chips of the opening are collected after three re-spins.
    Fixture f("1.2.1.2");
    SpinRandom random(4);
    SeriesState state = f.Spun({0, 1, 2, 3}, {}, random, {{4, Shared::JackpotChips[0]}, {5, Shared::JackpotChips[2]}});
    ASSERT_EQ(state.ReSpinLeft, Shared::ReSpins);
    SpinOutcome out;
    while (state.ReSpinLeft > 0) {
        out = SpinOutcome{};
        f.machine.Play(state, Bet, random, out);
    }
    const std::int64_t mini = slotmaths::BasePools(Shared::Tiers).Pay(0, Bet);
    EXPECT_EQ(out.Win, 4 * 2 * Bet + mini + 50 * Bet);
    ASSERT_EQ(out.Jackpots.size(), 1u) << "the major chip lists no pool";
    EXPECT_EQ(out.Jackpots.front().type, Shared::TypeOfTier(0));
    EXPECT_EQ(out.Jackpots.front().value, mini);
}

TEST(DuzezareServerTest, AFullGridIsCollectedAsItsAllChipsWheelLandsWhichTheCommandThenReveals) {
    // Every cell a re-spin draws lands chip 15.
    Fixture f("12.12.12.12");
    std::vector<int> chips;
    for (int cell = 0; cell < Shared::Cells - 1; ++cell) chips.push_back(cell);
    constexpr std::int64_t collected = Shared::Cells * 2 * Bet;
    std::set<std::int64_t> multiples;
    std::set<std::int32_t> jackpots;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SpinRandom random(seed);
        SeriesState state = f.Spun(chips, {}, random);
        ASSERT_EQ(state.ReSpinLeft, Shared::ReSpins);
        SpinOutcome out;
        f.machine.Play(state, Bet, random, out);
        ASSERT_EQ(out.ReSpinsLeft, 0) << "the grid is full";
        SeriesState copy = state;
        const auto wheel = HoldAndSpinWheels::Take(copy);
        ASSERT_EQ(wheel.Of, HoldAndSpinWheels::Kind::AllChips);
        const auto* landed = f.rules->HoldFeature().Chips().Of(wheel.Chip);
        ASSERT_NE(landed, nullptr);
        EXPECT_EQ(wheel.Board.size(), static_cast<std::size_t>(Shared::Cells));
        EXPECT_TRUE(std::all_of(wheel.Board.begin(), wheel.Board.end(), [](std::int32_t id) { return id == 15; }));
        // Back at the machine the room lists the full board while its wheel waits, and no board once answered.
        ProtoMessage::JoinRoomResp waiting;
        f.rules->WriteRoom(state, waiting);
        EXPECT_EQ(waiting.sticky_list, wheel.Board);
        EXPECT_THROW(f.Wheel(state, {0}), slotmaths::FeatureRefused) << "the all-chips wheel names no cell";
        const auto answer = f.Wheel(state, {});
        ProtoMessage::JoinRoomResp answered;
        f.rules->WriteRoom(state, answered);
        EXPECT_TRUE(answered.sticky_list.empty());
        EXPECT_EQ(Answered(answer), wheel.Chip);
        const auto reply = std::dynamic_pointer_cast<ProtoMessage::DuzEzareFeatureResp>(answer.Reply);
        const int tier = static_cast<int>(std::find(Shared::JackpotChips.begin(), Shared::JackpotChips.end(),
                                                    wheel.Chip) -
                                          Shared::JackpotChips.begin());
        if (tier < Shared::Tiers) {
            // The major or the grand: the chips once, and the pool at the bet, which the answer lists.
            const std::int64_t pool = slotmaths::BasePools(Shared::Tiers).Pay(tier, Bet);
            EXPECT_EQ(out.Win, collected + pool) << seed;
            ASSERT_EQ(reply->jackpot_result.size(), 1u);
            EXPECT_EQ(reply->jackpot_result.front()->type, Shared::TypeOfTier(tier));
            EXPECT_EQ(reply->jackpot_result.front()->value, pool);
            jackpots.insert(wheel.Chip);
        } else {
            EXPECT_EQ(out.Win, collected * landed->Multiplier) << seed;
            EXPECT_TRUE(reply->jackpot_result.empty());
            multiples.insert(landed->Multiplier);
        }
        EXPECT_THROW(f.Wheel(state, {}), slotmaths::FeatureRefused) << "answered once";
    }
    EXPECT_EQ(multiples, (std::set<std::int64_t>{2, 3, 5}));
    EXPECT_EQ(jackpots, (std::set<std::int32_t>{31, 32}));
}

}  // namespace
