#pragma once
// Machine 3, Raviveror: see slotdef/classic/Rules_Raviveror.h; on the client the win texts show the two multipliers,
// and they change only the texts and the animation group the win cells play (the coins are the server's). Free-spin
// texts follow the free-spin flag (FreeSpiningFlag), not the spin record. The base background effects stay off.
// Everything else is the base controller's, on the classic frame.

#include <cstdint>

#include "machines/classic/FreeSpiningFlag.h"
#include "slotdef/classic/Rules_Raviveror.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Raviveror : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Raviveror";
    static constexpr std::int64_t WildMultiplier = slotdef::Rules_Raviveror::WildMultiplier;
    static constexpr std::int64_t FreeSpinMultiplier = slotdef::Rules_Raviveror::FreeSpinMultiplier;
    static constexpr std::int32_t ExemptSymbolId = slotdef::Rules_Raviveror::ExemptSymbol;
    static constexpr std::int32_t ExemptCount = slotdef::Rules_Raviveror::ExemptCount;

    SlotMachineController_Raviveror();

    FreeSpiningFlag FreeSpining;

    void BgEffectSet(std::int32_t Type) override;
    void SpinStartIntial() override;
    void ResultLineFreeSpinEffect() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
};

// The reels SlotMachineController_Raviveror plays on, with the steps of its own.
class SlotMachineController_Raviveror::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Raviveror& machine) : machine_(machine) {}

    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Raviveror& Machine() const { return machine_; }
    SlotMachineController_Raviveror& machine_;
};
