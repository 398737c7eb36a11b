// Rurozidu as a cell re-spin host: its re-spin grid spins each column on the cell strip read from its last id, its
// special chip absorbs the ordinary chips and pays their sum at the collection, and the host swaps its base grid
// for the re-spin grid with the base grid's chips and back; a grid its build leaves without a definition is logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/scene/GamePlayControllers.h"
#include "tests/slots/MultiGridTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Cells = SlotMachineController_Rurozidu_Cells;
using Host = SlotMachineController_Rurozidu;
using Cue = CellRespinGrid::Collection::Cue;

// The fixture's definition with Rurozidu's symbols 11 to 32 (without `missing`): the chips 15 to 31 worth 1 to
// 17 bets, the special chip 32 worth nothing of its own.
std::string WithRuroziduSymbols(std::string text, int missing = 0) {
    std::string added;
    for (int id = 11; id <= 32; ++id) {
        if (id == missing) continue;
        std::string name = "S" + std::to_string(id), nname = name;
        if (id >= 15 && id <= 31) nname = "Chip_" + std::to_string(id - 14) + "_10";
        if (id == 32) nname = "Chip_0_10";
        added += "<SymbolData Id=\"" + std::to_string(id) + "\" Name=\"" + name + "\" NName=\"" + nname +
                 "\" Type=\"0\" Width=\"0\" Height=\"0\" X=\"0\" Y=\"0\" />\n";
    }
    text.insert(text.find("</SymbolsData>"), added);
    return text;
}

class RuroziduCellsTest : public slottest::MultiGridFixture {
protected:
    void Make(int missing = 0) {
        bundle.text = WithRuroziduSymbols(bundle.text, missing);
        BuildHost<Cells>(1);
        grid = static_cast<Cells*>(grids[0]);
    }
    std::shared_ptr<SymbolData> Symbol(std::int32_t id) const { return grid->Grid().CurSlotData->SymbolDataGet_Id(id); }
    static std::vector<int> Ids(const SlotMachineController::SymbolList* strip) {
        std::vector<int> ids;
        if (strip != nullptr)
            for (const auto& s : *strip) ids.push_back(s ? s->Id : -1);
        return ids;
    }
    Cells* grid = nullptr;
};

TEST_F(RuroziduCellsTest, EveryColumnSpinsOnTheCellStripReadFromItsLastId) {
    Make();
    ASSERT_TRUE(grid->Cells.Built());
    const std::vector<int> strip = {8, 9, 3, 10, 5, 13, 7, 1, 4, 6, 2};
    for (std::int32_t column = 0; column < grid->Grid().CurReelDataCount; ++column)
        EXPECT_EQ(Ids(grid->Grid().StripInUse(column)), strip) << "column " << column;
    EXPECT_TRUE(errors.empty());
}

TEST_F(RuroziduCellsTest, ACellStripSymbolTheDefinitionLacksIsLoggedAndLeftOut) {
    Make(13);
    EXPECT_EQ(Ids(grid->Grid().StripInUse(0)), (std::vector<int>{8, 9, 3, 10, 5, 7, 1, 4, 6, 2}));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("names symbol 13"), std::string::npos) << errors[0];
}

TEST_F(RuroziduCellsTest, TheCollectionPaysTheSpecialChipTheSumOfTheOrdinaryChips) {
    Make();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> held;  // chip id, reel (row 0)
        std::vector<std::pair<Cue, std::int64_t>> cues;
    };
    const std::vector<Case> cases = {
        {"no chip", {}, {{Cue::End, 0}}},
        {"one ordinary chip", {{15, 0}}, {{Cue::Visit, 0}, {Cue::Added, 100}, {Cue::End, 100}}},
        {"the special chip alone adds nothing", {{32, 2}}, {{Cue::End, 0}}},
        {"two chips and the special chip",
         {{15, 0}, {32, 2}, {16, 4}},
         {{Cue::Visit, 0}, {Cue::Added, 100}, {Cue::Visit, 100}, {Cue::Added, 400}, {Cue::Visit, 400},
          {Cue::Added, 600}, {Cue::End, 600}}},
        {"the highest chip", {{31, 1}, {32, 3}},
         {{Cue::Visit, 0}, {Cue::Added, 1700}, {Cue::Visit, 1700}, {Cue::Added, 3400}, {Cue::End, 3400}}},
    };
    for (const Case& c : cases) {
        grid->ReleaseAll();
        for (const auto& [id, reel] : c.held) ASSERT_TRUE(grid->Hold(reel, 0, Symbol(id))) << c.what;
        auto run = grid->Collect(100);
        std::vector<std::pair<Cue, std::int64_t>> cues;
        for (int f = 0; f < 45 * 60 && !run.Finished(); ++f)
            for (const auto& e : run.Advance(1.0 / 45.0)) cues.emplace_back(e.What, e.Total);
        EXPECT_EQ(cues, c.cues) << c.what;
        EXPECT_EQ(run.Total(), c.cues.back().second) << c.what;
    }
}

