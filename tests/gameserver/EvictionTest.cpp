// The connection a full server closes for a new one: not-logged-in connections first, then those of the
// addresses holding the most, each time the idlest; a logged-in player alone on an address, however idle, stays.

#include "tools/gameserver/Eviction.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using gameserver::Eviction;

struct Connection {
    const char* address;
    bool loggedIn;
    int idleSeconds;  // since its last message other than a heartbeat
};

struct Case {
    const char* what;
    std::vector<Connection> connections;
    std::optional<int> closed;  // the index of the connection closed; none when the new one is refused
};

TEST(EvictionTest, ChoosesTheConnectionToClose) {
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"a not-logged-in connection goes before an idler logged-in player",
         {{"10.0.0.1", true, 900}, {"10.0.0.2", false, 5}, {"10.0.0.2", true, 800}},
         1},
        {"the idlest of the not-logged-in ones",
         {{"10.0.0.1", false, 10}, {"10.0.0.2", false, 30}, {"10.0.0.3", true, 90}},
         1},
        {"a watching player keeps its place: the crowded address's idlest goes",
         {{"10.0.0.1", true, 900},
          {"10.0.0.2", true, 5},
          {"10.0.0.2", true, 20},
          {"10.0.0.2", true, 10},
          {"10.0.0.3", true, 100},
          {"10.0.0.3", true, 200}},
         2},
        {"addresses tied for the most: the idlest of both",
         {{"10.0.0.1", true, 900},
          {"10.0.0.2", true, 5},
          {"10.0.0.2", true, 20},
          {"10.0.0.3", true, 30},
          {"10.0.0.3", true, 1}},
         3},
        {"one address holds every connection: its idlest", {{"10.0.0.1", true, 3}, {"10.0.0.1", true, 4}}, 1},
        {"each player alone on an address: none goes",
         {{"10.0.0.1", true, 900}, {"10.0.0.2", true, 800}, {"10.0.0.3", true, 1}},
         std::nullopt},
    };
    const auto now = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Eviction::Candidate> candidates;
        for (std::size_t i = 0; i < c.connections.size(); ++i) {
            const auto& connection = c.connections[i];
            candidates.push_back({static_cast<int>(100 + i), connection.address, connection.loggedIn,
                                  now - std::chrono::seconds(connection.idleSeconds)});
        }
        const auto chosen = Eviction::Choose(candidates);
        ASSERT_EQ(chosen.has_value(), c.closed.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->Id, 100 + *c.closed);
            EXPECT_FALSE(chosen->Why.empty());
        }
    }
}

}  // namespace
