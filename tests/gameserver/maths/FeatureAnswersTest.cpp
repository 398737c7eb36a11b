// The local server's store, bonus, inbox and challenge answers: coins settled before the answer, and requests
// it refuses with an error while the connection stays.

#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/gameserver/StoreKeys.h"
#include "tests/gameserver/ZoneSession.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/SlotsGameOffers.h"
#include "tools/gameserver/game/SlotsGameStoreSchedule.h"

using realtime::ParamObject;

namespace {

using loopback::WithMessage;

// A purchase report as the client makes it from the store's receipt: the purchase data text and its signature.
// The purchase data names the account it was bought for, unless `account` is empty; `payload` goes in as its
// developer payload when given.
ProtoMessage::OrderReq SignedOrderFor(const std::string& account, std::int32_t itemId, const std::string& orderId,
                                      const std::string& productId,
                                      const std::string& key = storekeys::TestKeys().PrivatePem, int state = 0,
                                      const std::string& payload = {}) {
    nlohmann::json data = {{"orderId", orderId},
                           {"productId", productId},
                           {"purchaseTime", 1},
                           {"purchaseState", state},
                           {"purchaseToken", "token-" + orderId}};
    if (!account.empty()) data[gameserver::SlotsGameStore::AccountKey] = account;
    if (!payload.empty()) data["developerPayload"] = payload;
    ProtoMessage::OrderReq order;
    order.item_id = itemId;
    order.order_id = orderId;
    order.data = data.dump();
    order.signature = storekeys::Sign(order.data, key);
    return order;
}

class FeatureAnswersTest : public ::testing::Test, protected loopback::ZoneSession {
protected:
    void SetUp() override {
        game = std::make_shared<gameserver::SlotsGame>();
        game->StoreSide().SetReceiptKeyPem(storekeys::TestKeys().PublicPem);
        Configure(*game);
        server = std::make_unique<gameserver::GameServer>(loopback::Options(), game);
        server->Start();
        ASSERT_NO_FATAL_FAILURE(LogIn(*server, "device-9"));
    }

    // The logged-in player's own purchase.
    ProtoMessage::OrderReq SignedOrder(std::int32_t itemId, const std::string& orderId, const std::string& productId,
                                       const std::string& key = storekeys::TestKeys().PrivatePem, int state = 0) {
        return SignedOrderFor(client.MySelf()->Name(), itemId, orderId, productId, key, state);
    }

    std::shared_ptr<gameserver::SlotsGame> game;

    // What a fixture sets up on the game before the server starts.
    virtual void Configure(gameserver::SlotsGame&) {}

    // The offers listed now under the display scene `key`, in list order.
    std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> OffersIn(const std::string& key) {
        const auto answer = Ask("promoteInfo");
        const auto offers = answer.empty() ? nullptr : Decode<ProtoMessage::PromoteInfoResp>(*answer.back());
        std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> in;
        if (!offers) return in;
        for (const auto& offer : offers->promoteInfos) {
            for (const auto& scene : offer->display_secenes) {
                if (scene == key) in.push_back(offer);
            }
        }
        return in;
    }

    // The coins a purchase of `itemId` credits, -1 when it is refused.
    std::int64_t Buy(std::int32_t itemId, const std::string& orderId) {
        const std::string product = "com.quintaro.slots.coins" + std::to_string(itemId);
        const auto answers = Ask("androidOrder", WithMessage(SignedOrder(itemId, orderId, product)));
        if (answers.size() != 2u || ErrorOf(*answers[1]) != "") return -1;
        return Decode<ProtoMessage::UpdateChipsResp>(*answers[0])->changeChips;
    }

    // The player is left with 50 coins and reports a bankruptcy at a bet of 100, as the machine's bankrupt step
    // does; the command has no answer, so the next one's is waited for.
    void GoBankrupt(std::int32_t bet = 100, std::int64_t coins = 50) {
        auto player = *server->Players().Find(client.MySelf()->Name());
        player.Chips = coins;
        ASSERT_TRUE(server->Players().Update(player));
        ProtoMessage::BankruptReq report;
        report.bet = bet;
        client.Send(realtime::Request::Extension("bankrupt", WithMessage(report)));
        Ask("cUCheck");
    }

