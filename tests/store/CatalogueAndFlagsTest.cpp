// The purchase manager's registration of the catalogue with the platform store, its look-ups, and the store
// scenes' statics.

#include <gmock/gmock.h>

#include "app/runtime/IAPSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/store/Store.h"
#include "protocol/ProtoMessages.h"
#include "store/StoreControllers.h"
#include "store/StoreScenesService.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"

namespace {

using AppUtilities::IAPManager;
using ::testing::ElementsAre;

// A platform store that only records what it is asked to sell.
class RecordingStore : public store::Store {
public:
    // Keeps each product as "id=storeId" and drops the listener without ever calling it. The
    // purchase manager therefore never hears that the store is ready.
    void Initialize(std::shared_ptr<store::StoreListener>, std::vector<store::ProductDefinition> products) override {
        for (const auto& p : products) asked.push_back(p.id + "=" + p.storeSpecificId);
    }
    std::vector<std::string> asked;
};

// The store id goes into GooglePlayProductId, the field the catalogue test sees come out as the
// product's store-specific id.
std::shared_ptr<MarketProduct> Product(std::int32_t id, const std::string& storeId) {
    auto product = std::make_shared<MarketProduct>();
    product->Id = id;
    product->GooglePlayProductId = storeId;
    return product;
}

// Gives each test a new recording store and an uninitialised purchase manager. Initialize takes
// effect only once until ResetAll, so without the reset the second test would depend on the first.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        IAPManager::ResetAll();
        // Has to be installed before a test calls Initialize, because that call hands the products
        // to the installed store.
        store::Store::Install(shop);
    }
    void TearDown() override {
        IAPManager::ResetAll();
        // The store slot is static, so it is emptied here to keep this test's recorder from being
        // used by a later one.
        store::Store::Install(nullptr);
        engine::Engine::Reset();
    }
    std::shared_ptr<RecordingStore> shop = std::make_shared<RecordingStore>();
};

// Traces the three lists: the main list passes 1, 2 and the repeated 1 unchanged; the second drops
// 2, already present, and adds 3; the special list skips the null, drops 3 and adds 9. That makes
// five entries. Product 3 is dropped although its store id is "x", so repeats are judged by item
// id and not by store id.
TEST_F(CatalogueTest, ProductsAreRegisteredUnderTheirItemIdsOnceExceptRepeatsOfTheMainList) {
    auto settings = std::make_shared<IAPSettings>();
    settings->Products = std::vector{Product(1, "coins1"), Product(2, "coins2"), Product(1, "coins1")};
    settings->Products_Ex = std::vector{Product(2, "coins2"), Product(3, "coins3")};
    settings->Products_Special =
        std::vector<std::shared_ptr<MarketProduct>>{nullptr, Product(3, "x"), Product(9, "coins9")};
    IAPManager::Initialize(settings);
    EXPECT_THAT(shop->asked, ElementsAre("1=coins1", "2=coins2", "1=coins1", "3=coins3", "9=coins9"));
    EXPECT_TRUE(IAPManager::Initialized);
    // Initialised means that the products were handed over. Completion stays false because the
    // recording store never answers its listener.
    EXPECT_FALSE(IAPManager::InitializedComplete);
    IAPManager::Initialize(settings);  // once per process
    EXPECT_EQ(shop->asked.size(), 5u);

    // Look-ups by store id search Products, then Products_Ex, then Products_Special.
    EXPECT_EQ(IAPManager::Instance->GetMarketProduct_SpecificID("coins3"), (*settings->Products_Ex)[1]);
    // The special list begins with a null entry, so this look-up also shows that the search passes
    // over it.
    EXPECT_EQ(IAPManager::Instance->GetMarketProduct_SpecificID("coins9"), (*settings->Products_Special)[2]);
    EXPECT_EQ(IAPManager::Instance->GetMarketProduct_SpecificID("none"), nullptr);
    EXPECT_EQ(IAPManager::ProductId_ByMarketProduct(nullptr), "");
}

// New settings hold no product list at all. The call throws before marking the manager as
// initialised.
TEST_F(CatalogueTest, SettingsWithoutProductsAreRefused) {
    EXPECT_THROW(IAPManager::Initialize(std::make_shared<IAPSettings>()), std::invalid_argument);
    EXPECT_FALSE(IAPManager::Initialized);
}

// Covers the format's edge cases: thousands are grouped, two decimals are always written, zero is
// still a price, and 99.999 rounds up into a longer number.
TEST(MarketProductTest, PriceTextIsEnUsCurrency) {
    MarketProduct product;
    for (const auto& [price, text] : std::vector<std::pair<double, std::string>>{
             {4.99, "$4.99"}, {1234.5, "$1,234.50"}, {0, "$0.00"}, {99.999, "$100.00"}}) {
        product.Price = price;
        EXPECT_EQ(product.GetFormattedPriceString(), text) << price;
    }
}

