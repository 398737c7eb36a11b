// The lookups on the stored zone reply, store list and offer list.

#include <gmock/gmock.h>

#include "NetTestSupport.h"
#include "app/configrecords/SlotMachineConfig.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/payloads/WinnerChallengeGetTokenEventData.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_BonusBankruptEventData.h"
#include "app/replies/Svr_BonusDailyCollectEventData.h"
#include "app/replies/Svr_BonusFacebookEventData.h"
#include "app/replies/Svr_BonusFreeCoinsEventData.h"
#include "app/replies/Svr_BonusHourlyEventData.h"
#include "app/replies/Svr_BonusHourlySpinEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_FavoMachinesEventData.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/replies/Svr_UserInfoEventData.h"
#include "app/replies/Svr_WheelSaleOfferSpinEventData.h"
#include "platform/realtime/Room.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plants records straight into the static fields of ClientBase, with no server reply involved, and
// checks the lookups that read them. Offer and Ids build and summarise offer lists for the lookup
// tests. The Fill, IsCleared and IsInitial helpers serve the last two tests, which walk the
// LUMORA_CLIENTBASE_LOGIN_STATE and LUMORA_CLIENTBASE_KEPT_STATE lists, so a field added to either
// list is checked with no new test code. Both of those tests fill the fields first, then call
// UnIntial or ResetAll.
std::shared_ptr<ProtoMessage::PromoteInfo> Offer(std::int32_t id, std::int32_t itemId, std::vector<std::string> scenes,
                                                 std::vector<double> promotions = {}, std::int32_t count = 0) {
    auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
    offer->id = id;
    offer->item = std::make_shared<ProtoMessage::Item>();
    offer->item->id = itemId;
    offer->display_secenes = std::move(scenes);
    offer->promotion_list = std::move(promotions);
    offer->count = count;
    return offer;
}

// Reads every offer without a null test, so the list must hold no nulls. Order and repeated ids
// are kept.
std::vector<std::int32_t> Ids(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers) {
    std::vector<std::int32_t> ids;
    for (const auto& o : offers) ids.push_back(o->id);
    return ids;
}

// A value other than the initial one, for each kind of shared state field.
void Fill(bool& field) { field = true; }
// The overloads take non-const references, so nothing converts: a listed field of a type without
// an overload stops the build.
void Fill(std::int32_t& field) { field = 7; }
void Fill(std::string& field) { field = "set"; }
void Fill(ClientBase::JackpotTimeDeltaMap& field) { field["3_14"] = 1000; }
void Fill(ClientBase::RoomPtr& field) { field = std::make_shared<realtime::Room>(7, "room"); }
template <class T>
void Fill(std::shared_ptr<T>& field) {
    field = std::make_shared<T>();
}
template <class T>
void Fill(std::vector<T>& field) {
    field.resize(1);
}
// The optional then holds a default value, such as 0, which still differs from an empty one.
template <class T>
void Fill(std::optional<T>& field) {
    field.emplace();
}

template <class T>
bool IsCleared(const T& field) {
    return field == T{};
}

// A record the field starts with is made afresh, so records compare by presence.
template <class T>
bool IsInitial(const T& field, const T& initial) {
    return field == initial;
}
// Preferred over the general form for pointers. Two non-null records pass whatever they hold, so
// the ResetAll test compares OrderReq separately.
template <class T>
bool IsInitial(const std::shared_ptr<T>& field, const std::shared_ptr<T>& initial) {
    return (field == nullptr) == (initial == nullptr);
}

void FillEveryField() {
// Each list calls the macro once per field with type, name and initial value; only the name is
// needed here.
#define LUMORA_TEST_FILL(type, name, initial) Fill(ClientBase::name);
    LUMORA_CLIENTBASE_LOGIN_STATE(LUMORA_TEST_FILL)
    LUMORA_CLIENTBASE_KEPT_STATE(LUMORA_TEST_FILL)
#undef LUMORA_TEST_FILL
}

class SharedStateTest : public NetTest {
protected:
    void Offers(std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> offers) {
        ClientBase::PromoteInfoResp_N = std::make_shared<ProtoMessage::PromoteInfoResp>();
        ClientBase::PromoteInfoResp_N->promoteInfos = std::move(offers);
    }
};

