// The social-network login of LoginManager with the social client stand-in: a kept session, a session without
// a token, the login dialog's cancel and success, the profile request, and the fallbacks to the guest login.

#include <gmock/gmock.h>

#include "NetTestSupport.h"
#include "net/LoginManager.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/resources/Texture2D.h"
#include "platform/social/SocialSdk.h"

namespace nettest {
namespace {

constexpr const char* kToken = "EAAB-secret-token-42";

std::shared_ptr<social::AccessToken> Token(const std::string& userId) {
    auto token = std::make_shared<social::AccessToken>();
    token->TokenString = kToken;
    token->UserId = userId;
    token->Permissions = {"public_profile", "email"};
    return token;
}

social::GraphResult Profile(std::map<std::string, std::string> fields) {
    social::GraphResult result;
    result.ResultDictionary = std::move(fields);
    result.RawResult = "{}";
    return result;
}

class SocialLoginTest : public NetTest {
protected:
    // The server asks the social network about the token as a real one would; the tokens it asked about are kept.
    void ConfigureServer(gameserver::ServerOptions& options) override {
        options.SocialTokenCheck = [tokens = checkedTokens](const std::string& token) {
            std::lock_guard lock(tokens->mutex);
            tokens->list.push_back(token);
            return social::SocialSdk::TokenOwner(token);
        };
    }
    std::vector<std::string> CheckedTokens() const {
        std::lock_guard lock(checkedTokens->mutex);
        return checkedTokens->list;
    }

    void SetUp() override {
        NetTest::SetUp();
        social::SocialSdk::Reset();
        LoginManager::FacebookAvatarMe.reset();
        LoginManager::FB_IsGetPublicAction = false;
        login = engine::GameObject::Create("Login")->AddComponent<LoginManager>();
        Frames(1);
    }
    void TearDown() override {
        NetTest::TearDown();
        social::SocialSdk::Reset();
    }

    void StartSocialLogin() {
        ClientBase::IsFacebookLogin = true;
        login->Login(false);
    }
    // Steps until the social client shows its login dialog (or the frames run out).
    bool StepUntilDialogOpen() {
        for (int i = 0; i < 30 && !social::SocialSdk::IsLoginDialogOpen(); ++i) Frames(1);
        return social::SocialSdk::IsLoginDialogOpen();
    }
    // The player closes the open login dialog without logging in.
    static void CancelDialog() {
        auto cancelled = std::make_shared<social::LoginResult>();
        cancelled->Cancelled = true;
        social::SocialSdk::CompleteLogin(cancelled);
    }
    // The player logs in through the open dialog as userId.
    static void AcceptDialog(const std::string& userId) {
        auto success = std::make_shared<social::LoginResult>();
        success->ResultDictionary = std::map<std::string, std::string>{{"user_id", userId}};
        success->AccessToken = Token(userId);
        social::SocialSdk::CompleteLogin(success);
    }
    // Steps until the connect sequence has filled the login request (or the frames run out).
    bool StepUntilLoginRequest(int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (ClientBase::LoginReq_N) return true;
        }
        return false;
    }
    bool TokenLogged() const {
        for (const auto& line : logs) {
            if (line.find(kToken) != std::string::npos) return true;
        }
        return false;
    }

