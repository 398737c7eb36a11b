// The event art that the build packs and the local server serves: every "Promote" bundle of the events loads over
// HTTPS at the address the bundle manager builds and holds a page object whose root carries its page class.

#include <cctype>
#include <functional>
#include <string>

#include "events/LumoraEventJackpot.h"
#include "events/LumoraEventLuckyEggsChallenge.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventNewApp.h"
#include "events/LumoraEventNewSlot.h"
#include "events/LumoraEventPurchasingProblems.h"
#include "events/LumoraEventSpinCollectChallenge.h"
#include "events/LumoraEventsScene.h"
#include "events/TopBarChallengePages.h"
#include "events/WinnerChallengeNewEvent.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/bundles/ServedBundleFixture.h"

using AssetBundles::AssetBundleManager;

namespace {

class ServedEventBundlesTest : public bundles_test::ServedBundleFixture {
protected:
    void SetUp() override {
        ServedBundleFixture::SetUp();
        LumoraEventsScene::DeclarePageClasses();
    }

    // Loads the named page's bundle through the server and instantiates its page object; null when it fails.
    engine::GameObject* LoadPage(const std::string& name) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto operation =
            AssetBundleManager::LoadAssetAsync("Promote", lower, 1, name, engine::BundleAssetKind::Template);
        if (!operation || !Await(*operation)) return nullptr;
        const auto asset = operation->GetAsset<engine::TemplateAsset>();
        return asset ? asset->Instantiate() : nullptr;
    }
};

template <class T>
bool Carries(engine::GameObject* page) {
    return page != nullptr && page->GetComponent<T>() != nullptr;
}

}  // namespace

TEST_F(ServedEventBundlesTest, EveryEventBundleIsServedWithItsPageObject) {
    struct Case {
        const char* name;
        std::function<bool(engine::GameObject*)> carries;
    };
    const Case cases[] = {
        {"LumoraEventNewApp", Carries<LumoraEventNewApp>},
        {"LumoraEventNewSlot", Carries<LumoraEventNewSlot>},
        {"LumoraEventPurchasingProblems", Carries<LumoraEventPurchasingProblems>},
        {"LumoraEventJackpot", Carries<LumoraEventJackpot>},
        {"WinnerChallengeNewEvent", Carries<WinnerChallengeNewEvent>},
        {"LumoraEventSpinCollectChallenge", Carries<LumoraEventSpinCollectChallenge>},
        {"LumoraEventLuckyEggsChallenge", Carries<LumoraEventLuckyEggsChallenge>},
        {"LumoraEventLumoraChallenge", Carries<LumoraEventLumoraChallenge>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* page = LoadPage(c.name);
        EXPECT_TRUE(c.carries(page));
        EXPECT_TRUE(AssetBundleManager::IsVersionCached("Promote", c.name, 1));
    }
    const auto* jackpot = engine::GameObject::Find("LumoraEventJackpot(Clone)")->GetComponent<LumoraEventJackpot>();
    EXPECT_NE(jackpot->JackpotFireGrand, nullptr);
    EXPECT_NE(jackpot->JackpotFireMini, nullptr);
    // The top bar reads the jackpot art through the events layer.
    const auto art = TopBarChallengePages::Shared().JackpotArtOf(*jackpot->gameObject());
    ASSERT_TRUE(art.has_value());
    EXPECT_EQ(art->Holder, jackpot);
    EXPECT_NE(art->HomeJackpotTitleEffect, nullptr);
    EXPECT_NE(art->JackpotPanelEffect, nullptr);
    ASSERT_EQ(art->Fires.size(), 4u);
    EXPECT_EQ(art->Fires[0], jackpot->JackpotFireGrand.get());
    EXPECT_EQ(art->Fires[3], jackpot->JackpotFireMini.get());
    const auto* winner =
        engine::GameObject::Find("WinnerChallengeNewEvent(Clone)")->GetComponent<WinnerChallengeNewEvent>();
    EXPECT_EQ(winner->steps.size(), 3u) << "the steps are read from the page's step container";
}
