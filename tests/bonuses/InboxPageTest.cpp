// The inbox against the local server: the rows of the five message kinds built from their own "Inbox" bundles,
// the messages that are not shown (a resource that names no plain bundle, an offer that is gone or sold out, a
// template that does not load, a kind the client does not know), a collect (coin burst from the row, the row gone
// 1.4 s after the answer, the coins raised 1.6 s after the burst), a delete, the purchase of an offer's last item
// (its row, and a group's open page with it, gone 1.4 s after the purchase), the offer-group page's rows, and the
// store lists asked for again when the inbox closes after an inbox purchase.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "bonuses/inbox/InboxControllers.h"
#include "bonuses/inbox/InboxItemBe.h"
#include "bonuses/inbox/InboxItemManageBe.h"
#include "bonuses/inbox/InboxMessage_5_StoreItemBe.h"
#include "bonuses/inbox/InboxMessage_5_StoreItemManageBe.h"
#include "bonuses/inbox/InboxResource.h"
#include "bonuses/inbox/InboxScene.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/store/HeadlessStore.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenManager.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/PurchaseService.h"
#include "tests/TestPaths.h"
#include "tests/app/BusEvents.h"
#include "tests/bundles/BundleLoads.h"
#include "tests/net/NetTestSupport.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameInbox.h"

namespace {

using AppUtilities::IAPManager;
using gameserver::SlotsGameInbox;

// A download manager serving the inbox row templates from the bundle sources, done the frame after they are
// asked for; the bundles named in `broken` give nothing.
class InboxBundles : public IBundleService {
public:
    // Every request is recorded before its outcome is decided, so `asked` also lists the loads
    // that fail. Bundle names arrive in lower case, and `broken` has to use that spelling:
    // "inboxbroken" stands for the resource InboxBroken_1.
    std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                std::int32_t version, const std::string& assetName,
                                                engine::BundleAssetKind) override {
        asked.emplace_back(kind, bundleName, version, assetName);
        // A load without an asset still completes, which lets the inbox go on to the next message
        // instead of waiting for this one.
        if (broken.contains(bundleName)) return std::make_shared<bundles_test::PolledLoad>(0, nullptr);
        std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/Bundles/Inbox/" + assetName + ".json");
        std::ostringstream text;
        text << in.rdbuf();
        auto asset = std::make_shared<engine::TemplateAsset>();
        asset->objectTemplate = engine::ObjectTemplate::FromText(assetName + ".json", text.str());
        return std::make_shared<bundles_test::PolledLoad>(0, asset);
    }
    void UnloadAssetBundle(const std::string& bundleName, bool) override { unloaded.push_back(bundleName); }

    std::set<std::string> broken;
    std::vector<std::tuple<std::string, std::string, std::int32_t, std::string>> asked;
    std::vector<std::string> unloaded;
};

// In the messages built from this, type 1 goes with a notice, 3 with coins and 4 with a single
// offer, which also needs the offer's id. The time left is in milliseconds, one hour here, so no
// message runs out during a case.
std::shared_ptr<ProtoMessage::InboxMessage> Message(int id, int type, const std::string& resource, int offer = 0) {
    auto message = std::make_shared<ProtoMessage::InboxMessage>();
    message->id = id;
    message->type = type;
    message->resource = resource;
    message->promote_id = offer;
    message->message = "message " + std::to_string(id);
    message->left_time = 3600000;
    return message;
}

class InboxPageTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The purchase module keeps static state, so it is reset before and after each case;
        // otherwise one case's completed initialisation would satisfy the next case's wait.
        IAPManager::ResetAll();
        ServiceSlot<IBundleService>::Install(&bundles);
        shop = std::make_shared<store::HeadlessStore>();
        shop->sellsEveryProduct = true;
        // Purchases wait: the tests confirm them as the server would.
        shop->SetDefaultPurchaseOutcome(store::HeadlessStore::Outcome::Defer());
        store::Store::Install(shop);
        root = engine::GameObject::Create("Root");
        root->AddComponent<MainController>();
        // Ready drives MainController and the purchase cases rely on PurchaseService, so both are
        // on the root before a case begins.
        root->AddComponent<PurchaseService>();
        engine::SceneManager::Register(InboxControllers::SceneName, &InboxScene::Build);
        Frames(1);
        bus.Watch({"Svr_InboxChipCollect", "Svr_ChipsUpdate", "Svr_InboxCountRefresh", "Svr_InboxMessageUpdate"});
    }
    void TearDown() override {
        IAPManager::ResetAll();
        store::Store::Install(nullptr);
        tween::TweenManager::KillAll();
        // The services hold pointers to members of this fixture. The bundle service is taken out
        // of its slot here, before those members are destroyed.
        ServiceSlot<IBundleService>::Uninstall(&bundles);
        NetTest::TearDown();
    }

    // Logs in, fetches the store lists and readies the purchase module with them.
    void Ready() {
        // The login comes first, since the store lists are asked for over the connection it sets
        // up. The module is readied last because it takes its products from those lists.
        GuestLogin();
        client->Store_Items();
        client->Store_PromoteItems();
        // A failed ASSERT leaves just this helper and not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(StepUntil([] { return ClientBase::StoreItemsResp_N && ClientBase::PromoteInfoResp_N; }));
        // Either the login has already started the module or it is started here; the check keeps
        // it from being started twice.
        if (!MainController::Instance->IsIAPIntial) MainController::Instance->OnIAPIntial(nullptr);
        ASSERT_TRUE(StepUntil([] { return IAPManager::InitializedComplete; }));
        ASSERT_TRUE(MainController::Instance->IsIAPIntial);
    }

    // Opens the inbox and waits until it shows `rows` rows.
    InboxItemManageBe* Open(std::size_t rows) {
        MainController::Instance->NavigateTo(InboxControllers::SceneName);
        InboxItemManageBe* list = nullptr;
        const bool built = StepUntil([&] {
            if (InboxControllers::Instance == nullptr) return false;
            list = InboxControllers::Instance->gameObject()->GetComponentInChildren<InboxItemManageBe>(true);
            // Rows appear as their templates load, so a lower count means the list is still being
            // built. The test is "at least": a case that cares about surplus rows compares the ids
            // afterwards.
            return list != nullptr && list->InboxItemBeList.size() >= rows;
        });
        // A function that returns a value cannot use ASSERT, so a failure is noted and whatever
        // was found is returned. Callers check the pointer themselves.
        EXPECT_TRUE(built) << "the inbox did not show " << rows << " rows";
        Frames(2);
        // What the login raised is not the inbox's.
        bus.Clear();
        return list;
    }

    // The result is a plain pointer, null when no row has the id. It goes stale once the row is
    // removed, so cases that watch a removal hold an engine::Ref instead.
    static InboxItemBe* Row(InboxItemManageBe* list, int id) {
        for (const auto& row : list->InboxItemBeList)
            if (row != nullptr && row->InboxMessage_N && row->InboxMessage_N->id == id) return row.get();
        return nullptr;
    }
    static std::vector<int> Ids(InboxItemManageBe* list) {
        std::vector<int> ids;
        for (const auto& row : list->InboxItemBeList) ids.push_back(row->InboxMessage_N->id);
        return ids;
    }
    static bool Shown(const engine::Component* part) { return part != nullptr && part->gameObject()->activeSelf(); }

    // The server's confirmation of a purchase from the inbox message `messageId`, as the client keeps it.
    static void PurchaseConfirmed(int messageId, std::int64_t coins) {
        // The reply is stored on the client before the event goes out, because a handler may read
        // it from there. A messageId of 0 stands for a purchase that belongs to no message.
        auto result = std::make_shared<Svr_StoreBuySucessEventData>();
        result->OrderResp_N = std::make_shared<ProtoMessage::OrderResp>();
        result->OrderResp_N->message_id = messageId;
        result->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        result->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        result->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = coins;
        ClientBase::Svr_StoreBuySucessEventData_N = result;
        // This flag is what makes closing the inbox ask for the store lists again.
        ClientBase::Store_NeedRefresh = true;
        Dispatcher::Dispatch("Svr_StoreBuySucess", result);
    }
    static float Now() { return engine::Time::unscaledTime(); }
    // The time is turned into whole frames at 45 a second, rounded to the nearest: 0.8 s is 36
    // frames and 1.6 s is 72.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 45.0f + 0.5f)); }

    InboxBundles bundles;
    std::shared_ptr<store::HeadlessStore> shop;
    engine::GameObject* root = nullptr;
    BusEvents bus;
};

