#pragma once
// Before a frame of a seeded session against the embedded server: the wait until the network owes the game
// nothing, so that what the frame takes in follows from what the game sent before it, not from how fast the server,
// its disk or the machine went. Every HTTPS transfer has finished (its completion is left for the frame's step),
// the socket is not in the middle of connecting, of its encryption handshake or of restoring a dropped connection,
// and the server has handled every request the client wrote while the client's io has handed on every message the
// server wrote (LinkProgress). Without it an answer came in at a frame that followed the load of the machine:
// frame-counted steps the game took meanwhile (a machine's build, the loading screen's) got further or less far,
// and a seeded session's lines could fall in another order. Main thread only.

#include <chrono>
#include <cstdint>

namespace gameserver {
class GameServer;
}

class LocalServerSettle {
public:
    // The longest one frame waits: far more than a busy disk's sync, so only a server that hangs (or a transfer to
    // another host that never ends) reaches it; after that the frames go on without waiting, with a logged warning.
    static constexpr std::chrono::seconds Patience{60};

    // `server` outlives the settle.
    explicit LocalServerSettle(const gameserver::GameServer& server) : server_(server) {}

    // Waits until the network owes the game nothing (at most Patience); false once it gave up.
    bool Await();

private:
    // What the socket is owed: nothing, something the server has still to do (on a connection it knows: the
    // answers to the requests its client wrote, `sent` of them, from the client's `port`), or only the client's
    // io's hand-on of what the server wrote (the frames it has handed on so far in `handedOn`).
    enum class Owed { Nothing, ByServer, AnswersByServer, ByClientIo };
    struct Counts {
        std::uint64_t handedOn = 0;
        int port = 0;
        std::uint64_t sent = 0;
    };
    Owed SocketOwed(Counts& counts) const;

    const gameserver::GameServer& server_;
    bool gaveUp_ = false;
};
