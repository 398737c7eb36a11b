// The bar's buttons and small handlers: the developer test input, the buy button's choice of store, the
// favourites layout, the coin arrival particles and the winner tokens at the end of free spins.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "TopBarFixture.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/payloads/WinnerChallengeGetTokenEventData.h"
#include "app/services/IBundleService.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/topbar/ITopBarLobby.h"
#include "ui/topbar/ITopBarStores.h"

namespace topbartest {
namespace {

using TopBarButtonsTest = TopBarTest;

// OnTestValueEnd cuts the input at each '#' and keeps the empty pieces, so n hashes give n + 1
// entries: "3.3#" gives "3.3" and "", and an empty text still gives one empty entry instead of an
// empty list.
TEST_F(TopBarButtonsTest, TheTestInputIsSplitAtEveryHashIntoTheSpinTestList) {
    auto* client = engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
    Started();
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    for (const Case& c : {Case{"1.2.3.4.5#6.7.8.9.10", {"1.2.3.4.5", "6.7.8.9.10"}}, Case{"#", {"", ""}},
                          Case{"", {""}}, Case{"3.3#", {"3.3", ""}}}) {
        // The index starts away from 0, because otherwise the check below would pass even if the
        // handler never reset it.
        client->TestDataIndex = 4;
        bar->TestInputText = c.text;
        bar->OnTestValueEnd();
        // This has to be an ASSERT: the next line dereferences the optional list, which must not
        // happen while it is empty.
        ASSERT_TRUE(client->TestDataList.has_value()) << c.text;
        EXPECT_EQ(*client->TestDataList, c.entries) << c.text;
        EXPECT_EQ(client->TestDataIndex, 0) << c.text;
    }
}

// Stands in for the purchase catalogue; flipping `ready` between presses lets one test cover the
// bar before and after the catalogue is available.
class ReadyCatalogue : public IPurchaseService {
public:
    bool IsIAPIntial() const override { return ready; }
    bool ready = true;
};

class CachedPromotions : public IBundleService {
public:
    // Writes each question down as "kind/name@version", so the test can check the exact key as
    // well as how often the bar asked.
    bool IsVersionCached(const std::string& kind, const std::string& name, std::int32_t version) override {
        asked.push_back(kind + "/" + name + "@" + std::to_string(version));
        return cached;
    }
    bool cached = false;
    std::vector<std::string> asked;
};

// Three presses walk through the decision: catalogue not ready, ready without cached art, ready
// with cached art. The bar stays the same throughout, so the event count adds up from press to
// press.
TEST_F(TopBarButtonsTest, TheBuyButtonOpensTheTimeLimitedStoreOnlyWhenItsArtIsCached) {
    ReadyCatalogue catalogue;
    CachedPromotions bundles;
    // The guards are declared after the two fakes, so they are destroyed before the objects they
    // point to.
    ScopedService<IPurchaseService> installedCatalogue(&catalogue);
    ScopedService<IBundleService> installedBundles(&bundles);
    // The version in this entry is what the bundle lookup must ask for: 3 here becomes "@3" in the
    // recorded key.
    ConfigSettingModel::instance = ConfigSettingModel::Parse(
        "<ConfigSetting><PromotesConfig><PromoteConfig PromoteName=\"StoreSpecialTimeLimit_Wheel\" "
        "PromoteVersion=\"3\" /></PromotesConfig></ConfigSetting>",
        "test");
    ClientBase::StoreSpecialTimeLimitEventData_N = std::make_shared<StoreSpecialTimeLimitEventData>();
    // Type 2 goes with the Wheel promotion configured above, and the 30 seconds left keep the
    // offer running for the few frames the test takes.
    ClientBase::StoreSpecialTimeLimitEventData_N->Type = 2;
    ClientBase::StoreSpecialTimeLimitEventData_N->TimeLeft = std::chrono::seconds(30);
    Started();
    BusEvents events;
    events.Watch("SpinAutoStop");
    ITopBarStores& stores = ServiceSlot<ITopBarStores>::Get();

    catalogue.ready = false;
    bar->OnBuyCoins();
    // The events are counted after a frame has passed, so that a dispatched one has had time to be
    // delivered.
    Frames(1);
    EXPECT_EQ(events.Count("SpinAutoStop"), 0) << "nothing before the catalogue is ready";

    catalogue.ready = true;
    bar->OnBuyCoins();
    Frames(1);
    EXPECT_EQ(events.Count("SpinAutoStop"), 1);
    // A single entry also shows that the first press never reached the cache check. The promotion
    // name is asked for in lower case although the configuration spells it with capitals.
    EXPECT_EQ(bundles.asked, (std::vector<std::string>{"Promote/storespecialtimelimit_wheel@3"}));
    EXPECT_FALSE(stores.StoreSpecialTimeLimitIsShow()) << "art not cached: the coin store opens";

    bundles.cached = true;
    bar->OnBuyCoins();
    Frames(1);
    EXPECT_EQ(events.Count("SpinAutoStop"), 2);
    EXPECT_TRUE(stores.StoreSpecialTimeLimitIsShow());
    // The store's type is the configured promotion name with "_Store" added, here with its
    // capitals kept.
    EXPECT_EQ(stores.StoreSpecialTimeLimitType(), "StoreSpecialTimeLimit_Wheel_Store");
}

// A lobby that only records what it is asked: OnFavoBtn does not change `favo`, so the test moves
// that flag itself.
class Favourites : public ITopBarLobby {
public:
    bool BottomBarHomeExists() const override { return true; }
    bool IsFavo() const override { return favo; }
    void OnFavoBtn(bool isFavo) override { calls.push_back(isFavo); }
    bool favo = false;
    std::vector<bool> calls;
};

TEST_F(TopBarButtonsTest, TheFavouritesViewSwapsProfileForHomeWhichLeavesIt) {
    Favourites lobby;
    ScopedService<ITopBarLobby> installed(&lobby);
    Started();
    // The event carries no payload, so the flag must be set before it is raised; the bar learns
    // the new state from the lobby.
    lobby.favo = true;
    Raise("FavoMachinesClick");
    EXPECT_FALSE(bar->BtnProfile->activeSelf());
    EXPECT_TRUE(bar->BtnHome->activeSelf());
    // In the favourites view the home button asks the lobby to leave that view, with a single
    // OnFavoBtn(false). The buttons swap back only at the next FavoMachinesClick.
    bar->OnToHome();
    EXPECT_EQ(lobby.calls, (std::vector<bool>{false}));
    lobby.favo = false;
    Raise("FavoMachinesClick");
    EXPECT_TRUE(bar->BtnProfile->activeSelf());
    EXPECT_FALSE(bar->BtnHome->activeSelf());
}

TEST_F(TopBarButtonsTest, EachCoinArrivalPlaysParticlesAtTheCoinIconForOneSecondOfGameTime) {
    Started();
    Raise("CoinGetEffect");
    Raise("CoinGetEffect");
    // Two arrivals in a row give two separate effects; the second neither replaces nor reuses the
    // first. The size is asserted because front() on an empty list is undefined.
    ASSERT_EQ(bar->GetChipEffectList.size(), 2u);
    const particles::ParticleSystem* effect = bar->GetChipEffectList.front();
    EXPECT_EQ(effect->transform()->parent(), bar->CoinIma->transform());
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    // A little over the one second, so that rounding to whole frames cannot leave an effect just
    // short of its end.
    Seconds(1.1f);
    EXPECT_TRUE(bar->GetChipEffectList.empty());
}

TEST_F(TopBarButtonsTest, TheEndOfFreeSpinsCollectsPendingWinnerTokens) {
    Started();
    BusEvents events;
    events.Watch("WinnerChallengeCollectToken");
    events.Watch("WinnerChallengeGetToken");
    // Token 0 means nothing is pending and neither event may go out; token 3 must send each of
    // them once, not three times.
    for (const int token : {0, 3}) {
        events.Clear();
        // A new payload for each pass, so the pointer comparison below can only match the object
        // stored in this pass.
        ClientBase::WinnerChallengeGetTokenEventData_N = std::make_shared<WinnerChallengeGetTokenEventData>();
        ClientBase::WinnerChallengeGetTokenEventData_N->Token = token;
        Raise("SpinFreeEndEndTip");
        Frames(1);
        const int expected = token > 0 ? 1 : 0;
        EXPECT_EQ(events.Count("WinnerChallengeCollectToken"), expected) << token;
        EXPECT_EQ(events.Count("WinnerChallengeGetToken"), expected) << token;
        if (token > 0) {
            // The order matters: the collect event goes out first, and the get event follows with
            // the stored payload object itself.
            ASSERT_EQ(events.events.front().name, "WinnerChallengeCollectToken");
            EXPECT_EQ(events.events.back().data, ClientBase::WinnerChallengeGetTokenEventData_N);
        }
    }
}

}  // namespace
}  // namespace topbartest
