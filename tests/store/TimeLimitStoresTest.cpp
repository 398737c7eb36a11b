// The time-limited stores and the sale wheels: the stores' texts; the scene's page for each opener's type from
// the stores' bundles; the festival ladder and its offers; the feature and wheel rows and their orders; the
// multiplier wheel landing on the order's sector and paying out once, or closing on bad data; the close in a
// machine; and the wheel-sale page, which spins only for its own purchase and lets the player leave when the
// spin's answer never comes.

#include <gmock/gmock.h>

#include <cmath>

#include "app/config/ConfigSettingModel.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/replies/Svr_WheelSaleOfferSpinEventData.h"
#include "platform/engine/objects/Transform.h"
#include "store/StoreItemManageBe.h"
#include "store/StoreScenes.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "store/timelimit/PageWidgets.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitPage.h"
#include "store/timelimit/StoreSpecialTimeLimitTexts.h"
#include "store/timelimit/StoreSpecialTimeLimit_Feature_StoreItemBe.h"
#include "store/timelimit/StoreSpecialTimeLimit_Festival_Store.h"
#include "store/wheel/StoreSpecialTimeLimit_Wheel_Store_Wheel.h"
#include "store/wheel/StoreWheelSaleOffer.h"
#include "tests/net/NetTestSupport.h"
#include "tests/store/StoreTestSupport.h"

