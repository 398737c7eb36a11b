// The store, offer and order replies and commands, the pairing of purchase confirmations with their reports, and
// the preparation of the time-limited store.

#include <gmock/gmock.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "FeatureTestSupport.h"
#include "app/bus/EventNames.h"
#include "app/config/ConfigSetting.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/configrecords/PromotesConfig.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/replies/Svr_WheelSaleOfferSpinEventData.h"
#include "app/services/IClientState.h"
#include "app/services/IPurchaseService.h"
#include "tests/gameserver/StoreKeys.h"

namespace nettest {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// These four values share the word SECRET, which is the word ExpectNoSecretLogged searches for. A
// new confidential test value needs the word too, or the check passes over it.
constexpr const char* kReceipt = "receipt-data-SECRET";
constexpr const char* kSignature = "signature-SECRET";
constexpr const char* kOrderId = "GPA.0001-SECRET";
constexpr const char* kToken = "purchase-token-SECRET";

class StoreTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        Listen({EventName::ToIAPIntial, EventName::ToIAPIntialRefresh, "Svr_StoreSpecialTimeLimit", "Svr_CUCheck",
                "Svr_WheelSaleOfferSpin", "Svr_StoreBuySucess", "Svr_ChipsUpdate", "StoreSpecialTimeLimitEnd",
                "Svr_Send"});
    }

    // What a store page and the purchase flow leave in the order request before the report goes out.
    static void PreparePurchase(std::int32_t itemId, std::int32_t messageId = 0) {
        // Both shared records are replaced, not edited, so nothing from an earlier purchase stays
        // in them. The confirmation record made at the end has to exist, because the client stores
        // the server's answer and the coin update in it.
        ClientBase::OrderReq = std::make_shared<ProtoMessage::OrderReq>();
        ClientBase::OrderReq->item_id = itemId;
        ClientBase::OrderReq->message_id = messageId;
        ClientBase::OrderReq->region = "NZ";
        ClientBase::OrderReq->entrance = "Store";
        ClientBase::OrderReq->data = kReceipt;
        ClientBase::OrderReq->signature = kSignature;
        ClientBase::OrderReq->order_id = kOrderId;
        ClientBase::Svr_StoreBuySucessEventData_N = std::make_shared<Svr_StoreBuySucessEventData>();
    }

    // The receipt set by PreparePurchase is not JSON and holds no token to compare, so these
    // confirmations find their order by item and inbox message id.
    static ProtoMessage::OrderResp Confirmation(std::int32_t itemId, std::int32_t messageId = 0) {
        ProtoMessage::OrderResp reply;
        reply.item_id = itemId;
        reply.message_id = messageId;
        reply.purchaseToken = kToken;
        return reply;
    }

    // Goes through the log lines recorded in the test, so it belongs at the end, after the last
    // step that could log.
    void ExpectNoSecretLogged() const {
        for (const auto& line : logs) {
            EXPECT_THAT(line, Not(HasSubstr("SECRET"))) << line;
        }
    }
};

