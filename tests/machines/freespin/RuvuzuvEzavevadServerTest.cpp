// Machine 47, RuvuzuvEzavevad, as the server plays it from its shipped definition: one wild multiplier per reel
// that shows a wild, in reel order (x2, x3 or x5 on the centre reel, 1 elsewhere), multiplying the lines through
// it in the listed pays; in free spins a landed wild is held, an inner reel's held wild moves at every free spin to
// a row over a plain symbol or a scatter (as 13 over a scatter) while an outer reel's stays, and the room reply
// lists the reels that hold one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_RuvuzuvEzavevad.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotmaths::MachineRules_RuvuzuvEzavevad;
using Shared = slotdef::Rules_RuvuzuvEzavevad;

// Plays seeded spins on the machine and recomputes from each reply what the rules demand of it.
// The first test gives every spin a fresh state, so no spin inherits anything; the second writes
// free-spin series by hand and carries one state through each of them. In that state Sticky lists
// the held wilds as cell numbers, and reading it before and after a spin lets the test follow each
// wild. Both tests sample until enough of the rarer events have occurred and then assert their
// counts, so a run without them cannot pass.
constexpr int MachineId = 47;
constexpr int Reels = 5;
constexpr int Rows = 4;
constexpr std::int64_t Bet = 500;

std::shared_ptr<const slotmaths::SlotMachine> Machine() {
    return gameservertest::ShippedMachine(MachineId);
}

// Plays one spin at the fixed Bet and updates state in place, so a caller that needs the old state
// must copy it first. Pass served to get the round's record, whose Multiplier the win check needs.
ProtoMessage::SpinResp Serve(const slotmaths::SlotMachine& machine, slotmaths::SpinRandom& random, SeriesState& state,
                             std::uint64_t seed, gameserver::RoundRecord* served = nullptr) {
    return gameservertest::ServeSpin(machine, random, state, Bet, seed, served);
}

// Both ids count, since a held wild over a scatter shows WildScatterSymbol and still acts as a
// wild.
bool IsWild(std::int32_t id) { return id == Shared::WildSymbol || id == Shared::WildScatterSymbol; }

TEST(RuvuzuvEzavevadServerTest, EveryReelWithAWildCarriesAMultiplierAndTheLinesThroughItPayIt) {
    const auto machine = Machine();
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 47;
    slotmaths::SpinRandom random(seed);
    std::map<std::int32_t, int> centre;
    int multipliedLines = 0;
    // Ends early once 30 lines ran through a multiplier above 1 and three different centre values
    // were drawn. The cap makes a machine that does not yield them fail at the end instead of
    // looping on.
    for (int spin = 0; spin < 20'000 && (multipliedLines < 30 || centre.size() < 3); ++spin) {
        SeriesState state;
        gameserver::RoundRecord round;
        const auto reply = Serve(*machine, random, state, seed, &round);
        // Reels without a mark keep 1 and so leave a line's product unchanged.
        std::vector<std::int32_t> perReel(Reels, 1);
        std::vector<std::int32_t> listedReels;
        for (const auto& mark : reply.wild_multipliers) {
            listedReels.push_back(mark->index);
            ASSERT_GE(mark->index, 0);
            ASSERT_LT(mark->index, Reels);
            perReel[static_cast<std::size_t>(mark->index)] = mark->multiplier;
            if (mark->index == Shared::CentreReel) {
                EXPECT_TRUE(mark->multiplier == 2 || mark->multiplier == 3 || mark->multiplier == 5);
                ++centre[mark->multiplier];
            } else {
                EXPECT_EQ(mark->multiplier, 1);
            }
        }
        std::vector<std::int32_t> wildReels;
        for (int reel = 0; reel < Reels; ++reel) {
            for (int row = 0; row < Rows; ++row) {
                // Cells lie row by row, so reel 2 of row 1 is 2 + 5 * 1 = 7. The break lists a
                // reel once however many wilds it shows, to match its single mark.
                if (IsWild(reply.element[static_cast<std::size_t>(reel + Reels * row)])) {
                    wildReels.push_back(reel);
                    break;
                }
            }
        }
        EXPECT_EQ(listedReels, wildReels) << "one entry per reel with a wild, in reel order; spin " << spin;
        std::int64_t units = 0;
        for (const auto& pay : reply.line_pay) {
            units += pay->value;
            const auto& rows = d.Lines[static_cast<std::size_t>(pay->index)];
            std::int32_t product = 1;
            // The counted run: the paying symbol or a wild from the first reel on.
            for (int reel = 0; reel < Reels; ++reel) {
                const auto id = reply.element[static_cast<std::size_t>(reel + Reels * rows[static_cast<std::size_t>(reel)])];
                // The run ends at the first other symbol, so a wild beyond it must not enter the
                // product.
                if (id != pay->type && !IsWild(id)) break;
                if (IsWild(id)) product *= perReel[static_cast<std::size_t>(reel)];
            }
            // Divisibility is a necessary sign of the multiplier, not a full recomputation of the
            // pay: with a product of 3 a pay of 120 passes and 100 fails, while a product of 1
            // passes with any pay.
            EXPECT_EQ(pay->value % product, 0) << "the listed pay is multiplied; spin " << spin;
            multipliedLines += product > 1;
        }
        // Listed pays are in units before the round's multiplier; the scatter win is added after
        // it.
        EXPECT_EQ(reply.win_sum, units * round.Multiplier + reply.scatter_win) << "spin " << spin;
    }
    EXPECT_GE(multipliedLines, 30);
    EXPECT_EQ(centre.size(), 3u) << "x2, x3 and x5 all drawn";
}

