/*
 * Runs server handshakes on a fixed set of threads, each polling many sockets. Run duplicates the
 * descriptor, creates the TLS session and queues both on a worker chosen in turn, then wakes it
 * through its eventfd. Work moves the queued handshakes into a list of its own, steps them, and
 * sleeps in poll until a socket is ready, a deadline nears or the eventfd is written. The callback
 * gets the outcome outside the locks. The destructor stops and joins the threads before it closes
 * what they left.
 */
#include "tools/gameserver/HandshakePool.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace gameserver {

void HandshakePool::FreeSession::operator()(ssl_st* session) const { SSL_free(session); }

// One handshake, held first in a worker's incoming list and then in its running list. The session
// frees itself, but fd is a plain number that SSL_free does not close, so each way out has to
// close it by hand.
struct HandshakePool::Handshake {
    int fd = -1;  // the pool's own duplicate
    Session session;
    std::chrono::steady_clock::time_point deadline;
    short events = POLLIN;
    Done done;
};

// The incoming list is shared with callers of Run and guarded by the mutex; the handshakes under
// way are local to Work and need no lock.
struct HandshakePool::Worker {
    int wake = -1;  // an eventfd: new handshakes, or the end
    std::mutex mutex;
    std::vector<Handshake> incoming;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

namespace {

// The reason of the last failure on this thread's OpenSSL error queue, or the system's.
std::string Reason(int error) {
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        // Drops further entries, so that a later failure on this thread does not report them as
        // its own.
        ERR_clear_error();
        return text;
    }
    if (error == SSL_ERROR_SYSCALL) return errno != 0 ? std::strerror(errno) : "closed by peer";
    if (error == SSL_ERROR_ZERO_RETURN) return "closed by peer";
    return "TLS error " + std::to_string(error);
}

}  // namespace

HandshakePool::HandshakePool(ssl_ctx_st* tls, std::size_t threads) : tls_(tls) {
    // Run takes a remainder by the number of workers, so there must be at least one.
    threads = std::max<std::size_t>(1, threads);
    for (std::size_t i = 0; i < threads; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (worker->wake < 0) throw std::runtime_error(std::string("no handshake thread: ") + std::strerror(errno));
        // The reference is to the heap object, which stays in place when the vector of pointers
        // grows.
        Worker& w = *worker;
        workers_.push_back(std::move(worker));
        w.thread = std::thread([this, &w] { Work(w); });
    }
}

HandshakePool::~HandshakePool() {
    // All workers are told to stop before the first join, so they wind down side by side instead
    // of one after another.
    for (auto& worker : workers_) {
        worker->stopping = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(worker->wake, &one, sizeof one);
    }
    for (auto& worker : workers_) {
        worker->thread.join();
        // These were queued but never picked up; Work closes the ones it had taken.
        for (auto& handshake : worker->incoming) ::close(handshake.fd);
        ::close(worker->wake);
    }
}

void HandshakePool::Run(int fd, std::chrono::steady_clock::duration limit, Done done) {
    Handshake handshake;
    // The clock starts here, so time spent waiting for a worker counts toward the limit.
    handshake.deadline = std::chrono::steady_clock::now() + limit;
    handshake.done = std::move(done);
    handshake.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (handshake.fd < 0) {
        // A failure this early calls back on the caller's own thread, before Run returns, so the
        // caller must not hold a lock that the callback takes.
        handshake.done(nullptr, std::string("no descriptor for the handshake: ") + std::strerror(errno));
        return;
    }
    // The socket is shared with the io thread's copy, which asio keeps non-blocking; set here all the same.
    ::fcntl(handshake.fd, F_SETFL, ::fcntl(handshake.fd, F_GETFL) | O_NONBLOCK);
    handshake.session.reset(SSL_new(tls_));
    if (!handshake.session || SSL_set_fd(handshake.session.get(), handshake.fd) != 1) {
        ::close(handshake.fd);
        handshake.done(nullptr, "no TLS session: " + Reason(SSL_ERROR_SSL));
        return;
    }
    SSL_set_accept_state(handshake.session.get());
    Worker* worker = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Workers take turns: with three of them, calls 0, 1, 2 and 3 go to workers 0, 1, 2 and 0.
        worker = workers_[next_++ % workers_.size()].get();
    }
    {
        std::lock_guard lock(worker->mutex);
        worker->incoming.push_back(std::move(handshake));
    }
    // Written after the push, so a worker woken by it finds the handshake in its list. A write
    // made while the worker is busy stays in the counter and ends its next poll at once.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(worker->wake, &one, sizeof one);
}

void HandshakePool::Work(Worker& worker) {
    // OpenSSL writes to the socket itself: a peer gone mid-handshake must fail the write (EPIPE), not end the
    // process. A SIGPIPE raised by this thread's writes stays pending on it, blocked.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::vector<Handshake> running;
    std::vector<pollfd> polled;
    while (!worker.stopping) {
        {
            std::lock_guard lock(worker.mutex);
            for (auto& handshake : worker.incoming) running.push_back(std::move(handshake));
            worker.incoming.clear();
        }
        // Each handshake steps as far as it can, then waits for its socket; a new one steps at once.
        const auto now = std::chrono::steady_clock::now();
        for (auto it = running.begin(); it != running.end();) {
            std::string failure;
            bool finished = false;
            // SSL_get_error looks at the thread's error queue, so an entry left by another
            // handshake would be taken for a failure of this one.
            ERR_clear_error();
            errno = 0;
            const int rc = SSL_do_handshake(it->session.get());
            if (rc == 1) {
                finished = true;
            } else if (const int error = SSL_get_error(it->session.get(), rc);
                       error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
                it->events = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
                // Tested only after a step that did not finish, so a handshake that completes on
                // its last step succeeds even when late.
                if (now >= it->deadline) {
                    finished = true;
                    failure = "no TLS handshake in time";
                }
            } else {
                finished = true;
                failure = Reason(error);
            }
            if (!finished) {
                ++it;
                continue;
            }
            ::close(it->fd);
            // The duplicate is closed by now, so a session handed over has no working descriptor
            // of its own; whoever adopts it must supply the transport.
            Session session = failure.empty() ? std::move(it->session) : nullptr;
            it->done(std::move(session), failure);
            it = running.erase(it);
        }
        polled.assign(1, pollfd{worker.wake, POLLIN, 0});
        auto wait = std::chrono::milliseconds(-1);
        for (const auto& handshake : running) {
            polled.push_back({handshake.fd, handshake.events, 0});
            // The cast rounds down, so one millisecond is added to keep poll from waking early and
            // spinning: 2.7 ms left gives a wait of 3. With nothing running, wait stays -1 and
            // poll sleeps until the eventfd is written.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(handshake.deadline - now) +
                              std::chrono::milliseconds(1);
            wait = wait.count() < 0 ? left : std::min(wait, left);
        }
        ::poll(polled.data(), polled.size(), static_cast<int>(std::max<long long>(wait.count(), -1)));
        if (polled[0].revents != 0) {
            std::uint64_t count = 0;
            // Reading resets the counter; otherwise the descriptor would stay readable and poll
            // would return at once from then on.
            [[maybe_unused]] const auto read = ::read(worker.wake, &count, sizeof count);
        }
    }
    for (auto& handshake : running) ::close(handshake.fd);
}

}  // namespace gameserver
