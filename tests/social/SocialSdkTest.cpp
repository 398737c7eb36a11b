// The social client stand-in: initialisation, the dialog's outcomes, log-out, graph answers, and a token
// description that never carries the token string.

#include <gtest/gtest.h>

#include "platform/social/SocialSdk.h"

namespace {

using social::SocialSdk;

// The client keeps its state in statics, so it is reset on both sides of each test. Otherwise a
// session, an issued token or a prepared graph answer would reach the next test.
class SocialSdkTest : public ::testing::Test {
protected:
    void SetUp() override { SocialSdk::Reset(); }
    void TearDown() override { SocialSdk::Reset(); }
};

TEST_F(SocialSdkTest, NothingIsLoggedInBeforeInitialisation) {
    // The session is set before initialisation and must stay hidden, yet it is kept: once Init
    // completes, the same session counts as logged in without a dialog.
    SocialSdk::SetSession(true, std::make_shared<social::AccessToken>());
    EXPECT_FALSE(SocialSdk::IsLoggedIn());
    EXPECT_EQ(SocialSdk::CurrentAccessToken(), nullptr);
    // Makes Init return without completing, so the client stays uninitialised and a second Init
    // can still succeed.
    SocialSdk::SetInitCompletes(false);
    SocialSdk::Init({}, {});
    EXPECT_FALSE(SocialSdk::IsInitialized());
    SocialSdk::SetInitCompletes(true);
    bool completed = false;
    SocialSdk::Init([&] { completed = true; }, {});
    // Nothing is stepped or awaited in between, so the completion callback has to run inside Init.
    EXPECT_TRUE(completed);
    EXPECT_TRUE(SocialSdk::IsLoggedIn());
}

TEST_F(SocialSdkTest, TheDialogLogsInOnlyOnASuccessWithAToken) {
    SocialSdk::Init({}, {});
    struct Case {
        bool cancelled;
        std::optional<std::string> error;
        bool token;
        // In order: cancelled, failed with an error, finished without a token, and a plain
        // success. The first two carry a token as well, to show that its presence alone does not
        // log anyone in.
        bool loggedIn;
    } cases[] = {{true, std::nullopt, true, false},
                 {false, "denied", true, false},
                 {false, std::nullopt, false, false},
                 {false, std::nullopt, true, true}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own token string, token-1 to token-4, so an owner found for one
        // cannot come from another.
        const std::string tokenString = "token-" + std::to_string(++n);
        SocialSdk::LogOut();
        std::shared_ptr<social::LoginResult> seen;
        SocialSdk::LogInWithReadPermissions({"email"}, [&](std::shared_ptr<social::LoginResult> r) { seen = r; });
        EXPECT_TRUE(SocialSdk::IsLoginDialogOpen());
        auto result = std::make_shared<social::LoginResult>();
        result->Cancelled = c.cancelled;
        result->Error = c.error;
        if (c.token) {
            result->AccessToken = std::make_shared<social::AccessToken>();
            result->AccessToken->TokenString = tokenString;
            result->AccessToken->UserId = "u" + std::to_string(n);
        }
        SocialSdk::CompleteLogin(result);
        EXPECT_FALSE(SocialSdk::IsLoginDialogOpen());
        // Compares pointers: the callback receives the very result passed to CompleteLogin, for
        // failed and cancelled logins too.
        EXPECT_EQ(seen, result);
        EXPECT_EQ(SocialSdk::IsLoggedIn(), c.loggedIn);
        // The network stands behind the token of a completed login only.
        EXPECT_EQ(SocialSdk::TokenOwner(tokenString),
                  c.loggedIn ? std::optional<std::string>("u" + std::to_string(n)) : std::nullopt);
    }
    SocialSdk::LogOut();  // a log-out leaves the issued token valid, as the network does
    EXPECT_EQ(SocialSdk::TokenOwner("token-4"), "u4");
    SocialSdk::Reset();
    EXPECT_EQ(SocialSdk::TokenOwner("token-4"), std::nullopt);
}

TEST_F(SocialSdkTest, GraphRequestsAnswerByPathAndUnknownPathsFail) {
    social::GraphResult me;
    me.ResultDictionary = std::map<std::string, std::string>{{"name", "Ana"}};
    SocialSdk::SetGraphResult("/me", me);
    std::shared_ptr<social::GraphResult> seen;
    // The answer was stored under "/me", so finding it here shows that the query after the
    // question mark plays no part in the match.
    SocialSdk::API("/me?fields=id", social::HttpMethod::GET, [&](auto r) { seen = r; });
    ASSERT_TRUE(seen && seen->ResultDictionary);
    EXPECT_EQ(seen->ResultDictionary->at("name"), "Ana");
    // No answer was set for this path, so the result carries an error. The request is still
    // recorded, which makes two below.
    SocialSdk::API("/feed", social::HttpMethod::POST, [&](auto r) { seen = r; });
    EXPECT_TRUE(seen->Error.has_value());
    EXPECT_EQ(SocialSdk::GraphRequests().size(), 2u);
}

TEST_F(SocialSdkTest, ATokenDescriptionLeavesTheTokenOut) {
    social::AccessToken token;
    token.TokenString = "very-secret";
    token.UserId = "9";
    token.Permissions = {"email", "public_profile"};
    // The whole text is compared, so the token string appearing anywhere in it would fail the
    // test.
    EXPECT_EQ(token.ToString(), "AccessToken(UserId=9, Permissions=[email, public_profile])");
}

}  // namespace
