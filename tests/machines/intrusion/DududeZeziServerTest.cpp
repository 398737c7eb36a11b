// Machine 43, DududeZezi, as the server plays it from its shipped definition: every mystery cell of a spin's window
// shows the theme kept for it and each reply names the next one; the wilds of the ordinary free spins are held as
// jars that pay nothing until the series' last spin, which plays the third strip set with every jar wild; a
// retrigger in the last spin keeps the turned cells wild and the later jars plain; the room reply carries the theme
// and the three strip sets. Every spin replays as served.

#include <gtest/gtest.h>

#include <algorithm>

#include <pugixml.hpp>

#include "slotdef/intrusion/Rules_DududeZezi.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/intrusion/MachineRules_DududeZezi.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using DududeZezi = slotmaths::MachineRules_DududeZezi;
using Rules = slotdef::Rules_DududeZezi;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;

constexpr int MachineId = 43;
// The stake passed to every spin; the tests that build a series by hand also store it in the
// state, so the series and its spins carry the same bet.
constexpr std::int64_t Bet = 2500;
constexpr int Reels = 5, Rows = 3;

// The last free spin's strips, as the definition's text holds them.
std::vector<std::vector<std::int32_t>> LastStrips(const slotmaths::SlotMachine& machine) {
    // Parsed from the definition file itself rather than asked of the rules object, so the
    // expected third strip set does not depend on how the rules hold it.
    pugi::xml_document document;
    document.load_file((gameservertest::Definitions() / slotmaths::MachineFiles::FileName(MachineId)).c_str());
    std::vector<std::vector<std::int32_t>> strips;
    for (const auto reel : document.child("SlotData").child("ReelsData").children("ReelData"))
        strips.push_back(slotdef::ParseStrip(machine.Definition(), reel.attribute("ValueFreeSpinExtra").value(), "last"));
    return strips;
}

// The window a reply's strip starts show on `strips` before anything is laid on it, cell n = reel + 5 x row.
std::vector<std::int32_t> Drawn(const std::vector<std::vector<std::int32_t>>& strips,
                                const ProtoMessage::SpinResp& reply) {
    std::vector<std::int32_t> cells(Reels * Rows);
    for (int reel = 0; reel < Reels; ++reel) {
        const auto& strip = strips[static_cast<std::size_t>(reel)];
        for (int row = 0; row < Rows; ++row) {
            // The window wraps past the strip's end: on a strip of 40 cells a start of 39 shows
            // positions 39, 0 and 1 in rows 0, 1 and 2.
            const auto at = (static_cast<std::size_t>(reply.strip_start_indexes[static_cast<std::size_t>(reel)]) +
                             static_cast<std::size_t>(row)) %
                            strip.size();
            cells[static_cast<std::size_t>(reel + Reels * row)] = strip[at];
        }
    }
    return cells;
}

// Gives the base strips, or with `free` those of the ordinary free spins, from the loaded
// definition. The last spin's set comes from LastStrips instead.
std::vector<std::vector<std::int32_t>> Strips(const slotmaths::SlotMachine& machine, bool free) {
    std::vector<std::vector<std::int32_t>> strips;
    for (const auto& reel : machine.Definition().Reels) strips.push_back(free ? reel.FreeStrip : reel.Strip);
    return strips;
}

bool HasMystery(const std::vector<std::int32_t>& cells) {
    return std::find(cells.begin(), cells.end(), Rules::MysteryId) != cells.end();
}

