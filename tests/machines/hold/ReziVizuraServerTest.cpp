// Machine 66, ReziVizura, on the server: its re-spins that every spin uses up, the count pick the series waits for
// when they run out (answered by "chargeReSpin" and kept in the stored state), the extra multipliers a collection
// pays and a full grid's double collection, on a small fixture definition (chip blank 13, chip 15 worth 2 bets,
// the mini chip 27), its shipped definition's chip table, and a spin refused while the pick waits.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/hold/MachineRules_ReziVizura.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using slotmaths::SeriesState;
using slotmaths::SpinOutcome;
using slotmaths::SpinRandom;
using ReziVizura = slotmaths::HoldAndSpin_ReziVizura;

constexpr std::int64_t Bet = 100;

std::string Definition(const std::string& strip) {
    std::ostringstream x;
    x << R"(<SlotData Version="66" Name="ReziVizura"><BetData BaseBet="50" BetLineDefault="50" /><SymbolsData>
      <SymbolData Id="1" Type="0" /><SymbolData Id="2" Type="0" /><SymbolData Id="13" Type="0" />
      <SymbolData Id="15" Type="0" Name="chip" NName="x_2_1" />
      <SymbolData Id="27" Type="0" Name="MINI" NName="j_0_0" />
      </SymbolsData><ScatersData MinCount="3" FreeSpinMinCount="3" /><ReelsData>)";
    for (int reel = 0; reel < 5; ++reel) x << R"(<ReelData Count="3" Value=")" << strip << R"(" />)";
    x << R"(</ReelsData><RewardsData AllLine="true"></RewardsData></SlotData>)";
    return x.str();
}

struct Fixture {
    explicit Fixture(const std::string& strip)
        : text(Definition(strip)),
          rules(std::make_shared<slotmaths::HoldAndSpinRules>(ReziVizura::Parameters(), text)),
          machine(slotmaths::MachineDefinition::Parse(text), rules) {}

    // A series of three re-spins holding chips on cells 0, 1, 5, 6, 10 and 11 (the mini chip on cell 0), of a kind,
    // a pick due or not, and extra multipliers by cell.
    SeriesState Opened(std::int32_t kind, bool pickDue, std::vector<std::int64_t> extras = {}) const {
        slotmaths::Grid window;
        window.Resize(5, 3);
        for (auto& cell : window.Cells) cell = 1;
        for (const int cell : {1, 5, 6, 10, 11}) window.Cells[static_cast<std::size_t>(cell)] = 15;
        window.Cells[0] = 27;
        SeriesState state;
        slotmaths::BasePools pools(4);
        EXPECT_TRUE(rules->HoldFeature().Open(window, Bet, state, pools));
        extras.resize(ReziVizura::Cells, 0);
        state.Extension.push_back(kind);
        state.Extension.push_back(pickDue ? 1 : 0);
        state.Extension.insert(state.Extension.end(), extras.begin(), extras.end());
        return state;
    }

    slotmaths::MachineRules::FeatureAnswer Pick(SeriesState& state) const {
        const std::string command = ReziVizura::PickCommand;
        const std::vector<std::uint8_t> request;
        SpinRandom random(9), deals(10);
        return rules->Feature({command, request, random, deals, nullptr}, machine.Definition(), state);
    }

    std::string text;
    std::shared_ptr<slotmaths::HoldAndSpinRules> rules;
    slotmaths::SlotMachine machine;
};

std::int64_t Mini() { return slotmaths::BasePools(4).Pay(0, Bet); }

TEST(ReziVizuraServerTest, ReSpinsRunOutToTheCountPickWhichAddsItsReSpinsKeptInTheStore) {
    Fixture f("1.2.1.2");
    SeriesState state = f.Opened(2, true);
    SpinRandom random(1);
    SpinOutcome out;
    for (int spin = 0; spin < 3; ++spin) {
        f.machine.Play(state, Bet, random, out);
        EXPECT_EQ(out.Win, 0);
    }
    // The series waits uncollected, and a room names the pick.
    EXPECT_EQ(out.ReSpinsLeft, 0);
    ASSERT_TRUE(ReziVizura::PickWaits(state));
    ProtoMessage::JoinRoomResp room;
    f.rules->WriteRoom(state, room);
    EXPECT_EQ(room.pepper_count, 1);
    EXPECT_EQ(room.feature_mode, 2);
    EXPECT_EQ(room.sticky_list.size(), 15u);

    const auto answer = f.Pick(state);
    const auto count = std::dynamic_pointer_cast<ProtoMessage::CommonInteger>(answer.Reply);
    ASSERT_NE(count, nullptr);
    EXPECT_GE(count->value, 1);
    EXPECT_LE(count->value, 3);
    EXPECT_EQ(state.ReSpinLeft, count->value);
    EXPECT_THROW(f.Pick(state), slotmaths::FeatureRefused);
    // A restart finds the added re-spins and no pick.
    auto stored = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ReSpinLeft, count->value);
    EXPECT_FALSE(ReziVizura::TailOf(*stored)->PickDue);
    for (int spin = 0; spin < count->value; ++spin) f.machine.Play(*stored, Bet, random, out);
    EXPECT_EQ(out.Win, 5 * 2 * Bet + Mini());
    EXPECT_FALSE(stored->InSeries());
    EXPECT_TRUE(stored->Extension.empty());
}

