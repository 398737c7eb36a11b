/*
 * Keeps the spin record from Show until the button is pressed, then passes that same shared object
 * on with the end event. IsSelected blocks further presses until the next Show.
 */
#include "slots/scene/tips/FreeSpinLayer_Start.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "platform/engine/objects/ScreenListener.h"

void FreeSpinLayer_Start::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    IsSelected = false;
    FreeSpinCount = spinEventData != nullptr ? spinEventData->FreeSpinCount : 0;
    const std::string shown = ShowCount(FreeSpinCount, FreeSpinCountText, FreeSpinCountSpriteStep, false);
    PopIn();
    engine::ScreenListener::Get().Shown(ShownAt, shown + " free spins");
}

void FreeSpinLayer_Start::ShowEnd() { PopOut(false); }

void FreeSpinLayer_Start::OnStart() {
    if (IsSelected) return;
    IsSelected = true;
    ShowEnd();
    // Written to the shared record before the dispatch, so listeners already read 0. Without a
    // record the event still goes out, carrying a null pointer.
    if (SpinEventData_N != nullptr) SpinEventData_N->FreeSpinType = 0;
    Dispatcher::Dispatch(EndEvent, SpinEventData_N);
    engine::ScreenListener::Get().Closed(ShownAt);
}