TEST_F(RuroziduCellsTest, TheSpecialChipAbsorbsOnlyWhenThereIsAChipToTakeAndReportsOnlyWhatItAbsorbsAnew) {
    Make();
    slottest::ShownLines shown;
    const auto absorbed = [&] {
        for (int f = 0; f < 45 * 5 && grid->Absorbing(); ++f) Frames(1);
        return !grid->Absorbing() && grid->Flights().empty();
    };
    ASSERT_TRUE(grid->Hold(0, 1, Symbol(15)));
    EXPECT_EQ(grid->Absorb(100), 0) << "no special chip: nothing is absorbed";
    EXPECT_FALSE(grid->Absorbing());
    ASSERT_TRUE(grid->Hold(2, 1, Symbol(32)));
    EXPECT_EQ(grid->Absorb(100), 100);
    ASSERT_TRUE(absorbed());
    EXPECT_EQ(grid->AbsorbedShown(), 100);
    ASSERT_TRUE(grid->Hold(4, 0, Symbol(31)));
    EXPECT_EQ(grid->Absorb(100), 1800);
    ASSERT_TRUE(absorbed());
    EXPECT_EQ(grid->Absorb(100), 1800) << "a re-spin without a new chip";
    EXPECT_FALSE(grid->Absorbing()) << "nothing is left to fly";
    EXPECT_EQ(grid->AbsorbedCount(), 2u);
    EXPECT_EQ(shown.shown, (std::vector<std::string>{"RuroziduAbsorbed: absorbs 1 chip: 100",
                                                     "RuroziduAbsorbed: absorbs 1 more chip: 1,800"}));
    grid->ResetAbsorbed();
    EXPECT_EQ(grid->AbsorbedShown(), 0);
    // The special chip held alone has nothing to absorb.
    grid->ReleaseAll();
    ASSERT_TRUE(grid->Hold(3, 2, Symbol(32)));
    EXPECT_EQ(grid->Absorb(100), 0);
    EXPECT_FALSE(grid->Absorbing());
}

