// The lobby's pop-up chain after login, its offers and notices, and the profile, rate and quit pages, over the
// lobby scene under the application root. The special-offer, events and guide scenes are empty pop-ups here; the
// chain reaches them through fakes of the lobby's interfaces that record what was handed over.

#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "app/bus/EventNames.h"
#include "app/configrecords/Bankrupt.h"
#include "app/configrecords/LumoraEventConfig.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/LumoraEventData_NewSlot.h"
#include "app/replies/Svr_BonusFreeCoinsEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/runtime/MarketProduct.h"
#include "app/runtime/NativeMessageReceiver.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/services/IGuideService.h"
#include "app/services/ILobbyService.h"
#include "lobby/home/HomeEventNotices.h"
#include "lobby/home/HomeLoginChain.h"
#include "lobby/home/HomePromotions.h"
#include "lobby/home/HomeScene.h"
#include "lobby/home/HomeTimeLimitStores.h"
#include "lobby/home/IHomeNoticePages.h"
#include "lobby/home/IHomeOfferPages.h"
#include "lobby/pages/ProfileControllers.h"
#include "lobby/pages/QuitNativeAdControllers.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/time/NetworkClock.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/topbar/ITopBarStores.h"

using namespace lobbytest;

namespace {

// The case that caches a bundle puts its name behind this prefix in lower case, so
// "WheelSaleOffer" is kept under ".../Promote/wheelsaleoffer".
const std::string kPromoteBase = kBase + "Promote/";

class EmptyPopup : public BaseSceneController {};

// The special-offer scene's state as the store keeps it: shown from the hand-over until the test closes it.
class FakeOffers : public IHomeOfferPages {
public:
    bool StoreSpecialIsShow() const override { return shown; }
    std::string StoreSpecialType() const override { return type; }
    // Each hand-over replaces the one before it and leaves opened alone. A case can therefore tell
    // an offer that was only handed over from one that was also shown.
    void HandOver(const WheelSaleOffer& offer) override { wheelSale = offer; }
    void HandOver(const FirstOffer& offer) override { firstOffer = offer; }
    // The time-limited store bundles of these cases hold their entry as the child "HomeItem".
    engine::GameObject* TimeLimitHomeItem(engine::GameObject& store) const override {
        // A store without that child gives null instead of failing on it.
        engine::Transform* entry = store.transform()->Find("HomeItem");
        return entry != nullptr ? entry->gameObject() : nullptr;
    }
    // Appends instead of overwriting, so opened shows order and repeats. Nothing in the fake takes
    // shown back; it stays true until ClosePopup clears it.
    void SetStoreSpecialShow(const std::string& kind) override {
        shown = true;
        type = kind;
        opened.push_back(kind);
    }
    bool shown = false;
    std::string type;
    std::vector<std::string> opened;
    WheelSaleOffer wheelSale;
    FirstOffer firstOffer;
};

class FakeNotices : public IHomeNoticePages {
public:
    void HandOverNewSlot(const std::shared_ptr<LumoraEventConfig>&, std::int32_t version,
                         const std::shared_ptr<LumoraEventData_NewSlot>&) override {
        // Only the machine code handed over as version is kept, as in "LumoraEventNewSlot 82". The
        // configuration and the player's record are not looked at.
        opened.push_back("LumoraEventNewSlot " + std::to_string(version));
    }
    void HandOverNewApp(const std::shared_ptr<LumoraEventConfig>&) override { opened.push_back("LumoraEventNewApp"); }
    std::vector<std::string> opened;
};

// One offer with one item, bound to one scene key. The item id has to be among those given to
// Catalogue for the offer to have a product. The key also picks the tier of a first-purchase
// offer: "firstoffer_3" ends up in Tiers[3].
std::shared_ptr<ProtoMessage::PromoteInfo> Promotion(const std::string& scene, std::int32_t itemId) {
    auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
    offer->display_secenes = {scene};
    offer->item = std::make_shared<ProtoMessage::Item>();
    offer->item->id = itemId;
    return offer;
}

class HomeChainTest : public LobbyTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the services and the client's statics.
        // Anything installed or stored before it would be wiped.
        LobbyTest::SetUp();
        MainController::RegisterScenes();
        HomeScene::Register();
        // The four pop-ups share one minimal build: the pop-up layer, a canvas, and a controller
        // whose CurCamera points at a camera of its own. They have no content, so the cases check
        // what was handed over and which scene is current, not what a page draws.
        for (const char* name : {"StoreSpecial", "StoreSpecialTimeLimit", "LumoraEvents", "Guide"}) {
            engine::SceneManager::Register(name, [](engine::GameObject& root) {
                root.SetLayer(BaseSceneController::PopLayer);
                root.AddComponent<engine::Canvas>();
                auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
                root.AddComponent<EmptyPopup>()->CurCamera = camera;
            });
        }
        engine::SceneManager::Register("Main", [](engine::GameObject& root) { MainController::BuildRoot(root); });
        engine::SceneManager::LoadSceneAsync("Main");
        // The client is created once the main scene has been requested, and two frames let both
        // start. The zone reply must be put back after those frames, not before, since the
        // client's start drops it.
        engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
        Frames(2);
        // The client's start leaves no login behind: the fixture's zone reply comes back.
        ClientBase::JoinZoneResp_N = zone;
        ClientBase::IsConfigSettingSetFromNet = true;
        // The services hold plain pointers to members of this fixture, so TearDown has to take
        // them out again before the fixture is destroyed.
        ServiceSlot<IHomeOfferPages>::Install(&offers);
        ServiceSlot<IHomeNoticePages>::Install(&notices);
        // An empty reply instead of none, so that a case can assign promoteInfos through it
        // directly.
        ClientBase::PromoteInfoResp_N = std::make_shared<ProtoMessage::PromoteInfoResp>();
        bus.Watch(std::vector<std::string>{"Svr_ChipsUpdate", "Svr_BonusVideoEnable"});
    }
    void TearDown() override {
        ServiceSlot<IHomeOfferPages>::Uninstall(&offers);
        ServiceSlot<IHomeNoticePages>::Uninstall(&notices);
        // These statics are not covered by ResetStatics. Left alone, a show count or an "already
        // shown" flag from one case would keep the offer or notice of the next one closed.
        NativeMessageReceiver::URLSchemeGiftCode.clear();
        HomeControllers::FirstOffer_HomeShowCount = 0;
        HomeControllers::WheelSaleOfferIsEverShow = false;
        HomeControllers::LumoraEvent_IsShow_NewSlot = false;
        HomeControllers::LumoraEvent_IsShow_NewApp = false;
        LobbyTest::TearDown();
    }

    // Opens the lobby over the main scene and gives it three frames to build. The login chain is
    // running from then on, so zone values, promotions and products that a case wants seen at the
    // start must be set before this call.
    static HomeControllers& OpenHome() {
        MainController::Instance->NavigateTo(ConfigSceneModel::Home);
        Frames(3);
        // Throws because a fatal gtest assertion needs a function returning void, and this one
        // returns a reference.
        if (HomeControllers::Instance == nullptr) throw std::runtime_error("the lobby did not open");
        // The loading scene has finished; its social-login tip is not part of these cases.
        LoadingControllers::IsLoading = false;
        if (LoadingControllers::Instance != nullptr) LoadingControllers::Instance->FacebookLoginTip->SetActive(false);
        return *HomeControllers::Instance;
    }
    // Valid only between OpenHome and the end of the lobby, since neither pointer is checked.
    static HomeLoginChain& Chain() { return *HomeControllers::Instance->LoginChain_N; }
    // The current pop-up closes, as its close button would.
    void ClosePopup() {
        // The flag belongs to the fake and knows nothing of the scene. If only the scene were
        // closed, the chain would go on seeing the offer as shown and hold back whatever comes
        // next.
        offers.shown = false;
        MainController::Instance->CurrentScene->Close();
        Frames(2);
    }
    // The cache key takes the lower-case name while the bundle is built with the name as given.
    // The default version 1 matches the PromoteVersion and DownloadVersion that AddPromote and
    // AddNotice write; another version here would not be the one the configuration asks for.
    static void CachePromote(const std::string& name, std::int32_t version = 1) {
        std::string lower = name;
        // tolower is undefined for negative values, which a plain char may hold, hence the step
        // through unsigned char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        engine::Caching::Store(kPromoteBase + lower, version, bundles_test::SmallBundle(name));
    }
    // The section and its list are made on the first call, and later calls append, so a case can
    // configure several promotions. The art is not cached here; a case without CachePromote has a
    // promotion whose bundle is missing.
    static std::shared_ptr<PromoteConfig> AddPromote(const std::string& name, const std::string& params = {}) {
        auto entry = std::make_shared<PromoteConfig>();
        entry->PromoteName = name;
        entry->PromoteParams = params;
        entry->PromoteVersion = 1;
        auto& section = ConfigSettingModel::instance->PromotesConfig;
        if (!section) section = std::make_shared<PromotesConfig>();
        auto& list = section->PromoteConfig;
        if (!list) list.emplace();
        list->push_back(entry);
        return entry;
    }
    static std::shared_ptr<LumoraEventConfig> AddNotice(const std::string& name, const std::string& parameter,
                                                        bool cached = true) {
        // The entry is shared with the configuration, so a case can change Parameter or the
        // version range after the lobby has opened and the next run of the routine sees it.
        auto entry = std::make_shared<LumoraEventConfig>();
        entry->Name = name;
        entry->Parameter = parameter;
        // The range holds exactly one client version, 4470. Raising the minimum by one is enough
        // to leave it empty.
        entry->MinClientVersion = 4470;
        entry->MaxClientVersion = 4470;
        entry->DownloadVersion = 1;
        auto& section = ConfigSettingModel::instance->LumoraEventsConfig;
        if (!section) section = std::make_shared<LumoraEventsConfig>();
        auto& list = section->LumoraEventConfig;
        if (!list) list.emplace();
        list->push_back(entry);
        // With cached false the notice is configured but its art is absent, and the case decides
        // when it arrives.
        if (cached) CachePromote(name);
        return entry;
    }
    static void Catalogue(std::initializer_list<std::int32_t> ids) {
        std::vector<std::shared_ptr<MarketProduct>> products;
        for (const std::int32_t id : ids) {
            auto product = std::make_shared<MarketProduct>();
            product->Id = id;
            products.push_back(product);
        }
        // Replaces the whole product list, so a case names all its ids in one call. The ready flag
        // is set after the list is in place.
        MainController::Instance->IAPProducts = products;
        MainController::Instance->IsIAPIntial = true;
    }
    // The answer to an accepted gift code. The change in coins sits two levels down, in the reply
    // of the nested chips update, and is the number the reward panel prints.
    static std::shared_ptr<Svr_BonusFreeCoinsEventData> GiftReward(std::int64_t change) {
        auto reward = std::make_shared<Svr_BonusFreeCoinsEventData>();
        reward->IsBonusFreeCoins = true;
        reward->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->command = "freeCoins";
        reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = change;
        return reward;
    }

    FakeOffers offers;
    FakeNotices notices;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Gift code

