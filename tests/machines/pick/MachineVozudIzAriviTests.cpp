// VozudIzArivi (machine 64) on its shipped definition, played on scripted replies at 45 frames per second: the rows
// a room's feathers build and the strip set each row count draws on; the free spins' rows growing with the feathers
// at each free spin's start (the lowest bar removed, the reels held for it) and back to three when they end; the
// mystery symbol drawn as the theme of the reply before; the frame's layout of each series and the cells stacked
// again on it; the scatter anticipation's frame of the rows shown; a ways win's text counted on the cells; feathers
// keeping their landing effect while wins cycle; a wild's curved flight into the bowl. Then played against the local
// game server's real maths: two hundred spins whose coins add up on both sides with the pick games and the grown free
// spins the seed wins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "machines/pick/SlotMachineController_VozudIzArivi.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/machines/PickMachineTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_VozudIzArivi;
using Rules = slotdef::Rules_VozudIzArivi;

// The room's strip sets in order, each reel of a set showing one symbol only, so that a cell tells its set.
constexpr std::int32_t kSetSymbol[Rules::StripSets] = {6, 7, 8, 9};

std::shared_ptr<ProtoMessage::StripInfo> UniformSet(std::int32_t id) {
    auto set = std::make_shared<ProtoMessage::StripInfo>();
    std::string strip;
    for (int i = 0; i < 12; ++i) strip += (i ? "." : "") + std::to_string(id);
    set->strip.assign(5, strip);
    return set;
}

// A window of `rows` rows, top row first, of plain symbols that pay nothing listed, with `feathers` feathers first.
std::vector<std::int32_t> Window(int rows, int feathers = 0) {
    std::vector<std::int32_t> ids;
    for (int cell = 0; cell < 5 * rows; ++cell) ids.push_back(cell < feathers ? Rules::FeatherSymbol : 1 + cell % 10);
    return ids;
}

class VozudIzAriviTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_64_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        for (const std::int32_t id : kSetSymbol) room->strip_info.push_back(UniformSet(id));
        machineOf = [this] { return BuildMachine(); };
    }

    // The machine object with the meter's bars and slots as its bundle lays them out.
    Machine* BuildMachine() {
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        auto* meter = engine::GameObject::Create("Feature_Container", object);
        auto* bars = engine::GameObject::Create("Bars", meter);
        for (int i = 0; i < 5; ++i) engine::GameObject::Create("Bar" + std::to_string(i), bars);
        auto* slots = engine::GameObject::Create("Rects", meter);
        for (int i = 0; i < Rules::MeterSlots; ++i) engine::GameObject::Create("Rect" + std::to_string(i), slots)->SetActive(false);
        engine::GameObject::Create("SpinFreeAddEffect_Rect", object)->SetActive(false);
        // The frame, the bowl, and the anticipation frames with their places over the reels.
        for (const char* name : {"BgFrame", "Frame"}) {
            auto* image = engine::GameObject::Create(name, object);
            image->AddComponent<engine::RectTransform>();
            image->AddComponent<engine::Image>();
        }
        engine::GameObject::Create("BowlEffect", object)->AddComponent<skeleton::SkeletonGraphic>();
        engine::GameObject::Create("ScaterReelEffect", object)->SetActive(false);
        auto* places = engine::GameObject::Create("ScaterReelEffectPlaceHolders", object);
        for (int r = 0; r < 5; ++r) engine::GameObject::Create("PlaceHolder" + std::to_string(r), places);
        auto* freeFrames = engine::GameObject::Create("ScaterReelEffect_Freespin", object);
        for (int rows = Rules::MinRows; rows <= Rules::MaxRows; ++rows)
            engine::GameObject::Create("Rows" + std::to_string(rows), freeFrames);
        vozud = object->AddComponent<Machine>();
        machine = vozud;
        slottest::MachineFixture::Frames(8);
        return vozud;
    }

    // Builds the machine on a room reply of unfinished free spins and closes their start pop-up.
    void Resume(std::int32_t left, std::int32_t feathers) {
        room->left_free_spin_number = left;
        room->already_free_spin_number = 2;
        room->pepper_count = feathers;
        scene.startShows = true;
        BuildAndBet();
        ASSERT_TRUE(StepUntil([&] { return scene.FrameOf("free:start") >= 0; }, 5.0f));
        Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 5.0f));
        for (int i = 0; i < 2; ++i) Step();
    }

    std::vector<std::int32_t> Rows() const {
        std::vector<std::int32_t> rows;
        for (int r = 0; r < 5; ++r) rows.push_back(machine->Grid().RowCount(r));
        return rows;
    }
    std::vector<bool> BarsShown() const {
        std::vector<bool> shown;
        for (const auto& bar : vozud->Feature_Bars) shown.push_back(bar && bar->activeSelf());
        return shown;
    }
    int SlotsLit() const {
        int lit = 0;
        for (const auto& slot : vozud->Feature_Rects) lit += slot && slot->activeSelf() ? 1 : 0;
        return lit;
    }
    // The symbol of the strip the reel draws on now.
    std::int32_t StripSymbol(int reel) const {
        const auto* strip = machine->Grid().StripInUse(reel);
        return strip && !strip->empty() && strip->front() ? strip->front()->Id : -1;
    }

    Machine* vozud = nullptr;
};