// Fills some of the bankrupt offer's slots together with its config, its data and three fields of
// other offers, then checks that the reset clears the slots alone. Comparing with the same shared
// objects shows that the others were left as they were.
TEST(StoreSceneFlagsTest, PromoteDateIntialEmptiesOnlyTheBankruptSlots) {
    using S = StoreSpecialControllers;
    const auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
    const auto product = std::make_shared<MarketProduct>();
    S::PromoteInfo_BankruptOffer_1_1 = offer;
    S::PromoteInfo_BankruptOffer_4_3 = offer;
    S::MarketProduct_BankruptOffer_2_2 = product;
    S::PromoteConfig_BankruptOffer = std::make_shared<PromoteConfig>();
    S::PromoteData_BankruptOffer = std::make_shared<PromoteData>();
    S::PromoteInfo_WheelSaleOffer = offer;
    S::MarketProduct_FirstOffer_3 = product;
    S::PromoteInfo_WelcomeOffer = offer;
    S::PromoteDateIntial();
    EXPECT_EQ(S::PromoteInfo_BankruptOffer_1_1, nullptr);
    EXPECT_EQ(S::PromoteInfo_BankruptOffer_4_3, nullptr);
    EXPECT_EQ(S::MarketProduct_BankruptOffer_2_2, nullptr);
    EXPECT_NE(S::PromoteConfig_BankruptOffer, nullptr);
    EXPECT_NE(S::PromoteData_BankruptOffer, nullptr);
    EXPECT_EQ(S::PromoteInfo_WheelSaleOffer, offer);
    EXPECT_EQ(S::MarketProduct_FirstOffer_3, product);
    EXPECT_EQ(S::PromoteInfo_WelcomeOffer, offer);
}

// Follows the static flags through a scene's life, reading them both directly and through the
// service. The plain store counts as a store showing but not as the special store, so the two
// questions must be answered separately.
TEST(StoreSceneFlagsTest, ShowFlagsFollowTheScenesLifeAndTheMachineScreenAndTopBarSeeThem) {
    engine::Engine::Reset();
    const StoreScenesService& seen = StoreScenesService::Shared();
    EXPECT_FALSE(seen.IsAnyStoreShowing());
    auto* scene = engine::GameObject::Create("Store");
    auto* store = scene->AddComponent<StoreControllers>();
    EXPECT_TRUE(StoreControllers::IsShow);
    EXPECT_EQ(StoreControllers::Instance, store);
    EXPECT_TRUE(seen.IsAnyStoreShowing());
    EXPECT_FALSE(seen.IsStoreSpecialOpen());
    scene->AddComponent<StoreSpecialControllers>();
    EXPECT_TRUE(StoreSpecialControllers::IsShow);
    EXPECT_TRUE(seen.IsStoreSpecialOpen());
    engine::Object::Destroy(scene);
    // One frame is stepped after the destroy before the flags are read. Both components sit on the
    // destroyed object, so both sets of flags and instances must be cleared.
    engine::Engine::Step(1.0f / 45.0f);
    EXPECT_FALSE(StoreControllers::IsShow);
    EXPECT_EQ(StoreControllers::Instance, nullptr);
    EXPECT_FALSE(StoreSpecialControllers::IsShow);
    EXPECT_EQ(StoreSpecialControllers::Instance, nullptr);
    EXPECT_FALSE(seen.IsAnyStoreShowing());
    EXPECT_FALSE(seen.IsStoreSpecialOpen());

    // The top bar's buy button sets the time-limited store's opener flags before any such scene exists.
    StoreScenesService::Shared().SetStoreSpecialTimeLimit(true, "Festival");
    EXPECT_TRUE(StoreSpecialTimeLimitControllers::IsShow);
    EXPECT_EQ(seen.StoreSpecialTimeLimitType(), "Festival");
    EXPECT_TRUE(seen.IsAnyStoreShowing());
    // No scene ever existed to clear this flag at its end, so it is taken back by hand before the
    // next test.
    StoreScenesService::Shared().SetStoreSpecialTimeLimit(false, "");
    engine::Engine::Reset();
}

}  // namespace

namespace {

// Checks how offer lists of different lengths land in fixed slots of three per set: two offers
// leave the third slot empty, no offers leave the set empty, and of four offers only the first
// three are kept.
TEST(StoreSceneFlagsTest, ARefusedSpinsBankruptOffersFillTheSpecialStoresSlotsSetBySet) {
    using S = StoreSpecialControllers;
    // Makes a new info and product on every call, so the pointer comparisons below show exactly
    // which offer landed in which slot.
    const auto offer = [](std::int32_t id) {
        auto info = std::make_shared<ProtoMessage::PromoteInfo>();
        info->id = id;
        auto product = std::make_shared<MarketProduct>();
        return ISlotMachineServices::Offer{info, product};
    };
    // Filled beforehand so that finding it null later proves the slot was emptied, rather than
    // never written.
    S::PromoteInfo_BankruptOffer_1_3 = offer(99).Info;  // left from an earlier offer list
    ISlotMachineServices::BankruptOffers offers;
    offers.Set1 = {offer(11), offer(12)};
    offers.Set3 = {offer(31)};
    offers.Set4 = {offer(41), offer(42), offer(43), offer(44)};
    offers.Config = std::make_shared<PromoteConfig>();
    StoreScenesService::Shared().SetBankruptOffers(offers, "BankruptOffer");

    EXPECT_EQ(S::PromoteInfo_BankruptOffer_1_1, offers.Set1[0].Info);
    EXPECT_EQ(S::MarketProduct_BankruptOffer_1_2, offers.Set1[1].Product);
    EXPECT_EQ(S::PromoteInfo_BankruptOffer_1_3, nullptr) << "a shorter set empties the slots it does not fill";
    EXPECT_EQ(S::PromoteInfo_BankruptOffer_2_1, nullptr);
    EXPECT_EQ(S::PromoteInfo_BankruptOffer_3_1, offers.Set3[0].Info);
    EXPECT_EQ(S::PromoteInfo_BankruptOffer_4_3, offers.Set4[2].Info) << "a set keeps no more than its slots";
    EXPECT_EQ(S::PromoteConfig_BankruptOffer, offers.Config);
    EXPECT_EQ(S::StoreSpecialType, "BankruptOffer");
    // The slots are statics and outlive the test. PromoteDateIntial empties them but keeps the
    // config, so the config and the store type are cleared separately.
    S::PromoteDateIntial();
    S::StoreSpecialType.clear();
    S::PromoteConfig_BankruptOffer = nullptr;
}

}  // namespace
