#pragma once
// Machine 2's rules: before each free spin every strip that holds symbol 13 gets one more 13 at the front of its
// first run of 13s, in both strip sets, so the k-th free spin of a series plays on strips k symbols longer than
// the definition's; the series' end gives the strips back.

#include "slotdef/Rules_50virar.h"
#include "tools/gameserver/maths/MachineRules.h"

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
