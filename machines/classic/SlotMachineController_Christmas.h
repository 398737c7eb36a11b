#pragma once
// Machine 9, Christmas: see slotdef/classic/Rules_Christmas.h; on the client the sticky-wild free spins of Dozoziz,
// with a frame decoration of its own (the normal one outside free spins, the free-spin one from the close of the
// free-spin start pop-up to the close of the end pop-up), the base background effects and the free-spin frame's lights
// always off, and a landing symbol's icon hidden `IconHideDelay` into its landing effect. The free-spin start never
// resumes a re-spin. It shares every other step with Dozoziz, whose class it extends.

#include "machines/classic/SlotMachineController_Dozoziz.h"

class SlotMachineController_Christmas : public SlotMachineController_Dozoziz {
public:
    class OwnGrid;
    SlotMachineController_Christmas();
    static constexpr const char* ClassName = "SlotMachineController_Christmas";
    // The lights under FreeSpinFrameEffectContainer that BgEffectSet switches off, in that order.
    static constexpr const char* Lights[] = {"christmas_freespin/light_fast/zirivozud",
                                             "christmas_freespin/light_fast/zirivozud3",
                                             "christmas_freespin/light_fast/lightpoint",
                                             "christmas_freespin/light_fast/lightpoint2",
                                             "christmas_freespin",
                                             "christmas_freespin/light_fast"};
    static constexpr float IconHideDelay = 0.1f;

    engine::Ref<engine::GameObject> NormalFrameEffectContainer;
    engine::Ref<engine::GameObject> FreeSpinFrameEffectContainer;

    void BgEffectIntial() override;
    void BgEffectSet(std::int32_t Type) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

private:
    void ShowFrames(bool free);
};

// The reels SlotMachineController_Christmas plays on, with the steps of its own.
class SlotMachineController_Christmas::OwnGrid : public SlotMachineController_Dozoziz::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Christmas& machine)
        : SlotMachineController_Dozoziz::OwnGrid(machine), machine_(machine) {}

    void CellLandingEffectStart(SymbolController& cell, const SymbolData& symbol) override;

private:
    SlotMachineController_Christmas& Machine() const { return machine_; }
    SlotMachineController_Christmas& machine_;
};
inline SlotMachineController_Christmas::SlotMachineController_Christmas()
    : SlotMachineController_Dozoziz(std::make_unique<OwnGrid>(*this)) {}