TEST_F(StoreTest, StoreAndOfferListsReplaceTheStoredOnesAndQueueTheSameThreeEvents) {
    ProtoMessage::ItemsResp items;
    items.items.push_back(std::make_shared<ProtoMessage::Item>());
    Reply("items", items);
    ASSERT_NE(ClientBase::StoreItemsResp_N, nullptr);
    EXPECT_EQ(ClientBase::StoreItemsResp_N->items.size(), 1u);
    EXPECT_THAT(Heard(),
                ElementsAre(EventName::ToIAPIntial, EventName::ToIAPIntialRefresh, "Svr_StoreSpecialTimeLimit"));
    ClearEvents();
    const auto offers = std::make_shared<ProtoMessage::PromoteInfoResp>();
    Reply("promoteInfo", *offers);
    EXPECT_NE(ClientBase::PromoteInfoResp_N, nullptr);
    EXPECT_THAT(Heard(),
                ElementsAre(EventName::ToIAPIntial, EventName::ToIAPIntialRefresh, "Svr_StoreSpecialTimeLimit"));
    // The store catalogue that "ToIAPIntial" builds reads these stored lists.
    ASSERT_TRUE(ServiceSlot<IClientState>::IsInstalled());
    // Compares pointers: the service must hand out the stored list itself, so that a replaced list
    // is seen at once by whoever reads through it.
    EXPECT_EQ(ServiceSlot<IClientState>::Get().StoreItemsResp_N(), ClientBase::StoreItemsResp_N);
    EXPECT_EQ(ServiceSlot<IClientState>::Get().PromoteInfoResp_N(), ClientBase::PromoteInfoResp_N);
    // Without "b" nothing changes.
    ClearEvents();
    // The pointer is kept because an unchanged pointer shows that the list was not replaced, not
    // even by an equal one.
    const auto stored = ClientBase::StoreItemsResp_N;
    Reply("items", realtime::ParamObject::Create());
    EXPECT_EQ(ClientBase::StoreItemsResp_N, stored);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(StoreTest, PurchasingProblemsCheckAndSaleWheel) {
    ProtoMessage::CUCheckResp check;
    // This time is in seconds: 90 becomes 90s. The time-limited store's lists carry milliseconds
    // instead, so the two must not be converted alike.
    check.left_time = 90;
    Route("cUCheck", WithMessage(check));
    ASSERT_NE(ClientBase::PurchasingProblemsEventData_N, nullptr);
    EXPECT_EQ(ClientBase::PurchasingProblemsEventData_N->TimeLeft, 90s);
    EXPECT_EQ(ClientBase::PurchasingProblemsEventData_N->CUCheckResp_N->left_time, 90);
    Frames(1);

    ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    // Both flags start as true so the test can tell them apart afterwards: the sale wheel uses up
    // the second and must leave the ordinary daily bonus available.
    ClientBase::JoinZoneResp_N->daily_bonus_available = true;
    ClientBase::JoinZoneResp_N->daily_bonus_available2 = true;
    ProtoMessage::DailyBonusResp wheel;
    wheel.bonus_index = 5;
    Reply("dailyBonusPromote", wheel);
    const auto record = ClientBase::Svr_WheelSaleOfferSpinEventData_N;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DailyBonusResp_N->bonus_index, 5);
    EXPECT_FALSE(ClientBase::JoinZoneResp_N->daily_bonus_available2);
    EXPECT_TRUE(ClientBase::JoinZoneResp_N->daily_bonus_available);
    EXPECT_THAT(Heard(), ElementsAre("Svr_CUCheck", "Svr_WheelSaleOfferSpin"));
    // The event carries the stored record itself, so a listener and a later reader of the static
    // field see the same object.
    EXPECT_EQ(PayloadOf<Svr_WheelSaleOfferSpinEventData>("Svr_WheelSaleOfferSpin"), record);
}

struct ConfirmationCase {
    const char* name;
    std::string command;
    // An id other than 0 marks a purchase that began from an inbox message. It is part of the
    // match between a report and its confirmation.
    std::int32_t messageId;
    std::int32_t timeLimitedType;  // -1: no time-limited store record
    bool restore;
    bool needRefresh;  // the refresh waits for the inbox or the time-limited store page
};

