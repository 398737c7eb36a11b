/*
 * Player lookups through the socket client that answer null when a link of the chain is missing:
 * no client, no joined room or no matching user.
 */
#include "net/ClientGame.h"

#include "platform/realtime/Client.h"

std::shared_ptr<realtime::User> ClientGame::GetSfsUser_CRoom_Myself() {
    if (!SocketClient) return nullptr;
    return SocketClient->MySelf();
}

std::shared_ptr<realtime::User> ClientGame::GetSfsUser_CRoom_PlayerId(std::int32_t inPlayerID) {
    if (!SocketClient) return nullptr;
    const auto room = SocketClient->LastJoinedRoom();
    if (!room) return nullptr;
    for (const auto& user : room->UserList()) {
        if (user && user->PlayerId() == inPlayerID) return user;
    }
    return nullptr;
}