// Two chips fly their values onto the special chip in turn, frame by frame on real time (the game clock stopped):
// each flight leaves its chip, bows off the straight line and lands on the special chip after 0.6 s, when the label
// counts up to the sum so far; it goes at 0.7 s and the next one leaves.
TEST_F(RuroziduCellsTest, EachValueFliesOntoTheSpecialChipAndItsLabelCountsUpAsItLands) {
    Make();
    slottest::ShownLines shown;
    ASSERT_TRUE(grid->Hold(0, 1, Symbol(15)));
    ASSERT_TRUE(grid->Hold(2, 1, Symbol(32)));
    ASSERT_TRUE(grid->Hold(4, 0, Symbol(16)));
    const auto at = [&](int reel, int row) { return grid->HeldCopy(reel, row)->transform()->position(); };
    const engine::Vector3 first = at(0, 1), second = at(4, 0), onto = at(2, 1);
    IconNumberAuto* label = grid->HeldCopy(2, 1)->gameObject()->GetComponentInChildren<IconNumberAuto>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "no number before it has absorbed a chip";
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(grid->Absorb(100), 300);
    ASSERT_EQ(grid->Flights().size(), 1u);
    const auto distance = [](const engine::Vector3& a, const engine::Vector3& b) {
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    EXPECT_LT(distance(grid->Flights()[0]->transform()->position(), first), 0.01f) << "it leaves its chip";
    // Frame by frame: the first flight closes in on the special chip, bowing off the straight line.
    struct Frame {
        std::size_t flights;
        engine::Vector3 flight;
        std::int64_t shown;
        std::size_t reported;
        std::int64_t label;
    };
    std::vector<Frame> frames;
    for (int f = 1; f <= 70; ++f) {
        Frames(1);
        frames.push_back({grid->Flights().size(),
                          grid->Flights().empty() ? engine::Vector3() : grid->Flights()[0]->transform()->position(),
                          grid->AbsorbedShown(), shown.shown.size(), label->Num()});
    }
    const auto firstFrame = [&](std::int64_t shownValue) {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].shown == shownValue) return static_cast<int>(i) + 1;
        return -1;
    };
    const int landed = firstFrame(100);
    EXPECT_GE(landed, 27);
    EXPECT_LE(landed, 28) << "the first value lands after 0.6 s";
    float bow = 0.0f;
    for (int f = 1; f < landed - 1; ++f) {
        EXPECT_LT(distance(frames[f].flight, onto), distance(frames[f - 1].flight, onto)) << "frame " << f + 1;
        const float along = (frames[f].flight.x - first.x) / (onto.x - first.x);
        bow = std::max(bow, std::fabs(frames[f].flight.y - (first.y + along * (onto.y - first.y))));
        EXPECT_EQ(frames[f].shown, 0) << "frame " << f + 1;
    }
    EXPECT_GT(bow, 5.0f) << "the path bows";
    EXPECT_LT(distance(frames[landed - 1].flight, onto), 0.5f) << "it lands on the special chip";
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(frames[landed - 1].label, 100) << "the label shows the first value";
    // At 0.7 s the first copy goes and the second leaves its chip; its value lands 0.6 s later.
    const int next = landed + 5;
    EXPECT_EQ(frames[next - 2].flights, 1u);
    EXPECT_LT(distance(frames[next].flight, second), distance(second, onto) * 0.2f) << "the second leaves its chip";
    const int secondLanded = firstFrame(300);
    EXPECT_GE(secondLanded, 58);
    EXPECT_LE(secondLanded, 60);
    EXPECT_EQ(frames[secondLanded - 1].reported, 0u) << "reported once the last value has landed";
    EXPECT_FALSE(grid->Absorbing());
    EXPECT_TRUE(grid->Flights().empty());
    EXPECT_EQ(label->Num(), 300);
    EXPECT_EQ(shown.shown, (std::vector<std::string>{"RuroziduAbsorbed: absorbs 2 chips: 300"}));
}

class RuroziduHostTest : public slottest::MultiGridFixture {
protected:
    Host* Make() {
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        Host* host = object->AddComponent<Host>();
        Frames(8);
        return host;
    }
};

TEST_F(RuroziduHostTest, TheReSpinsTakeTheBaseGridsChipsOntoTheReSpinGridAndHandItBack) {
    bundle.text = WithRuroziduSymbols(bundle.text);
    Host* host = Make();
    ASSERT_TRUE(host->GridsBuilt());
    ASSERT_NE(host->CellGrid(), nullptr);
    EXPECT_EQ(host->CurrentGrid(), Host::BaseGrid);
    EXPECT_TRUE(errors.empty());
    slottest::ShownLines shown;
    // The base grid shows two ordinary chips and the special chip.
    MultiGridGrid* base = host->GridAt(Host::BaseGrid);
    auto& board = base->Grid().CurReelSymbolResultDataListDic;
    for (std::int32_t reel = 0; reel < 5; ++reel)
        board[reel] = SlotMachineController::SymbolList(3, host->Grid().CurSlotData->SymbolDataGet_Id(1));
    board[0][0] = host->Grid().CurSlotData->SymbolDataGet_Id(15);
    board[2][1] = host->Grid().CurSlotData->SymbolDataGet_Id(32);
    board[4][2] = host->Grid().CurSlotData->SymbolDataGet_Id(17);
    Bet();
    host->SpinRecord()->ReSpinCount = 3;
    host->OnReSpinStart(nullptr);
    Frames(2);
    EXPECT_EQ(host->CurrentGrid(), Host::ReSpinGrid);
    EXPECT_EQ(host->CellGrid()->HeldCount(), 3);
    // The first re-spin waits while the two values fly onto the special chip.
    EXPECT_TRUE(host->CellGrid()->Absorbing());
    ASSERT_NE(host->ReSpinHolds.Holding(), nullptr);
    EXPECT_EQ(*host->ReSpinHolds.Holding(), Host::AbsorbHold);
    Frames(70);
    EXPECT_FALSE(host->CellGrid()->Absorbing());
    EXPECT_EQ(host->CellGrid()->AbsorbedShown(), 400);
    EXPECT_TRUE(shown.Has("RuroziduGrid: re-spin grid"));
    EXPECT_TRUE(shown.Has("RuroziduAbsorbed: absorbs 2 chips: 400"));
    host->OnReSpinEndEndTip(nullptr);
    Frames(2);
    EXPECT_EQ(host->CurrentGrid(), Host::BaseGrid);
    EXPECT_EQ(host->CellGrid()->HeldCount(), 0);
    EXPECT_TRUE(shown.Has("RuroziduGrid: base grid"));
}