TEST_F(StoreTest, AConfirmationSettlesItsPurchaseAndRefreshesTheStore) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // The refresh waits for the inbox row and for type 2, but not for type 1. The iosOrder row
    // shows that an answer under the other command still settles the order that was reported as
    // androidOrder.
    const std::vector<ConfirmationCase> cases = {
        {"new purchase", "androidOrder", 0, -1, false, false},
        {"other store's answer", "iosOrder", 0, 1, false, false},
        {"from an inbox message", "androidOrder", 3, -1, false, true},
        {"with the time-limited store of type 2", "androidOrder", 0, 2, false, true},
        {"restored purchase", "androidOrder", 0, -1, true, false},
    };
    // Raised before use, so the rows buy items 41, 42 and so on. A separate item per row keeps a
    // confirmation from matching another row's order.
    std::int32_t itemId = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++itemId;
        // These fields are static and would carry over from the row before, for example a refresh
        // flag left true by the inbox row.
        ClientBase::Store_NeedRefresh = false;
        ClientBase::StoreSpecialTimeLimitEventData_N.reset();
        if (c.timeLimitedType >= 0) {
            ClientBase::StoreSpecialTimeLimitEventData_N = std::make_shared<StoreSpecialTimeLimitEventData>();
            ClientBase::StoreSpecialTimeLimitEventData_N->Type = c.timeLimitedType;
        }
        PreparePurchase(itemId, c.messageId);
        ClientBase::Svr_StoreBuySucessEventData_N->IsRestore = c.restore;
        // The server leaves these commands unanswered, so the replies given by hand below are the
        // only ones. Answers to the list commands would add store events to those compared.
        Silence("androidOrder");
        Silence("items");
        Silence("promoteInfo");
        client->Store_Order();
        // The item number less 40 is the row's number, and each row sends one report: for item 43
        // the server must have seen three.
        ASSERT_TRUE(ServerGot("androidOrder", static_cast<std::size_t>(itemId - 40)));
        // Read before the confirmation is handed in, because the confirmation is what may send the
        // refresh.
        const auto itemsBefore = SentCount("items");
        const int payTimes = ClientBase::JoinZoneResp_N->pay_times;

        ClearEvents();
        // The coin update comes before the confirmation and bears the same command name. That is
        // how it is attached to the purchase and can be found in the purchase's record afterwards.
        Reply("updatechips", *Update(c.command, 500, 9'500));
        Reply(c.command, Confirmation(itemId, c.messageId));

        const auto record = ClientBase::Svr_StoreBuySucessEventData_N;
        EXPECT_EQ(record->OrderResp_N->item_id, itemId);
        EXPECT_TRUE(ClientBase::JoinZoneResp_N->is_pay_user);
        EXPECT_EQ(ClientBase::JoinZoneResp_N->pay_times, payTimes + 1);
        // For a restored purchase the coin event is raised right after the confirmation. In the
        // other rows the update stays inside the purchase record and no coin event is heard.
        if (c.restore) {
            EXPECT_THAT(Heard(), ElementsAre("Svr_StoreBuySucess", "Svr_ChipsUpdate"));
            EXPECT_EQ(PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), record->Svr_ChipsUpdateEventData_N);
        } else {
            EXPECT_THAT(Heard(), ElementsAre("Svr_StoreBuySucess"));
        }
        const auto confirmed = PayloadOf<Svr_StoreBuySucessEventData>("Svr_StoreBuySucess");
        ASSERT_NE(confirmed, nullptr);
        // The members are compared, not the records themselves, so the event may carry a record of
        // its own as long as it points to the same reply and coin update.
        EXPECT_EQ(confirmed->OrderResp_N, record->OrderResp_N);
        EXPECT_EQ(confirmed->Svr_ChipsUpdateEventData_N, record->Svr_ChipsUpdateEventData_N);
        EXPECT_EQ(confirmed->IsRestore, record->IsRestore);
        EXPECT_EQ(ClientBase::Store_NeedRefresh, c.needRefresh);
        if (c.needRefresh) {
            // A few frames give a refresh sent by mistake time to show before the count is
            // compared.
            Frames(3);
            EXPECT_EQ(SentCount("items"), itemsBefore);
        } else {
            // The count of items requests serves for promoteInfo too, because a refresh sends the
            // two as a pair. Waiting for the second of them means both have gone out when the
            // order is checked.
            ASSERT_TRUE(ServerGot("promoteInfo", itemsBefore + 1));
            const auto sent = Sent();
            EXPECT_THAT(std::vector<std::string>(sent.end() - 2, sent.end()), ElementsAre("items", "promoteInfo"));
        }
        EXPECT_TRUE(ClientBase::OrderReq_Pending.empty());
    }
    ExpectNoSecretLogged();
}

