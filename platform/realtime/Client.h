#pragma once
// Client of the game server: connects to a zone, upgrades the connection to TLS (verifying the server against
// trusted anchors and pinned keys), logs in, joins and leaves rooms and carries extension commands.
//
// Threading: every method is called on the main thread. The socket work runs on the client's own io thread;
// what it observes is queued and handed to listeners only inside Pump(), which the owner calls once per frame,
// in the order it happened. The queries (IsConnected, MySelf, rooms...) change only inside Pump too, so they
// always agree with the events delivered so far. After RemoveAllEventListeners no event of this client reaches
// a listener that was added before, not even one already queued.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/realtime/ConnectionProgress.h"
#include "platform/realtime/ConnectionSettings.h"
#include "platform/realtime/Event.h"
#include "platform/realtime/Request.h"
#include "platform/realtime/Room.h"
#include "platform/realtime/User.h"

namespace realtime {

class Client {
public:
    using Listener = std::function<void(const Event&)>;

    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void AddEventListener(std::string_view type, Listener listener);
    void RemoveAllEventListeners();

    // Raises "connection". Ignored (with a warning) while connecting or connected.
    void Connect(const ConnectionSettings& settings);
    // The encryption handshake; raises "cryptoInit". Requests other than this one are refused until it succeeded.
    void InitCrypto();
    // Queues a request for the server. Dropped with a log line when not connected or not yet encrypted.
    void Send(const Request& request);
    // Closes the connection; the next Pump raises "connectionLost" with the reason "manual" and nothing of the
    // closed connection follows it.
    void Disconnect();

    // Delivers the queued events to the listeners.
    void Pump();
    // The next Pump delivers only the events queued by now; those queued later wait for the Pump after it. For
    // loops that wait on a server in the same process before each frame, so that what arrives during a frame is
    // taken in by the next one whenever it arrives (tools and tests).
    void LimitNextPump();
    // Runs at the start of every client's Pump, before its queued events are taken; none by default (null clears
    // it). A driver whose server runs in the same process waits there until the server owes nothing, so that the
    // answer to a request sent earlier in the same frame is taken in then however fast the server went (the tests
    // that play against the local server). Main thread only.
    static void SetBeforePump(std::function<void()> hook);
    // Blocks until an event is queued or the timeout passes; true when one is queued. For loops that have
    // nothing else to do between pumps (tools and tests).
    bool WaitForEvents(std::chrono::steady_clock::duration timeout);
    // Blocks until the current connection's io has handed on more than `handedOn` frames (Progress), or the
    // connection changes, or the timeout passes; true when it has. For loops that wait on a server in the same
    // process (tools and tests).
    bool WaitForHandOn(std::uint64_t handedOn, std::chrono::steady_clock::duration timeout);

    bool IsConnected() const;
    bool IsConnecting() const;
    bool IsEncrypted() const;
    const std::string& CurrentZone() const;
    UserPtr MySelf() const;
    RoomPtr LastJoinedRoom() const;
    RoomPtr GetRoomById(int id) const;
    RoomPtr GetRoomByName(std::string_view name) const;
    std::vector<RoomPtr> RoomList() const;
    std::vector<RoomPtr> JoinedRooms() const;
    const ConnectionSettings& Settings() const;
    // How far the current connection has come (ConnectionProgress), as the io thread knows it now.
    ConnectionProgress Progress() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace realtime