TEST(DududeZeziServerTest, EveryMysteryCellShowsTheKeptThemeAndEachReplyNamesTheNext) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const DududeZezi*>(machine->Rules()), nullptr);
    const auto base = Strips(*machine, false);
    slotmaths::SpinRandom random(43);
    SeriesState state;
    EXPECT_EQ(DududeZezi::Theme(state), Rules::FirstTheme) << "a first spin turns them into the first theme";
    std::vector<std::int32_t> themes;
    int resolved = 0;
    // Plays until 60 windows held a mystery cell. The limit of 600 spins keeps the loop finite,
    // and the count after it fails if the limit was reached first.
    for (int spin = 0; spin < 600 && resolved < 60; ++spin) {
        // A spin that won free spins would make the next one read the free strips, while `base`
        // holds the base ones. The fresh state also goes back to the first theme.
        if (state.InSeries()) state = SeriesState{};
        // Must be read before the spin is served: serving replaces the kept theme with the one for
        // the next spin, which the check on the reply then compares.
        const auto theme = DududeZezi::Theme(state);
        const auto reply = ServeSpin(*machine, random, state, Bet, 43);
        ASSERT_NE(reply.rudev_intrusion_result, nullptr);
        EXPECT_EQ(reply.rudev_intrusion_result->first_theme, DududeZezi::Theme(state)) << "spin " << spin;
        themes.push_back(reply.rudev_intrusion_result->first_theme);
        const auto drawn = Drawn(base, reply);
        for (std::size_t cell = 0; cell < drawn.size(); ++cell) {
            const auto expected = drawn[cell] == Rules::MysteryId ? theme : drawn[cell];
            EXPECT_EQ(reply.element[cell], expected) << "spin " << spin << " cell " << cell;
        }
        // Counts windows, not cells: a window with three mystery cells still adds one.
        resolved += HasMystery(drawn) ? 1 : 0;
    }
    EXPECT_EQ(resolved, 60) << "mystery cells were shown";
    // std::unique drops only neighbouring duplicates, so the themes have to be sorted before the
    // distinct ones are counted.
    std::sort(themes.begin(), themes.end());
    EXPECT_GT(std::unique(themes.begin(), themes.end()) - themes.begin(), 5) << "the theme is drawn";
    for (const auto id : themes) EXPECT_TRUE(id >= Rules::ShownLow && id <= Rules::ShownHigh) << id;
}

TEST(DududeZeziServerTest, JarsPayNothingUntilTheLastSpinTurnsThemWild) {
    const auto machine = ShippedMachine(MachineId);
    const auto free = Strips(*machine, true);
    const auto last = LastStrips(*machine);
    int jarsTurned = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        slotmaths::SpinRandom random(seed);
        SeriesState state;
        // The series is set up directly in the state with eight spins left, so no triggering base
        // spin is needed.
        state.Bet = Bet;
        state.FreeLeft = 8;
        state.FeatureMode = 1;
        std::vector<std::int32_t> held;
        // At most eight spins are played. A retrigger on the way makes the series longer, so such
        // a seed may stop before its last spin and adds nothing to `jarsTurned`.
        for (int spin = 1; spin <= 8 && state.FreeLeft > 0; ++spin) {
            // Taken before serving, as the spin itself changes FreeLeft; one spin left means that
            // this is the last.
            const bool lastSpin = state.FreeLeft == 1;
            // A copy, because `held` grows while the cells are checked: a wild landing in this
            // spin becomes a jar only for the next one.
            const auto jars = held;
            const auto theme = DududeZezi::Theme(state);
            const auto reply = ServeSpin(*machine, random, state, Bet, seed);
            const auto drawn = Drawn(lastSpin ? last : free, reply);
            for (int cell = 0; cell < Reels * Rows; ++cell) {
                const bool jar = std::find(jars.begin(), jars.end(), cell) != jars.end();
                const auto raw = drawn[static_cast<std::size_t>(cell)];
                // A jar changes a cell in the last spin only. With cell 7 held and symbol 5 drawn
                // there, an ordinary spin replies 5 and the last one replies the wild.
                const auto expected = lastSpin && jar ? Rules::WildId : raw == Rules::MysteryId ? theme : raw;
                EXPECT_EQ(reply.element[static_cast<std::size_t>(cell)], expected) << "spin " << spin << " cell " << cell;
                // A wild landing on a held cell is not added again. The order matters too, since
                // `held` is compared with Sticky as a list: cell 9 in one spin and cell 4 in the
                // next give {9, 4}.
                if (reply.element[static_cast<std::size_t>(cell)] == Rules::WildId && !jar) held.push_back(cell);
            }
            if (lastSpin) jarsTurned += static_cast<int>(jars.size());
            if (state.FreeLeft > 0 && !lastSpin) {
                EXPECT_EQ(state.Sticky, held) << "every landed wild is held, once";
                EXPECT_TRUE(DududeZezi::WildCells(state).empty()) << "no jar has turned";
            }
            // After a retrigger in the last spin the turned cells stay wild in ordinary spins,
            // which the expectation above does not cover; the next test plays that case.
            if (lastSpin && reply.free_spin_num > 0) break;
        }
        if (state.FreeLeft == 0) {
            EXPECT_TRUE(state.Sticky.empty()) << "the series' end frees every cell";
        }
    }
    // Without this the wild branch could go unchecked if no seed reached its last spin with jars
    // held.
    EXPECT_GT(jarsTurned, 20) << "jars turned in the last spins";
}

