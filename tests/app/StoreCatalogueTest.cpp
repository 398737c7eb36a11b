// The store catalogue: built once from both store lists, whatever their order, rebuilt on every later list, and
// looked up by item id.

#include "ShellTestSupport.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "app/bus/EventNames.h"
#include "app/runtime/IAPSettings.h"
#include "app/services/IPurchaseService.h"
#include "platform/store/HeadlessStore.h"
#include "platform/store/Store.h"
#include "protocol/ProtoMessages.h"

namespace shelltest {
namespace {

using ::testing::ElementsAre;

// The fixed fields get distinct values, such as 0.5 for the promotion and 0.2 for the discount, so
// that two fields swapped in the copy are noticed.
std::shared_ptr<ProtoMessage::Item> Item(int id, const std::string& iap, int amount = 1000, double price = 0.99) {
    auto item = std::make_shared<ProtoMessage::Item>();
    item->id = id;
    item->iap_id = iap;
    item->desc = "pack " + std::to_string(id);
    item->amount = amount;
    item->price = price;
    item->promotion = 0.5;
    item->discount = 0.2;
    item->tag_type = 2;
    item->has_spin = true;
    return item;
}

// A null item makes an offer without a product, which the catalogue keeps as an empty slot.
std::shared_ptr<ProtoMessage::PromoteInfo> Offer(std::shared_ptr<ProtoMessage::Item> item) {
    auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
    offer->item = std::move(item);
    return offer;
}

// Plays the game-server client and the purchase module around a real root. A test assigns `items`
// or `offers`, calls ListStored to announce them, and then looks at the root's arrays and at what
// the purchase module was given.
class StoreCatalogueTest : public ShellTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the services and installs its own client
        // state, which would otherwise replace the one installed here.
        ShellTest::SetUp();
        ServiceSlot<IClientState>::Install(&listsClient);
        ServiceSlot<IPurchaseService>::Install(&purchases);
    }
    void TearDown() override {
        // The engine reset in the base takes the root down before the platform store is removed.
        ShellTest::TearDown();
        store::Store::Install(nullptr);
    }

    // The client's stored store and offer lists are the fixture's `items` and `offers`.
    class ListsClient : public ShellClientState {
    public:
        // Keeps the fixture and not the lists, so each query returns whatever the test has
        // assigned by then. A null pointer means that the reply has not arrived.
        explicit ListsClient(StoreCatalogueTest& test) : test_(test) {}
        std::shared_ptr<ProtoMessage::ItemsResp> StoreItemsResp_N() const override { return test_.items; }
        std::shared_ptr<ProtoMessage::PromoteInfoResp> PromoteInfoResp_N() const override { return test_.offers; }

    private:
        StoreCatalogueTest& test_;
    };
    // A purchase module that records its starts and subscriptions.
    class RecordingPurchases : public IPurchaseService {
    public:
        explicit RecordingPurchases(StoreCatalogueTest& test) : test_(test) {}
        void IAPInitialize(std::shared_ptr<IAPSettings> settings) override { test_.starts.push_back(settings); }
        void IAPSubscribe(const IAPNotifications& n) override {
            ++test_.subscriptions;
            // The module must be handed all three callbacks at once; an unset one would make this
            // fail.
            EXPECT_TRUE(n.OnPurchasingDisabled && n.OnPurchaseFailed && n.OnProcessPurchase);
        }

    private:
        StoreCatalogueTest& test_;
    };

    // What the game-server client does after storing an "items" or a "promoteInfo" reply.
    static void ListStored() {
        // Both events go out whichever list came in, so the root has to decide from the stored
        // replies whether it can build, build again or must wait. The frame is needed because the
        // bus delivers queued events on a step.
        Dispatcher::Dispatch(EventName::ToIAPIntial);
        Dispatcher::Dispatch(EventName::ToIAPIntialRefresh);
        Frames(1);
    }

    // An empty slot becomes -1, so its position stays visible. An array that was not built and an
    // empty one both give an empty result; a test that cares has to ask has_value.
    static std::vector<int> Ids(const std::optional<std::vector<std::shared_ptr<MarketProduct>>>& products) {
        std::vector<int> ids;
        if (products)
            for (const auto& p : *products) ids.push_back(p ? p->Id : -1);
        return ids;
    }

    std::shared_ptr<ProtoMessage::ItemsResp> items;
    std::shared_ptr<ProtoMessage::PromoteInfoResp> offers;
    std::vector<std::shared_ptr<IAPSettings>> starts;
    int subscriptions = 0;
    ListsClient listsClient{*this};
    RecordingPurchases purchases{*this};
};