TEST_F(HomeChainTest, TheGiftCodeIsRedeemedOnlyAfterTheDailyBonusAndItsRewardPanelCollects) {
    zone->daily_bonus_available = true;
    OpenHome();
    // No game-server client: nothing to wait for before the code goes out.
    engine::Object::Destroy(ClientGameSlot::Instance->gameObject());
    // The code is stored before the event goes out, because the event carries no code itself.
    NativeMessageReceiver::URLSchemeGiftCode = "SPRING";
    Dispatcher::Dispatch("Svr_BonusFreeCoinsCodeReceiver");
    Seconds(5.0f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "SPRING") << "held back while the daily bonus is offered";
    // The flag covers the whole sequence, from the waiting before the code is sent to the end of
    // the collecting, and not just the time the panel shows.
    EXPECT_TRUE(Chain().OnBonusFreeCoinsing);

    zone->daily_bonus_available = false;
    Seconds(0.5f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "") << "sent once the daily bonus is collected";
    // No event announces the reply here. The chain finds it in ClientBase by itself within the
    // next half second.
    ClientBase::Svr_BonusFreeCoinsEventData_N = GiftReward(50000);
    Seconds(0.5f);
    ASSERT_TRUE(Chain().FreeCoinsRewardRect->activeSelf());
    EXPECT_EQ(Chain().FreeCoinsRewardBonusAmountTex->text, "50,000 COINS GIFT");
    EXPECT_EQ(HomeControllers::Instance->FrontCount, 1);

    // A second code while the panel shows is ignored.
    NativeMessageReceiver::URLSchemeGiftCode = "AGAIN";
    Dispatcher::Dispatch("Svr_BonusFreeCoinsCodeReceiver");
    // Counted from here, because the bus has been watched since SetUp and only the updates caused
    // by collecting matter.
    const int updatesBefore = bus.Count("Svr_ChipsUpdate");
    // Two calls without a frame between them are the double tap. A hold released twice would take
    // FrontCount to -1 instead of 0.
    Chain().OnBonusFreeCoinsCollectBtn();
    Chain().OnBonusFreeCoinsCollectBtn();
    Seconds(0.5f);
    const ParticlesCoinCollect* burst = Chain().CoinCollectEffect_FreeCoins;
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->gameObject()->activeSelf()) << "the coins fly from the panel's coin";
    EXPECT_FALSE(burst->IsAllEffectComplete);
    EXPECT_EQ(burst->PlaceHolder0->transform()->position(), Chain().FreeCoinsRewardCoinRect->transform()->position());
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), updatesBefore) << "credited once the coins have flown";
    // With the half second before, three seconds have passed since the tap. The single credit
    // falls between those two checks, after the burst and not at the tap.
    Seconds(2.5f);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), updatesBefore + 1);
    EXPECT_FALSE(Chain().FreeCoinsRewardRect->activeSelf());
    EXPECT_EQ(HomeControllers::Instance->FrontCount, 0) << "a double tap takes the panel's hold away once";
    EXPECT_FALSE(Chain().OnBonusFreeCoinsing);
    EXPECT_EQ(ClientBase::Svr_BonusFreeCoinsEventData_N, nullptr);
    // The second code is still in place because its event was ignored outright. Had it been
    // queued, it would have been sent and cleared as the first one was.
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "AGAIN");
}

