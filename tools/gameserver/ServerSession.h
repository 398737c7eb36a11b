#pragma once
// One logged-in player of the local server: the user id of this login, the player's account id, the token that
// resumes the session, the link it is on (none while away), the rooms it is in and the timer that ends it when
// it stays away too long. Owned by GameServer's table of sessions; valid until ended; used on the server's io
// thread only. Internal to the local server (it includes asio).

#include <memory>
#include <set>
#include <string>

#include "platform/realtime/AsioSupport.h"
#include "tools/gameserver/ServerLink.h"

namespace gameserver {

struct Session {
    int userId = 0;
    std::string playerId;
    std::string token;
    // The social-network id that the login verified; empty for a guest login.
    std::string socialId;
    std::shared_ptr<Link> link;
    std::set<int> rooms;
    std::unique_ptr<asio::steady_timer> expiry;
    bool ended = false;
};

}  // namespace gameserver
