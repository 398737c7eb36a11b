// The coin store page and the special-offer scene with its welcome page: the rows made from a catalogue, the
// coin flight and the delayed coin update after a confirmed purchase, the back key during the flight, what
// closing the store opens, and a purchase from a row credited by the local server.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/config/ConfigSettingModel.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/services/IInterstitialAds.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/objects/Transform.h"
#include "store/StoreControllers.h"
#include "store/StoreItemBe.h"
#include "store/StoreItemManageBe.h"
#include "store/StoreScenes.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/offers/StoreWelcomeOffer.h"
#include "store/purchase/IAPManager.h"
#include "tests/gameserver/StoreKeys.h"
#include "tests/net/NetTestSupport.h"
#include "tests/store/StoreTestSupport.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarLayout.h"

namespace {

using AppUtilities::IAPManager;
using ::testing::ElementsAre;

// The length of one simulated frame. The waits below are counted in whole frames of this length,
// so a limit such as 1.6 s is met only to within a frame or so.
constexpr float kFrameSeconds = 1.0f / 45.0f;

// Rounds to the nearest whole frame: 1.6 s gives 72 frames, and 0.25 s, which is 11.25 frames,
// gives 11.
int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrameSeconds)); }

// Adds the tag to the shared helper's product. Tag 0, the default, shows no tag on the row.
std::shared_ptr<MarketProduct> Product(int id, double amount, double promotion, double price, int tag = 0) {
    auto product = storetest::Product(id, amount, promotion, price);
    product->TagType = tag;
    return product;
}

// An advert network that always has an interstitial ready and counts the ones shown.
class ReadyAds : public IInterstitialAds {
public:
    bool IsInterstitialViewable() const override { return true; }
    void InterstitialShow() override { ++shown; }
    int shown = 0;
};

class CoinStoreTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The store keeps the bought row and the chosen offer in static members, which outlive a
        // test. They are cleared before the start as well as after the stop, so that no test
        // depends on which one ran before it.
        ResetStoreState();
        // The number after the @ is the version in the config below. The welcome offer counts as
        // cached only while this entry is in the list, as the test with the four closing cases
        // shows by removing it.
        bundles.cached = {"Promote/welcomeoffer@3"};
        ServiceSlot<IInterstitialAds>::Install(&ads);
        // The config names the two things that closing a store can lead to here: the WelcomeOffer
        // promotion and the "close_shop" interstitial. The closing tests need both entries.
        StartStore(
            "<ConfigSetting><PromotesConfig><PromoteConfig PromoteName=\"WelcomeOffer\" PromoteVersion=\"3\" />"
            "</PromotesConfig><InterstitialsConfig LevelLimit=\"0\" Interval=\"0\" TotalTimes=\"10\" "
            "RemovePay=\"100\" AF_Source=\"Organic\">"
            "<InterstitialConfig Name=\"close_shop\" Pby=\"100\" Params=\"0\" /></InterstitialsConfig>"
            "</ConfigSetting>");
        ConfigSettingModel::IsInterstitialBan = false;
        // The same value as the AF_Source attribute of the interstitial config above.
        UserModel::Instance()->AF_Source = "Organic";
        // Count and PayloadOf are asked for these two events in the tests: the coin update, and
        // the clean-up after the special-offer scene closes.
        Listen({"Svr_ChipsUpdate", "UnloadAndGC"});
    }

    // The statics are cleared after the stop, so that whatever stopping leaves in them does not
    // reach the next test.
    void TearDown() override {
        StopStore();
        ResetStoreState();
    }

    // Drops the row taken as bought, the chosen special offer with its four records, and the top
    // bar. An offer type left over would make a later test see a welcome offer that it never
    // chose.
    static void ResetStoreState() {
        StoreItemBe::StoreItemBe_N = nullptr;
        StoreSpecialControllers::StoreSpecialType.clear();
        StoreSpecialControllers::PromoteInfo_WelcomeOffer = nullptr;
        StoreSpecialControllers::MarketProduct_WelcomeOffer = nullptr;
        StoreSpecialControllers::PromoteConfig_WelcomeOffer = nullptr;
        StoreSpecialControllers::PromoteData_WelcomeOffer = nullptr;
        TopBar::Instance = nullptr;
    }

    // Row i shows the product with id i + 1, so Rows()[2] is product 3. Only products 2 to 4 carry
    // a tag, which makes Rows()[1] the first row on which a tag can be watched.
    void SixProducts() {
        Catalogue({Product(1, 100000, 0, 0.99), Product(2, 600000, 0.2, 4.99, 1), Product(3, 1300000, 0.3, 9.99, 2),
                   Product(4, 2800000, 0.4, 19.99, 3), Product(5, 7500000, 0.5, 49.99),
                   Product(6, 16000000, 0.6, 99.99)});
    }

    // Opens the coin store and waits for its rows.
    StoreControllers& OpenStore() {
        // NavigateTo only starts the change of scene. The wait covers the rows too, because the
        // scene's Instance can exist before its list is built.
        MainController::Instance->NavigateTo("Store");
        EXPECT_TRUE(StepUntil(
            [] { return StoreControllers::Instance != nullptr && StoreControllers::Instance->ItemManage->IsBuilt(); }));
        return *StoreControllers::Instance;
    }

    // Reads through the static Instance, so it may be called only while the store is open, and the
    // reference must not be kept past its close.
    std::vector<engine::Ref<StoreItemBe>>& Rows() { return StoreControllers::Instance->ItemManage->StoreItemBeList; }

    // A purchase confirmed by the server, with its coin change stored as the client's router stores it.
    std::shared_ptr<Svr_ChipsUpdateEventData> Confirm(std::int64_t chips) {
        // Returns the coin change held inside the result, so that a test can check that the very
        // same object is sent later and not merely one with equal numbers.
        auto result = std::make_shared<Svr_StoreBuySucessEventData>();
        result->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        result->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        result->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = chips;
        // Stored before the dispatch, so that a listener which reads the static instead of the
        // payload finds this result and not an earlier one.
        ClientBase::Svr_StoreBuySucessEventData_N = result;
        Dispatcher::Dispatch("Svr_StoreBuySucess", result);
        return result->Svr_ChipsUpdateEventData_N;
    }

    // One promotion per entry shown at the store's close.
    static void WelcomePromotions(int count) {
        // Replaces the whole response, so the calls do not add up. A count of 0 leaves a response
        // with an empty list, not a null one. Ids run from 101, and each offer points at item 1,
        // which the catalogue must contain for the offer to have a product.
        ClientBase::PromoteInfoResp_N = std::make_shared<ProtoMessage::PromoteInfoResp>();
        for (int i = 0; i < count; ++i) {
            auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
            offer->id = 101 + i;
            offer->item = std::make_shared<ProtoMessage::Item>();
            offer->item->id = 1;
            offer->display_secenes = {"welcomeoffer_closestore_1"};
            ClientBase::PromoteInfoResp_N->promoteInfos.push_back(offer);
        }
    }

    // A top bar over the store, so that interstitials can be asked for.
    void TopBarOver() {
        ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
        TopBarLayout::Attach(*engine::GameObject::Create("HomeScreen"), "Home");
        // The bar's start raises a coin update of its own.
        Frames(10);
        // Cleared after the bar has started, not before: otherwise its own coin update would be
        // counted together with the purchase's, and the checks for exactly one update would fail.
        // Events and payloads are cleared together so that they keep matching.
        ads.shown = 0;
        events.clear();
        payloads.clear();
    }

    ReadyAds ads;
};

