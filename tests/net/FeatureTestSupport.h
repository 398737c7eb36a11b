#pragma once
// Shared set-up of the store, bonus, inbox, broadcast and challenge tests: the configuration model cleared before
// and after each test (the records of those features are the client's shared state, which NetTest resets), a reply
// fed straight to the router, and the commands the local server received.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "app/config/ConfigSettingModel.h"
#include "platform/realtime/Event.h"
#include "platform/realtime/EventType.h"

namespace nettest {

inline void ResetFeatureState() { ConfigSettingModel::instance = nullptr; }

class FeatureTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ResetFeatureState();
    }

    void TearDown() override {
        // Events still queued must not reach this fixture's listeners once it is gone.
        Dispatcher::Reset();
        NetTest::TearDown();
        ResetFeatureState();
    }

    // A command sent by one client call: whether it raises the "Svr_Send" notice and whether it carries "b".
    struct WireCase {
        const char* command;
        std::function<void()> send;
        bool notice;
        bool hasB;
    };

    // Sends each case's command and checks what reached the server's game side.
    void ExpectOnTheWire(const std::vector<WireCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.command);
            ClearEvents();
            c.send();
            ASSERT_TRUE(StepUntil([&] { return !game->Named(c.command).empty(); }));
            EXPECT_EQ(Count("Svr_Send"), c.notice ? 1u : 0u);
            EXPECT_EQ(game->Named(c.command).back().HasB, c.hasB);
        }
    }

    // Hands one extension response to the router; its events wait for the next frame.
    void Route(const std::string& cmd, realtime::ParamObjectPtr params = nullptr) {
        realtime::Event e{std::string(realtime::EventType::ExtensionResponse)};
        e.Set("cmd", cmd);
        if (params) e.Set("params", std::move(params));
        client->OnExitnsion_Response(e);
    }

    // Hands one extension response to the router and delivers the bus events it queued.
    void Reply(const std::string& cmd, realtime::ParamObjectPtr params = nullptr) {
        Route(cmd, std::move(params));
        Frames(1);
    }

    void Reply(const std::string& cmd, const ProtoMessage::Message& message) { Reply(cmd, WithMessage(message)); }

    static std::shared_ptr<ProtoMessage::UpdateChipsResp> Update(const std::string& cause, std::int64_t change,
                                                                 std::int64_t final) {
        auto update = std::make_shared<ProtoMessage::UpdateChipsResp>();
        update->command = cause;
        update->changeChips = change;
        update->finalChips = final;
        return update;
    }

    void ClearEvents() {
        events.clear();
        payloads.clear();
    }

    // The events heard, without the receive and send notices.
    std::vector<std::string> Heard() const {
        std::vector<std::string> result;
        for (const auto& e : events) {
            if (e != "Svr_Receive" && e != "Svr_Send") result.push_back(e);
        }
        return result;
    }

    // The extension commands the server has received so far, in order (scripted ones included).
    std::vector<std::string> Sent() const {
        std::vector<std::string> result;
        for (const auto& r : server->Received()) {
            if (r.rfind("ext:", 0) == 0) result.push_back(r.substr(4));
        }
        return result;
    }

    std::size_t SentCount(const std::string& command) const {
        std::size_t n = 0;
        for (const auto& c : Sent()) n += c == command ? 1 : 0;
        return n;
    }

    // Steps frames until the server has received the command count times (or the deadline passes).
    bool ServerGot(const std::string& command, std::size_t count = 1) {
        return StepUntil([&] { return SentCount(command) >= count; });
    }

    // The server answers the command's next arrival with nothing.
    void Silence(const std::string& command) {
        server->Script().Queue(command, {gameserver::ScriptStep::Fault(gameserver::ScriptStep::Kind::Silence)});
    }
};

}  // namespace nettest
