// The start-up fetches against the local server: the configuration download and its retries, the update gate,
// the server list with the weighted choice, and the fall-back to the default server.

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "NetTestSupport.h"
#include "app/payloads/StartupStepEventData.h"
#include "app/replies/Svr_NetworkEventData.h"
#include "app/scenes/LoadingControllers.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/time/NetworkClock.h"
#include "platform/engine/time/Time.h"
#include "platform/https/HttpsRequest.h"

namespace nettest {
namespace {

// Builds one server entry as JSON text: Entry(1, 11, 0) names port 1, secure port 11 and weight 0.
// The numbers go in unchecked, which lets a row pass 70000 and see the client refuse it.
std::string Entry(int port, int securePort, int weight) {
    return "{\"host\":\"127.0.0.1\",\"sfsPort\":" + std::to_string(port) +
           ",\"sfsEncrypt\":\"tls\",\"wssPort\":" + std::to_string(securePort) +
           ",\"weight\":" + std::to_string(weight) + "}";
}

// The entries are pasted in as they stand, so they must already be JSON objects. The comma goes in
// front of an entry when its index is not 0, so one entry gets none and two entries get one
// between them.
std::string List(const std::vector<std::string>& entries) {
    std::string json = "{\"Gs\":[[\"a\",\"b\"]],\"Services\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) json += (i ? "," : "") + entries[i];
    return json + "]}";
}

// The values become XML attributes without escaping, so UpdateString has to stay free of quotes
// and angle brackets. The gate test expects the same text again at the end of the guide's
// parameters.
std::string UpdateConfig(int type, int version) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ConfigSetting>\n  <ClientUpdateConfig UpdateType=\"" +
           std::to_string(type) + "\" UpdateVersion=\"" + std::to_string(version) +
           "\" UpdateString=\"Version 4.48 is out\" />\n</ConfigSetting>\n";
}

// A certificate chain for another name than the address the client uses.
const gameserver::LocalPki& OtherNamePki() {
    // Generated on the first call and shared by later ones. The root text and pin a test hands to
    // the client therefore belong to the same chain the second server presents; a fresh chain per
    // call would not match.
    static const gameserver::LocalPki pki = gameserver::LocalPki::Generate({"other.example"}, {}, "Other name");
    return pki;
}

// A loopback port that takes connections and never says a word; counts the connections it took.
class SilentServer {
public:
    // Binds to port 0, so the system picks a free port and parallel runs do not collide. The
    // listener is made non-blocking last, which is what lets Connections() return when nobody is
    // waiting.
    SilentServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 64);
        // The chosen port is known only after the bind, so it is read back from the socket here;
        // the address struct still held port 0 before this call.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::fcntl(listener_, F_SETFL, O_NONBLOCK);
    }
    // Accepted connections stay open until this point. Closing one earlier would end the client's
    // wait with an error, and the server would no longer be silent.
    ~SilentServer() {
        for (const int peer : peers_) ::close(peer);
        ::close(listener_);
    }
    int Port() const { return port_; }
    // Takes the connections waiting; how many were taken so far.
    std::size_t Connections() {
        // Accepts until the queue is empty, when the non-blocking accept returns -1. The sockets
        // are kept in the list, so the result is a running total: one connection taken now still
        // counts as 1 on the next call.
        for (int peer; (peer = ::accept(listener_, nullptr, nullptr)) >= 0;) peers_.push_back(peer);
        return peers_.size();
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> peers_;
};

// A network clock that the test moves by hand.
double manualNetworkSeconds = 0;
// A plain function, so its address can be given to NetworkClock::SetSource. The variable it reads
// keeps its value from one test to the next in the same process, so tests add to it and rely on
// differences, not on a start at 0.
double ManualNetworkClock() { return manualNetworkSeconds; }

