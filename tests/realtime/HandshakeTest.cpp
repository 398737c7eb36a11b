#include <gtest/gtest.h>

#include <mutex>
#include <string_view>
#include <utility>

#include "platform/engine/core/Log.h"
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

// A client that reconnects to the same server with the same settings resumes its TLS session; with other pins it
// makes a full handshake, which the pinning check decides afresh.
TEST(Handshake, ASessionIsResumedOnlyWithTheSettingsItWasVerifiedWith) {
    const auto& main = loopback::MainPki();
    const auto& other = loopback::OtherPki();
    gameserver::GameServer server(loopback::Options(main));
    server.Start();
    std::mutex mutex;
    int resumed = 0;
    engine::Debug::SetListener([&](engine::LogType, std::string_view line) {
        std::lock_guard lock(mutex);
        if (line.find("TLS session resumed") != std::string_view::npos) ++resumed;
    });
    Client client;
    Recorder events;
    events.Attach(client);
    const auto handshake = [&](const std::vector<std::string>& pins) {
        client.Disconnect();
        client.Pump();
        events.events.clear();
        auto settings = loopback::Settings(server);
        settings.TrustedCaPem = main.RootPem;
        settings.PinnedKeys = pins;
        client.Connect(settings);
        EXPECT_TRUE(PumpUntil(client, [&] { return client.IsConnected(); }));
        client.InitCrypto();
        EXPECT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::CryptoInit) == 1; }));
        const auto* result = events.Last(EventType::CryptoInit);
        const bool accepted = result != nullptr && result->GetBool("success");
        // The server's session ticket comes with the first message after the handshake.
        if (accepted) {
            client.Send(Request::Login("", "", "tq-slots", nullptr));
            EXPECT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::Login) == 1; }));
        }
        std::lock_guard lock(mutex);
        return std::make_pair(accepted, resumed);
    };
    EXPECT_EQ(handshake({main.RootPin}), std::make_pair(true, 0));
    EXPECT_EQ(handshake({main.RootPin}), std::make_pair(true, 1)) << "the same settings resume";
    EXPECT_EQ(handshake({other.RootPin, other.IntermediatePin}), std::make_pair(false, 1))
        << "other pins: a full handshake, refused";
    EXPECT_EQ(handshake({main.IntermediatePin}), std::make_pair(true, 1)) << "other pins: a full handshake";
    engine::Debug::SetListener(nullptr);
}
