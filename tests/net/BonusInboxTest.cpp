// The bonus, inbox and broadcast replies and the bonus and inbox commands, fed to the router and against the
// local server.

#include <gmock/gmock.h>

#include <chrono>
#include <limits>
#include <optional>

#include "FeatureTestSupport.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/replies/Svr_BonusDailyCollectEventData.h"
#include "app/replies/Svr_BonusHourlyEventData.h"
#include "app/replies/Svr_BonusHourlySpinEventData.h"
#include "app/replies/Svr_BroadcastMessageEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"

namespace nettest {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds server replies to the client's router and checks the records and events they leave behind,
// then sends the bonus and inbox commands to a local game server. The records are static fields of
// ClientBase, so a test without a login first builds the zone reply it needs, while the others get
// it from GuestLogin(). Route() changes the records at once and the events are heard after
// Frames(); after Reply() both can be checked directly. In the server tests the answers take time,
// so each check waits in StepUntil() for the event that closes the exchange.
class BonusInboxTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // These are the event names the tests below compare or count. A check on a further event
        // needs its name added here, after the base class has set itself up.
        Listen({"Svr_BonusDaily", "Svr_BonusHourlyCollect", "Svr_BonusHourlySpin", "Svr_InboxMessageData",
                "Svr_InboxMessageUpdate", "BroadcastMessage", "JackpotBroadcastMessage", "Svr_Send",
                "Svr_BonusDailyCollect", "Svr_BonusVideoCollect", "Svr_BonusBankruptCollect",
                "Svr_BonusFreeCoinsCollect", "Svr_BonusFreeCoinsAlreadyCollected", "Svr_BonusFreeCoinsInvalid"});
    }

    // Replaces both records with new ones, so that nothing from an earlier case in the same test,
    // such as its remaining time, can satisfy a later check.
    static void Hourly(std::int32_t index, std::int32_t zoneCount) {
        ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
        ClientBase::JoinZoneResp_N->hourly_bonus_count = zoneCount;
        ClientBase::BonusHourlyEventData_N = std::make_shared<BonusHourlyEventData>();
        // The check for a TimeLeft of 60min rests on this value: a collected bonus starts its
        // countdown again from these minutes.
        ClientBase::BonusHourlyEventData_N->TimeSpanMinutesSet = 60;
        ClientBase::BonusHourlyEventData_N->Index = index;
    }

    static ProtoMessage::BroadcastMessage Broadcast(std::int32_t type, const std::string& text) {
        ProtoMessage::BroadcastMessage message;
        message.type = type;
        message.message = text;
        return message;
    }
};

TEST_F(BonusInboxTest, DailyBonusAndItsCollect) {
    ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    ClientBase::JoinZoneResp_N->daily_bonus_available = true;
    // Both flags start out true, so the test can tell that the reply clears the first one and
    // leaves the second alone.
    ClientBase::JoinZoneResp_N->daily_bonus_available2 = true;
    ProtoMessage::DailyBonusResp daily;
    daily.bonus_index = 3;
    Reply("dailyBonus", daily);
    EXPECT_EQ(ClientBase::DailyBonusResp_N->bonus_index, 3);
    EXPECT_FALSE(ClientBase::JoinZoneResp_N->daily_bonus_available);
    EXPECT_TRUE(ClientBase::JoinZoneResp_N->daily_bonus_available2);
    Reply("dailyBonusCollect");  // no payload
    EXPECT_TRUE(ClientBase::IsDailyBonusCollect);
    // Svr_BonusDailyCollect is listened for too, so this list also shows that the bare collect
    // reply sets its flag without raising that event.
    EXPECT_THAT(Heard(), ElementsAre("Svr_BonusDaily"));
}