TEST(InboxResourceTest, OnlyAPlainNameAndADecimalVersionNameATemplate) {
    const auto name = [](const std::string& resource) {
        const auto parsed = InboxResource::Parse(resource);
        return parsed ? parsed->BundleName + "@" + std::to_string(parsed->Version) : std::string("none");
    };
    EXPECT_EQ(name("InboxCoins_3"), "InboxCoins@3");
    // The name may contain underscores itself, so the version is what follows the last one:
    // "Inbox_Offer_Group_12" gives version 12.
    EXPECT_EQ(name("Inbox_Offer_Group_12"), "Inbox_Offer_Group@12");
    // The refused names cover a missing or empty version, an empty name, a version that is not all
    // digits, characters outside a plain name such as '/', '.' and a space, and a number too large
    // for the 32-bit version.
    for (const char* refused : {"InboxCoins", "InboxCoins_", "_3", "InboxCoins_v3", "../../cache/x_1", "Inbox Coins_1",
                                "Inbox/Coins_1", "InboxCoins_99999999999", "InboxCoins_-1", ""}) {
        EXPECT_EQ(name(refused), "none") << refused;
    }
}

TEST(InboxRowTextTest, TimeLeftCountsHoursPastADay) {
    // 90,061,000 ms is 90,061 s, or 25 hours, one minute and one second. Hours run on past 24
    // because there is no field for days.
    EXPECT_EQ(InboxItemBe::LeftTimeText(90061000), "25:01:01");
    EXPECT_EQ(InboxItemBe::LeftTimeText(59000), "00:00:59");
    // Fractions of a second are cut off and not rounded up, so 999 ms already reads as zero.
    // Negative times are held at zero as well.
    EXPECT_EQ(InboxItemBe::LeftTimeText(999), "00:00:00");
    EXPECT_EQ(InboxItemBe::LeftTimeText(0), "00:00:00");
    EXPECT_EQ(InboxItemBe::LeftTimeText(-5000), "00:00:00");
}

TEST_F(InboxPageTest, EveryKindShowsItsRowFromItsOwnBundle) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    // The local server's inbox holds five messages, with ids 1 to 5, one of each kind the client
    // knows.
    InboxItemManageBe* list = Open(5);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(Shown(list->NoMessageTex));
    const std::vector<std::string> bundlesAsked = {"inboxnotice", "inboxcoins", "inboxstorepage", "inboxoffer",
                                                   "inboxoffergroup"};
    // One load is made for each message, in the order of the messages, and each asks for the
    // version the server named.
    ASSERT_EQ(bundles.asked.size(), bundlesAsked.size());
    for (std::size_t i = 0; i < bundlesAsked.size(); ++i) {
        EXPECT_EQ(std::get<0>(bundles.asked[i]), "Inbox");
        EXPECT_EQ(std::get<1>(bundles.asked[i]), bundlesAsked[i]);
        EXPECT_EQ(std::get<2>(bundles.asked[i]), SlotsGameInbox::BundleVersion);
    }

    InboxItemBe* notice = Row(list, 1);
    EXPECT_EQ(notice->ContentMessageTex->text, "Welcome to Lumora Slots!\nGood luck on the reels.");
    EXPECT_TRUE(Shown(notice->Btn_RightRect));  // it has a link
    EXPECT_FALSE(Shown(notice->LeftTimeRect));
    EXPECT_EQ(Row(list, 2)->ContentTexs[0]->text, "25,000");
    // The gift started at 72 hours and some seconds have passed since, so only the hours and
    // minutes are compared.
    EXPECT_TRUE(Row(list, 2)->LeftTimeTimeTex->text.starts_with("71:59:")) << Row(list, 2)->LeftTimeTimeTex->text;
    InboxItemBe* single = Row(list, 4);
    EXPECT_EQ(single->ContentMessageTex->text, "Today only: a pile of coins for $4.99!");
    EXPECT_EQ(single->ContentTexs[1]->text, "1,500,000 coins");
    EXPECT_EQ(Row(list, 5)->InboxMessage_PromoteInfoList.size(), 3u);

    // Rows stack by their own heights (120 for a notice, 130 for a gift), anchored at their middles.
    const auto y = [](InboxItemBe* row) {
        return row->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    };
    // The first row is 120 high, which puts its middle at -60. The gift below it is 130 high, so
    // its middle lies at -120 - 65 = -185.
    EXPECT_FLOAT_EQ(y(notice), -60.0f);
    EXPECT_FLOAT_EQ(y(Row(list, 2)), -120.0f - 65.0f);
    EXPECT_FLOAT_EQ(list->ContentRectTransform->sizeDelta.y, 120 + 130 + 120 + 130 + 130);
    // The five rows add up to 630 and the view is 540 high, so the content can shift by 90.
    EXPECT_FLOAT_EQ(list->ContentShiftY, 630.0f - 540.0f);

    // Closing releases the bundles and, without an inbox purchase, asks for no store list.
    const std::size_t items = game->Named("items").size();
    InboxControllers::Instance->OnClose();
    Frames(2);
    EXPECT_EQ(bundles.unloaded.size(), 5u);
    // The condition is never true, so this simply lets 0.3 s pass. A request sent on closing would
    // have reached the server by then and would change the count.
    StepUntil([] { return false; }, 0.3);
    EXPECT_EQ(game->Named("items").size(), items);
}