struct BuildCase {
    std::int32_t feathers;
    bool freeSpins;
    std::size_t sets;
    std::int32_t rows;
    std::int32_t stripSymbol;
};

class VozudIzAriviBuildTest : public VozudIzAriviTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(VozudIzAriviBuildTest, TheRoomsFeathersGiveTheRowsAndTheRowsTheirStripSet) {
    const BuildCase& c = GetParam();
    room->strip_info.resize(c.sets);
    if (c.freeSpins) {
        Resume(4, c.feathers);
    } else {
        room->pepper_count = c.feathers;
        BuildAndBet();
    }
    EXPECT_EQ(vozud->ReelSymbolCount_Y, c.rows);
    EXPECT_EQ(Rows(), std::vector<std::int32_t>(5, c.rows));
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(StripSymbol(reel), c.stripSymbol) << "reel " << reel;
    // The cells the reels were filled with come from that set.
    EXPECT_EQ(machine->Grid().CurReelSymbolListDic.at(2).front()->CurSymbolData->Id, c.stripSymbol);
}

INSTANTIATE_TEST_SUITE_P(
    Feathers, VozudIzAriviBuildTest,
    ::testing::Values(BuildCase{0, true, 4, 3, kSetSymbol[1]}, BuildCase{2, true, 4, 3, kSetSymbol[1]},
                      BuildCase{3, true, 4, 4, kSetSymbol[1]}, BuildCase{5, true, 4, 4, kSetSymbol[1]},
                      BuildCase{6, true, 4, 5, kSetSymbol[2]}, BuildCase{14, true, 4, 7, kSetSymbol[2]},
                      BuildCase{15, true, 4, 8, kSetSymbol[3]}, BuildCase{40, true, 4, 8, kSetSymbol[3]},
                      // Outside free spins the base strips, whatever the rows.
                      BuildCase{14, false, 4, 7, kSetSymbol[0]},
                      // A room without the eight-row set: eight rows draw on the free-spin strips.
                      BuildCase{15, true, 3, 8, kSetSymbol[1]}));

TEST_F(VozudIzAriviTest, FreeSpinRowsGrowWithTheFeathersAtEachSpinStartAndReturnToThreeAtTheEnd) {
    Resume(3, 2);
    ASSERT_TRUE(vozud->Feature_Container->activeSelf());
    EXPECT_EQ(SlotsLit(), 2);
    EXPECT_EQ(BarsShown(), std::vector<bool>(5, true));

    struct Case {
        std::int32_t bonus;
        // The rows the spin shows, and the bars left after its start.
        std::int32_t rows;
        std::vector<bool> bars;
        float heldLonger;
    };
    const Case cases[] = {
        {3, 3, {true, true, true, true, true}, 0.0f},
        {9, 4, {false, true, true, true, true}, Machine::BarRemoveDelay},
        // Two rows more at once: one bar goes with its animation (one wait), the other with the layout.
        {16, 6, {false, false, false, true, true}, Machine::BarRemoveDelay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a free spin of " + std::to_string(c.rows) + " rows");
        const std::int32_t rows = c.rows;
        const std::int32_t bonus = c.bonus;
        script.push_back([rows, bonus](ProtoMessage::SpinResp& reply) {
            reply.element = Window(rows, 1);
            reply.bonus = bonus;
        });
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 10.0f));
        // The first stop waits longer by the bar's removal, on top of the two frames counted down meanwhile.
        const float delay = machine->Grid().ReelStopStartDelay;
        for (int i = 0; i < 2; ++i) Step();
        EXPECT_EQ(Rows(), std::vector<std::int32_t>(5, rows));
        EXPECT_EQ(BarsShown(), c.bars);
        EXPECT_NEAR(machine->Grid().ReelStopStartDelay - delay, c.heldLonger - 2.0f / 45.0f, 0.01f);
        LandQueued();
        for (int reel = 0; reel < 5; ++reel)
            EXPECT_EQ(static_cast<int>(machine->Grid().CurReelSymbolResultDataListDic.at(reel).size()), rows);
        EXPECT_EQ(vozud->Symbol_15_Count, bonus);
        // The spin's feather flies to the next slot and lights it on arrival.
        ASSERT_TRUE(StepUntil([&] { return SlotsLit() == vozud->Symbol_15_Count_Pre; }, 3.0f));
    }
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 60.0f));
    EXPECT_EQ(vozud->Symbol_15_Count, 0);
    EXPECT_EQ(Rows(), std::vector<std::int32_t>(5, 3));
    EXPECT_FALSE(vozud->Feature_Container->activeSelf());
    // The next base spin deals three rows on the base strips, though the server's last count was above 14.
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = Window(3); });
    Land();
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic.at(4).size(), 3u);
    EXPECT_EQ(StripSymbol(0), kSetSymbol[0]);
}

