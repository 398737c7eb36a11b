// Machine 79, Rurozidu, as the server plays it from its shipped definition: the chips of the base grid are kept per
// bet and rise a row at each spin at that bet; six chips open the re-spins on the re-spin grid, where the value
// chips hold and every other cell lands on a plain symbol; when the series ends, or a full base grid is collected at
// once, the special chip absorbs the ordinary chips (it pays their coins besides them), named as the reply's bonus.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>

#include "slotdef/cell_respin/Rules_Rurozidu.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/cell_respin/MachineRules_Rurozidu.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotmaths::MachineRules_Rurozidu;
using Shared = slotdef::Rules_Rurozidu;
using Cells = std::vector<std::int32_t>;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = Shared::Code;

const Rules& RulesOf(const slotmaths::SlotMachine& machine) {
    const auto* rules = dynamic_cast<const Rules*>(machine.Rules());
    EXPECT_NE(rules, nullptr);
    return *rules;
}

Cells ChipCells(const std::vector<std::int32_t>& cells, bool (*is)(std::int32_t)) {
    Cells found;
    for (std::int32_t cell = 0; cell < static_cast<std::int32_t>(cells.size()); ++cell)
        if (is(cells[static_cast<std::size_t>(cell)])) found.push_back(cell);
    return found;
}

bool PlainChip(std::int32_t id) { return id == Shared::ChipSymbol; }
bool ValueChip(std::int32_t id) { return Shared::ValueChip(id); }
bool AnyChip(std::int32_t id) { return PlainChip(id) || ValueChip(id); }

// The coins of the ordinary chips of a window, each as the collection pays it.
std::int64_t OrdinaryCoins(const Rules& rules, const std::vector<std::int32_t>& cells, std::int64_t bet) {
    std::int64_t coins = 0;
    for (const std::int32_t id : cells) {
        if (id < Shared::FirstChip || id > Shared::LastOrdinaryChip) continue;
        coins += slotdef::ChipTable::Coins(rules.HoldFeature().Chips().Of(id)->MultiplierD, bet);
    }
    return coins;
}

