#include "machines/classic/FreeSpiningFlag.h"

#include "app/payloads/SpinEventData.h"

void FreeSpiningFlag::OnSpinStartIntial(const SpinEventData& spin) {
    if (!spin.IsFreeSpinning) IsFreeSpining = false;
    IsShownSpinFree = IsFreeSpining;
}