TEST_F(HomeChainTest, ARefusedGiftCodeShowsItsErrorTextUntilOk) {
    OpenHome();
    const struct {
        const char* event;
        const char* text;
    } refusals[] = {{"Svr_BonusFreeCoinsAlreadyCollected", "You've already collected \nthis gift."},
                    {"Svr_BonusFreeCoinsInvalid", "This gift has expired."}};
    // Both refusals run in the same lobby, so each must leave it as it found it: the panel hidden
    // and the hold on the front released.
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.event);
        Dispatcher::Dispatch(refusal.event);
        Seconds(0.5f);
        ASSERT_TRUE(Chain().FreeCoinsRewardErrorRect->activeSelf());
        EXPECT_EQ(Chain().FreeCoinsRewardErrorTex->text, refusal.text);
        EXPECT_TRUE(HomeControllers::Instance->IsBusy());
        LoadingControllers::Instance->FacebookLoginTip->SetActive(false);
        // The back key closes the panel here. FrontCount returning to 0 shows that the panel's
        // hold went with it.
        HomeControllers::Instance->OnBackKeyPressed();
        EXPECT_FALSE(Chain().FreeCoinsRewardErrorRect->activeSelf());
        EXPECT_EQ(HomeControllers::Instance->FrontCount, 0);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Bankrupt bonus