TEST(ReziVizuraServerTest, ASpinWhileTheCountPickWaitsIsRefusedAndTheSeriesKeepsItsChips) {
    Fixture f("1.2.1.2");
    SeriesState waiting = f.Opened(2, true);
    SpinRandom random(1);
    SpinOutcome out;
    for (int spin = 0; spin < 3; ++spin) f.machine.Play(waiting, Bet, random, out);
    ASSERT_TRUE(ReziVizura::PickWaits(waiting));

    gameservertest::RecordingZone zone;
    auto machines = gameservertest::Started(5);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, 66, room);
    ASSERT_TRUE(room.bet_config && !room.bet_config->bet_option.empty());
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), 66, waiting));
    const std::int64_t chips = zone.Player().Chips;
    ProtoMessage::SpinReq request;
    request.bet = room.bet_config->bet_option.front()->bet;
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    EXPECT_TRUE(zone.LastIsError("spin"));
    EXPECT_EQ(zone.Player().Chips, chips) << "nothing is staked";
    const auto kept = zone.Players().FindSeries(zone.current, 66);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(ReziVizura::PickWaits(*kept));
    EXPECT_EQ(kept->Extension, waiting.Extension) << "the held chips stay";

    // The pick answered, the series spins on.
    machines->OnCommand(zone, ReziVizura::PickCommand,
                        *gameserver::FeatureReply::Message(ProtoMessage::CommonInteger{}));
    const auto count = zone.Last<ProtoMessage::CommonInteger>(ReziVizura::PickCommand);
    ASSERT_TRUE(count);
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    const auto spun = zone.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(spun);
    EXPECT_EQ(spun->re_spin_num, count->value - 1);
}

TEST(ReziVizuraServerTest, CollectionsPayExtraMultipliersAndAFullGridTwice) {
    struct Case {
        const char* Name;
        const char* Strip;
        std::int32_t Kind;
        std::vector<std::int64_t> Extras;
        int Spins;
        std::int64_t Win;
    };
    const Case cases[] = {
        // A landed chip holds its cell but uses a re-spin up all the same; in the charged kind cell 1 carries 4
        // more bets and the held value chips may grow.
        {"unfilled", "1.2.15.1.2", 3, {0, 4}, 3, -1},
        // Every cell fills at the first re-spin: the mini and the value chips (cell 1 with its 4 more) twice.
        {"full", "15.15.15.15", 2, {0, 4}, 1, 2 * (14 * 2 * Bet + 4 * Bet + Mini())},
    };
    for (const Case& c : cases) {
        Fixture f(c.Strip);
        SeriesState state = f.Opened(c.Kind, false, c.Extras);
        SpinRandom random(4);
        SpinOutcome out;
        int spins = 0;
        while (state.ReSpinLeft > 0 && spins++ < 10) f.machine.Play(state, Bet, random, out);
        EXPECT_EQ(spins, c.Spins) << c.Name;
        EXPECT_FALSE(state.InSeries()) << c.Name;
        if (c.Win >= 0) {
            EXPECT_EQ(out.Win, c.Win) << c.Name;
            EXPECT_EQ(out.Jackpots.size(), 2u) << c.Name;
            // Each pass's mini names the mini chip's cell, the top-left.
            for (const auto& paid : out.Jackpots) EXPECT_EQ(paid.index, 0) << c.Name;
        } else {
            // The extra multipliers the collection paid are the reply's, at least the stored 4 on cell 1.
            ASSERT_EQ(out.CellValues.size(), 15u) << c.Name;
            EXPECT_GE(out.CellValues[1], 4) << c.Name;
            std::int64_t chips = 0, extras = 0;
            for (std::size_t cell = 0; cell < 15; ++cell) {
                if (out.Window.Cells[cell] == 15) {
                    chips += 2;
                    extras += out.CellValues[cell];
                }
            }
            EXPECT_EQ(out.Win, (chips + extras) * Bet + Mini()) << c.Name;
        }
    }
}

TEST(ReziVizuraServerTest, OrdinarySpinsListAboutOneChipInTenAsChargedAndReSpinsListNone) {
    Fixture f("1.15.2.15.13");
    SpinRandom random(6);
    int chips = 0, marked = 0;
    for (int spin = 0; spin < 400; ++spin) {
        SeriesState state;
        SpinOutcome out;
        f.machine.Play(state, Bet, random, out);
        ProtoMessage::SpinResp reply;
        slotmaths::SpinReply::Write(f.machine, out, reply);
        EXPECT_EQ(reply.extra_row, out.MarkedCells);
        for (const std::int32_t cell : reply.extra_row) {
            ASSERT_GE(cell, 0);
            ASSERT_LT(cell, 15);
            EXPECT_TRUE(f.rules->HoldFeature().Chips().Of(out.Window.Cells[static_cast<std::size_t>(cell)]))
                << "only a chip's cell is listed";
        }
        chips += f.rules->HoldFeature().ChipCount(out.Window);
        marked += static_cast<int>(reply.extra_row.size());
    }
    ASSERT_GT(chips, 1000);
    EXPECT_NEAR(static_cast<double>(marked) / chips, 0.1, 0.03);

    SeriesState series = f.Opened(3, false);
    SpinOutcome out;
    f.machine.Play(series, Bet, random, out);
    EXPECT_TRUE(out.MarkedCells.empty()) << "a re-spin plays in its kind's look";
}

TEST(ReziVizuraServerTest, TheShippedDefinitionReadsSixteenChipsAndItsBlankDrawsOne) {
    const auto path =
        std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" / slotmaths::MachineFiles::FileName(66);
    const auto machine = slotmaths::MachineFiles::LoadFile(path);
    const auto* rules = dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->HoldFeature().Chips().Chips().size(), 16u);
    slotmaths::Grid window;
    window.Resize(5, 3);
    for (auto& cell : window.Cells) cell = ReziVizura::ChipBlank;
    SpinRandom random(3);
    rules->ResolveWindow(machine->Definition(), window, random);
    EXPECT_EQ(rules->HoldFeature().ChipCount(window), 15);
}

}  // namespace