namespace {

using AppUtilities::IAPManager;
using Page = StoreSpecialTimeLimitPage;
using Scene = StoreSpecialTimeLimitControllers;
using Texts = StoreSpecialTimeLimitTexts;

// The expected values pin the rounding and grouping. 2.25 is exact in binary and must give "x2.3",
// so a tie rounds up, not to the even digit. 26 hours stay "26", with no wrap into days. 1,000,000
// with a 0.25 bonus is 1,000,000 * 1.25 = 1,250,000.
TEST(StoreSpecialTimeLimitTextsTest, TextsAndCoinPiles) {
    EXPECT_EQ(Texts::PercentText(0.25), "+25%");
    EXPECT_EQ(Texts::PercentText(0.3), "+30%");
    EXPECT_EQ(Texts::PercentText(12.5), "+1,250%");
    EXPECT_EQ(Texts::FestivalPriceText(4.99), "<size=24>ONLY</size>  $4.99");
    EXPECT_EQ(Texts::PriceText(1234.5), "$1,234.50");
    EXPECT_EQ(Texts::CoinsText(1000000, 0.25), "1,250,000");
    const std::pair<double, const char*> multipliers[] = {{1, "x1"},   {1.5, "x1.5"},  {2, "x2"},
                                                          {10, "x10"}, {2.25, "x2.3"}, {1000, "x1,000"}};
    for (const auto& [value, text] : multipliers) EXPECT_EQ(Texts::MultiplierText(value), text) << value;
    using namespace std::chrono;
    EXPECT_EQ(Texts::CountdownText(hours(26) + minutes(3) + seconds(4)), "26:03:04");
    EXPECT_EQ(Texts::CountdownText(microseconds(0)), "00:00:00");
    // Piles 1, 2 and 5 are checked on both sides of their lower limits, for example 2,999,999
    // gives 1 and 3,000,000 gives 2. For piles 3 and 4 the table has values inside the range,
    // without the last value below it.
    const std::pair<double, int> piles[] = {{1499999, 0}, {1500000, 1},  {2999999, 1},  {3000000, 2},
                                            {7000000, 3}, {20000000, 4}, {59999999, 4}, {60000000, 5}};
    for (const auto& [coins, pile] : piles) EXPECT_EQ(Texts::CoinPileIndex(coins), pile) << coins;
}

// Adds the spin flag to the shared coin product. It is off by default, so a test has to ask for a
// product that brings a wheel spin.
std::shared_ptr<MarketProduct> Product(int id, double amount, double promotion, double price, bool spin = false) {
    auto product = storetest::Product(id, amount, promotion, price);
    product->HasSpinPromotion = spin;
    return product;
}

// Starts the store with a configuration that names the four promotions used here, each at version
// 2. The page classes keep their inputs in static members, so the fixture clears them on both
// sides of a test.
class TimeLimitStoreTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Comes before StartStore so that no scene or controller is created while an earlier
        // test's type, offers or products are still set.
        Reset();
        StartStore(
            "<ConfigSetting><PromotesConfig>"
            "<PromoteConfig PromoteName=\"StoreSpecialTimeLimit_Festival\" PromoteVersion=\"2\" />"
            "<PromoteConfig PromoteName=\"StoreSpecialTimeLimit_Feature\" PromoteVersion=\"2\" />"
            "<PromoteConfig PromoteName=\"StoreSpecialTimeLimit_Wheel\" PromoteVersion=\"2\" />"
            "<PromoteConfig PromoteName=\"WheelSaleOffer\" PromoteVersion=\"2\" />"
            "</PromotesConfig></ConfigSetting>");
        // The coin change is how these tests see a payout: they count this event and read the
        // amount from its payload.
        Listen({"Svr_ChipsUpdate"});
    }

    void TearDown() override {
        // The store is stopped before the statics are cleared, so whatever the stop itself writes
        // to them is cleared too.
        StopStore();
        Reset();
    }

    // These members outlive the fixture. A type or offer left behind would decide which page the
    // next test's scene opens, so a new static input of these scenes belongs in this list as well.
    static void Reset() {
        Scene::StoreSpecialTimeLimitType.clear();
        Scene::IsShow = false;
        Scene::WelcomeOfferNeed = false;
        Scene::SpinPromotionItemId = 0;
        Scene::PromoteInfo_Festival_1 = Scene::PromoteInfo_Festival_2 = Scene::PromoteInfo_Festival_3 = nullptr;
        Scene::MarketProduct_Festival_1 = Scene::MarketProduct_Festival_2 = Scene::MarketProduct_Festival_3 = nullptr;
        Scene::PromoteConfig_Festival = nullptr;
        StoreSpecialControllers::StoreSpecialType.clear();
        StoreSpecialControllers::MarketProduct_WheelSaleOffer = nullptr;
        StoreSpecialControllers::PromoteConfig_WheelSaleOffer = nullptr;
    }

    // Opens the scene on `type` and waits until the page `ready` names is live.
    void Open(const std::string& type) {
        // The type and the show flag are set before the navigation because the scene picks its
        // page from them. Only one frame passes here; callers then wait with FramesUntil for the
        // page they expect.
        Scene::IsShow = true;
        Scene::StoreSpecialTimeLimitType = type;
        MainController::Instance->NavigateTo("StoreSpecialTimeLimit");
        Frames(1);
    }

    // Steps fixed frames, each once the network owes the client nothing, until done() holds, `most` frames at the
    // most.
    bool FramesUntil(const std::function<bool()>& done, int most = 45 * 60) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit is 45 * 60 = 2700 frames.
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // Tested once more because the last frame of the loop may have been the one that fulfilled
        // it.
        return done();
    }

    // Null means that there is no scene or that this page has not been made yet, which is why
    // tests can poll it while a bundle loads. The pointer is borrowed from the scene and must not
    // be used after the scene closes.
    static Page* PageOf(Scene::Kind kind, bool intro) {
        if (Scene::Instance == nullptr) return nullptr;
        return (intro ? Scene::Instance->IntroPage_N : Scene::Instance->StorePage_N)[kind].get();
    }

    // Searches the page's whole subtree by object name. Null stands for a missing object as well
    // as for an object without a Text component.
    static engine::Text* TextIn(engine::Component* page, const std::string& name) {
        engine::Transform* found = PageWidgets::FindDeep(page->transform(), name);
        return found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    }

    // A missing object counts as inactive, just as a hidden one does.
    static bool ActiveIn(engine::Component* page, const std::string& name) {
        engine::Transform* found = PageWidgets::FindDeep(page->transform(), name);
        return found != nullptr && found->gameObject()->activeSelf();
    }

    // The server's confirmation of an order for `item`, with the sector and the credited coins.
    void Confirm(int item, int sector, std::int64_t chips) {
        // The item decides whose purchase is confirmed, the sector where the wheel must stop, and
        // the chips the total credited, with the multiplier already in it.
        auto result = std::make_shared<Svr_StoreBuySucessEventData>();
        result->OrderResp_N = std::make_shared<ProtoMessage::OrderResp>();
        result->OrderResp_N->item_id = item;
        result->OrderResp_N->promote_multiplier_index = sector;
        result->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        result->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        result->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = chips;
        // Stored before the dispatch, so a handler that reads ClientBase instead of its payload
        // finds this confirmation and not the previous one. The payload is a separate record
        // object.
        ClientBase::Svr_StoreBuySucessEventData_N = result;
        Dispatcher::Dispatch("Svr_StoreBuySucess", std::make_shared<Svr_StoreBuySucessEventData>(*result));
    }

    // The step is an index into the ladder and is passed on unchecked, so that tests can make
    // offers whose step lies outside it.
    static std::shared_ptr<ProtoMessage::PromoteInfo> Offer(int id, std::vector<double> ladder, int step) {
        auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
        offer->id = id;
        offer->promotion_list = std::move(ladder);
        offer->promotion_index = step;
        return offer;
    }

    // The three offers share one ladder and step and differ in id and product: 301 goes with item
    // 11, 302 with item 12 and 303 with item 13. Call it before Open, as a festival page without
    // its offers closes.
    void FestivalOffers(std::vector<double> ladder, int step) {
        Scene::PromoteInfo_Festival_1 = Offer(301, ladder, step);
        Scene::PromoteInfo_Festival_2 = Offer(302, ladder, step);
        Scene::PromoteInfo_Festival_3 = Offer(303, ladder, step);
        Scene::MarketProduct_Festival_1 = festivalProducts[0];
        Scene::MarketProduct_Festival_2 = festivalProducts[1];
        Scene::MarketProduct_Festival_3 = festivalProducts[2];
    }

    // All three have no promotion of their own, so a bonus seen on the festival page can only come
    // from the ladder.
    const std::vector<std::shared_ptr<MarketProduct>> festivalProducts = {
        Product(11, 1000000, 0, 4.99), Product(12, 3000000, 0, 9.99), Product(13, 8000000, 0, 19.99)};
};

