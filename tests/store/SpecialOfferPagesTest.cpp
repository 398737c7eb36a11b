// The bankrupt and first-purchase pages of the special-offer scene, built from the bundle pages the build packs:
// the bankrupt cascade and its back key, the packages' texts and buys, the running light; the first-purchase
// tiers drawn by weight, browsed, bought, and the announcements of the page's opening and closing; the
// first-purchase entrance on the top bar, its pop-up timer in machines and its tap.

#include <gmock/gmock.h>

#include <cmath>

#include "app/config/ConfigSettingModel.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "slots/scene/GamePlayControllers.h"
#include "net/ClientGameSlot.h"
#include "store/StoreControllers.h"
#include "store/StoreScenes.h"
#include "store/StoreScenesService.h"
#include "store/offers/StoreBankruptOffer.h"
#include "store/offers/StoreFirstOffer.h"
#include "store/offers/StoreFirstOffer_TopBar.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "tests/net/NetTestSupport.h"
#include "tests/store/StoreTestSupport.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarLayout.h"

namespace {

using AppUtilities::IAPManager;
using S = StoreSpecialControllers;
using ::testing::ElementsAre;

constexpr float kFrameSeconds = 1.0f / 45.0f;

int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrameSeconds)); }

std::shared_ptr<MarketProduct> Product(int id, double amount, double price) {
    return storetest::Product(id, amount, 0, price);
}

std::shared_ptr<ProtoMessage::PromoteInfo> Offer(int id, std::vector<double> promotion = {}) {
    auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
    offer->id = id;
    offer->item = std::make_shared<ProtoMessage::Item>();
    offer->item->id = id;
    offer->promotion_list = std::move(promotion);
    return offer;
}

class SpecialOfferPagesTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ResetOffers();
        bundles.allCached = true;
        StartStore(
            "<ConfigSetting><PromotesConfig>"
            "<PromoteConfig PromoteName=\"FirstOffer\" PromoteParams=\"1-2-120-8\" PromoteVersion=\"2\" />"
            "<PromoteConfig PromoteName=\"BankruptOffer\" PromoteVersion=\"4\" />"
            "</PromotesConfig></ConfigSetting>");
        S::PromoteConfig_FirstOffer = ConfigSettingModel::PromoteConfigGet("FirstOffer");
        S::PromoteConfig_BankruptOffer = ConfigSettingModel::PromoteConfigGet("BankruptOffer");
        Listen({"StoreFirstOfferOpen", "StoreFirstOfferClose", "Svr_ChipsUpdate"});
    }

    void TearDown() override {
        StopStore();
        ResetOffers();
    }

    static void ResetOffers() {
        S::PromoteDateIntial();
        for (int n = 0; n < 6; ++n) {
            S::FirstOfferSlot(n) = nullptr;
            S::FirstOfferProduct(n) = nullptr;
        }
        S::StoreSpecialType.clear();
        S::PromoteConfig_FirstOffer = S::PromoteConfig_BankruptOffer = nullptr;
        S::PromoteData_FirstOffer = S::PromoteData_BankruptOffer = nullptr;
    }

    // Fills bankrupt tier `tier` with `count` offers and products (item ids tier*10 + n).
    static void Tier(int tier, int count, bool products = true) {
        for (int n = 1; n <= count; ++n) {
            const int id = tier * 10 + n;
            S::BankruptOfferSlot(tier, n) = Offer(id);
            if (products) S::BankruptProductSlot(tier, n) = Product(id, 100000.0 * id, 0.99 * n);
        }
    }

    // Opens the scene on `type` and waits for its page.
    template <class Page>
    Page* Open(const char* type, engine::Ref<Page> S::*page) {
        S::StoreSpecialType = type;
        MainController::Instance->NavigateTo("StoreSpecial");
        EXPECT_TRUE(StepUntil([page] { return S::Instance != nullptr && (S::Instance->*page) != nullptr; }));
        Frames(FramesFor(0.5f));
        return S::Instance != nullptr ? (S::Instance->*page).get() : nullptr;
    }

    StoreBankruptOffer* OpenBankrupt() { return Open("BankruptOffer", &S::StoreBankruptOffer_N); }
    StoreFirstOffer* OpenFirst() { return Open("FirstOffer", &S::StoreFirstOffer_N); }

    static std::vector<const StoreBankruptOffer::Layout*> Layouts(const StoreBankruptOffer& page) {
        return {&page.BankruptOffer_1, &page.BankruptOffer_1_1, &page.BankruptOffer_2,
                &page.BankruptOffer_3, &page.BankruptOffer_4,   &page.BankruptOffer_4_1};
    }
    // The bankrupt layouts that show, named by their backgrounds.
    static std::vector<std::string> Shown(const StoreBankruptOffer& page) {
        std::vector<std::string> shown;
        for (const auto* layout : Layouts(page))
            if (layout->BgRect != nullptr && layout->BgRect->gameObject()->activeSelf())
                shown.push_back(layout->BgRect->gameObject()->name());
        return shown;
    }
    static const StoreBankruptOffer::Layout* LayoutNamed(const StoreBankruptOffer& page, const std::string& name) {
        for (const auto* layout : Layouts(page))
            if (layout->BgRect != nullptr && layout->BgRect->gameObject()->name() == name) return layout;
        return nullptr;
    }
};

