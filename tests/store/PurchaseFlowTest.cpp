// The purchase flow end to end: a buy button, the store stand-in signing its receipt, the purchase manager's
// "androidOrder", the local server checking and crediting it once, and the manager confirming the store purchase
// that the server's answer names.

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <regex>

#include <nlohmann/json.hpp>

#include "app/config/IdsModel.h"
#include "app/config/ZTestDeviceSetting.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "platform/engine/core/Log.h"
#include "platform/store/HeadlessStore.h"
#include "platform/store/Store.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/PurchaseService.h"
#include "tests/gameserver/StoreKeys.h"
#include "tests/gameserver/StoreWriteLock.h"
#include "tests/net/NetTestSupport.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/ReceiptVerifier.h"

namespace {

using AppUtilities::IAPManager;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The local server's catalogue: item 2 sells "com.quintaro.slots.coins2" for $4.99.
constexpr std::int32_t kItem = 2;
constexpr double kPrice = 4.99;
constexpr const char* kStoreId = "com.quintaro.slots.coins2";

// The purchase reports attribution hears.
class RecordingAttribution : public IAttribution {
public:
    void SetUserID(const std::string& id) override { calls.push_back("user " + id); }
    void TrackIAP(const std::string& price, const std::string& count, const std::string& product) override {
        calls.push_back("iap " + price + " " + count + " " + product);
    }
    void Track_Price(double price) override { calls.push_back("price " + std::to_string(price)); }
    std::vector<std::string> calls;
};

class PurchaseFlowTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        engine::Debug::SetListener([this](engine::LogType, std::string_view line) { lines.emplace_back(line); });
        IAPManager::ResetAll();
        ServiceSlot<IAttribution>::Install(&purchases);
        game->Game().StoreSide().SetReceiptKeyPem(storekeys::TestKeys().PublicPem);
        shop = std::make_shared<store::HeadlessStore>();
        shop->signingKeyPem = storekeys::TestKeys().PrivatePem;
        for (int id = 1; id <= 6; ++id) shop->AddStoreProduct("com.quintaro.slots.coins" + std::to_string(id));
        store::Store::Install(shop);
        Listen({"PurchasingEnd", "Svr_StoreBuySucess", "Svr_ChipsUpdate"});
    }

    void TearDown() override {
        IAPManager::ResetAll();
        store::Store::Install(nullptr);
        engine::Debug::SetListener({});
        NetTest::TearDown();
    }

    // The shell with its catalogue and the purchase service, logged in, with the store set up.
    void StartShop() {
        auto* root = engine::GameObject::Create("Root");
        root->AddComponent<MainController>();
        root->AddComponent<PurchaseService>();
        GuestLogin();
        client->Store_Items();
        client->Store_PromoteItems();
        ASSERT_TRUE(StepUntil([] { return IAPManager::InitializedComplete; }));
        events.clear();
        payloads.clear();
    }

    // What a buy button does (the contract every store page follows).
    static void Buy(std::int32_t itemId, const std::string& entrance = "Home") {
        if (IAPManager::IsPurchasing) return;
        ClientBase::OrderReq = std::make_shared<ProtoMessage::OrderReq>();
        ClientBase::OrderReq->item_id = itemId;
        ClientBase::OrderReq->region = "NZ";
        ClientBase::OrderReq->entrance = entrance;
        ClientBase::OrderReq->buy_time = "2026-12-27 01:00:00";
        const auto product = MainController::Instance->MarketProductGet(itemId);
        IAPManager::Instance->Purchase(product, "");
        if (!ClientBase::Svr_StoreBuySucessEventData_N)
            ClientBase::Svr_StoreBuySucessEventData_N = std::make_shared<Svr_StoreBuySucessEventData>();
        ClientBase::Svr_StoreBuySucessEventData_N->IsRestore = false;
    }

    std::vector<ProtoMessage::OrderReq> Reports() const {
        std::vector<ProtoMessage::OrderReq> reports;
        for (const auto& sent : game->Named("androidOrder"))
            reports.push_back(*ProtoLoader::DeserializeObject<ProtoMessage::OrderReq>(sent.B));
        return reports;
    }

    double TotalPay() const { return ClientBase::JoinZoneResp_N ? ClientBase::JoinZoneResp_N->total_pay : -1; }

    std::int64_t ServerChips() const { return server->Players().Find(*UserModel::Instance()->UserID)->Chips; }

    // No receipt material in any log line, the user log or the engine's (the report's own line is masked).
    void ExpectNoReceiptLogged() const {
        EXPECT_TRUE(Logged("Order ExtensionRequest"));
        for (const auto& report : Reports()) {
            for (const auto* lines : {&logs, &this->lines}) {
                for (const auto& line : *lines) {
                    EXPECT_THAT(line, Not(HasSubstr(report.order_id))) << line;
                    EXPECT_THAT(line, Not(HasSubstr(report.signature))) << line;
                    EXPECT_THAT(line, Not(HasSubstr(report.data))) << line;
                    EXPECT_THAT(line, Not(HasSubstr("token-"))) << line;
                }
            }
        }
    }

    bool PurchaseEnded(bool success) const {
        const auto end = PayloadOf<PurchasingEndEventData>("PurchasingEnd");
        return end && end->IsSucess == success;
    }

    std::shared_ptr<store::HeadlessStore> shop;
    RecordingAttribution purchases;
    std::vector<std::string> lines;
};

