// The tile strips: the scale by distance from the centre, the buttons hidden far off, the linked pair 33/34, the
// coming-soon tile and the content width, the kept scroll position, and the favourites strip's layout.

#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "app/config/ConfigSetting.h"
#include "app/replies/Svr_FavoMachinesEventData.h"
#include "lobby/jackpot/HomeJackpotBar.h"
#include "net/ClientBase.h"

using namespace lobbytest;

namespace {

// Builds tile strips, moves their content and reads back scales, hidden buttons, widths and
// jackpot bars. A tile's offset from the centre is its place plus the content's x less 640, and
// both its scale and the showing of its buttons follow from that. The main strip is built from the
// zone's machine list, so a test changes that list first. The favourites strip waits for its own
// list and is rebuilt when the refresh event is dispatched.
class StripTest : public LobbyTest {
protected:
    static float ButtonScale(std::int32_t code) { return Tile(code).SlotMachineBtn->transform()->localScale().x; }
    static bool ButtonsShown(std::int32_t code) { return Tile(code).SlotMachineBtnContainer->activeSelf(); }
    // The position is written directly and not by a drag, so the strip is told of the change by
    // hand.
    static void ScrollTo(SlotMachineStrip& strip, float x) {
        strip.ContentRectTransform->anchoredPosition.x = x;
        strip.OnScrollChanged();
    }
};

}  // namespace

TEST_F(StripTest, ScaleFallsByATenthPer460FromTheCentreDownTo0Point9) {
    SlotMachineItemManager& strip = MainStrip();
    EXPECT_FLOAT_EQ(strip.ScaleAt(0.0f), 1.0f);
    // Half of 460 takes off half of a tenth. The side does not matter, and beyond 460 the scale
    // stays at 0.9.
    EXPECT_FLOAT_EQ(strip.ScaleAt(230.0f), 0.95f);
    EXPECT_FLOAT_EQ(strip.ScaleAt(-460.0f), 0.9f);
    EXPECT_FLOAT_EQ(strip.ScaleAt(2000.0f), 0.9f);
    // Tiles lie 280 apart from x 180; the centre is 640: machine 3 (at 740) is 100 right of it.
    ScrollTo(strip, 0.0f);
    // Machine 1 lies at 180, which is 460 left of the centre, so it has just reached the smallest
    // scale.
    EXPECT_FLOAT_EQ(ButtonScale(1), 0.9f);
    EXPECT_NEAR(ButtonScale(3), 1.0f - 0.1f * 100.0f / 460.0f, 1e-5f);
    // Moving the content by -100 brings machine 3 from 740 to 640, exactly the centre.
    ScrollTo(strip, -100.0f);
    EXPECT_FLOAT_EQ(ButtonScale(3), 1.0f);
}

TEST_F(StripTest, ButtonsHideOnlyBeyond900FromTheCentre) {
    SlotMachineItemManager& strip = MainStrip();
    // Machine 4 lies at 1020: 900 right of the centre with the content at 520.
    ScrollTo(strip, 520.0f);
    EXPECT_TRUE(ButtonsShown(4));
    // 1020 plus 521 less 640 is 901, one past the limit. Scrolling back afterwards shows that the
    // hiding is undone.
    ScrollTo(strip, 521.0f);
    EXPECT_FALSE(ButtonsShown(4));
    ScrollTo(strip, 0.0f);
    EXPECT_TRUE(ButtonsShown(4));
}

TEST_F(StripTest, TheLinkedPair33And34AlwaysShareOneScale) {
    AddMachine(33);
    AddMachine(34);
    SlotMachineItemManager& strip = MainStrip();
    // Two tiles 280 apart would differ on their own: with one at the centre the scales would be
    // 1.0 and about 0.94. Several positions are tried because far from the centre both would be
    // 0.9 anyway.
    for (const float x : {0.0f, -300.0f, -777.0f, -1200.0f}) {
        ScrollTo(strip, x);
        EXPECT_FLOAT_EQ(ButtonScale(33), ButtonScale(34)) << "content at " << x;
    }
}

TEST_F(StripTest, TheStripEndsWithTheComingSoonTileAndItsWidthCountsTheMachines) {
    SlotMachineItemManager& strip = MainStrip();
    ASSERT_EQ(strip.SlotMachineItemList.size(), kFixtureMachines.size() + 1);
    EXPECT_TRUE(strip.SlotMachineItemList.back()->IsComingSoon());
    // Four machines take 280 each and the fixed 360 is added once, which gives 1480; the
    // coming-soon tile is not counted as a machine.
    EXPECT_FLOAT_EQ(strip.ContentRectTransform->sizeDelta.x, 280.0f * 4 + 360.0f);
    // A tap on the coming-soon tile does nothing.
    strip.SlotMachineItemList.back()->OnClick();
    Frames(2);
    EXPECT_FALSE(ServiceSlot<IGameScreen>::Get().GameStart().has_value());
}

TEST_F(StripTest, AnEmptyMachineListGivesOnlyTheComingSoonTile) {
    zone->machine_info.clear();
    SlotMachineItemManager& strip = MainStrip();
    ASSERT_EQ(strip.SlotMachineItemList.size(), 1u);
    EXPECT_FLOAT_EQ(strip.ContentRectTransform->sizeDelta.x, 360.0f);
}