TEST_F(VozudIzAriviTest, ARetriggerWithMoreRowsShowsItsTipAndHoldsTheNextFreeSpinWhileItShows) {
    Resume(6, 1);
    struct Case {
        // The feathers the retriggering spin leaves: the same rows (2) or one more (3).
        std::int32_t bonus;
        bool tip;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE("a retrigger leaving " + std::to_string(c.bonus) + " feathers");
        const int added = Count("SpinFreeAddEffect");
        const std::int32_t bonus = c.bonus;
        script.push_back([bonus](ProtoMessage::SpinResp& reply) {
            reply.element = Window(3);
            reply.element[0] = reply.element[6] = reply.element[12] = Rules::ScatterSymbol;
            reply.free_spin_num = 8;
            reply.bonus = bonus;
        });
        LandQueued();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") > added; }, 10.0f));
        EXPECT_EQ(vozud->SpinFreeAddEffect_Rect->activeSelf(), c.tip);
        // The bottom bar has shown the added count.
        Dispatcher::Dispatch("SpinFreeAddEffectEnd");
        if (c.tip) {
            EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "RowsAddedTip", 1.5f));
            ASSERT_TRUE(StepUntil([&] { return !vozud->SpinFreeAddEffect_Rect->activeSelf(); }, 2.0f));
        }
    }
    // The free spins go on, the next one on the grown rows.
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = Window(4); });
    LandQueued();
    EXPECT_EQ(Rows(), std::vector<std::int32_t>(5, 4));
}

TEST_F(VozudIzAriviTest, AResumedSeriesShowsItsStartAtOnceAndThePendingPickOpensAfterIt) {
    room->deduzeze_jackpot_result = std::make_shared<ProtoMessage::DeduzezeJackpotResult>();
    room->deduzeze_jackpot_result->types = {3, 1, 3, 3};
    room->deduzeze_jackpot_result->selected = {4};
    Resume(5, 4);
    EXPECT_EQ(Rows(), std::vector<std::int32_t>(5, 4));
    ASSERT_TRUE(vozud->PickFlow.IsPending());
    // The pick holds the free spins: none is asked for while it waits.
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "JackpotResult", 3.0f));
    ASSERT_TRUE(vozud->PickPopup);
    EXPECT_TRUE(StepUntil([&] { return vozud->PickPopup->gameObject()->activeInHierarchy(); }, 10.0f))
        << "the pick opens once the series is under way";
}