    struct Tokens {
        std::mutex mutex;
        std::vector<std::string> list;
    };
    std::shared_ptr<Tokens> checkedTokens = std::make_shared<Tokens>();
    LoginManager* login = nullptr;
};

TEST_F(SocialLoginTest, AKeptSessionLogsInWithoutADialogAndSendsTheSocialIdentity) {
    social::SocialSdk::SetSession(true, Token("1001"));
    social::SocialSdk::SetGraphResult("/me", Profile({{"id", "1001"}, {"name", "Ana"}, {"email", "ana@example.com"}}));
    StartSocialLogin();

    ASSERT_TRUE(StepUntilLoginRequest());
    EXPECT_FALSE(social::SocialSdk::IsLoginDialogOpen());
    EXPECT_TRUE(social::SocialSdk::RequestedPermissions().empty());
    ASSERT_EQ(social::SocialSdk::GraphRequests().size(), 1u);
    EXPECT_EQ(social::SocialSdk::GraphRequests()[0].first,
              "/me?fields=id,name,email,first_name,last_name,languages,gender");
    EXPECT_EQ(ClientBase::LoginReq_N->user_type, 1);
    EXPECT_EQ(ClientBase::LoginReq_N->sns_user_id, "1001");
    EXPECT_EQ(ClientBase::LoginReq_N->name, "Ana");
    EXPECT_EQ(ClientBase::LoginReq_N->email, "ana@example.com");
    EXPECT_EQ(ClientBase::LoginReq_N->avatar, "https://graph.facebook.com/1001/picture?type=normal");
    EXPECT_TRUE(ClientBase::IsFacebookLogin);
    EXPECT_FALSE(LoginManager::FB_IsLoginStart);
    EXPECT_EQ(LoginManager::FB_LoginAccessToken(), kToken);
    // The token stays with the social client: not in the record, not in the log.
    EXPECT_NE(UserModel::Instance()->FacebookAccessToken.value_or(""), kToken);
    EXPECT_FALSE(TokenLogged());
    EXPECT_TRUE(Logged("FB.IsLoggedIn True CurrentAccessToken AccessToken(UserId=1001") ||
                Logged("CurrentAccessToken AccessToken(UserId=1001"));

    // The server logs the player in once the network has told it the token is 1001's.
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; }));
    EXPECT_THAT(CheckedTokens(), ::testing::ElementsAre(kToken));
    EXPECT_FALSE(TokenLogged());
}

TEST_F(SocialLoginTest, ASessionWithoutATokenIsLoggedOutAndFallsBackToGuest) {
    social::SocialSdk::SetSession(true, nullptr);
    StartSocialLogin();

    ASSERT_TRUE(StepUntilLoginRequest());
    EXPECT_FALSE(social::SocialSdk::IsLoggedIn());
    EXPECT_FALSE(social::SocialSdk::IsLoginDialogOpen());
    EXPECT_FALSE(ClientBase::IsFacebookLogin);
    EXPECT_EQ(ClientBase::LoginReq_N->user_type, 0);
    EXPECT_TRUE(ClientBase::LoginReq_N->sns_user_id.empty());
    EXPECT_TRUE(Logged("LoginManager: FB_LoginOut()."));
}

TEST_F(SocialLoginTest, ACancelledDialogFallsBackToGuestWithinTwoFrames) {
    Listen({"Svr_Receive"});
    StartSocialLogin();
    ASSERT_TRUE(StepUntilDialogOpen());
    EXPECT_THAT(social::SocialSdk::RequestedPermissions(), ::testing::ElementsAre("public_profile", "email"));
    Frames(5);  // the player looks at the dialog
    EXPECT_TRUE(LoginManager::FB_IsLoginStart);

    CancelDialog();
    EXPECT_TRUE(LoginManager::FB_IsLoginError);
    Frames(2);
    EXPECT_FALSE(LoginManager::FB_IsLoginStart);  // the guest routine has started
    ASSERT_TRUE(StepUntilLoginRequest());
    EXPECT_EQ(Count("Svr_Receive"), 1u);
    EXPECT_EQ(ClientBase::LoginReq_N->user_type, 0);
    EXPECT_EQ(UserModel::Instance()->FacebookLoginedUserId.value_or("x"), "");
    EXPECT_TRUE(Logged("OnFBLoginHandleResult Cancelled"));
}

