#pragma once
// One connection to the local server's game socket: its framed stream, whether the encryption handshake is
// done, the session it carries once logged in and the timer that closes it when no login comes. Owned by
// GameServer's table of links (and, while logged in, by its session); used on the server's io thread only.
// Internal to the local server (it includes asio).

#include <memory>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FramedStream.h"

namespace gameserver {

struct Session;

struct Link {
    explicit Link(asio::io_context& io) : loginTimer(io) {}
    int id = 0;
    std::shared_ptr<realtime::FramedStream> stream;
    bool secure = false;
    std::shared_ptr<Session> session;
    asio::steady_timer loginTimer;
};

}  // namespace gameserver
