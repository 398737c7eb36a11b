#pragma once
// How many new guest accounts each address may make: at most `most` at once, given back one at a time over the
// window (`most` in a whole window), so that one address cannot fill the player store with accounts while a
// household behind one address still makes its few. Safe to use from any thread (the logins of several io
// threads).

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gameserver {

class NewGuests {
public:
    using Clock = std::chrono::steady_clock;

    // `most` 0: no limit.
    NewGuests(std::size_t most, Clock::duration window) : most_(most), window_(window) {}

    // Counts a new guest of the address at `now`; false (nothing counted) when the address has had its share.
    bool Admit(const std::string& address, Clock::time_point now);
    // The addresses whose share is partly used (the others are forgotten).
    std::size_t Tracked() const;

    // The table is swept of the addresses whose share is whole again once it holds this many.
    static constexpr std::size_t SweepAbove = 4096;

private:
    struct Share {
        double left = 0;
        Clock::time_point at;
    };
    // The share of `share` at `now`, grown by what the time since gave back.
    double LeftAt(const Share& share, Clock::time_point now) const;

    const std::size_t most_;
    const Clock::duration window_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Share> shares_;
};

}  // namespace gameserver
