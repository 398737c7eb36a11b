// Machine 52, VezidaDirudu, as the server plays it: a window pays with its mystery symbols showing the theme drawn
// one spin ahead, each full-reel wild copied onto its mirror reel (a scatter there stays), and in free spins each
// wild stack the window cuts made a full-reel wild as well; every reply and the room reply name the next theme.
// Every spin replays as served.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slotdef/intrusion/Rules_VezidaDirudu.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/intrusion/MachineRules_VezidaDirudu.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotdef::Rules_VezidaDirudu;
using VezidaDirudu = slotmaths::MachineRules_VezidaDirudu;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;

constexpr int MachineId = 52;
constexpr std::int64_t Bet = 2500;
// This seeds the generator and is also handed to ServeSpin. The minimum counts at the end of the
// second test are checked on the sequence it gives, so another seed means another sequence.
constexpr std::uint64_t Seed = 52;
// One-letter names let the case tables below read as pictures of the window.
constexpr std::int32_t W = Rules::WildSymbol, S = Rules::ScatterSymbol, M = Rules::MysterySymbol;

// A window from its rows, the top row first.
slotdef::Window WindowOf(const std::vector<std::vector<std::int32_t>>& rows) {
    slotdef::Window window(Rules::Reels, Rules::Rows);
    for (int row = 0; row < Rules::Rows; ++row) {
        // The tables list rows first while At takes the reel first, so the indexes swap here. The
        // lookups are unchecked: a table needs at least Rules::Rows rows of Rules::Reels symbols.
        for (int reel = 0; reel < Rules::Reels; ++reel)
            window.At(reel, row) = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(reel)];
    }
    return window;
}

// Calls Resolve directly on hand-written windows, with no server or draws, and compares every
// cell, so a change outside the expected reels fails too.
TEST(VezidaDiruduServerTest, FullReelsAreCopiedOntoTheirMirrorsAndFreeSpinStacksBecomeFullReels) {
    struct Case {
        const char* what;
        bool inFree;
        std::vector<std::vector<std::int32_t>> drawn, paid;
    };
    // Reel r mirrors onto reel 4 - r. Filling and copying treat a scatter differently: in the
    // first free-spin case reel 1 holds S, 2, W and becomes W, W, W, while its copy on reel 3
    // leaves that reel's middle S in place.
    const std::vector<Case> cases = {
        {"a full reel 0 makes reel 4 wild, its scatter kept; two wilds are no full reel", false,
         {{W, 1, 2, 3, S}, {W, W, 2, 3, 4}, {W, W, 2, 3, 5}},
         {{W, 1, 2, 3, S}, {W, W, 2, 3, W}, {W, W, 2, 3, W}}},
        {"a full reel 3 makes reel 1 wild", false,
         {{1, 2, 3, W, 5}, {1, 2, 3, W, 5}, {1, 2, 3, W, 5}},
         {{1, W, 3, W, 5}, {1, W, 3, W, 5}, {1, W, 3, W, 5}}},
        {"a full middle reel is its own mirror", false,
         {{1, 2, W, 4, 5}, {1, 2, W, 4, 5}, {1, 2, W, 4, 5}},
         {{1, 2, W, 4, 5}, {1, 2, W, 4, 5}, {1, 2, W, 4, 5}}},
        {"outside free spins a stack cut by the window stays as it is", false,
         {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {W, W, 3, 4, 5}},
         {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {W, W, 3, 4, 5}}},
        {"free spins: a wild on the bottom row of reel 1 fills it, over its scatter, and is copied onto reel 3", true,
         {{1, S, 3, 4, 5}, {1, 2, 3, S, 5}, {1, W, 3, 4, 5}},
         {{1, W, 3, W, 5}, {1, W, 3, S, 5}, {1, W, 3, W, 5}}},
        {"free spins: wilds on the two upper rows of reel 4 fill it and reel 0", true,
         {{1, 2, 3, 4, W}, {1, 2, 3, 4, W}, {1, 2, 3, 4, 5}},
         {{W, 2, 3, 4, W}, {W, 2, 3, 4, W}, {W, 2, 3, 4, W}}},
        {"free spins: a lone middle wild and wilds on the outer rows only stay", true,
         {{1, 2, W, 4, 5}, {W, 2, 3, 4, 5}, {1, 2, W, 4, 5}},
         {{1, 2, W, 4, 5}, {W, 2, 3, 4, 5}, {1, 2, W, 4, 5}}},
        {"the mystery symbols show the theme", false,
         {{M, 2, 3, 4, 5}, {M, 2, 3, 4, M}, {1, 2, 3, 4, 5}},
         {{7, 2, 3, 4, 5}, {7, 2, 3, 4, 7}, {1, 2, 3, 4, 5}}},
    };
    for (const auto& c : cases) {
        auto window = WindowOf(c.drawn);
        // Resolve rewrites the window in place. No drawn table writes a 7, so theme 7 appears only
        // where a mystery symbol stood.
        Rules::Resolve(window, 7, c.inFree);
        EXPECT_EQ(window.Cells, WindowOf(c.paid).Cells) << c.what;
    }
    auto unthemed = WindowOf({{M, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}});
    // The wild is passed as the theme here, and the mystery cell has to stay unreplaced.
    Rules::Resolve(unthemed, W, false);
    EXPECT_EQ(unthemed.At(0, 0), M) << "only a plain symbol is a theme";
}