TEST(DududeZeziServerTest, ARetriggerInTheLastSpinKeepsTheTurnedCellsWildAndLaterJarsPlain) {
    const auto machine = ShippedMachine(MachineId);
    const auto free = Strips(*machine, true);
    int retriggers = 0;
    // A retrigger in one given spin is rare, so seeds are tried until two have shown it.
    for (std::uint64_t seed = 1; seed <= 4000 && retriggers < 2; ++seed) {
        slotmaths::SpinRandom random(seed);
        SeriesState state;
        state.Bet = Bet;
        state.FreeLeft = 1;
        state.FreeDone = 7;
        state.FeatureMode = 1;
        // Jars on reel 0 row 0 and on reel 2 row 1, as 2 + 5 x 1 = 7.
        state.Sticky = {0, 7};
        // Serving also moves the state on, so for a seed that passes, `state` is already in the
        // retriggered series.
        if (ServeSpin(*machine, random, state, Bet, seed).free_spin_num == 0) continue;
        ++retriggers;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto turned = DududeZezi::WildCells(state);
        ASSERT_GE(turned.size(), 2u) << "the jars turned and stay turned";
        // Stops while more than one spin is left: the new last spin would draw from the third
        // strip set and turn the later jars as well.
        for (int spin = 0; spin < 2 && state.FreeLeft > 1; ++spin) {
            const auto theme = DududeZezi::Theme(state);
            const auto reply = ServeSpin(*machine, random, state, Bet, seed);
            const auto drawn = Drawn(free, reply);
            for (int cell = 0; cell < Reels * Rows; ++cell) {
                const auto raw = drawn[static_cast<std::size_t>(cell)];
                const bool wild = std::find(turned.begin(), turned.end(), cell) != turned.end();
                // The turned cells show the wild whatever was drawn under them; a wild landing
                // elsewhere appears simply as the drawn symbol.
                const auto expected = wild ? Rules::WildId : raw == Rules::MysteryId ? theme : raw;
                EXPECT_EQ(reply.element[static_cast<std::size_t>(cell)], expected) << "cell " << cell;
            }
            EXPECT_EQ(DududeZezi::WildCells(state), turned) << "later jars stay jars";
        }
    }
    EXPECT_EQ(retriggers, 2) << "last spins retriggered";
}

TEST(DududeZeziServerTest, TheRoomCarriesTheThemeAndTheThreeStripSets) {
    const auto machine = ShippedMachine(MachineId);
    const auto last = LastStrips(*machine);
    slotmaths::SpinRandom random(5);
    SeriesState state;
    // One served spin makes the room reply come from a state that has been played, not from a
    // fresh one.
    ServeSpin(*machine, random, state, Bet, 5);
    ProtoMessage::JoinRoomResp room;
    slotmaths::SpinReply::WriteRoom(*machine, state, room);
    ASSERT_NE(room.rudev_intrusion_result, nullptr);
    EXPECT_EQ(room.rudev_intrusion_result->first_theme, DududeZezi::Theme(state));
    ASSERT_EQ(room.strip_info.size(), 3u);
    // The last free spin's strips are the third set, index 2, and each reel's strip travels as one
    // joined text of ids.
    for (std::size_t reel = 0; reel < last.size(); ++reel)
        EXPECT_EQ(room.strip_info[2]->strip[reel], slotmaths::IdText::Join(last[reel]));
}

}  // namespace
