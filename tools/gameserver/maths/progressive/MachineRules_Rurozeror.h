#pragma once
// Machine 74, Rurozeror: see slotdef/progressive/Rules_Rurozeror.h; on the server: the shared border rules
// (BorderCollectRules): the room lists the borders as 11 + level, "zoveDovoFeature" collects them and draws their
// prizes.

#include <string_view>

#include "slotdef/progressive/Rules_Rurozeror.h"
#include "tools/gameserver/maths/features/BorderCollectRules.h"

namespace slotmaths {

class MachineRules_Rurozeror final : public BorderCollectRules<slotdef::Rules_Rurozeror> {
public:
    static constexpr const char* FeatureCommand = slotdef::Rules_Rurozeror::Feature.Command;
    static constexpr const char* PoolCommand = slotdef::Rules_Rurozeror::JackpotPools.Command;

    explicit MachineRules_Rurozeror(std::string_view definitionText)
        : BorderCollectRules(definitionText, {74, FeatureCommand, PoolCommand}) {}
};

}  // namespace slotmaths