TEST_F(PurchaseFlowTest, ABuyIsReportedCreditedOnceAndConfirmedWithTheStore) {
    StartShop();
    const double paidBefore = TotalPay();
    const std::int64_t chipsBefore = ServerChips();
    Buy(kItem);
    EXPECT_TRUE(IAPManager::IsPurchasing);
    EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideType(), "PurchasingGuide");
    Buy(kItem);  // a second tap while the first runs starts nothing
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_StoreBuySucess") == 1; }));
    Frames(3);

    EXPECT_THAT(events, ElementsAre("PurchasingEnd", "Svr_StoreBuySucess"));
    EXPECT_TRUE(PurchaseEnded(true));
    EXPECT_FALSE(IAPManager::IsPurchasing);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const auto& report = reports[0];
    const auto data = nlohmann::json::parse(report.data);
    EXPECT_EQ(report.item_id, kItem);
    EXPECT_EQ(report.entrance, "Home");
    EXPECT_EQ(report.order_id, data["orderId"]);
    EXPECT_EQ(data["productId"], kStoreId);
    EXPECT_EQ(data["obfuscatedAccountId"], *UserModel::Instance()->UserID) << "bound to the player's account";
    EXPECT_TRUE(gameserver::ReceiptVerifier(storekeys::TestKeys().PublicPem).Verify(report.data, report.signature));
    EXPECT_FALSE(report.is_test);
    EXPECT_EQ(report.version, std::string(IdsModel::Version));
    EXPECT_TRUE(std::regex_match(report.return_time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    EXPECT_THAT(shop->pendingPurchases(), IsEmpty());
    EXPECT_EQ(IAPManager::Instance->PendingOrderCount(), 0u) << "the confirmed purchase left the client's list";
    EXPECT_THAT(shop->finishedOrders(), ElementsAre(report.order_id));
    EXPECT_DOUBLE_EQ(TotalPay(), paidBefore + kPrice);
    EXPECT_EQ(ServerChips(), chipsBefore + 720'000);
    EXPECT_THAT(purchases.calls, ElementsAre("user " + *UserModel::Instance()->UserID,
                                             std::string("iap 4.99 1 ") + kStoreId, "price 4.990000"));

    // The same receipt sent again is refused by the server: nothing more is credited or confirmed.
    ClientBase::OrderReq = std::make_shared<ProtoMessage::OrderReq>(report);
    client->Store_Order();
    ASSERT_TRUE(StepUntil([&] { return Logged("order already credited"); }));
    Frames(3);
    EXPECT_EQ(Count("Svr_StoreBuySucess"), 1u);
    EXPECT_DOUBLE_EQ(TotalPay(), paidBefore + kPrice);
    EXPECT_EQ(ServerChips(), chipsBefore + 720'000);
    ExpectNoReceiptLogged();
}

TEST_F(PurchaseFlowTest, ATestDevicesPurchaseIsMarkedAndNotReportedForAttribution) {
    StartShop();
    auto devices = std::make_shared<ZTestDeviceSetting>();
    devices->TestDevices = std::make_shared<TestDevices>();
    devices->TestDevices->TestDevice.emplace();
    devices->TestDevices->TestDevice->push_back(std::make_shared<TestDevice>());
    devices->TestDevices->TestDevice->back()->Id = UserModel::Instance()->DeviceID;
    ZTestDeviceSetting::instance = devices;
    Buy(kItem);
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_StoreBuySucess") == 1; }));
    Frames(3);
    ZTestDeviceSetting::instance.reset();
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_TRUE(Reports()[0].is_test);
    EXPECT_TRUE(ClientBase::Svr_StoreBuySucessEventData_N->IsSandBox);
    EXPECT_THAT(shop->pendingPurchases(), IsEmpty());
    EXPECT_THAT(purchases.calls, IsEmpty());
}

TEST_F(PurchaseFlowTest, TwoPendingPurchasesOfOneProductAreConfirmedEachByItsOrder) {
    shop->allowRepeatPurchases = true;
    StartShop();
    const double paidBefore = TotalPay();
    Buy(kItem);
    ASSERT_TRUE(StepUntil([&] { return !IAPManager::IsPurchasing; }));
    Buy(kItem);  // before the server has answered the first
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_StoreBuySucess") == 2; }));
    Frames(3);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].order_id, reports[1].order_id);
    EXPECT_THAT(shop->pendingPurchases(), IsEmpty());
    EXPECT_EQ(IAPManager::Instance->PendingOrderCount(), 0u);
    EXPECT_THAT(shop->finishedOrders(), ElementsAre(reports[0].order_id, reports[1].order_id));
    EXPECT_DOUBLE_EQ(TotalPay(), paidBefore + 2 * kPrice);
}

TEST_F(PurchaseFlowTest, APurchaseLeftOpenByAnEarlierRunIsRestored) {
    // Bought for the account the guest is given again (the fresh server's first).
    const std::string account = std::to_string(gameserver::PlayerStore::FirstAccountId);
    shop->QueueUnfinishedPurchase(std::to_string(kItem), account);
    UserModel::Instance()->WheelSaleOfferItemId = kItem;
    Listen({"Svr_WheelSaleOfferRestore"});
    StartShop();
    ASSERT_EQ(UserModel::Instance()->UserID, account);
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_StoreBuySucess") == 1; }));
    Frames(3);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].entrance, "Restore");
    EXPECT_EQ(reports[0].item_id, kItem);
    EXPECT_FALSE(reports[0].buy_time.empty());
    EXPECT_TRUE(ClientBase::Svr_StoreBuySucessEventData_N->IsRestore);
    // The restored coins are shown by the client itself, and the wheel-sale offer hears of its purchase.
    std::erase(events, std::string("PurchasingEnd"));
    EXPECT_THAT(events, ElementsAre("Svr_StoreBuySucess", "Svr_ChipsUpdate", "Svr_WheelSaleOfferRestore"));
    EXPECT_THAT(shop->pendingPurchases(), IsEmpty());
    ExpectNoReceiptLogged();
}