TEST_F(HomeChainTest, TheBankruptBonusIsClaimedOnlyBelowMinChipWithClaimsLeft) {
    ConfigSettingModel::instance->Bankrupt = std::make_shared<Bankrupt>();
    ConfigSettingModel::instance->Bankrupt->MinChip = 1000;
    // The limit itself does not count as bankrupt: 1000 coins against a MinChip of 1000 is refused
    // and 999 is accepted. With 999 coins, either no claims left or a bonus of 0 is enough to
    // refuse.
    const struct {
        std::int64_t chips;
        std::int32_t left, bonus;
        bool claims;
    } cases[] = {{1000, 1, 1, false}, {999, 1, 1, true}, {999, 0, 1, false}, {999, 1, 0, false}, {0, 3, 5000, true}};
    for (const auto& c : cases) {
        zone->chips = c.chips;
        zone->bankrupt_bonus_left_count = c.left;
        zone->bankrupt_bonus = c.bonus;
        // The check reads only the zone reply and the configuration, so it can run before the
        // lobby exists.
        EXPECT_EQ(HomeLoginChain::BankruptClaimable(), c.claims) << c.chips << " coins, " << c.left << " left";
    }
    // The zone keeps the values of the last row, 0 coins with 3 claims left and a bonus of 5000,
    // so the lobby opens in a claimable state.
    OpenHome();
    Dispatcher::Dispatch("Svr_BonusBankruptCollect");
    Frames(3);
    EXPECT_TRUE(ServiceSlot<IGuideService>::Get().IsGuideShow());
    EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideType(), "Bankrupt");
    EXPECT_EQ(MainController::Instance->CurrentScene->gameObject()->name(), "Guide");
}

// ---------------------------------------------------------------------------------------------------------------
// Offers

TEST_F(HomeChainTest, TheWheelSaleOfferOpensBeforeTheFirstPurchaseOffer) {
    AddPromote("WheelSaleOffer");
    // The first field is the level the offer starts from and the second limits how often it opens.
    // Level 12 set below is past the 10 asked for here.
    AddPromote("FirstOffer", "10-2-120-8");
    CachePromote("WheelSaleOffer");
    CachePromote("FirstOffer");
    ClientBase::PromoteInfoResp_N->promoteInfos = {Promotion("daily_bonus_sale", 7), Promotion("firstoffer_0", 8)};
    zone->game_level = 12;
    zone->daily_bonus_available2 = true;
    Catalogue({7, 8});
    OpenHome();
    Seconds(3.0f);
    // Both offers are ready by now, with art cached and products listed, so a single entry shows
    // that the order is kept and not that the other one was late.
    ASSERT_EQ(offers.opened, std::vector<std::string>{"WheelSaleOffer"});
    ASSERT_NE(offers.wheelSale.Item, nullptr);
    EXPECT_EQ(offers.wheelSale.Item->Id, 7);
    EXPECT_EQ(UserModel::Instance()->WheelSaleOfferItemId, 7);
    Seconds(5.0f);
    EXPECT_EQ(offers.opened.size(), 1u) << "the first-purchase offer waits while the wheel-sale offer shows";
    ClosePopup();
    // Closing is all the first-purchase offer was waiting for. It follows without any new event.
    Seconds(4.0f);
    EXPECT_EQ(offers.opened, (std::vector<std::string>{"WheelSaleOffer", "FirstOffer"}));
    EXPECT_EQ(offers.firstOffer.Items[0]->Id, 8);
}

