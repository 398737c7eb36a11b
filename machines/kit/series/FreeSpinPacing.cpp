/*
 * Turns the pacing settings into waits for one spin record; a null record counts as a base-game
 * spin that won nothing.
 */
#include "machines/kit/series/FreeSpinPacing.h"

#include "app/payloads/SpinEventData.h"

float FreeSpinPacing::HandOverDelay(float lineDelay, const SpinEventData* spin) const {
    const bool inFreeSpins = spin != nullptr && spin->IsFreeSpin;
    return lineDelay * (inFreeSpins ? HandOverInFreeSpins : HandOver);
}

float FreeSpinPacing::EndDelay(const SpinEventData* spin) const {
    return spin != nullptr && spin->SpinResultWin >= 1 ? EndAfterWin : EndAfterNoWin;
}
