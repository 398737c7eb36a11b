// The headless platform store: set-up outcomes, purchase outcomes and receipts, all answered during a frame.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/store/HeadlessStore.h"
#include "platform/store/Store.h"
#include "tests/gameserver/StoreKeys.h"
#include "tools/gameserver/game/ReceiptVerifier.h"

namespace {

using store::HeadlessStore;
using store::PurchaseFailureReason;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every callback as one line of text into a single list, so a test can check the kinds of
// answer and their order together.
class RecordingListener : public store::StoreListener {
public:
    std::vector<std::string> events;
    // Copies of the products as they were delivered, so receipts and transaction ids can be read
    // after the callback has returned.
    std::vector<store::Product> returned;
    // What the listener tells the store after a purchase. Pending leaves it open until it is
    // confirmed; Complete lets the store finish it at once.
    store::PurchaseProcessingResult answer = store::PurchaseProcessingResult::Pending;

    void OnInitialized(store::StoreController& controller) override {
        events.push_back("initialized " + std::to_string(controller.products().size()));
    }
    void OnInitializeFailed(store::InitializationFailureReason reason) override {
        events.push_back(std::string("init failed ") + store::ToString(reason));
    }
    store::PurchaseProcessingResult ProcessPurchase(const store::Product& product) override {
        events.push_back("purchase " + product.definition.id);
        returned.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const store::Product& product, PurchaseFailureReason reason) override {
        events.push_back("failed " + product.definition.id + " " + store::ToString(reason));
    }
};

// The store hands its answers out during engine frames, so a test makes a request, steps a frame
// and reads the listener. The engine is shared by the whole process and is reset on both sides of
// each test, so that no answer still waiting reaches the next one.
class HeadlessStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        shop.AddStoreProduct("coins_1", {"$0.99", "Coins", "A few coins", "USD", 0.99});
        shop.AddStoreProduct("coins_2", {"$4.99", "More coins", "", "USD", 4.99});
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Asks for four entries that make three products: coins_1 is named twice and counts once, and
    // "gone" is not in the shop. Options for the set-up must be chosen before this call. The one
    // frame delivers the answer unless it is deferred.
    void Start() {
        shop.Initialize(listener,
                        {{"coins_1", "coins_1"}, {"coins_2", "coins_2"}, {"gone", "gone"}, {"coins_1", "coins_1"}});
        Frame();
    }
    static void Frame() { engine::Engine::Step(1.0f / 45.0f); }