TEST_F(HomeChainTest, AWheelSaleOfferWhoseArtNeverComesDoesNotHoldTheFirstPurchaseOfferBack) {
    AddPromote("WheelSaleOffer");
    AddPromote("FirstOffer", "10-2");
    // Only this art is cached. The wheel-sale offer is configured and has its product, so its
    // missing bundle is the one thing holding it up.
    CachePromote("FirstOffer");
    ClientBase::PromoteInfoResp_N->promoteInfos = {Promotion("daily_bonus_sale", 7), Promotion("firstoffer_0", 8)};
    zone->game_level = 12;
    zone->daily_bonus_available2 = true;
    Catalogue({7, 8});
    OpenHome();
    Seconds(20.0f);
    EXPECT_TRUE(offers.opened.empty());
    // A whole give-up time on top of the 20 seconds already gone puts the end of the wait well
    // behind, with room for the first-purchase offer's own steps.
    Seconds(HomePromotions::GiveUpSeconds);
    EXPECT_EQ(offers.opened, std::vector<std::string>{"FirstOffer"});
}

TEST_F(HomeChainTest, TheFirstPurchaseOfferOpensAtMostNPlusOneTimesARunFromLevelL) {
    AddPromote("FirstOffer", "10-2");
    CachePromote("FirstOffer");
    ClientBase::PromoteInfoResp_N->promoteInfos = {Promotion("firstoffer_3", 8)};
    OpenHome();
    Chain().Stop();  // the routine alone, run again and again
    HomePromotions& promotions = *Chain().Promotions;
    // Level 9 runs first and must leave the count at 0. At level 10 the parameter "10-2" then
    // allows 2 + 1 = 3 openings, and the fourth run opens nothing.
    for (const std::int32_t level : {9, 10}) {
        zone->game_level = level;
        for (int run = 0; run < 4; ++run) {
            promotions.StartCoroutine(promotions.Promote_FirstOffer_Intial());
            Seconds(3.0f);
            // Closes only an offer that did open. With none shown, the current scene is not the
            // offer, and closing it would take away something else.
            if (offers.shown) ClosePopup();
        }
        // The list is never cleared between levels, so the 3 is the total over all eight runs.
        EXPECT_EQ(offers.opened.size(), level < 10 ? 0u : 3u) << "level " << level;
    }
    EXPECT_EQ(HomeControllers::FirstOffer_HomeShowCount, 3);
    // The scene key "firstoffer_3" fills slot 3 only; a tier without a promotion stays null.
    EXPECT_NE(offers.firstOffer.Tiers[3], nullptr);
    EXPECT_EQ(offers.firstOffer.Tiers[0], nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// Event notices

TEST_F(HomeChainTest, TheNewMachineNoticeOpensWithinItsWindowBelowItsCountOncePerRun) {
    // The parameter is machine code, start, end and highest count, parted by dots. In order, the
    // rows are an open window, a count already at 3 of 3, a window that has ended, one that has
    // not begun, a start with 31 as its month, and a missing date. The expectations hold while the
    // current date lies after the start of 2024 and before 2034.
    const struct {
        const char* parameter;
        std::int32_t popCount;
        bool opens;
    } cases[] = {
        {"82.1/1/2024 12:00:00 AM.12/31/2035 11:59:59 PM.3", 0, true},
        {"82.1/1/2024 12:00:00 AM.12/31/2035 11:59:59 PM.3", 3, false},
        {"82.1/1/2020 12:00:00 AM.12/31/2021 11:59:59 PM.3", 0, false},
        {"82.1/1/2034 12:00:00 AM.12/31/2035 11:59:59 PM.3", 0, false},
        {"82.31/12/2024 12:00:00 AM.12/31/2035 11:59:59 PM.3", 0, false},
        {"82.1/1/2024 12:00:00 AM.3", 0, false},
    };
    // The empty parameter keeps the notice closed while the lobby opens, so the chain's own run
    // cannot show it before the cases begin.
    auto entry = AddNotice("LumoraEventNewSlot", "");
    OpenHome();
    Chain().Stop();  // the routine alone, run again and again
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        entry->Parameter = c.parameter;
        UserModel::Instance()->LumoraEventData_NewSlot_GetRefresh(82)->PopCount = c.popCount;
        // The flag is static and set by an opening. Without this reset the rows after the first
        // would stay closed because of it, and would pass without testing their own parameter.
        HomeControllers::LumoraEvent_IsShow_NewSlot = false;
        notices.opened.clear();
        Chain().Notices->StartCoroutine(Chain().Notices->OnLumoraEventIntial_NewSlot());
        Seconds(5.0f);
        ASSERT_EQ(notices.opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(notices.opened[0], "LumoraEventNewSlot 82");
            ClosePopup();
            // This time the flag is left as the first opening set it, while window and count are
            // unchanged, so the flag is what keeps the notice closed.
            Chain().Notices->StartCoroutine(Chain().Notices->OnLumoraEventIntial_NewSlot());
            Seconds(5.0f);
            EXPECT_EQ(notices.opened.size(), 1u) << "once per run";
        }
    }
    // Flag, count and parameter are all put back to the state that opened the notice in the first
    // row. The version range is then the only thing left to refuse it.
    entry->MinClientVersion = 4471;
    HomeControllers::LumoraEvent_IsShow_NewSlot = false;
    UserModel::Instance()->LumoraEventData_NewSlot_GetRefresh(82)->PopCount = 0;
    entry->Parameter = cases[0].parameter;
    Chain().Notices->StartCoroutine(Chain().Notices->OnLumoraEventIntial_NewSlot());
    Seconds(5.0f);
    EXPECT_TRUE(notices.opened.empty()) << "outside the client range";
}

namespace {

// A clock with a fixed reading: the difference between any two calls is 0, so a wait measured by
// it never grows.
double NetworkStandsStill() { return 100.0; }

}  // namespace

// Frames faster than real time: the notice's art comes over the network, and its wait is not given up while the
// network's clock has not run its give-up, however many frames pass.
TEST_F(HomeChainTest, TheNewMachineNoticeWaitsForItsArtOnTheNetworksClockNotTheFrames) {
    AddNotice("LumoraEventNewSlot", "82.1/1/2024 12:00:00 AM.12/31/2035 11:59:59 PM.3", false);
    OpenHome();
    Chain().Stop();
    engine::NetworkClock::SetSource(&NetworkStandsStill);
    Chain().Notices->StartCoroutine(Chain().Notices->OnLumoraEventIntial_NewSlot());
    // Ten seconds of frames beyond the limit. A wait that added up frame times would have ended
    // here, and the art cached below would come too late to open anything.
    Seconds(HomeEventNotices::GiveUpSeconds + 10.0f);
    EXPECT_TRUE(notices.opened.empty());
    CachePromote("LumoraEventNewSlot");
    Seconds(5.0f);
    // The source is static and would otherwise stay frozen for the cases that run after this one.
    engine::NetworkClock::SetSource(nullptr);
    EXPECT_EQ(notices.opened, std::vector<std::string>{"LumoraEventNewSlot 82"});
}

TEST_F(HomeChainTest, ThePurchasingProblemsNoticeNeedsItsFlagAndTimeLeft) {
    auto entry = AddNotice("LumoraEventPurchasingProblems", "");
    auto check = std::make_shared<PurchasingProblemsEventData>();
    check->CUCheckResp_N = std::make_shared<ProtoMessage::CUCheckResp>();
    // The reply is in place before the lobby opens, and the loop changes its TimeLeft through the
    // shared pointer. The notice's parameter is still empty at that point, so opening the lobby
    // shows nothing.
    ClientBase::PurchasingProblemsEventData_N = check;
    OpenHome();
    const struct {
        const char* flag;
        int secondsLeft;
        // The row that opens has to stay last. Nothing in the loop closes the guide, so
        // IsGuideShow would remain true for any row after it.
        bool opens;
    } cases[] = {{"0", 100, false}, {"1", 1, false}, {"1", 100, true}};
    for (const auto& c : cases) {
        // Unlike the new-machine notice, this parameter has no leading machine code: it is start,
        // end and flag.
        entry->Parameter = std::string("1/1/2024 12:00:00 AM.12/31/2035 11:59:59 PM.") + c.flag;
        check->TimeLeft = std::chrono::seconds(c.secondsLeft);
        Dispatcher::Dispatch("Svr_CUCheck");
        Seconds(3.0f);
        EXPECT_EQ(ServiceSlot<IGuideService>::Get().IsGuideShow(), c.opens) << c.flag << ", " << c.secondsLeft << " s";
    }
    EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideType(), "PurchasingGuideError");
}