TEST_F(SpecialOfferPagesTest, TheBankruptCascadeWalksTierOneTwoThreeOrShowsTierFourAlone) {
    struct Case {
        const char* what;
        int tier1, tier2, tier3, tier4;
        // What shows at opening and after each decline of the tier's close button, "closed" at the end.
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"two of tier 1, two of tier 2: declining closes, tier 3 is never reached",
         2,
         2,
         1,
         0,
         {"BankruptOffer_1_BgRect", "closed"}},
        {"tier 1, tier 2 complete and tier 3: one after another",
         2,
         3,
         1,
         0,
         {"BankruptOffer_1_BgRect", "BankruptOffer_2_BgRect", "BankruptOffer_3_BgRect", "closed"}},
        {"three of tier 1 take the three-package layout; tier 2 without tier 3 closes",
         3,
         3,
         0,
         0,
         {"BankruptOffer_1_BgRect_1", "BankruptOffer_2_BgRect", "closed"}},
        {"one of tier 1 and tier 4: tier 4 alone", 1, 0, 0, 2, {"BankruptOffer_4_BgRect", "closed"}},
        {"three of tier 4 in their layout", 0, 0, 0, 3, {"BankruptOffer_4_BgRect_1", "closed"}},
        {"neither tier 1 nor tier 4: the scene closes at once", 1, 3, 1, 1, {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S::PromoteDateIntial();
        Tier(1, c.tier1);
        Tier(2, c.tier2);
        Tier(3, c.tier3);
        Tier(4, c.tier4);
        S::StoreSpecialType = "BankruptOffer";
        MainController::Instance->NavigateTo("StoreSpecial");
        for (const std::string& expected : c.steps) {
            Frames(FramesFor(0.5f));
            if (expected == "closed") {
                EXPECT_EQ(S::Instance, nullptr);
                break;
            }
            ASSERT_NE(S::Instance, nullptr) << expected;
            StoreBankruptOffer* shown = S::Instance->StoreBankruptOffer_N.get();
            ASSERT_NE(shown, nullptr) << expected;
            StoreBankruptOffer& page = *shown;
            ASSERT_THAT(Shown(page), ElementsAre(expected));
            const StoreBankruptOffer::Layout* layout = LayoutNamed(page, expected);
            ASSERT_NE(layout, nullptr);
            ASSERT_TRUE(layout->CloseBtn->Press());
        }
        Frames(3);
        if (S::Instance != nullptr) S::Instance->OnClose();
        Frames(3);
    }
}

// A spin refused while the offer's art and the catalogue are still coming: the scene opens at once on its
// background as the wait, and shows the offer once both are in; with no tier to show it gives way to the coin
// store.
class PendingBankruptOfferTest : public SpecialOfferPagesTest {
protected:
    void SetUp() override {
        SpecialOfferPagesTest::SetUp();
        if (ClientGameSlot::Instance == nullptr)
            engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
        bundles.allCached = false;
        bundles.loadFrames = FramesFor(1.0f);
        S::PromoteConfig_BankruptOffer = nullptr;
        ClientBase::PromoteInfoResp_N = std::make_shared<ProtoMessage::PromoteInfoResp>();
    }
    void TearDown() override {
        S::IsBankruptOfferPending = false;
        SpecialOfferPagesTest::TearDown();
    }
    static void ServerOffers(int tier1) {
        for (int n = 1; n <= tier1; ++n) {
            auto offer = Offer(10 + n);
            offer->display_secenes = {"BankruptOffer_Spin_1_1"};
            ClientBase::PromoteInfoResp_N->promoteInfos.push_back(offer);
        }
    }
    static bool Open() {
        return StoreScenesService::Shared().OpenBankruptOfferPending(
            ConfigSettingModel::PromoteConfigGet("BankruptOffer"));
    }
};

TEST_F(PendingBankruptOfferTest, TheSceneWaitsInViewForTheCatalogueAndTheArtThenShowsTierOne) {
    ServerOffers(2);
    bundles.loadFrames = FramesFor(3.0f);
    ASSERT_TRUE(Open());
    Frames(FramesFor(0.5f));
    ASSERT_NE(S::Instance, nullptr);
    EXPECT_TRUE(S::Instance->BgMaskIma->gameObject()->activeSelf()) << "the background is the wait";
    EXPECT_EQ(S::Instance->StoreBankruptOffer_N, nullptr);

    Catalogue({Product(11, 800000, 1.99), Product(12, 2500000, 4.99)});
    Frames(1);
    ASSERT_NE(S::Instance, nullptr);
    EXPECT_TRUE(S::IsBankruptOfferPending) << "the art is still coming";
    Frames(FramesFor(3.0f));
    ASSERT_NE(S::Instance, nullptr);
    ASSERT_NE(S::Instance->StoreBankruptOffer_N, nullptr);
    EXPECT_THAT(Shown(*S::Instance->StoreBankruptOffer_N), ElementsAre("BankruptOffer_1_BgRect"));
    EXPECT_FALSE(S::IsBankruptOfferPending);
    EXPECT_EQ(S::MarketProduct_BankruptOffer_1_2->Id, 12);
}

TEST_F(PendingBankruptOfferTest, WithoutATierOrWithoutArtTheCoinStoreOpensInstead) {
    struct Case {
        const char* what;
        int tier1;
        bool serves;
    };
    for (const Case& c : {Case{"one tier-1 offer", 1, true}, Case{"the art fails", 2, false}}) {
        SCOPED_TRACE(c.what);
        ClientBase::PromoteInfoResp_N->promoteInfos.clear();
        ServerOffers(c.tier1);
        bundles.serves = c.serves;
        Catalogue({Product(11, 800000, 1.99), Product(12, 2500000, 4.99)});
        ASSERT_TRUE(Open());
        Frames(FramesFor(2.0f));
        EXPECT_EQ(S::Instance, nullptr);
        EXPECT_FALSE(S::IsBankruptOfferPending);
        ASSERT_NE(StoreControllers::Instance, nullptr) << "the coin store";
        StoreControllers::Instance->OnBackKeyPressed();
        Frames(FramesFor(1.0f));
    }
}

TEST_F(SpecialOfferPagesTest, TheBackKeyDeclinesTwoPackageTiersAndClosesAThreePackageTierAtOnce) {
    Tier(1, 2);
    Tier(2, 3);
    StoreBankruptOffer* page = OpenBankrupt();
    ASSERT_NE(page, nullptr);
    S::Instance->OnMaskClose();  // the background never closes this page
    Frames(FramesFor(3.0f));
    S::Instance->OnMaskClose();
    Frames(2);
    ASSERT_NE(S::Instance, nullptr);
    S::Instance->OnBackKeyPressed();
    Frames(2);
    EXPECT_THAT(Shown(*page), ElementsAre("BankruptOffer_2_BgRect"));
    S::Instance->OnClose();
    Frames(3);

    Tier(1, 3);
    page = OpenBankrupt();
    ASSERT_NE(page, nullptr);
    EXPECT_THAT(Shown(*page), ElementsAre("BankruptOffer_1_BgRect_1"));
    S::Instance->OnBackKeyPressed();
    Frames(3);
    EXPECT_EQ(S::Instance, nullptr);
    EXPECT_THAT(bundles.unloaded, ElementsAre("bankruptoffer with its objects", "bankruptoffer with its objects"));
}

TEST_F(SpecialOfferPagesTest, APackageShowsItsCoinsAndPriceAndItsBuyOrdersWithTheTiersEntranceWord) {
    Catalogue({Product(21, 2'500'000, 4.99), Product(22, 1'000'000, 10), Product(23, 9'000'000, 19.99)});
    Tier(1, 2);
    for (int n = 1; n <= 3; ++n) {
        S::BankruptOfferSlot(2, n) = Offer(20 + n, {0.5});
        S::BankruptProductSlot(2, n) = MainController::Instance->IAPProducts->at(static_cast<std::size_t>(n - 1));
    }
    StoreBankruptOffer* page = OpenBankrupt();
    ASSERT_NE(page, nullptr);
    S::Instance->OnBackKeyPressed();
    Frames(FramesFor(0.5f));
    const auto& packages = page->BankruptOffer_2.Packages;
    EXPECT_EQ(packages[0].AmountTex->text, "2,500,000");
    EXPECT_EQ(packages[0].PriceTex->text, "$4.99");
    EXPECT_EQ(packages[1].PriceTex->text, "$10");

    ASSERT_TRUE(packages[1].BuyBtn->Press());
    ASSERT_TRUE(IAPManager::IsPurchasing);
    const auto order = ClientBase::OrderReq;
    EXPECT_EQ(order->item_id, 22);
    EXPECT_EQ(order->entrance, "bankruptoffer_spin_1_2");
    EXPECT_EQ(order->promotion, 0.0);
    EXPECT_EQ(order->promote_id, 0);
    const engine::Vector3 start = S::Instance->CoinCollectEffect_SpecialOffer->PlaceHolder0->transform()->position();
    const engine::Vector3 anchor = packages[1].CoinCollectPlaceHolder_Rect->transform()->position();
    EXPECT_FLOAT_EQ(start.x, anchor.x);
    EXPECT_FLOAT_EQ(start.y, anchor.y);

    // Another buy while the purchase runs leaves the order request alone.
    ASSERT_TRUE(packages[2].BuyBtn->Press());
    EXPECT_EQ(ClientBase::OrderReq, order);

    // After a success the page's buttons do nothing.
    auto end = std::make_shared<PurchasingEndEventData>();
    end->IsSucess = true;
    IAPManager::IsPurchasing = false;
    Dispatcher::Dispatch("PurchasingEnd", end);
    Frames(1);
    EXPECT_TRUE(page->IsOnSvr_StoreBuySucess());
    page->OnBankruptOfferPage_NoPayed_2_Buy_3();
    EXPECT_EQ(ClientBase::OrderReq, order);
}

TEST_F(SpecialOfferPagesTest, TierTwosDarkLightMovesOnOneLightEveryStep) {
    Tier(1, 2);
    Tier(2, 3);
    StoreBankruptOffer* page = OpenBankrupt();
    ASSERT_NE(page, nullptr);
    // Five lights, the dark one at the last.
    page->BankruptOffer_2_LightOnList.resize(5);
    page->BankruptOffer_2_LightOnIndex = 4;
    page->BankruptOffer_2_LightOnDelay = 0.0f;
    S::Instance->OnBackKeyPressed();
    Frames(1);
    const auto dark = [page] {
        std::vector<int> off;
        for (int i = 0; i < 5; ++i)
            if (!page->BankruptOffer_2_LightOnList[static_cast<std::size_t>(i)]->activeSelf()) off.push_back(i);
        return off;
    };
    EXPECT_THAT(dark(), ElementsAre(0));
    // 0.4 s counted down frame by frame, then the step (a rounding may take a frame more).
    Frames(FramesFor(0.4f) - 2);
    EXPECT_THAT(dark(), ElementsAre(0));
    Frames(4);
    EXPECT_THAT(dark(), ElementsAre(1));
}

TEST(FirstOfferDrawTest, TheDrawPicksTheFirstTierWhoseRunningSumExceedsIt) {
    struct Case {
        std::vector<std::int32_t> sums;
        std::int32_t draw;
        std::int32_t index;
    };
    const Case cases[] = {
        {{10, 30, 100}, 9, 0},
        {{10, 30, 100}, 10, 1},
        {{10, 30, 100}, 99, 2},
        {{0, 0, 0}, 0, 2},  // all weights 0: the last tier
        {{}, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreFirstOffer::IndexOfDraw(c.sums, c.draw), c.index) << c.draw;
}

TEST_F(SpecialOfferPagesTest, TheFirstOfferPageFillsItsTiersAndShowsTheOneTheSeededSourceDraws) {
    Catalogue({Product(1, 100000, 0.99), Product(3, 2'000'000, 9.99), Product(4, 4'000'000, 19.99)});
    S::FirstOfferSlot(0) = Offer(1, {1.0});
    S::FirstOfferSlot(3) = Offer(3, {0.5});
    S::FirstOfferSlot(4) = Offer(4, {0.35});
    S::FirstOfferSlot(5) = Offer(5, {1.0});  // no product: not present
    S::FirstOfferProduct(0) = MainController::Instance->IAPProducts->at(0);
    S::FirstOfferProduct(3) = MainController::Instance->IAPProducts->at(1);
    S::FirstOfferProduct(4) = MainController::Instance->IAPProducts->at(2);
    ClientBase::PromoteInfoResp_N = std::make_shared<ProtoMessage::PromoteInfoResp>();
    ClientBase::PromoteInfoResp_N->first_offer_config = {10, 90, 90, 20};  // tier 4 past the end: 40

    engine::Random::InitState(7);
    const std::int32_t draw = engine::Random::Range(0, 70);
    engine::Random::InitState(7);
    StoreFirstOffer* page = OpenFirst();
    ASSERT_NE(page, nullptr);
    EXPECT_THAT(page->ItemsWeights, ElementsAre(10, 30, 70));
    EXPECT_EQ(page->ItemIndex, StoreFirstOffer::IndexOfDraw({10, 30, 70}, draw));
    const int tiers[] = {0, 3, 4};
    EXPECT_EQ(page->ShownTier(), tiers[page->ItemIndex]);
    EXPECT_EQ(page->AmountTex[0]->text, "200,000");
    EXPECT_EQ(page->AmountTex[3]->text, "3,000,000");
    EXPECT_EQ(page->OffAmountTex_3->text, "2,000,000");
    EXPECT_EQ(page->BonusAmountTex_4->text, "+35%");
    EXPECT_EQ(page->PriceTex[4]->text, "$19.99");
    EXPECT_TRUE(page->LeftBtn->gameObject()->activeSelf());
    EXPECT_EQ(Count("StoreFirstOfferOpen"), 1u);
    EXPECT_THAT(bundles.asked, ElementsAre("Promote/firstoffer@2:FirstOffer"));

    // Without weights from the server each tier weighs 40.
    ClientBase::PromoteInfoResp_N->first_offer_config.clear();
    page->OnFirstOfferPage(nullptr);
    EXPECT_THAT(page->ItemsWeights, ElementsAre(40, 80, 120));
}

TEST_F(SpecialOfferPagesTest, TheFirstOfferBrowsesWithWrapAroundAndHidesTheButtonsForOneTier) {
    Catalogue({Product(1, 100000, 0.99), Product(2, 200000, 1.99)});
    S::FirstOfferSlot(1) = Offer(1);
    S::FirstOfferProduct(1) = MainController::Instance->IAPProducts->at(0);
    StoreFirstOffer* page = OpenFirst();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->LeftBtn->gameObject()->activeSelf());
    EXPECT_FALSE(page->RightBtn->gameObject()->activeSelf());
    EXPECT_EQ(page->ShownTier(), 1);

    S::FirstOfferSlot(2) = Offer(2);
    S::FirstOfferProduct(2) = MainController::Instance->IAPProducts->at(1);
    page->OnFirstOfferPage(nullptr);
    EXPECT_TRUE(page->RightBtn->gameObject()->activeSelf());
    page->ItemIndex = 1;
    ASSERT_TRUE(page->RightBtn->Press());
    EXPECT_EQ(page->ShownTier(), 1);
    ASSERT_TRUE(page->LeftBtn->Press());
    EXPECT_EQ(page->ShownTier(), 2);
}

TEST_F(SpecialOfferPagesTest, AFirstOfferBuyOrdersTheTierAndASuccessEndsBuyingAndTakesTheTierOffTheList) {
    GuestLogin();
    Catalogue({Product(7, 1'000'000, 4.99)});
    const auto tier = Offer(7, {2.5});
    S::FirstOfferSlot(2) = tier;
    S::FirstOfferProduct(2) = MainController::Instance->IAPProducts->at(0);
    ClientBase::PromoteInfoResp_N = std::make_shared<ProtoMessage::PromoteInfoResp>();
    ClientBase::PromoteInfoResp_N->promoteInfos = {Offer(6), tier};
    StoreFirstOffer* page = OpenFirst();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->AmountTex[2]->text, "3,500,000");

    ASSERT_TRUE(page->BuyBtn[2]->Press());
    ASSERT_TRUE(IAPManager::IsPurchasing);
    EXPECT_EQ(ClientBase::OrderReq->item_id, 7);
    EXPECT_EQ(ClientBase::OrderReq->promotion, 2.5);
    EXPECT_EQ(ClientBase::OrderReq->promote_id, 7);
    EXPECT_EQ(ClientBase::OrderReq->entrance, "FirstOffer");

    // "PurchasingEnd" with a success alone is enough to end buying on this page.
    IAPManager::IsPurchasing = false;
    auto end = std::make_shared<PurchasingEndEventData>();
    end->IsSucess = true;
    Dispatcher::Dispatch("PurchasingEnd", end);
    Frames(1);
    const auto order = ClientBase::OrderReq;
    page->OnBuy(2);
    EXPECT_EQ(ClientBase::OrderReq, order);

    ClientBase::Svr_StoreBuySucessEventData_N = std::make_shared<Svr_StoreBuySucessEventData>();
    Dispatcher::Dispatch("Svr_StoreBuySucess", ClientBase::Svr_StoreBuySucessEventData_N);
    Frames(1);
    ASSERT_EQ(ClientBase::PromoteInfoResp_N->promoteInfos.size(), 1u);
    EXPECT_EQ(ClientBase::PromoteInfoResp_N->promoteInfos[0]->id, 6);
    // The scene pays out and closes 2.6 s later, announcing the page's close.
    Frames(FramesFor(2.8f));
    EXPECT_EQ(S::Instance, nullptr);
    EXPECT_EQ(Count("StoreFirstOfferClose"), 1u);
}

}  // namespace