    HeadlessStore shop;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(HeadlessStoreTest, SetUpMatchesTheStoresProductsAndAnswersInTheNextFrame) {
    shop.Initialize(listener, {{"coins_1", "coins_1"}, {"gone", "gone"}, {"coins_1", "coins_1"}});
    // Nothing may arrive inside the call itself, so a caller can finish its own set-up first.
    EXPECT_THAT(listener->events, IsEmpty());
    Frame();
    // Three entries, two products: the repeated id is merged, and the missing one is kept but
    // marked as not for sale.
    EXPECT_THAT(listener->events, ElementsAre("initialized 2"));
    EXPECT_EQ(shop.initializeCount(), 1);
    ASSERT_NE(shop.WithID("coins_1"), nullptr);
    EXPECT_TRUE(shop.WithID("coins_1")->availableToPurchase);
    EXPECT_EQ(shop.WithID("coins_1")->metadata.localizedPriceString, "$0.99");
    EXPECT_FALSE(shop.WithID("gone")->availableToPurchase);
}

TEST_F(HeadlessStoreTest, SetUpFailures) {
    shop.SetInitializeFailure(store::InitializationFailureReason::PurchasingUnavailable);
    Start();
    EXPECT_THAT(listener->events, ElementsAre("init failed PurchasingUnavailable"));
    EXPECT_FALSE(shop.isInitialized());

    // A shop without any products gives a different failure from the one that is set on purpose
    // above.
    HeadlessStore empty;
    auto other = std::make_shared<RecordingListener>();
    empty.Initialize(other, {{"coins_1", "coins_1"}});
    Frame();
    EXPECT_THAT(other->events, ElementsAre("init failed NoProductsAvailable"));
}

TEST_F(HeadlessStoreTest, ADeferredSetUpAnswersWhenCompleted) {
    shop.SetInitializeDeferred(true);
    Start();
    // A second frame shows that the answer is really held back and not just one frame late.
    Frame();
    EXPECT_THAT(listener->events, IsEmpty());
    // Releases the answer, which still arrives in a frame and not inside this call.
    shop.CompleteInitialize();
    Frame();
    EXPECT_THAT(listener->events, ElementsAre("initialized 3"));
}

TEST_F(HeadlessStoreTest, ASuccessfulPurchaseCarriesAGooglePlayReceiptAndStaysPendingUntilConfirmed) {
    shop.signature = "sig-1";
    Start();
    shop.InitiatePurchase("coins_2");
    Frame();
    ASSERT_EQ(listener->returned.size(), 1u);
    const store::Product& product = listener->returned[0];
    ASSERT_TRUE(product.hasReceipt());
    // The receipt is JSON in three layers. Payload is a string that holds JSON, and its "json"
    // field is again a string, so each layer has to be parsed by itself. The order id inside must
    // equal the transaction id outside.
    const auto receipt = nlohmann::json::parse(*product.receipt);
    EXPECT_EQ(receipt["Store"], "GooglePlay");
    EXPECT_EQ(receipt["TransactionID"], product.transactionID);
    const auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    EXPECT_EQ(payload["signature"], "sig-1");
    const auto data = nlohmann::json::parse(payload["json"].get<std::string>());
    EXPECT_EQ(data["productId"], "coins_2");
    EXPECT_EQ(data["orderId"], product.transactionID);

    EXPECT_THAT(shop.pendingPurchases(), ElementsAre("coins_2"));
    // The first purchase is still unconfirmed, so a second one of the same product is refused.
    shop.InitiatePurchase("coins_2");
    Frame();
    EXPECT_EQ(listener->events.back(), "failed coins_2 ExistingPurchasePending");
    // Confirming takes effect at once: no frame is stepped before the lists are read.
    shop.ConfirmPendingPurchase("coins_2");
    EXPECT_THAT(shop.pendingPurchases(), IsEmpty());
    EXPECT_THAT(shop.finishedPurchases(), ElementsAre("coins_2"));
}

// Goes through the outcomes in one run, clearing the listener between the stages.
TEST_F(HeadlessStoreTest, PurchaseOutcomes) {
    listener->answer = store::PurchaseProcessingResult::Complete;
    shop.SetPurchaseOutcome("coins_1", HeadlessStore::Outcome::Fail(PurchaseFailureReason::UserCancelled));
    shop.SetInitializeDeferred(true);
    Start();
    // The set-up has not answered yet, and that is checked before the outcome chosen for the
    // product: the reason is PurchasingUnavailable, not UserCancelled.
    shop.InitiatePurchase("coins_1");
    Frame();
    EXPECT_THAT(listener->events, ElementsAre("failed coins_1 PurchasingUnavailable")) << "before the set-up";
    shop.CompleteInitialize();
    Frame();
    listener->events.clear();
    // Three requests in one frame are answered in the order they were made. A product missing from
    // the shop and one never asked for give the same reason.
    shop.InitiatePurchase("coins_1");
    shop.InitiatePurchase("gone");
    shop.InitiatePurchase("unknown");
    Frame();
    EXPECT_THAT(listener->events, ElementsAre("failed coins_1 UserCancelled", "failed gone ProductUnavailable",
                                              "failed unknown ProductUnavailable"));

    listener->events.clear();
    // A deferred purchase gives no answer, however many frames pass, until it is resolved below.
    shop.SetPurchaseOutcome("coins_2", HeadlessStore::Outcome::Defer());
    shop.InitiatePurchase("coins_2");
    Frame();
    Frame();
    EXPECT_THAT(listener->events, IsEmpty());
    shop.ResolveDeferredPurchase("coins_2", HeadlessStore::Outcome::Succeed());
    Frame();
    EXPECT_THAT(listener->events, ElementsAre("purchase coins_2"));
    EXPECT_THAT(shop.pendingPurchases(), IsEmpty()) << "completed by the listener";
    EXPECT_THAT(shop.finishedPurchases(), ElementsAre("coins_2"));
}

TEST_F(HeadlessStoreTest, AnUnfinishedPurchaseOfAnEarlierRunIsReturnedAfterTheSetUp) {
    // Queued before the set-up, as if left by an earlier run. The listener must hear that the
    // store is ready before it gets the purchase, though both come in the same frame.
    shop.QueueUnfinishedPurchase("coins_1");
    Start();
    EXPECT_THAT(listener->events, ElementsAre("initialized 3", "purchase coins_1"));
    EXPECT_THAT(shop.pendingPurchases(), ElementsAre("coins_1"));
}

// Verifies with the server's own class, so the signing side and the checking side are tested
// against each other.
TEST_F(HeadlessStoreTest, WithASigningKeyTheReceiptCarriesASignatureTheServerKeyVerifies) {
    shop.signingKeyPem = storekeys::TestKeys().PrivatePem;
    Start();
    shop.InitiatePurchase("coins_1");
    Frame();
    ASSERT_EQ(listener->returned.size(), 1u);
    const auto receipt = nlohmann::json::parse(*listener->returned[0].receipt);
    const auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    // The signature covers this exact text. Parsing it and writing it out again could change its
    // bytes and break the check.
    const std::string data = payload["json"];
    const std::string signature = payload["signature"];
    const gameserver::ReceiptVerifier storeKey(storekeys::TestKeys().PublicPem);
    EXPECT_TRUE(storeKey.Verify(data, signature));
    // One added space is enough to make the signature invalid.
    EXPECT_FALSE(storeKey.Verify(data + " ", signature));
    // A fresh key pair shows that the result depends on the key and not only on a well-formed
    // signature.
    const gameserver::ReceiptVerifier otherKey(storekeys::Generate().PublicPem);
    EXPECT_FALSE(otherKey.Verify(data, signature));
}

TEST_F(HeadlessStoreTest, RepeatPurchasesOfOneProductAreConfirmedByTheirOrder) {
    // Without this the second purchase would fail with ExistingPurchasePending, as in the receipt
    // test above.
    shop.allowRepeatPurchases = true;
    Start();
    shop.InitiatePurchase("coins_2");
    shop.InitiatePurchase("coins_2");
    Frame();
    ASSERT_EQ(listener->returned.size(), 2u);
    const store::Product first = listener->returned[0];
    const store::Product second = listener->returned[1];
    EXPECT_NE(first.transactionID, second.transactionID);
    EXPECT_THAT(shop.pendingPurchases(), ElementsAre("coins_2", "coins_2"));
    // Confirmed in reverse order on purpose. The product id is the same for both, so only the
    // transaction id can tell which order is settled; going by the product alone could finish the
    // first one.
    shop.ConfirmPendingPurchase(second);
    shop.ConfirmPendingPurchase(second);  // already settled: only warned
    EXPECT_THAT(shop.finishedOrders(), ElementsAre(second.transactionID));
    shop.ConfirmPendingPurchase(first);
    EXPECT_THAT(shop.finishedOrders(), ElementsAre(second.transactionID, first.transactionID));
    EXPECT_THAT(shop.pendingPurchases(), IsEmpty());
}

TEST(StoreTest, InstallNullRestoresAHeadlessStore) {
    auto mine = std::make_shared<HeadlessStore>();
    store::Store::Install(mine);
    EXPECT_EQ(&store::Store::Current(), mine.get());
    // Null does not leave the program without a store: Current returns a headless one again, and
    // not the one installed before.
    store::Store::Install(nullptr);
    EXPECT_NE(dynamic_cast<HeadlessStore*>(&store::Store::Current()), nullptr);
    EXPECT_NE(&store::Store::Current(), mine.get());
}

}  // namespace
