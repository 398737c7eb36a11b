#pragma once
// The changes of the requests to a store, made on a thread of their own in the order they were queued: a
// request's handler decides on what the store keeps in memory and queues its changes as one batch, and the writer
// makes the batches that queued meanwhile in one transaction, one savepoint each: one commit to the log for all of
// them, made while the next requests are decided. A batch refused (a change the database would not take, a commit
// that failed) takes every batch queued after it with it, for they were decided on what it changed: what the
// stores kept in memory goes (Listener::forget) before any of them is told, and a batch gathered meanwhile is
// refused when it is queued (Refusals). Safe to use from any thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/gameserver/store/BriefMutex.h"

namespace gameserver {

class GroupCommit;

class ChangeQueue {
public:
    using Ticket = std::uint64_t;
    // One change, made on the writer thread inside the group's transaction; false when it was not stored.
    using Change = std::function<bool()>;
    struct Batch {
        Ticket ticket = 0;
        std::vector<Change> changes;
        // The thread that queued it (Queue sets it): the one that lets go of it once it is made (LetGo).
        std::thread::id owner{};
    };
    // Makes a group of batches in one transaction, each in a savepoint of its own, on the writer thread; returns
    // how many of them, from the first, are stored (committed): those after are refused.
    using Write = std::function<std::size_t(std::vector<Batch>& group)>;
    // Told on the writer thread, in the order the batches were queued, of the batches stored (once a group: every
    // batch up to the ticket told is stored) and of each one refused; `forget` before the first refusal is told:
    // whatever was kept in memory of the batches queued goes.
    struct Listener {
        std::function<void(Ticket, bool stored)> told;
        std::function<void()> forget;
    };

    // With `commits` (which outlives the queue), the commits a group makes wake its sync thread once, when the
    // listeners told of the group ask for the sync (GroupCommit::Need), or else once the group is told (a
    // GroupCommit::Batch around the group's writing and telling).
    explicit ChangeQueue(Write write, GroupCommit* commits = nullptr);
    // Makes what was queued, then stops the thread.
    ~ChangeQueue();
    ChangeQueue(const ChangeQueue&) = delete;
    ChangeQueue& operator=(const ChangeQueue&) = delete;

    // The ticket of a batch about to be gathered: its rows kept in memory carry it until it is stored.
    Ticket Open();
    // How many refusals there were: a batch gathered while one came is refused (Queue) rather than stored.
    std::uint64_t Refusals() const;
    // Queues the batch; false (nothing queued) when a refusal came since `refusals` (Refusals() when it opened).
    bool Queue(Batch batch, std::uint64_t refusals);
    // Blocks until every batch queued before the call is stored or refused. Not on the writer thread.
    void Drain();
    // Lets go of the batches the calling thread queued that the writer has made since: their changes (and the rows
    // they hold) are freed on the thread that made them, whose allocator takes its own memory back, rather than
    // one by one on the writer, where they took a tenth of its time and the allocator's locks from the threads
    // that gather. For a thread that queues batches, outside its own sections that others wait on (a handler,
    // once it let go of the server's lock). Batches nobody lets go of are freed by the writer once more than
    // MostSpent of them wait.
    void LetGo();
    static constexpr std::size_t MostSpent = 1024;

    // While one lives on a thread, the batches that thread queues do not wake the writer at once: the scope's end
    // does, once for them all, or a Drain on that thread, which waits for them. A handler that queues under a lock
    // others wait on (the server's) so pays for the wake (a system call while the writer sleeps) once it let go
    // of the lock. For no queue it does nothing. Nests; lives on the thread that made it.
    class WakeLater {
    public:
        explicit WakeLater(ChangeQueue* queue);
        ~WakeLater();
        WakeLater(const WakeLater&) = delete;
        WakeLater& operator=(const WakeLater&) = delete;

    private:
        ChangeQueue* queue_ = nullptr;
        ChangeQueue* outer_ = nullptr;
        bool outerOwed_ = false;
    };

    int Listen(Listener listener);
    // Waits for a call to it under way.
    void Unlisten(int id);
    // Has every listener let go of what it kept (Listener::forget): for a store that changed its database at once.
    void Forget();

private:
    // Wakes the writer for what was queued, when the calling thread put that off (WakeLater).
    void PayOwedWake();
    void Run();
    void Tell(Ticket ticket, bool stored);

    Write write_;
    GroupCommit* commits_ = nullptr;
    // Taken by the handler queueing a batch (under the server's lock) and by the writer between groups, each for
    // a moment: a handler that finds it taken spins rather than sleeps.
    mutable BriefMutex mutex_;
    std::condition_variable_any queued_;
    std::condition_variable_any drained_;
    std::vector<Batch> queue_;
    // The batches made, by the thread that queued them, for it to let go of (LetGo), and how many there are
    // (changed under mutex_, read without it: a thread with nothing to let go of takes no lock).
    std::vector<std::pair<std::thread::id, std::vector<Batch>>> spent_;
    std::atomic<std::size_t> spentCount_{0};
    // Read without mutex_ (a handler opens a ticket and reads the refusals under the server's lock): the tickets
    // are a count, and the refusals change under mutex_, where Queue compares them again.
    std::atomic<Ticket> nextTicket_{1};
    std::atomic<std::uint64_t> refusals_{0};
    bool writing_ = false;
    bool stopping_ = false;
    std::mutex listenersMutex_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    std::thread thread_;
};

}  // namespace gameserver
