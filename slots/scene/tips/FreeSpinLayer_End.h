#pragma once
// The free-spin end layer of decorated machines: the amount won over the series (grouped whole number, or sprite
// digits) and the free spins played. Its button (OnBackToGame) dispatches "SpinFreeEndEndTip" without payload once
// per showing, without a sound. Reported to the screen listener at ShownAt, closed as ShownAt. Main thread only.

#include <cstdint>
#include <memory>

#include "slots/scene/tips/FreeSpinLayer.h"
#include "ui/UiEvents.h"

class SpinEventData;

class FreeSpinLayer_End : public FreeSpinLayer {
public:
    static constexpr const char* ShownAt = "FreeSpinLayer_End";
    static constexpr const char* EndEvent = UiEvents::SpinFreeEndEndTip;

    std::int64_t WinAmount = 0;
    engine::Ref<engine::Text> WinAmount_Text;
    engine::Ref<NumSpriteStep> WinAmount_SpriteStep;
    int FreeSpinCount = 0;
    engine::Ref<engine::Text> Count_Text;
    engine::Ref<NumSpriteStep> Count_SpriteStep;

    virtual void Show(const std::shared_ptr<SpinEventData>& eDC_Spin);
    virtual void ShowEnd();
    virtual void OnBackToGame();

private:
    bool showing_ = false;
};
