// The local server's store, bonus, inbox and challenge answers: coins settled before the answer, and requests
// it refuses with an error while the connection stays.

#include <gtest/gtest.h>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/SlotsGame.h"

using loopback::PumpUntil;
using loopback::Recorder;
using realtime::EventType;
using realtime::ParamObject;
using realtime::Request;

namespace {

using loopback::WithMessage;

// Runs a real client against a server over loopback and checks what each command brings back.
// SetUp connects, encrypts and logs in, in that order, so every test starts with a logged-in
// player. Ask then sends a command and gathers its answers from the shared event recorder, and
// ErrorOf or Decode unpacks them. A paid request brings two messages, the coin update and then the
// command's own answer; a refused one brings a single error.
class FeatureAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        server =
            std::make_unique<gameserver::GameServer>(loopback::Options(), std::make_shared<gameserver::SlotsGame>());
        server->Start();
        // Attached before Connect, so the recorder sees the connection's events from the first
        // one.
        events.Attach(client);
        client.Connect(loopback::Settings(*server));
        ASSERT_TRUE(PumpUntil(client, [&] { return client.IsConnected(); }));
        client.InitCrypto();
        ASSERT_TRUE(PumpUntil(client, [&] { return client.IsEncrypted(); }));
        ProtoMessage::LoginReq login;
        login.device_id = "device-9";
        client.Send(Request::Login("", "", "tq-slots", WithMessage(login)));
        // The login's answer is waited for here so that it is already recorded when a test's first
        // Ask marks its starting point.
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) == 1; }));
    }

    // Sends the command and returns the commands of the messages it brought, in order, once its own answer
    // (the message named after it) has arrived.
    std::vector<const realtime::Event*> Ask(const std::string& command, realtime::ParamObjectPtr params = nullptr) {
        // Marks where this request's events begin. Without it a repeated command, such as the
        // second androidOrder of a test, would be satisfied at once by the answer to the first.
        const auto before = events.events.size();
        client.Send(Request::Extension(command, params ? params : ParamObject::Create()));
        // EXPECT and not ASSERT, since a fatal assertion needs a function returning void; after a
        // timeout the events that did arrive are still returned, and the caller's size check
        // fails.
        EXPECT_TRUE(PumpUntil(client, [&] {
            for (auto i = before; i < events.events.size(); ++i) {
                if (events.events[i].GetString("cmd") == command) return true;
            }
            return false;
        }));
        std::vector<const realtime::Event*> answers;
        // The pointers refer to events held by the recorder, so a test reads what it needs from
        // them before it asks again.
        for (auto i = before; i < events.events.size(); ++i) {
            if (events.events[i].Type() == EventType::ExtensionResponse) answers.push_back(&events.events[i]);
        }
        return answers;
    }

    // An empty string means the answer carries no "e" bytes, which is how the tests recognise a
    // request that was served.
    static std::string ErrorOf(const realtime::Event& e) {
        const auto bytes = e.GetParamObject("params")->GetByteArray("e");
        return bytes ? ProtoLoader::DeserializeObject<ProtoMessage::Error>(*bytes)->message : std::string();
    }

    template <class T>
    static std::shared_ptr<T> Decode(const realtime::Event& e) {
        // An error answer without "b" bytes gives null here.
        const auto bytes = e.GetParamObject("params")->GetByteArray("b");
        return bytes ? ProtoLoader::DeserializeObject<T>(*bytes) : nullptr;
    }

    std::unique_ptr<gameserver::GameServer> server;
    // Declared after the server, so it is destroyed while the server still exists.
    realtime::Client client;
    Recorder events;
};