// Opens one scene after another for the six known types, then for an unknown one. The offers are
// set up front because the festival store page needs them.
TEST_F(TimeLimitStoreTest, EachOpenersTypeShowsItsPageFromItsKindsBundle) {
    Catalogue({Product(1, 1000000, 0.5, 4.99)});
    FestivalOffers({0.1, 0.25}, 1);
    struct Case {
        const char* type;
        Scene::Kind kind;
        bool intro;
        const char* bundle;
    };
    // The two types of a kind differ only in the slot their page goes to, intro or store; the
    // bundle is the same for both.
    const Case cases[] = {
        {Page::Festival_Store, Scene::Festival, false, "storespecialtimelimit_festival"},
        {Page::Festival_Store_Normal, Scene::Festival, true, "storespecialtimelimit_festival"},
        {Page::Feature_Page, Scene::Feature, true, "storespecialtimelimit_feature"},
        {Page::Feature_Store, Scene::Feature, false, "storespecialtimelimit_feature"},
        {Page::Wheel_Page, Scene::Wheel, true, "storespecialtimelimit_wheel"},
        {Page::Wheel_Store, Scene::Wheel, false, "storespecialtimelimit_wheel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Emptied for each case so that the check below sees this opening's loads alone.
        bundles.askedBundles.clear();
        Open(c.type);
        ASSERT_TRUE(FramesUntil([&] { return PageOf(c.kind, c.intro) != nullptr; }));
        Page* page = PageOf(c.kind, c.intro);
        EXPECT_EQ(page->PageType, c.type);
        EXPECT_TRUE(page->gameObject()->activeSelf());
        // It grows from (nearly) nothing to full size.
        EXPECT_LT(page->transform()->localScale().x, 0.5f);
        // Comparing the whole list also proves that the page was loaded with a single request.
        EXPECT_EQ(bundles.askedBundles, std::vector<std::string>{c.bundle});
        Frames(30);
        EXPECT_FLOAT_EQ(page->transform()->localScale().x, 1.0f);
        // Each case closes its scene and gives it two frames to go, so that PageOf can't find the
        // old page while waiting for the next one.
        Scene::Instance->OnClose();
        Frames(2);
    }
    // Another text opens nothing; the mask still closes the scene after its two seconds.
    bundles.askedBundles.clear();
    Open("StoreSpecialTimeLimit_Other");
    // Ten frames are enough to show that no load is asked for, since a known type asks on its way
    // to a live page.
    Frames(10);
    EXPECT_TRUE(bundles.askedBundles.empty());
    ASSERT_NE(Scene::Instance, nullptr);
    // Too early: only the frame in Open and the ten above have passed, so the mask must ignore
    // this tap. The same call after 90 more frames closes the scene.
    Scene::Instance->OnMaskClose();
    EXPECT_TRUE(Scene::IsShow);
    Frames(90);
    Scene::Instance->OnMaskClose();
    EXPECT_FALSE(Scene::IsShow);
}

// Follows the path from the intro page through its click to the store page of the same kind, both
// coming from one bundle load.
TEST_F(TimeLimitStoreTest, AnIntroPageGoesOnToItsStorePageWithoutLoadingAgain) {
    Catalogue({Product(1, 1000000, 0.5, 4.99)});
    Open(Page::Feature_Page);
    ASSERT_TRUE(FramesUntil([] { return PageOf(Scene::Feature, true) != nullptr; }));
    PageOf(Scene::Feature, true)->OnClick();
    ASSERT_TRUE(FramesUntil([] { return PageOf(Scene::Feature, false) != nullptr; }));
    // The intro page is hidden, not destroyed, so PageOf still finds it here.
    EXPECT_FALSE(PageOf(Scene::Feature, true)->gameObject()->activeSelf());
    EXPECT_EQ(bundles.askedBundles.size(), 1u);
    // Opened on the promotion page, the back key on its store page closes without the welcome-offer check.
    Scene::Instance->OnBackKeyPressed();
    // The show flag drops within the call itself, with no frame needed in between.
    EXPECT_FALSE(Scene::IsShow);
    EXPECT_FALSE(Scene::WelcomeOfferNeed);
}

// First checks how the ladder marks the current step, then how the offers' texts and the order
// follow from it.
TEST_F(TimeLimitStoreTest, TheFestivalLadderAndItsOffers) {
    Catalogue(festivalProducts);
    struct Case {
        int step;
        std::vector<bool> plain, lit, stars;
    };
    const std::vector<double> ladder = {0.1, 0.25, 0.3, 0.5, 1.0};
    // At step 2 of five, item 2 is lit and its plain form is hidden, and the items already passed,
    // 0 and 1, have stars. At step 0 nothing has been passed, so there are no stars.
    const Case cases[] = {
        {0, {false, true, true, true, true}, {true, false, false, false, false}, {false, false, false, false, false}},
        {2, {true, true, false, true, true}, {false, false, true, false, false}, {true, true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // The offers are replaced before each opening, so the second page is built from its own
        // step and not from the first one's.
        FestivalOffers(ladder, c.step);
        Open(Page::Festival_Store);
        ASSERT_TRUE(FramesUntil([] { return PageOf(Scene::Festival, false) != nullptr; }));
        Frames(2);
        auto* festival =
            PageOf(Scene::Festival, false)->gameObject()->GetComponent<StoreSpecialTimeLimit_Festival_Store>();
        ASSERT_NE(festival, nullptr);
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(ActiveIn(festival, "PromotionItem" + n), c.plain[i]) << i;
            EXPECT_EQ(ActiveIn(festival, "PromotionItemLight" + n), c.lit[i]) << i;
            EXPECT_EQ(ActiveIn(festival, "PromotionItemStar" + n), c.stars[i]) << i;
        }
        // The text belongs to the rung, not to the current step: rung 2 is 0.3, which reads "+30%"
        // in both cases.
        EXPECT_EQ(TextIn(festival, "PromotionItemTex2")->text, "+30%");
        Scene::Instance->OnClose();
        Frames(2);
    }

    // Step 1 of {0.1, 0.25} gives all three offers a bonus of 0.25. The first offer's 1,000,000
    // coins then show as 1,250,000, while its price text stays that of the plain product.
    FestivalOffers({0.1, 0.25}, 1);
    Open(Page::Festival_Store);
    ASSERT_TRUE(FramesUntil([] { return PageOf(Scene::Festival, false) != nullptr; }));
    Frames(2);
    auto* festival = PageOf(Scene::Festival, false)->gameObject()->GetComponent<StoreSpecialTimeLimit_Festival_Store>();
    EXPECT_EQ(TextIn(festival, "StoreItemPromotionTex0")->text, "+25%");
    EXPECT_EQ(TextIn(festival, "StoreItemPromotionTex2")->text, "+25%");
    EXPECT_EQ(TextIn(festival, "StoreItemAmountTex0")->text, "1,250,000");
    EXPECT_EQ(TextIn(festival, "StoreItemPriceTex0")->text, "<size=24>ONLY</size>  $4.99");
    // Three quick taps start one purchase: the second offer's, with the ladder's bonus and the offer's id.
    festival->OnBuy(1);
    // No frame passes between the taps, so the page must refuse these two at once. If either got
    // through, the order checked below would name item 11 or 13 instead of 12.
    festival->OnBuy(0);
    festival->OnBuy(2);
    EXPECT_EQ(ClientBase::OrderReq->item_id, 12);
    EXPECT_EQ(ClientBase::OrderReq->entrance, "Festival");
    // The bonus ordered is the rung at the current step, not the product's own promotion, which is
    // 0.
    EXPECT_DOUBLE_EQ(ClientBase::OrderReq->promotion, 0.25);
    EXPECT_EQ(ClientBase::OrderReq->promote_id, 302);
    EXPECT_FALSE(ClientBase::OrderReq->has_spin);
}

// The page can't be shown without a valid rung and all three products, so the scene has to close
// by itself and not stay open on an empty page.
TEST_F(TimeLimitStoreTest, AFestivalWithoutItsOffersOrWithAStepOffItsLadderCloses) {
    Catalogue({Product(1, 1000000, 0, 4.99)});
    // With two rungs the valid steps are 0 and 1, so -1 and 2 are the nearest values outside on
    // either side.
    for (const int step : {-1, 2}) {
        FestivalOffers({0.1, 0.25}, step);
        Open(Page::Festival_Store);
        ASSERT_TRUE(FramesUntil([] { return !Scene::IsShow; })) << step;
        Frames(2);
    }
    // Step 0 is valid again, which leaves the missing third product as the only reason to close.
    FestivalOffers({0.1, 0.25}, 0);
    Scene::MarketProduct_Festival_3 = nullptr;
    Open(Page::Festival_Store);
    EXPECT_TRUE(FramesUntil([] { return !Scene::IsShow; }));
}

// Both stores build the same kind of row from the same catalogue, yet badge, entrance and order
// differ by store. Each case opens a store, checks one row and buys from it.
TEST_F(TimeLimitStoreTest, FeatureAndWheelRowsShowTheirBadgeAndOrderWithTheirEntrance) {
    ClientBase::StoreItemsResp_N = std::make_shared<ProtoMessage::ItemsResp>();
    // This id must reach the order only when the row really carries a promotion; the plain rows
    // send 0.
    ClientBase::StoreItemsResp_N->promote_id = 77;
    // Item 1 has both a bonus and a spin, so each store must pick out the one it sells. Item 2 has
    // neither.
    Catalogue({Product(1, 1000000, 0.5, 4.99, true), Product(2, 1000000, 0, 9.99, false)});
    struct Case {
        const char* sentence;
        const char* type;
        Scene::Kind kind;
        int row;
        const char* coins;
        bool promotionBadge, spinBadge;
        const char* entrance;
        int promoteId;
        double promotion;
        bool hasSpin;
    };
    // In the wheel store, row 0 still shows 1,000,000 * 1.5 = 1,500,000 coins, but its order
    // carries promotion 0 and has_spin instead. In the feature store the same product orders its
    // 0.5 and no spin.
    const Case cases[] = {
        {"a feature row with a bonus: +50% badge, entrance Feature", Page::Feature_Store, Scene::Feature, 0,
         "1,500,000", true, false, "Feature", 77, 0.5, false},
        {"a feature row without a bonus: no badge, entrance Home", Page::Feature_Store, Scene::Feature, 1, "1,000,000",
         false, false, "Home", 0, 0, false},
        {"a wheel row with a spin: spin badge, entrance Wheel, no bonus ordered", Page::Wheel_Store, Scene::Wheel, 0,
         "1,500,000", false, true, "Wheel", 77, 0, true},
        {"a wheel row without a spin: entrance Home", Page::Wheel_Store, Scene::Wheel, 1, "1,000,000", false, false,
         "Home", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        Open(c.type);
        ASSERT_TRUE(FramesUntil([&] { return PageOf(c.kind, false) != nullptr; }));
        auto* list = PageOf(c.kind, false)->gameObject()->GetComponentInChildren<StoreItemManageBe>();
        ASSERT_NE(list, nullptr);
        // The page is live before its rows are, so the row list may be read only after this.
        ASSERT_TRUE(FramesUntil([list] { return list->IsBuilt(); }));
        ASSERT_EQ(list->StoreItemBeList.size(), 2u);
        // The cast holds for the wheel store too: its rows are of the feature store's row class.
        auto* row = dynamic_cast<StoreSpecialTimeLimit_Feature_StoreItemBe*>(list->StoreItemBeList[c.row].get());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->AmountTex->text, c.coins);
        EXPECT_EQ(row->PriceTex->text, c.row == 0 ? "$4.99" : "$9.99");
        // A row without the badge object passes as one whose badge is hidden.
        EXPECT_EQ(row->PromotionRect != nullptr && row->PromotionRect->activeSelf(), c.promotionBadge);
        EXPECT_EQ(row->SpinPromotionIma != nullptr && row->SpinPromotionIma->activeSelf(), c.spinBadge);
        row->OnBuy();
        EXPECT_EQ(ClientBase::OrderReq->entrance, c.entrance);
        EXPECT_EQ(ClientBase::OrderReq->promote_id, c.promoteId);
        EXPECT_DOUBLE_EQ(ClientBase::OrderReq->promotion, c.promotion);
        EXPECT_EQ(ClientBase::OrderReq->has_spin, c.hasSpin);
        // Only the wheel store's rows are held to this flag, which later decides whether a
        // confirmation brings up the wheel.
        if (c.kind == Scene::Wheel) {
            EXPECT_EQ(Scene::IsSpinPromotion, c.hasSpin);
        }
        // No confirmation comes for this order, so the purchase is ended by hand before the next
        // case buys.
        IAPManager::IsPurchasing = false;
        Scene::Instance->OnClose();
        Frames(2);
    }
}

// Brings the wheel store to the point where a spin has been ordered but not confirmed. Each test
// then sends its own confirmation and watches what the scene does with it.
class WheelStoreTest : public TimeLimitStoreTest {
protected:
    // The wheel store open with its rows built, and the spin product (item 1) bought.
    void OpenAndBuySpin(std::vector<double> multipliers) {
        // The multipliers arrive with the store's item list, so they are in place before the store
        // opens.
        ClientBase::StoreItemsResp_N = std::make_shared<ProtoMessage::ItemsResp>();
        ClientBase::StoreItemsResp_N->promote_multiplier = std::move(multipliers);
        Catalogue({Product(1, 1500000, 0, 4.99, true), Product(2, 1000000, 0, 9.99, false)});
        Open(Page::Wheel_Store);
        ASSERT_TRUE(FramesUntil([] { return PageOf(Scene::Wheel, false) != nullptr; }));
        auto* list = PageOf(Scene::Wheel, false)->gameObject()->GetComponentInChildren<StoreItemManageBe>();
        ASSERT_TRUE(FramesUntil([list] { return list->IsBuilt(); }));
        // Row 0 is item 1, the product with the spin, so a test confirms item 1 to match this
        // order.
        list->StoreItemBeList[0]->OnBuy();
        ASSERT_TRUE(Scene::IsSpinPromotion);
    }

    // Null while no scene exists or the wheel has not been made.
    static StoreSpecialTimeLimit_Wheel_Store_Wheel* Wheel() {
        return Scene::Instance != nullptr ? Scene::Instance->StoreSpecialTimeLimit_Wheel_Store_Wheel_N.get() : nullptr;
    }

    // One multiplier for each of the twelve sectors, by index. Values repeat, so tests tell
    // sectors apart by index: 2 stands at sectors 2, 8 and 11.
    static std::vector<double> Multipliers() { return {1, 1.5, 2, 3, 5, 10, 1, 1.5, 2, 3, 5, 2}; }
};

// Follows a spin from the confirmation to the payout, with the back key pressed both before and
// during the turn.
TEST_F(WheelStoreTest, TheWheelLandsOnTheOrdersSectorAndPaysOutOnce) {
    OpenAndBuySpin(Multipliers());
    // Sector 11 has multiplier 2, so the total of 3,000,000 must be shown as 1,500,000 times 2.
    Confirm(1, 11, 3000000);
    Frames(2);
    ASSERT_NE(Wheel(), nullptr);
    StoreSpecialTimeLimit_Wheel_Store_Wheel& wheel = *Wheel();
    EXPECT_TRUE(wheel.gameObject()->activeSelf());
    EXPECT_FALSE(PageOf(Scene::Wheel, false)->gameObject()->activeSelf());
    EXPECT_EQ(Scene::StoreSpecialTimeLimitType, Page::Wheel_Store_Wheel);
    EXPECT_EQ(wheel.Disc.BonusTexList.size(), 12u);
    EXPECT_EQ(wheel.Disc.BonusTexList[1]->text, "x1.5");
    EXPECT_EQ(wheel.Disc.BonusTexList[5]->text, "x10");
    EXPECT_EQ(wheel.CollectBonusTex->text, "1,500,000");
    EXPECT_EQ(wheel.CollectMutiplierTex->text, "x2");
    EXPECT_EQ(wheel.CollectTotalBonusTex->text, "3,000,000");
    // The wheel waits for the player; being shown does not start it.
    EXPECT_FALSE(wheel.Wheel.IsSpin);

    // The back key spins the idle wheel; during the spin it does nothing.
    Scene::Instance->OnBackKeyPressed();
    EXPECT_TRUE(wheel.Wheel.IsSpin);
    Frames(10);
    Scene::Instance->OnBackKeyPressed();
    EXPECT_TRUE(Scene::IsShow);
    EXPECT_TRUE(wheel.Wheel.IsSpin);
    ASSERT_TRUE(FramesUntil([&] { return wheel.Wheel.IsSpinComplete; }));
    // Twelve sectors are 30 degrees each, so sector 11 stands at 11 * 30 = 330, the same angle as
    // -30. A further full turn gives -390, and both are right because the number of turns is not
    // fixed.
    EXPECT_TRUE(wheel.Wheel.Rotation == -30.0f || wheel.Wheel.Rotation == -390.0f) << wheel.Wheel.Rotation;
    EXPECT_EQ(wheel.Wheel.SectorUnderPointer(), 11);
    // Nothing is credited yet although the wheel has stopped; the coins follow only after the
    // collect texts.
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
    // Collect delay, 0.6 + 0.4 + 1 s of texts, then the success process: the coin change 1.6 s later, once.
    ASSERT_TRUE(FramesUntil([] { return !Scene::IsShow; }));
    // Ten more frames give a second coin change the chance to show up in the count.
    Frames(10);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate")->UpdateChipsResp_N->changeChips, 3000000);
}

// The order was for item 1 and the confirmation is for item 2, with a valid sector, so the item
// alone keeps the wheel away. The coins were still bought: the scene closes and the change is sent
// once.
TEST_F(WheelStoreTest, AConfirmationOfAnotherItemDoesNotShowTheWheel) {
    OpenAndBuySpin(Multipliers());
    Confirm(2, 4, 1000000);
    ASSERT_TRUE(FramesUntil([] { return !Scene::IsShow; }));
    EXPECT_NE(Scene::StoreSpecialTimeLimitType, Page::Wheel_Store_Wheel);
    Frames(2);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1u);
}

// Each case breaks one condition and keeps the others valid. The wheel must not be shown with data
// it can't land on or divide by.
TEST_F(WheelStoreTest, BadWheelDataClosesTheSceneWithoutASpinOrACoinChange) {
    struct Case {
        const char* sentence;
        std::vector<double> multipliers;
        int sector;
    };
    std::vector<double> zeroAt3 = Multipliers();
    // Sector 3 is also the one confirmed, so the bonus would be 3,000,000 divided by 0.
    zeroAt3[3] = 0;
    const Case cases[] = {
        {"eleven multipliers", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3},
        {"a sector past the wheel", Multipliers(), 12},
        {"a negative sector", Multipliers(), -1},
        {"a multiplier of 0 to divide the total by", zeroAt3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        OpenAndBuySpin(c.multipliers);
        Confirm(1, c.sector, 3000000);
        ASSERT_TRUE(FramesUntil([] { return !Scene::IsShow; }));
        // The coin change is sent with a delay after a good spin, so the test waits well past the
        // closing before it counts none.
        Frames(200);
        EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
        // The loop buys again in the same test, so the open purchase is ended and the manager
        // reset before Catalogue initialises it anew.
        IAPManager::IsPurchasing = false;
        IAPManager::ResetAll();
    }
}

// Leaving the store has two duties here: releasing the bundles and sending the refresh that was
// held back while the store was open.
TEST_F(TimeLimitStoreTest, ClosingInAMachineUnloadsEveryKnownStoreBundleAndSendsThePutOffRefresh) {
    // The refresh ends in requests to the game server, so this test needs a logged-in client.
    GuestLogin();
    Catalogue({Product(1, 1000000, 0.5, 4.99)});
    // The festival store is not opened in this test; setting its configuration is what makes its
    // bundle a known one. The wheel store's configuration is not set, and its bundle is not
    // expected below.
    Scene::PromoteConfig_Festival = ConfigSettingModel::PromoteConfigGet(std::string("StoreSpecialTimeLimit_Festival"));
    ClientBase::Store_NeedRefresh = true;
    // The client may have asked for the items already, so the refresh is recognised by a growing
    // count, not by a first request.
    const std::size_t itemsBefore = game->Named("items").size();
    Open(Page::Feature_Store);
    ASSERT_TRUE(StepUntil([] { return PageOf(Scene::Feature, false) != nullptr; }));
    Scene::Instance->OnBackKeyPressed();
    EXPECT_FALSE(Scene::IsShow);
    // Neither name has the " with its objects" suffix, so the bundles are released while the
    // objects loaded from them stay.
    EXPECT_THAT(bundles.unloaded,
                ::testing::UnorderedElementsAre("storespecialtimelimit_festival", "storespecialtimelimit_feature"));
    EXPECT_TRUE(Scene::WelcomeOfferNeed == false);
    EXPECT_FALSE(ClientBase::Store_NeedRefresh);
    // Both requests must arrive, the item list and the promotion info, and their order is left
    // open.
    EXPECT_TRUE(
        StepUntil([&] { return game->Named("items").size() > itemsBefore && !game->Named("promoteInfo").empty(); }));
}

// Opens the wheel-sale page and plays the server's answers to it. Unlike the wheel store, this
// page learns its sector from a separate spin answer and not from the purchase confirmation.
class WheelSaleTest : public TimeLimitStoreTest {
protected:
    // With `spinWaiting` true the page opens on a spin already paid for; with false the player has
    // to buy one first.
    void OpenSale(bool spinWaiting) {
        ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
        auto& zone = *ClientBase::JoinZoneResp_N;
        // Fifteen prizes, one per sector. 250,000 at index 7 is by far the largest and out of line
        // with its neighbours, so it is easily recognised in the page's texts.
        zone.daily_bonus2 = {1000, 2000,  3000,  4000,  5000,  6000,  7000, 250000,
                             9000, 10000, 11000, 12000, 13000, 14000, 15000};
        zone.daily_bonus_available2 = spinWaiting;
        Catalogue({Product(21, 500000, 0, 1.99)});
        // The page's own product is item 21, so a confirmation with any other item belongs to
        // somebody else's purchase.
        StoreSpecialControllers::MarketProduct_WheelSaleOffer = MainController::Instance->IAPProducts->front();
        StoreSpecialControllers::PromoteConfig_WheelSaleOffer =
            ConfigSettingModel::PromoteConfigGet(std::string("WheelSaleOffer"));
        StoreSpecialControllers::IsShow = true;
        StoreSpecialControllers::StoreSpecialType = StoreSpecialControllers::WheelSaleOffer;
        MainController::Instance->NavigateTo("StoreSpecial");
        ASSERT_TRUE(FramesUntil([] { return StoreWheelSaleOffer::Instance != nullptr; }));
        Frames(2);
    }

    static StoreWheelSaleOffer& Sale() { return *StoreWheelSaleOffer::Instance; }

    static void Answer(int sector, std::int64_t chips) {
        // A reference to the client's own record, so the fields filled in below are in ClientBase
        // before the event goes out, and handlers get that same object.
        auto& record = ClientBase::Svr_WheelSaleOfferSpinEventData_N;
        record = std::make_shared<Svr_WheelSaleOfferSpinEventData>();
        record->DailyBonusResp_N = std::make_shared<ProtoMessage::DailyBonusResp>();
        record->DailyBonusResp_N->bonus_index = sector;
        record->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = chips;
        // The answer uses up the paid spin, so the flag is dropped before the page hears of it;
        // otherwise the page would still see a spin waiting.
        ClientBase::JoinZoneResp_N->daily_bonus_available2 = false;
        Dispatcher::Dispatch("Svr_WheelSaleOfferSpin", record);
    }
};

// Checks the page's texts, then sends it a foreign confirmation, its own one twice and finally the
// spin's answer.
TEST_F(WheelSaleTest, ThePageShowsThePrizesAndPriceAndOnlyItsOwnPurchaseSpinsTheWheel) {
    OpenSale(false);
    EXPECT_EQ(Sale().Disc.BonusTexList.size(), 15u);
    EXPECT_EQ(Sale().Disc.BonusTexList[7]->text, "250,000");
    // Both tips show the 250,000 of sector 7, which is also the highest prize of the list.
    EXPECT_EQ(Sale().TipAmountTex->text, "250,000");
    EXPECT_EQ(Sale().ArrowTipAmountTex->text, "250,000");
    EXPECT_EQ(Sale().SpinSalePriceTex->text, "for $1.99");
    EXPECT_EQ(Sale().TipPriceTex->text, "$1.99");

    // Another page's (or a restored) purchase is confirmed: no spin.
    Confirm(99, 0, 100000);
    // A started spin is turning after about 80 frames, as seen further down, so 120 frames would
    // reveal one.
    Frames(120);
    EXPECT_FALSE(Sale().IsSpinStart);
    EXPECT_FALSE(Sale().Wheel.IsSpin);
    EXPECT_FALSE(ClientBase::JoinZoneResp_N->daily_bonus_available2);

    // Its own: the spin starts, once, however often the confirmation comes.
    Confirm(21, 0, 0);
    Frames(1);
    EXPECT_TRUE(Sale().IsSpinStart);
    // The confirmation itself marks the spin as paid, before the server has answered it.
    EXPECT_TRUE(ClientBase::JoinZoneResp_N->daily_bonus_available2);
    // The start is announced at once, but the wheel begins to turn only after a delay.
    Frames(80);
    ASSERT_TRUE(Sale().Wheel.IsSpin);
    Confirm(21, 0, 0);
    Frames(2);
    EXPECT_TRUE(Sale().Wheel.IsSpin);
    // Still turning at this speed after the second confirmation, so the repeat has not disturbed
    // the running spin.
    EXPECT_EQ(Sale().Wheel.RotationSpeed, -2000.0f);

    // The close and the no-thanks do nothing while the paid spin waits.
    Sale().OnWheelClose();
    Sale().OnTipNoThanks();
    EXPECT_TRUE(StoreSpecialControllers::IsShow);

    // Fifteen sectors are 24 degrees each, so sector 14 stands at 14 * 24 = 336, the same angle as
    // -24, or -384 with one more turn.
    Answer(14, 14000);
    ASSERT_TRUE(FramesUntil([] { return Sale().Wheel.IsSpinComplete; }));
    EXPECT_EQ(Sale().Wheel.SectorUnderPointer(), 14);
    EXPECT_TRUE(Sale().Wheel.Rotation == -24.0f || Sale().Wheel.Rotation == -384.0f);
    ASSERT_TRUE(FramesUntil([] { return !StoreSpecialControllers::IsShow; }));
    Frames(5);
    // This counts the whole test, so neither the foreign confirmation with its 100,000 coins nor
    // the repeated one led to a coin change. The amount comes from the spin's answer.
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate")->UpdateChipsResp_N->changeChips, 14000);
}

// Covers a paid spin whose answer stays out: the wheel gives up, says so, and can still be brought
// to its sector later.
TEST_F(WheelSaleTest, WithoutAnAnswerTheWheelStopsTellsThePlayerAndLetsThemLeave) {
    OpenSale(true);
    // A paid spin waiting: no buy button, the spin starts by itself.
    EXPECT_FALSE(Sale().SpinSaleBtn->gameObject()->activeSelf());
    ASSERT_TRUE(FramesUntil([] { return Sale().Wheel.IsSpin; }));
    ASSERT_TRUE(FramesUntil([] { return Sale().Wheel.IsTimedOut; }));
    EXPECT_TRUE(Sale().SpinFailTex->gameObject()->activeSelf());
    EXPECT_EQ(Sale().SpinFailTex->text, StoreWheelSaleOffer::SpinFailText);
    // The spin stays marked as paid after the timeout, so the player has not lost it by the
    // missing answer.
    EXPECT_TRUE(ClientBase::JoinZoneResp_N->daily_bonus_available2);

    // A late answer takes the wheel round onto its sector after all.
    Answer(3, 4000);
    Frames(1);
    // The failure text must go as soon as the answer is in, before the wheel has reached its
    // sector.
    EXPECT_FALSE(Sale().SpinFailTex->gameObject()->activeSelf());
    ASSERT_TRUE(FramesUntil([] { return Sale().Wheel.IsSpinComplete; }));
    EXPECT_EQ(Sale().Wheel.SectorUnderPointer(), 3);
}

// While the answer is still awaited the close button is ignored; the timeout is what frees it.
TEST_F(WheelSaleTest, AfterTheTimeoutTheCloseButtonClosesTheScene) {
    OpenSale(true);
    ASSERT_TRUE(FramesUntil([] { return Sale().Wheel.IsTimedOut; }));
    Sale().OnWheelClose();
    EXPECT_FALSE(StoreSpecialControllers::IsShow);
    Frames(2);
    // Without an answer no prize is known, so closing must not credit anything.
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
}

// Sets the page up by hand because OpenSale fills in all fifteen prizes.
TEST_F(WheelSaleTest, FewerThanFifteenPrizesShowNoWheel) {
    ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    // Three prizes can't fill the wheel's fifteen sectors, so the page must not be shown half
    // filled.
    ClientBase::JoinZoneResp_N->daily_bonus2 = {1, 2, 3};
    StoreSpecialControllers::PromoteConfig_WheelSaleOffer =
        ConfigSettingModel::PromoteConfigGet(std::string("WheelSaleOffer"));
    StoreSpecialControllers::StoreSpecialType = StoreSpecialControllers::WheelSaleOffer;
    MainController::Instance->NavigateTo("StoreSpecial");
    ASSERT_TRUE(FramesUntil([] { return StoreWheelSaleOffer::Instance != nullptr; }));
    Frames(5);
    // The page object has been created, which is why Instance is set, but it stays inactive.
    EXPECT_FALSE(StoreWheelSaleOffer::Instance->gameObject()->activeSelf());
}

}  // namespace
