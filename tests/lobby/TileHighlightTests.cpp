// The tiles' highlight: the strip picks among the shown, downloaded tiles near its centre, and a picked tile plays
// its effect bundle's animation over its picture for ten seconds, then cleans it away and releases the bundle.

#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "app/payloads/UnloadAndGCData.h"
#include "lobby/home/HomeScene.h"
#include "lobby/tiles/ABSlotMachineItemEffect.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "tests/app/BusEvents.h"

using namespace lobbytest;

namespace {

class TileHighlightTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        if (engine::TemplateFields::Find("SkeletonGraphic") == nullptr) skeleton::DeclareTemplateClasses();
        HomeScene::Register();
        bus.Watch(std::vector<std::string>{"UnloadAndGC"});
    }
    // A holder with a skeleton named by its animation, as the build packs the effect bundle.
    static std::string Animated(const std::string& name, const std::string& holder) {
        return R"({"name": ")" + name + R"(", "components": [{"class": ")" + holder + R"(", "fields": {
                    "SlotMachineEffect": {"object": "Effect", "component": "SkeletonGraphic"},
                    "SlotMachineEffectName": "animation"}}],
                  "children": [{"name": "Effect", "components": [{"class": "RectTransform"},
                    {"class": "SkeletonGraphic", "fields": {"animations": "animation:2.0", "unscaledTime": true}}]}]})";
    }
    // The machine's tile art (a picture, or an animated one) and, when asked for, its effect bundle.
    void ServeArt(std::int32_t code, bool effect = true, bool animatedPicture = false) {
        const std::string item = "SlotMachineItem_" + std::to_string(code);
        transport->files[kBase + "slotmachineitem_" + std::to_string(code)] =
            engine::BundleWriter()
                .AddTemplate(item, animatedPicture ? Animated(item, "ABSlotMachineItem")
                                                   : R"({"name": ")" + item +
                                                         R"(", "components": [{"class": "ABSlotMachineItem"}]})")
                .Finish();
        if (!effect) return;
        const std::string name = "SlotMachineItemEffect_" + std::to_string(code);
        transport->files[kBase + "slotmachineitemeffect_" + std::to_string(code)] =
            engine::BundleWriter().AddTemplate(name, Animated(name, "ABSlotMachineItemEffect")).Finish();
    }
    static std::vector<std::int32_t> Codes(const std::vector<SlotMachineItem*>& tiles) {
        std::vector<std::int32_t> codes;
        for (const SlotMachineItem* tile : tiles) codes.push_back(tile->Code());
        return codes;
    }
    // Frames for that long, with every transfer ended (served or refused) as soon as it starts.
    void Served(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f + 0.5f); ++frame) {
            transport->FinishAll();
            Frames(1);
        }
    }
    static void ScrollTo(SlotMachineStrip& strip, float x) {
        strip.ContentRectTransform->anchoredPosition.x = x;
        strip.OnScrollChanged();
    }
};

}  // namespace

TEST_F(TileHighlightTest, OnlyShownDownloadedTilesNearTheCentreArePicked) {
    CacheMachine(3);
    SlotMachineItemManager& strip = MainStrip();
    // Tiles at 180, 460, 740, 1020 and the coming-soon tile at 1300; the centre is 640 less the content's x.
    struct Case {
        float contentX;
        std::vector<std::int32_t> picked;
    };
    const Case cases[] = {
        {0.0f, {1, 3}},  // 1 is built in and 3 cached; 2 and 4 are not downloaded
        {-740.0f, {3}},  // 3 exactly 640 away still counts; the coming-soon tile never does
        {-741.0f, {}},   // 3 one past the limit
        {1100.0f, {1}},  // 1 exactly 640 away
        {1200.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentX);
        ScrollTo(strip, c.contentX);
        EXPECT_EQ(Codes(strip.EffectCandidates()), c.picked);
    }
    ScrollTo(strip, 0.0f);
    BottomBarHome::IsFavo = true;
    EXPECT_TRUE(strip.EffectCandidates().empty()) << "the favourites strip is the one shown";
    EXPECT_FALSE(strip.PlayEffectPick());
}

