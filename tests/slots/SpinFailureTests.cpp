// A spin whose answer is an error or carries no usable result, played through the real client against the local
// game server: the spin ends, the coin display goes back to the server's last balance, the lost-connection
// screen is asked for, and the next spin plays. Each answer below replaces the server's own answer to one spin on
// its way out (or stands in for it where the server's error is the answer).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "app/scenes/LoadingControllers.h"
#include "protocol/ProtoLoader.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tools/gameserver/ScriptStep.h"

namespace {

using realtime::ParamObject;
using realtime::ParamObjectPtr;

// Changes the server's answer to a spin: `params` is the answer's parameter object.
using Shape = std::function<void(ParamObjectPtr& params)>;

realtime::Bytes BytesOf(const ParamObjectPtr& params) {
    return params ? params->GetByteArray("b").value_or(realtime::Bytes{}) : realtime::Bytes{};
}

void PutB(ParamObjectPtr& params, realtime::Bytes bytes) {
    params = ParamObject::Create();
    params->PutByteArray("b", std::move(bytes));
}

class SpinFailureTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        events.clear();
        payloads.clear();
        game->outgoing = [this](const std::string& command, ParamObjectPtr& params) {
            if (command != "spin") return;
            std::lock_guard lock(mutex_);
            if (!shape_) return;
            shape_(params);
            shape_ = nullptr;
        };
        game->Game().MachineSide().Seed(1);
    }
    void TearDown() override {
        MachineServerTest::TearDown();
        LoadingControllers::IsLoading = false;
        LoadingControllers::LoadingType.clear();
        LoadingControllers::IsLoginLostNeedLoadingBg = false;
    }
    void ShapeNextSpin(Shape shape) {
        std::lock_guard lock(mutex_);
        shape_ = std::move(shape);
    }
    // The dialog closes (its reconnect logs in again; the connection here stays up).
    static void CloseLostScreen() {
        LoadingControllers::IsLoading = false;
        LoadingControllers::LoadingType.clear();
    }
    // Steps until the machine's spin has ended.
    bool SpinEnded() {
        return StepUntil(
            [&] { return !machine->SpinRecord()->IsSpinning && machine->Grid().IsReelStopEffectComplete; });
    }

    std::mutex mutex_;
    Shape shape_;
};

TEST_F(SpinFailureTest, AnAnswerWithoutAUsableResultEndsTheSpinAndTheNextSpinPlays) {
    struct Case {
        const char* name;
        Shape shape;                 // applied to the server's answer; none: the server's error stands in
        bool lost;                   // the spin ends under the lost-connection screen
    };
    const auto random = [] {
        std::mt19937 draw(7);
        realtime::Bytes bytes(64);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(draw());
        return bytes;
    }();
    const std::vector<Case> cases = {
        {"empty", [](ParamObjectPtr& p) { PutB(p, {}); }, true},
        {"truncated",
         [](ParamObjectPtr& p) {
             auto bytes = BytesOf(p);
             bytes.resize(bytes.size() - 1);
             PutB(p, std::move(bytes));
         },
         true},
        {"random", [random](ParamObjectPtr& p) { PutB(p, random); }, true},
        {"nested garbage",
         [](ParamObjectPtr& p) {
             // A line win whose wild multiplier holds bytes that are no message.
             const realtime::Bytes garbage{0x08, 0xFF, 0xFF, 0xFF};
             realtime::Bytes multiplier{0x32, static_cast<std::uint8_t>(garbage.size())};
             multiplier.insert(multiplier.end(), garbage.begin(), garbage.end());
             realtime::Bytes line{0x1A, static_cast<std::uint8_t>(multiplier.size())};
             line.insert(line.end(), multiplier.begin(), multiplier.end());
             auto bytes = BytesOf(p);
             bytes.insert(bytes.end(), line.begin(), line.end());
             PutB(p, std::move(bytes));
         },
         true},
        {"wrong type of \"b\"",
         [](ParamObjectPtr& p) {
             p = ParamObject::Create();
             p->PutUtfString("b", "not a message");
         },
         true},
        {"no \"p\"", [](ParamObjectPtr& p) { p = nullptr; }, true},
        {"a 100 KB error text",
         [](ParamObjectPtr& p) {
             ProtoMessage::Error error;
             error.message = std::string(100 * 1024, 'x');
             p = ParamObject::Create();
             p->PutByteArray("e", ProtoLoader::SerializeObject(error));
         },
         true},
        {"a re-spin count of 2^31-1",
         [](ParamObjectPtr& p) {
             auto reply = ProtoLoader::DeserializeObject<ProtoMessage::SpinResp>(BytesOf(p));
             reply->re_spin_num = std::numeric_limits<std::int32_t>::max();
             PutB(p, ProtoLoader::SerializeObject(*reply));
         },
         false},
        // The server is there and refuses: the spin ends on the refusal, without the lost-connection screen.
        {"the server's \"spin not stored\"", nullptr, false},
    };

    for (const auto& c : cases) {
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        ASSERT_NO_FATAL_FAILURE(Enter(1, 100, 20));
        Listen({"Svr_ChipsUpdate", "LoadingLoginLost"});
        const std::int64_t balance = ClientBase::JoinZoneResp_N->chips;

        if (c.shape) {
            ShapeNextSpin(c.shape);
        } else {
            server->Script().Queue("spin", {gameserver::ScriptStep::ErrorText("spin", "spin not stored")});
        }
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(SpinEnded()) << c.name << ": the spin never ended";
        EXPECT_EQ(Count("LoadingLoginLost"), c.lost ? 1u : 0u) << c.name;
        if (c.lost || !c.shape) {
            EXPECT_EQ(Shown(), ClientBase::JoinZoneResp_N->chips) << c.name << ": the display shows the server's coins";
            // The server's own error moves no coins; an answer changed on its way out was played and paid there.
            if (!c.shape) {
                EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, balance) << c.name << ": no coins moved";
            }
            EXPECT_FALSE(machine->SpinRecord()->IsSpinResult && machine->SpinRecord()->SpinResultWin > 0)
                << c.name;
            if (c.lost) CloseLostScreen();
        }

        // The next spin goes out and plays on the server's answer.
        const auto before = game->Named("spin").size();
        const auto next = NextSpin();
        ASSERT_TRUE(next.has_value()) << c.name << ": the next spin did not play";
        EXPECT_EQ(game->Named("spin").size(), before + 1) << c.name;
        EXPECT_EQ(next->Spin->element.size(), 15u) << c.name;
        EXPECT_EQ(Count("LoadingLoginLost"), c.lost ? 1u : 0u) << c.name;
    }
}

}  // namespace