TEST_F(RuroziduHostTest, ADefinitionWithoutTheValueChipsIsLoggedAndTheMachineStillOpensOnItsBaseGrid) {
    // The fixture's own definition: plain symbols only.
    Listen({"SlotMachineBuildDone"});
    Host* host = Make();
    EXPECT_FALSE(host->GridsBuilt());
    bool named = false;
    for (const auto& e : errors) named = named || e.find("lacks its value chips 15 to 32") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(errors);
    EXPECT_EQ(Count("SlotMachineBuildDone"), 1);
    EXPECT_EQ(host->CurrentGrid(), Host::BaseGrid);
    // Re-spins that start anyway stay on the base grid.
    Bet();
    host->OnReSpinStart(nullptr);
    Frames(2);
    EXPECT_EQ(host->CurrentGrid(), Host::BaseGrid);
}

// The fixture's bundle with a background picture.
class BackgroundBundle : public slottest::FixtureBundle {
public:
    std::shared_ptr<engine::Sprite> BgSprite() const override { return bg; }
    std::shared_ptr<engine::Sprite> bg = std::make_shared<engine::Sprite>();
};

// As the machine builds, the game scene's middle takes the screen's ratio to the reference, capped at 1.1 (above
// the scene's own cap), and the background shows the bundle's picture at full size.
TEST_F(RuroziduHostTest, ItsBuildScalesTheMiddleToTheScreenUpToItsCapAndShowsTheBackgroundAtFullSize) {
    BackgroundBundle withBg;
    withBg.text = WithRuroziduSymbols(bundle.text);
    withBg.cell = bundle.cell;
    ServiceSlot<ISlotMachineBundle>::Install(&withBg);
    const struct {
        int height;
        float scale;
    } cases[] = {{720, 1.0f}, {756, 1.05f}, {792, 1.1f}, {936, 1.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("1280x" + std::to_string(c.height));
        engine::Screen::SetResolution(1280, c.height);
        // The game scene and its background, standing in for the screen around the machine.
        auto* sceneObject = engine::GameObject::Create("GamePlay");
        sceneObject->SetActive(false);
        auto* scene = sceneObject->AddComponent<GamePlayControllers>();
        scene->Middle = engine::GameObject::Create("Middle");
        GamePlayControllers::Instance = scene;
        auto* bgObject = engine::GameObject::Create("Bg");
        auto* picture = engine::GameObject::Create("BgPic", bgObject);
        picture->AddComponent<engine::RectTransform>();
        auto* bg = bgObject->AddComponent<SlotBgController>();
        bg->BgPic = picture->AddComponent<engine::Image>();
        Host* host = Make();
        EXPECT_NEAR(GamePlayControllers::MiddleScaleRatio, c.scale, 1e-3);
        EXPECT_NEAR(scene->Middle->transform()->localScale().x, c.scale, 1e-3);
        EXPECT_NEAR(scene->Middle->transform()->localScale().y, c.scale, 1e-3);
        EXPECT_TRUE(bg->IsBgFullSize());
        EXPECT_EQ(bg->BgPic->sprite, withBg.bg);
        GamePlayControllers::Instance = nullptr;
        engine::Object::Destroy(host->transform()->root()->gameObject());
        engine::Object::Destroy(bgObject);
        engine::Object::Destroy(scene->Middle.get());
        engine::Object::Destroy(sceneObject);
        Frames(1);
    }
    GamePlayControllers::MiddleScaleRatio = 1.0f;
    ServiceSlot<ISlotMachineBundle>::Install(&bundle);
}

}  // namespace