// Each product probes one choice made for a row: the picture by total coins, the tag, the number
// format or the source of the price. The expected table is in catalogue order, so entry i is
// compared with row i.
TEST_F(CoinStoreTest, RowsShowTheCoinPictureCoinsTagAndPriceOfEachProductInCatalogueOrder) {
    // Products 1 and 2 differ in their bonus: 1,000,000 x 1.5 reaches picture 1, while 1,000,000
    // alone stays at picture 0. Product 5 stays just under 3 million and keeps picture 1, and
    // product 6 with 2,800,000 x 1.4 = 3,920,000 gets picture 2. The price text from the platform
    // store is given for item 5 alone; the other rows format the catalogue price.
    Catalogue({Product(1, 1000000, 0.5, 4.99, 1), Product(2, 1000000, 0, 1234.5, 0), Product(3, 60000000, 0, 99.99, 4),
               Product(4, 20000000, 0, 49.99, 2), Product(5, 2999999, 0, 9.99, 3), Product(6, 2800000, 0.4, 19.99)},
              {{"com.quintaro.slots.coins5", "NZ$16.49"}});
    OpenStore();
    struct Expected {
        int picture;
        float coinY;
        const char* coins;
        const char* price;
        const char* tag;  // "" for none
    };
    const Expected expected[] = {
        {1, 0.0f, "1,500,000", "$4.99", "TagIcon_Hot"},             // promotion counts: 1.5 million is picture 1
        {0, 0.0f, "1,000,000", "$1,234.50", ""},                    // tag 0 shows none
        {5, 16.0f, "60,000,000", "$99.99", ""},                     // exactly 60 million: picture 5, 16 higher; tag 4
        {4, 0.0f, "20,000,000", "$49.99", "TagIcon_BestValue"},     //
        {1, 0.0f, "2,999,999", "NZ$16.49", "TagIcon_MostPopular"},  // the store's own price text
        {2, 0.0f, "3,920,000", "$19.99", ""},                       // the product of a fraction is rounded
    };
    // An assertion that ends the test, because the loop below indexes the rows by the size of the
    // table.
    ASSERT_EQ(Rows().size(), std::size(expected));
    const auto& pictures = StoreControllers::Instance->ItemManage->CoinList;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const StoreItemBe& row = *Rows()[i];
        EXPECT_EQ(row.Index, static_cast<int>(i));
        EXPECT_EQ(row.CoinSprIndex, expected[i].picture);
        EXPECT_EQ(row.CoinIma->sprite, pictures[static_cast<std::size_t>(expected[i].picture)]);
        // Only the height depends on the picture: the largest one sits 16 higher, while x is the
        // same for every row.
        const auto* coinRect = row.CoinIma->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_EQ(coinRect->anchoredPosition.x, -375.0f);
        EXPECT_EQ(coinRect->anchoredPosition.y, expected[i].coinY);
        EXPECT_EQ(row.AmountTex->text, expected[i].coins);
        EXPECT_EQ(row.PriceTex->text, expected[i].price);
        // Made a string first, since comparing the char pointers would compare addresses and not
        // text.
        const bool tagged = std::string(expected[i].tag).size() > 0;
        EXPECT_EQ(row.TagIcon->gameObject()->activeSelf(), tagged);
        if (tagged) {
            EXPECT_EQ(row.TagIcon->sprite->name, expected[i].tag);
        }
        const auto* rect = row.gameObject()->GetComponent<engine::RectTransform>();
        // The first row is centred 58 below the top and each further one 94 lower: row 2 lies at
        // -58 - 188 = -246.
        EXPECT_EQ(rect->anchoredPosition.y, -58.0f - 94.0f * static_cast<float>(i));
    }
    const auto* content = StoreControllers::Instance->ItemManage->ContentRectTransform.get();
    EXPECT_EQ(content->sizeDelta.x, 1080.0f);
    // The content must be as tall as all the rows together, 6 x 94 = 564, or the list could not be
    // scrolled to its end.
    EXPECT_EQ(content->sizeDelta.y, 94.0f * 6);
}

// Checks the animation at two moments: one while the rows are still appearing, and one after
// everything has settled.
TEST_F(CoinStoreTest, RowsGrowInOneAfterAnotherAndTagsFadeInAfterASecond) {
    SixProducts();
    MainController::Instance->NavigateTo("Store");
    ASSERT_TRUE(StepUntil(
        [] { return StoreControllers::Instance != nullptr && StoreControllers::Instance->ItemManage->IsBuilt(); }));
    // Row i starts growing 0.1 x i s after the list is built and takes 0.2 s.
    Frames(FramesFor(0.25f));
    // 11 frames are about 0.24 s. Row 0 finished at 0.2 s, while row 5 starts only at 0.5 s and
    // still has no size. The tag of row 1 has not begun to fade in.
    EXPECT_FLOAT_EQ(Rows()[0]->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Rows()[5]->transform()->localScale().x, 0.0f);
    EXPECT_LT(Rows()[1]->TagIcon->color.a, 0.01f);
    // The last row is done at 0.5 + 0.2 = 0.7 s, so this wait leaves ample room for the rows and
    // for the tag's later fade.
    Frames(FramesFor(2.5f));
    for (const auto& row : Rows()) EXPECT_FLOAT_EQ(row->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Rows()[1]->TagIcon->color.a, 1.0f);
}