TEST_F(VozudIzAriviTest, TheStripsMysterySymbolShowsTheThemeOfTheReplyBefore) {
    room->strip_info[0] = UniformSet(Rules::MysterySymbol);
    room->rudev_intrusion_result = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    room->rudev_intrusion_result->first_theme = 7;
    BuildAndBet();
    const auto shown = [&](int reel) {
        std::set<std::int32_t> ids;
        for (const auto& cell : machine->Grid().CurReelSymbolListDic.at(reel)) ids.insert(cell->CurSymbolData->Id);
        return ids;
    };
    // Before any spin the room's theme shows.
    EXPECT_EQ(shown(1), std::set<std::int32_t>{7});
    struct Case {
        // The theme the spin's reply announces (0: none), and the one its reels show while they run.
        std::int32_t announced, running;
    };
    const Case cases[] = {{9, 7}, {0, 9}, {3, 9}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a spin announcing " + std::to_string(c.announced));
        const std::int32_t announced = c.announced;
        script.push_back([announced](ProtoMessage::SpinResp& reply) {
            reply.element = Window(3);
            if (announced > 0) {
                reply.rudev_intrusion_result = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
                reply.rudev_intrusion_result->first_theme = announced;
            }
        });
        Dispatcher::Dispatch("Spin");
        for (int i = 0; i < 2; ++i) Step();
        // The cells above the window already show the spin's theme.
        const float top = machine->Grid().CurSlotReelPosList.at(3).y + machine->Grid().SymbolHeight() * 3.0f;
        for (const auto& cell : machine->Grid().CurReelSymbolListDic.at(3)) {
            if (machine->Grid().CellY(cell.get()) >= top) {
                EXPECT_EQ(cell->CurSymbolData->Id, c.running);
            }
        }
        LandQueued();
        EXPECT_EQ(machine->Grid().CurReelSymbolResultDataExtraDic.at(0).back()->Id, c.running)
            << "the window above the rows";
    }
}

TEST_F(VozudIzAriviTest, AWaysWinShowsItsPayTheWaysAndTheTotal) {
    BuildAndBet();
    // Symbol 7 on reel 0 twice, reel 1 once, reel 2 three times and not on reel 3: 3 reels, 6 ways, each listed by
    // its number (the row from the top on reel r counts 3^r).
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {7, 7, 7, 1, 2, 7, 2, 7, 3, 4, 3, 4, 7, 5, 6};
        for (const int way : {0, 1, 9, 10, 18, 19}) reply.line_pay.push_back(slottest::Pay(way, 7, 31));
        reply.win_sum = 372;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 5.0f));
    // 31 units at the multiplier 2 (bet 100 over the base bet 50).
    EXPECT_EQ(LineTips().back(), "line:3:62 (x6) = 372");
}

// The front frame's height and every reel's base, and the cells at rest stacked from the base up.
struct Layout {
    float frameY;
    float baseY;
};

TEST_F(VozudIzAriviTest, EachSeriesLaysTheFrameAndTheReelsOutAndStacksTheCellsAtRestAgain) {
    const auto expectLayout = [&](const Layout& expected) {
        const auto* frame = vozud->Frame->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(frame->anchoredPosition.y, expected.frameY);
        for (int reel = 0; reel < 5; ++reel) {
            SCOPED_TRACE("reel " + std::to_string(reel));
            EXPECT_FLOAT_EQ(machine->Grid().CurSlotReelPosList.at(reel).y, expected.baseY);
            // The cells from the base up (those scrolled below it stay where they are) sit one cell height apart.
            std::vector<float> heights;
            for (const auto& cell : machine->Grid().CurReelSymbolListDic.at(reel)) {
                const float y = machine->Grid().CellY(cell.get());
                if (y >= expected.baseY - Machine::RestackMargin) heights.push_back(y);
            }
            ASSERT_GE(heights.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(heights[i], expected.baseY + machine->Grid().SymbolHeight() * static_cast<float>(i));
        }
    };
    room->left_free_spin_number = 1;
    room->already_free_spin_number = 2;
    scene.startShows = true;
    BuildAndBet();
    // At the build the normal layout, the cells where the definition's base put them.
    expectLayout({Machine::Frame_Y_Normal, Machine::Symbol_Y_Normal});
    ASSERT_TRUE(StepUntil([&] { return scene.FrameOf("free:start") >= 0; }, 5.0f));
    Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 5.0f));
    expectLayout({Machine::Frame_Y_Freespin, Machine::Symbol_Y_Freespin});
    // The free spin lands on the free-spin base, and the end of the series lays the normal frame out again.
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = Window(3); });
    LandQueued();
    EXPECT_FLOAT_EQ(machine->Grid().CellY(machine->Grid().ShownCell(2, 0)), Machine::Symbol_Y_Freespin);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 60.0f));
    expectLayout({Machine::Frame_Y_Normal, Machine::Symbol_Y_Normal});
}

struct AnticipationCase {
    const char* sentence;
    bool freeSpins;
    std::int32_t feathers;
    // The frame expected over reel 3: "ScaterReelEffect" or "Rows<n>".
    const char* frame;
};

class VozudIzAriviAnticipationTest : public VozudIzAriviTest, public ::testing::WithParamInterface<AnticipationCase> {};

