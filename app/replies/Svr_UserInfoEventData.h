/*
 * Carries the profile reply in one shared pointer, which is null until a sender fills it.
 */
#pragma once
// The player's profile statistics ("Svr_UserInfo").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_UserInfoEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::GetUserProfileResp> GetUserProfileResp_N;
};
