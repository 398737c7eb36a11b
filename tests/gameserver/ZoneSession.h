#pragma once
// One logged-in player of a loopback server, for tests that talk to the zone: connects, shakes hands and logs in
// as a guest device, then sends commands and collects the answers each one brought. Used from the test's thread.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"

namespace loopback {

class ZoneSession {
public:
    // Logs in, as a new guest or as the account of that id and credential (as an earlier login issued them);
    // fails the test (fatally, so call through ASSERT_NO_FATAL_FAILURE) when a step does not complete.
    void LogIn(const gameserver::GameServer& server, const std::string& deviceId, const std::string& userId = "",
               const std::string& credential = "") {
        events.Attach(client);
        client.Connect(Settings(server));
        ASSERT_TRUE(PumpUntil(client, [&] { return client.IsConnected(); })) << "no loopback connection";
        client.InitCrypto();
        ASSERT_TRUE(PumpUntil(client, [&] { return client.IsEncrypted(); })) << "no loopback handshake";
        ProtoMessage::LoginReq login;
        login.device_id = deviceId;
        client.Send(realtime::Request::Login(userId, credential, "tq-slots", WithMessage(login)));
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(realtime::EventType::ExtensionResponse) == 1; }))
            << "no zone push after the login";
        const auto* loggedIn = events.Last(realtime::EventType::Login);
        ASSERT_TRUE(loggedIn != nullptr && client.MySelf() != nullptr);
        Id = client.MySelf()->Name();
        const auto data = loggedIn->GetParamObject("data");
        Credential = data ? data->GetUtfString("credential").value_or(credential) : credential;
    }

    // Sends the command and returns the messages it brought, in order, once its own answer (the message named
    // after it) has arrived. A spin's are those up to the answer of a command sent after it ("generalJackpot",
    // which changes nothing), so that what the server sends after the spin's answer (its experience) is among them.
    std::vector<const realtime::Event*> Ask(const std::string& command, realtime::ParamObjectPtr params = nullptr) {
        const auto before = events.events.size();
        client.Send(realtime::Request::Extension(command, params ? params : realtime::ParamObject::Create()));
        const std::string last = command == "spin" ? "generalJackpot" : command;
        if (last != command) client.Send(realtime::Request::Extension(last, realtime::ParamObject::Create()));
        std::size_t end = 0;
        EXPECT_TRUE(PumpUntil(client,
                              [&] {
                                  for (auto i = before; i < events.events.size(); ++i) {
                                      if (events.events[i].GetString("cmd") != last) continue;
                                      end = last == command ? i + 1 : i;
                                      return true;
                                  }
                                  return false;
                              }))
            << "no answer to " << command;
        std::vector<const realtime::Event*> answers;
        for (auto i = before; i < end; ++i) {
            if (events.events[i].Type() == realtime::EventType::ExtensionResponse) answers.push_back(&events.events[i]);
        }
        return answers;
    }

    // The error text an answer carries, or "" when it carries none.
    static std::string ErrorOf(const realtime::Event& e) {
        const auto bytes = e.GetParamObject("params")->GetByteArray("e");
        return bytes ? ProtoLoader::DeserializeObject<ProtoMessage::Error>(*bytes)->message : std::string();
    }

    template <class T>
    static std::shared_ptr<T> Decode(const realtime::Event& e) {
        const auto bytes = e.GetParamObject("params")->GetByteArray("b");
        return bytes ? ProtoLoader::DeserializeObject<T>(*bytes) : nullptr;
    }

    realtime::Client client;
    Recorder events;
    // The account logged in, and its credential.
    std::string Id;
    std::string Credential;
};

}  // namespace loopback