// The first-purchase entrance on a top bar, with one tier on the server's list and the player at level 5.
class FirstOfferEntranceTest : public SpecialOfferPagesTest {
protected:
    void SetUp() override {
        SpecialOfferPagesTest::SetUp();
        StoreScenesService::Install();
        ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
        ClientBase::JoinZoneResp_N->game_level = 5;
        ClientBase::StoreItemsResp_N = std::make_shared<ProtoMessage::ItemsResp>();
        ClientBase::PromoteInfoResp_N = std::make_shared<ProtoMessage::PromoteInfoResp>();
        auto tier = Offer(3, {1.0});
        tier->display_secenes = {"firstoffer_1"};
        ClientBase::PromoteInfoResp_N->promoteInfos = {tier};
        Catalogue({Product(3, 500000, 2.99)});
    }

    void TearDown() override {
        GamePlayControllers::GameRommCode = 0;
        TopBar::Instance = nullptr;
        SpecialOfferPagesTest::TearDown();
    }

    // A bar of `type` over machine `machine`, and its entrance once set up (null when it stays disabled).
    StoreFirstOffer_TopBar* Entrance(const std::string& type, int machine = 1) {
        GamePlayControllers::GameRommCode = machine;
        TopBarLayout::Attach(*engine::GameObject::Create("Screen"), type);
        StepUntil(
            [] { return StoreFirstOffer_TopBar::Instance != nullptr && StoreFirstOffer_TopBar::Instance->IsEnable; },
            3.0);
        Frames(2);
        StoreFirstOffer_TopBar* entrance = StoreFirstOffer_TopBar::Instance;
        return entrance != nullptr && entrance->IsEnable ? entrance : nullptr;
    }
};