TEST_F(StoreTest, AConfirmationThatMatchesNoPendingPurchaseChangesNothing) {
    // There is no login in this test, so the records a confirmation would change are made by hand.
    // Without them there would be nothing to show that they stay untouched.
    ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    ClientBase::Svr_StoreBuySucessEventData_N = std::make_shared<Svr_StoreBuySucessEventData>();
    // Nothing was reported at all, and then a report for another item (sent while logged out is not kept).
    Reply("androidOrder", Confirmation(7));
    ClientBase::OrderReq_Pending.push_back(std::make_shared<ProtoMessage::OrderReq>());
    ClientBase::OrderReq_Pending.back()->item_id = 8;
    Reply("androidOrder", Confirmation(7));
    Reply("androidOrder", Confirmation(8, 5));  // same item, other inbox message
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(ClientBase::Svr_StoreBuySucessEventData_N->OrderResp_N, nullptr);
    EXPECT_FALSE(ClientBase::JoinZoneResp_N->is_pay_user);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->pay_times, 0);
    EXPECT_FALSE(ClientBase::Store_NeedRefresh);
    // The order for item 8 is still waiting after the mismatched answers, so its own confirmation
    // can settle it later.
    EXPECT_EQ(ClientBase::OrderReq_Pending.size(), 1u);
    EXPECT_TRUE(Logged("matches no purchase awaiting one"));
    ExpectNoSecretLogged();
}

TEST_F(StoreTest, AConfirmationSettlesThePurchaseItsTokenNamesAmongPurchasesOfOneItem) {
    ClientBase::Svr_StoreBuySucessEventData_N = std::make_shared<Svr_StoreBuySucessEventData>();
    // Both orders are for item 7 and differ only in the token inside the receipt's JSON, so the
    // item alone cannot tell which one a confirmation means.
    for (const char* token : {"token-A", "token-B"}) {
        auto order = std::make_shared<ProtoMessage::OrderReq>();
        order->item_id = 7;
        order->data = nlohmann::json{{"orderId", std::string("GPA.") + token}, {"purchaseToken", token}}.dump();
        ClientBase::OrderReq_Pending.push_back(order);
    }
    auto second = Confirmation(7);
    // Names the newer order on purpose. Taking the oldest would remove token-A, so finding token-A
    // left over shows that the token decided.
    second.purchaseToken = "token-B";
    Reply("androidOrder", second);
    ASSERT_EQ(ClientBase::OrderReq_Pending.size(), 1u);
    EXPECT_THAT(ClientBase::OrderReq_Pending[0]->data, HasSubstr("token-A"));
    // A token that names none of them falls back to the oldest of the item.
    auto unknown = Confirmation(7);
    unknown.purchaseToken = "token-Z";
    Reply("androidOrder", unknown);
    // The fall-back settled token-A, the one order left. With the first confirmation that makes
    // two events for two purchases.
    EXPECT_TRUE(ClientBase::OrderReq_Pending.empty());
    EXPECT_EQ(Count("Svr_StoreBuySucess"), 2u);
}

TEST_F(StoreTest, AfterANewLoginThereIsNoOrderToReportOrConfirm) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    PreparePurchase(11);
    Silence("androidOrder");
    client->Store_Order();
    ASSERT_TRUE(ServerGot("androidOrder"));
    // A report that has been sent stays in this list until its confirmation arrives. This is the
    // entry the new login has to drop.
    ASSERT_EQ(ClientBase::OrderReq_Pending.size(), 1u);

    client->UnIntial();  // what every new login starts with
    EXPECT_EQ(ClientBase::OrderReq, nullptr);
    EXPECT_TRUE(ClientBase::OrderReq_Pending.empty());
    ClearEvents();
    client->Store_Order();  // nothing to report: no notice, nothing sent, no crash
    Reply("androidOrder", Confirmation(11));
    EXPECT_THAT(Heard(), IsEmpty());
    // The record is cleared with the orders, so a late answer to a purchase made before the login
    // finds nothing to fill in and raises no event.
    EXPECT_EQ(ClientBase::Svr_StoreBuySucessEventData_N, nullptr);
    EXPECT_TRUE(Logged("no purchase to report"));
}

