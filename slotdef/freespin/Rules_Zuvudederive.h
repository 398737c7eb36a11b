#pragma once
// Machine 31, Zuvudederive (the whales): five reels of three rows paying ways, the wild 13 on reels 2 to 4, which
// stands for every pay symbol and also counts as a scatter, and the scatter 11 on every reel, counted with the wilds
// on the reels from the first that each show one: 3, 4 or 5 start 12, 15 or 20 free spins and the scatter 11 pays 1,
// 2 or 5 times the bet. The gold scatter 12 is the scatter's look on the first reel's passing cells, at the
// percentages the room reply sends; it lies on no strip. Won free spins wait for the player's choice of a free-spin
// type (`FeatureCommand`, also carried by the first free spin's request): type 1 doubles the won spins and plays them
// on the definition's rows and free-spin strips (ValueFreeSpin); type 2 plays them as super free spins on five reels
// of four rows, on the definition's third strip set (each ReelData's ValueFreeSpinExtra). A trigger during the free
// spins adds its spins as they are, in the running type. Pays are multiples of the bet divided by BaseBet.
// lumora-rtp prints its return to player.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Zuvudederive {
public:
    static constexpr int Code = 31;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::SeriesAtEveryBet};
    static constexpr const char* FeatureCommand = "whalesFeature";
    // Its feature command (FeatureRecord): the free-spin type chosen.
    static constexpr FeatureRecord FreeSpinFeature{.Command = FeatureCommand,
                                                   .Message = "WhalesFeatureReq",
                                                   .Fields = {FeatureField::Number(1)},
                                                   .Logged = FeatureRecord::Log::WithParams};
    static constexpr std::int32_t ScatterId = 11;
    static constexpr std::int32_t GoldScatterId = 12;
    static constexpr std::int32_t WildId = 13;
    static constexpr std::int32_t NoType = 0;
    static constexpr std::int32_t DoubledType = 1;
    static constexpr std::int32_t SuperType = 2;
    static constexpr std::int32_t SuperRows = 4;
    // The share (in percent) of the first reel's passing scatters shown gold, outside and in the free spins.
    static constexpr std::int32_t GoldPercent = 20;
    static constexpr std::int32_t FreeSpinGoldPercent = 40;

    static constexpr bool IsType(std::int32_t type) { return type == DoubledType || type == SuperType; }
    // The free spins a choice of `type` leaves of `won`.
    static constexpr std::int32_t SpinsOf(std::int32_t type, std::int32_t won) {
        return type == DoubledType ? 2 * won : won;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("GoldScatterId", GoldScatterId, SymbolType::Scatter),
    };
};

}  // namespace slotdef
