#pragma once
// Machine 44, Rezororozo: see slotdef/multi_grid/Rules_Rezororozo.h; on the client a multi-grid host (machines/kit
// MultiGridHost) of two grids that take turns (SlotMachineController_Rezororozo_S): grid 0 plays the base game and
// grid 1 the free spins. The grids swap when the free-spin start pop-up closes and back when the end pop-up closes
// (SwapToGrid), the waiting grid parked outside the window with the symbols of its last spin. The host owns the
// mystery face: each reply's intrusion record (rudev_intrusion_result; at entry the room's) applies to the next
// spin, whose start lays it on both grids' strips (ShowMystery). The host builds its grids itself, so its bundle
// carries none.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/grid/MultiGridHost.h"

namespace ProtoMessage {
class RudevIntusionResultResp;
}  // namespace ProtoMessage
class SlotMachineController_Rezororozo_S;

class SlotMachineController_Rezororozo : public MultiGridHost {
public:
    static constexpr const char* ClassName = "SlotMachineController_Rezororozo";
    // Where the grid in view and a spin's mystery face are reported to the screen listener.
    static constexpr const char* ShownGrid = "RezororozoGrid";
    static constexpr const char* ShownMystery = "RezororozoMystery";
    static constexpr std::int32_t GridCount = 2;
    static constexpr std::int32_t BaseGrid = 0;
    static constexpr std::int32_t FreeSpinGrid = 1;

    static MachineRegistry::Parts RegistryParts();

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // The intrusion record the next spin applies, and the one the running spin applies (none: the default face).
    const std::shared_ptr<ProtoMessage::RudevIntusionResultResp>& IntrusionNext() const { return next_; }
    const std::shared_ptr<ProtoMessage::RudevIntusionResultResp>& IntrusionCurrent() const { return current_; }

protected:
    // The machine has no re-spins: a reply that counts some is logged and its re-spins dropped, so that they hold
    // no free-spin start.
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;

private:
    GridsOf<SlotMachineController_Rezororozo_S> mysteryGrids_;
    void BuildGrids();
    void Show(std::int32_t grid);
    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> next_, current_;
};
