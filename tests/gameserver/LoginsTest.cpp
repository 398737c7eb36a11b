#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/realtime/Client.h"
#include "platform/realtime/EventType.h"
#include "platform/realtime/Request.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/store/GroupCommit.h"
#include "tools/gameserver/store/PlayerStore.h"

namespace {

using realtime::EventType;

std::filesystem::path Folder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A client connected and inside TLS, and what it was told.
struct Peer {
    realtime::Client client;
    loopback::Recorder events;
};

std::unique_ptr<Peer> Connected(const gameserver::GameServer& server) {
    auto peer = std::make_unique<Peer>();
    peer->events.Attach(peer->client);
    peer->client.Connect(loopback::Settings(server));
    EXPECT_TRUE(loopback::PumpUntil(peer->client, [&] { return peer->client.IsConnected(); }));
    peer->client.InitCrypto();
    EXPECT_TRUE(loopback::PumpUntil(peer->client, [&] { return peer->client.IsEncrypted(); }));
    return peer;
}

std::string Credential(const realtime::Event& login) {
    const auto data = login.GetParamObject("data");
    return data ? data->GetUtfString("credential").value_or("") : "";
}

}  // namespace

// Logins whose connections are spread over several io threads, all sent before any is answered: each is answered
// (new guests only once their accounts are durable) with an account and a session of its own; the players log in
// again side by side with their credentials (a wrong one refused); and a player's second login ends the first.
TEST(Logins, PlayersOnSeveralIoThreadsAreEachAnsweredAndASecondLoginEndsTheFirst) {
    const auto dir = Folder("lumora-logins-threads");
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    options.IoThreads = 4;
    gameserver::GameServer server(options);
    server.Start();
    constexpr std::size_t Players = 8;
    std::vector<std::unique_ptr<Peer>> peers;
    for (std::size_t i = 0; i < Players; ++i) peers.push_back(Connected(server));
    const auto answered = [&](const std::vector<std::unique_ptr<Peer>>& which) {
        return [&which] {
            for (const auto& peer : which)
                if (peer->events.Count(EventType::Login) + peer->events.Count(EventType::LoginError) == 0) return false;
            return true;
        };
    };

    server.StoreCommits().Hold();
    for (auto& peer : peers) peer->client.Send(realtime::Request::Login("", "", "tq-slots", nullptr));
    EXPECT_FALSE(loopback::PumpAllUntil(
        peers, [&] { return server.Players().Count() == Players && answered(peers)(); }, 10));
    EXPECT_EQ(server.Players().Count(), Players);
    for (const auto& peer : peers) EXPECT_EQ(peer->events.Count(EventType::Login), 0u);
    server.StoreCommits().Release();
    ASSERT_TRUE(loopback::PumpAllUntil(peers, answered(peers)));
    std::vector<std::string> ids;
    std::vector<std::string> credentials;
    std::set<int> userIds;
    for (const auto& peer : peers) {
        const auto* login = peer->events.Last(EventType::Login);
        ASSERT_NE(login, nullptr);
        ids.push_back(login->GetUser("user")->Name());
        credentials.push_back(Credential(*login));
        EXPECT_FALSE(credentials.back().empty());
        userIds.insert(login->GetUser("user")->Id());
    }
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), Players);
    EXPECT_EQ(userIds.size(), Players);
    EXPECT_EQ(server.OnlinePlayers(), Players);

    // The same players log in again on new connections, all at once; the last gives a wrong credential.
    std::vector<std::unique_ptr<Peer>> again;
    for (std::size_t i = 0; i < Players; ++i) again.push_back(Connected(server));
    for (std::size_t i = 0; i < Players; ++i) {
        const std::string credential = i + 1 == Players ? std::string(64, '0') : credentials[i];
        again[i]->client.Send(realtime::Request::Login(ids[i], credential, "tq-slots", nullptr));
    }
    const auto pumpingBoth = [&](const std::function<bool()>& done) {
        return loopback::PumpAllUntil(peers, [&] {
            for (auto& peer : again) peer->client.Pump();
            return done();
        });
    };
    ASSERT_TRUE(pumpingBoth(answered(again)));
    for (std::size_t i = 0; i < Players; ++i) {
        SCOPED_TRACE(ids[i]);
        if (i + 1 == Players) {
            EXPECT_EQ(again[i]->events.Count(EventType::Login), 0u);
            ASSERT_NE(again[i]->events.Last(EventType::LoginError), nullptr);
            EXPECT_EQ(again[i]->events.Last(EventType::LoginError)->GetInt("errorCode"), 3);
            continue;
        }
        const auto* login = again[i]->events.Last(EventType::Login);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->GetUser("user")->Name(), ids[i]);
        // A returning player is not handed a new credential.
        EXPECT_TRUE(Credential(*login).empty());
    }
    // Each accepted second login ended its player's first session, which was told so; the refused one did not.
    ASSERT_TRUE(pumpingBoth([&] {
        for (std::size_t i = 0; i + 1 < Players; ++i)
            if (peers[i]->events.Count(EventType::Logout) != 1) return false;
        return true;
    }));
    EXPECT_EQ(peers.back()->events.Count(EventType::Logout), 0u);
    EXPECT_EQ(server.OnlinePlayers(), Players);
    EXPECT_EQ(server.Players().Count(), Players);

    again.clear();
    peers.clear();
    server.Stop();
    std::filesystem::remove_all(dir);
}