TEST_F(StripTest, ANewLobbyFindsTheStripWhereItWasLeft) {
    SlotMachineItemManager& first = MainStrip();
    ScrollTo(first, -300.0f);
    engine::Object::Destroy(first.gameObject());
    Frames(1);
    // This strip is a new object, so the -300 must have been kept outside the destroyed one.
    SlotMachineItemManager& second = MainStrip();
    EXPECT_FLOAT_EQ(second.ContentRectTransform->anchoredPosition.x, -300.0f);
}

TEST_F(StripTest, AFavouriteMissingFromTheMachineListLeavesNoGapButCountsInTheWidth) {
    engine::GameObject* root = engine::GameObject::Create("SlotMachineItemManager_FavoMachines");
    auto* strip = root->AddComponent<SlotMachineItemManager_FavoMachines>();
    strip->ContentRectTransform = engine::GameObject::Create("Content", root)->AddComponent<engine::RectTransform>();
    strip->ItemGo = &TileLayout::Build;
    Frames(1);
    // No favourites list has arrived yet, so this call cannot finish the strip, and IsIntial stays
    // false.
    strip->Intial();
    Frames(2);
    EXPECT_FALSE(strip->IsIntial) << "waits for the favourites list";

    auto favourites = std::make_shared<Svr_FavoMachinesEventData>();
    favourites->FavouriteMachines_N = std::make_shared<ProtoMessage::FavouriteMachines>();
    // 99 is not among the zone's machines, so it gets no tile.
    favourites->FavouriteMachines_N->codes = {3, 99, 2};
    favourites->FavouriteMachines_N->max_machines = 5;
    // Intial is not called a second time: the strip finds the list by itself within the next
    // frames.
    ClientBase::Svr_FavoMachinesEventData_N = favourites;
    Frames(2);
    ASSERT_TRUE(strip->IsIntial);
    ASSERT_EQ(strip->SlotMachineItemList.size(), 2u);
    SlotMachineItem* three = strip->SlotMachineItemList[0];
    SlotMachineItem* two = strip->SlotMachineItemList[1];
    EXPECT_EQ(three->Code(), 3);
    EXPECT_EQ(two->Code(), 2);
    EXPECT_TRUE(two->IsFavoMachines);
    // Index counts from 0 in the list 3, 99, 2, so it is 2 although this is the second tile. The
    // position follows the tiles built, so the two lie 280 apart and not 560.
    EXPECT_EQ(two->Index, 2) << "the place in the favourite list";
    EXPECT_FLOAT_EQ(two->ItemRectTransform->anchoredPosition.x - three->ItemRectTransform->anchoredPosition.x, 280.0f);
    // The width counts all three codes, 99 included: 840 plus 80 is 920.
    EXPECT_FLOAT_EQ(strip->ContentRectTransform->sizeDelta.x, 280.0f * 3 + 80.0f);

    // A refresh from the editor rebuilds it from scratch.
    favourites->FavouriteMachines_N->codes = {4};
    // The codes were changed inside the shared reply, so the event is what tells the strip to
    // build again.
    Dispatcher::Dispatch("FavoMachineRefresh");
    Frames(3);
    ASSERT_EQ(strip->SlotMachineItemList.size(), 1u);
    EXPECT_EQ(strip->SlotMachineItemList[0]->Code(), 4);
}

TEST_F(StripTest, ATileCarriesTheJackpotBarOfItsMachineUnderItsButton) {
    // Machine 2 has a timed general jackpot in the zone reply; 3 and 33 are listed by the configuration (3 twice:
    // the first entry holds); 4 has neither.
    zone->machine_info[1]->is_jackpot_available = true;
    zone->machine_info[1]->jackpot_left_time = 60'000;
    AddMachine(33);
    auto entry = [](const std::string& name, std::int32_t code) {
        auto config = std::make_shared<JackpotConfig>();
        config->Name = name;
        config->MachineCode = code;
        config->Count = 1;
        return config;
    };
    ConfigSettingModel::instance->JackpotsConfig = std::make_shared<JackpotsConfig>();
    ConfigSettingModel::instance->JackpotsConfig->JackpotConfig.emplace(
        std::vector<std::shared_ptr<JackpotConfig>>{entry("zoredi", 3), entry("davevu", 3), entry("magic", 33)});
    MainStrip();
    auto barOf = [](std::int32_t code) {
        return Tile(code).SlotMachineBtn->gameObject()->GetComponentInChildren<HomeJackpotBar>();
    };
    ASSERT_NE(barOf(2), nullptr);
    // This bar comes from the zone reply, so it has no configuration entry, and its event name
    // carries the machine's code.
    EXPECT_EQ(barOf(2)->JackpotConfig, nullptr);
    EXPECT_EQ(barOf(2)->EventName, "GeneralGetJackPot_2_2");
    ASSERT_NE(barOf(3), nullptr);
    EXPECT_EQ(barOf(3)->JackpotConfig->Name, "zoredi");
    EXPECT_FALSE(barOf(3)->IsLink);
    ASSERT_NE(barOf(33), nullptr);
    EXPECT_TRUE(barOf(33)->IsLink);
    EXPECT_EQ(barOf(4), nullptr);
    // The time deltas are static and would otherwise carry over into later tests.
    ClientBase::JackpotTimeDelta.clear();
}
