// Machine 36, Ridazizu, as the server plays it from its shipped definition: the collector's multiplier on a
// winning base spin and on every free spin's sticky wilds, the sticky wilds held with their ids, the ladder a
// trigger opens on the rung its scatters earned, "markFeature" gambling on the rung's wheel (drawn by the server at
// the wheel's odds) or collecting, the top rung collecting itself and a loss ending the series, and the room reply
// and the store of a player with a ladder or collected free spins.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/maths/wilds/MachineRules_Ridazizu.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using slotmaths::SeriesState;
using Ridazizu = slotmaths::MachineRules_Ridazizu;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 36;

// The cells are given row by row from the top, so a cell's index is reel + 5 * row: index 13 is
// the fourth reel's bottom row. The list replaces the resized cells whole and so has to hold 15
// ids.
slotmaths::Grid Window(const std::vector<std::int32_t>& cells) {
    slotmaths::Grid grid;
    grid.Resize(5, 3);
    grid.Cells = cells;
    return grid;
}

// A ladder open at `level` on a series won at bet 1000.
SeriesState Ladder(std::int32_t level) {
    // Extension.front() holds the open rung plus one, which leaves 0 to mean that no ladder waits.
    // The entries after it hold the id of the sticky wild on each cell, cell 0 at index 1.
    // Ladder(0) therefore stores 1 in front, with the 11 free spins of the lowest rung.
    SeriesState state;
    state.Bet = 1000;
    state.FreeLeft = Ridazizu::Shared::CountOf(level);
    state.FeatureMode = level;
    state.Extension.assign(Ridazizu::ExtensionSize, 0);
    state.Extension.front() = level + 1;
    return state;
}

// Gambles on a copy of `state` with the first seed from `seed` up whose draw gives `win`; the state after it.
SeriesState GambleTo(const SeriesState& state, bool win, std::uint64_t seed = 1) {
    // Gamble draws the result itself and changes the state it is given, so each seed gets a fresh
    // copy and only the copy with the wanted result is handed back.
    for (std::uint64_t s = seed; s < seed + 1000; ++s) {
        SeriesState next = state;
        slotmaths::SpinRandom random(s);
        if (Ridazizu::Gamble(next, random) == win) return next;
    }
    // ADD_FAILURE records the failure without leaving the function, which must still return a
    // state; the caller then goes on with the unchanged one.
    ADD_FAILURE() << "no draw gave " << win;
    return state;
}

// Wild ids carry their own multipliers: 12 adds 1, 13 adds 2 and 14 adds 3, on top of a starting
// 1. A base spin reads them from the window, a free spin from the series' stored cells.
TEST(RidazizuServerTest, TheCollectorMultipliesAWinningBaseSpinByItsWildsAndEveryFreeSpinByItsStickyWilds) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(machine, nullptr);
    const auto* rules = dynamic_cast<const Ridazizu*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    // 13 on reel 1's middle row, 12 on reel 4's bottom row.
    const auto wilds = Window({1, 2, 3, 4, 5, 13, 6, 7, 8, 9, 1, 2, 3, 12, 4});
    const auto plain = Window({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5});
    // Sticky lists the held cells and Extension their ids, shifted by one for the ladder entry in
    // front. Cell 2 holds a 14 and cell 7 a 12, so the multiplier is 1 + 3 + 1 = 5.
    SeriesState held;
    held.FreeLeft = 5;
    held.Extension.assign(Ridazizu::ExtensionSize, 0);
    held.Sticky = {2, 7};
    held.Extension[1 + 2] = 14;
    held.Extension[1 + 7] = 12;
    struct Case {
        const char* name;
        const slotmaths::Grid& window;
        const SeriesState& state;
        bool inFree;
        std::int64_t units, scatter;
        std::int64_t paidUnits, paidScatter;
    };
    // Case refers to its window and state instead of copying them, so this empty state and the
    // grids above have to outlive the loop.
    const SeriesState none;
    // With the wilds 13 and 12 the base multiplier is 1 + 2 + 1 = 4, which turns 10 units into 40
    // and a scatter pay of 2 into 8. The free spin uses the window without wilds, so its factor of
    // 5 can come only from the held cells.
    for (const Case& c : {
             Case{"a winning base spin collects 1 + 2 + 1", wilds, none, false, 10, 0, 40, 0},
             Case{"its scatter pay too", wilds, none, false, 0, 2, 0, 8},
             Case{"a losing base spin collects nothing", wilds, none, false, 0, 0, 0, 0},
             Case{"a base spin without wilds pays as it is", plain, none, false, 10, 0, 10, 0},
             Case{"a free spin pays 1 + its sticky wilds' 3 + 1", plain, held, true, 10, 1, 50, 5},
         }) {
        SCOPED_TRACE(c.name);
        // Multiply changes both amounts in place, so it works on copies of the constant case's
        // numbers.
        std::int64_t units = c.units, scatter = c.scatter;
        rules->Multiply(machine->Definition(), c.window, c.state, c.inFree, {}, units, scatter);
        EXPECT_EQ(units, c.paidUnits);
        EXPECT_EQ(scatter, c.paidScatter);
    }
}