TEST_F(InboxPageTest, MessagesThatNameNoTemplateOrNoLiveOfferAreLeftOutAndTheRestStillShow) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    // The single offer is sold out.
    for (const auto& offer : ClientBase::PromoteInfoResp_N->promoteInfos)
        if (offer->id == SlotsGameInbox::SingleOfferId) offer->count = 0;
    // The failing template belongs to message 17, placed before a good one, so a load that ended
    // the whole list would cost message 18 its row.
    bundles.broken = {"inboxbroken"};
    // The server's reply is replaced on its way out, and other commands pass unchanged. The inbox
    // thus gets these messages through the same path as real ones.
    game->outgoing = [](const std::string& command, realtime::ParamObjectPtr& params) {
        if (command != "inboxMessage") return;
        ProtoMessage::InboxMessageResp reply;
        // Messages 10 and 18 are the good ones. Between them, 11 names a path, 12 and 13 have no
        // decimal version, 14 points to an offer that does not exist, 15 to the one sold out
        // above, 16 has an unknown type, and the template of 17 does not load.
        reply.messages = {
            Message(10, 3, "InboxCoins_1"),      Message(11, 3, "../../cache/InboxCoins_1"),
            Message(12, 1, "InboxNotice_v2"),    Message(13, 1, "InboxNotice"),
            Message(14, 4, "InboxOffer_1", 999), Message(15, 4, "InboxOffer_1", SlotsGameInbox::SingleOfferId),
            Message(16, 6, "InboxNotice_1"),     Message(17, 1, "InboxBroken_1"),
            Message(18, 1, "InboxNotice_1")};
        params = gameserver::FeatureReply::Message(reply);
    };
    InboxItemManageBe* list = Open(2);
    ASSERT_NE(list, nullptr);
    // A template that does not load hides its message only.
    EXPECT_EQ(Ids(list), (std::vector<int>{10, 18}));
    // A resource with a path in it has to be refused before anything is asked for; leaving out its
    // row after the load would be too late.
    for (const auto& asked : bundles.asked) EXPECT_EQ(std::get<1>(asked).find('/'), std::string::npos);
}

TEST_F(InboxPageTest, ACollectBurstsFromTheRowRemovesItAndRaisesTheCoinsAsTheyLand) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    InboxItemManageBe* list = Open(5);
    ASSERT_NE(list, nullptr);
    InboxItemBe* gift = Row(list, 2);
    gift->Btn_Right->Press();
    // The button goes dead on the press itself and not on the answer, so a second tap cannot send
    // a second request. The count of one request below depends on it.
    EXPECT_FALSE(gift->Btn_Right->interactable);
    ASSERT_TRUE(StepUntil([this] { return bus.Count("Svr_InboxMessageUpdate") == 1; }));
    const float answered = bus.First("Svr_InboxMessageUpdate");
    EXPECT_EQ(game->Named("inboxMessageUpdate").size(), 1u);

    Frames(2);
    EXPECT_NEAR(bus.First("Svr_InboxChipCollect") - answered, 0.0f, 0.05f);
    // An engine::Ref compares equal to null once its object is destroyed, so it can be tested
    // after the row has gone, when the plain pointer `gift` no longer can.
    engine::Ref<InboxItemBe> row(gift);
    while (Now() < answered + 1.3f) Frames(1);
    EXPECT_NE(row, nullptr);
    while (Now() < answered + 1.5f) Frames(1);
    EXPECT_EQ(row, nullptr);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(bus.Count("Svr_InboxCountRefresh"), 1);

    while (Now() < answered + 1.9f) Frames(1);
    ASSERT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    // The extra frame is the one between the end of the 1.6 s wait and the dispatch.
    EXPECT_NEAR(bus.First("Svr_ChipsUpdate") - bus.First("Svr_InboxChipCollect"), 1.6f + nettest::kFrame, 0.05f);
    EXPECT_EQ(bus.Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate")->UpdateChipsResp_N->changeChips,
              gameserver::SlotsGameBonus::InboxGift);
    // The stored answer is cleared once it has been dealt with, so it cannot be taken for a new
    // one later.
    EXPECT_EQ(ClientBase::Svr_InboxMessageUpdateEventData_N, nullptr);
}