TEST(FirstOfferEntranceTextTest, TheCountdownShowsMinutesAndSecondsAndTheParametersAreWholeNumbers) {
    EXPECT_EQ(StoreFirstOffer_TopBar::CountdownText(125.0), "02:05");
    EXPECT_EQ(StoreFirstOffer_TopBar::CountdownText(3700.0), "01:40");  // the hour is not shown
    EXPECT_EQ(StoreFirstOffer_TopBar::Params("10-2-120-8"), (std::vector<std::int32_t>{10, 2, 120, 8}));
    EXPECT_EQ(StoreFirstOffer_TopBar::Params("10-x-120-8"), std::nullopt);
    EXPECT_EQ(StoreFirstOffer_TopBar::Params("10--8"), std::nullopt);
}

TEST_F(FirstOfferEntranceTest, InAMachineTheEntrancePopsUpAfterFourSecondsForItsStayButNeverInMachineSeven) {
    for (const int machine : {1, 7}) {
        SCOPED_TRACE(machine);
        StoreFirstOffer_TopBar* entrance = Entrance("GamePlay", machine);
        ASSERT_NE(entrance, nullptr);
        EXPECT_FALSE(entrance->IsEntranceShown());
        Frames(FramesFor(4.0f) + 2);
        EXPECT_EQ(entrance->IsEntranceShown(), machine != 7);
        if (machine != 7) {
            Frames(FramesFor(1.0f));
            EXPECT_EQ(entrance->DisappearTimeLeftTex->text, "00:06");  // the stay of 8 s, counting down
            Frames(FramesFor(7.0f + 0.8f) + 2);
            EXPECT_FALSE(entrance->IsEntranceShown());
        }
        // The next pop-up comes an interval (120 s) after the first.
        Frames(FramesFor(120.0f - 1.0f - 7.8f + 0.5f));
        EXPECT_EQ(entrance->IsEntranceShown(), machine != 7);
        engine::Object::Destroy(entrance->gameObject()->transform()->root()->gameObject());
        Frames(2);
    }
}

