#pragma once
// The layer that announces free spins added during free spins: shows the added count (a special count of 1 or
// more, else the record's). It sends no event: the machine that opened it closes it with OnBackToGame (the
// background shrinks) and hides it. Reported to the screen listener at ShownAt. Main thread only.

#include <memory>

#include "slots/scene/tips/FreeSpinLayer.h"

class SpinEventData;

class FreeSpinLayer_Add : public FreeSpinLayer {
public:
    static constexpr const char* ShownAt = "FreeSpinLayer_Add";

    int FreeSpinAddCount = 0;
    engine::Ref<engine::Text> Count_Text;
    engine::Ref<NumSpriteStep> Count_SpriteStep;

    virtual void Show(const std::shared_ptr<SpinEventData>& eDC_Spin, int specialCountAdd);
    virtual void ShowEnd();
    virtual void OnBackToGame();
};