TEST_F(PurchaseFlowTest, APurchaseThatCannotBeReportedIsNoSuccessAndStaysPending) {
    StartShop();
    // A receipt from another store is never sent (one made while offline waits for the login: below).
    shop->receiptStore = "AmazonApps";
    Buy(kItem);
    ASSERT_TRUE(StepUntil([&] { return Count("PurchasingEnd") == 1; }));
    Frames(3);
    EXPECT_TRUE(PurchaseEnded(false));
    EXPECT_FALSE(IAPManager::IsPurchasing);
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_THAT(shop->pendingPurchases(), ElementsAre(std::to_string(kItem)));
    // The player is told once the waiting overlay has gone.
    ServiceSlot<IGuideService>::Get().ShowGuide(false, "");
    Frames(1);
    EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideType(), "PurchasingGuideError");
}

// The server's store on disk, so that a test can fill it.
class PurchaseFlowOnDiskTest : public PurchaseFlowTest {
protected:
    void ConfigureServer(gameserver::ServerOptions& options) override { options.StateFile = folder / "players"; }
};

TEST_F(PurchaseFlowOnDiskTest, APurchaseTheFullStoreRefusesIsNotAwaitedTellsThePlayerAndStaysWithTheStore) {
    StartShop();
    const std::int64_t chipsBefore = ServerChips();
    {
        gameservertest::StoreWriteLock full(*server->Options().StateFile);
        ASSERT_TRUE(full.Locked());
        Buy(kItem);
        ASSERT_TRUE(StepUntil([&] { return IAPManager::Instance->PendingOrderCount() == 0; }))
            << "the refused report is no longer awaited";
    }
    EXPECT_TRUE(Logged("the purchase could not be stored"));
    EXPECT_EQ(Count("Svr_StoreBuySucess"), 0u);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
    EXPECT_EQ(ServerChips(), chipsBefore);
    EXPECT_THAT(shop->pendingPurchases(), ElementsAre(std::to_string(kItem))) << "not confirmed: the store keeps it";
    // The player is told once the waiting overlay has gone.
    ServiceSlot<IGuideService>::Get().ShowGuide(false, "");
    Frames(1);
    EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideType(), "PurchasingGuideError");
}

