#pragma once
// Machine 3's rules: a line win with a wild among its counted cells pays twice its pay, and every win of a free
// spin, the scatter pay included, three times, as the client's win texts show them. A line of symbol 12 never
// doubles, and five of symbol 12 never triple.

#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Raviveror final : public MachineRules {
public:
    static constexpr std::int64_t WildMultiplier = 2;
    static constexpr std::int64_t FreeSpinMultiplier = 3;
    static constexpr std::int32_t ExemptSymbolId = 12;
    static constexpr int ExemptCount = 5;

    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
};

}  // namespace slotmaths
