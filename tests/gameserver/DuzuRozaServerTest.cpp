// Machine 82, DuzuRoza, as the server plays it from its shipped definition: the cell grid's re-spins land plain
// symbols and chips only (a wild or a scatter its reels draw there shows a plain symbol), and the pools a series
// pays are listed typed grand 0 to mini 3, the mini only with a full grid.

#include <gtest/gtest.h>

#include <filesystem>

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/Rules_DuzuRoza.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/maths/MachineFiles.h"
#include "tools/gameserver/maths/MachineRules_DuzuRoza.h"

namespace {

using Rules = slotdef::Rules_DuzuRoza;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

TEST(DuzuRozaServerTest, ReSpinsLandPlainSymbolsAndChipsAndTheMiniPaysOnAFullGridAlone) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() /
                                                           slotmaths::MachineFiles::FileName(slotmaths::HoldAndSpin_DuzuRoza::Code));
    slotmaths::SpinRandom random(82);
    slotmaths::BasePools pools(Rules::Tiers);
    slotmaths::SeriesState state;
    int reSpins = 0, full = 0;
    const std::int32_t mini = slotdef::ChipJackpotTypes::TypeOfTier(slotdef::ChipJackpotTypes::MiniTier);
    for (int spin = 0; spin < 200000 && (reSpins < 400 || full < 1); ++spin) {
        slotmaths::SpinOutcome out;
        machine->Play(state, 1000, random, out, nullptr, &pools);
        if (out.Played != slotmaths::SpinOutcome::Kind::ReSpin) continue;
        ++reSpins;
        int chips = 0;
        for (const std::int32_t id : out.Window.Cells) {
            EXPECT_TRUE((id >= 1 && id <= Rules::LastPlain) || Rules::IsChip(id)) << "spin " << spin << " shows " << id;
            chips += Rules::IsChip(id) ? 1 : 0;
        }
        for (const auto& paid : out.Jackpots) {
            EXPECT_GE(paid.type, 0);
            EXPECT_LT(paid.type, Rules::Tiers);
            if (paid.type == mini) {
                EXPECT_EQ(chips, Rules::Cells) << "the mini pays on a full grid";
            }
        }
        full += chips == Rules::Cells ? 1 : 0;
    }
    EXPECT_GE(reSpins, 400);
    EXPECT_GE(full, 1);
}

}  // namespace
