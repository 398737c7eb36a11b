#pragma once
// Machine 48, RevaviveDer: see slotdef/progressive/Rules_RevaviveDer.h; on the server: the shared border rules
// (BorderCollectRules): the room lists the borders as prize symbols, "hatFeature" collects them and draws their prizes.

#include <string_view>

#include "slotdef/progressive/Rules_RevaviveDer.h"
#include "tools/gameserver/maths/features/BorderCollectRules.h"

namespace slotmaths {

class MachineRules_RevaviveDer final : public BorderCollectRules<slotdef::Rules_RevaviveDer> {
public:
    static constexpr const char* FeatureCommand = slotdef::Rules_RevaviveDer::Feature.Command;
    static constexpr const char* PoolCommand = slotdef::Rules_RevaviveDer::JackpotPools.Command;

    explicit MachineRules_RevaviveDer(std::string_view definitionText)
        : BorderCollectRules(definitionText, {48, FeatureCommand, PoolCommand}) {}
};

}  // namespace slotmaths
