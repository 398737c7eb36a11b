// The connection-quality indicator against the headless network: the address taken from the server's host
// name, the classes of the round trip, the intervals after each class and after a time-out, and the reports
// without network.

#include <gtest/gtest.h>

#include "app/bus/Dispatcher.h"
#include "net/NetEvents.h"
#include "net/NetworkPingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/network/HeadlessNetwork.h"

namespace {

constexpr float kFrame = 1.0f / 45.0f;

class NetworkPingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        engine::Engine::Step(kFrame);
        Dispatcher::Reset();
        net = std::make_shared<network::HeadlessNetwork>();
        network::Network::Install(net);
        manager = engine::GameObject::Create("Ping")->AddComponent<NetworkPingManager>();
        Dispatcher::Register(
            NetEvents::Svr_RequestServerState,
            Dispatcher::DispatchEventHandler(this, "reports", [this](std::shared_ptr<IEventData> d) {
                auto data = std::dynamic_pointer_cast<Svr_NetworkEventData>(d);
                reports.push_back({data->IsConnect, data->Time, data->Threshold, engine::Time::realtimeSinceStartup()});
                return nullptr;
            }));
        engine::Engine::Step(kFrame);  // the manager starts and listens
    }
    void TearDown() override {
        engine::Engine::Reset();
        network::Network::Install(nullptr);
    }
    void Server(const std::string& url, int port = 9933) {
        auto data = std::make_shared<Svr_NetworkEventData>();
        data->Url = url;
        data->Port = port;
        Dispatcher::Dispatch("Svr_GetServerUrlPort", data);
        engine::Engine::Step(kFrame);
    }
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < frames; ++i) engine::Engine::Step(kFrame);
    }

    struct Report {
        bool IsConnect;
        int Time;
        int Threshold;
        float At;
    };
    std::shared_ptr<network::HeadlessNetwork> net;
    NetworkPingManager* manager = nullptr;
    std::vector<Report> reports;
};

TEST_F(NetworkPingTest, AddressesComeFromTheHostName) {
    struct Case {
        const char* url;
        const char* ip;
    } cases[] = {
        {"203.0.113.9", "203.0.113.9"},
        {"gs-203-0-113-7.example.com", "203.0.113.7"},
        {"gs-10-0-0-5-extra.example.com", "10.0.0.5"},
        {"edge-a-10-0-0-5.example.com", "a.10.0.0"},
        {"example.com", ""},
        {"a.b.c.d", ""},
        {"a-b-c.example.com", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NetworkPingManager::DeriveIP(c.url), c.ip) << c.url;
}

TEST_F(NetworkPingTest, RoundTripsAreClassifiedAgainstTheThresholds) {
    struct Case {
        double seconds;
        int threshold;
    } cases[] = {{0.999, 0}, {1.0, 1}, {2.999, 2}, {3.0, 3}};
    for (const auto& c : cases) {
        SetUp();
        net->SetDefaultPingOutcome({true, c.seconds});
        Server("203.0.113.9");
        Seconds(10.0f + 3.5f);
        ASSERT_EQ(reports.size(), 1u) << c.seconds;
        EXPECT_TRUE(reports[0].IsConnect);
        EXPECT_EQ(reports[0].Time, static_cast<int>(c.seconds * 1000 + 0.5)) << c.seconds;
        EXPECT_EQ(reports[0].Threshold, c.threshold) << c.seconds;
        reports.clear();
        TearDown();
    }
}

TEST_F(NetworkPingTest, NoNetworkIsReportedAboutEveryTwoSecondsWithoutPinging) {
    net->SetReachability(network::NetworkReachability::NotReachable);
    Server("203.0.113.9");
    Seconds(6.5f);
    ASSERT_EQ(reports.size(), 3u);
    for (const auto& r : reports) {
        EXPECT_FALSE(r.IsConnect);
        EXPECT_EQ(r.Time, 0);
        EXPECT_EQ(r.Threshold, -1);
    }
    EXPECT_TRUE(net->pingedAddresses().empty());
}

TEST_F(NetworkPingTest, AHostWithoutAnAddressIsNeverPinged) {
    Server("example.com");
    Seconds(25.0f);
    EXPECT_TRUE(net->pingedAddresses().empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(NetworkPingTest, ATimeOutRetriesTwoSecondsLaterWithoutAReport) {
    net->SetDefaultPingOutcome({false, 0});
    Server("203.0.113.9");
    Seconds(10.1f);
    ASSERT_EQ(net->pingedAddresses().size(), 1u);
    // The time-out counts one frame per 0.2 s check: about 4 / kFrame checks of 0.2 s each, then the retry
    // 2 s after giving up.
    Seconds(4.0f / kFrame * 0.2f + 2.5f);
    EXPECT_GE(net->pingedAddresses().size(), 2u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(NetworkPingTest, ANewServerWhileAPingIsPendingUpdatesTheSamePayload) {
    net->SetDefaultPingOutcome({true, 1.5});
    Server("203.0.113.9", 1);
    auto stored = manager->Svr_NetworkEventData_N;
    Seconds(10.2f);
    ASSERT_NE(manager->pingServer, nullptr);
    Server("gs-198-51-100-4.example.com", 2);
    EXPECT_EQ(manager->Svr_NetworkEventData_N, stored);
    EXPECT_EQ(stored->IP.value_or(""), "198.51.100.4");
    EXPECT_EQ(stored->Port, 2);
    Seconds(2.0f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Threshold, 1);
    EXPECT_EQ(net->pingedAddresses().front(), "203.0.113.9");
    // A class-1 answer brings the next ping 3 s later, to the new address.
    Seconds(3.5f);
    ASSERT_EQ(net->pingedAddresses().size(), 2u);
    EXPECT_EQ(net->pingedAddresses()[1], "198.51.100.4");
}

}  // namespace
