// The tokens that resume sessions: hex of the generator's bytes, each drawn once, on every thread, across the
// draws that refill a thread's bytes.

#include "tools/gameserver/SessionToken.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using gameserver::SessionToken;

// Three draws and a part of a fourth on one thread.
std::vector<std::string> Tokens() {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < 3 * SessionToken::DrawnTokens + 5; ++i) tokens.push_back(SessionToken::Make());
    return tokens;
}

TEST(SessionTokenTest, EveryTokenIsHexOfNewBytesOnEveryThread) {
    std::vector<std::string> here = Tokens();
    std::vector<std::string> there;
    std::thread other([&] { there = Tokens(); });
    other.join();
    std::set<std::string> seen;
    for (const auto* tokens : {&here, &there}) {
        for (const std::string& token : *tokens) {
            ASSERT_EQ(token.size(), 2 * SessionToken::Bytes);
            EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
            // A token of wiped bytes would be all zeros; a byte taken twice, a token seen before.
            EXPECT_NE(token, std::string(token.size(), '0'));
            EXPECT_TRUE(seen.insert(token).second) << "token handed out twice: " << token;
        }
    }
}

}  // namespace