TEST_F(CoinStoreTest, WithoutACatalogueTheStoreAsksForTheListsAndShowsTheRowsOnceItIsBuilt) {
    MainController::Instance->NavigateTo("Store");
    // Waits for the scene only. OpenStore also waits for built rows, and here there is nothing yet
    // to build them from.
    ASSERT_TRUE(StepUntil([] { return StoreControllers::Instance != nullptr; }));
    Frames(10);
    EXPECT_TRUE(StoreControllers::Instance->ItemManage->IsToGetStoreData);
    EXPECT_TRUE(Rows().empty());
    // The catalogue arrives while the store is already open. The rows must appear without leaving
    // the scene and opening it again.
    SixProducts();
    ASSERT_TRUE(StepUntil([this] { return Rows().size() == 6; }));
}

TEST_F(CoinStoreTest, AConfirmedPurchaseFliesCoinsFromTheRowAndSendsTheCoinUpdateAfterOnePointSixSeconds) {
    SixProducts();
    OpenStore();
    // No button is pressed here, so the bought row is set by hand. The flight takes its starting
    // point from it.
    StoreItemBe::StoreItemBe_N = Rows()[2];
    const auto update = Confirm(4'200'000);
    Frames(2);
    StoreControllers& store = *StoreControllers::Instance;
    EXPECT_TRUE(store.IsNeedSvr_ChipsUpdate);
    EXPECT_TRUE(store.CoinCollectEffect_BuySucess->gameObject()->activeSelf());
    const engine::Vector3 start = store.CoinCollectEffect_BuySucess->PlaceHolder0->transform()->position();
    const engine::Vector3 coin = Rows()[2]->CoinIma->transform()->position();
    // The flight starts at the coin picture of the bought row. x and y are compared in world space
    // because the two objects have different parents, while the depth is checked as a local 0 so
    // that the coins stay in the plane of their effect.
    EXPECT_FLOAT_EQ(start.x, coin.x);
    EXPECT_FLOAT_EQ(start.y, coin.y);
    EXPECT_EQ(store.CoinCollectEffect_BuySucess->PlaceHolder0->transform()->localPosition().z, 0.0f);

    // With the 2 frames above this makes 70 frames, about 1.56 s, so nothing may have been sent
    // yet. The 6 frames after it reach 76, about 1.69 s. The update must therefore fall in a
    // narrow window around 1.6 s.
    Frames(FramesFor(1.6f) - 4);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
    Frames(6);
    ASSERT_EQ(Count("Svr_ChipsUpdate"), 1u);
    // Compares pointers: the update sent is the object that came with the confirmation.
    EXPECT_EQ(PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), update);
    EXPECT_FALSE(store.IsNeedSvr_ChipsUpdate);
    // Long enough for a timer that was not stopped to send a second time.
    Frames(FramesFor(3.0f));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_NE(StoreControllers::Instance, nullptr);  // the coin store stays open after a purchase
}

TEST_F(CoinStoreTest, AConfirmationWithoutACoinChangeFliesCoinsAndSendsNothing) {
    SixProducts();
    OpenStore();
    // Built by hand because Confirm always fills in a coin change. This test also sets no bought
    // row, so the flight must start without one.
    ClientBase::Svr_StoreBuySucessEventData_N = std::make_shared<Svr_StoreBuySucessEventData>();
    Dispatcher::Dispatch("Svr_StoreBuySucess", ClientBase::Svr_StoreBuySucessEventData_N);
    Frames(2);
    EXPECT_TRUE(StoreControllers::Instance->CoinCollectEffect_BuySucess->gameObject()->activeSelf());
    // 2 s runs past the 1.6 s at which an update would have been sent.
    Frames(FramesFor(2.0f));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
}

TEST_F(CoinStoreTest, TheBackKeyDuringTheFlightSendsTheCoinUpdateAtOnceAndOnlyOnce) {
    SixProducts();
    OpenStore();
    // Needed for the interstitial at the close. It comes after the store is open and clears the
    // recorded events, so the counts below begin at zero.
    TopBarOver();
    StoreItemBe::StoreItemBe_N = Rows()[0];
    const auto update = Confirm(900'000);
    // Well inside the flight: the timed update is still more than a second away.
    Frames(FramesFor(0.5f));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
    // Leaving must not lose the coins, so the close sends the pending update itself instead of
    // waiting for the timer.
    StoreControllers::Instance->OnBackKeyPressed();
    Frames(1);
    ASSERT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), update);
    // Passes the 1.6 s mark of the flight that was cut short. A second update here would mean that
    // the timer still ran after the close had sent its own.
    Frames(FramesFor(3.0f));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(StoreControllers::Instance, nullptr);
    EXPECT_FALSE(StoreControllers::IsShow);
    EXPECT_EQ(ads.shown, 1);  // no welcome promotion: the "close_shop" interstitial
}