TEST_F(SharedStateTest, EveryLookupAnswersNothingWithoutItsList) {
    EXPECT_FALSE(client->MachineInfoGet(1));
    EXPECT_FALSE(client->ItemGet_ItemId(1));
    EXPECT_FALSE(client->PromoteInfoGet_ItemId(1));
    EXPECT_THAT(client->PromoteInfoGet(std::string("Festival")), IsEmpty());
    EXPECT_THAT(client->PromoteInfoGet(1), IsEmpty());
    EXPECT_FALSE(client->PromoteInfoGetOne("Festival"));
    client->PromoteInfo_CountReduce(1);
    client->PromoteInfoRemoveOne(Offer(1, 1, {}));
}

TEST_F(SharedStateTest, MachinesFirstMatchItemsLastMatch) {
    ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    // Both machines have code 5: the lookup goes by code, not id, and gives the first, id 10.
    for (const auto& [id, code] : {std::pair{10, 5}, std::pair{11, 5}}) {
        auto info = std::make_shared<ProtoMessage::MachineInfo>();
        info->id = id;
        info->code = code;
        ClientBase::JoinZoneResp_N->machine_info.push_back(info);
    }
    ASSERT_TRUE(client->MachineInfoGet(5));
    EXPECT_EQ(client->MachineInfoGet(5)->id, 10);
    EXPECT_FALSE(client->MachineInfoGet(6));

    ClientBase::StoreItemsResp_N = std::make_shared<ProtoMessage::ItemsResp>();
    for (const auto& [id, amount] : {std::pair{3, 100}, std::pair{3, 200}}) {
        auto item = std::make_shared<ProtoMessage::Item>();
        item->id = id;
        item->amount = amount;
        ClientBase::StoreItemsResp_N->items.push_back(item);
    }
    // Finding the last match means going past this null entry, so the lookup must skip it.
    ClientBase::StoreItemsResp_N->items.push_back(nullptr);
    ASSERT_TRUE(client->ItemGet_ItemId(3));
    EXPECT_EQ(client->ItemGet_ItemId(3)->amount, 200);
}

TEST_F(SharedStateTest, BestOfferForAnItem) {
    struct OfferCase {
        const char* name;
        std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> offers;
        std::int32_t expected;  // 0: none
    };
    // The highest promotion wins. In the last case offer 1 has 9.0 but belongs to item 8, and the
    // null is passed over, so offer 2 wins with 1.0.
    const std::vector<OfferCase> cases = {
        {"first-offer scene skipped even when alone", {Offer(1, 7, {"FirstOffer_Lobby"}, {3.0})}, 0},
        {"first-offer scene in second place counts", {Offer(1, 7, {"store", "firstoffer_x"}, {3.0})}, 1},
        {"tie keeps the earlier", {Offer(1, 7, {}, {1.5}), Offer(2, 7, {}, {1.5})}, 1},
        {"greater wins", {Offer(1, 7, {}, {1.5}), Offer(2, 7, {}, {2.0})}, 2},
        {"a choice without promotions gives way", {Offer(1, 7, {}, {}), Offer(2, 7, {}, {1.0})}, 2},
        {"a later offer without promotions does not win", {Offer(1, 7, {}, {1.0}), Offer(2, 7, {}, {})}, 1},
        {"other items ignored", {Offer(1, 8, {}, {9.0}), nullptr, Offer(2, 7, {}, {1.0})}, 2},
    };
    for (const auto& c : cases) {
        Offers(c.offers);
        const auto best = client->PromoteInfoGet_ItemId(7);
        EXPECT_EQ(best ? best->id : 0, c.expected) << c.name;
    }
}