TEST_P(VozudIzAriviAnticipationTest, TheFrameOverTheNextReelIsTheOneOfTheRowsShown) {
    const AnticipationCase& c = GetParam();
    if (c.freeSpins) {
        Resume(4, c.feathers);
    } else {
        BuildAndBet();
    }
    const int rows = c.freeSpins ? Rules::RowsFor(c.feathers) : Rules::MinRows;
    // Scatters on the first two reels: the third reel's stop is anticipated.
    script.push_back([rows](ProtoMessage::SpinResp& reply) {
        reply.element = Window(rows);
        reply.element[0] = reply.element[1] = Rules::ScatterSymbol;
    });
    if (!c.freeSpins) Dispatcher::Dispatch("Spin");
    std::set<std::string> shown;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (vozud->ScaterReelEffect_Normal->activeSelf()) shown.insert("ScaterReelEffect");
            for (const auto& frame : vozud->ScaterReelEffect_Freespin)
                if (frame->activeSelf()) shown.insert(frame->name());
            return machine->Grid().IsReelStopEffectComplete && machine->SpinRecord()->IsSpinningEnd;
        },
        20.0f));
    EXPECT_EQ(shown, std::set<std::string>{c.frame});
    EXPECT_EQ(vozud->ScaterReelEffect_N->name(), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VozudIzAriviAnticipationTest,
    ::testing::Values(AnticipationCase{"the base game", false, 0, "ScaterReelEffect"},
                      AnticipationCase{"free spins of three rows", true, 0, "Rows3"},
                      AnticipationCase{"free spins of five rows", true, 6, "Rows5"},
                      AnticipationCase{"free spins of eight rows", true, 15, "Rows8"}),
    [](const auto& info) {
        std::string name = info.param.sentence;
        std::erase(name, ' ');
        return name;
    });

TEST_F(VozudIzAriviTest, AFeatherKeepsItsLandingEffectWhileTheWinsCycle) {
    // The bundle's feather landing effect.
    auto* effects = engine::GameObject::Create("Effects");
    auto* holder = effects->AddComponent<ABSlotEffectPrefab>();
    auto* landing = engine::GameObject::Create(Machine::LandingEffect, effects);
    auto* skeleton = landing->AddComponent<skeleton::SkeletonGraphic>();
    skeleton->animations = "animation:2";
    landing->AddComponent<SymbolEffectController>()->EffectList.emplace_back(skeleton);
    landing->SetActive(false);
    holder->SymbolPrefabs.emplace_back(landing);
    BuildAndBet();
    // Two paying symbols, so that the wins cycle, and a feather on the last reel's top row.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {7, 8, 1, 2, 15, 7, 8, 3, 4, 5, 7, 8, 6, 9, 10};
        reply.line_pay.push_back(slottest::Pay(0, 7, 5));
        reply.line_pay.push_back(slottest::Pay(0, 8, 5));
        reply.win_sum = 20;
    });
    Land();
    SymbolController* feather = machine->Grid().ShownCell(4, 2);
    ASSERT_NE(feather, nullptr);
    ASSERT_EQ(feather->CurSymbolData->Id, Rules::FeatherSymbol);
    // Both groups shown and the first again: the win animations were reset three times.
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() >= 3; }, 20.0f));
    EXPECT_NE(feather->SymbolEffectOnce, nullptr) << "the feather still shows its landing effect";
    engine::Object::Destroy(effects);
}