// Adds a second server beside the base fixture's one. The second server plays the host of the
// server list or configuration, while the base server remains the one a client can join.
class StartupTest : public NetTest {
protected:
    // Runs again for each row of the table tests, not just once per test. The records are emptied
    // after the base set-up, so counts such as Count(...) == 1 start from zero and do not include
    // what the set-up itself raised.
    void SetUp() override {
        NetTest::SetUp();
        events.clear();
        payloads.clear();
        logs.clear();
        ResetLoginScreens();
        Listen({"Svr_GetServerUrlPort", "Svr_Send", "Svr_Receive", "LoadingLoginLost"});
    }
    // The configuration instance and the loading flags are static and outlive the client, so they
    // are put back by hand. Otherwise the next row would begin with this one's configuration or
    // with the lost-connection screen still marked as showing.
    void TearDown() override {
        side.reset();
        NetTest::TearDown();
        ResetLoginScreens();
        ConfigSettingModel::instance = nullptr;
        LoadingControllers::IsLoading = false;
        LoadingControllers::LoadingType.clear();
    }

    // A second server whose HTTPS side serves the given server list and configuration.
    gameserver::GameServer& Side(std::optional<std::string> list, std::string config = "<ConfigSetting />",
                                 const gameserver::LocalPki& pki = loopback::MainPki()) {
        // An empty optional for the list makes a server without a list, which the configuration
        // tests use. The returned reference is owned by the fixture and ends with the next call of
        // Side or with TearDown, so it must not be kept across rows.
        auto options = loopback::Options(pki);
        options.ServerListJson = std::move(list);
        options.ConfigXml = std::move(config);
        side = std::make_unique<gameserver::GameServer>(options);
        side->Start();
        return *side;
    }
    // Addresses the server by number, not by name. That is why a certificate made out to
    // other.example does not fit this address.
    static std::string HttpsOf(const gameserver::GameServer& s) {
        return "https://127.0.0.1:" + std::to_string(s.SecurePort());
    }

    // Everything the start-up reads, such as ServerUrl, the configuration host, the pins and the
    // clock source, has to be set before this call. The start-up then advances as the test steps
    // frames.
    void Start() {
        client->LoginReq_Initial(false);
        client->Connection();
    }

    std::unique_ptr<gameserver::GameServer> side;
};

