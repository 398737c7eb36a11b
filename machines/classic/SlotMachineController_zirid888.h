#pragma once
// Machine 12, zirid888: see slotdef/classic/Rules_zirid888.h; on the client free spins open with the scene's generic
// start dialog, which for this game offers the types; a fresh choice is shown for `ChoiceShow` (the chosen button moves
// up and grows, the others go), then free spins start. A win with a wild entry above 1 shows the group multiplier in
// its text, and in free spins on a badge for that spin. Wins are decoded and presented as on ridur88, without a
// spin-wide multiplier; a ways win with a wild in free spins is filed apart. Everything else is the base controller's,
// on the classic frame.

#include <vector>

#include "platform/engine/core/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_zirid888 : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_zirid888";
    static constexpr float ChoiceShow = 1.2f;
    static constexpr float ChoiceMoveSeconds = 0.5f;
    static constexpr float ChoiceScale = 1.3f;

    std::int32_t FreeSpinWildMultipliersAll = 0;
    engine::Ref<engine::GameObject> FreeSpinWildMultipliersAllGo;
    engine::Ref<engine::RectTransform> FreeSpinWildMultipliersAllRect;
    engine::Ref<engine::Text> FreeSpinWildMultipliersAllTex;
    engine::Ref<engine::Image> FreeSpinStartStartTipIma;
    std::vector<engine::Ref<engine::RectTransform>> TypeSelectBtnsRect;
    std::vector<engine::Vector2> TypeSelectBtnsPos;

    SlotMachineController_zirid888();

    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    engine::Routine OnFreeSpinStartEndProcess();

private:
    bool ButtonsListed() const;
};

// The reels SlotMachineController_zirid888 plays on, with the steps of its own.
class SlotMachineController_zirid888::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_zirid888& machine) : machine_(machine) {}

    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_zirid888& Machine() const { return machine_; }
    SlotMachineController_zirid888& machine_;
};