TEST_F(StoreCatalogueTest, BothListsInEitherOrderBuildOnceAndStartThePurchaseModuleOnce) {
    for (const bool itemsFirst : {true, false}) {
        SCOPED_TRACE(itemsFirst ? "items first" : "offers first");
        // The first pass undoes the framework's SetUp. The lists and counters belong to this
        // fixture and no hook clears them, so they are emptied by hand before the next root boots;
        // otherwise the second pass would start with both lists present.
        TearDown();
        items = nullptr;
        offers = nullptr;
        starts.clear();
        subscriptions = 0;
        SetUp();
        Boot();
        auto itemList = std::make_shared<ProtoMessage::ItemsResp>();
        itemList->items = {Item(1, "coins_1"), Item(2, "coins_2")};
        itemList->items1 = {Item(9, "coins_9")};
        auto offerList = std::make_shared<ProtoMessage::PromoteInfoResp>();
        // The offer without an item sits in the middle to show that slots keep their places: the
        // special array must read 50, empty, 51.
        offerList->promoteInfos = {Offer(Item(50, "offer_50")), Offer(nullptr), Offer(Item(51, "offer_51"))};

        if (itemsFirst)
            items = itemList;
        else
            offers = offerList;
        // With one list present nothing may be built, started or found, whichever list it is.
        ListStored();
        EXPECT_FALSE(Root().IsIAPIntial);
        EXPECT_TRUE(starts.empty());
        EXPECT_EQ(Root().MarketProductGet(1), nullptr);

        if (itemsFirst)
            offers = offerList;
        else
            items = itemList;
        ListStored();
        EXPECT_TRUE(Root().IsIAPIntial);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(subscriptions, 1);
        EXPECT_EQ(Ids(starts[0]->Products), (std::vector<int>{1, 2}));
        EXPECT_EQ(Ids(starts[0]->Products_Ex), (std::vector<int>{9}));
        EXPECT_EQ(Ids(starts[0]->Products_Special), (std::vector<int>{50, -1, 51}));

        // Later lists rebuild the arrays; the module is not started again.
        auto newer = std::make_shared<ProtoMessage::ItemsResp>();
        newer->items = {Item(3, "coins_3")};
        // Taken before the rebuild. The shared pointer keeps the product alive once the root has
        // replaced its array.
        const std::shared_ptr<MarketProduct> held = Root().MarketProductGet(1);
        items = newer;
        // Just the item list is new, and the offers from before still count as present. The arrays
        // are replaced and not merged, so id 1 can no longer be found.
        ListStored();
        EXPECT_EQ(starts.size(), 1u);
        EXPECT_EQ(subscriptions, 1);
        EXPECT_EQ(Ids(Root().IAPProducts), (std::vector<int>{3}));
        EXPECT_EQ(Ids(Root().IAPProducts_Ex), std::vector<int>{});
        EXPECT_EQ(Root().MarketProductGet(1), nullptr);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->Id, 1) << "a product held from the older array stays as it was";
    }
}

TEST_F(StoreCatalogueTest, ProductsCarryTheItemsFields) {
    Boot();
    items = std::make_shared<ProtoMessage::ItemsResp>();
    items->items = {Item(7, "coins_7", 250000, 4.99), Item(8, "coins_8")};
    // An empty reply still counts as arrived. Left null, it would keep the catalogue from being
    // built.
    offers = std::make_shared<ProtoMessage::PromoteInfoResp>();
    ListStored();
    const auto product = Root().MarketProductGet(8);
    ASSERT_NE(product, nullptr);
    // Index is the zero-based place in the list, so item 8, the second entry, has 1.
    EXPECT_EQ(product->Index, 1);
    const auto first = Root().MarketProductGet(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Index, 0);
    EXPECT_EQ(first->Id, 7);
    // The item carries a single store id, which has to reach the field of every platform.
    for (const auto* storeId : {&first->IosStoreProductId, &first->GooglePlayProductId, &first->AmazonProductId,
                                &first->HuaWeiProductId, &first->WindowsStoreProductId, &first->WebGLProductId})
        EXPECT_EQ(*storeId, "coins_7");
    EXPECT_EQ(first->Type, store::ProductType::Consumable);
    EXPECT_EQ(first->Description, "pack 7");
    EXPECT_EQ(first->Amount, 250000.0);
    EXPECT_EQ(first->Promotion, 0.5);
    EXPECT_TRUE(first->HasSpinPromotion);
    EXPECT_EQ(first->Price, 4.99);
    EXPECT_EQ(first->Discount, 0.2);
    EXPECT_EQ(first->TagType, 2);
    // No offers: the special array is not built.
    EXPECT_FALSE(Root().IAPProducts_Special.has_value());
    EXPECT_EQ(Root().MarketProductGet_Special(7), nullptr);
}