TEST_F(StoreTest, AScriptedPurchaseRaisesTheConfirmationAndThenRefreshesTheStore) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ProtoMessage::UpdateChipsResp coins;
    // The command name ties this coin update to the purchase; the amounts alone would not say what
    // the coins were for.
    coins.command = "androidOrder";
    coins.changeChips = 600'000;
    // An absolute balance, worked out from the one received at login, so it must agree with the
    // change of 600,000.
    coins.finalChips = ClientBase::JoinZoneResp_N->chips + 600'000;
    // One report is answered by two messages in this order, coins first and confirmation second,
    // as the purchase record needs them.
    server->Script().Queue("androidOrder", {gameserver::ScriptStep::Message("updatechips", Bytes(coins)),
                                            gameserver::ScriptStep::Message("androidOrder", Bytes(Confirmation(2)))});
    PreparePurchase(2);
    client->Store_Order();
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_StoreBuySucess") == 1; }));
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, coins.finalChips);
    const auto record = ClientBase::Svr_StoreBuySucessEventData_N;
    ASSERT_NE(record->Svr_ChipsUpdateEventData_N, nullptr);  // the coin update came first
    EXPECT_EQ(record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips, 600'000);
    // The lists are requested after the confirmation and arrive some frames later, so they need a
    // wait of their own.
    ASSERT_TRUE(StepUntil([&] { return ClientBase::PromoteInfoResp_N != nullptr && ClientBase::StoreItemsResp_N; }));
    const auto sent = Sent();
    EXPECT_THAT(sent, testing::IsSupersetOf({"androidOrder", "items", "promoteInfo"}));
    // Compares the first position of each command: items must come directly after androidOrder,
    // with nothing sent in between.
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "items") - sent.begin(),
              std::find(sent.begin(), sent.end(), "androidOrder") - sent.begin() + 1);
    ExpectNoSecretLogged();
}

TEST_F(StoreTest, ThePurchaseAgainstTheBuiltInServerIsCreditedOnce) {
    // The server checks receipts with the public key given here, and the test signs with the
    // matching private one. The key must be in place before the purchase is reported.
    game->Game().StoreSide().SetReceiptKeyPem(storekeys::TestKeys().PublicPem);
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const auto chips = ClientBase::JoinZoneResp_N->chips;
    PreparePurchase(1);
    // The store's receipt of item 1, bought for the player's account, signed with the key the server trusts.
    ClientBase::OrderReq->data = nlohmann::json{{"orderId", kOrderId},
                                                {"productId", "com.quintaro.slots.coins1"},
                                                {"purchaseState", 0},
                                                {"purchaseToken", kToken},
                                                {"obfuscatedAccountId", *UserModel::Instance()->UserID}}
                                     .dump();
    // The signature covers the exact text of the receipt, so it has to be made after the last
    // change to that text. Even different spacing in the JSON would make it invalid.
    ClientBase::OrderReq->signature = storekeys::Sign(ClientBase::OrderReq->data);
    client->Store_Order();
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_StoreBuySucess") == 1; }));
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, chips + 100'000);
    // The same receipt again is refused by the server: no second confirmation.
    client->Store_Order();
    ASSERT_TRUE(ServerGot("androidOrder", 2));
    // The refusal is awaited before the counts are compared. Otherwise an unchanged balance could
    // just mean that the server had not answered yet.
    ASSERT_TRUE(StepUntil([&] { return Logged("order already credited"); }));
    EXPECT_EQ(Count("Svr_StoreBuySucess"), 1u);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, chips + 100'000);
    ExpectNoSecretLogged();
}

