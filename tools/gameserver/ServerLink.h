#pragma once
// One connection to the local server's game socket: its framed stream, the peer's address, whether the
// encryption handshake is done, the session it carries once logged in, the timer that closes it when no login
// comes and the one that closes it when a logged-in peer falls silent. Owned by
// GameServer's table of links (and, while logged in, by its session). Its stream is used on its io thread only (the
// one of the server's io threads it was given); its outbox under its own lock; everything else here under the
// server's lock.
// Internal to the local server (it includes asio).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FramedStream.h"
#include "tools/gameserver/LinkProgress.h"

namespace gameserver {

struct Session;

struct Link {
    // The stream and the timers run on one io thread's context (`wire`): a login that cancels and arms them wakes
    // no other thread.
    explicit Link(asio::io_context& wire)
        : executor(wire.get_executor()), loginTimer(wire), idleTimer(wire), requestDelay(wire) {}
    int id = 0;
    // Its counts for the callers that wait on its progress (LinkProgress), from its opening on.
    std::shared_ptr<LinkProgress::Tally> tally;
    // The connection's order: its reads, writes and their handlers run on its one io thread, one at a time, so a
    // connection's requests are handled and its answers written in the order they come.
    asio::io_context::executor_type executor;
    std::shared_ptr<realtime::FramedStream> stream;
    // The server closed the link or saw it close; its stream may not know yet (it closes on its io thread). Set
    // under the server's lock; read without it where the messages held for commits are released (SendHeld).
    std::atomic<bool> closed{false};

    // Frames to write, oldest first, queued by any thread; the link's io thread hands them to the stream (at once
    // when it queued them itself, else in one flush posted there for all that came meanwhile).
    struct Outgoing {
        realtime::Bytes frame;
        std::function<void()> written;
    };
    std::mutex outboxMutex;
    std::vector<Outgoing> outbox;
    bool flushPosted = false;
    // The frames a flush hands to the stream (on the link's io thread), swapped with the outbox so that neither
    // gives up its room.
    std::vector<Outgoing> flushing;
    asio::ip::address address;
    bool secure = false;
    std::shared_ptr<Session> session;
    // A login request read and not yet answered: its account is looked up once the handler that read it has let
    // go of the server's lock (GameServer::Impl::AnswerLogin). Used on the link's io thread only.
    std::shared_ptr<realtime::ParamObject> loginWaiting;
    // The logins refused on this connection (ServerOptions::MaxFailedLogins).
    int failedLogins = 0;
    asio::steady_timer loginTimer;
    asio::steady_timer idleTimer;
    // The time by which the link, without a session, must log in; whether a wait of each timer is under way (it
    // ends no later than the time it watches, and looks again then).
    std::chrono::steady_clock::time_point loginBy;
    bool loginWatched = false;
    bool idleWatched = false;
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
    // The commit the link is filed under among the links whose first held message waits for one (the server's
    // dueLinks), none when it is not filed there. Under the server's heldMutex, as `held` is.
    std::optional<std::uint64_t> filedAt;
};

}  // namespace gameserver
