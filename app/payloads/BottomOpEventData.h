#pragma once
// Enables or disables the bottom bar's buttons ("BottomOpEnable").

#include "app/bus/IEventData.h"

class BottomOpEventData : public IEventData {
public:
    bool IsEnable = false;
};
