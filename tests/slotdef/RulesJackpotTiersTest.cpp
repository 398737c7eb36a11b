// The machines' own jackpot tier numbers: what their replies list for a pool, a chip, a lantern or a run and what
// the screen counts it as, held at the lowest and the highest tier (and just past them where a function clamps or
// refuses). The expected numbers are written out from each machine's pool order, not worked out.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/hold/Rules_Dadivaruva.h"
#include "slotdef/wheel/Rules_DareVazezOvu.h"
#include "slotdef/wheel/Rules_Davevu.h"
#include "slotdef/hold/Rules_Davizivu.h"
#include "slotdef/cell_value/Rules_Diamond.h"
#include "slotdef/progressive/Rules_RevaviveDer.h"
#include "slotdef/progressive/Rules_Revevo.h"
#include "slotdef/cell_value/Rules_Rozivozazaz.h"
#include "slotdef/hold/Rules_RudareduZarero.h"
#include "slotdef/progressive/Rules_Rurozeror.h"
#include "slotdef/cell_value/Rules_VaraVaviv.h"
#include "slotdef/progressive/Rules_Vevarivodaviz.h"
#include "slotdef/hold/Rules_Vivuve.h"
#include "slotdef/cell_value/Rules_ZavoriZadozazo.h"
#include "slotdef/wheel/Rules_ZirudarAvidozaru.h"
#include "slotdef/cell_value/Rules_ZuvurIdadodiv.h"