TEST_F(FeatureAnswersTest, APurchaseIsCreditedOnceWithTheCoinUpdateFirst) {
    ProtoMessage::OrderReq order;
    order.item_id = 2;
    order.order_id = "GPA.1";
    order.data = "receipt";
    order.signature = "sig";
    const auto answers = Ask("androidOrder", WithMessage(order));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]->GetString("cmd"), "updatechips");
    const auto coins = Decode<ProtoMessage::UpdateChipsResp>(*answers[0]);
    EXPECT_EQ(coins->command, "androidOrder");
    EXPECT_EQ(coins->changeChips, 600'000);
    EXPECT_EQ(coins->finalChips, gameserver::PlayerStore::StartingChips + 600'000);
    const auto confirmation = Decode<ProtoMessage::OrderResp>(*answers[1]);
    EXPECT_EQ(confirmation->item_id, 2);
    EXPECT_FALSE(confirmation->purchaseToken.empty());
    // The stored balance must equal the one announced, so the update is not merely a message.
    EXPECT_EQ(server->Players().Find(client.MySelf()->Name())->Chips, coins->finalChips);

    // The same order_id again: one message means no coin update came with the refusal.
    const auto again = Ask("androidOrder", WithMessage(order));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(ErrorOf(*again[0]), "order already credited");
}

TEST_F(FeatureAnswersTest, RefusedRequestsGetAnErrorAndPayNothing) {
    ProtoMessage::OrderReq unknownItem;
    unknownItem.item_id = 999;
    unknownItem.order_id = "GPA.2";
    unknownItem.data = "receipt";
    // Item 1 with no data or signature, so the refusal is about the report and not the item.
    ProtoMessage::OrderReq noReceipt;
    noReceipt.item_id = 1;
    noReceipt.order_id = "GPA.3";
    ProtoMessage::InboxMessageUpdateReq collectNotice;  // message 1 is a notice: nothing to collect
    collectNotice.id = 1;
    collectNotice.type = 2;
    ProtoMessage::InboxMessageUpdateReq unknownMessage;
    unknownMessage.id = 77;
    unknownMessage.type = 3;
    ProtoMessage::FreeCoinsReq emptyCode;
    ProtoMessage::LumoraChallengeResultReq noSuchCard;
    noSuchCard.index = 40;
    auto garbage = ParamObject::Create();
    garbage->PutByteArray("b", {0xFF, 0xFF, 0xFF});
    struct Case {
        const char* command;
        realtime::ParamObjectPtr params;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"androidOrder", WithMessage(unknownItem), "unknown item 999"},
        {"androidOrder", WithMessage(noReceipt), "incomplete purchase report"},
        {"androidOrder", garbage, "bad request"},
        {"inboxMessageUpdate", WithMessage(collectNotice), "nothing to collect"},
        {"inboxMessageUpdate", WithMessage(unknownMessage), "unknown message"},
        {"freeCoins", WithMessage(emptyCode), "invalid code"},
        {"lumoraChallengeResult", WithMessage(noSuchCard), "no such closed card"},
        {"eggBreak", nullptr, ""},  // the first egg is paid ...
    };
    // The rows run in order on one connection and one player, so the egg paid in the last row
    // counts towards the hammers used below.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.error);
        const auto answers = Ask(c.command, c.params);
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(ErrorOf(*answers.back()), c.error);
        if (*c.error != '\0') {
            EXPECT_EQ(answers.size(), 1u);  // no coin update
        }
    }
    // With the egg of the table these make three; the fourth eggBreak is the one refused.
    Ask("eggBreak");
    Ask("eggBreak");
    const auto answers = Ask("eggBreak");  // ... until the hammers run out
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(ErrorOf(*answers[0]), "no hammer");
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(FeatureAnswersTest, BonusesPayOnlyAsOftenAsTheyAreGranted) {
    // Three claims are each paid with two messages, and the fourth brings its error alone.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Ask("claimBankruptBonus").size(), 2u);
    const auto fourth = Ask("claimBankruptBonus");
    ASSERT_EQ(fourth.size(), 1u);
    EXPECT_EQ(ErrorOf(*fourth[0]), "no bankrupt bonus left");
    EXPECT_EQ(Ask("dailyBonusCollect").size(), 2u);
    EXPECT_EQ(ErrorOf(*Ask("dailyBonusCollect").back()), "already collected");
    const auto spin = Ask("hourlyBonusSpin");
    ASSERT_EQ(spin.size(), 2u);
    EXPECT_EQ(Decode<ProtoMessage::UpdateChipsResp>(*spin[0])->command, "hourlyBonusSpin");
    const auto sector = Decode<ProtoMessage::HourlyBonusSpinResp>(*spin[1])->index;
    EXPECT_GE(sector, 0);
    // The index must name a sector of the wheel: with N sectors, 0 to N - 1.
    EXPECT_LT(sector, static_cast<int>(gameserver::SlotsGameBonus::HourlyWheel.size()));
}

}  // namespace