// Each row runs a whole start-up. The expected port shows where the choice came from: 1 is the
// first listed entry, while 9872 with 8442 means the list was rejected and the default server
// stands in.
TEST_F(StartupTest, TheServerListChoosesTheServerOrFallsBackToTheDefault) {
    struct Case {
        const char* name;
        std::optional<std::string> list;
        std::string host;
        int port;
        int securePort;
        const char* logged;
        // Runs once the second server is up and ServerUrl is set, but before the start-up, so it
        // can still change what the client trusts. It may be null.
        std::function<void(StartupTest&)> arrange;
    };
    const std::vector<Case> cases = {
        {"one entry of weight 0", List({Entry(1, 11, 0)}), "127.0.0.1", 1, 11,
         "ServicesItems Count == 1 : url 127.0.0.1 portId 1 httpsPort 11 weight 0", nullptr},
        {"all weights 0", List({Entry(1, 11, 0), Entry(2, 12, 0)}), "127.0.0.1", 1, 11, "index == 0", nullptr},
        {"an empty object", std::string("{}"), "127.0.0.1", 9872, 8442, "the default server is used", nullptr},
        {"an empty list", std::string("{\"Services\":[]}"), "127.0.0.1", 9872, 8442, "the default server is used",
         nullptr},
        {"not JSON", std::string("<html>busy</html>"), "127.0.0.1", 9872, 8442, "Deserialize URL error", nullptr},
        {"a port out of range", List({Entry(70000, 11, 5)}), "127.0.0.1", 9872, 8442, "outside 1 to 65535", nullptr},
        {"a chain without a pinned key", List({Entry(1, 11, 5)}), "127.0.0.1", 9872, 8442, "ValidCertificate Fail",
         [](StartupTest&) { PinAuthorities({std::string(64, '0')}); }},
        {"a certificate for another name", List({Entry(1, 11, 5)}), "127.0.0.1", 9872, 8442,
         "Connection ResponseCallback",
         [](StartupTest&) {
             // Trusts and pins the other authority, so the chain and the pin both pass and the
             // name is the one thing left to refuse. Without these two lines the row would fail on
             // trust instead and would not test the name.
             NetSettings::HttpsTrustedCaPem = OtherNamePki().RootPem;
             PinAuthorities({OtherNamePki().RootPin});
         }},
    };
    for (const auto& c : cases) {
        // The framework has already called SetUp before the body, so each row first takes down the
        // previous state and builds a new one. The last row is taken down by the framework.
        TearDown();
        SetUp();
        NetSettings::DefaultHost = "127.0.0.1";
        // The certificate is picked by the row's name: the words "another name" give the server
        // the foreign chain. Renaming that row would quietly give it the main chain and change
        // what it tests.
        const bool otherName = c.arrange != nullptr && std::string(c.name).find("another name") != std::string::npos;
        auto& lists = Side(c.list, "<ConfigSetting />", otherName ? OtherNamePki() : loopback::MainPki());
        client->ServerUrl = HttpsOf(lists) + "/svrconfig.json";
        if (c.arrange) c.arrange(*this);
        Start();
        // This event is awaited in the fall-back rows too: it announces the settled server,
        // whether listed or default.
        ASSERT_TRUE(StepUntil([&] { return Count("Svr_GetServerUrlPort") == 1; })) << c.name;
        EXPECT_EQ(client->url, c.host) << c.name;
        EXPECT_EQ(client->portId, c.port) << c.name;
        EXPECT_EQ(client->httpsPort, c.securePort) << c.name;
        // The payload is checked beside the client's own fields, since listeners take the address
        // from the event and both must name the same server.
        const auto network = PayloadOf<Svr_NetworkEventData>("Svr_GetServerUrlPort");
        ASSERT_TRUE(network) << c.name;
        EXPECT_EQ(network->Url, c.host);
        EXPECT_EQ(network->Port, c.port);
        EXPECT_TRUE(Logged(c.logged)) << c.name;
        // Step 4 is reached with the default server as well; a rejected list does not hold the
        // start-up back here.
        EXPECT_EQ(MainController::GameStep, 4) << c.name;
    }
}

TEST_F(StartupTest, WithItsServerNamedTheClientUsesThatServersListOnly) {
    // No default host stands in for the named server's list: the start-up stops at step 3, connects nowhere, and
    // says why; the watchdog armed at its start then shows the lost-connection screen.
    struct Case {
        const char* name;
        const char* path;
        std::optional<std::string> list;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"no list at the address", "/nothing.json", std::nullopt, "it could not be fetched"},
        {"an empty list", "/svrconfig.json", std::string("{\"Services\":[]}"), "it names no server"},
        {"not JSON", "/svrconfig.json", std::string("<html>busy</html>"), "it does not read"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // SetUp does not subscribe to this event, and the reason for the failure travels in its
        // payload.
        Listen({"StartupStep"});
        // This flag makes the difference from the fall-back test: the same empty list that leads
        // to port 9872 there must end the start-up here.
        NetSettings::ServerListOnly = true;
        auto& lists = Side(c.list);
        client->ServerUrl = HttpsOf(lists) + c.path;
        // Searches the recorded payloads for the final failure. Payloads of another type give null
        // in the cast and are skipped, and so are step events that are not final.
        const auto finalFailure = [&]() -> std::shared_ptr<StartupStepEventData> {
            for (const auto& p : payloads) {
                const auto s = std::dynamic_pointer_cast<StartupStepEventData>(p);
                if (s && s->IsFinal) return s;
            }
            return nullptr;
        };
        Start();
        ASSERT_TRUE(StepUntil([&] { return finalFailure() != nullptr; })) << c.name;
        const auto failed = finalFailure();
        ASSERT_NE(failed, nullptr) << c.name;
        EXPECT_EQ(failed->Step, 3) << c.name;
        EXPECT_NE(failed->FailureReason.value_or("").find(c.why), std::string::npos)
            << c.name << ": " << failed->FailureReason.value_or("");
        EXPECT_EQ(Count("Svr_GetServerUrlPort"), 0u) << c.name;
        EXPECT_FALSE(client->SocketClient->IsConnecting() || client->SocketClient->IsConnected()) << c.name;
        // The failed event names step 3, yet the counter stays below 3: a step that fails is
        // reported but not counted as reached.
        EXPECT_LT(MainController::GameStep, 3) << c.name;
        // 45 frames make one second, so this is 720 frames or 16 seconds, just past the 15 seconds
        // after which the watchdog shows the lost screen.
        Frames(45 * 16);
        EXPECT_EQ(Count("LoadingLoginLost"), 1u) << c.name;
    }
}

