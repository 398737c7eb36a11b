#pragma once
// Machine 74, Rurozeror, on the server: a ways machine of five reels of three rows whose free spins raise scatter
// borders (slotdef::Rules_Rurozeror), on the shared border rules (BorderCollectRules): the room lists the borders
// as 11 + level, "zoveDovoFeature" collects them, a coin prize is its multiple of the series' bet over the base bet
// and a jackpot is paid from the four "zoveDovoJackpot" pools (mini, minor, major, grand).

#include <string_view>

#include "slotdef/Rules_Rurozeror.h"
#include "tools/gameserver/maths/BorderCollectRules.h"

namespace slotmaths {

class MachineRules_Rurozeror final : public BorderCollectRules<slotdef::Rules_Rurozeror> {
public:
    static constexpr const char* FeatureCommand = "zoveDovoFeature";
    static constexpr const char* PoolCommand = slotdef::Rules_Rurozeror::JackpotPools.Command;

    explicit MachineRules_Rurozeror(std::string_view definitionText)
        : BorderCollectRules(definitionText, {74, FeatureCommand, PoolCommand}) {}
};

}  // namespace slotmaths