TEST_F(StoreTest, StoreCommandsOnTheWire) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ClearEvents();
    Silence("items");
    Silence("promoteInfo");
    Silence("dailyBonusPromote");
    Silence("cUCheck");
    client->Store_Items();
    client->Store_PromoteItems();
    client->Bonus_WheelSaleOfferSpin();
    client->Bankrupt(5'000);
    client->CUCheck();
    // cUCheck is the last command sent, so its arrival is what to wait for before the order of the
    // whole group is read.
    ASSERT_TRUE(ServerGot("cUCheck"));
    ASSERT_TRUE(ServerGot("bankrupt"));
    Frames(1);
    EXPECT_EQ(Count("Svr_Send"), 3u);  // items, promoteInfo and the sale wheel raise the notice
    const auto bankrupt = game->Named("bankrupt");
    ASSERT_EQ(bankrupt.size(), 1u);
    EXPECT_EQ(ProtoLoader::DeserializeObject<ProtoMessage::BankruptReq>(bankrupt[0].B)->bet, 5'000);
    const auto sent = Sent();
    // The login has sent commands of its own before these, so only the last five are compared, in
    // the order of the calls above.
    EXPECT_THAT(std::vector<std::string>(sent.end() - 5, sent.end()),
                ElementsAre("items", "promoteInfo", "dailyBonusPromote", "bankrupt", "cUCheck"));
    EXPECT_TRUE(Logged("cUCheck ExtensionRequest "));
    EXPECT_TRUE(Logged("bankrupt ExtensionRequest params "));
}

// Puts a recording store in place of the real purchase service and a configuration with a festival
// entry, so tests can feed the two lists in any order and see what the store is told.
class TimeLimitedStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ServiceSlot<IPurchaseService>::Install(&store);
        auto config = std::make_shared<ConfigSetting>();
        config->PromotesConfig = std::make_shared<PromotesConfig>();
        auto festivalEntry = std::make_shared<PromoteConfig>();
        // The festival is set up only when the configuration has an entry of this name. A later
        // test swaps in a configuration without it and expects no festival.
        festivalEntry->PromoteName = "StoreSpecialTimeLimit_Festival";
        config->PromotesConfig->PromoteConfig.emplace({festivalEntry});
        ConfigSettingModel::instance = config;
    }

    // Makes an offer for the festival page; the scene name in display_secenes is what assigns it
    // there. The time is in milliseconds, so 90'000 stands for 90 seconds and 0 for an offer that
    // has ended.
    static std::shared_ptr<ProtoMessage::PromoteInfo> Festival(std::int32_t id, std::int64_t leftTime) {
        auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
        offer->id = id;
        offer->item = std::make_shared<ProtoMessage::Item>();
        offer->item->id = id;
        offer->display_secenes = {"festival"};
        offer->left_time = leftTime;
        return offer;
    }

    // Delivers a store list with no items, just the type and the remaining milliseconds, which is
    // what the time-limited record is worked out from.
    void Store(std::int32_t type, std::int64_t leftTime) {
        ProtoMessage::ItemsResp items;
        items.promote_type = type;
        items.promote_left_time = leftTime;
        Reply("items", items);
    }

    void Offers(std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> offers) {
        ProtoMessage::PromoteInfoResp reply;
        reply.promoteInfos = std::move(offers);
        Reply("promoteInfo", reply);
    }

    // The store's side: the catalogue is ready while catalogueReady holds; the offer pages record what they get.
    class RecordingStore : public IPurchaseService {
    public:
        // Keeps a reference to the fixture and writes its results there, so tests read them as
        // plain members. It must not outlive the fixture that owns it.
        explicit RecordingStore(TimeLimitedStoreTest& test) : test_(test) {}
        // The routine under test asks this before it goes on, so setting catalogueReady to false
        // holds it back.
        bool IsIAPIntial() const override { return test_.catalogueReady; }
        void PromoteDateIntial() override { ++test_.bankruptSlotsCleared; }
        void FestivalSet(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers,
                         const std::shared_ptr<PromoteConfig>& config) override {
            test_.festival = offers;
            test_.festivalConfig = config;
        }

    private:
        TimeLimitedStoreTest& test_;
    };

    bool catalogueReady = true;
    int bankruptSlotsCleared = 0;
    std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> festival;
    std::shared_ptr<PromoteConfig> festivalConfig;
    RecordingStore store{*this};
};