TEST(RuroziduRulesTest, KeptChipsRiseARowAndTheTopRowLeaves) {
    struct Case {
        Cells kept;
        Cells risen;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        // The top row (cells 0 to 4) leaves; the bottom-right cell rises onto the row above.
        {{0, 4}, {}},
        {{19}, {14}},
        // Two chips of one column, a row apart, both rise without overwriting each other, whatever their order.
        {{12, 7}, {2, 7}},
        {{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        // Cells outside the grid are dropped.
        {{-1, 20, 25}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shared::Risen(c.kept), c.risen);
}

TEST(RuroziduRulesTest, TheSpecialChipAbsorbsTheOrdinaryChipsCoins) {
    EXPECT_EQ(Shared::Absorbed({}), 0);
    EXPECT_EQ(Shared::Absorbed({100, 200, 300, 400}), 1000);
    // A value beyond what a room reply carries stops at its most.
    EXPECT_EQ(Shared::Absorbed({Shared::MaxSpecialValue, 5}), Shared::MaxSpecialValue);
}

// Base spins at one bet: every kept chip shows one row up, every chip shown is kept, and six or more open the
// series, whose sticky list names a value chip for each chip cell; the series' re-spins hold their chips, land
// every other cell on the cell strip (a plain symbol, or a value chip for its one chip in eleven), and the last
// pays its chips with the special chip's absorption.
TEST(RuroziduServerTest, ChipsRiseOpenTheReSpinsAndAreCollectedWithTheAbsorption) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const Rules& rules = RulesOf(*machine);
    constexpr std::uint64_t seed = 79;
    constexpr std::int64_t bet = 3600;
    slotmaths::SpinRandom random(seed);
    SeriesState state;
    int rose = 0, opened = 0, ended = 0, absorbed = 0, freeCells = 0, landed = 0;
    std::vector<std::int32_t> held;
    for (int spin = 0; spin < 20000 && (opened < 20 || absorbed < 3); ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const bool reSpin = state.ReSpinLeft > 0;
        const Cells kept = Rules::KeptChips(state, bet);
        const auto reply = gameservertest::ServeSpin(*machine, random, state, bet, seed);
        ASSERT_EQ(reply.element.size(), static_cast<std::size_t>(Shared::Cells));
        if (!reSpin) {
            const Cells shown = ChipCells(reply.element, AnyChip);
            for (const std::int32_t cell : Shared::Risen(kept)) {
                EXPECT_TRUE(AnyChip(reply.element[static_cast<std::size_t>(cell)])) << "cell " << cell;
                ++rose;
            }
            ASSERT_TRUE(reply.ruroziduInfoMsg);
            EXPECT_EQ(reply.ruroziduInfoMsg->bet, bet);
            if (shown.size() < static_cast<std::size_t>(Shared::TriggerChips)) {
                EXPECT_EQ(ChipCells(reply.element, ValueChip), Cells{}) << "a chip shows no value before the series";
                EXPECT_EQ(reply.ruroziduInfoMsg->reelSticky, shown);
                EXPECT_TRUE(reply.sticky_list.empty());
                continue;
            }
            // The series took the chips: the bet keeps none, and each chip cell shows the value chip listed.
            ++opened;
            EXPECT_TRUE(reply.ruroziduInfoMsg->reelSticky.empty());
            ASSERT_EQ(reply.sticky_list.size(), static_cast<std::size_t>(Shared::Cells));
            EXPECT_EQ(ChipCells(reply.sticky_list, ValueChip), shown);
            for (const std::int32_t cell : shown)
                EXPECT_EQ(reply.element[static_cast<std::size_t>(cell)], reply.sticky_list[static_cast<std::size_t>(cell)]);
            if (shown.size() < static_cast<std::size_t>(Shared::Cells)) {
                EXPECT_EQ(reply.re_spin_num, Shared::ReSpins);
                held = reply.sticky_list;
            }
            continue;
        }
        // A held chip stays; every other cell shows a plain symbol or a new value chip.
        for (std::size_t c = 0; c < held.size(); ++c) {
            const std::int32_t id = reply.element[c];
            if (held[c] != 0) {
                EXPECT_EQ(id, held[c]) << "cell " << c;
                continue;
            }
            EXPECT_TRUE(Shared::ValueChip(id) || (id >= Shared::FirstPlain && id <= Shared::LastPlain)) << id;
            ++freeCells;
            landed += Shared::ValueChip(id) ? 1 : 0;
        }
        held = reply.element;
        for (auto& id : held) id = Shared::ValueChip(id) ? id : 0;
        if (reply.re_spin_num > 0) continue;
        ++ended;
        const auto specials = std::count(reply.element.begin(), reply.element.end(), Shared::SpecialChip);
        const std::int64_t ordinary = OrdinaryCoins(rules, reply.element, bet);
        EXPECT_EQ(reply.win_sum, ordinary + specials * ordinary);
        if (specials > 0) {
            EXPECT_EQ(reply.bonus, ordinary);
            ++absorbed;
        }
    }
    EXPECT_GT(rose, 100);
    EXPECT_GE(opened, 20);
    EXPECT_GE(ended, 15);
    EXPECT_GE(absorbed, 3);
    // One free cell in eleven lands the cell strip's chip.
    ASSERT_GT(freeCells, 1000);
    EXPECT_NEAR(static_cast<double>(landed) / freeCells, 1.0 / 11.0, 0.02);
}

// The server lands the re-spin cells on the strip the client's cell reels hold, read from its last id.
TEST(RuroziduServerTest, ReSpinCellsLandOnTheClientsCellStrip) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    EXPECT_EQ(RulesOf(*machine).HoldFeature().Parameters().CellStrip,
              (Cells{8, 9, 3, 10, 5, 13, 7, 1, 4, 6, 2}));
}

// A base grid whose every cell shows a chip opens no re-spins: its chips are collected at once, the special chip
// absorbing the others, and the bet keeps no chip.
TEST(RuroziduServerTest, AFullBaseGridIsCollectedAtOnceWithTheAbsorption) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const Rules& rules = RulesOf(*machine);
    constexpr std::int64_t bet = 1000;
    bool sawSpecial = false;
    for (std::uint64_t seed = 1; seed < 200 && !sawSpecial; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        slotmaths::SpinRandom random(seed);
        SeriesState state;
        state.Bet = bet;
        Rules::Keep(state, bet, {0, 1, 2});
        slotmaths::SpinOutcome out;
        out.Bet = bet;
        out.Window.Resize(Shared::Reels, Shared::Rows);
        std::fill(out.Window.Cells.begin(), out.Window.Cells.end(), Shared::ChipSymbol);
        slotmaths::BasePools pools(0);
        rules.AfterSpin(machine->Definition(), state, random, pools, out);
        ASSERT_EQ(out.ReSpinsLeft, 0);
        EXPECT_EQ(state.ReSpinLeft, 0);
        EXPECT_TRUE(Rules::KeptChips(state, bet).empty());
        EXPECT_EQ(out.Window.Cells, out.StickyListed) << "the window shows the value chips listed";
        ASSERT_EQ(ChipCells(out.StickyListed, ValueChip).size(), static_cast<std::size_t>(Shared::Cells));
        const auto specials = std::count(out.StickyListed.begin(), out.StickyListed.end(), Shared::SpecialChip);
        const std::int64_t ordinary = OrdinaryCoins(rules, out.StickyListed, bet);
        EXPECT_EQ(out.Win, ordinary + specials * ordinary);
        sawSpecial = specials > 0;
    }
    EXPECT_TRUE(sawSpecial);
}

