#pragma once
// The jackpot-won layer with an optional automatic close and adjustable close delays (the defaults time it as the
// base). Without the automatic close only a tap closes it, and nothing is attached for the hiding to detach.

#include "slots/scene/tips/JackpotLayer_Get.h"

class JackpotLayer_Get_V1 : public JackpotLayer_Get {
public:
    bool IsAutoClose = false;
    float CloseDelay = 1.0f;
    float ColseTipEffectDelay = 2.0f;

    void SetJackpotValue() override;
    void CloseEffect(float delayTime) override;
};
