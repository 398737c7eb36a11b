/*
 * Clears the series flag before copying it, so the first paid spin after a series already counts
 * as paid.
 */
#include "machines/classic/FreeSpiningFlag.h"

#include "app/payloads/SpinEventData.h"

void FreeSpiningFlag::OnSpinStartInit(const SpinEventData& spin) {
    if (!spin.IsFreeSpinning) IsFreeSpining = false;
    IsShownSpinFree = IsFreeSpining;
}