TEST_F(BonusInboxTest, HourlyBonusStepsWrapFromTheHighestToZero) {
    struct Case {
        std::int32_t index, zoneCount, nextIndex, nextZoneCount;
    };
    // The index and the zone's count step separately, each from its own value: 4 and 4 both wrap
    // to 0, while 1 and 2 become 2 and 3. The unequal second pair would show one being copied from
    // the other.
    for (const Case c : {Case{4, 4, 0, 0}, Case{1, 2, 2, 3}}) {
        SCOPED_TRACE(c.index);
        Hourly(c.index, c.zoneCount);
        ClearEvents();
        // Route() is used so that the records can be checked before a frame runs; the event is
        // looked for only after Frames(1).
        Route("hourlyBonus", WithMessage(ProtoMessage::Success{}));
        EXPECT_EQ(ClientBase::BonusHourlyEventData_N->Index, c.nextIndex);
        EXPECT_EQ(ClientBase::JoinZoneResp_N->hourly_bonus_count, c.nextZoneCount);
        EXPECT_EQ(ClientBase::BonusHourlyEventData_N->TimeLeft, 60min);
        Frames(1);
        EXPECT_THAT(Heard(), ElementsAre("Svr_BonusHourlyCollect"));
        // Compares the pointers, not the contents: the event carries the very record that
        // ClientBase keeps.
        EXPECT_EQ(PayloadOf<Svr_BonusHourlyEventData>("Svr_BonusHourlyCollect"),
                  ClientBase::Svr_BonusHourlyEventData_N);
    }
    // The wheel moves the hourly record on but not the zone reply's count.
    Hourly(4, 2);
    ClearEvents();
    ProtoMessage::HourlyBonusSpinResp spin;
    // The wheel's 3 belongs to the spin record alone. The hourly index still takes its usual step
    // from 4 to 0 and does not become 3.
    spin.index = 3;
    Reply("hourlyBonusSpin", spin);
    EXPECT_EQ(ClientBase::BonusHourlyEventData_N->Index, 0);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->hourly_bonus_count, 2);
    EXPECT_EQ(ClientBase::Svr_BonusHourlySpinEventData_N->HourlyBonusSpinResp_N->index, 3);
    EXPECT_THAT(Heard(), ElementsAre("Svr_BonusHourlySpin"));
}

TEST_F(BonusInboxTest, AnInboxKeepsTheServersFirstFiftyMessages) {
    ProtoMessage::InboxMessageResp inbox;
    // Three messages more than the limit, numbered in order, so the ids at both ends show which
    // were cut: 1 to 50 stay, 51 to 53 go.
    for (int id = 1; id <= 53; ++id) {
        auto message = std::make_shared<ProtoMessage::InboxMessage>();
        message->id = id;
        message->left_time = 3'600'000;
        inbox.messages.push_back(message);
    }
    Reply("inboxMessage", inbox);
    // Must be an ASSERT, since front() and back() on an empty list are undefined.
    ASSERT_EQ(ClientBase::InboxMessageResp_N->messages.size(), 50u);
    EXPECT_EQ(ClientBase::InboxMessageResp_N->messages.front()->id, 1);
    EXPECT_EQ(ClientBase::InboxMessageResp_N->messages.back()->id, 50);
    EXPECT_THAT(Heard(), ElementsAre("Svr_InboxMessageData"));

    ProtoMessage::InboxMessageUpdateResp update;
    update.id = 4;
    update.type = 2;
    Reply("inboxMessageUpdate", update);
    // Holding the first record keeps its address from being reused, so the equality after the
    // second reply proves that the same object was kept. The event is still raised for each reply.
    const auto record = ClientBase::Svr_InboxMessageUpdateEventData_N;
    Reply("inboxMessageUpdate", update);
    EXPECT_EQ(ClientBase::Svr_InboxMessageUpdateEventData_N, record);  // kept
    EXPECT_EQ(record->InboxMessageUpdateResp_N->id, 4);
    EXPECT_EQ(Count("Svr_InboxMessageUpdate"), 2u);
}

