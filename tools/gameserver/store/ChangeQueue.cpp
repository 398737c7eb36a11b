#include "tools/gameserver/store/ChangeQueue.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "tools/gameserver/store/GroupCommit.h"

namespace gameserver {

namespace {

// The queue whose writer this thread's batches wake later (ChangeQueue::WakeLater), and whether one is owed.
struct LaterWake {
    ChangeQueue* queue = nullptr;
    bool owed = false;
};
thread_local LaterWake laterWake;

}  // namespace

ChangeQueue::WakeLater::WakeLater(ChangeQueue* queue) : queue_(queue) {
    if (queue_ == nullptr || laterWake.queue == queue_) {
        queue_ = nullptr;
        return;
    }
    outer_ = laterWake.queue;
    outerOwed_ = laterWake.owed;
    laterWake = {queue, false};
}

ChangeQueue::WakeLater::~WakeLater() {
    if (queue_ == nullptr) return;
    queue_->PayOwedWake();
    laterWake = {outer_, outerOwed_};
}

void ChangeQueue::PayOwedWake() {
    if (laterWake.queue != this || !laterWake.owed) return;
    laterWake.owed = false;
    queued_.notify_one();
}

ChangeQueue::ChangeQueue(Write write, GroupCommit* commits)
    : write_(std::move(write)), commits_(commits), thread_([this] { Run(); }) {}

ChangeQueue::~ChangeQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    thread_.join();
}

ChangeQueue::Ticket ChangeQueue::Open() { return nextTicket_.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t ChangeQueue::Refusals() const { return refusals_.load(std::memory_order_acquire); }

bool ChangeQueue::Queue(Batch batch, std::uint64_t refusals) {
    {
        std::lock_guard lock(mutex_);
        if (refusals != refusals_.load(std::memory_order_relaxed)) return false;
        batch.owner = std::this_thread::get_id();
        queue_.push_back(std::move(batch));
    }
    if (laterWake.queue == this) {
        laterWake.owed = true;
    } else {
        queued_.notify_one();
    }
    return true;
}

void ChangeQueue::Drain() {
    PayOwedWake();
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [&] { return queue_.empty() && !writing_; });
}

void ChangeQueue::LetGo() {
    // Its room is kept for the next time: only the batches' own memory goes.
    thread_local std::vector<Batch> letGo;
    if (spentCount_.load(std::memory_order_relaxed) == 0) return;
    {
        std::lock_guard lock(mutex_);
        const auto me = std::this_thread::get_id();
        for (auto& [owner, batches] : spent_) {
            if (owner != me || batches.empty()) continue;
            spentCount_.fetch_sub(batches.size(), std::memory_order_relaxed);
            letGo.swap(batches);
            break;
        }
    }
    letGo.clear();
}

int ChangeQueue::Listen(Listener listener) {
    std::lock_guard lock(listenersMutex_);
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void ChangeQueue::Unlisten(int id) {
    std::lock_guard lock(listenersMutex_);
    std::erase_if(listeners_, [id](const auto& listener) { return listener.first == id; });
}

void ChangeQueue::Forget() {
    std::lock_guard lock(listenersMutex_);
    for (const auto& [id, listener] : listeners_)
        if (listener.forget) listener.forget();
}

void ChangeQueue::Tell(Ticket ticket, bool stored) {
    std::lock_guard lock(listenersMutex_);
    for (const auto& [id, listener] : listeners_)
        if (listener.told) listener.told(ticket, stored);
}

void ChangeQueue::Run() {
    // The group's batches go to the threads that queued them (LetGo), and its room is handed back to the queue
    // with the next group. Batches none let go of are freed here, outside the lock.
    std::vector<Batch> group;
    std::vector<std::pair<std::thread::id, std::vector<Batch>>> unclaimed;
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        group.swap(queue_);
        writing_ = true;
        lock.unlock();
        // The group's commit wakes the sync thread once: with the Need of whoever waits for it (Told), not
        // first to linger and then again for the Need.
        std::optional<GroupCommit::Batch> together;
        if (commits_) together.emplace(*commits_);
        const std::size_t stored = std::min(write_(group), group.size());
        if (stored > 0) Tell(group[stored - 1].ticket, true);
        if (stored < group.size()) {
            // What the stores kept of the refused batches (and of those gathered on them) goes first; then the
            // batches queued meanwhile, decided on them too, are refused with them, and a batch still being
            // gathered is refused when it comes.
            Forget();
            lock.lock();
            refusals_.fetch_add(1, std::memory_order_release);
            std::move(queue_.begin(), queue_.end(), std::back_inserter(group));
            queue_.clear();
            lock.unlock();
            for (std::size_t i = stored; i < group.size(); ++i) Tell(group[i].ticket, false);
        }
        together.reset();
        lock.lock();
        for (auto& batch : group) {
            auto mine = std::find_if(spent_.begin(), spent_.end(),
                                     [&](const auto& spent) { return spent.first == batch.owner; });
            if (mine == spent_.end()) mine = spent_.insert(spent_.end(), {batch.owner, {}});
            mine->second.push_back(std::move(batch));
        }
        spentCount_.fetch_add(group.size(), std::memory_order_relaxed);
        group.clear();
        if (spentCount_.load(std::memory_order_relaxed) > MostSpent) {
            unclaimed.swap(spent_);
            spentCount_.store(0, std::memory_order_relaxed);
            lock.unlock();
            unclaimed.clear();
            lock.lock();
        }
        writing_ = false;
        if (queue_.empty()) drained_.notify_all();
    }
}

}  // namespace gameserver