// ---------------------------------------------------------------------------------------------------------------
// Profile and quit pages

TEST_F(HomeChainTest, TheProfileBarFillsToTheLevelShareAndNeverReadsAFullLevel) {
    engine::GameObject* root = engine::GameObject::Create("Profile");
    auto* profile = root->AddComponent<ProfileControllers>();
    // The component is created bare, without its page, so the text it writes to must be supplied
    // by hand.
    profile->ExpTex = engine::GameObject::Create("ExpTex", root)->AddComponent<engine::Text>();
    const struct {
        std::int64_t exp, need;
        float seconds;
        // The target is exp divided by need, and the text is cut to whole percents: 1999 / 2000 =
        // 0.9995 reads "99%", not "100%". The times allow for a bar that fills about 0.2 of its
        // length a second: 0.75 / 0.2 = 3.75 seconds, and just under 5 for the second row.
        const char* text;
    } cases[] = {{150, 200, 3.75f, "75%"}, {1999, 2000, 5.0f, "99%"}, {0, 2000, 1.0f, "0%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        profile->Process = 0.0f;
        profile->OnSetLevelExp(5, c.exp, c.need);
        // The bar is stepped directly, without engine frames. For 3.75 seconds that is 168 whole
        // frames plus 2, the two making up for the cut fraction and for rounding.
        for (int frame = 0; frame < static_cast<int>(c.seconds * 45.0f) + 2; ++frame) profile->LevelExpUpdate(kFrame);
        EXPECT_EQ(profile->ExpTex->text, c.text);
        EXPECT_EQ(profile->CurExp, profile->TarExp);
    }
    profile->Process = 0.0f;
    profile->ProcessEnd = 0.0f;
    // A need of 0 cannot be divided by, so the call must keep the old target of 0 although exp is
    // 10.
    profile->OnSetLevelExp(5, 10, 0);
    EXPECT_EQ(profile->ProcessEnd, 0.0f) << "need_exp 0 leaves the target";
    EXPECT_EQ(ProfileControllers::ExpText(0.9995f), "99%");
    // Even a full share is held at 99%, so the limit is a cap of its own and not just the result
    // of cutting the fraction.
    EXPECT_EQ(ProfileControllers::ExpText(1.0f), "99%");
}

TEST_F(HomeChainTest, QuittingOfflineEndsTheApp1Point4SecondsLater) {
    OpenHome();
    MainController::Instance->NavigateTo(ConfigSceneModel::QuitNativeAd);
    Frames(3);
    ASSERT_NE(QuitNativeAdControllers::Instance, nullptr);
    QuitNativeAdControllers::Instance->OnQuitGameBtnClick();
    // The flag is set at the click, while the request to quit follows only after the delay.
    EXPECT_TRUE(QuitNativeAdControllers::IsOnExit);
    Seconds(1.3f);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    // Brings the total to about 1.45 seconds, just past the 1.4. The two checks close in on the
    // delay from both sides to within a few frames.
    Seconds(0.15f);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

// ---------------------------------------------------------------------------------------------------------------
// Time-limited stores

TEST_F(HomeChainTest, ATimeLimitedStoreGetsItsLobbyEntryAndPopsUpUntilItsOfferEnds) {
    AddPromote("StoreSpecialTimeLimit_Festival");
    // Built by hand because the store needs a child for its lobby entry. That child starts
    // inactive, so finding it active later shows that the lobby switched it on.
    engine::Caching::Store(kPromoteBase + "storespecialtimelimit_festival", 1,
                           engine::BundleWriter()
                               .AddTemplate("StoreSpecialTimeLimit_Festival",
                                            R"({"name": "StoreSpecialTimeLimit_Festival", "children": [
                                                {"name": "HomeItem", "active": false,
                                                 "components": [{"class": "RectTransform"}]}]})")
                               .Finish());
    Catalogue({7});
    ClientBase::StoreItemsResp_N = std::make_shared<ProtoMessage::ItemsResp>();
    ClientBase::StoreSpecialTimeLimitEventData_N = std::make_shared<StoreSpecialTimeLimitEventData>();
    ClientBase::StoreSpecialTimeLimitEventData_N->Type = 3;
    ClientBase::StoreSpecialTimeLimitEventData_N->TimeLeft = std::chrono::hours(5);
    // Watched from before the lobby opens. A count of exactly 1 after the offer's end therefore
    // also shows that opening the store sent no unload.
    bus.Watch(std::vector<std::string>{EventName::UnloadAndGC});
    HomeControllers& home = OpenHome();
    Seconds(2.0f);

    // A reference to the slot, not a copy, so the checks after the end event see the same slot
    // with its pointers cleared.
    HomeTimeLimitStores::Store& festival = Chain().TimeLimitStores->Stores[0];
    ASSERT_NE(festival.StoreObject, nullptr);
    // The store's own object stays hidden. Its entry shows nevertheless because it has been moved
    // out from under it into the lobby's middle layer.
    EXPECT_FALSE(festival.StoreObject->activeSelf());
    ASSERT_NE(festival.HomeItemRectTransform, nullptr);
    engine::GameObject* entry = festival.HomeItemRectTransform->gameObject();
    // Copied now because the entry is destroyed when the offer ends, and its pointer must not be
    // used after that.
    const std::string entryName = entry->name();
    EXPECT_TRUE(entry->activeSelf());
    EXPECT_EQ(home.MiddleGo->transform()->GetChild(0), entry->transform()) << "the middle layer's first child";
    EXPECT_EQ(festival.HomeItemRectTransform->anchoredPosition.x, -460.0f);
    EXPECT_EQ(festival.HomeItemRectTransform->anchoredPosition.y, 6.0f);
    EXPECT_EQ(home.SlotMachineItemManagerType, 1) << "the strip makes room at its head";
    // Narrower ratios shrink the entry and wider ones never enlarge it: 0.9 gives 0.9, and 1.2
    // gives 1.
    EXPECT_FLOAT_EQ(entry->transform()->localScale().x, std::min(ConfigSceneModel::RatioScreenOriginal(), 1.0f));
    EXPECT_NE(AssetBundles::AssetBundleManager::m_LoadedAssetBundles.count("storespecialtimelimit_festival"), 0u)
        << "the bundle stays loaded while the store is in use";
    Seconds(2.0f);
    EXPECT_EQ(ServiceSlot<ITopBarStores>::Get().StoreSpecialTimeLimitType(), "StoreSpecialTimeLimit_Festival_Store");
    EXPECT_TRUE(engine::SceneManager::IsLoaded("StoreSpecialTimeLimit"));

    // Ending the offer undoes everything the opening set up: the entry, the store object, the gap
    // in the strip and the loaded bundle, followed by one request to unload.
    Dispatcher::Dispatch("StoreSpecialTimeLimitEnd");
    Frames(2);
    EXPECT_EQ(festival.HomeItemRectTransform, nullptr);
    EXPECT_EQ(festival.StoreObject, nullptr);
    EXPECT_EQ(home.MiddleGo->transform()->Find(entryName), nullptr);
    EXPECT_EQ(home.SlotMachineItemManagerType, 0) << "the strip closes the gap";
    EXPECT_EQ(AssetBundles::AssetBundleManager::m_LoadedAssetBundles.count("storespecialtimelimit_festival"), 0u);
    EXPECT_EQ(bus.Count(EventName::UnloadAndGC), 1);
    Dispatcher::Dispatch("StoreSpecialTimeLimitEnd");
    Frames(2);
    EXPECT_EQ(bus.Count(EventName::UnloadAndGC), 1) << "without an entry nothing happens";
}

