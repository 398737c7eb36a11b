#pragma once
// The player's profile as the zone reply holds it ("Svr_UserInfoUpdate").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_UserInfoUpdateEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::UserInfo> UserInfo_N;
};
