#pragma once
// Shared pieces of the loopback tests: certificate chains made once per build (tests/authority), a local server on
// free ports, an event recorder and a bounded pump loop.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/LoopbackServer.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/EventType.h"
#include "protocol/ProtoLoader.h"
#include "tests/authority/TestAuthority.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/LocalPki.h"

namespace loopback {

inline const gameserver::LocalPki& MainPki() {
    static const gameserver::LocalPki pki = test_authority::Read(test_authority::Main);
    return pki;
}

inline const gameserver::LocalPki& OtherPki() {
    static const gameserver::LocalPki pki = test_authority::Read(test_authority::Other);
    return pki;
}

inline gameserver::ServerOptions Options(const gameserver::LocalPki& pki = MainPki()) {
    gameserver::ServerOptions options;
    options.GamePort = 0;
    options.SecurePort = 0;
    options.CertificateChainPem = pki.ChainPem;
    options.PrivateKeyPem = pki.LeafKeyPem;
    options.RootCertificatePem = pki.RootPem;
    return options;
}

inline realtime::ConnectionSettings Settings(const gameserver::GameServer& server) {
    return bench::LoopbackSettings(server);
}

// Pumps until done() holds, waiting for the io thread between pumps; at most rounds waits of 50 ms.
inline bool PumpUntil(realtime::Client& client, const std::function<bool()>& done, int rounds = 200) {
    for (int i = 0; i < rounds; ++i) {
        client.Pump();
        if (done()) return true;
        client.WaitForEvents(std::chrono::milliseconds(50));
    }
    client.Pump();
    return done();
}

// Pumps every one of `peers` (each holding its `client`) until done() holds, waiting on the first one's io thread
// between rounds; at most rounds waits of 50 ms.
template <class Peers>
bool PumpAllUntil(Peers& peers, const std::function<bool()>& done, int rounds = 200) {
    return PumpUntil(
        peers.front()->client,
        [&] {
            for (auto& peer : peers) peer->client.Pump();
            return done();
        },
        rounds);
}

class Recorder {
public:
    void Attach(realtime::Client& client) {
        for (auto type :
             {realtime::EventType::Connection, realtime::EventType::CryptoInit, realtime::EventType::ConnectionRetry,
              realtime::EventType::ConnectionResume, realtime::EventType::ConnectionLost, realtime::EventType::Login,
              realtime::EventType::LoginError, realtime::EventType::Logout, realtime::EventType::RoomJoin,
              realtime::EventType::RoomJoinError, realtime::EventType::UserEnterRoom, realtime::EventType::UserExitRoom,
              realtime::EventType::ExtensionResponse}) {
            client.AddEventListener(type, [this](const realtime::Event& e) { events.push_back(e); });
        }
    }
    std::size_t Count(std::string_view type) const {
        std::size_t n = 0;
        for (const auto& e : events) n += e.Type() == type ? 1 : 0;
        return n;
    }
    const realtime::Event* Last(std::string_view type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->Type() == type) return &*it;
        }
        return nullptr;
    }
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const auto& e : events) types.push_back(e.Type());
        return types;
    }
    std::vector<realtime::Event> events;
};

// Connects, runs the handshake and logs in; returns the login or login-error event (none on failure).
inline const realtime::Event* ConnectAndLogin(realtime::Client& client, Recorder& recorder,
                                              const realtime::ConnectionSettings& settings, const std::string& userName,
                                              const std::string& password, realtime::ParamObjectPtr params = nullptr) {
    client.Connect(settings);
    if (!PumpUntil(client, [&] { return recorder.Count(realtime::EventType::Connection) > 0; })) return nullptr;
    if (!recorder.Last(realtime::EventType::Connection)->GetBool("success")) return nullptr;
    client.InitCrypto();
    if (!PumpUntil(client, [&] { return recorder.Count(realtime::EventType::CryptoInit) > 0; })) return nullptr;
    if (!recorder.Last(realtime::EventType::CryptoInit)->GetBool("success")) return nullptr;
    client.Send(realtime::Request::Login(userName, password, settings.Zone, std::move(params)));
    if (!PumpUntil(client, [&] {
            return recorder.Count(realtime::EventType::Login) + recorder.Count(realtime::EventType::LoginError) > 0;
        })) {
        return nullptr;
    }
    return recorder.Last(realtime::EventType::Login) ? recorder.Last(realtime::EventType::Login)
                                                     : recorder.Last(realtime::EventType::LoginError);
}

// Parameters carrying a message's bytes under "b", as every game-server command sends them.
inline realtime::ParamObjectPtr WithMessage(const ProtoMessage::Message& message) {
    auto params = realtime::ParamObject::Create();
    params->PutByteArray("b", ProtoLoader::SerializeObject(message));
    return params;
}

}  // namespace loopback
