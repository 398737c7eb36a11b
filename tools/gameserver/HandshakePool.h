#pragma once
// The server side of TLS handshakes on threads of their own, so that the key exchange of new connections (the
// costly part of a login with a new connection) never takes the io thread from the sessions already in, and
// several run at once. Each thread keeps many handshakes going on non-blocking sockets; a peer that is slow or
// silent costs a place in a list until its deadline, never a thread.
//
// A handshake works on its own duplicate of the connection's descriptor, so the io thread may close the connection
// at any time. What it makes is handed back through the callback, on a pool thread: the TLS session once the
// handshake is done (nothing read past it, so the stream that adopts it misses no byte), or the reason it failed.
// Safe to use from any thread; the destructor drops the handshakes under way without calling back.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ssl_st;
struct ssl_ctx_st;

namespace gameserver {

class HandshakePool {
public:
    struct FreeSession {
        void operator()(ssl_st* session) const;
    };
    using Session = std::unique_ptr<ssl_st, FreeSession>;
    // The session when the handshake is done, else none and why.
    using Done = std::function<void(Session session, const std::string& failure)>;

    // One thread per core given to the server (each runs many handshakes at once; more would only compete with
    // the io threads), up to this many.
    static constexpr std::size_t MaxThreads = 64;

    // Handshakes with the certificate and key of `tls` (kept by the caller for the pool's life).
    explicit HandshakePool(ssl_ctx_st* tls, std::size_t threads = MaxThreads);
    ~HandshakePool();
    HandshakePool(const HandshakePool&) = delete;
    HandshakePool& operator=(const HandshakePool&) = delete;

    // Runs the server's handshake on the connected socket `fd` (left open for the caller), failing once `limit`
    // has passed.
    void Run(int fd, std::chrono::steady_clock::duration limit, Done done);

private:
    struct Handshake;
    struct Worker;

    void Work(Worker& worker);

    ssl_ctx_st* tls_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::mutex mutex_;
    std::size_t next_ = 0;
};

}  // namespace gameserver