namespace {

using namespace slotdef;

struct Mapping {
    std::string Name;
    std::int64_t (*Of)(std::int64_t);
    // Input, then the number it gives.
    std::vector<std::pair<std::int64_t, std::int64_t>> Cases;
};

#define MAP(expr) [](std::int64_t x) -> std::int64_t { return expr; }

TEST(RulesJackpotTiers, EachMachinesTierNumbersAtTheLowestAndTheHighestTier) {
    const std::vector<Mapping> table = {
        // Hold-and-spin chips: the first jackpot chip the mini (0), the last the grand (3), a value chip none.
        {"Dadivaruva TierOf chip", MAP(Rules_Dadivaruva::TierOf(static_cast<std::int32_t>(x))),
         {{25, -1}, {26, 0}, {29, 3}, {30, -1}}},
        {"Davizivu TierOf chip", MAP(Rules_Davizivu::TierOf(static_cast<std::int32_t>(x))),
         {{23, -1}, {24, 0}, {27, 3}, {28, -1}}},
        {"RudareduZarero TierOf chip", MAP(Rules_RudareduZarero::TierOf(static_cast<std::int32_t>(x))),
         {{24, -1}, {25, 0}, {28, 3}, {29, -1}}},
        // The result type counts from the grand (0) down to the mini (3).
        {"chip machines TypeOfTier", MAP(ChipJackpotTypes::TypeOfTier(static_cast<int>(x))), {{-1, -1}, {0, 3}, {3, 0}, {4, -1}}},
        {"chip machines TierOfType", MAP(ChipJackpotTypes::TierOfType(static_cast<std::int32_t>(x))), {{0, 3}, {3, 0}}},
        {"RevaviveDer TypeOfTier", MAP(Rules_RevaviveDer::TypeOfTier(static_cast<int>(x))), {{0, 3}, {3, 0}}},
        {"RevaviveDer TierOfType", MAP(Rules_RevaviveDer::TierOfType(static_cast<std::int32_t>(x))), {{0, 3}, {3, 0}}},
        {"Rurozeror TypeOfTier", MAP(Rules_Rurozeror::TypeOfTier(static_cast<int>(x))), {{0, 3}, {3, 0}}},
        {"Rurozeror TierOfType", MAP(Rules_Rurozeror::TierOfType(static_cast<std::int32_t>(x))), {{0, 3}, {3, 0}}},
        {"Revevo TypeOfPool", MAP(Rules_Revevo::TypeOfPool(static_cast<int>(x))), {{0, 3}, {3, 0}}},
        // Cell-value machines: the pools count from the mini (0), the tiers from the grand (0).
        {"Rozivozazaz TierOfPool", MAP(Rules_Rozivozazaz::TierOfPool(static_cast<std::int32_t>(x))), {{0, 3}, {3, 0}}},
        {"Rozivozazaz PoolOfTier", MAP(Rules_Rozivozazaz::PoolOfTier(static_cast<std::int32_t>(x))), {{0, 3}, {3, 0}}},
        {"ZavoriZadozazo TierOfPool", MAP(Rules_ZavoriZadozazo::TierOfPool(static_cast<std::int32_t>(x))),
         {{0, 3}, {3, 0}}},
        {"ZavoriZadozazo PoolOfTier", MAP(Rules_ZavoriZadozazo::PoolOfTier(static_cast<std::int32_t>(x))),
         {{0, 3}, {3, 0}}},
        {"VaraVaviv TierOfPool", MAP(Rules_VaraVaviv::TierOfPool(static_cast<std::int32_t>(x))), {{0, 3}, {3, 0}}},
        {"VaraVaviv PoolOfTier", MAP(Rules_VaraVaviv::PoolOfTier(static_cast<std::int32_t>(x))), {{0, 3}, {3, 0}}},
        // Its card's jackpot chips: 27 the mini, 28 the minor; the last value chip and past the band none.
        {"VaraVaviv TierOfChip", MAP(Rules_VaraVaviv::TierOfChip(static_cast<std::int32_t>(x))),
         {{26, -1}, {27, 3}, {28, 2}, {29, -1}}},
        // Lanterns: the mini (-1) lists as type 3, the grand (-4) as type 0, each paid from its pool (mini 0).
        {"ZuvurIdadodiv TypeOf lantern", MAP(Rules_ZuvurIdadodiv::TypeOf(x)),
         {{Rules_ZuvurIdadodiv::Mini, 3}, {Rules_ZuvurIdadodiv::Grand, 0}}},
        {"ZuvurIdadodiv PoolOfType", MAP(Rules_ZuvurIdadodiv::PoolOfType(static_cast<std::int32_t>(x))),
         {{3, 0}, {0, 3}}},
        // Pools won by a count on the window: none below five, the last pool from nine on.
        {"Diamond PoolOf diamonds", MAP(Rules_Diamond::PoolOf(static_cast<std::int32_t>(x))),
         {{4, -1}, {5, 0}, {9, 4}, {15, 4}}},
        {"Davevu PoolOf symbols", MAP(Rules_Davevu::PoolOf(static_cast<std::int32_t>(x))),
         {{4, -1}, {5, 0}, {9, 4}, {15, 4}}},
        // A run from reel 0: none for two reels, the minor for three, the grand for all five.
        {"Vevarivodaviz PoolOfRun", MAP(Rules_Vevarivodaviz::PoolOfRun(static_cast<int>(x))),
         {{2, -1}, {3, 0}, {5, 2}}},
        // Wheel and pick machines: a tier from the grand (0) to its pool from the mini (0).
        {"ZirudarAvidozaru PoolOfTier", MAP(Rules_ZirudarAvidozaru::PoolOfTier(static_cast<int>(x))),
         {{0, 3}, {3, 0}}},
        // Rising jackpot chips 24 (mini) to 27 (grand) list as types 1 to 4, paid from pools 0 to 3.
        {"DareVazezOvu JackpotChipType", MAP(Rules_DareVazezOvu::JackpotChipType(static_cast<std::int32_t>(x))),
         {{24, 1}, {27, 4}}},
        {"DareVazezOvu PoolOfType", MAP(Rules_DareVazezOvu::PoolOfType(static_cast<std::int32_t>(x))),
         {{1, 0}, {4, 3}}},
    };
    for (const auto& mapping : table)
        for (const auto& [input, expected] : mapping.Cases)
            EXPECT_EQ(mapping.Of(input), expected) << mapping.Name << " of " << input;
}

#undef MAP

}  // namespace