// ---------------------------------------------------------------------------------------------------------------
// What the shell and the login ask of the lobby

TEST_F(HomeChainTest, TheLobbyAnswersTheGiftCodeFlagAndKeepsWhatTheLoginLeftForIt) {
    // With no lobby open the slot still answers, through a different object. What is stored here
    // has to be carried over when the lobby takes the slot.
    ILobbyService& before = ServiceSlot<ILobbyService>::Get();
    before.SetLumoraEvent_IsShow_NewSlot(true);  // a login straight into the first machine
    HomeControllers& home = OpenHome();
    // Fetched anew because opening the lobby changes who answers; the earlier reference would
    // still reach the old object.
    ILobbyService& lobby = ServiceSlot<ILobbyService>::Get();
    EXPECT_NE(&lobby, &before);
    EXPECT_TRUE(lobby.LumoraEvent_IsShow_NewSlot());
    EXPECT_FALSE(lobby.OnBonusFreeCoinsing());
    Chain().OnBonusFreeCoinsing = true;
    EXPECT_TRUE(lobby.OnBonusFreeCoinsing());
    lobby.SetSlotMachineDownloadServer_Play(3);

    // The reference home is dead from here on. The slot must fall back to an answer that does not
    // touch the destroyed lobby.
    engine::Object::Destroy(home.gameObject());
    Frames(2);
    ILobbyService& after = ServiceSlot<ILobbyService>::Get();
    // The gift-code flag was true when the lobby went and is gone with it, while the machine
    // waiting to be played and the notice flag outlive it.
    EXPECT_FALSE(after.OnBonusFreeCoinsing());
    EXPECT_EQ(after.SlotMachineDownloadServer_Play(), 3);
    EXPECT_TRUE(after.LumoraEvent_IsShow_NewSlot());
}