// Each case opens and closes the store anew and expects exactly one of two results, the welcome
// scene or an interstitial, never both.
TEST_F(CoinStoreTest, ClosingTheStoreOpensTheWelcomeOfferOnlyForOneCachedWelcomePromotion) {
    struct Case {
        const char* what;
        int promotions;
        bool cached;
        bool welcome;
    };
    const Case cases[] = {
        {"one promotion whose bundle is cached opens the welcome offer", 1, true, true},
        {"two promotions ask for the interstitial", 2, true, false},
        {"a bundle not in the cache asks for the interstitial", 1, false, false},
        {"no promotion asks for the interstitial", 0, true, false},
    };
    SixProducts();
    TopBarOver();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WelcomePromotions(c.promotions);
        // assign with a count of 0 empties the list, and with 1 leaves the single welcome bundle.
        bundles.cached.assign(c.cached ? 1 : 0, "Promote/welcomeoffer@3");
        ads.shown = 0;
        // The first case leaves "WelcomeOffer" here, which must not decide the cases after it.
        StoreSpecialControllers::StoreSpecialType.clear();
        OpenStore();
        StoreControllers::Instance->OnBackKeyPressed();
        Frames(5);
        EXPECT_EQ(StoreControllers::Instance, nullptr);
        EXPECT_EQ(StoreSpecialControllers::Instance != nullptr, c.welcome);
        EXPECT_EQ(ads.shown, c.welcome ? 0 : 1);
        if (c.welcome) {
            EXPECT_EQ(StoreSpecialControllers::StoreSpecialType, "WelcomeOffer");
            // 101 is the id of the first promotion made above. Its item id 1 leads to product 1 of
            // the catalogue.
            EXPECT_EQ(StoreSpecialControllers::PromoteInfo_WelcomeOffer->id, 101);
            EXPECT_EQ(StoreSpecialControllers::MarketProduct_WelcomeOffer->Id, 1);
            EXPECT_EQ(*StoreSpecialControllers::PromoteConfig_WelcomeOffer->PromoteName, "WelcomeOffer");
            // Closes the welcome scene, so that the next case starts without one and its check of
            // Instance speaks for itself.
            StoreSpecialControllers::Instance->OnBackKeyPressed();
            Frames(5);
        }
    }
}

// The special-offer scene showing the welcome page.
class WelcomeOfferTest : public CoinStoreTest {
protected:
    // Puts in place by hand what closing the store would have chosen, so that the scene can be
    // opened directly. PromoteData_WelcomeOffer stays null, because loading the page is what fills
    // it.
    void SetUp() override {
        CoinStoreTest::SetUp();
        Catalogue({Product(1, 5000000, 0.5, 4.99)});
        StoreSpecialControllers::PromoteInfo_WelcomeOffer = std::make_shared<ProtoMessage::PromoteInfo>();
        // Takes the first product of the list, so the catalogue has to be set before this line.
        StoreSpecialControllers::MarketProduct_WelcomeOffer = MainController::Instance->IAPProducts->front();
        StoreSpecialControllers::PromoteConfig_WelcomeOffer = ConfigSettingModel::PromoteConfigGet("WelcomeOffer");
        StoreSpecialControllers::StoreSpecialType = "WelcomeOffer";
    }

    // Waits until the page is loaded and also active. A function that returns a value cannot use
    // ASSERT, so a wait that fails is recorded and can end in null, which the callers check.
    StoreWelcomeOffer* Open() {
        MainController::Instance->NavigateTo("StoreSpecial");
        EXPECT_TRUE(StepUntil([] {
            return StoreSpecialControllers::Instance != nullptr &&
                   StoreSpecialControllers::Instance->StoreWelcomeOffer_N != nullptr &&
                   StoreSpecialControllers::Instance->StoreWelcomeOffer_N->gameObject()->activeSelf();
        }));
        return StoreSpecialControllers::Instance != nullptr
                   ? StoreSpecialControllers::Instance->StoreWelcomeOffer_N.get()
                   : nullptr;
    }

    // The index of the light that is off, or -1 when all are on. If several were off, the last one
    // would be returned.
    static int DarkLight(const StoreWelcomeOffer& page) {
        int dark = -1;
        for (std::size_t i = 0; i < page.WelcomeOffer_LightOnList.size(); ++i)
            if (!page.WelcomeOffer_LightOnList[i]->activeSelf()) dark = static_cast<int>(i);
        return dark;
    }
};

