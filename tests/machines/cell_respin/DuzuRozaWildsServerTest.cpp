// DuzuRoza's tall wilds on the server: in free spins other than super spins a tall reel (1 to 3) that shows the
// wild plays all wild and stays so through the series, and the room reply of a player in such free spins lists
// those reels; paid spins and super spins play the window the strips show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/maths/cell_respin/DuzuRozaWilds.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/cell_respin/MachineRules_DuzuRoza.h"

namespace {

using Rules = slotdef::Rules_DuzuRoza;
using slotmaths::DuzuRozaWilds;

constexpr std::int32_t W = Rules::WildSymbol;

bool AllWild(const slotmaths::Grid& window, int reel) {
    for (int row = 0; row < window.Rows; ++row) {
        if (window.At(reel, row) != W) return false;
    }
    return true;
}

slotmaths::Grid Plain() {
    slotmaths::Grid window;
    window.Resize(Rules::Reels, Rules::Rows);
    for (std::size_t i = 0; i < window.Cells.size(); ++i) window.Cells[i] = 1 + static_cast<std::int32_t>(i % 9);
    return window;
}

TEST(DuzuRozaWildsServerTest, FreeSpinsCoverAndKeepTheTallReelsThatShowTheWildAndNothingElseDoes) {
    struct Case {
        const char* what;
        bool inFree;
        std::int32_t mode;
        std::vector<std::int32_t> kept;
        // Cells (reel, row from the top) that the strips show wild.
        std::vector<std::pair<int, int>> wilds;
        std::vector<std::int32_t> wildReels;  // all wild after the step
        std::vector<std::int32_t> keptAfter;
    };
    const std::vector<Case> cases = {
        {"a paid spin", false, 0, {}, {{2, 0}}, {}, {}},
        {"a free spin's cut run", true, 1, {}, {{2, 0}}, {2}, {2}},
        {"the lowest and highest tall reels", true, 1, {}, {{1, 2}, {3, 1}}, {1, 3}, {1, 3}},
        {"a wild on reels 0 and 4 stays small", true, 1, {}, {{0, 1}, {4, 1}}, {}, {}},
        {"a kept reel stays wild, a new one joins", true, 1, {3}, {{1, 1}}, {1, 3}, {1, 3}},
        {"a kept reel outside the tall reels is dropped", true, 1, {4}, {}, {}, {}},
        {"super spins keep nothing", true, Rules::SuperSpinType, {2}, {{1, 1}}, {}, {2}},
    };
    const DuzuRozaWilds::Settings settings;
    for (const auto& c : cases) {
        slotmaths::Grid window = Plain();
        for (const auto& [reel, row] : c.wilds) window.At(reel, row) = W;
        slotmaths::SeriesState state;
        state.FeatureMode = c.mode;
        state.Sticky = c.kept;
        DuzuRozaWilds::Shape(settings, window, state, c.inFree);
        std::vector<std::int32_t> wildReels;
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            if (AllWild(window, reel)) wildReels.push_back(reel);
        }
        EXPECT_EQ(wildReels, c.wildReels) << c.what;
        EXPECT_EQ(state.Sticky, c.keptAfter) << c.what;
        // The strips' own wilds outside the covered reels stay where they are.
        for (const auto& [reel, row] : c.wilds) EXPECT_EQ(window.At(reel, row), W) << c.what;
    }
}

TEST(DuzuRozaWildsServerTest, TheShippedFreeSpinsHoldTheirWildReelsToTheEndAndTheRoomListsThem) {
    const auto machine = slotmaths::MachineFiles::LoadFile(
        std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
        slotmaths::MachineFiles::FileName(slotmaths::HoldAndSpin_DuzuRoza::Code));
    ASSERT_NE(machine, nullptr);
    slotmaths::SpinRandom random(8211);
    slotmaths::BasePools pools(Rules::Tiers);
    slotmaths::SeriesState state;
    slotmaths::SpinOutcome out;
    int freeSpins = 0, kept = 0, paidCut = 0;
    for (int spin = 0; spin < 200000 && (kept < 5 || paidCut < 1); ++spin) {
        const bool inFree = state.FreeLeft > 0 && state.ReSpinLeft <= 0;
        const bool keeps = inFree && state.FeatureMode != Rules::SuperSpinType;
        const std::vector<std::int32_t> before = state.Sticky;
        const bool reSpin = state.ReSpinLeft > 0;
        machine->Play(state, 1000, random, out, nullptr, &pools);
        if (reSpin) continue;
        if (!keeps) {
            // A paid spin shows a run cut by the window as it is.
            for (int reel = Rules::FirstTallWildReel; reel <= Rules::LastTallWildReel && !inFree; ++reel) {
                if (!out.Window.ReelsShowing(W, reel, reel).empty() && !AllWild(out.Window, reel)) ++paidCut;
            }
            continue;
        }
        ++freeSpins;
        // Every reel kept before is wild still and kept; every tall reel with a wild is all wild.
        for (const auto reel : before) {
            EXPECT_TRUE(AllWild(out.Window, reel)) << "reel " << reel << " at free spin " << freeSpins;
            if (state.FreeLeft > 0) {
                EXPECT_NE(std::find(state.Sticky.begin(), state.Sticky.end(), reel), state.Sticky.end());
            }
        }
        for (const auto reel : out.Window.ReelsShowing(W, Rules::FirstTallWildReel, Rules::LastTallWildReel)) {
            EXPECT_TRUE(AllWild(out.Window, reel)) << "reel " << reel << " at free spin " << freeSpins;
        }
        if (!before.empty() && state.FreeLeft > 0) {
            ++kept;
            ProtoMessage::JoinRoomResp room;
            machine->Rules()->WriteRoom(state, room);
            EXPECT_EQ(room.rand_element, state.Sticky) << "the room lists the kept reels";
        }
    }
    EXPECT_GE(kept, 5) << "free spins with reels kept from an earlier spin";
    EXPECT_GE(paidCut, 1) << "a paid spin showing part of a run";
    // Out of free spins the room lists none.
    ProtoMessage::JoinRoomResp room;
    slotmaths::SeriesState idle;
    idle.Sticky = {2};
    machine->Rules()->WriteRoom(idle, room);
    EXPECT_TRUE(room.rand_element.empty());
}

}  // namespace
