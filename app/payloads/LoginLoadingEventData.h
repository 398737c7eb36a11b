#pragma once
// Where the login loading leads ("LoginLoading").

#include "app/bus/IEventData.h"

class LoginLoadingEventData : public IEventData {
public:
    bool IsToGame = false;
};
