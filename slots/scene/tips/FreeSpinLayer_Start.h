#pragma once
// The free-spin start layer of decorated machines: shows the awarded count; its button (OnStart) dispatches
// "SpinFreeStartEndTip" with the spin record once per showing. Reported to the screen listener at ShownAt with the
// count, and closed as ShownAt. Main thread only.

#include <memory>

#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/FreeSpinLayer.h"

class SpinEventData;

class FreeSpinLayer_Start : public FreeSpinLayer {
public:
    static constexpr const char* ShownAt = "FreeSpinLayer_Start";
    static constexpr const char* EndEvent = SlotEvents::SpinFreeStartEndTip;

    std::shared_ptr<SpinEventData> SpinEventData_N;
    int FreeSpinCount = 0;
    engine::Ref<engine::Text> FreeSpinCountText;
    engine::Ref<NumSpriteStep> FreeSpinCountSpriteStep;
    bool IsSelected = false;

    virtual void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    virtual void ShowEnd();
    virtual void OnStart();
};
