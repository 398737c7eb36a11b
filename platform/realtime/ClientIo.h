#pragma once
// The socket side of a Client: runs on the client's io thread, owns the connection, the TLS upgrade with its
// pinning check and the reconnection attempts, and reports everything as items for the client's queue.
// Internal to the realtime library.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/ConnectionProgress.h"
#include "platform/realtime/ConnectionSettings.h"
#include "platform/realtime/FramedStream.h"
#include "platform/realtime/ParamObject.h"

struct ssl_session_st;

namespace realtime {

class ClientIo {
public:
    struct Item {
        enum class Kind { Connected, ConnectFailed, CryptoOk, CryptoFailed, Message, Retry, Resume, Lost };
        Kind kind;
        std::uint64_t epoch = 0;
        ParamObjectPtr message;
        std::string text;
        // For messages: the frame's size on the wire and the decoded message's footprint.
        std::size_t wireSize = 0;
        std::size_t footprint = 0;
    };
    // What the client's queue holds after an item was added: the messages' wire sizes and footprints.
    struct Backlog {
        std::size_t wireSize = 0;
        std::size_t footprint = 0;
    };
    // Called on the io thread with one item or more, which reach the client's queue together; must be safe to call
    // from there. It counts their messages as handed on (HandedOn) under the lock that puts them in the queue, so
    // that whoever reads the count (Progress) and then looks at the queue finds every message it counts there.
    using Sink = std::function<Backlog(std::vector<Item>)>;

    ClientIo(asio::io_context& io, Sink sink);
    ~ClientIo();

    // All of these run on the io thread. A call whose epoch is not the one of the last Connect is ignored.
    void Connect(const ConnectionSettings& settings, std::uint64_t epoch);
    void InitCrypto(std::uint64_t epoch);
    void Send(Bytes frame, std::uint64_t epoch);
    // Closes silently and forgets the session.
    void Disconnect();
    // The current connection's progress, counting as sent the frames of the `sendsPosted` calls of Send posted so
    // far that have not run yet; safe to call from any thread.
    ConnectionProgress Progress(std::uint64_t sendsPosted) const;
    // Counts frames handed on (ConnectionProgress): the set-up's frames as they are read, the others by the sink.
    void HandedOn(std::uint64_t frames);

private:
    enum class Step { Idle, Connecting, AwaitHello, Greeted, AwaitCryptoOk, Handshaking, AwaitResume, Secure };

    void OpenLink();
    void ArmTimer(double seconds);
    bool OnMessage(FramedStream* link, ParamObjectPtr message);
    void OnLinkDown(FramedStream* link, const std::string& reason);
    void SendCrypto();
    void OnHandshake(FramedStream* link, const std::error_code& ec);
    void SendNow(const ParamObject& message);
    void StartReconnecting();
    void AttemptFailed(const std::string& reason);
    void GiveUp(const std::string& reason);
    // Disconnect, leaving a restoration under way to the caller (GiveUp clears it once the loss is queued).
    void Close();
    void ResetLink();
    Backlog Emit(Item::Kind kind, std::string text = {}, ParamObjectPtr message = nullptr);
    // Hands the burst's messages to the client's queue.
    Backlog FlushBurst();
    bool BuildTls();
    // Sends a frame on the current link and counts it.
    void Write(Bytes frame);
    void Handshaking(bool underWay);
    void Restoring(bool underWay);
    // A request posted from the main thread (Send, InitCrypto) is taken once the io is done with it: written,
    // held or dropped. Written first, it counts twice in Progress for a moment, never not at all.
    struct Taking {
        ClientIo& io;
        ~Taking();
    };

    mutable std::mutex progressMutex_;
    ConnectionProgress progress_;
    std::uint64_t sendsTaken_ = 0;

    asio::io_context& io_;
    Sink sink_;
    ConnectionSettings settings_;
    std::uint64_t epoch_ = 0;
    std::shared_ptr<asio::ssl::context> tls_;
    std::string tlsError_;
    // The trusted certificates tls_ was made with.
    std::string tlsTrust_;
    std::string verifyFailure_;
    // The TLS session of the last verified handshake, with what it was verified against (SessionIdentity): a
    // connection with the same address, name, trust and pins resumes it (no certificate is sent again, so the
    // pinning check of the first handshake stands for it); any other connection makes a full handshake.
    std::shared_ptr<ssl_session_st> keptSession_;
    std::string keptIdentity_;
    // What the handshake under way is verified against.
    std::string handshakeIdentity_;
    std::string SessionIdentity() const;
    static int OnNewSession(struct ssl_st* ssl, ssl_session_st* session);
    std::shared_ptr<FramedStream> link_;
    asio::ip::tcp::resolver resolver_;
    asio::steady_timer stepTimer_;
    asio::steady_timer retryTimer_;
    std::uint64_t attempt_ = 0;
    Step step_ = Step::Idle;
    bool reconnecting_ = false;
    bool loggedIn_ = false;
    std::string resumeToken_;
    std::chrono::steady_clock::time_point reconnectDeadline_;
    std::deque<Bytes> pending_;
    // Messages read while more of the server's bytes were already at hand wait here for the rest of that burst,
    // so that the client's frame takes what the server sent together (a reply's messages) in one go, however the
    // reads on this thread fall. A burst never holds more than the client's queue may (the backlog limits), and
    // waits at most BurstWait for bytes that are still on their way.
    static constexpr std::chrono::milliseconds BurstWait{2};
    std::vector<Item> burst_;
    Backlog burstSize_;
    // The client's queue when the last items went in.
    Backlog queued_;
    asio::steady_timer burstTimer_;
};

}  // namespace realtime
