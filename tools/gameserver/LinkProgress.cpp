#include "tools/gameserver/LinkProgress.h"

namespace gameserver {

bool LinkProgress::Wakes(const Entry& changed) const {
    if (changeWaiters_ > 0) return true;
    const auto [from, to] = servedWaiters_.equal_range(changed.port);
    for (auto it = from; it != to; ++it)
        if (!changed.counts.Owes(it->second, changed.counts.messagesSent)) return true;
    return false;
}

template <class Change>
void LinkProgress::Update(int linkId, Change change) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        const auto it = links_.find(linkId);
        if (it == links_.end()) return;
        change(it->second.counts);
        ++changes_;
        wake = Wakes(it->second);
    }
    if (wake) changed_.notify_all();
}

void LinkProgress::Open(int linkId, int port) {
    {
        std::lock_guard lock(mutex_);
        links_[linkId] = Entry{port, {}};
        ++changes_;
    }
    changed_.notify_all();
}

void LinkProgress::Close(int linkId) {
    {
        std::lock_guard lock(mutex_);
        if (links_.erase(linkId) == 0) return;
        ++changes_;
    }
    changed_.notify_all();
}

void LinkProgress::Read(int linkId) {
    Update(linkId, [](Counts& c) { ++c.requestsRead; });
}

void LinkProgress::Done(int linkId) {
    Update(linkId, [](Counts& c) { c.requestsDone = c.requestsRead; });
}

void LinkProgress::Sent(int linkId) {
    Update(linkId, [](Counts& c) { ++c.messagesSent; });
}

void LinkProgress::Held(int linkId, std::size_t held) {
    Update(linkId, [held](Counts& c) { c.messagesHeld = held; });
}

std::optional<LinkProgress::Counts> LinkProgress::Of(int peerPort) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, entry] : links_) {
        if (entry.port == peerPort) return entry.counts;
    }
    return std::nullopt;
}

void LinkProgress::WaitForChange(std::chrono::steady_clock::duration timeout) const {
    std::unique_lock lock(mutex_);
    const auto seen = changes_;
    ++changeWaiters_;
    changed_.wait_for(lock, timeout, [&] { return changes_ != seen; });
    --changeWaiters_;
}

void LinkProgress::WaitUntilServed(int peerPort, std::uint64_t framesSent,
                                   std::chrono::steady_clock::duration timeout) const {
    std::unique_lock lock(mutex_);
    const auto served = [&] {
        for (const auto& [id, entry] : links_) {
            if (entry.port == peerPort) return !entry.counts.Owes(framesSent, entry.counts.messagesSent);
        }
        return true;
    };
    const auto waiting = servedWaiters_.emplace(peerPort, framesSent);
    changed_.wait_for(lock, timeout, served);
    servedWaiters_.erase(waiting);
}

std::size_t LinkProgress::WaitingUntilServed() const {
    std::lock_guard lock(mutex_);
    return servedWaiters_.size();
}

}  // namespace gameserver