TEST_F(WelcomeOfferTest, ThePageComesFromTheOffersBundleAndShowsCoinsAndPriceInTheirFormats) {
    StoreWelcomeOffer* page = Open();
    ASSERT_NE(page, nullptr);
    // One request only, made of the bundle, its version from the config and the name of the object
    // in it.
    EXPECT_THAT(bundles.asked, ElementsAre("Promote/welcomeoffer@3:WelcomeOffer"));
    EXPECT_EQ(page->AmountTex->text, "5000000 <size=50>COINS</size>");  // the bonus fraction is not shown
    EXPECT_EQ(page->PriceTex->text, "FOR ONLY <size=50>$4.99</size>");
    EXPECT_TRUE(StoreSpecialControllers::Instance->BgMaskIma->gameObject()->activeSelf());
    EXPECT_EQ(StoreSpecialControllers::PromoteData_WelcomeOffer->PromoteVersion, 3);
    // The page lies below the scene's last two children.
    const engine::Transform* scene = StoreSpecialControllers::Instance->transform();
    // Indices start at 0, so with two children above it the page is at childCount - 3: in a scene
    // of 6 children, index 3 below 4 and 5.
    EXPECT_EQ(page->transform()->GetSiblingIndex(), scene->childCount() - 3);
}

TEST_F(WelcomeOfferTest, APageLoadedHalfASecondLateShowsAtTheNextCheck) {
    // Delays the bundle by about half a second, so the page is not there when the scene first
    // looks for it.
    bundles.loadFrames = FramesFor(0.5f);
    MainController::Instance->NavigateTo("StoreSpecial");
    ASSERT_TRUE(StepUntil([] { return StoreSpecialControllers::Instance != nullptr; }));
    int frames = 0;
    // Counts frames until the page is visible. The limit of 200, over 4 s, ends the loop if it
    // never comes, and the check below then fails.
    while (frames < 200 && (StoreSpecialControllers::Instance->StoreWelcomeOffer_N == nullptr ||
                            !StoreSpecialControllers::Instance->StoreWelcomeOffer_N->gameObject()->activeSelf())) {
        Frames(1);
        ++frames;
    }
    // Accepts 25 to 29 frames. A page shown at the very moment it was loaded, at about 0.5 s,
    // would fall outside.
    EXPECT_NEAR(frames * kFrameSeconds, 0.6f, 0.05f);
}

// Records the frame of each change over one full round, then checks the order and the pace
// separately.
TEST_F(WelcomeOfferTest, TheDarkLightMovesOnePlaceEachStepAndComesBackAfterTheEighth) {
    StoreWelcomeOffer* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->WelcomeOffer_LightOnList.size(), 8u);
    const int first = DarkLight(*page);
    int last = first;
    std::vector<int> stepFrames;
    // Eight steps of about 19 frames need some 152 frames, so 200 is enough for a full round and
    // still stops a light that never moves.
    for (int frame = 1; frame <= 200 && stepFrames.size() < 8; ++frame) {
        Frames(1);
        const int dark = DarkLight(*page);
        if (dark == last) continue;
        // The modulo joins the ends: after light 7 comes light 0.
        EXPECT_EQ(dark, (last + 1) % 8);
        last = dark;
        stepFrames.push_back(frame);
    }
    ASSERT_EQ(stepFrames.size(), 8u);
    EXPECT_EQ(last, first);
    // A step, then 0.4 s counted down frame by frame, then the next step: 19 frames of 1/45 s (a rounding may
    // add one).
    for (std::size_t i = 1; i < stepFrames.size(); ++i) {
        EXPECT_GE(stepFrames[i] - stepFrames[i - 1], 18) << i;
        EXPECT_LE(stepFrames[i] - stepFrames[i - 1], 20) << i;
    }
}

