#include <gtest/gtest.h>

#include "tests/realtime/Loopback.h"

using loopback::PumpUntil;
using loopback::Recorder;
using realtime::Client;
using realtime::EventType;
using realtime::Request;

TEST(Handshake, AcceptsOnlyAVerifiedChainThatCarriesAPin) {
    const auto& main = loopback::MainPki();
    const auto& other = loopback::OtherPki();
    struct Case {
        const char* name;
        std::string trusted;
        std::vector<std::string> pins;
        std::string serverName;
        bool accepted;
        const char* why;  // part of the failure text
    };
    const std::vector<Case> cases = {
        {"root pinned", main.RootPem, {main.RootPin}, "", true, ""},
        {"intermediate pinned", main.RootPem, {main.IntermediatePin}, "", true, ""},
        {"leaf pinned", main.RootPem, {other.RootPin, main.LeafPin}, "", true, ""},
        {"name in the certificate", main.RootPem, {main.RootPin}, "localhost", true, ""},
        {"no key of the chain pinned", main.RootPem, {other.RootPin, other.IntermediatePin}, "", false, "pinned"},
        {"chain not trusted", other.RootPem, {main.RootPin}, "", false, "certificate refused"},
        {"other name", main.RootPem, {main.RootPin}, "game.example.com", false, "certificate refused"},
        {"no pins at all", main.RootPem, {}, "", false, "no pinned"},
    };
    // A fresh client for each case, then one client through every case in turn: a client that connected before
    // decides each connection by its own settings (the trust, the pins, the name), whatever it trusted last.
    Client reused;
    Recorder reusedEvents;
    reusedEvents.Attach(reused);
    for (const bool reusing : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reusing ? ", a client that connected before" : ""));
            gameserver::GameServer server(loopback::Options(main));
            server.Start();
            auto settings = loopback::Settings(server);
            settings.TrustedCaPem = c.trusted;
            settings.PinnedKeys = c.pins;
            settings.ServerName = c.serverName;

            Client fresh;
            Recorder freshEvents;
            freshEvents.Attach(fresh);
            Client& client = reusing ? reused : fresh;
            Recorder& events = reusing ? reusedEvents : freshEvents;
            if (reusing) {
                client.Disconnect();
                client.Pump();
                events.events.clear();
            }
            client.Connect(settings);
            ASSERT_TRUE(PumpUntil(client, [&] { return client.IsConnected(); }));
            client.InitCrypto();
            ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::CryptoInit) == 1; }));
            const auto* result = events.Last(EventType::CryptoInit);
            EXPECT_EQ(result->GetBool("success"), c.accepted);
            if (c.accepted) {
                client.Send(Request::Login("", "", "tq-slots", nullptr));
                EXPECT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::Login) == 1; }));
                continue;
            }
            EXPECT_NE(result->GetString("errorMessage").find(c.why), std::string::npos)
                << result->GetString("errorMessage");
            EXPECT_FALSE(client.IsConnected());
            // Nothing goes out after a refused handshake, and no other event follows it.
            client.Send(Request::Login("", "", "tq-slots", nullptr));
            client.Pump();
            EXPECT_EQ(events.events.size(), 2u);
            // Only the request to start TLS went out (not even that when no pins are configured).
            const auto received = server.Received();
            EXPECT_LE(received.size(), 1u);
            if (!received.empty()) {
                EXPECT_EQ(received[0], "crypto");
            }
        }
    }
}
