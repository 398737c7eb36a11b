// The challenges' offer page in the lobby: the offers named by the challenge's key taken with their store
// products, the page opened in the offer view once a run after the lobby is free, and no page without an offer
// that can be bought.

#include <gtest/gtest.h>

#include <algorithm>

#include "ChallengeBarsFixture.h"
#include "app/scenes/MainController.h"
#include "app/services/IPurchaseService.h"
#include "app/runtime/MarketProduct.h"

namespace topbartest {
namespace {

// A store that reports itself ready from the first frame, so no case waits for products to load.
class ReadyCatalogue : public IPurchaseService {
public:
    bool IsIAPIntial() const override { return true; }
};

// Adds the store's side to the fixture: a ready catalogue, an empty product list and empty replies
// for Offer to fill. Each case runs in the lobby.
class ChallengeOfferPageTest : public ChallengeBarsTest {
protected:
    void SetUp() override {
        ChallengeBarsTest::SetUp();
        ServiceSlot<IPurchaseService>::Install(&catalogue);
        engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
        // The component must exist before the next line, which goes through
        // MainController::Instance.
        engine::GameObject::Create("Root")->AddComponent<MainController>();
        // Creates the optional list empty, so that Offer can append to it.
        MainController::Instance->IAPProducts_Special.emplace();
        ClientBase::StoreItemsResp_N = std::make_shared<ProtoMessage::ItemsResp>();
        ClientBase::PromoteInfoResp_N = std::make_shared<ProtoMessage::PromoteInfoResp>();
        InLobby();
    }
    void TearDown() override {
        ChallengeBarsTest::TearDown();
        ServiceSlot<IPurchaseService>::Reset();
    }

    // An offer shown under `key` for the item `id`, and (when `sold`) its product in the special catalogue.
    static std::shared_ptr<ProtoMessage::PromoteInfo> Offer(const char* key, std::int32_t id, std::int32_t count,
                                                            bool sold = true) {
        auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
        // The bar finds its offer by this key, and its product by comparing the item's id with the
        // product's.
        offer->display_secenes.push_back(key);
        offer->item = std::make_shared<ProtoMessage::Item>();
        offer->item->id = id;
        offer->count = count;
        // Offers keep the order of the calls, and the card store test depends on it when it checks
        // products by position.
        ClientBase::PromoteInfoResp_N->promoteInfos.push_back(offer);
        if (sold) {
            auto product = std::make_shared<MarketProduct>();
            product->Id = id;
            MainController::Instance->IAPProducts_Special->push_back(product);
        }
        return offer;
    }

    // Counts only openings with Args 1, the offer view. Main views (2) and collect views (4) land
    // in the same list and are left out, so openings with 1, 2 and 1 count as two.
    std::size_t OfferViews() const {
        return static_cast<std::size_t>(std::count_if(pages.openings.begin(), pages.openings.end(),
                                                      [](const auto& opening) { return opening.Args == 1; }));
    }

    ReadyCatalogue catalogue;
};

TEST_F(ChallengeOfferPageTest, TheSpinCollectOfferOpensOnceARunWhenTheLobbyIsFree) {
    SpinCollectRecord(0, 100);
    const auto offer = Offer("spin_collect", 41, 1);
    // An open panel is set before the start, so the page is held from the first frame and not just
    // delayed by the start routine.
    lobby.front = 1;
    StartedWith(2, "Home");
    Seconds(5.0f);
    EXPECT_EQ(OfferViews(), 0u) << "an open front panel holds the page";
    lobby.front = 0;
    Seconds(1.0f);
    ASSERT_EQ(OfferViews(), 1u);
    const auto& opening = pages.openings.back();
    EXPECT_EQ(opening.Type, "LumoraEventSpinCollectChallenge");
    ASSERT_EQ(opening.Offers.size(), 1u);
    EXPECT_EQ(opening.Offers[0], offer);
    ASSERT_EQ(opening.Products.size(), 1u);
    ASSERT_NE(opening.Products[0], nullptr);
    EXPECT_EQ(opening.Products[0]->Id, 41);
    EXPECT_EQ(SpinCollectChallengeBar::MarketProduct_SpinCollect, opening.Products[0]);

    // The statics are deliberately left alone here: the second bar must find the first one's mark
    // and stay quiet.
    StartedWith(2, "Home");
    Seconds(6.0f);
    EXPECT_EQ(OfferViews(), 1u) << "a new top bar in the same run opens no second offer page";
}

TEST_F(ChallengeOfferPageTest, NoOfferPageWithoutAnOfferThatCanBeBought) {
    struct Case {
        const char* name;
        std::int32_t count;
        bool sold;
    };
    // Each case breaks one condition: the first has a count of 1 but no product, the second a
    // product but a count of 0.
    for (const Case& c : {Case{"no product", 1, false}, Case{"count 0", 0, true}}) {
        ResetChallengeStatics();
        pages.openings.clear();
        // The product list is not cleared. That works in this order because the first case adds no
        // product; with the two swapped, product 7 would still be on sale in the case that needs
        // it missing.
        ClientBase::PromoteInfoResp_N->promoteInfos.clear();
        EggsRecord(0, 100, 0);
        Offer("luckyeggs", 7, c.count, c.sold);
        StartedWith(3, "Home");
        Seconds(6.0f);
        EXPECT_EQ(OfferViews(), 0u) << c.name;
        // The mark for the run must stay unset when no page opened.
        EXPECT_FALSE(LuckyEggsChallengeBar::IsLuckyEggsChallengeHomeTip) << c.name;
    }
}

TEST_F(ChallengeOfferPageTest, TheCardStoreTakesThreeOffersWithTheirSpecialProducts) {
    CardRecord(10, 0);
    Offer("lumorachallenge", 1, 1);
    // The second offer gets no product, which later leaves a gap in the middle of the list, where
    // a shift would show.
    Offer("lumorachallenge", 2, 1, false);
    StartedWith(4, "Home");
    Seconds(6.0f);
    EXPECT_EQ(OfferViews(), 0u) << "fewer than three offers";
    EXPECT_TRUE(LumoraChallengeBar::MarketProducts_LumoraChallenge.empty());

    // The third offer completes the set, so a new bar opens the page. Products come out as 1,
    // null, 3, each at the index of its offer; dropping the null would pair offer 2 with product
    // 3.
    Offer("lumorachallenge", 3, 1);
    StartedWith(4, "Home");
    Seconds(6.0f);
    ASSERT_EQ(OfferViews(), 1u);
    const auto& opening = pages.openings.back();
    EXPECT_EQ(opening.Offers.size(), 3u);
    ASSERT_EQ(opening.Products.size(), 3u);
    EXPECT_EQ(opening.Products[1], nullptr) << "a missing product is kept at its place";
    ASSERT_NE(opening.Products[2], nullptr);
    EXPECT_EQ(opening.Products[2]->Id, 3);
}

}  // namespace
}  // namespace topbartest