TEST(VezidaDiruduServerTest, EachSpinShowsTheKeptThemeAndNamesTheNextInItsReplyAndTheRoomReply) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const VezidaDirudu*>(machine->Rules()), nullptr);
    const auto& reels = machine->Definition().Reels;
    SeriesState state;
    ProtoMessage::JoinRoomResp fresh;
    // Nothing has been spun yet, so the room reply has to fall back on the fixed first theme.
    slotmaths::SpinReply::WriteRoom(*machine, state, fresh);
    ASSERT_NE(fresh.rudev_intrusion_result, nullptr);
    EXPECT_EQ(fresh.rudev_intrusion_result->first_theme, VezidaDirudu::FirstTheme);

    slotmaths::SpinRandom random(Seed);
    int themed = 0, copies = 0;
    for (int spin = 0; spin < 400; ++spin) {
        // Theme and free-spin flag are read before ServeSpin, which moves the state on. Read
        // afterwards, the theme would be the next spin's, and a base spin that wins free spins
        // would pass for one of them.
        const std::int32_t theme = VezidaDirudu::ThemeOf(state);
        const bool inFree = state.FreeLeft > 0;
        const auto reply = ServeSpin(*machine, random, state, Bet, Seed);
        const std::string what = "spin " + std::to_string(spin);
        ASSERT_NE(reply.rudev_intrusion_result, nullptr) << what;
        ASSERT_TRUE(VezidaDirudu::Kept(state).has_value()) << what;
        EXPECT_EQ(reply.rudev_intrusion_result->first_theme, *VezidaDirudu::Kept(state)) << what;
        // The drawn window from the stops, resolved as the client lays it, is the window paid.
        ASSERT_EQ(reply.strip_start_indexes.size(), reels.size()) << what;
        slotdef::Window drawn(Rules::Reels, Rules::Rows);
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            const auto& strip = reels[static_cast<std::size_t>(reel)].Strip;
            for (int row = 0; row < Rules::Rows; ++row) {
                // The strip is circular: on one of 40 symbols, a stop at 39 shows positions 39, 0
                // and 1 from the top down.
                const auto at = (reply.strip_start_indexes[static_cast<std::size_t>(reel)] + row) % strip.size();
                drawn.At(reel, row) = strip[at];
                themed += strip[at] == M;
            }
        }
        // Counted before Resolve, which writes more wilds into the same window; afterwards the
        // copied mirror reels would count too.
        copies += static_cast<int>(Rules::FullReels(drawn, inFree).size());
        Rules::Resolve(drawn, theme, inFree);
        EXPECT_EQ(reply.element, drawn.Cells) << what;
    }
    // Without these minimums the loop could pass on windows that never exercised either rule. The
    // 400 spins draw 15 cells each, 6000 in all.
    EXPECT_GT(themed, 50) << "mystery symbols were drawn";
    EXPECT_GT(copies, 5) << "full reels were drawn";
    ProtoMessage::JoinRoomResp room;
    slotmaths::SpinReply::WriteRoom(*machine, state, room);
    ASSERT_NE(room.rudev_intrusion_result, nullptr);
    // After play the room reply must name the kept theme, no longer the fixed first one.
    EXPECT_EQ(room.rudev_intrusion_result->first_theme, *VezidaDirudu::Kept(state));
}

}  // namespace