TEST_F(BonusInboxTest, BroadcastListsKeepTheirBounds) {
    // The list is trimmed before a message is added, and only when it holds more than 50. The 51st
    // message finds 50 entries, nothing is dropped, and the list ends at 51.
    for (int i = 0; i < 51; ++i) Route("broadcast", WithMessage(Broadcast(0, "win " + std::to_string(i))));
    Frames(1);
    EXPECT_EQ(ClientBase::BroadcastMessages_N->size(), 51u);
    EXPECT_EQ(Count("BroadcastMessage"), 51u);
    // Of the 51 announcements this is the first one's payload, and it still holds its own message
    // after the later ones have arrived.
    const auto announced = PayloadOf<Svr_BroadcastMessageEventData>("BroadcastMessage");
    ASSERT_NE(announced, nullptr);
    EXPECT_EQ(announced->Svr_BroadcastMessage_N->message, "win 0");

    ClearEvents();
    Reply("broadcast", Broadcast(1, "jackpot"));  // trimmed first, then neither listed nor announced
    // The type 1 message finds 51 entries, so "win 0" is dropped. Had it been listed itself, the
    // size would be 51 again.
    EXPECT_EQ(ClientBase::BroadcastMessages_N->size(), 50u);
    EXPECT_EQ(ClientBase::BroadcastMessages_Show->size(), 50u);
    EXPECT_EQ(ClientBase::BroadcastMessages_N->front()->message, "win 1");
    EXPECT_THAT(events, IsEmpty());  // not even a receive notice

    ProtoMessage::JackpotBroadcast jackpot;
    jackpot.user_name = "Ana";
    jackpot.jackpot = 12'345;
    jackpot.type = 2;
    jackpot.avatar = "a.png";
    jackpot.user_id = 77;
    // The amounts 0 to 1000 double as order marks. The 1001 entries stay until the next message,
    // which pushes out amount 0 and adds 5'000, so the size is unchanged and the front becomes 1.
    for (int i = 0; i < 1001; ++i) {
        jackpot.jackpot = i;
        Route("jackpotBroadcast", WithMessage(jackpot));
    }
    EXPECT_EQ(ClientBase::JackpotBroadcastMessages_N->size(), 1001u);
    jackpot.jackpot = 5'000;
    Reply("jackpotBroadcast", jackpot);
    ASSERT_EQ(ClientBase::JackpotBroadcastMessages_N->size(), 1001u);
    EXPECT_EQ(ClientBase::JackpotBroadcastMessages_N->front()->Jackpot, 1);
    const auto& last = *ClientBase::JackpotBroadcastMessages_N->back();
    EXPECT_EQ(last.Jackpot, 5'000);
    EXPECT_EQ(last.UserName, "Ana");
    EXPECT_EQ(last.Type, 2);
    EXPECT_EQ(last.Avatar, "a.png");
    EXPECT_EQ(last.UserID, 77);
    // The 1001 messages of the loop plus the one after it: trimming the list takes no announcement
    // away.
    EXPECT_EQ(Count("JackpotBroadcastMessage"), 1002u);
}

TEST_F(BonusInboxTest, BonusAndInboxCommandsOnTheWire) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // The last flag is true just for the two commands that take arguments, freeCoins and
    // inboxMessageUpdate; their contents are decoded below.
    ExpectOnTheWire({
        {"dailyBonus", [this] { client->Bonus_Daily(); }, true, false},
        {"dailyBonusCollect", [this] { client->Bonus_DailyCollect(); }, true, false},
        {"hourlyBonus", [this] { client->Bonus_Hourly(); }, true, false},
        {"hourlyBonusSpin", [this] { client->Bonus_HourlySpin(); }, true, false},
        {"claimVideoBonus", [this] { client->Bonus_VideoClaim(); }, true, false},
        {"claimBankruptBonus", [this] { client->Bonus_Bankrupt(); }, true, false},
        {"freeCoins", [this] { client->Bonus_FreeCoins("GIFT-1"); }, true, true},
        {"inboxMessage", [this] { client->Inbox_Get(); }, false, false},
        {"inboxMessageUpdate", [this] { client->Inbox_Message_Update(2, 3); }, false, true},
    });
    // Element 0 is read without a size check, so this has to come after ExpectOnTheWire() has put
    // every command through.
    const auto gift = ProtoLoader::DeserializeObject<ProtoMessage::FreeCoinsReq>(game->Named("freeCoins")[0].B);
    EXPECT_EQ(gift->code, "GIFT-1");
    const auto update =
        ProtoLoader::DeserializeObject<ProtoMessage::InboxMessageUpdateReq>(game->Named("inboxMessageUpdate")[0].B);
    // The arguments 2 and 3 differ, so an exchange of id and type would show here.
    EXPECT_EQ(update->id, 2);
    EXPECT_EQ(update->type, 3);
    EXPECT_TRUE(Logged("freeCoins ExtensionRequest params "));
    EXPECT_TRUE(Logged("inboxMessageUpdate ExtensionRequest params "));

    // Logged out: the notice still goes, nothing is sent.
    client->UnIntial();
    ClearEvents();
    // Taken after the logout, so that whatever the logout itself may send is not counted against
    // the command.
    const auto before = Sent().size();
    client->Bonus_DailyCollect();
    Frames(2);
    EXPECT_EQ(Count("Svr_Send"), 1u);
    EXPECT_EQ(Sent().size(), before);
}

