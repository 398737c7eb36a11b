// Machine 60, Vivuve, as the server plays it from its shipped definition: a spin showing three scatters and six
// chips wins 8 free spins and opens a series of 3 re-spins in the same reply; the series plays first, the free
// spins waiting, and the free spins follow it with a total that opened at 0.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "slotdef/hold/Rules_Vivuve.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using slotmaths::SpinOutcome;
using Rules = slotdef::Rules_Vivuve;

constexpr std::int64_t Bet = 100;
constexpr std::int32_t Scatter = 11;
constexpr std::int32_t ChipBlank = 12;

std::filesystem::path Definitions() {
    return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines";
}

// The stops, top row first: reel 0 chip, chip, scatter; reel 1 wild, KOI, KING; reel 2 scatter, chip, chip;
// reel 3 chip, scatter, chip; reel 4 ACE, JACK, KOI.
constexpr std::array<std::int32_t, 5> BothAwardsStops = {19, 0, 17, 4, 5};

TEST(VivuveServerTest, AWindowOfThreeScattersAndSixChipsRepliesFreeSpinsAndReSpinsAndPlaysTheReSpinsFirst) {
    const auto machine =
        slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(Rules::Code));
    ASSERT_NE(machine->Rules(), nullptr);
    slotmaths::SpinRandom random(60);
    slotmaths::BasePools pools(Rules::Tiers);
    SeriesState state;
    SpinOutcome out;
    machine->Play(state, Bet, random, out, BothAwardsStops.data(), &pools);

    // The strips show the window the stops name; the chip blanks show drawn chips.
    const std::vector<std::int32_t> shown = {12, 10, 11, 12, 6,  //
                                             12, 4,  12, 11, 9,  //
                                             11, 7,  12, 12, 4};
    ASSERT_EQ(out.Window.Cells.size(), shown.size());
    int scatters = 0, chips = 0;
    for (std::size_t c = 0; c < shown.size(); ++c) {
        const std::int32_t id = out.Window.Cells[c];
        if (shown[c] == ChipBlank) {
            EXPECT_GE(id, 13) << "cell " << c;
            EXPECT_LE(id, 28) << "cell " << c;
            ++chips;
        } else {
            EXPECT_EQ(id, shown[c]) << "cell " << c;
            scatters += id == Scatter ? 1 : 0;
        }
    }
    EXPECT_EQ(scatters, 3);
    EXPECT_EQ(chips, 6);

    ProtoMessage::SpinResp reply;
    slotmaths::SpinReply::Write(*machine, out, reply);
    machine->Rules()->WriteSpinState(state, reply);
    EXPECT_EQ(reply.free_spin_num, 8) << "the scatters' award";
    EXPECT_EQ(reply.re_spin_num, 3) << "the series' re-spins left";
    EXPECT_EQ(state.FreeLeft, 8);
    EXPECT_EQ(state.ReSpinLeft, 3);
    EXPECT_EQ(state.FreeWon, 0) << "the free spins' total opens at 0, the series showing the spin's win";

    // The re-spins play while the free spins wait; the first spin after the series is a free spin.
    int reSpins = 0;
    while (state.ReSpinLeft > 0 && reSpins < 100) {
        SpinOutcome next;
        machine->Play(state, Bet, random, next, nullptr, &pools);
        EXPECT_EQ(next.Played, SpinOutcome::Kind::ReSpin) << "re-spin " << reSpins;
        EXPECT_EQ(state.FreeLeft, 8) << "re-spin " << reSpins;
        ++reSpins;
    }
    EXPECT_GE(reSpins, 3);
    EXPECT_EQ(state.ReSpinLeft, 0);
    SpinOutcome free;
    machine->Play(state, Bet, random, free, nullptr, &pools);
    EXPECT_EQ(free.Played, SpinOutcome::Kind::Free);
    EXPECT_EQ(state.FreeLeft + state.FreeDone, 8 + free.Pays.FreeSpins);
    EXPECT_EQ(state.FreeWon, free.Win) << "the total counts the free spins' own wins";
}

}  // namespace
