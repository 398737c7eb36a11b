/*
 * Counts each connection's requests and messages in a tally of its own and wakes the threads that
 * wait on those counts. A change goes into the tally first, then looks for waiters, and only if
 * there are some takes the shared lock to decide whether to notify. Waiters count themselves first
 * and then read the tallies, so one side always sees the other.
 */
#include "tools/gameserver/LinkProgress.h"

namespace gameserver {

LinkProgress::Counts LinkProgress::Tally::Now() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

bool LinkProgress::Wakes(const Tally& changed) const {
    if (changeWaiters_ > 0) return true;
    const auto [from, to] = servedWaiters_.equal_range(changed.port_);
    if (from == to) return false;
    const Counts counts = changed.Now();
    for (auto it = from; it != to; ++it)
        if (!counts.Owes(it->second, counts.messagesSent)) return true;
    return false;
}

template <class Change>
void LinkProgress::Update(Tally* tally, Change change) {
    if (tally == nullptr) return;
    {
        // Released before mutex_ is taken below, because Wakes locks the tally again under mutex_;
        // still holding it there would deadlock.
        std::lock_guard lock(tally->mutex_);
        change(tally->counts_);
    }
    // Nobody waits: nothing to tell, and no lock shared with the other connections taken.
    if (waiters_.load() == 0) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        ++changes_;
        wake = Wakes(*tally);
    }
    if (wake) changed_.notify_all();
}

std::shared_ptr<LinkProgress::Tally> LinkProgress::Open(int linkId, int port) {
    auto tally = std::make_shared<Tally>(port);
    {
        std::lock_guard lock(mutex_);
        links_[linkId] = tally;
        ++changes_;
    }
    changed_.notify_all();
    return tally;
}

void LinkProgress::Close(int linkId) {
    {
        std::lock_guard lock(mutex_);
        // Only the table's share of the tally goes; a connection that keeps its pointer can still
        // count on it.
        if (links_.erase(linkId) == 0) return;
        ++changes_;
    }
    changed_.notify_all();
}

void LinkProgress::Read(Tally* tally) {
    Update(tally, [](Counts& c) { ++c.requestsRead; });
}

void LinkProgress::Done(Tally* tally) {
    // Catches up with everything read: with 3 read and 1 done, one call makes it 3.
    Update(tally, [](Counts& c) { c.requestsDone = c.requestsRead; });
}

void LinkProgress::Sent(Tally* tally) {
    Update(tally, [](Counts& c) { ++c.messagesSent; });
}

void LinkProgress::Held(Tally* tally, std::size_t held) {
    Update(tally, [held](Counts& c) { c.messagesHeld = held; });
}

std::optional<LinkProgress::Counts> LinkProgress::Of(int peerPort) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, tally] : links_) {
        if (tally->port_ == peerPort) return tally->Now();
    }
    return std::nullopt;
}

void LinkProgress::WaitForChange(std::chrono::steady_clock::duration timeout) const {
    std::unique_lock lock(mutex_);
    // Counted before the counts are looked at (Update looks at the waiters after it changed them).
    ++waiters_;
    ++changeWaiters_;
    // Taken under mutex_, which the wait releases only while sleeping, so a change counted after
    // this point ends the wait.
    const auto seen = changes_;
    changed_.wait_for(lock, timeout, [&] { return changes_ != seen; });
    --changeWaiters_;
    --waiters_;
}

void LinkProgress::WaitUntilServed(int peerPort, std::uint64_t framesSent,
                                   std::chrono::steady_clock::duration timeout) const {
    std::unique_lock lock(mutex_);
    // Entered before the first look at the counts, so that Wakes finds it. The iterator later
    // removes just this entry, even if another caller waits with the same port and count.
    const auto waiting = servedWaiters_.emplace(peerPort, framesSent);
    ++waiters_;
    const auto served = [&] {
        for (const auto& [id, tally] : links_) {
            if (tally->port_ != peerPort) continue;
            const Counts counts = tally->Now();
            return !counts.Owes(framesSent, counts.messagesSent);
        }
        // No open connection from that port counts as served, so a close ends the wait early.
        return true;
    };
    changed_.wait_for(lock, timeout, served);
    --waiters_;
    servedWaiters_.erase(waiting);
}

std::size_t LinkProgress::WaitingUntilServed() const {
    std::lock_guard lock(mutex_);
    return servedWaiters_.size();
}

}  // namespace gameserver