TEST_F(PurchaseFlowTest, AReportMadeWhileOfflineIsSentOnceTheClientIsLoggedInAgain) {
    shop->allowRepeatPurchases = true;
    StartShop();
    client->SocketClient->Disconnect();
    ASSERT_TRUE(StepUntil([&] { return !client->IsConnectedLogined; }));
    Buy(kItem);
    ASSERT_TRUE(StepUntil([&] { return Count("PurchasingEnd") == 1; }));
    EXPECT_TRUE(PurchaseEnded(false));
    EXPECT_EQ(IAPManager::Instance->UnsentOrderCount(), 1u);
    EXPECT_THAT(shop->pendingPurchases(), ElementsAre(std::to_string(kItem)));

    client->Connection();
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_StoreBuySucess") == 1; }));
    Frames(3);
    EXPECT_EQ(IAPManager::Instance->UnsentOrderCount(), 0u);
    EXPECT_THAT(shop->pendingPurchases(), IsEmpty());
    EXPECT_EQ(Reports().size(), 1u);
}

struct BlockCase {
    const char* name;
    bool initialised;
    std::chrono::microseconds noticeLeft;  // 0: no purchasing-problems notice
    bool blocked;
};

TEST_F(PurchaseFlowTest, APurchaseIsRefusedWhileTheStoreIsNotReadyOrThePurchasingProblemsNoticeRuns) {
    StartShop();
    const std::vector<BlockCase> cases = {
        {"store not ready", false, 0us, true},
        {"notice with exactly 1 s left", true, 1s, false},
        {"notice with 1 s and a tick left", true, 1s + 1us, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IAPManager::InitializedComplete = c.initialised;
        ClientBase::PurchasingProblemsEventData_N.reset();
        if (c.noticeLeft > 0us) {
            ClientBase::PurchasingProblemsEventData_N = std::make_shared<PurchasingProblemsEventData>();
            ClientBase::PurchasingProblemsEventData_N->CUCheckResp_N = std::make_shared<ProtoMessage::CUCheckResp>();
            ClientBase::PurchasingProblemsEventData_N->TimeLeft = c.noticeLeft;
        }
        ServiceSlot<IGuideService>::Get().ShowGuide(false, "");
        Buy(kItem);
        EXPECT_EQ(IAPManager::IsPurchasing, !c.blocked);
        EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideType(),
                  c.blocked ? "PurchasingGuideError" : "PurchasingGuide");
        if (!c.blocked) {
            ASSERT_TRUE(StepUntil([&] { return Count("Svr_StoreBuySucess") == 1; }));
        }
        IAPManager::InitializedComplete = true;
    }
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(PurchaseFlowTest, AProductTheStoreDoesNotKnowEndsThePurchaseAtOnce) {
    StartShop();
    auto unknown = std::make_shared<MarketProduct>();
    unknown->Id = 777;
    IAPManager::Instance->Purchase(unknown, "");
    EXPECT_FALSE(IAPManager::IsPurchasing);
    Frames(1);
    EXPECT_TRUE(PurchaseEnded(false));
    Buy(kItem);  // the next buy goes through
    EXPECT_TRUE(IAPManager::IsPurchasing);
}

}  // namespace