TEST_F(VozudIzAriviTest, AWildOnAReelButTheLastFliesOnACurveIntoTheBowl) {
    slottest::ShownLines lines;
    BuildAndBet();
    // Every frame, the copy on its way (in the tip container, else on the machine): where it started, how far it
    // left the straight line to the bowl (the curve bows outwards), how close it came and how long it lived.
    struct Watch {
        int frames = 0;
        bool started = false;
        engine::Vector3 start;
        float bowed = 0.0f, closest = 1e9f, scale = 1.0f;
    } watch;
    const engine::Vector3 bowl = vozud->Bowl.BowlEffect->transform()->position();
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<slottest::EachFrame>();
    watcher->Run = [&] {
        engine::Transform* flight = nullptr;
        for (engine::GameObject* layer : {machine->TipContainer.get(), machine->gameObject()}) {
            if (layer != nullptr && flight == nullptr) flight = layer->transform()->Find("flyEffect");
        }
        if (flight == nullptr) return;
        const engine::Vector3 at = flight->position();
        if (!watch.started) watch.start = at;
        watch.started = true;
        ++watch.frames;
        const float chordX = bowl.x - watch.start.x, chordY = bowl.y - watch.start.y;
        const float chord = std::hypot(chordX, chordY);
        if (chord > 0.0f)
            watch.bowed = std::max(watch.bowed, std::abs(chordX * (at.y - watch.start.y) - chordY * (at.x - watch.start.x)) / chord);
        watch.closest = std::min(watch.closest, std::hypot(at.x - bowl.x, at.y - bowl.y));
        watch.scale = flight->localScale().x;
    };
    // A wild on reel 1's top row, one on reel 2's middle row and one on the last reel.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window(3);
        reply.element[0] = reply.element[6] = reply.element[4] = Rules::WildSymbol;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return watch.started && watch.closest < 1.0f; }, 3.0f));
    for (int i = 0; i < 45; ++i) Step();
    std::vector<std::string> flights;
    for (const auto& line : lines.shown)
        if (line.rfind(Machine::ShownWildFlight, 0) == 0) flights.push_back(line);
    const std::string at = std::string(Machine::ShownWildFlight) + ": reel ";
    EXPECT_EQ(flights, (std::vector<std::string>{at + "1 row 1", at + "2 row 2"})) << "the last reel's wild stays";
    EXPECT_GT(watch.bowed, 5.0f);
    EXPECT_LT(watch.closest, 1.0f) << "it reaches the bowl";
    EXPECT_NEAR(watch.scale, Machine::WildShrinkScale, 0.01f) << "shrunk on the way";
    EXPECT_LE(watch.frames, static_cast<int>((Machine::FlightMaxSeconds + Machine::FlightEndWait) * 45.0f) + 2);
    // The watch ends with the test, before the machine goes.
    watcher->Run = nullptr;
    engine::Object::Destroy(watcher->gameObject());
}

TEST_F(VozudIzAriviTest, AWaysWinCountsItsWaysOnTheCellsThoughTheServerListsFewer) {
    BuildAndBet();
    // Symbol 7 twice on reel 0, with the wild once on reel 1 and three times 7 on reel 2: 6 ways; the server
    // listed only one of them.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {7, 13, 7, 1, 2, 7, 2, 7, 3, 4, 3, 4, 7, 5, 6};
        reply.line_pay.push_back(slottest::Pay(0, 7, 31));
        reply.win_sum = 372;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 5.0f));
    EXPECT_EQ(LineTips().back(), "line:3:62 (x6) = 372");
}

TEST_F(VozudIzAriviTest, AStripStartListOfAnotherLengthLeavesTheWindowUnreadAndTheNextEntryRandom) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window(3);
        reply.strip_start_indexes = {4, 5, 6};
    });
    Land();
    for (int reel = 0; reel < 5; ++reel) EXPECT_TRUE(machine->Grid().CurReelSymbolResultDataExtraDic.at(reel).empty());
    ASSERT_TRUE(ClientBase::SlotMachineData_N && ClientBase::SlotMachineData_N->LastResultindex);
    EXPECT_TRUE(ClientBase::SlotMachineData_N->LastResultindex->empty());
    // The spin still shows its result and the next one plays.
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic.at(0).size(), 3u);
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = Window(3); });
    Land();
}

class VozudIzAriviServerTest : public picktest::PickMachineServerTest {
protected:
    static constexpr int kCode = 64;
    static constexpr std::int64_t kBet = 100;
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(kSeed);
        ASSERT_NO_FATAL_FAILURE(DressShipped(kCode, "daiji|"));
    }
    // The seed wins a pick and a free-spin series whose rows grow within the two hundred spins.
    static constexpr std::uint64_t kSeed = 2;
};

TEST_F(VozudIzAriviServerTest, TwoHundredSpinsWithTheirPicksAndGrownFreeSpinsAddUp) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_ChipsUpdate"});
    Enter(kCode, kBet, 25);
    ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    int tallest = 0;
    const int picks = PlaysSpinsWithTheirPicks(200, kBet, Pick().PickFlow, Machine::PickItems,
                                               [&](const Played& played, bool) {
                                                   // The reels deal the rows the server played.
                                                   const int rows = static_cast<int>(played.Spin->element.size()) / 5;
                                                   EXPECT_EQ(machine->Grid().RowCount(0), rows);
                                                   tallest = std::max(tallest, rows);
                                               });
    EXPECT_GE(picks, 1);
    EXPECT_GT(tallest, 3) << "a free-spin series grew its rows";
}

}  // namespace
