// The local server's named server lists and its scripted faults of the start-up (a login error, a broken
// encryption handshake), and what the client does with each.
#include <gtest/gtest.h>

#include <regex>

#include "NetTestSupport.h"
#include "app/replies/Svr_NetworkEventData.h"
#include "app/scenes/LoadingControllers.h"

namespace nettest {
namespace {

class StartupFaultsTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        events.clear();
        payloads.clear();
        logs.clear();
        ResetLoginScreens();
        Listen({"Svr_GetServerUrlPort", "LoadingLoginLost"});
        NetSettings::DefaultHost = "127.0.0.1";
    }
    void TearDown() override {
        NetTest::TearDown();
        ResetLoginScreens();
        LoadingControllers::IsLoading = false;
        LoadingControllers::LoadingType.clear();
    }
    void ConfigureServer(gameserver::ServerOptions& options) override { options.ServerListKind = listKind; }

    void Start() {
        client->LoginReq_Initial(false);
        client->Connection();
    }

    std::string listKind;
};

TEST_F(StartupFaultsTest, EachServedListKindChoosesItsServerOrTheDefault) {
    // port 0: the server's own game port (its list's entry), where the client logs in.
    struct Case {
        const char* kind;
        int port;
        int securePort;
        int weight;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"empty", 9872, 8442, 100, "the default server is used"},
        {"no-services", 9872, 8442, 100, "the default server is used"},
        {"not-json", 9872, 8442, 100, "Deserialize URL error"},
        {"one-weight-0", 0, 0, 0, "ServicesItems Count == 1 : url 127.0.0.1"},
        {"weights-0-0-5", 0, 0, 5, "ServicesItems Count == 3  index == 2 : url 127.0.0.1"},
        {"weights-0-0-0", 0, 0, 0, "ServicesItems Count == 3  index == 0 : url 127.0.0.1"},
    };
    for (const auto& c : cases) {
        TearDown();
        listKind = c.kind;
        SetUp();
        Start();
        ASSERT_TRUE(StepUntil([&] { return Count("Svr_GetServerUrlPort") == 1; })) << c.kind;
        const int port = c.port != 0 ? c.port : server->GamePort();
        const int securePort = c.securePort != 0 ? c.securePort : server->SecurePort();
        EXPECT_EQ(client->url, "127.0.0.1") << c.kind;
        EXPECT_EQ(client->portId, port) << c.kind;
        EXPECT_EQ(client->httpsPort, securePort) << c.kind;
        EXPECT_EQ(client->weight, c.weight) << c.kind;
        EXPECT_TRUE(Logged(c.logged)) << c.kind;
        // The default port may be anyone's: only a list naming this server is played on to the zone.
        if (c.port == 0) {
            EXPECT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; })) << c.kind;
        }
    }
}

TEST_F(StartupFaultsTest, ScriptedStartUpFaultsLeaveTheirBreadcrumbAndTheWatchdogShowsTheLoss) {
    // Each fault stops the chain at step 5 (connected) with its breadcrumb; the client tries nothing more, and the
    // reply watchdog armed before the login shows the lost-connection screen once its 15 s are over. (Silence and
    // a frame that is no message in place of the consent end only at the client's handshake time, in wall time.)
    struct Case {
        const char* name;
        const char* script;
        const char* suffix;
        const char* logged;
        std::size_t accounts;
    };
    const std::vector<Case> cases = {
        {"a login error", R"({"login": [[{"fault": "login-error", "code": 3, "error": "credential refused"}]]})",
         "_OnSfsLoginErr", "OnLOGIN_ERROR", 0},
        {"a broken TLS greeting", R"({"crypto": [[{"fault": "bad-handshake"}]]})", "_OnCryptoInitErr",
         "OnCryptoInit Faild : ", 0},
        {"a drop in place of the consent", R"({"crypto": [[{"fault": "drop"}]]})", "_OnCryptoInitErr",
         "OnCryptoInit Faild : ", 0},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        server->Script().LoadJson(c.script);
        Start();
        ASSERT_TRUE(StepUntil([&] { return MainController::GameStepMsg.ends_with(std::string(c.suffix) + "]"); }))
            << c.name << ": " << MainController::GameStepMsg;
        EXPECT_TRUE(std::regex_search(MainController::GameStepMsg,
                                      std::regex(R"(\[4-[0-9.]+\]\[5-[0-9.]+\]\[5-[0-9.]+_)" +
                                                 std::string(c.suffix).substr(1) + R"(\]$)")))
            << c.name << ": " << MainController::GameStepMsg;
        EXPECT_EQ(MainController::GameStep, 5) << c.name;
        EXPECT_TRUE(Logged(c.logged)) << c.name;
        EXPECT_FALSE(ClientBase::JoinZoneResp_N) << c.name;
        EXPECT_EQ(server->Players().Count(), c.accounts) << c.name;
        EXPECT_EQ(server->OnlinePlayers(), 0u) << c.name;
        EXPECT_EQ(Count("LoadingLoginLost"), 0u) << c.name;
        Frames(45 * 16);
        EXPECT_EQ(Count("LoadingLoginLost"), 1u) << c.name;
    }
}

TEST_F(StartupFaultsTest, AScriptedLoginErrorRefusesOneLoginAndTheNextPlaysOn) {
    server->Script().LoadJson(R"({"login": [[{"fault": "login-error"}]]})");
    Start();
    ASSERT_TRUE(StepUntil([] { return MainController::GameStepMsg.ends_with("_OnSfsLoginErr]"); }));
    EXPECT_EQ(server->Script().Pending("login"), 0u);
    client->UnIntial();
    client->Intial();
    Start();
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; })) << MainController::GameStepMsg;
    EXPECT_EQ(server->Players().Count(), 1u);
}

}  // namespace
}  // namespace nettest