TEST_F(WelcomeOfferTest, AConfirmedPurchaseFliesCoinsUpdatesAtOnePointSixAndClosesAtTwoPointSix) {
    // The flight ends at the top bar's coin icon, so a bar has to exist before the confirmation.
    TopBarOver();
    ASSERT_NE(Open(), nullptr);
    StoreSpecialControllers* scene = StoreSpecialControllers::Instance;
    const auto update = Confirm(7'000'000);
    Frames(2);
    EXPECT_TRUE(scene->IsNeedSvr_SpecialOfferChipsUpdate);
    EXPECT_TRUE(scene->CoinCollectEffect_SpecialOffer->gameObject()->activeSelf());
    const engine::Vector3 end = scene->CoinCollectEffect_SpecialOffer->PlaceHolder4->transform()->position();
    const engine::Vector3 icon = TopBar::Instance->CoinIma->transform()->position();
    EXPECT_FLOAT_EQ(end.x, icon.x);
    EXPECT_FLOAT_EQ(end.y, icon.y);

    // The same window as in the coin store: 70 frames without an update, then one by frame 76.
    Frames(FramesFor(1.6f) - 4);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
    Frames(6);
    ASSERT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), update);
    // At about 1.69 s the update is out but the scene is still open. Sending and closing are two
    // separate steps, one second apart.
    EXPECT_NE(StoreSpecialControllers::Instance, nullptr);
    // Brings the total to 123 frames, about 2.73 s, just past the close at 2.6 s.
    Frames(FramesFor(1.0f) + 2);
    EXPECT_EQ(StoreSpecialControllers::Instance, nullptr);
    EXPECT_FALSE(StoreSpecialControllers::IsShow);
    // The close finds the update already sent and must not send it again.
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(Count("UnloadAndGC"), 1u);
    EXPECT_THAT(bundles.unloaded, ElementsAre("welcomeoffer with its objects"));
    EXPECT_EQ(ads.shown, 1);  // "close_shop" after the welcome offer
}

TEST_F(WelcomeOfferTest, TheBackKeyDuringTheFlightSendsTheCoinUpdateOnceByTheCloseStep) {
    // No top bar in this test, so the flight and the close have to manage without one.
    ASSERT_NE(Open(), nullptr);
    Confirm(7'000'000);
    Frames(FramesFor(0.5f));
    StoreSpecialControllers::Instance->OnBackKeyPressed();
    Frames(1);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1u);
    // Passes both the 1.6 s update and the 2.6 s close of the flight that was cut short.
    Frames(FramesFor(3.0f));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(StoreSpecialControllers::Instance, nullptr);
}

TEST_F(WelcomeOfferTest, AfterASuccessfulPurchaseTheBuyButtonWaitsUntilThePageIsShownAgain) {
    StoreWelcomeOffer* page = Open();
    ASSERT_NE(page, nullptr);
    auto end = std::make_shared<PurchasingEndEventData>();
    end->IsSucess = true;
    Dispatcher::Dispatch("PurchasingEnd", end);
    Frames(1);
    // The button still takes the press, but its handler starts no purchase. This keeps an offer
    // that was just bought from being ordered twice.
    ASSERT_TRUE(page->BuyBtn->Press());
    EXPECT_FALSE(IAPManager::IsPurchasing);

    // A new event whose success flag is not set stands for the failed purchase.
    end = std::make_shared<PurchasingEndEventData>();
    // Showing the page again is what lifts the block. The failed purchase after it must not bring
    // the block back.
    page->OnWelcomeOfferPage(nullptr);
    Dispatcher::Dispatch("PurchasingEnd", end);  // a failed purchase changes nothing
    Frames(1);
    ASSERT_TRUE(page->BuyBtn->Press());
    EXPECT_TRUE(IAPManager::IsPurchasing);
    EXPECT_EQ(ClientBase::OrderReq->entrance, "WelcomeOffer");
    EXPECT_EQ(ClientBase::OrderReq->item_id, 1);
}

TEST_F(WelcomeOfferTest, WithoutItsPageTheSceneShowsTheBackgroundAndTheBackKeyClosesIt) {
    bundles.serves = false;
    MainController::Instance->NavigateTo("StoreSpecial");
    ASSERT_TRUE(StepUntil([] { return StoreSpecialControllers::Instance != nullptr; }));
    // Leaves time for several checks for a page that never arrives.
    Frames(FramesFor(1.0f));
    EXPECT_EQ(StoreSpecialControllers::Instance->StoreWelcomeOffer_N, nullptr);
    EXPECT_TRUE(StoreSpecialControllers::Instance->BgMaskIma->gameObject()->activeSelf());
    EXPECT_EQ(StoreSpecialControllers::PromoteData_WelcomeOffer, nullptr);  // a failed load leaves the record
    // The way out must not depend on the page, or a failed load would trap the player in front of
    // the background.
    StoreSpecialControllers::Instance->OnBackKeyPressed();
    Frames(3);
    EXPECT_EQ(StoreSpecialControllers::Instance, nullptr);
}

