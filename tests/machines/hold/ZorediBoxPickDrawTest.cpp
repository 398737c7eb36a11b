// Machine 33, Zoredi: the box pick's one draw below 78 lands each of its boxes from the first number to the last
// (the re-spins 0 to 7, then six free spins in mode 2 8 to 29, eight in mode 3 30 to 47, ten in mode 2 48 to 61,
// twelve in mode 4 62 to 70, fifteen in mode 3 71 to 77).

#include <gtest/gtest.h>

#include "tests/gameserver/DrawnNumber.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"

namespace {

using slotmaths::SeriesState;

TEST(ZorediBoxPickDrawTest, TheFirstAndLastNumberOfEachBoxLandInIt) {
    const auto machine =
        slotmaths::MachineFiles::LoadFile(gameservertest::Definitions() / slotmaths::MachineFiles::FileName(33));
    const auto* rules = dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    struct Case {
        std::uint32_t drawn;
        bool reSpins;
        std::int32_t freeSpins, mode;
    };
    const Case cases[] = {
        {0, true, 0, 0},    {7, true, 0, 0},    {8, false, 6, 2},   {29, false, 6, 2},
        {30, false, 8, 3},  {47, false, 8, 3},  {48, false, 10, 2}, {61, false, 10, 2},
        {62, false, 12, 4}, {70, false, 12, 4}, {71, false, 15, 3}, {77, false, 15, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drawn " + std::to_string(c.drawn));
        SeriesState state;
        state.FreeLeft = 8;
        auto random = gameservertest::DrawingFirst(78, c.drawn);
        const auto answer = rules->BoxPick().Open(state, random, rules->HoldFeature(), 15);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->is_re_spin, c.reSpins);
        EXPECT_EQ(answer->free_spin_num, c.freeSpins);
        EXPECT_EQ(answer->feature_mode, c.mode);
        EXPECT_EQ(state.FreeLeft, c.freeSpins) << "the box's count replaces the 8 won";
        EXPECT_EQ(state.FeatureMode, c.mode);
        EXPECT_EQ(state.ReSpinLeft, c.reSpins ? 3 : 0);
        EXPECT_EQ(random.Draws(), 1u) << "one number a box";
    }
}

}  // namespace
