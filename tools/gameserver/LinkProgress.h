#pragma once
// How far the local server has come with each connection, for a caller on another thread that waits until the
// server owes a connection nothing (a client in the same process whose frame loop must not run ahead of the
// server): per connection, known by the peer's port, the requests read and those whose handling is over, the
// messages written and those still waiting for the stores' commits. Safe to use from any thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "tools/gameserver/store/BriefMutex.h"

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

    // The connection `linkId` from the peer's `port` is open, and is closed.
    void Open(int linkId, int port);
    void Close(int linkId);
    // A request was read; the handling of every request read so far is over; a message was written; this many
    // messages wait for commits.
    void Read(int linkId);
    void Done(int linkId);
    void Sent(int linkId);
    void Held(int linkId, std::size_t held);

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
    struct Entry {
        int port = 0;
        Counts counts;
    };
    template <class Change>
    void Update(int linkId, Change change);

    // Whether a change wakes the waiters: any while someone waits for any change, else only one that serves a
    // connection someone waits on (WaitUntilServed), by port and the requests its client wrote.
    bool Wakes(const Entry& changed) const;

    // Taken for a moment by the io threads, the writer and the sync thread as they read, answer and release each
    // link's messages (some of them under the server's lock): one that finds it taken spins rather than sleeps.
    mutable BriefMutex mutex_;
    mutable std::condition_variable_any changed_;
    std::uint64_t changes_ = 0;
    std::map<int, Entry> links_;
    mutable std::size_t changeWaiters_ = 0;
    mutable std::multimap<int, std::uint64_t> servedWaiters_;
};

}  // namespace gameserver
