#pragma once
// The social-binding bonus and its coin change, or the server's text when it could not credit the bonus (kept until
// the lobby has said so).

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include <memory>
#include <string>

class Svr_BonusFacebookEventData : public IEventData {
public:
    bool IsBonusFacebook = false;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
    std::string Refused;
};