TEST(RidazizuServerTest, AFreeSpinWildStaysWithItsIdAndAWildLandingUnderAStickyOneIsNotCollectedAgain) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& rules = *machine->Rules();
    // Extension starts empty here. Reading the multiplier and writing front() further down rely on
    // PlaceStickyCells having sized it.
    SeriesState state;
    state.FreeLeft = 5;
    slotmaths::SpinRandom random(1);
    auto first = Window({13, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 14});
    ASSERT_TRUE(rules.PlaceStickyCells(machine->Definition(), first, state, random));
    EXPECT_EQ(state.Sticky, (std::vector<std::int32_t>{0, 14}));
    EXPECT_EQ(Ridazizu::StickyMultiplier(state), 1 + 2 + 3);
    // The next window lands 12 on the held 13 and a new 12 elsewhere.
    auto second = Window({12, 2, 3, 4, 5, 6, 12, 8, 9, 10, 1, 2, 3, 4, 5});
    // Cell 0 keeps its 13, and only the 12 on cell 6 is new, so the sum grows from 6 to 7. Taking
    // the 12 on cell 0 in place of the 13 would give 6 instead.
    rules.PlaceStickyCells(machine->Definition(), second, state, random);
    EXPECT_EQ(second.Cells[0], 13) << "the sticky wild covers what landed under it";
    EXPECT_EQ(second.Cells[14], 14);
    EXPECT_EQ(state.Sticky, (std::vector<std::int32_t>{0, 6, 14}));
    EXPECT_EQ(Ridazizu::StickyMultiplier(state), 1 + 2 + 1 + 3);
    ProtoMessage::JoinRoomResp room;
    state.Extension.front() = 0;
    rules.WriteRoom(state, room);
    // The room's list has one entry per cell, the wild's id or 0, unlike state.Sticky, which holds
    // cell indexes.
    std::vector<std::int32_t> listed(15, 0);
    listed[0] = 13;
    listed[6] = 12;
    listed[14] = 14;
    EXPECT_EQ(room.sticky_list, listed);
    EXPECT_EQ(room.feature_mode, -1) << "collected free spins";
}