TEST_F(TimeLimitedStoreTest, ACompleteRunningFestivalMakesTheStoreOfType3) {
    Store(2, 600'000);
    Frames(1);
    EXPECT_EQ(ClientBase::StoreSpecialTimeLimitEventData_N->Type, 2);
    // 600'000 milliseconds are 600 seconds; the bound sits one second lower because time runs on
    // between the reply and the check.
    EXPECT_GT(ClientBase::StoreSpecialTimeLimitEventData_N->TimeLeft, 599s);

    Offers({Festival(1, 90'000), Festival(2, 50'000), Festival(3, 70'000)});
    Frames(1);
    const auto& record = *ClientBase::StoreSpecialTimeLimitEventData_N;
    EXPECT_EQ(record.Type, 3);
    // The offers last 90, 50 and 70 seconds. A bound of 89.9 rules out the two shorter ones, so
    // the store does not close when the first offer ends.
    EXPECT_GE(record.TimeLeft, 90s - 100ms);
    ASSERT_EQ(festival.size(), 3u);
    EXPECT_EQ(festival[0]->id, 1);
    EXPECT_EQ(festival[2]->id, 3);
    EXPECT_NE(festivalConfig, nullptr);
    // The store list and the offers arrived in turn, yet together they cleared the slots once, not
    // twice.
    EXPECT_EQ(bankruptSlotsCleared, 1);
    EXPECT_EQ(Count("StoreSpecialTimeLimitEnd"), 0u);
}

TEST_F(TimeLimitedStoreTest, AnIncompleteOrEndedFestivalLeavesTheStoreListsType) {
    Store(2, 600'000);
    // Two offers do not make a festival: the page needs three, so it gets nothing and the store
    // list's type stands.
    Offers({Festival(1, 90'000), Festival(2, 50'000)});
    Frames(1);
    EXPECT_EQ(ClientBase::StoreSpecialTimeLimitEventData_N->Type, 2);
    EXPECT_TRUE(festival.empty());

    Offers({Festival(1, 90'000), Festival(2, 0), Festival(3, 70'000)});  // stored, but not running
    Frames(1);
    EXPECT_EQ(festival.size(), 3u);
    // The routine recomputes from both lists: the store list's type 2, since the festival does not run.
    EXPECT_EQ(ClientBase::StoreSpecialTimeLimitEventData_N->Type, 2);

    ConfigSettingModel::instance = std::make_shared<ConfigSetting>();  // no festival entry
    // Emptied because the three offers from the step before are still recorded here and would hide
    // whether new ones were set.
    festival.clear();
    Offers({Festival(1, 90'000), Festival(2, 50'000), Festival(3, 70'000)});
    Frames(1);
    EXPECT_TRUE(festival.empty());
    EXPECT_EQ(ClientBase::StoreSpecialTimeLimitEventData_N->Type, 2);
}

TEST_F(TimeLimitedStoreTest, WaitsForTheCatalogueAndEndsAStoreWithLittleTimeLeft) {
    catalogueReady = false;
    Offers({Festival(1, 90'000)});
    // Half a second remains, too little for a store worth opening, so the record is made but its
    // end is announced. Sending the list twice brings the replies to three.
    Store(1, 500);
    Store(1, 500);
    // Thirty frames are about 0.67 seconds, enough for three of the 0.2 second checks, and each
    // must find the catalogue not ready and leave everything alone.
    for (int i = 0; i < 30; ++i) Frames(1);
    EXPECT_EQ(ClientBase::StoreSpecialTimeLimitEventData_N, nullptr);
    EXPECT_EQ(bankruptSlotsCleared, 0);
    catalogueReady = true;
    // Twelve frames are about 0.27 seconds, so at least one check falls after the catalogue became
    // ready.
    for (int i = 0; i < 12; ++i) Frames(1);  // the next 0.2 s check
    ASSERT_NE(ClientBase::StoreSpecialTimeLimitEventData_N, nullptr);
    // The single festival offer is incomplete, so the type is the store list's own 1 and not 3.
    EXPECT_EQ(ClientBase::StoreSpecialTimeLimitEventData_N->Type, 1);
    EXPECT_GE(Count("StoreSpecialTimeLimitEnd"), 1u);
    // The three replies that came while the catalogue was missing were waited for by one routine, not three.
    EXPECT_EQ(bankruptSlotsCleared, 1);
}

}  // namespace
}  // namespace nettest
