/*
 * Closes the pop-up as its base does and also kills the background's growth tween, which the
 * base's ShowEnd leaves alone.
 */
#include "machines/hold/TipFreeSpinStartStart_Dadivaruva.h"

#include "platform/engine/objects/Transform.h"
#include "platform/tween/TweenManager.h"

void TipFreeSpinStartStart_Dadivaruva::ShowEnd() {
    TipFreeSpinStartStart_Zoredi::ShowEnd();
    if (bgRect) tween::TweenManager::Kill(bgRect->transform());
}