TEST(RidazizuServerTest, ATriggerOpensTheLadderOnTheRungItsScattersEarned) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    slotmaths::SpinRandom random(36);
    int seen[3] = {0, 0, 0};
    // Each spin starts from a fresh state, so no series carries over. The search stops once rungs
    // 0 and 1 have both been seen; rung 2 is checked if it turns up but is not required.
    for (int spin = 0; spin < 400'000 && (seen[0] == 0 || seen[1] == 0); ++spin) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        machine->Play(state, 1000, random, out);
        if (out.Pays.FreeSpins <= 0) continue;
        const int scatters = out.Pays.ScatterCount;
        // Three scatters give rung 0, four give rung 1 and five or more give rung 2. The index
        // into seen relies on a trigger having at least three.
        const std::int32_t level = scatters > 4 ? 2 : scatters - 3;
        ++seen[level];
        EXPECT_EQ(Ridazizu::LadderLevel(state), level) << scatters << " scatters";
        EXPECT_EQ(out.Pays.FreeSpins, Ridazizu::Shared::CountOf(level));
        EXPECT_EQ(state.FreeLeft, Ridazizu::Shared::CountOf(level));
        EXPECT_EQ(state.FreeDone, 0);
        EXPECT_TRUE(state.Sticky.empty());
        ProtoMessage::JoinRoomResp room;
        machine->Rules()->WriteRoom(state, room);
        EXPECT_EQ(room.feature_mode, level);
        EXPECT_TRUE(room.sticky_list.empty()) << "no sticky wilds while the ladder is open";
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST(RidazizuServerTest, TheGambleClimbsARungOrLosesTheSeriesAndTheTopRungCollectsItself) {
    // A win climbs one rung with its spins; the third win is the top rung, collected at once.
    SeriesState state = Ladder(0);
    // The top rung is reached with its spins but reads as -1, because winning it closes the ladder
    // in the same call.
    for (std::int32_t level = 1; level <= Ridazizu::Shared::TopLevel; ++level) {
        state = GambleTo(state, true);
        EXPECT_EQ(state.FreeLeft, Ridazizu::Shared::CountOf(level));
        EXPECT_EQ(Ridazizu::LadderLevel(state), level < Ridazizu::Shared::TopLevel ? level : -1) << "level " << level;
    }
    EXPECT_EQ(state.FreeLeft, 20);
    slotmaths::SpinRandom random(1);
    EXPECT_THROW(Ridazizu::Gamble(state, random), slotmaths::FeatureRefused) << "no rung above the top";
    EXPECT_THROW(Ridazizu::Collect(state), slotmaths::FeatureRefused) << "collected already";

    // A loss at any rung ends the series without a free spin.
    for (std::int32_t level = 0; level < Ridazizu::Shared::TopLevel; ++level) {
        SeriesState lost = Ladder(level);
        // Coins already won are put in so that the check below shows a loss clearing them along
        // with the spins.
        lost.FreeWon = 500;
        lost = GambleTo(lost, false);
        EXPECT_FALSE(lost.InSeries()) << "level " << level;
        EXPECT_EQ(lost.FreeWon, 0);
        EXPECT_EQ(Ridazizu::LadderLevel(lost), -1);
    }
    // Collect keeps the rung's spins and closes the ladder.
    SeriesState collected = Ladder(1);
    Ridazizu::Collect(collected);
    EXPECT_EQ(collected.FreeLeft, 14);
    EXPECT_EQ(Ridazizu::LadderLevel(collected), -1);
}

TEST(RidazizuServerTest, TheServerDrawsEachGambleAtItsRungsWheelOdds) {
    constexpr int Draws = 12'000;
    for (std::int32_t level = 0; level < Ridazizu::Shared::TopLevel; ++level) {
        // Fixed seeds make the counts repeatable. Over 12,000 draws the standard error is at most
        // about 0.005, so the tolerance of 0.02 leaves more than four of them.
        slotmaths::SpinRandom random(100 + static_cast<std::uint64_t>(level));
        int wins = 0;
        for (int i = 0; i < Draws; ++i) {
            // A gamble moves or ends the ladder, so every draw starts from a new one on the same
            // rung.
            SeriesState state = Ladder(level);
            wins += Ridazizu::Gamble(state, random) ? 1 : 0;
        }
        const double expected = Ridazizu::Shared::WinSegments(level) / 12.0;
        EXPECT_NEAR(static_cast<double>(wins) / Draws, expected, 0.02) << "level " << level;
    }
}

TEST(RidazizuServerTest, MarkFeatureGamblesAndCollectsOnTheStoredLadderAndIsRefusedWithoutOne) {
    const auto dir = gameservertest::FreshFolder("lumora-ridazizu-");
    Zone zone(dir / "players.db");
    auto machines = gameservertest::Started(3);
    // The value true gambles and false collects. The helper hands back the last answer recorded
    // for the command, which the caller tests before reading.
    const auto send = [&](bool value) {
        ProtoMessage::CommonBoolean request;
        request.value = value;
        machines->OnCommand(zone, Ridazizu::LadderCommand, *gameserver::FeatureReply::Message(request));
        return zone.Last<ProtoMessage::CommonBoolean>(Ridazizu::LadderCommand);
    };
    ProtoMessage::JoinRoomResp entered;
    machines->EnterRoom(zone, MachineId, entered);
    send(true);
    EXPECT_TRUE(zone.LastIsError(Ridazizu::LadderCommand)) << "no ladder waits";

    // The ladder is written straight to the store and the room entered again, so the replies below
    // come from the stored series.
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, Ladder(0)));
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    EXPECT_EQ(room.left_free_spin_number, 11);
    EXPECT_EQ(room.feature_mode, 0);
    const auto answer = send(true);
    ASSERT_TRUE(answer);
    const auto afterGamble = zone.Players().FindSeries(zone.current, MachineId);
    ASSERT_TRUE(afterGamble);
    // The server makes the draw, so either result is accepted: a win climbs from 11 spins to 14
    // and is then collected, a loss leaves no series.
    if (answer->value) {
        EXPECT_EQ(afterGamble->FreeLeft, 14);
        EXPECT_EQ(Ridazizu::LadderLevel(*afterGamble), 1);
        ASSERT_TRUE(send(false));
        const auto collected = zone.Players().FindSeries(zone.current, MachineId);
        ASSERT_TRUE(collected) << "a collected ladder is stored and read back";
        EXPECT_EQ(collected->FreeLeft, 14);
        ProtoMessage::JoinRoomResp resumed;
        machines->EnterRoom(zone, MachineId, resumed);
        EXPECT_EQ(resumed.feature_mode, -1);
        EXPECT_EQ(resumed.left_free_spin_number, 14);
        // With the ladder closed the list has all 15 cells, zeros while no wild is held; with it
        // open the list is empty.
        EXPECT_EQ(resumed.sticky_list, std::vector<std::int32_t>(15, 0));
    } else {
        EXPECT_FALSE(afterGamble->InSeries());
    }
    std::filesystem::remove_all(dir);
}

TEST(RidazizuServerTest, ACollectedLadderWithStickyWildsReadsBackFromTheStore) {
    SeriesState state = Ladder(2);
    Ridazizu::Collect(state);
    // Cell 3 is held with id 13, stored at index 4, behind the 0 that marks the closed ladder. The
    // ids must survive the store, as the multiplier is worked out from them.
    state.Sticky = {3};
    state.Extension[1 + 3] = 13;
    const auto read = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, state);
}

}  // namespace
