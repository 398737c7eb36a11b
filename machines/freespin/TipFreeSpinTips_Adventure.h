#pragma once
// Adventure's own free-spin start and end pop-ups of the ice mode: the common ones (TipFreeSpinStartStart,
// TipFreeSpinEndStart) on the machine's frozen panel. A part left unset is found at Awake on the child of its name:
// "bgRect" (the panel that pops in), "CountText", and the button "OkBtn" bound to the start (start pop-up); "bg",
// "WinAmountText", "CountText", and the button "CollectBtn" bound to the close (end pop-up). A missing one is
// skipped. Their frost ("Frost", particles on real time) bursts again at every showing. Main thread only.

#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

class TipFreeSpinStartStart_Adventure : public TipFreeSpinStartStart {
public:
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Adventure";

    void Awake() override;
    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
    // No mode to choose and nothing to reveal.
    void Update() override {}
};

class TipFreeSpinEndStart_Adventure : public TipFreeSpinEndStart {
public:
    static constexpr const char* ClassName = "TipFreeSpinEndStart_Adventure";

    void Awake() override;
    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
};
