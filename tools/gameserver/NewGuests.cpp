/*
 * Limits new guests per address with a share that refills steadily, worked out from elapsed time
 * at each Admit rather than by a timer.
 */
#include "tools/gameserver/NewGuests.h"

#include <algorithm>

namespace gameserver {

double NewGuests::LeftAt(const Share& share, Clock::time_point now) const {
    const double most = static_cast<double>(most_);
    if (window_.count() <= 0) return most;
    const double since = std::chrono::duration<double>(now - share.at).count();
    const double window = std::chrono::duration<double>(window_).count();
    // With 5 per 10 seconds, an empty share holds 0 + 4 * 5 / 10 = 2 after 4 seconds. A `now`
    // before share.at counts as no time passed.
    return std::min(most, share.left + std::max(since, 0.0) * most / window);
}

bool NewGuests::Admit(const std::string& address, Clock::time_point now) {
    if (most_ == 0) return true;
    const std::lock_guard lock(mutex_);
    if (shares_.size() >= SweepAbove) {
        // Forgetting a whole share loses nothing, since a returning address starts with a whole
        // one.
        std::erase_if(shares_,
                      [&](const auto& entry) { return LeftAt(entry.second, now) >= static_cast<double>(most_); });
    }
    const auto [it, added] = shares_.try_emplace(address, Share{static_cast<double>(most_), now});
    Share& share = it->second;
    share.left = LeftAt(share, now);
    share.at = now;
    if (share.left < 1.0) return false;
    share.left -= 1.0;
    return true;
}

std::size_t NewGuests::Tracked() const {
    const std::lock_guard lock(mutex_);
    return shares_.size();
}

}  // namespace gameserver