// Only the third entry carries the ports of the running server; the first two name ports 1 and 2.
// Joining a zone is therefore proof that the third was chosen and used.
TEST_F(StartupTest, WeightsZeroZeroFiveConnectToTheThirdEntry) {
    auto& lists = Side(List({Entry(1, 11, 0), Entry(2, 12, 0), Entry(server->GamePort(), server->SecurePort(), 5)}));
    client->ServerUrl = HttpsOf(lists) + "/svrconfig.json";
    Start();
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; }));
    EXPECT_EQ(client->portId, server->GamePort());
    EXPECT_EQ(client->weight, 5);
    // Steps 1 to 6 in order; step 3 carries no time.
    EXPECT_TRUE(
        std::regex_match(MainController::GameStepMsg,
                         std::regex(R"(\[1-[0-9.]+\]\[2-[0-9.]+\]\[3-\]\[4-[0-9.]+\]\[5-[0-9.]+\]\[6-[0-9.]+\])")))
        << MainController::GameStepMsg;

    // The running sums are 0, 0 and 5, so no draw may land on index 0 or 1. Repeating it 200 times
    // gives a wrong comparison at the edge of the range a chance to show.
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_EQ(ClientBase::ServicesItem_Random({{"a", 1, "", 1, 0}, {"b", 1, "", 1, 0}, {"c", 1, "", 1, 5}}), 2);
    }
}

TEST(ServicesItemRandom, DrawsByRunningSums) {
    using Item = ClientBase::ServicesItem;
    // An empty list also gives 0, the same value as the first entry, so a caller has to check for
    // entries before using the result as an index.
    EXPECT_EQ(ClientBase::ServicesItem_Random({}), 0);
    EXPECT_EQ(ClientBase::ServicesItem_Random({Item{"a", 1, "", 1, -3}, Item{"b", 1, "", 1, 2}}), 0);  // total < 1
    // A fixed seed makes the 4000 draws the same on each run, so the tolerance below cannot fail
    // now and then by chance.
    engine::Random::InitState(11);
    std::vector<int> hits(2);
    for (int draw = 0; draw < 4000; ++draw) {
        ++hits[static_cast<std::size_t>(
            ClientBase::ServicesItem_Random({Item{"a", 1, "", 1, 1}, Item{"b", 1, "", 1, 3}}))];
    }
    // The weights 1 and 3 give the second entry 3/4 of the draws, about 3000 of 4000. The
    // tolerance of 0.05 allows 200 either way.
    EXPECT_NEAR(hits[1] / 4000.0, 0.75, 0.05);
    // Weights whose sum leaves the 32-bit range still draw within the list.
    const auto big = ClientBase::ServicesItem_Random({Item{"a", 1, "", 1, INT32_MAX}, Item{"b", 1, "", 1, INT32_MAX}});
    // The sum is 4294967294, beyond a signed 32-bit integer. The draw is random, so either index
    // is right, and the check is that it stays inside the list.
    EXPECT_TRUE(big == 0 || big == 1);
}