    std::unique_ptr<gameserver::GameServer> server;
};

// The festival store opened at once for an hour.
class FestivalAnswersTest : public FeatureAnswersTest {
protected:
    void Configure(gameserver::SlotsGame& game) override {
        game.StoreSide().Schedule().StartNow(gameserver::SlotsGameStoreSchedule::Festival, std::chrono::hours(1));
    }
};

constexpr const char* kProduct2 = "com.quintaro.slots.coins2";

TEST_F(FeatureAnswersTest, APurchaseIsCreditedOnceWithTheCoinUpdateFirst) {
    const auto order = SignedOrder(2, "GPA.1", kProduct2);
    const auto answers = Ask("androidOrder", WithMessage(order));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]->GetString("cmd"), "updatechips");
    const auto coins = Decode<ProtoMessage::UpdateChipsResp>(*answers[0]);
    EXPECT_EQ(coins->command, "androidOrder");
    EXPECT_EQ(coins->changeChips, 720'000);  // 600,000 and its 20% bonus
    EXPECT_EQ(coins->finalChips, gameserver::PlayerStore::StartingChips + 720'000);
    const auto confirmation = Decode<ProtoMessage::OrderResp>(*answers[1]);
    EXPECT_EQ(confirmation->item_id, 2);
    EXPECT_EQ(confirmation->purchaseToken, "token-GPA.1");
    EXPECT_EQ(server->Players().Find(client.MySelf()->Name())->Chips, coins->finalChips);

    // The same receipt again, also under another order id field or with the test flag, is refused.
    auto relabelled = order;
    relabelled.order_id = "GPA.1b";
    auto test = order;
    test.is_test = true;
    for (const auto& replay : {order, relabelled, test}) {
        const auto again = Ask("androidOrder", WithMessage(replay));
        ASSERT_EQ(again.size(), 1u);
        EXPECT_NE(ErrorOf(*again[0]), "");
    }
    EXPECT_EQ(server->Players().Find(client.MySelf()->Name())->Chips, coins->finalChips);
}

TEST_F(FeatureAnswersTest, AReceiptNamingAnAccountIsCreditedToThatAccountOnly) {
    const std::string self = client.MySelf()->Name();
    const std::string other = server->Players().Create("device-other").record.Id;
    const auto othersReceipt = SignedOrderFor(other, 2, "GPA.30", kProduct2);
    const auto refused = Ask("androidOrder", WithMessage(othersReceipt));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(ErrorOf(*refused[0]), "the receipt names another account");
    EXPECT_EQ(server->Players().Find(self)->Chips, gameserver::PlayerStore::StartingChips);
    EXPECT_EQ(server->Players().Find(other)->Chips, gameserver::PlayerStore::StartingChips);

    // The player's own receipt is credited, and the refused one stays unused for its owner.
    const auto own = Ask("androidOrder", WithMessage(SignedOrder(2, "GPA.31", kProduct2)));
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(ErrorOf(*own[1]), "");
    EXPECT_EQ(server->Players().Find(self)->Chips, gameserver::PlayerStore::StartingChips + 720'000);
    EXPECT_EQ(server->Players().CreditOrder(other, "GPA.30", kProduct2, 720'000),
              gameserver::PlayerStore::Credit::Credited);
}

// A receipt that names no account, also one that names an account only in its developer payload, binds to no
// one: refused, and nobody is credited.
TEST_F(FeatureAnswersTest, AReceiptNamingNoAccountIsRefused) {
    const std::string self = client.MySelf()->Name();
    const std::string other = server->Players().Create("device-other").record.Id;
    const ProtoMessage::OrderReq unbound[] = {
        SignedOrderFor("", 2, "GPA.40", kProduct2),
        SignedOrderFor("", 2, "GPA.41", kProduct2, storekeys::TestKeys().PrivatePem, 0, other),
        SignedOrderFor("", 2, "GPA.42", kProduct2, storekeys::TestKeys().PrivatePem, 0, self),
    };
    for (const auto& order : unbound) {
        SCOPED_TRACE(order.order_id);
        const auto answers = Ask("androidOrder", WithMessage(order));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(ErrorOf(*answers[0]), "the receipt names no account");
    }
    EXPECT_EQ(server->Players().Find(self)->Chips, gameserver::PlayerStore::StartingChips);
    EXPECT_EQ(server->Players().Find(other)->Chips, gameserver::PlayerStore::StartingChips);
}

TEST_F(FeatureAnswersTest, AReceiptTheStoreDidNotSignForThisItemIsRefused) {
    auto tampered = SignedOrder(2, "GPA.20", kProduct2);
    tampered.data.replace(tampered.data.find("coins2"), 6, "coins6");
    auto testFlagOnly = SignedOrder(2, "GPA.21", kProduct2, storekeys::StrangerKeys().PrivatePem);
    testFlagOnly.is_test = true;
    auto noSignature = SignedOrder(2, "GPA.22", kProduct2);
    noSignature.signature = "not base64 !";
    auto otherOrderId = SignedOrder(2, "GPA.25", kProduct2);
    otherOrderId.order_id = "GPA.1";
    struct Case {
        const char* name;
        ProtoMessage::OrderReq order;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"data changed after signing", tampered, "the receipt's signature does not verify"},
        {"signed by another key, test flag set", testFlagOnly, "the receipt's signature does not verify"},
        {"signature not base64", noSignature, "the receipt's signature does not verify"},
        {"receipt of another product", SignedOrder(2, "GPA.23", "com.quintaro.slots.coins6"),
         "the receipt is for another product"},
        {"purchase not completed", SignedOrder(2, "GPA.24", kProduct2, storekeys::TestKeys().PrivatePem, 1),
         "the receipt is not a completed purchase"},
        {"a report naming another order than its signed receipt", otherOrderId,
         "the report's order id is not the receipt's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answers = Ask("androidOrder", WithMessage(c.order));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(ErrorOf(*answers[0]), c.error);
    }
    EXPECT_EQ(server->Players().Find(client.MySelf()->Name())->Chips, gameserver::PlayerStore::StartingChips);
}

TEST_F(FeatureAnswersTest, RefusedRequestsGetAnErrorAndPayNothing) {
    const auto unknownItem = SignedOrder(999, "GPA.2", kProduct2);
    ProtoMessage::OrderReq noReceipt;
    noReceipt.item_id = 1;
    noReceipt.order_id = "GPA.3";
    ProtoMessage::InboxMessageUpdateReq collectNotice;  // message 1 is a notice: nothing to collect
    collectNotice.id = 1;
    collectNotice.type = 2;
    ProtoMessage::InboxMessageUpdateReq unknownMessage;
    unknownMessage.id = 77;
    unknownMessage.type = 3;
    ProtoMessage::FreeCoinsReq emptyCode;
    ProtoMessage::LumoraChallengeResultReq noSuchCard;
    noSuchCard.index = 40;
    auto garbage = ParamObject::Create();
    garbage->PutByteArray("b", {0xFF, 0xFF, 0xFF});
    struct Case {
        const char* command;
        realtime::ParamObjectPtr params;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"androidOrder", WithMessage(unknownItem), "unknown item 999"},
        {"androidOrder", WithMessage(noReceipt), "incomplete purchase report"},
        {"androidOrder", garbage, "bad request"},
        {"inboxMessageUpdate", WithMessage(collectNotice), "nothing to collect"},
        {"inboxMessageUpdate", WithMessage(unknownMessage), "unknown message"},
        {"freeCoins", WithMessage(emptyCode), "invalid code"},
        {"lumoraChallengeResult", WithMessage(noSuchCard), "no such closed card"},
        {"eggBreak", nullptr, "the egg is not full"},
        {"spinCollectReward", nullptr, "the challenge is still running"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.error);
        const auto answers = Ask(c.command, c.params);
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(ErrorOf(*answers.back()), c.error);
        if (*c.error != '\0') {
            EXPECT_EQ(answers.size(), 1u);  // no coin update
        }
    }
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(FeatureAnswersTest, BonusesPayOnlyAsOftenAsTheyAreGranted) {
    const auto rich = Ask("claimBankruptBonus");
    ASSERT_EQ(rich.size(), 1u);
    EXPECT_EQ(ErrorOf(*rich[0]), "not bankrupt");
    EXPECT_EQ(ErrorOf(*Ask("dailyBonusCollect").back()), "no daily spin");
    EXPECT_EQ(Ask("dailyBonus").size(), 1u);
    EXPECT_EQ(Ask("dailyBonusCollect").size(), 2u);
    EXPECT_EQ(ErrorOf(*Ask("dailyBonusCollect").back()), "already collected");
    // A new player's first hourly bonus is ready at once; the next one only a cycle later.
    const auto hourly = Ask("hourlyBonus");
    ASSERT_EQ(hourly.size(), 2u);
    EXPECT_EQ(Decode<ProtoMessage::UpdateChipsResp>(*hourly[0])->command, "hourlyBonus");
    EXPECT_EQ(ErrorOf(*Ask("hourlyBonus").back()), "not ready");
}

TEST_F(FeatureAnswersTest, TheSaleWheelSpinsOnlyOncePerPaidSpinAndLandsOnOneOfItsFifteenPrizes) {
    using gameserver::SlotsGameWheelSale;
    const auto zone = Decode<ProtoMessage::JoinZoneResp>(events.events.back());
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->daily_bonus2.size(), SlotsGameWheelSale::Sectors);
    EXPECT_FALSE(zone->daily_bonus_available2);
    const std::string id = client.MySelf()->Name();
    const std::int64_t start = server->Players().Find(id)->Chips;

    // Unpaid: refused, nothing credited.
    auto free = Ask("dailyBonusPromote");
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(ErrorOf(*free[0]), "no paid spin");
    EXPECT_EQ(server->Players().Find(id)->Chips, start);

    const auto bought =
        Ask("androidOrder",
            WithMessage(SignedOrder(SlotsGameWheelSale::WheelSaleItem, "GPA.W1", "com.quintaro.slots.coins103")));
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(ErrorOf(*bought[1]), "");
    const auto spin = Ask("dailyBonusPromote");
    ASSERT_EQ(spin.size(), 2u);
    const auto coins = Decode<ProtoMessage::UpdateChipsResp>(*spin[0]);
    const auto sector = Decode<ProtoMessage::DailyBonusResp>(*spin[1])->bonus_index;
    ASSERT_GE(sector, 0);
    ASSERT_LT(sector, static_cast<int>(SlotsGameWheelSale::Sectors));
    EXPECT_EQ(coins->changeChips, SlotsGameWheelSale::Prizes[static_cast<std::size_t>(sector)]);
    // The one paid spin is used up.
    EXPECT_EQ(ErrorOf(*Ask("dailyBonusPromote").back()), "no paid spin");
}

// A pack bought in the wheel store as its page orders it: with the spin and the store's promotion.
ProtoMessage::OrderReq WithSpin(ProtoMessage::OrderReq order, std::int32_t promoteId = 402) {
    order.has_spin = true;
    order.promote_id = promoteId;
    return order;
}

TEST_F(FeatureAnswersTest, TheItemListCarriesTheWheelStoresMultipliersAndSpinsOnlyWhileItRuns) {
    auto items = [&] { return Decode<ProtoMessage::ItemsResp>(*Ask("items").back()); };
    auto spins = [](const ProtoMessage::ItemsResp& list) {
        std::vector<bool> marked;
        for (const auto& item : list.items) marked.push_back(item->has_spin);
        return marked;
    };
    const auto none = items();
    EXPECT_EQ(none->promote_type, 0);
    EXPECT_TRUE(none->promote_multiplier.empty());
    EXPECT_EQ(none->promote_id, 0);
    EXPECT_EQ(spins(*none), std::vector<bool>(6, false));

    ASSERT_TRUE(game->StoreSide().Schedule().StartNow(gameserver::SlotsGameStoreSchedule::Wheel, std::chrono::hours(1)));
    const auto wheel = items();
    EXPECT_EQ(wheel->promote_type, 2);
    EXPECT_EQ(wheel->promote_multiplier, (std::vector<double>{2, 1.5, 3, 1.2, 5, 1.5, 2, 1.2, 10, 1.5, 2.5, 1.2}));
    EXPECT_EQ(wheel->promote_id, 402);
    EXPECT_EQ(spins(*wheel), (std::vector<bool>{false, true, true, true, true, true}));

    // The feature store that follows lists neither.
    ASSERT_TRUE(
        game->StoreSide().Schedule().StartNow(gameserver::SlotsGameStoreSchedule::Feature, std::chrono::hours(1)));
    const auto feature = items();
    EXPECT_EQ(feature->promote_type, 1);
    EXPECT_TRUE(feature->promote_multiplier.empty());
    EXPECT_EQ(feature->promote_id, 0);
    EXPECT_EQ(spins(*feature), std::vector<bool>(6, false));
}

// Each segment the order wins multiplies the pack's coins (pack 2: 600,000 and its 20% bonus, 720,000): the coin
// update, the order stored and the balance carry the multiplied coins once, and the answer names the segment.
TEST_F(FeatureAnswersTest, AWheelStorePurchaseIsCreditedOnceTimesTheSegmentItsOrderDraws) {
    ASSERT_TRUE(game->StoreSide().Schedule().StartNow(gameserver::SlotsGameStoreSchedule::Wheel, std::chrono::hours(1)));
    const std::string id = client.MySelf()->Name();
    const std::int64_t expected[] = {1'440'000, 1'080'000, 2'160'000, 864'000, 3'600'000, 1'080'000,
                                     1'440'000, 864'000,   7'200'000, 1'080'000, 1'800'000, 864'000};
    std::int64_t balance = server->Players().Find(id)->Chips;
    for (std::int32_t segment = 0; segment < 12; ++segment) {
        SCOPED_TRACE(segment);
        const std::string orderId = "GPA.S" + std::to_string(segment);
        game->StoreSide().WheelStore().ForceNext(segment);
        const auto answers = Ask("androidOrder", WithMessage(WithSpin(SignedOrder(2, orderId, kProduct2))));
        ASSERT_EQ(answers.size(), 2u);
        const auto coins = Decode<ProtoMessage::UpdateChipsResp>(*answers[0]);
        EXPECT_EQ(coins->changeChips, expected[segment]);
        balance += expected[segment];
        EXPECT_EQ(coins->finalChips, balance);
        EXPECT_EQ(Decode<ProtoMessage::OrderResp>(*answers[1])->promote_multiplier_index, segment);
        EXPECT_EQ(server->Players().Orders(id).back().Coins, expected[segment]);
        EXPECT_EQ(server->Players().Find(id)->Chips, balance);
    }

    // The same receipt again is refused: no second draw, nothing more credited.
    const auto again = Ask("androidOrder", WithMessage(WithSpin(SignedOrder(2, "GPA.S8", kProduct2))));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(ErrorOf(*again[0]), "order already credited");
    EXPECT_EQ(server->Players().Find(id)->Chips, balance);
    EXPECT_EQ(server->Players().Orders(id).size(), 12u);
}

// A spin the wheel store does not sell is no spin: the pack's own coins and no segment; an order without a spin
// in the wheel store (the coin store's) is the pack's coins.
TEST_F(FeatureAnswersTest, AnOrderWithoutTheWheelStoresSpinIsCreditedItsPacksCoins) {
    auto start = [&](std::int32_t type) {
        return game->StoreSide().Schedule().StartNow(type, std::chrono::hours(1));
    };
    struct Case {
        const char* name;
        std::int32_t store;
        ProtoMessage::OrderReq order;
        std::int64_t coins;
        std::int32_t segment;
    };
    const std::vector<Case> cases = {
        {"the coin store's order", 2, SignedOrder(2, "GPA.N1", kProduct2), 720'000, 0},
        {"a pack without a spin", 2, WithSpin(SignedOrder(1, "GPA.N2", "com.quintaro.slots.coins1")), 100'000, -1},
        {"another promotion", 2, WithSpin(SignedOrder(2, "GPA.N3", kProduct2), 77), 720'000, -1},
        {"the feature store runs", 1, WithSpin(SignedOrder(2, "GPA.N4", kProduct2)), 720'000, -1},
    };
    // A draw where none belongs would show as segment 8's tenfold coins.
    game->StoreSide().WheelStore().ForceNext(8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(c.store));
        const auto answers = Ask("androidOrder", WithMessage(c.order));
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(Decode<ProtoMessage::UpdateChipsResp>(*answers[0])->changeChips, c.coins);
        EXPECT_EQ(Decode<ProtoMessage::OrderResp>(*answers[1])->promote_multiplier_index, c.segment);
    }
}

}  // namespace

// The wheel store's draws: one seed, one sequence of segments, each of the twelve among them.
TEST(WheelStoreDrawsTest, ASeedGivesOneSequenceOverAllTwelveSegments) {
    gameserver::SlotsGameWheelStore first;
    gameserver::SlotsGameWheelStore second;
    first.Seed(7);
    second.Seed(7);
    std::vector<int> seen(12, 0);
    for (int n = 0; n < 240; ++n) {
        const std::int32_t segment = first.Draw();
        ASSERT_EQ(segment, second.Draw()) << "draw " << n;
        ASSERT_GE(segment, 0);
        ASSERT_LT(segment, 12);
        ++seen[static_cast<std::size_t>(segment)];
    }
    for (std::size_t segment = 0; segment < seen.size(); ++segment) EXPECT_GT(seen[segment], 0) << segment;
}

namespace {

// Each display scene the client's pages ask for: the offers listed there (item ids in list order, their bonus
// fraction) and the coins the first one's purchase credits, which are the coins its page shows.
TEST_F(FeatureAnswersTest, EveryDisplaySceneTheClientAsksForListsItsOffersSoldAtTheCoinsTheyShow) {
    struct Case {
        const char* key;
        std::vector<std::int32_t> items;
        double bonus;
        std::int64_t coins;
    };
    const Case cases[] = {
        {"firstoffer_5", {206}, 3.0, 40'000'000},
        {"welcomeoffer_closestore_1", {101}, 0.0, 600'000},
        {"bankruptoffer_spin_1_1", {311, 312, 313}, 0.0, 800'000},
        {"bankruptoffer_spin_1_2", {321, 322, 323}, 0.0, 500'000},
        {"bankruptoffer_spin_1_3", {331}, 0.0, 700'000},
        {"bankruptoffer_spin_1_4", {341, 342}, 0.0, 900'000},
        {"spin_collect", {501}, 0.5, 1'350'000},
        {"luckyeggs", {511}, 0.5, 2'400'000},
        {"lumorachallenge", {521, 522, 523}, 0.2, 600'000},
        // Listed only while the festival store runs; the configuration's promotion names are no display scenes.
        {"Festival", {}, 0.0, 0},
        {"WelcomeOffer", {}, 0.0, 0},
        {"BankruptOffer", {}, 0.0, 0},
    };
    int order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A bankrupt tier is sold at its coins to a player who reported a bankruptcy.
        if (std::string(c.key).rfind("bankruptoffer_", 0) == 0) GoBankrupt();
        const auto offers = OffersIn(c.key);
        std::vector<std::int32_t> items;
        for (const auto& offer : offers) {
            ASSERT_TRUE(offer->item);
            items.push_back(offer->item->id);
            EXPECT_GE(offer->count, 1);
            EXPECT_GT(offer->left_time, 0);
        }
        EXPECT_EQ(items, c.items);
        if (offers.empty()) continue;
        const auto& list = offers.front()->promotion_list;
        EXPECT_EQ(list.empty() ? 0.0 : list.front(), c.bonus);
        EXPECT_EQ(Buy(c.items.front(), "GPA.P" + std::to_string(++order)), c.coins);
    }
}

TEST_F(FeatureAnswersTest, TheCardChallengesThreeOffersComeInTheirPagesOrder) {
    struct Offer {
        std::int32_t item;
        double price;
        std::int32_t amount;
        double bonus;
    };
    const Offer expected[] = {{521, 1.99, 500'000, 0.2}, {522, 4.99, 1'400'000, 0.3}, {523, 9.99, 3'000'000, 0.5}};
    const auto offers = OffersIn("lumorachallenge");
    ASSERT_EQ(offers.size(), std::size(expected));
    for (std::size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(offers[i]->item->id, expected[i].item);
        EXPECT_EQ(offers[i]->item->price, expected[i].price);
        EXPECT_EQ(offers[i]->item->amount, expected[i].amount);
        EXPECT_EQ(offers[i]->promotion_list, std::vector<double>{expected[i].bonus});
    }
}

TEST_F(FestivalAnswersTest, TheFestivalStoresThreeOffersRunWithTheStoreAndClimbTheLadderWithEachPurchase) {
    // The item list tells no feature or wheel store: the three offers make the festival store.
    const auto items = Decode<ProtoMessage::ItemsResp>(*Ask("items").back());
    ASSERT_TRUE(items);
    EXPECT_EQ(items->promote_type, 0);
    EXPECT_EQ(items->promote_left_time, 0);

    // Bought six times: each purchase credits the step the list showed, the sixth stays on the top step.
    struct Step {
        std::int32_t index;
        std::int64_t coins;  // of the 800,000-coin pack
    };
    const Step steps[] = {{0, 1'040'000}, {1, 1'200'000}, {2, 1'440'000},
                          {3, 1'760'000}, {4, 2'400'000}, {4, 2'400'000}};
    int bought = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(bought);
        const auto offers = OffersIn("Festival");
        ASSERT_EQ(offers.size(), 3u);
        std::vector<std::int32_t> ids;
        for (const auto& offer : offers) {
            ids.push_back(offer->item->id);
            EXPECT_EQ(offer->promotion_index, step.index);
            EXPECT_EQ(offer->promotion_list, (std::vector<double>{0.3, 0.5, 0.8, 1.2, 2.0}));
            EXPECT_GT(offer->left_time, 59 * 60 * 1000);
            EXPECT_LE(offer->left_time, 60 * 60 * 1000);
        }
        EXPECT_EQ(ids, (std::vector<std::int32_t>{601, 602, 603}));
        EXPECT_EQ(Buy(601, "GPA.F" + std::to_string(++bought)), step.coins);
    }
    // The top step on the largest pack.
    EXPECT_EQ(Buy(603, "GPA.F7"), 19'500'000);
}

// Each once-only offer bought up to its count and once more: within its count it is credited with its bonus and,
// once used up, no longer listed (with the offers sharing its count); a paid receipt beyond it is still credited,
// once, as its plain pack. The inbox message of a bought offer is gone from the inbox too.
TEST_F(FeatureAnswersTest, AnOfferIsSoldWithItsBonusUpToItsCountThenCreditedAsItsPlainPack) {
    struct Case {
        const char* key;
        std::int32_t item;
        std::int64_t coins;
        // The offers the display scene lists after the purchase.
        std::vector<std::int32_t> left;
    };
    const Case cases[] = {
        // The first-purchase tiers share one purchase: after tier 0 every tier is gone.
        {"firstoffer_0", 201, 400'000, {}},
        {"firstoffer_0", 201, 200'000, {}},
        {"firstoffer_5", 206, 10'000'000, {}},
        // Its pack's coins are its bonus: the plain pack is the coin store's at its price.
        {"welcomeoffer_closestore_1", 101, 600'000, {}},
        {"welcomeoffer_closestore_1", 101, 200'000, {}},
        {"spin_collect", 501, 1'350'000, {}},
        {"spin_collect", 501, 900'000, {}},
        {"luckyeggs", 511, 2'400'000, {}},
        {"luckyeggs", 511, 1'600'000, {}},
        // The card challenge's three offers each sell once.
        {"lumorachallenge", 521, 600'000, {522, 523}},
        {"lumorachallenge", 521, 500'000, {522, 523}},
        {"lumorachallenge", 523, 4'500'000, {522}},
        // An inbox message's offers share its one purchase.
        {"InboxMessage", 411, 1'500'000, {421, 422, 423}},
        {"InboxMessage", 411, 1'000'000, {421, 422, 423}},
        {"InboxMessage", 422, 5'000'000, {}},
        {"InboxMessage", 421, 400'000, {}},
    };
    const auto ids = [](const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers) {
        std::vector<std::int32_t> items;
        for (const auto& offer : offers) items.push_back(offer->item->id);
        return items;
    };
    EXPECT_EQ(OffersIn("firstoffer_3").size(), 1u);
    int order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.item) + " #" + std::to_string(order + 1));
        const std::int64_t before = server->Players().Find(client.MySelf()->Name())->Chips;
        EXPECT_EQ(Buy(c.item, "GPA.C" + std::to_string(++order)), c.coins);
        EXPECT_EQ(server->Players().Find(client.MySelf()->Name())->Chips, before + c.coins);
        EXPECT_EQ(ids(OffersIn(c.key)), c.left);
    }
    for (int tier = 0; tier < 6; ++tier) EXPECT_TRUE(OffersIn("firstoffer_" + std::to_string(tier)).empty());

    // The inbox keeps the notice, the gift and the store page; the two offer messages went with their purchases.
    const auto inbox = Decode<ProtoMessage::InboxMessageResp>(*Ask("inboxMessage").back());
    ASSERT_TRUE(inbox);
    std::vector<std::int32_t> kinds;
    for (const auto& message : inbox->messages) kinds.push_back(message->type);
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{1, 3, 2}));
}

// The bankrupt tiers stay listed and are sold at their coins once for each bankruptcy the player reports: one
// reported by a player whose coins cover the bet is not kept, and a purchase without one is credited as the plain
// pack.
TEST_F(FeatureAnswersTest, ABankruptTierIsSoldAtItsCoinsOncePerBankruptcyReported) {
    const auto self = client.MySelf()->Name();
    struct Case {
        const char* name;
        // The bet of a bankruptcy reported before the purchase (0 for none), with the coins the player has then.
        std::int32_t bet;
        std::int64_t coins;
        std::int32_t item;
        std::int64_t credited;
    };
    const Case cases[] = {
        {"no bankruptcy", 0, 0, 311, 200'000},
        {"2,000,000 coins cover the bet", 10'000, 2'000'000, 312, 600'000},
        {"bankrupt at a bet of 100 with 50 coins", 100, 50, 313, 6'000'000},
        {"the bankruptcy was bought from", 0, 0, 321, 100'000},
        {"bankrupt again, tier 2", 1'000, 999, 322, 1'600'000},
        {"bankrupt again, tier 4", 100, 0, 342, 2'600'000},
        {"a bet of 0 is no bankruptcy", 0, -1, 331, 100'000},
    };
    int order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bet > 0 || c.coins < 0) GoBankrupt(c.bet, std::max<std::int64_t>(c.coins, 0));
        EXPECT_EQ(server->Players().FindValue(self, gameserver::SlotsGameOffers::BankruptcyName).value_or("") != "",
                  c.bet > 0 && c.coins < c.bet);
        const std::int64_t before = server->Players().Find(self)->Chips;
        EXPECT_EQ(Buy(c.item, "GPA.B" + std::to_string(++order)), c.credited);
        EXPECT_EQ(server->Players().Find(self)->Chips, before + c.credited);
        std::size_t listed = 0;
        for (int tier = 1; tier <= 4; ++tier) listed += OffersIn("bankruptoffer_spin_1_" + std::to_string(tier)).size();
        EXPECT_EQ(listed, 9u);
    }
}

// Out of the festival no festival offer is listed and a festival pack bought is credited at its plain coins, its
// ladder's bonus left out.
TEST_F(FeatureAnswersTest, AFestivalPackBoughtWhileNoFestivalRunsIsCreditedWithoutTheLadder) {
    EXPECT_TRUE(OffersIn("Festival").empty());
    const std::pair<std::int32_t, std::int64_t> packs[] = {{601, 800'000}, {602, 3'000'000}, {603, 6'500'000}};
    int order = 0;
    for (const auto& [item, coins] : packs) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Buy(item, "GPA.N" + std::to_string(++order)), coins);
    }
}

// What an offer's terms keep outlives a restart of the server on its store file: the first-purchase tiers stay sold
// and the bankruptcy reported before it stays open for one bankrupt tier.
TEST(OfferTermsTest, OutliveARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-offers-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    const auto started = [&] {
        auto game = std::make_shared<gameserver::SlotsGame>();
        game->StoreSide().SetReceiptKeyPem(storekeys::TestKeys().PublicPem);
        auto server = std::make_unique<gameserver::GameServer>(options, game);
        server->Start();
        return server;
    };
    const auto buy = [](loopback::ZoneSession& session, std::int32_t item, const std::string& orderId) {
        const auto order =
            SignedOrderFor(session.Id, item, orderId, "com.quintaro.slots.coins" + std::to_string(item));
        const auto answers = session.Ask("androidOrder", WithMessage(order));
        if (answers.size() != 2u) return std::int64_t{-1};
        return loopback::ZoneSession::Decode<ProtoMessage::UpdateChipsResp>(*answers[0])->changeChips;
    };
    std::string id, credential;
    {
        auto server = started();
        loopback::ZoneSession session;
        ASSERT_NO_FATAL_FAILURE(session.LogIn(*server, "device-restart"));
        id = session.Id;
        credential = session.Credential;
        EXPECT_EQ(buy(session, 201, "GPA.R1"), 400'000);
        auto player = *server->Players().Find(id);
        player.Chips = 50;
        ASSERT_TRUE(server->Players().Update(player));
        ProtoMessage::BankruptReq report;
        report.bet = 100;
        session.client.Send(realtime::Request::Extension("bankrupt", WithMessage(report)));
        session.Ask("cUCheck");
        session.client.Disconnect();
        server->Stop();
    }
    auto server = started();
    loopback::ZoneSession session;
    ASSERT_NO_FATAL_FAILURE(session.LogIn(*server, "device-restart", id, credential));
    const auto offers = loopback::ZoneSession::Decode<ProtoMessage::PromoteInfoResp>(*session.Ask("promoteInfo").back());
    ASSERT_TRUE(offers);
    for (const auto& offer : offers->promoteInfos) EXPECT_NE(offer->display_secenes.front().rfind("firstoffer_", 0), 0u);
    EXPECT_EQ(buy(session, 202, "GPA.R2"), 400'000) << "a tier after the first purchase: its plain pack";
    EXPECT_EQ(buy(session, 313, "GPA.R3"), 6'000'000) << "the bankruptcy kept";
    EXPECT_EQ(buy(session, 311, "GPA.R4"), 200'000) << "and bought from";
    session.client.Disconnect();
    server->Stop();
    std::filesystem::remove_all(dir);
}

}  // namespace
