#pragma once
// The connection a full server closes to make room for a new one: one that has not logged in (the idlest of
// them), else one from the addresses holding the most connections (the idlest of those), so that a crowd of
// connections from a few addresses cannot push off a logged-in player who is only watching. When every
// connection left is a logged-in player's, each from an address of its own, none is closed and the new one is
// refused.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class Eviction {
public:
    struct Candidate {
        int Id = 0;
        std::string Address;
        bool LoggedIn = false;
        // The last message that was more than a heartbeat (Link::lastUsed).
        std::chrono::steady_clock::time_point LastUsed;
    };
    struct Choice {
        int Id = 0;
        // Why it goes, for the log.
        std::string Why;
    };

    static std::optional<Choice> Choose(const std::vector<Candidate>& connections);
};

}  // namespace gameserver
