#pragma once
// Machine 2, 50virar: see slotdef/classic/Rules_50virar.h; on the client the spinning reels and the strip window show
// the grown stacks of 13 before every free spin, and when the free-spin end pop-up closes both strip sets are built
// again from the definition's texts. Between presentation steps the scatter cells keep their effects frozen on the
// current frame, other cells have theirs stopped. The base background effects stay off. Everything else is the base
// controller's, on the classic frame (ClassicFrame).

#include <cstdint>

#include "slotdef/classic/Rules_50virar.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_50virar : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_50virar";
    // The stacked symbol.
    static constexpr std::int32_t StackSymbolId = slotdef::Rules_50virar::StackSymbol;

    SlotMachineController_50virar();

    void BgEffectSet(std::int32_t Type) override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
};

// The reels SlotMachineController_50virar plays on, with the steps of its own.
class SlotMachineController_50virar::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_50virar& machine) : machine_(machine) {}

    void ResultLineEffectIntial() override;

private:
    SlotMachineController_50virar& Machine() const { return machine_; }
    SlotMachineController_50virar& machine_;
};