TEST_F(TileHighlightTest, APickedTilePlaysItsEffectForTenSecondsThenCleansItAway) {
    CacheMachine(3);
    ServeArt(3);
    SlotMachineItemManager& strip = MainStrip();
    // Far right, so that the strip's own picks find nothing while the test plays the tile.
    ScrollTo(strip, 1200.0f);
    Served(2.0f);
    SlotMachineItem& tile = Tile(3);
    ASSERT_NE(tile.ABSlotMachineItem_N, nullptr);
    tile.PlayEffectStart();
    Served(0.5f);
    ASSERT_NE(tile.SlotMachineEffect_N, nullptr);
    EXPECT_EQ(tile.SlotMachineEffect_N->transform()->parent(), tile.SlotMachineBtn->transform());
    EXPECT_EQ(tile.SlotMachineEffect_N->transform()->GetSiblingIndex(), 1);
    EXPECT_TRUE(tile.SlotMachineEffect_N->gameObject()->activeSelf());
    EXPECT_FALSE(tile.SlotMachineEffect_N->freeze);
    ASSERT_NE(tile.SlotMachineEffect_N->state().GetCurrent(0), nullptr);
    EXPECT_EQ(tile.SlotMachineEffect_N->state().GetCurrent(0)->animationName(), "animation");
    EXPECT_FALSE(tile.SlotMachineIcon_N->gameObject()->activeSelf());
    EXPECT_EQ(tile.SlotMachineData_N->MachineItemEffectDownloadVersion, 1);

    // Ten real seconds after it started the picture is back and the effect and its bundle are gone.
    bus.Clear();
    Seconds(9.6f);
    EXPECT_EQ(tile.SlotMachineEffect_N, nullptr);
    EXPECT_EQ(tile.ABSlotMachineItemEffect_N, nullptr);
    EXPECT_TRUE(tile.SlotMachineIcon_N->gameObject()->activeSelf());
    ASSERT_NE(bus.Last<UnloadAndGCData>("UnloadAndGC"), nullptr);
    EXPECT_FLOAT_EQ(bus.Last<UnloadAndGCData>("UnloadAndGC")->Delay, 30.0f);

    // The next highlight loads the bundle again, and StopItemEffect ends it at once.
    tile.PlayEffectStart();
    Served(0.5f);
    ASSERT_NE(tile.SlotMachineEffect_N, nullptr);
    tile.StopItemEffect();
    EXPECT_EQ(tile.SlotMachineEffect_N, nullptr);
    EXPECT_TRUE(tile.SlotMachineIcon_N->gameObject()->activeSelf());
}

TEST_F(TileHighlightTest, AnEffectBundleThatDoesNotArriveLeavesTheTileAsItWas) {
    CacheMachine(3);
    ServeArt(3, false);
    ScrollTo(MainStrip(), 1200.0f);
    Served(2.0f);
    SlotMachineItem& tile = Tile(3);
    ASSERT_NE(tile.ABSlotMachineItem_N, nullptr);
    tile.PlayEffectStart();
    Served(1.0f);
    EXPECT_FALSE(tile.IsEffectShown());
    EXPECT_EQ(tile.ABSlotMachineItemEffect_N, nullptr);
    EXPECT_TRUE(tile.SlotMachineIcon_N->gameObject()->activeSelf());
}

TEST_F(TileHighlightTest, AnAnimatedTilePictureStandsStillAndPlaysAsItsOwnHighlight) {
    CacheMachine(3);
    ServeArt(3, false, true);
    ScrollTo(MainStrip(), 1200.0f);
    Served(2.0f);
    SlotMachineItem& tile = Tile(3);
    ASSERT_NE(tile.SlotMachineEffect_N, nullptr) << "the art build puts the animated picture over the button";
    EXPECT_TRUE(tile.SlotMachineEffect_N->freeze);
    EXPECT_EQ(tile.SlotMachineEffect_N->state().GetCurrent(0)->animationName(), "animation");
    EXPECT_FALSE(tile.SlotMachineIcon_N->gameObject()->activeSelf());
    skeleton::SkeletonGraphic* picture = tile.SlotMachineEffect_N;

    tile.PlayEffectStart();
    Served(0.5f);
    EXPECT_EQ(tile.SlotMachineEffect_N.get(), picture) << "no effect bundle is loaded for it";
    EXPECT_FALSE(picture->freeze);
    Seconds(10.0f);
    ASSERT_EQ(tile.SlotMachineEffect_N.get(), picture);
    EXPECT_TRUE(picture->freeze);
    EXPECT_FALSE(tile.SlotMachineIcon_N->gameObject()->activeSelf());
}

TEST_F(TileHighlightTest, TilesUnderTheTimeLimitedStoreEntryAreNotPickedAndLoseTheirHighlight) {
    engine::GameObject* home = engine::GameObject::Create("Home");
    home->SetActive(false);
    HomeScene::Build(*home);
    home->SetActive(true);
    Frames(1);
    ASSERT_NE(HomeControllers::Instance, nullptr);
    CacheMachine(3);
    ServeArt(3);
    SlotMachineItemManager& strip = MainStrip();
    ScrollTo(strip, 1200.0f);
    Served(2.0f);
    ScrollTo(strip, 0.0f);
    EXPECT_EQ(Codes(strip.EffectCandidates()), (std::vector<std::int32_t>{1, 3}));
    HomeControllers::Instance->SlotMachineItemManagerType = 1;
    EXPECT_EQ(Codes(strip.EffectCandidates()), (std::vector<std::int32_t>{3})) << "1 lies 460 left of the centre";

    SlotMachineItem& tile = Tile(3);
    tile.PlayEffectStart();
    Served(0.5f);
    ASSERT_TRUE(tile.IsEffectShown());
    ScrollTo(strip, -300.0f);  // 3 at 200 left of the centre keeps it
    EXPECT_TRUE(tile.IsEffectShown());
    ScrollTo(strip, -500.0f);  // 400 left: under the entry
    EXPECT_FALSE(tile.IsEffectShown());
    EXPECT_TRUE(tile.SlotMachineIcon_N->gameObject()->activeSelf());
}
