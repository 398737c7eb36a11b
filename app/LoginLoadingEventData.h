#pragma once
// Where the login loading leads ("LoginLoading").

#include "app/IEventData.h"

class LoginLoadingEventData : public IEventData {
public:
    bool IsToGame = false;
};
