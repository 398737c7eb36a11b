#pragma once
// Machine 48, RevaviveDer, on the server: a ways machine of five reels of three rows whose free spins raise scatter
// borders (slotdef::Rules_RevaviveDer), on the shared border rules (BorderCollectRules): the room lists the borders
// as prize symbols (12 + level), "hatFeature" collects them, a coin prize is its multiple of the series' bet and a
// jackpot is paid from the "hatJackpot" pools.

#include <string_view>

#include "slotdef/Rules_RevaviveDer.h"
#include "tools/gameserver/maths/BorderCollectRules.h"

namespace slotmaths {

class MachineRules_RevaviveDer final : public BorderCollectRules<slotdef::Rules_RevaviveDer> {
public:
    static constexpr const char* FeatureCommand = "hatFeature";
    static constexpr const char* PoolCommand = slotdef::Rules_RevaviveDer::JackpotPools.Command;

    explicit MachineRules_RevaviveDer(std::string_view definitionText)
        : BorderCollectRules(definitionText, {48, FeatureCommand, PoolCommand}) {}
};

}  // namespace slotmaths
