// Machine 69, Vozirudove, on the server: a base spin landing more energy than the bar has room for fills it to
// full and no further, gathers the bet of only the units it took, and opens the pick at the mean bet of the bar's
// units (the bets they came with over its 140 units, in whole coins).

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/pick/Rules_Vozirudove.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_Vozirudove.h"

namespace {

using namespace slotmaths;
using Rules = MachineRules_Vozirudove;
using Shared = slotdef::Rules_Vozirudove;

TEST(VozirudoveFullBarTest, AnOverfillingSpinStopsTheBarAtFullAndThePickPaysAtTheMeanBetOfTheUnitsItTook) {
    const auto machine = MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                                gameserver::SlotsGameMachines::DefinitionFile(Shared::Code));
    const auto* rules = dynamic_cast<const Rules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(Rules::FullEnergy, 140);
    struct Case {
        std::int64_t energy, gathered;  // the bar before the spin: 139 units at 100 each, or 138
        std::int64_t bet;
        std::int64_t gatheredAfter, pickBet;
    };
    // Each unit taken comes with the spin's bet: 13,900 + 250 = 14,150 over 140 is 101; 13,800 + 2 x 1,000 =
    // 15,800 over 140 is 112.
    const Case cases[] = {{139, 13'900, 250, 14'150, 101}, {138, 13'800, 1'000, 15'800, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a bar of " + std::to_string(c.energy));
        SpinRandom random(69);
        bool overfilled = false;
        for (int spin = 0; spin < 20'000 && !overfilled; ++spin) {
            SeriesState state;
            Rules::Keep(state, Rules::Energy, c.energy);
            Rules::Keep(state, Rules::Gathered, c.gathered);
            SpinOutcome out;
            machine->Play(state, c.bet, random, out);
            const auto landed = std::count(out.Window.Cells.begin(), out.Window.Cells.end(), Shared::Energy);
            if (out.Played != SpinOutcome::Kind::Base || landed <= Rules::FullEnergy - c.energy) continue;
            overfilled = true;
            EXPECT_EQ(Rules::Kept(state, Rules::Energy), 140) << landed << " units landed";
            EXPECT_EQ(Rules::Kept(state, Rules::Gathered), c.gatheredAfter);
            const auto pick = rules->Pick().Pending(state);
            ASSERT_TRUE(pick.has_value()) << "a full bar opens the pick";
            EXPECT_EQ(pick->Bet, c.pickBet);
        }
        EXPECT_TRUE(overfilled) << "no spin landed more units than the bar had room for";
    }
}

}  // namespace
