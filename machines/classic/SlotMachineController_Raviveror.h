#pragma once
// Machine 3, Raviveror: a machine whose win texts show two fixed multipliers, 2 for a win with a wild in it and 3
// for wins during free spins, except a five-of-a-kind of symbol 12, shown without either (and a win of symbol 12
// never shows the wild's 2). The multipliers change only the texts and the animation group the win cells play;
// the coins are the server's. Free-spin texts follow the free-spin flag (FreeSpiningFlag), not the spin record.
// The base background effects stay off. Everything else is the base controller's, on the classic frame.

#include <cstdint>

#include "machines/classic/FreeSpiningFlag.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Raviveror : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_Raviveror";
    static constexpr std::int64_t WildMultiplier = 2;
    static constexpr std::int64_t FreeSpinMultiplier = 3;
    static constexpr std::int32_t ExemptSymbolId = 12;
    static constexpr std::int32_t ExemptCount = 5;

    SlotMachineController_Raviveror();

    FreeSpiningFlag FreeSpining;

    void BgEffectSet(std::int32_t Type) override;
    void SpinStartIntial() override;
    void ResultLineFreeSpinEffect() override;
    void ResultLineGroupEffectStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
};