TEST_F(InboxPageTest, ADeleteRemovesTheRowAtOnceAndAnUpdateThatChangesNothingKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    InboxItemManageBe* list = Open(5);
    ASSERT_NE(list, nullptr);

    // This answer is made by hand: it names message 3 but reports nothing collected or deleted, so
    // the row must stay.
    auto unchanged = std::make_shared<Svr_InboxMessageUpdateEventData>();
    unchanged->InboxMessageUpdateResp_N = std::make_shared<ProtoMessage::InboxMessageUpdateResp>();
    unchanged->InboxMessageUpdateResp_N->id = 3;
    unchanged->InboxMessageUpdateResp_N->type = 1;
    ClientBase::Svr_InboxMessageUpdateEventData_N = unchanged;
    Dispatcher::Dispatch("Svr_InboxMessageUpdate", unchanged);
    Frames(2);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 4, 5}));
    // The hand-made answer is taken away again, so the check for null after the delete is about
    // the delete's own answer.
    ClientBase::Svr_InboxMessageUpdateEventData_N = nullptr;

    Row(list, 1)->Btn_Delete->Press();
    // The row is still there to be asked: it leaves when the server answers, and until then its
    // other button is dead too.
    EXPECT_FALSE(Row(list, 1)->Btn_Right->interactable);
    // The count is two because the event dispatched by hand above was the first.
    ASSERT_TRUE(StepUntil([this] { return bus.Count("Svr_InboxMessageUpdate") == 2; }));
    Frames(1);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 4, 5}));
    // The message also leaves the client's stored list, so opening the inbox again would not bring
    // it back.
    EXPECT_EQ(ClientBase::InboxMessageResp_N->messages.size(), 4u);
    EXPECT_EQ(bus.Count("Svr_InboxChipCollect"), 0);
    EXPECT_EQ(ClientBase::Svr_InboxMessageUpdateEventData_N, nullptr);
    // The remaining rows close the gap.
    EXPECT_FLOAT_EQ(Row(list, 2)->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y, -65.0f);

    // A message that runs out goes when the client reports its expiry.
    Row(list, 3)->InboxMessage_N->left_time = 10;
    // The 10 ms left are less than one frame of about 22 ms, so the message expires on the next
    // step.
    Frames(3);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 4, 5}));
    // Rows 2 and 4 are now neighbours, both 130 high, so the middle of the second lies at -130 -
    // 65 = -195.
    EXPECT_FLOAT_EQ(Row(list, 4)->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y,
                    -130.0f - 65.0f);
}

TEST_F(InboxPageTest, BuyingTheLastItemOfAnOfferRemovesItsRowAndClosingAsksForTheStoreListsAgain) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    InboxItemManageBe* list = Open(5);
    ASSERT_NE(list, nullptr);
    Row(list, 4)->Btn_Right->Press();
    // The press fills in the order at once. The store defers its purchases, so nothing completes
    // until the case confirms it.
    const auto& order = *ClientBase::OrderReq;
    EXPECT_EQ(order.item_id, 411);
    // The promotion is a fraction and not a percentage: 0.5 is half as much again, and the group
    // offer marked +100% below sends 1.0.
    EXPECT_DOUBLE_EQ(order.promotion, 0.5);
    EXPECT_EQ(order.promote_id, SlotsGameInbox::SingleOfferId);
    // The order carries the message id. The confirmation brings it back, and by it the inbox finds
    // the row to remove.
    EXPECT_EQ(order.message_id, 4);
    EXPECT_EQ(order.entrance, "Festival");
    EXPECT_FALSE(order.has_spin);

    engine::Ref<InboxItemBe> row(Row(list, 4));
    PurchaseConfirmed(4, 1500000);
    Frames(1);
    const float confirmed = Now();
    while (Now() < confirmed + 1.3f) Frames(1);
    EXPECT_NE(row, nullptr);
    while (Now() < confirmed + 1.5f) Frames(1);
    EXPECT_EQ(row, nullptr);
    while (Now() < confirmed + 1.8f) Frames(1);
    ASSERT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    // The coins land 0.2 s after the row has gone: the removal is due at 1.4 s and the chips
    // update at 1.6 s plus a frame.
    EXPECT_NEAR(bus.First("Svr_ChipsUpdate") - confirmed, 1.6f + nettest::kFrame, 0.05f);

    // A purchase that names no message plays the burst but leaves the rows alone.
    PurchaseConfirmed(0, 100000);
    Seconds(2.0f);
    // Row 4 went with the first purchase. The second removed nothing more, yet its coins were
    // raised, which makes two updates in all.
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 2);

    // The counts are taken just before closing, because Ready has already asked for both lists
    // once.
    const std::size_t items = game->Named("items").size();
    const std::size_t offers = game->Named("promoteInfo").size();
    InboxControllers::Instance->OnClose();
    // The wait is for the offers; the item list must have been asked for by then as well, and
    // exactly once.
    ASSERT_TRUE(StepUntil([&] { return game->Named("promoteInfo").size() > offers; }));
    EXPECT_EQ(game->Named("items").size(), items + 1);
    // The flag is lowered once the lists are asked for, so closing the inbox another time does not
    // repeat the requests.
    EXPECT_FALSE(ClientBase::Store_NeedRefresh);
}