TEST_F(BonusInboxTest, TheServerPaysBonusesWithTheCoinUpdateFirst) {
    // The server honours one gift code, and counts every guest as bankrupt.
    game->Game().BonusSide().SetGiftCodes({{"WELCOME", 50'000, std::nullopt, std::nullopt}});
    game->Game().BonusSide().SetBankruptBelow(std::numeric_limits<std::int64_t>::max());
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // The balance comes with the zone reply, so it can be read only after the login.
    const auto start = ClientBase::JoinZoneResp_N->chips;
    client->Bonus_Hourly();
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_BonusHourlyCollect") == 1; }));
    const auto hourly = PayloadOf<Svr_BonusHourlyEventData>("Svr_BonusHourlyCollect");
    ASSERT_NE(hourly->Svr_ChipsUpdateEventData_N, nullptr);
    EXPECT_EQ(hourly->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips, 10'000);
    // No further wait is needed: when the collect event is heard, the coin update it carries has
    // already been added to the balance.
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, start + 10'000);

    client->Bonus_Daily();
    client->Bonus_DailyCollect();
    client->Bonus_DailyCollect();
    // Two collects go out but only one is paid. The other is answered with "already collected",
    // which shows up in the log alone, so the wait needs both signs.
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_BonusDailyCollect") == 1 && Logged("already collected"); }));
    EXPECT_TRUE(ClientBase::IsDailyBonusCollect);

    client->Bonus_FreeCoins("");
    client->Bonus_FreeCoins("WELCOME");
    client->Bonus_FreeCoins("WELCOME");
    // One answer for each request: the empty code is invalid, the first WELCOME pays, the second
    // was already collected. Waiting for all three together leaves their order open.
    ASSERT_TRUE(StepUntil([&] {
        return Count("Svr_BonusFreeCoinsInvalid") == 1 && Count("Svr_BonusFreeCoinsAlreadyCollected") == 1 &&
               Count("Svr_BonusFreeCoinsCollect") == 1;
    }));

    client->Bonus_VideoClaim();
    client->Bonus_Bankrupt();
    ASSERT_TRUE(
        StepUntil([&] { return Count("Svr_BonusVideoCollect") == 1 && Count("Svr_BonusBankruptCollect") == 1; }));
}

TEST_F(BonusInboxTest, TheServersInboxKeepsItsNoticeAndPaysItsGift) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    client->Inbox_Get();
    ASSERT_TRUE(StepUntil([&] { return ClientBase::InboxMessageResp_N != nullptr; }));
    // The further frames give a message that should stay the chance to be dropped before the count
    // is checked.
    Frames(10);
    // One message of each kind; the notice without expiry stays.
    ASSERT_EQ(ClientBase::InboxMessageResp_N->messages.size(), 5u);
    const auto gift = ClientBase::InboxMessageResp_N->messages[1];
    // The claim below only makes sense for the message with the coins, so a change in the server's
    // message order must stop the test here.
    ASSERT_EQ(gift->type, 3);
    // Read just before the claim, so that the gift is the only difference in the final check.
    const auto chips = ClientBase::JoinZoneResp_N->chips;
    client->Inbox_Message_Update(gift->id, 2);
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_InboxMessageUpdate") == 1; }));
    const auto record = ClientBase::Svr_InboxMessageUpdateEventData_N;
    EXPECT_EQ(record->InboxMessageUpdateResp_N->chips, gift->chips);
    ASSERT_NE(record->Svr_ChipsUpdateEventData_N, nullptr);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, chips + gift->chips);
}

}  // namespace
}  // namespace nettest