TEST_F(StartupTest, TheDownloadedConfigurationComesIntoForceBeforeTheServerList) {
    auto& configs =
        Side(std::nullopt, "<ConfigSetting>\n  <ServerConfig ServerUpdateTip=\"12:00\" />\n</ConfigSetting>\n");
    NetSettings::ConfigSettingHost = HttpsOf(configs);
    // Cleared so that a true value later can come only from this start-up's download.
    ClientBase::IsConfigSettingSetFromNet = false;
    // Dropping the instance makes the next Instance() call load the built-in copy. That copy has a
    // SlotMachinesConfig and the served document does not, so the two can be told apart.
    ConfigSettingModel::instance = nullptr;
    ASSERT_TRUE(ConfigSettingModel::Instance()->SlotMachinesConfig);  // the built-in copy
    Start();
    // Step 2 is the moment to look: the downloaded values must already be readable, while the
    // count of 0 below shows that no server has been chosen yet.
    ASSERT_TRUE(StepUntil([] { return MainController::GameStep >= 2; }));
    EXPECT_TRUE(ClientBase::IsConfigSettingSetFromNet);
    ASSERT_TRUE(ConfigSettingModel::Instance()->ServerConfig);
    EXPECT_EQ(ConfigSettingModel::Instance()->ServerConfig->ServerUpdateTip, "12:00");
    EXPECT_EQ(Count("Svr_GetServerUrlPort"), 0u);
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; }));
}

TEST_F(StartupTest, AConfigurationThatDoesNotParseIsRetriedEverySixSecondsAndTheWatchdogShowsTheLostScreen) {
    // The text breaks off inside a tag. The transfer itself succeeds, so what fails is the
    // parsing, not the connection.
    auto& configs = Side(std::nullopt, "<ConfigSetting><ServerConfig");
    NetSettings::ConfigSettingHost = HttpsOf(configs);
    ClientBase::IsConfigSettingSetFromNet = false;
    ConfigSettingModel::instance = nullptr;
    // Kept to compare the pointer at the end: a refused download must leave this very object in
    // place, not one with equal contents.
    const auto builtIn = ConfigSettingModel::Instance();
    // Counts the log lines of refused documents, which makes it a count of completed downloads
    // that were turned down.
    auto refusals = [this] {
        return std::count_if(logs.begin(), logs.end(),
                             [](const std::string& l) { return l.find("is not used") != std::string::npos; });
    };
    Start();
    ASSERT_TRUE(StepUntil([&] { return refusals() == 1; }));
    // The first refusal comes before 6 seconds and the second not before, which pins the pause
    // between tries from both sides.
    EXPECT_LT(engine::Time::realtimeSinceStartup(), 6.0f);
    ASSERT_TRUE(StepUntil([&] { return refusals() == 2; }));
    EXPECT_GE(engine::Time::realtimeSinceStartup(), 6.0f);
    ASSERT_TRUE(StepUntil([&] { return Count("LoadingLoginLost") == 1; }));
    // The watchdog counts from the start of the start-up. Retries at about 6 and 12 seconds must
    // not push it back, or the lost screen would come later than 15 seconds.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 15.0f, 0.2f);
    EXPECT_EQ(ConfigSettingModel::Instance(), builtIn);
    EXPECT_FALSE(ClientBase::IsConfigSettingSetFromNet);
    EXPECT_EQ(MainController::GameStep, 1);
    EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost);
}

