/*
 * Scales the caller's close delay by a factor of its own for either way of hiding.
 */
#include "slots/scene/tips/JackpotLayer_Get_V1.h"

void JackpotLayer_Get_V1::SetJackpotValue() {
    StartCount();
    if (IsAutoClose) AttachClose(true);
}

void JackpotLayer_Get_V1::CloseEffect(float delayTime) {
    // The extra effect wins: with the defaults, a delayTime of 1.5 waits 3 here and 1.5 below.
    if (IsExtraEffectShow)
        HideDelay(ColseTipEffectDelay * delayTime);
    else if (BgRect != nullptr)
        StartCoroutine(ShrinkThenHide(CloseDelay * delayTime, showing_));
}