TEST_F(SocialLoginTest, ASocialLoginRetriedAfterACancelledOneLogsInAsTheSocialUser) {
    StartSocialLogin();
    ASSERT_TRUE(StepUntilDialogOpen());
    CancelDialog();
    ASSERT_TRUE(StepUntilLoginRequest());
    ASSERT_EQ(ClientBase::LoginReq_N->user_type, 0);

    // The player tries the social login again and this time completes the dialog.
    ClientBase::LoginReq_N.reset();
    social::SocialSdk::SetGraphResult("/me", Profile({{"id", "88"}, {"name", "Di"}}));
    StartSocialLogin();
    ASSERT_TRUE(StepUntilDialogOpen());
    EXPECT_FALSE(LoginManager::FB_IsLoginError);
    AcceptDialog("88");

    ASSERT_TRUE(StepUntilLoginRequest());
    EXPECT_EQ(ClientBase::LoginReq_N->user_type, 1);
    EXPECT_EQ(ClientBase::LoginReq_N->sns_user_id, "88");
    EXPECT_TRUE(ClientBase::IsFacebookLogin);
    // The retried login carries the new token, and the server logs the player in once it has checked it.
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; }));
    EXPECT_THAT(CheckedTokens(), ::testing::ElementsAre(kToken));
    EXPECT_FALSE(TokenLogged());
}

TEST_F(SocialLoginTest, ADialogLoginWithoutEmailStoresAnEmptyEmail) {
    social::SocialSdk::SetGraphResult("/me", Profile({{"id", "77"}, {"name", "Bo"}}));
    StartSocialLogin();
    ASSERT_TRUE(StepUntilDialogOpen());
    AcceptDialog("77");

    ASSERT_TRUE(StepUntilLoginRequest());
    EXPECT_EQ(ClientBase::LoginReq_N->user_type, 1);
    EXPECT_EQ(ClientBase::LoginReq_N->sns_user_id, "77");
    ASSERT_TRUE(UserModel::Instance()->FacebookEmail.has_value());
    EXPECT_EQ(*UserModel::Instance()->FacebookEmail, "");
    EXPECT_FALSE(TokenLogged());
}

TEST_F(SocialLoginTest, AFailedProfileRequestLogsOutAndFallsBackToGuest) {
    social::SocialSdk::SetSession(true, Token("5"));  // no "/me" answer set: the request fails
    StartSocialLogin();

    ASSERT_TRUE(StepUntilLoginRequest());
    EXPECT_TRUE(Logged("IsFBProfileError"));
    EXPECT_FALSE(social::SocialSdk::IsLoggedIn());
    EXPECT_EQ(ClientBase::LoginReq_N->user_type, 0);
}

TEST_F(SocialLoginTest, ForgettingTheSocialIdentityDropsThePictureAndLogsOut) {
    // What a zone reply naming a social id asks of the login manager.
    social::SocialSdk::SetSession(true, Token("1001"));
    social::SocialSdk::Init(nullptr, nullptr);
    LoginManager::FacebookAvatarMe = std::make_shared<engine::Texture2D>(2, 2);
    ServiceSlot<ILoginService>::Get().FacebookLogOut();
    EXPECT_EQ(LoginManager::FacebookAvatarMe, nullptr);
    EXPECT_FALSE(social::SocialSdk::IsLoggedIn());
    EXPECT_TRUE(Logged("LoginManager: FB_LoginOut()."));
}

TEST_F(SocialLoginTest, ThePictureAddressFollowsTheGraphHostSetting) {
    NetSettings::SocialGraphHost = "https://graph.example";
    social::SocialSdk::SetSession(true, Token("31"));
    social::SocialSdk::SetGraphResult("/me", Profile({{"id", "31"}, {"name", "Cy"}}));
    StartSocialLogin();
    ASSERT_TRUE(StepUntilLoginRequest());
    EXPECT_EQ(UserModel::Instance()->FacebookAvaterUrl, "https://graph.example/31/picture?type=normal");
}

TEST_F(SocialLoginTest, TheProfilePictureIsFetchedOnlyOverHttps) {
    UserModel::Instance()->FacebookAvaterUrl = "http://198.51.100.1/picture.png";
    login->FBUserInfo_Avater();
    Frames(3);
    EXPECT_TRUE(Logged("the picture address is not https"));
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0);
    EXPECT_EQ(LoginManager::FacebookAvatarMe, nullptr);
}

}  // namespace
}  // namespace nettest
