#pragma once
// The ZoneContext a GameServer hands its game handler for one login or one extension command: the session's
// player, the player store, answers sent to the session (in the room the command named, or the room last
// joined through it). Made on the stack for the handler call and valid only during it; io thread only.
// Internal to the local server (it includes asio).

#include <memory>
#include <string>

#include "tools/gameserver/GameServerImpl.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class GameServer::Impl::Context : public ZoneContext {
public:
    Context(Impl& impl, std::shared_ptr<Session> session, int roomId)
        : impl_(impl), session_(std::move(session)), roomId_(roomId) {}

    PlayerRecord Player() const override;
    std::string PlayerId() const override;
    PlayerStore& Players() override;
    std::string SocialId() const override { return session_->socialId; }
    RoundStore* Rounds() override;
    void Send(const std::string& command, realtime::ParamObjectPtr params) override;
    int JoinRoom(const std::string& roomName) override;

private:
    Impl& impl_;
    std::shared_ptr<Session> session_;
    int roomId_;
};

}  // namespace gameserver
