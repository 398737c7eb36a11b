#include "tools/lumora/LocalServerSettle.h"

#include <optional>

#include "net/ClientGameSlot.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/https/HttpsRequest.h"
#include "platform/realtime/Client.h"
#include "tools/gameserver/GameServer.h"

namespace {

constexpr std::chrono::milliseconds kPoll{1};

}  // namespace

LocalServerSettle::Owed LocalServerSettle::SocketOwed(Counts& counts) const {
    const ClientGameSlot* client = ClientGameSlot::Instance.get();
    realtime::Client* socket = client != nullptr ? client->SocketClient.get() : nullptr;
    if (socket == nullptr) return Owed::Nothing;
    // Connecting until a frame takes in the outcome: owed until the io has queued it.
    if (socket->IsConnecting())
        return socket->WaitForEvents(std::chrono::steady_clock::duration::zero()) ? Owed::Nothing : Owed::ByServer;
    if (!socket->IsConnected()) return Owed::Nothing;
    const realtime::ConnectionProgress mine = socket->Progress();
    // Restoring a dropped connection: its attempts go at the io's own pace (a link is set up before the server has
    // written its greeting, attempts wait for each other), owed until the io has queued the outcome, which a frame
    // then takes in together with the news of the retry.
    if (mine.restoring) return Owed::ByServer;
    // No link while the game still counts the connection: the io lost it (or is between two reconnection
    // attempts), owed until the io has queued what follows.
    if (mine.localPort == 0)
        return socket->WaitForEvents(std::chrono::steady_clock::duration::zero()) ? Owed::Nothing : Owed::ByServer;
    // The encryption handshake: owed until the io has queued its outcome.
    if (mine.handshaking) return Owed::ByServer;
    const auto theirs = server_.ProgressOf(mine.localPort);
    // Connected but not yet known to the server: its accept is on its way. A connection the server closed is
    // known to neither once the client's io has read the close.
    if (!theirs) return Owed::ByServer;
    if (!theirs->Owes(mine.framesSent, mine.framesHandedOn)) return Owed::Nothing;
    counts = {mine.framesHandedOn, mine.localPort, mine.framesSent};
    // Every request handled, its answers held only for the stores' commits: they go out once durable, and the
    // client's io wakes the wait as it hands them on (a wake by the server's write first was one more hand-off).
    // A link that closes meanwhile wakes it too.
    if (theirs->requestsDone >= mine.framesSent && theirs->messagesHeld > 0) return Owed::ByClientIo;
    // The server is done with every request and holds nothing back: what is owed is on its way to the client's
    // io, which tells of it when it hands it on, not the server.
    if (!theirs->Owes(mine.framesSent, theirs->messagesSent)) return Owed::ByClientIo;
    // The game awaits an answer and none waits in the queue: the server's next message is on its way, and the
    // client's io wakes the wait when it hands it on, where a wake by the server's write came first. A request
    // that turns out to have no answer (or one lost) costs the wait's poll; an answer is not awaited past Patience.
    if (client->AwaitsAnswer(Patience) && !socket->WaitForEvents(std::chrono::steady_clock::duration::zero()))
        return Owed::ByClientIo;
    return Owed::AnswersByServer;
}

bool LocalServerSettle::Await() {
    if (gaveUp_) return false;
    using Clock = std::chrono::steady_clock;
    // The first pass only looks, without a clock read: most frames find the network owing nothing. Patience counts
    // from the first pass that finds something owed.
    std::optional<Clock::time_point> giveUp;
    for (;;) {
        const Clock::time_point until = giveUp.value_or(Clock::time_point::min());
        // The platform's HTTPS requests run on threads of their own (the server list's): done before the frame.
        const bool settled = engine::WebRequest::Settle(until) && https::HttpsRequest::Settle(until);
        Counts counts;
        const Owed owed = settled ? SocketOwed(counts) : Owed::Nothing;
        if (settled && owed == Owed::Nothing) {
            // What arrives during the frame (an answer to what the frame sends) waits for the next frame's pump,
            // which this settle waits for: however fast the server answers, it lands a frame after it was asked.
            if (const ClientGameSlot* client = ClientGameSlot::Instance.get(); client && client->SocketClient)
                client->SocketClient->LimitNextPump();
            return true;
        }
        const auto now = Clock::now();
        if (!giveUp) {
            giveUp = now + Patience;
            // A transfer runs: waited for with the patience from now on.
            if (!settled) continue;
        } else if (!settled || now >= *giveUp) {
            break;
        }
        switch (owed) {
        case Owed::Nothing: break;
        case Owed::ByServer: server_.WaitForProgress(kPoll); break;
        case Owed::AnswersByServer:
            // Woken once the server has written every answer, not at each of its steps on the way.
            server_.WaitUntilServed(counts.port, counts.sent, kPoll);
            break;
        case Owed::ByClientIo: ClientGameSlot::Instance->SocketClient->WaitForHandOn(counts.handedOn, kPoll); break;
        }
    }
    gaveUp_ = true;
    engine::Debug::LogWarning("lumora: the network still owed the game an answer after " +
                              std::to_string(Patience.count()) + " s; the frames go on without waiting for it");
    return false;
}