// Each bet keeps its own chips, through a bet change and a restart; the room reply lists every bet's, and a running
// series' chips with the special chip's value.
TEST(RuroziduServerTest, EachBetKeepsItsChipsThroughABetChangeAndARestart) {
    const auto dir = gameservertest::FreshFolder("lumora-rurozidu-");
    const auto file = dir / "players.db";
    SeriesState state;
    Rules::Keep(state, 1000, {12, 19});
    Rules::Keep(state, 2000, {3, 15});
    const std::string id = gameservertest::StoredPlayer(file, MachineId, state);
    Zone zone(file);
    zone.current = id;
    auto machines = gameservertest::Started(5);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    ASSERT_EQ(room.ruroziduInfoMsg.size(), 2u);
    EXPECT_EQ(room.ruroziduInfoMsg[0]->bet, 1000);
    EXPECT_EQ(room.ruroziduInfoMsg[0]->reelSticky, (Cells{12, 19}));
    EXPECT_EQ(room.ruroziduInfoMsg[1]->bet, 2000);
    EXPECT_EQ(room.ruroziduInfoMsg[1]->reelSticky, (Cells{3, 15}));
    EXPECT_TRUE(room.sticky_list.empty());

    // A spin at 2000 raises that bet's chips (3 leaves, 15 shows at 10); 1000 keeps its own.
    ProtoMessage::SpinReq request;
    request.bet = 2000;
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(reply && reply->ruroziduInfoMsg);
    EXPECT_EQ(reply->ruroziduInfoMsg->bet, 2000);
    EXPECT_TRUE(AnyChip(reply->element[10]));
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Rules::KeptChips(*stored, 1000), (Cells{12, 19}));
    EXPECT_EQ(Rules::KeptChips(*stored, 2000), reply->sticky_list.empty() ? ChipCells(reply->element, PlainChip) : Cells{});
    std::filesystem::remove_all(dir);
}

TEST(RuroziduServerTest, ARunningSeriesResumesFromTheRoomReplyWithTheSpecialChipsValue) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const Rules& rules = RulesOf(*machine);
    SeriesState state;
    state.Bet = 1000;
    Rules::Keep(state, 1000, {7});
    slotmaths::SpinRandom random(3);
    slotmaths::SpinOutcome out;
    out.Bet = 1000;
    out.Window.Resize(Shared::Reels, Shared::Rows);
    std::fill(out.Window.Cells.begin(), out.Window.Cells.end(), Shared::FirstPlain);
    for (const int cell : {0, 1, 2, 3, 4, 5}) out.Window.Cells[static_cast<std::size_t>(cell)] = Shared::ChipSymbol;
    slotmaths::BasePools pools(0);
    rules.AfterSpin(machine->Definition(), state, random, pools, out);
    ASSERT_EQ(state.ReSpinLeft, Shared::ReSpins);
    // The opening listed value chips; one of them is made the special chip, as a later re-spin may land it.
    ASSERT_GT(state.Extension.size(), 2u);
    auto listed = out.StickyListed;
    auto at = std::find(state.Extension.end() - Shared::Cells, state.Extension.end(), listed[1]);
    ASSERT_NE(at, state.Extension.end());
    *at = Shared::SpecialChip;
    listed[static_cast<std::size_t>(at - (state.Extension.end() - Shared::Cells))] = Shared::SpecialChip;
    ProtoMessage::JoinRoomResp room;
    rules.WriteRoom(state, room);
    EXPECT_EQ(room.sticky_list, listed);
    EXPECT_EQ(room.bonus, OrdinaryCoins(rules, listed, 1000));
    ASSERT_EQ(room.ruroziduInfoMsg.size(), 1u);
    EXPECT_TRUE(room.ruroziduInfoMsg[0]->reelSticky.empty()) << "the series took the bet's chips";
}

}  // namespace