TEST_F(StartupTest, AFailedConfigurationDownloadIsRaisedAsAFailedFirstStepWithItsReason) {
    struct Case {
        const char* name;
        std::string config;
        const gameserver::LocalPki* pki;
        const char* reason;
    };
    // The reasons are compared as prefixes. The second stops at the open bracket because the
    // detail after it comes from the certificate check and is not part of what is tested.
    const Case cases[] = {
        {"a document that is not a configuration", "<ConfigSetting><ServerConfig", &loopback::MainPki(),
         "the configuration download failed: not a configuration; retrying"},
        {"a server the client does not trust", "<ConfigSetting />", &OtherNamePki(),
         "the configuration download failed: certificate refused ("},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Listen({NetEvents::StartupStep});
        NetSettings::ConfigSettingHost = HttpsOf(Side(std::nullopt, c.config, *c.pki));
        ClientBase::IsConfigSettingSetFromNet = false;
        Start();
        std::shared_ptr<StartupStepEventData> failed;
        ASSERT_TRUE(StepUntil([&] {
            // Runs again after each step over everything recorded so far. Steps without a failure
            // reason are passed over, and if several failed, the latest is kept.
            for (const auto& payload : payloads) {
                const auto step = std::dynamic_pointer_cast<StartupStepEventData>(payload);
                if (step && step->FailureReason) failed = step;
            }
            return failed != nullptr;
        })) << c.name;
        EXPECT_EQ(failed->Step, 1) << c.name;
        EXPECT_THAT(*failed->FailureReason, ::testing::StartsWith(c.reason)) << c.name;
        EXPECT_FALSE(ClientBase::IsConfigSettingSetFromNet) << c.name;
        // The breadcrumbs are left as they were: a retried download adds none.
        EXPECT_EQ(MainController::GameStepMsg.find("_"), std::string::npos) << c.name;
    }
}

TEST_F(StartupTest, ASilentConfigurationServerHoldsOneDownloadWhateverTheRetryPause) {
    SilentServer silent;
    NetSettings::ConfigSettingHost = "https://127.0.0.1:" + std::to_string(silent.Port());
    ClientBase::IsConfigSettingSetFromNet = false;
    // Set before the start so the retry pause is measured on the manual clock from its beginning.
    // Time on it then passes only where this test adds to it.
    engine::NetworkClock::SetSource(&ManualNetworkClock);
    Start();
    // The download is to stay in flight: these frames do not wait for it (AwaitServer would, until its time
    // limit). Its thread connects in its own time.
    realtime::Client::SetBeforePump(nullptr);
    const auto frame = [] { engine::Engine::Step(kFrame); };
    // Wall time, separate from the manual clock: the connection is made on another thread in real
    // time, so waiting for it cannot be measured in frames or in network seconds.
    const auto wallStart = std::chrono::steady_clock::now();
    auto wallSince = [&] { return std::chrono::steady_clock::now() - wallStart; };
    while (silent.Connections() == 0 && wallSince() < std::chrono::seconds(5)) frame();
    ASSERT_EQ(silent.Connections(), 1u);
    // A minute of network time, ten retry pauses, while the first download still waits on the server; then
    // time enough for a download started wrongly to connect.
    for (int i = 0; i < 120; ++i) {
        manualNetworkSeconds += 0.5;
        frame();
    }
    const auto quiet = wallSince() + std::chrono::milliseconds(300);
    while (wallSince() < quiet) frame();
    EXPECT_EQ(silent.Connections(), 1u);
    // The download is still waiting at this point. The start-up is stopped before the silent
    // server leaves scope and closes the connection under it.
    client->StopStartup();
}

TEST_F(StartupTest, TheRetryPauseFollowsTheNetworkClockNotTheFrames) {
    auto& configs = Side(std::nullopt, "<ConfigSetting><ServerConfig");
    NetSettings::ConfigSettingHost = HttpsOf(configs);
    ClientBase::IsConfigSettingSetFromNet = false;
    auto refusals = [this] {
        return std::count_if(logs.begin(), logs.end(),
                             [](const std::string& l) { return l.find("is not used") != std::string::npos; });
    };
    engine::NetworkClock::SetSource(&ManualNetworkClock);
    Start();
    ASSERT_TRUE(StepUntil([&] { return refusals() == 1; }));
    // Twenty seconds of frames while the network clock stands still: no second download.
    for (int i = 0; i < 900; ++i) Frames(1);
    // The 900 frames would cover three pauses of 6 seconds if the pause followed frames, so a
    // count still at 1 rules that out.
    EXPECT_EQ(refusals(), 1);
    // Exactly one pause is added, and that alone must be enough to bring the second download.
    manualNetworkSeconds += 6.0;
    ASSERT_TRUE(StepUntil([&] { return refusals() == 2; }));
}

