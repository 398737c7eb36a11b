#pragma once
// Machine 3, Raviveror: see slotdef/classic/Rules_Raviveror.h; on the server the multipliers apply to the pays
// (Multiply), as the client's win texts show them.

#include "slotdef/classic/Rules_Raviveror.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Raviveror final : public MachineRules {
public:
    static constexpr std::int64_t WildMultiplier = slotdef::Rules_Raviveror::WildMultiplier;
    static constexpr std::int64_t FreeSpinMultiplier = slotdef::Rules_Raviveror::FreeSpinMultiplier;
    static constexpr std::int32_t ExemptSymbolId = slotdef::Rules_Raviveror::ExemptSymbol;
    static constexpr int ExemptCount = slotdef::Rules_Raviveror::ExemptCount;

    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
};

}  // namespace slotmaths
