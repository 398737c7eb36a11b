/*
 * Two passes use the same search for the longest unused connection: first over those not logged
 * in, then, when there are none, over those at the most crowded addresses.
 */
#include "tools/gameserver/Eviction.h"

#include <map>

namespace gameserver {

std::optional<Eviction::Choice> Eviction::Choose(const std::vector<Candidate>& connections) {
    const auto idlest = [&](auto&& eligible) {
        const Candidate* chosen = nullptr;
        for (const auto& c : connections) {
            // The strict comparison keeps the earlier entry on a tie.
            if (eligible(c) && (!chosen || c.LastUsed < chosen->LastUsed)) chosen = &c;
        }
        return chosen;
    };
    if (const auto* c = idlest([](const Candidate& c) { return !c.LoggedIn; })) {
        return Choice{c->Id, "the server is full and it had not logged in"};
    }
    std::map<std::string, std::size_t> held;
    std::size_t most = 0;
    // The running count peaks at each address's total: addresses A, B, A give 1, 1, 2, so most is
    // 2.
    for (const auto& c : connections) most = std::max(most, ++held[c.Address]);
    if (most < 2) return std::nullopt;
    if (const auto* c = idlest([&](const Candidate& c) { return held[c.Address] == most; })) {
        return Choice{c->Id,
                      "the server is full and its address holds the most connections (" + std::to_string(most) + ")"};
    }
    return std::nullopt;
}

}  // namespace gameserver
