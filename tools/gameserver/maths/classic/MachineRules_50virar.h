#pragma once
// Machine 2, 50virar: see slotdef/classic/Rules_50virar.h; on the server the spin's strips of a free spin are the grown
// ones (SpinStrips), both strip sets, from the free spins the series has played.

#include "slotdef/classic/Rules_50virar.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_50virar final : public MachineRules {
public:
    static constexpr std::int32_t StackSymbol = slotdef::Rules_50virar::StackSymbol;

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    // The strip with `added` more 13s in front of its first 13 (the strip itself when it holds none).
    static std::vector<std::int32_t> Grown(const std::vector<std::int32_t>& strip, std::int32_t added);
    // The same into `grown`, reusing its room.
    static void Grow(const std::vector<std::int32_t>& strip, std::int32_t added, std::vector<std::int32_t>& grown);
};

}  // namespace slotmaths