TEST_F(SharedStateTest, OffersByScenesAndIds) {
    Offers({Offer(1, 7, {"Festival", "store"}, {}, 0), Offer(2, 8, {"festival"}, {}, 3), Offer(2, 9, {"store"}, {}, 1),
            Offer(3, 9, {"FESTIVAL"})});
    // Scene names match whatever their case. The third entry, also id 2, names only the store and
    // drops out.
    EXPECT_THAT(Ids(client->PromoteInfoGet(std::string("festival"))), ElementsAre(1, 2, 3));
    EXPECT_THAT(Ids(client->PromoteInfoGet(2)), ElementsAre(2, 2));
    // Of the three matches, ids 1, 2 and 3, the last is given.
    ASSERT_TRUE(client->PromoteInfoGetOne("Festival"));
    EXPECT_EQ(client->PromoteInfoGetOne("Festival")->id, 3);

    // Every entry with the id is lowered, but a count of 0 stays: id 1 remains at 0, and the two
    // entries with id 2 go from 3 to 2 and from 1 to 0.
    client->PromoteInfo_CountReduce(1);
    client->PromoteInfo_CountReduce(2);
    const auto& offers = ClientBase::PromoteInfoResp_N->promoteInfos;
    EXPECT_EQ(offers[0]->count, 0);
    EXPECT_EQ(offers[1]->count, 2);
    EXPECT_EQ(offers[2]->count, 0);

    // A new object with item id 0, so removal goes by offer id, not by pointer or item. Both
    // entries with id 2 go, and the list is edited in place, as offers still refers to it.
    client->PromoteInfoRemoveOne(Offer(2, 0, {}));
    EXPECT_THAT(Ids(offers), ElementsAre(1, 3));
}

TEST_F(SharedStateTest, UnIntialClearsTheLoginRecordsAndKeepsTheRest) {
    ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    ClientBase::JoinRoomResp_N = std::make_shared<ProtoMessage::JoinRoomResp>();
    ClientBase::StoreItemsResp_N = std::make_shared<ProtoMessage::ItemsResp>();
    ClientBase::JackpotTimeDelta["3_14"] = 1000;
    client->UnIntial();
    EXPECT_FALSE(ClientBase::JoinZoneResp_N);
    EXPECT_FALSE(ClientBase::JoinRoomResp_N);
    // UnIntial leaves the order request null; ResetAll gives a new empty one.
    EXPECT_FALSE(ClientBase::OrderReq);
    EXPECT_TRUE(ClientBase::StoreItemsResp_N);
    EXPECT_EQ(ClientBase::JackpotTimeDelta.count("3_14"), 1u);

    // Without a socket client it keeps everything.
    ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    // The first UnIntial let go of the socket client, so this call changes nothing.
    client->UnIntial();
    EXPECT_TRUE(ClientBase::JoinZoneResp_N);
    ClientBase::JackpotTimeDelta.clear();
}

TEST_F(SharedStateTest, UnIntialClearsEveryLoginFieldAndKeepsEveryOther) {
    // Without this, a field that was empty from the start would look cleared though UnIntial never
    // touched it.
    FillEveryField();
    client->UnIntial();
#define LUMORA_TEST_CLEARED(type, name, initial) EXPECT_TRUE(IsCleared(ClientBase::name)) << #name;
#define LUMORA_TEST_KEPT(type, name, initial) EXPECT_FALSE(IsCleared(ClientBase::name)) << #name;
    LUMORA_CLIENTBASE_LOGIN_STATE(LUMORA_TEST_CLEARED)
    LUMORA_CLIENTBASE_KEPT_STATE(LUMORA_TEST_KEPT)
#undef LUMORA_TEST_CLEARED
#undef LUMORA_TEST_KEPT
}

TEST_F(SharedStateTest, ResetAllGivesEveryFieldItsInitialValue) {
    FillEveryField();
    // Holding the old record keeps its address in use, so a new record cannot share it and the
    // inequality below means something.
    const auto filledOrder = ClientBase::OrderReq;
    ClientBase::ResetAll();
// IsInitial needs both arguments of one type, which a bare nullptr would not give; the lambda
// converts the initial value to the field's type first.
#define LUMORA_TEST_INITIAL(type, name, initial) \
    EXPECT_TRUE(IsInitial(ClientBase::name, []() -> decltype(ClientBase::name) { return initial; }())) << #name;
    LUMORA_CLIENTBASE_LOGIN_STATE(LUMORA_TEST_INITIAL)
    LUMORA_CLIENTBASE_KEPT_STATE(LUMORA_TEST_INITIAL)
#undef LUMORA_TEST_INITIAL
    // The order request starts as a new empty record, not the one a store page left.
    ASSERT_TRUE(ClientBase::OrderReq);
    EXPECT_NE(ClientBase::OrderReq, filledOrder);
    // Default fields encode to no bytes, so an empty encoding shows a blank record.
    EXPECT_TRUE(Bytes(*ClientBase::OrderReq).empty());
}

}  // namespace
}  // namespace nettest