// A driver may hold the game clock still while the start-up waits on the server: the wait for the configuration
// follows the network clock, so the start-up goes on to the server list in frames of no game time.
TEST_F(StartupTest, TheStartUpReachesTheServerListWhileTheGameClockStandsStill) {
    // One server gives both the configuration and the list. Nothing has to listen on 7001, because
    // the test ends once the entry has been chosen.
    auto& lists = Side(List({Entry(7001, 7002, 1)}));
    NetSettings::ConfigSettingHost = HttpsOf(lists);
    client->ServerUrl = HttpsOf(lists) + "/svrconfig.json";
    ClientBase::IsConfigSettingSetFromNet = false;
    // The frames below carry no time, so the pauses need a clock that runs by itself. With a clock
    // that follows the frames, this start-up would stand still.
    engine::NetworkClock::SetSource(&engine::NetworkClock::WallSeconds);
    Start();
    const double gameStart = engine::Time::realtimeSinceStartupAsDouble();
    // The start-up's pauses follow the network clock, here the wall clock: frames of no game time for up to ten
    // seconds of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The wall-clock limit ends the loop if the event does not come; the checks after it then
    // report the failure instead of the test hanging.
    while (Count("Svr_GetServerUrlPort") == 0 && std::chrono::steady_clock::now() < deadline) {
        AwaitServer();
        engine::Engine::Step(0.0f);
        std::this_thread::yield();
    }
    EXPECT_EQ(Count("Svr_GetServerUrlPort"), 1u);
    EXPECT_TRUE(ClientBase::IsConfigSettingSetFromNet);
    // Exact equality is right for these doubles: frames of 0.0 seconds must leave the game clock
    // at the same value.
    EXPECT_EQ(engine::Time::realtimeSinceStartupAsDouble(), gameStart);
    EXPECT_EQ(client->portId, 7001);
}

TEST_F(StartupTest, AnHttpsRequestEndsAtItsBodyLimitAndItsTimeLimitWithTheirKinds) {
    using Failure = https::HttpsResponse::Failure;
    // The document is 95 bytes long: 15 for the opening tag, 64 spaces and 16 for the closing tag.
    // That is well over the limit of 16 set below.
    auto& configs = Side(std::nullopt, "<ConfigSetting>" + std::string(64, ' ') + "</ConfigSetting>");
    auto large = https::HttpsRequest::Create(HttpsOf(configs) + "/slots/Android_1/ConfigSetting.xml");
    // Without the trusted authority the request would already end at the certificate, before the
    // body and its limit come into play.
    large->TrustedCaPem = NetSettings::HttpsTrustedCaPem;
    large->MaxBodyBytes = 16;
    large->BeginGetResponse();

    SilentServer silent;
    auto slow = https::HttpsRequest::Create("https://127.0.0.1:" + std::to_string(silent.Port()) + "/");
    // The system completes the TCP connection from the listen queue even though the test accepts
    // nothing. The client then waits for a TLS answer that does not come, so the failure is a
    // time-out and not a refused connection.
    slow->Timeout = std::chrono::milliseconds(200);
    slow->BeginGetResponse();

    while (!large->IsDone() || !slow->IsDone()) Frames(1);
    EXPECT_FALSE(large->Response().IsCompleted);
    EXPECT_EQ(large->Response().FailureKind, Failure::TooLarge);
    EXPECT_FALSE(slow->Response().IsCompleted);
    EXPECT_EQ(slow->Response().FailureKind, Failure::TimedOut);
}