TEST_F(StoreCatalogueTest, LookUps) {
    Boot();
    items = std::make_shared<ProtoMessage::ItemsResp>();
    // The main list stays empty on purpose: item 4 is in the extra list, but without main items
    // that array is not built either.
    items->items1 = {Item(4, "coins_4")};
    offers = std::make_shared<ProtoMessage::PromoteInfoResp>();
    // Id 4 occurs twice behind an empty slot, so the look-up has to step over a null entry and
    // then stop at "offer_4".
    offers->promoteInfos = {Offer(nullptr), Offer(Item(4, "offer_4")), Offer(Item(4, "offer_4b"))};
    ListStored();
    // Empty main list: neither item array is built, and no id is found.
    EXPECT_TRUE(Root().IsIAPIntial);
    EXPECT_FALSE(Root().IAPProducts.has_value());
    EXPECT_EQ(Root().MarketProductGet(4), nullptr);
    // The empty slot is passed over; the first match wins.
    ASSERT_NE(Root().MarketProductGet_Special(4), nullptr);
    EXPECT_EQ(*Root().MarketProductGet_Special(4)->GooglePlayProductId, "offer_4");
    EXPECT_EQ(Root().MarketProductGet_Special(5), nullptr);

    // The same id in the main and the extra list: the main list's product.
    items = std::make_shared<ProtoMessage::ItemsResp>();
    // Id 1 is in both lists and id 6 just in the extra one, which shows that the main array is
    // searched first and the extra one after it.
    items->items = {Item(1, "main_1")};
    items->items1 = {Item(1, "extra_1"), Item(6, "extra_6")};
    ListStored();
    EXPECT_EQ(*Root().MarketProductGet(1)->GooglePlayProductId, "main_1");
    EXPECT_EQ(*Root().MarketProductGet(6)->GooglePlayProductId, "extra_6");
    EXPECT_EQ(Root().MarketProductGet(2), nullptr);
}

TEST_F(StoreCatalogueTest, WithoutAPurchaseModuleThePlatformStoreIsSetUpWithTheCatalogue) {
    auto platformStore = std::make_shared<store::HeadlessStore>();
    // The store knows this one product, so "offer_50" can be requested but not bought.
    platformStore->AddStoreProduct("coins_1", {"$0.99", "Coins", "", "USD", 0.99});
    store::Store::Install(platformStore);
    // With the test's module gone, the slot's default service takes over and sets up the platform
    // store itself.
    ServiceSlot<IPurchaseService>::Uninstall(&purchases);
    Boot();
    items = std::make_shared<ProtoMessage::ItemsResp>();
    // Of the five entries below two remain: "coins_1" is requested once although items 1 and 3
    // share it, and the empty id and the empty offer are left out.
    items->items = {Item(1, "coins_1"), Item(2, "")};
    items->items1 = {Item(3, "coins_1")};
    offers = std::make_shared<ProtoMessage::PromoteInfoResp>();
    offers->promoteInfos = {Offer(Item(50, "offer_50")), Offer(nullptr)};
    ListStored();
    // The second announcement rebuilds the catalogue but must not initialise the store again.
    ListStored();
    EXPECT_EQ(platformStore->initializeCount(), 1);
    std::vector<std::string> asked;
    for (const auto& definition : platformStore->requestedProducts()) asked.push_back(definition.storeSpecificId);
    EXPECT_THAT(asked, ElementsAre("coins_1", "offer_50"));
    EXPECT_TRUE(platformStore->isInitialized());
    ASSERT_NE(platformStore->WithID("coins_1"), nullptr);
    EXPECT_TRUE(platformStore->WithID("coins_1")->availableToPurchase);
    EXPECT_FALSE(platformStore->WithID("offer_50")->availableToPurchase);
}

TEST_F(StoreCatalogueTest, WithoutAPurchaseModuleTheCatalogueIsReadyOnceTheRootHasBuiltIt) {
    ServiceSlot<IPurchaseService>::Uninstall(&purchases);
    // No app root, then a root without its catalogue, then one that has built it.
    EXPECT_FALSE(ServiceSlot<IPurchaseService>::Get().IsIAPIntial());
    Boot();
    EXPECT_FALSE(ServiceSlot<IPurchaseService>::Get().IsIAPIntial());
    items = std::make_shared<ProtoMessage::ItemsResp>();
    items->items = {Item(1, "coins_1")};
    offers = std::make_shared<ProtoMessage::PromoteInfoResp>();
    ListStored();
    EXPECT_TRUE(ServiceSlot<IPurchaseService>::Get().IsIAPIntial());
}

}  // namespace
}  // namespace shelltest
