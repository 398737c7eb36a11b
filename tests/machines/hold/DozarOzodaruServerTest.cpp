// Machine 34, DozarOzodaru, as the server plays it from its shipped definition: the giant of the free spins over
// reels 1 to 3 (the symbol reel 1 shows in its bottom row on all nine cells, paid as the window shows it), and a
// generic chip as the giant drawn once for all nine cells; base spins keep their five reels.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/TestPaths.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/hold/MachineRules_DozarOzodaru.h"
#include "tools/gameserver/maths/hold/MachineRules_Zoredi.h"

namespace {

using slotmaths::SeriesState;
using Dozar = slotmaths::HoldAndSpin_DozarOzodaru;

constexpr int MachineId = 34;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

// Rows count from the top, so Rows - 1 is the bottom row, the cell whose symbol the giant takes.
// One differing cell is enough to fail, and reels outside the giant are not looked at.
bool Covered(const slotmaths::Grid& window) {
    const std::int32_t giant = window.At(Dozar::GiantReel, window.Rows - 1);
    for (int reel = Dozar::GiantReel; reel < Dozar::GiantReel + Dozar::GiantReels; ++reel) {
        for (int row = 0; row < window.Rows; ++row) {
            if (window.At(reel, row) != giant) return false;
        }
    }
    return true;
}

// The fixed seed makes both counts repeatable. Base and free spins draw in turn from the same
// generator, so adding or removing a draw shifts every later spin.
TEST(DozarOzodaruServerTest, FreeSpinsShowTheGiantOnReels1To3AndPayTheWindowAsShownBaseSpinsDoNot) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    ASSERT_NE(dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules()), nullptr);
    slotmaths::SpinRandom random(34);
    int uncovered = 0, paying = 0;
    for (int spin = 0; spin < 2000; ++spin) {
        // A fresh state for each spin keeps a series won by one spin from deciding how the next is
        // played.
        SeriesState base;
        slotmaths::SpinOutcome out;
        machine->Play(base, 2000, random, out);
        uncovered += Covered(out.Window) ? 0 : 1;

        SeriesState free;
        // Free spins left in the state are what make this Play a free spin; the bet stored with
        // them matches the one passed in.
        free.FreeLeft = 5;
        free.Bet = 2000;
        machine->Play(free, 2000, random, out);
        ASSERT_TRUE(Covered(out.Window)) << "free spin " << spin;
        slotmaths::Evaluation again;
        // Paying the finished window a second time must give the same total, which ties the pays
        // to the giant as shown and not to the symbols it covered.
        machine->Evaluator().Evaluate(out.Window, true, again);
        EXPECT_EQ(again.Total, out.Pays.Total);
        paying += out.Win > 0 ? 1 : 0;
    }
    // Nine cells can match by chance on a base spin, so up to 99 of the 2000 may look covered.
    EXPECT_GT(uncovered, 1900) << "base spins turn five reels";
    EXPECT_GT(paying, 200) << "a giant pays on the lines through it";
}

TEST(DozarOzodaruServerTest, AGenericChipAsTheGiantIsOneChipOnAllNineCells) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    const auto* rules = dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    slotmaths::SpinRandom random(7);
    for (int draw = 0; draw < 50; ++draw) {
        slotmaths::Grid window;
        window.Resize(5, 3);
        // The filler differs from the chip, so Covered holds only if ResolveWindow spreads the
        // giant over the other eight cells.
        for (auto& cell : window.Cells) cell = 5;
        window.At(Dozar::GiantReel, 2) = 12;
        // A second generic chip outside the giant has to become a real chip too.
        window.At(0, 0) = 12;
        rules->ResolveWindow(machine->Definition(), window, true, random);
        ASSERT_TRUE(Covered(window));
        const auto giant = window.At(Dozar::GiantReel, 2);
        EXPECT_NE(rules->HoldFeature().Chips().Of(giant), nullptr);
        EXPECT_NE(rules->HoldFeature().Chips().Of(window.At(0, 0)), nullptr);
    }
}

TEST(DozarOzodaruServerTest, TheRoomReplyLocksTheMajorAndGrandPoolsBelowZoredisMinimumBets) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    ProtoMessage::JoinRoomResp room;
    machine->Rules()->WriteRoom(SeriesState{}, room);
    ASSERT_EQ(room.zoredi_jackpot_info.size(), 1u);
    // The limits are read from Zoredi's own settings, so a change there needs no edit here.
    const auto minimums = slotmaths::HoldAndSpin_Zoredi::Settings().MinBets;
    EXPECT_EQ(room.zoredi_jackpot_info.front()->major_min_bet, minimums.Major);
    EXPECT_EQ(room.zoredi_jackpot_info.front()->grand_min_bet, minimums.Grand);
}

}  // namespace
