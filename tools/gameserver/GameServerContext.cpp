/*
 * Carries out a game handler's calls on the server for one session, with answers going to the room
 * last joined through it.
 */
#include "tools/gameserver/GameServerContext.h"

namespace gameserver {

PlayerRecord GameServer::Impl::Context::Player() const {
    return impl_.players->Find(session_->playerId).value_or(PlayerRecord{});
}

std::string GameServer::Impl::Context::PlayerId() const { return session_->playerId; }

PlayerStore& GameServer::Impl::Context::Players() { return *impl_.players; }

RoundStore* GameServer::Impl::Context::Rounds() { return impl_.rounds.get(); }

void GameServer::Impl::Context::Send(const std::string& command, realtime::ParamObjectPtr params) {
    impl_.SendExtension(session_, command, std::move(params), roomId_);
}

int GameServer::Impl::Context::JoinRoom(const std::string& roomName) {
    const int id = impl_.RoomNamed(roomName);
    // A copy, so that LeaveRoom may change the session's rooms during the loop.
    const auto joined = session_->rooms;
    for (int other : joined) {
        if (other != id) impl_.LeaveRoom(session_, other, true);
    }
    // A session already in the room stays without a second join, but its other rooms are still
    // left.
    if (session_->rooms.count(id) == 0) impl_.JoinRoom(session_, id);
    roomId_ = id;
    return id;
}

}  // namespace gameserver
