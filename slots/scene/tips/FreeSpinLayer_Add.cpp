/*
 * Picks the added count, shows it and reports it, then shrinks the background on the way back to
 * the game.
 */
#include "slots/scene/tips/FreeSpinLayer_Add.h"

#include "app/payloads/SpinEventData.h"
#include "platform/engine/objects/ScreenListener.h"

void FreeSpinLayer_Add::Show(const std::shared_ptr<SpinEventData>& eDC_Spin, int specialCountAdd) {
    // A special count of 0 or less falls back to the record, and a null record gives 0: with 0
    // passed and 5 in the record, 5 is shown.
    FreeSpinAddCount = specialCountAdd >= 1 ? specialCountAdd : (eDC_Spin != nullptr ? eDC_Spin->FreeSpinCountAdd : 0);
    const std::string shown = ShowCount(FreeSpinAddCount, Count_Text, Count_SpriteStep, false);
    PopIn();
    engine::ScreenListener::Get().Shown(ShownAt, shown + " free spins added");
}

void FreeSpinLayer_Add::ShowEnd() { PopOut(true); }

void FreeSpinLayer_Add::OnBackToGame() { ShowEnd(); }