TEST_F(StartupTest, AnHttpsRequestTrustsOnlyTheAuthorityItIsGiven) {
    using Failure = https::HttpsResponse::Failure;
    auto& configs = Side(std::nullopt, "<ConfigSetting></ConfigSetting>");
    // Runs one request to its end and returns its response by value, so the result can still be
    // read after the request is gone.
    const auto fetch = [&](const std::string& pem) {
        auto request = https::HttpsRequest::Create(HttpsOf(configs) + "/slots/Android_1/ConfigSetting.xml");
        request->TrustedCaPem = pem;
        request->BeginGetResponse();
        while (!request->IsDone()) Frames(1);
        return request->Response();
    };
    // In turn, so that a text trusted once is trusted again after another's.
    EXPECT_TRUE(fetch(NetSettings::HttpsTrustedCaPem).IsCompleted);
    // This authority is well formed but did not sign the server's chain, so the failure is of the
    // certificate kind.
    const auto other = fetch(OtherNamePki().RootPem);
    EXPECT_FALSE(other.IsCompleted);
    EXPECT_EQ(other.FailureKind, Failure::Certificate);
    // Text that looks like a certificate but cannot be read gives the connection kind, not the
    // certificate kind. Code that tells the user why a fetch failed has to expect both.
    const auto none = fetch("-----BEGIN CERTIFICATE-----\nnot one\n-----END CERTIFICATE-----\n");
    EXPECT_FALSE(none.IsCompleted);
    EXPECT_EQ(none.FailureKind, Failure::Connection) << none.Error;
    EXPECT_TRUE(fetch(NetSettings::HttpsTrustedCaPem).IsCompleted);
}

TEST_F(StartupTest, TheUpdateGateStopsAtTheClientsVersion) {
    struct Case {
        int type;
        int version;
        bool notice;
        bool proceeds;
    };
    // Read the rows in pairs around 4470: 4469 shows no notice and 4470 does. With a notice due,
    // type 1 informs and goes on, while type 2 holds the start-up. Type 0 does nothing, even for
    // version 9999.
    for (const auto& c : std::vector<Case>{{1, 4470, true, true},
                                           {1, 4469, false, true},
                                           {2, 4469, false, true},
                                           {2, 4470, true, false},
                                           {2, 5000, true, false},
                                           {0, 9999, false, true}}) {
        TearDown();
        SetUp();
        auto& configs = Side(std::nullopt, UpdateConfig(c.type, c.version));
        NetSettings::ConfigSettingHost = HttpsOf(configs);
        ClientBase::IsConfigSettingSetFromNet = false;
        Start();
        const std::string name = std::to_string(c.type) + "/" + std::to_string(c.version);
        ASSERT_TRUE(StepUntil([] { return MainController::GameStep >= 2; })) << name;
        // Taken at the gate, so the check below can ask for exactly one more event whatever the
        // steps before it raised.
        const std::size_t receivesAtGate = Count("Svr_Receive");
        if (c.proceeds) {
            EXPECT_TRUE(StepUntil([] { return MainController::GameStep >= 3; })) << name;
        } else {
            Frames(3 * 45);
            EXPECT_EQ(MainController::GameStep, 2) << name;
            EXPECT_EQ(Count("Svr_GetServerUrlPort"), 0u) << name;
            // The forced update disarms the watchdog: the lost screen never comes over the notice.
            EXPECT_EQ(Count("Svr_Receive"), receivesAtGate + 1) << name;
            // Twenty seconds of frames, more than the 15 the watchdog would need, so an armed
            // watchdog would have shown itself by now.
            Frames(20 * 45);
            EXPECT_EQ(Count("LoadingLoginLost"), 0u) << name;
        }
        EXPECT_EQ(ServiceSlot<IGuideService>::Get().IsGuideShow(), c.notice) << name;
        if (c.notice) {
            EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideType(), "ClientUpdateGuide");
            // The first character of the row's name is the update type, so the row 2/4470 expects
            // "2#4470#Version 4.48 is out".
            EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideParams(),
                      name.substr(0, 1) + "#" + std::to_string(c.version) + "#Version 4.48 is out");
        }
    }
}

}  // namespace
}  // namespace nettest
