#pragma once
// Riduviza's free-spin start and end pop-ups: the common ones (TipFreeSpinStartStart, TipFreeSpinEndStart) with
// their numbers shown by digit-sprite widgets (IconNumberAuto) as well. The start pop-up shows the count on
// IconNumberAuto_Count and has no per-frame step (no mode choice, no bonus); its OK is the common one (the record's
// FreeSpinType cleared, "SpinFreeStartEndTip" with the record, the button sound). The end pop-up shows the total
// won ("N0") on IconNumberAuto_WinAmount and the free spins played on IconNumberAuto_Count. A widget left unset is
// found at Awake on the child of that name ("Count", "WinAmount"), and the child "Ok" (start) or "Back" (end) is
// bound to the close; a missing one is skipped. Main thread only.

#include "platform/engine/core/Ref.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/effects/numbers/IconNumberAuto.h"

class TipFreeSpinStartStart_Riduviza : public TipFreeSpinStartStart {
public:
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Riduviza";

    engine::Ref<IconNumberAuto> IconNumberAuto_Count;

    void Awake() override;
    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
    void Update() override {}
};

class TipFreeSpinEndStart_Riduviza : public TipFreeSpinEndStart {
public:
    static constexpr const char* ClassName = "TipFreeSpinEndStart_Riduviza";

    engine::Ref<IconNumberAuto> IconNumberAuto_WinAmount;
    engine::Ref<IconNumberAuto> IconNumberAuto_Count;

    void Awake() override;
    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
};
