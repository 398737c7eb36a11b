#pragma once
// The game side of the local server: what happens after a login and on each extension command that no
// script took. Runs on the server's io thread.

#include <string>

#include "platform/realtime/ParamObject.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class GameHandler {
public:
    virtual ~GameHandler() = default;

    virtual void OnLogin(ZoneContext& zone, bool newPlayer) = 0;
    // False when the command is not one this handler knows.
    virtual bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) = 0;
};

}  // namespace gameserver
