/*
 * Shows the totals of a free-spin series and, on the button, announces its end. Show arms showing_
 * and OnBackToGame disarms it, so a press counts only after a Show.
 */
#include "slots/scene/tips/FreeSpinLayer_End.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "platform/engine/objects/ScreenListener.h"

void FreeSpinLayer_End::Show(const std::shared_ptr<SpinEventData>& eDC_Spin) {
    showing_ = true;
    // Without a record both totals read 0 and the layer still opens, so the button can still end
    // the series.
    WinAmount = eDC_Spin != nullptr ? eDC_Spin->FreeSpinAmountSum : 0;
    FreeSpinCount = eDC_Spin != nullptr ? eDC_Spin->FreeSpinCountSum : 0;
    const std::string amount = ShowCount(WinAmount, WinAmount_Text, WinAmount_SpriteStep, true);
    const std::string count = ShowCount(FreeSpinCount, Count_Text, Count_SpriteStep, false);
    PopIn();
    engine::ScreenListener::Get().Shown(ShownAt, "won " + amount + " in " + count + " free spins");
}

void FreeSpinLayer_End::ShowEnd() { PopOut(false); }

void FreeSpinLayer_End::OnBackToGame() {
    // A second press would end the series twice.
    if (!showing_) return;
    // Cleared before the dispatch, so a listener that calls back into this method returns at once.
    showing_ = false;
    ShowEnd();
    Dispatcher::Dispatch(EndEvent);
    engine::ScreenListener::Get().Closed(ShownAt);
}