TEST_F(InboxPageTest, TheOfferGroupPageListsItsOffersAndGoesWithItsRowWhenTheGroupIsSoldOut) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    InboxItemManageBe* list = Open(5);
    ASSERT_NE(list, nullptr);
    InboxItemBe* group = Row(list, 5);
    group->Btn_Right->Press();
    Frames(2);
    // The page opens inside the row, in the second of its content objects, and not as a scene of
    // its own. That is why it can go together with the row.
    ASSERT_NE(group->ContentGameObjects[1], nullptr);
    auto* page = group->ContentGameObjects[1]->GetComponentInChildren<InboxMessage_5_StoreItemManageBe>(true);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->StoreItemBeList.size(), 3u);
    // Three offers of 96 each make 288, and each row lies 96 below the one before.
    EXPECT_FLOAT_EQ(page->ContentRectTransform->sizeDelta.y, 288.0f);
    const auto rowY = [&](std::size_t i) {
        return page->StoreItemBeList[i]->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    };
    EXPECT_FLOAT_EQ(rowY(1) - rowY(0), -96.0f);
    // 2,500,000 coins with 100% more: 5,000,000, the third coin picture; the plain amount struck through.
    InboxMessage_5_StoreItemBe* second = page->StoreItemBeList[1];
    // The picture is chosen by the raised amount and not by the plain one. The index counts from
    // 0, so the third picture is 2.
    EXPECT_EQ(second->CoinSprIndex, 2);
    EXPECT_EQ(second->AmountTex->text, "5,000,000");
    EXPECT_EQ(second->AmountIntialTex->text, "2,500,000");
    EXPECT_FLOAT_EQ(second->AmountIntialDeleteRect->sizeDelta.x, 160.0f);
    EXPECT_EQ(second->PriceTex->text, "$9.99");
    EXPECT_EQ(second->PromotionTex->text, "+100%");
    EXPECT_FALSE(Shown(second->PromotionRect));
    // 15,000,000 with 300% more: 60,000,000, the largest picture, set 16 higher.
    EXPECT_EQ(page->StoreItemBeList[2]->CoinSprIndex, 5);
    EXPECT_FLOAT_EQ(
        page->StoreItemBeList[2]->CoinIma->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y,
        16.0f);
    // The promotion label is hidden when the page opens and appears after a delay that is over by
    // 0.8 s.
    Seconds(0.8f);
    EXPECT_TRUE(Shown(second->PromotionRect));
    EXPECT_TRUE(Shown(second->AmountRect));

    second->BuyBtn->Press();
    EXPECT_EQ(ClientBase::OrderReq->item_id, 422);
    // The group page names itself as the entrance, while the single offer's row sends "Festival".
    // The message id is the group's in both the order and the confirmation.
    EXPECT_EQ(ClientBase::OrderReq->entrance, "InboxMessage_5");
    EXPECT_EQ(ClientBase::OrderReq->message_id, 5);
    EXPECT_DOUBLE_EQ(ClientBase::OrderReq->promotion, 1.0);

    // Both references are taken before the confirmation, because the row and the page can no
    // longer be reached through `group` once they are destroyed.
    engine::Ref<engine::GameObject> open(group->ContentGameObjects[1]);
    engine::Ref<InboxItemBe> row(group);
    PurchaseConfirmed(5, 5000000);
    // The removal is due 1.4 s after the confirmation, so 1.6 s leaves some frames to spare.
    Seconds(1.6f);
    EXPECT_EQ(row, nullptr);
    EXPECT_EQ(open, nullptr);
}

}  // namespace