TEST_F(FirstOfferEntranceTest, InTheLobbyTheEntranceHidesWhileThePageIsOpenAndStaysHiddenOnceNoTierIsLeft) {
    StoreFirstOffer_TopBar* entrance = Entrance("Home");
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(entrance->IsEntranceShown());
    EXPECT_FALSE(entrance->DisappearTimeLeftTex->gameObject()->activeSelf());

    Dispatcher::Dispatch("StoreFirstOfferOpen");
    Frames(1);
    EXPECT_FALSE(entrance->IsEntranceShown());
    Dispatcher::Dispatch("StoreFirstOfferClose");
    Frames(1);
    EXPECT_TRUE(entrance->IsEntranceShown());
    EXPECT_FALSE(entrance->IsStoreFirstOfferOpen);

    Dispatcher::Dispatch("StoreFirstOfferOpen");
    ClientBase::PromoteInfoResp_N->promoteInfos.clear();
    Dispatcher::Dispatch("StoreFirstOfferClose");
    Frames(1);
    EXPECT_FALSE(entrance->IsEntranceShown());
    EXPECT_TRUE(entrance->IsStoreFirstOfferOpen);
}

TEST_F(FirstOfferEntranceTest, AnEntranceBelowTheOffersLevelStaysDisabled) {
    ClientBase::JoinZoneResp_N->game_level = 0;
    EXPECT_EQ(Entrance("Home"), nullptr);
    ASSERT_NE(StoreFirstOffer_TopBar::Instance, nullptr);
    EXPECT_FALSE(StoreFirstOffer_TopBar::Instance->IsEntranceShown());
}

TEST_F(FirstOfferEntranceTest, ATapOpensTheOfferWithEachTiersProductFromTheMainCatalogue) {
    StoreFirstOffer_TopBar* entrance = Entrance("Home");
    ASSERT_NE(entrance, nullptr);
    ASSERT_TRUE(entrance->StoreFirstOffer_TopBarEntranceBtn->Press());
    ASSERT_TRUE(StepUntil([] { return S::Instance != nullptr && S::Instance->StoreFirstOffer_N != nullptr; }));
    Frames(FramesFor(0.5f));
    EXPECT_EQ(S::StoreSpecialType, "FirstOffer");
    EXPECT_EQ(S::FirstOfferSlot(1)->id, 3);
    EXPECT_EQ(S::FirstOfferProduct(1), MainController::Instance->IAPProducts->at(0));
    EXPECT_EQ(S::FirstOfferSlot(0), nullptr);
    EXPECT_EQ(S::Instance->StoreFirstOffer_N->ShownTier(), 1);
    EXPECT_FALSE(entrance->IsEntranceShown());  // hidden while the page is open
}
