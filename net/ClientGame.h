#pragma once
// The game-server client with the lookups of the players in the joined machine room.

#include <cstdint>
#include <memory>

#include "net/ClientBase.h"

namespace realtime {
class User;
}

class ClientGame : public ClientBase {
public:
    // The socket client's own user; none before login.
    std::shared_ptr<realtime::User> GetSfsUser_CRoom_Myself();
    // The first user of the last joined room whose player id is inPlayerID; none without a room or a match.
    std::shared_ptr<realtime::User> GetSfsUser_CRoom_PlayerId(std::int32_t inPlayerID);
};