TEST(RuvuzuvEzavevadServerTest, HeldWildsMoveOnTheInnerReelsAndStayOnTheOuterOnes) {
    const auto machine = Machine();
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 4747;
    slotmaths::SpinRandom random(seed);
    int moved = 0, overScatter = 0, stayed = 0;
    for (int series = 0; series < 300 && (moved < 20 || overScatter < 2 || stayed < 5); ++series) {
        SeriesState state;
        // The series is written straight into the state instead of being won by a paid spin.
        // Nothing is put in Sticky, so wilds have to land before any can be followed.
        state.Bet = Bet;
        state.FreeLeft = 10;
        state.FeatureMode = 1;
        while (state.FreeLeft > 0) {
            SCOPED_TRACE("series " + std::to_string(series) + ", free spin " + std::to_string(state.FreeDone + 1));
            // Taken before the spin, because Serve changes Sticky. A cell splits into reel and
            // row: 13 is reel 13 % 5 = 3 and row 13 / 5 = 2. A reel without a held wild keeps -1.
            std::vector<int> heldRow(Reels, -1);
            for (const auto cell : state.Sticky) heldRow[static_cast<std::size_t>(cell % Reels)] = cell / Reels;
            ProtoMessage::JoinRoomResp room;
            slotmaths::SpinReply::WriteRoom(*machine, state, room);
            std::vector<std::int32_t> heldReels;
            for (int reel = 0; reel < Reels; ++reel) {
                if (heldRow[static_cast<std::size_t>(reel)] >= 0) heldReels.push_back(reel);
            }
            EXPECT_EQ(room.sticky_list, heldReels);
            // Must be read before Serve, which uses up a free spin.
            const bool last = state.FreeLeft == 1;
            const auto reply = Serve(*machine, random, state, seed);
            // Gives the strip's own symbol at that place, before a held wild is laid over it. The
            // index wraps: on a strip of 50 entries, stop 48 and row 3 read entry 51 % 50 = 1.
            const auto stripAt = [&](int reel, int row) {
                const auto& strip = d.Reels[static_cast<std::size_t>(reel)].FreeStrip;
                const auto length = static_cast<std::int32_t>(strip.size());
                return strip[static_cast<std::size_t>((reply.strip_start_indexes[static_cast<std::size_t>(reel)] + row) % length)];
            };
            std::vector<int> nowHeld(Reels, -1);
            for (const auto cell : state.Sticky) nowHeld[static_cast<std::size_t>(cell % Reels)] = cell / Reels;
            for (int reel = 0; reel < Reels; ++reel) {
                const int before = heldRow[static_cast<std::size_t>(reel)];
                if (before < 0) continue;
                // The reply shows the held wild where the state keeps it (a series' last spin keeps nothing).
                int shown = -1;
                for (int row = 0; row < Rows; ++row) {
                    const auto id = reply.element[static_cast<std::size_t>(reel + Reels * row)];
                    const auto under = stripAt(reel, row);
                    // A wild over a strip symbol that is not wild must be the held one. Over a
                    // strip wild the two look alike, so that case counts only on an outer reel at
                    // the old row, where the held wild has to stay.
                    if (IsWild(id) && d.TypeOf(under) != slotdef::Wild) shown = row;
                    if (IsWild(id) && d.TypeOf(under) == slotdef::Wild && row == before && !Shared::IsInnerReel(reel, Reels))
                        shown = row;
                }
                if (!Shared::IsInnerReel(reel, Reels)) {
                    EXPECT_EQ(shown, before) << "an outer reel's wild stays, reel " << reel;
                    ++stayed;
                } else {
                    ASSERT_GE(shown, 0) << "reel " << reel;
                    const auto under = stripAt(reel, shown);
                    EXPECT_TRUE(d.TypeOf(under) == slotdef::Plain || d.TypeOf(under) == slotdef::Scatter);
                    EXPECT_EQ(reply.element[static_cast<std::size_t>(reel + Reels * shown)],
                              d.TypeOf(under) == slotdef::Scatter ? Shared::WildScatterSymbol : Shared::WildSymbol);
                    overScatter += d.TypeOf(under) == slotdef::Scatter;
                    // An inner reel's wild may come to rest on its old row, so a move is counted
                    // here and not demanded of each spin.
                    moved += shown != before;
                }
                if (!last) {
                    EXPECT_EQ(nowHeld[static_cast<std::size_t>(reel)], shown) << "reel " << reel;
                }
            }
            // A wild landing on a reel without one is held from the next spin on.
            for (int reel = 0; reel < Reels && !last; ++reel) {
                if (heldRow[static_cast<std::size_t>(reel)] >= 0) continue;
                for (int row = 0; row < Rows; ++row) {
                    // Each strip wild in the window must match the reel's one held row, so two of
                    // them in the same window would fail here.
                    if (d.TypeOf(stripAt(reel, row)) == slotdef::Wild) {
                        EXPECT_EQ(nowHeld[static_cast<std::size_t>(reel)], row) << "reel " << reel;
                    }
                }
            }
        }
        EXPECT_TRUE(state.Sticky.empty()) << "the series' end keeps no held wild";
    }
    EXPECT_GE(moved, 20);
    EXPECT_GE(overScatter, 2);
    EXPECT_GE(stayed, 5);
}

}  // namespace