// The same tap is made twice, before and after the delay, so that only the time passed can explain
// the different results.
TEST_F(WelcomeOfferTest, ABackgroundTapClosesOnlyAfterTheMaskDelay) {
    ASSERT_NE(Open(), nullptr);
    StoreSpecialControllers::Instance->MaskCloseDelay = 2.0f;
    StoreSpecialControllers::Instance->OnMaskClose();
    Frames(2);
    ASSERT_NE(StoreSpecialControllers::Instance, nullptr);
    Frames(FramesFor(2.0f));
    StoreSpecialControllers::Instance->OnMaskClose();
    Frames(2);
    EXPECT_EQ(StoreSpecialControllers::Instance, nullptr);
}

// A row's buy button through the store stand-in and the local server to the coin update.
class StorePurchaseTest : public CoinStoreTest {
protected:
    void SetUp() override {
        CoinStoreTest::SetUp();
        game->Game().StoreSide().SetReceiptKeyPem(storekeys::TestKeys().PublicPem);
        shop->signingKeyPem = storekeys::TestKeys().PrivatePem;
        for (int id = 1; id <= 6; ++id) shop->AddStoreProduct("com.quintaro.slots.coins" + std::to_string(id));
    }
};

TEST_F(StorePurchaseTest, ARowsPurchaseIsCreditedAndTheStoreSendsTheNewBalance) {
    GuestLogin();
    // Read before the purchase, because the update carries the new total and not the coins added.
    const std::int64_t before = ClientBase::JoinZoneResp_N->chips;
    OpenStore();  // no catalogue yet: the store asks for the lists
    ASSERT_EQ(Rows().size(), 6u);
    // The rows can be there before the platform store has finished its set-up, and a purchase
    // needs both.
    ASSERT_TRUE(StepUntil([] { return IAPManager::InitializedComplete; }));
    // Drops what the login and the opening recorded, so the wait below ends on the purchase's own
    // update.
    events.clear();
    payloads.clear();
    ASSERT_TRUE(Rows()[1]->BuyBtn->Press());  // item 2: 600,000 with its 20% bonus
    EXPECT_EQ(ClientBase::OrderReq->entrance, "Home");
    ASSERT_TRUE(StepUntil([this] { return Count("Svr_ChipsUpdate") >= 1; }));
    EXPECT_TRUE(StoreControllers::Instance->CoinCollectEffect_BuySucess->gameObject()->activeSelf());
    const auto update = PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_NE(update, nullptr);
    ASSERT_NE(update->UpdateChipsResp_N, nullptr);
    // 600,000 x 1.2 = 720,000 on top of the old balance.
    EXPECT_EQ(update->UpdateChipsResp_N->finalChips, before + 720'000);
}

// The server's own catalogue: each row credits exactly the coins it shows, its bonus included.
TEST_F(StorePurchaseTest, EveryRowCreditsTheCoinsItShows) {
    GuestLogin();
    OpenStore();
    ASSERT_EQ(Rows().size(), 6u);
    ASSERT_TRUE(StepUntil([] { return IAPManager::InitializedComplete; }));
    // The balance before the next purchase. It is carried from row to row, so each difference
    // belongs to one row only.
    std::int64_t chips = ClientBase::JoinZoneResp_N->chips;
    for (std::size_t row = 0; row < Rows().size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1) + " shows " + Rows()[row]->AmountTex->text);
        std::string digits = Rows()[row]->AmountTex->text;
        // Removes the thousands separators, because stoll would stop at the first comma and read
        // "720,000" as 720.
        digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
        const std::int64_t shown = std::stoll(digits);
        // Without this the previous row's update would satisfy the wait at once and be compared
        // with the wrong row.
        events.clear();
        payloads.clear();
        // The coin update of one purchase can arrive before the purchase itself has ended, and the
        // next one may begin only after that.
        ASSERT_TRUE(StepUntil([] { return !IAPManager::IsPurchasing; }));
        ASSERT_TRUE(Rows()[row]->BuyBtn->Press());
        ASSERT_TRUE(StepUntil([this] { return Count("Svr_ChipsUpdate") >= 1; }));
        const auto update = PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
        ASSERT_TRUE(update && update->UpdateChipsResp_N);
        EXPECT_EQ(update->UpdateChipsResp_N->finalChips - chips, shown);
        chips = update->UpdateChipsResp_N->finalChips;
    }
}

}  // namespace
