#pragma once
// How far the local server has come with each connection, for a caller on another thread that waits until the
// server owes a connection nothing (a client in the same process whose frame loop must not run ahead of the
// server): per connection, known by the peer's port, the requests read and those whose handling is over, the
// messages written and those still waiting for the stores' commits. Safe to use from any thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace gameserver {

class LinkProgress {
public:
    struct Counts {
        std::uint64_t requestsRead = 0;
        std::uint64_t requestsDone = 0;
        std::uint64_t messagesSent = 0;
        std::size_t messagesHeld = 0;

        // Whether the server owes the client of this connection something: a request the client wrote
        // (`framesSent` of them so far) whose handling is not over (answered, or dropped on purpose by a script),
        // or a message the server wrote or holds for its stores' commits that the client's io has not handed to its
        // queue yet (`framesHandedOn` of them so far).
        bool Owes(std::uint64_t framesSent, std::uint64_t framesHandedOn) const {
            return framesSent > requestsDone || messagesHeld > 0 || messagesSent > framesHandedOn;
        }
    };

    // One connection's counts, kept by the connection (Open) and changed through it under a lock of its own, taken
    // for a moment by its io thread, the writer and the sync thread. One lock and one table for every connection
    // were taken several times a request by every io thread, some of those times under the server's lock.
    class Tally {
    public:
        explicit Tally(int port) : port_(port) {}
        Counts Now() const;

    private:
        friend class LinkProgress;
        const int port_;
        mutable std::mutex mutex_;
        Counts counts_;
    };

    // The connection `linkId` from the peer's `port` is open (its tally, for the connection to keep and to count
    // on), and is closed.
    std::shared_ptr<Tally> Open(int linkId, int port);
    void Close(int linkId);
    // On a connection's tally (none: nothing): a request was read; the handling of every request read so far is
    // over; a message was written; this many messages wait for commits.
    void Read(Tally* tally);
    void Done(Tally* tally);
    void Sent(Tally* tally);
    void Held(Tally* tally, std::size_t held);

    // The counts of the open connection from that port, or none.
    std::optional<Counts> Of(int peerPort) const;
    // Blocks until some connection's counts change or the timeout passes.
    void WaitForChange(std::chrono::steady_clock::duration timeout) const;
    // Blocks until the open connection from `peerPort` has served the `framesSent` requests its client wrote
    // (every one handled, nothing held for the stores, every message written: Owes(framesSent, messagesSent) is
    // false), or it is gone, or the timeout passes. Only that wakes it, not each step of the server on the way.
    void WaitUntilServed(int peerPort, std::uint64_t framesSent, std::chrono::steady_clock::duration timeout) const;
    // How many callers wait in WaitUntilServed now.
    std::size_t WaitingUntilServed() const;

private:
    template <class Change>
    void Update(Tally* tally, Change change);

    // Whether a change of that tally wakes the waiters: any while someone waits for any change, else only one that
    // serves a connection someone waits on (WaitUntilServed), by port and the requests its client wrote. Under
    // mutex_.
    bool Wakes(const Tally& changed) const;

    // Held to open, close and look up the connections and by the waiters; a change takes it only while someone
    // waits (waiters_). Taken before a tally's own lock when both are.
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::uint64_t changes_ = 0;
    std::map<int, std::shared_ptr<Tally>> links_;
    mutable std::size_t changeWaiters_ = 0;
    mutable std::multimap<int, std::uint64_t> servedWaiters_;
    // How many wait (either way), read by each change without mutex_: a waiter counts itself before it looks at
    // the counts, and a change looks at it after it made itself, so that no change a waiter has not seen goes
    // untold.
    mutable std::atomic<std::size_t> waiters_{0};
};

}  // namespace gameserver
