#pragma once
// One connection to the local server's game socket: its framed stream, the peer's address, whether the
// encryption handshake is done, the session it carries once logged in, the timer that closes it when no login
// comes and the one that closes it when a logged-in peer falls silent. Owned by
// GameServer's table of links (and, while logged in, by its session). Its stream is used on its strand only (one
// of the server's io threads at a time); everything else here under the server's lock.
// Internal to the local server (it includes asio).

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FramedStream.h"

namespace gameserver {

struct Session;

struct Link {
    // The timers run on the server's own thread (io), the stream on a strand of the io threads' context (wire).
    Link(asio::io_context& io, asio::io_context& wire)
        : strand(asio::make_strand(wire)), loginTimer(io), idleTimer(io), requestDelay(io) {}
    int id = 0;
    // The connection's order: its reads, writes and their handlers run one at a time, on whichever io thread is
    // free, so a connection's requests are handled and its answers written in the order they come.
    asio::strand<asio::io_context::executor_type> strand;
    std::shared_ptr<realtime::FramedStream> stream;
    // The server closed the link or saw it close; its stream may not know yet (it closes on its strand).
    bool closed = false;
    asio::ip::address address;
    bool secure = false;
    std::shared_ptr<Session> session;
    asio::steady_timer loginTimer;
    asio::steady_timer idleTimer;
    // The wait of a request handled late (ServerOptions::RequestDelay).
    asio::steady_timer requestDelay;
    // When the last whole message arrived, and the last one that was more than a heartbeat (the connection's
    // opening before any): a full server makes room by closing the idlest of the connections Eviction takes first.
    std::chrono::steady_clock::time_point lastHeard;
    std::chrono::steady_clock::time_point lastUsed;

    // Messages that wait for the stores' commits made before them to be durable (GroupCommit), oldest first; a
    // message sent while any wait goes behind them, so the peer gets its answers in order.
    struct Held {
        std::uint64_t after = 0;  // the last commit made before the message
        realtime::Bytes frame;
        std::function<void()> then;
    };
    std::deque<Held> held;
};

}  // namespace gameserver
