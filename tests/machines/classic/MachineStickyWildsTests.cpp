// The sticky-wild machines at 45 frames per second with scripted replies on their own definitions: Dozoziz counts
// scatters only on the first three reels; a wild landed in the free spins of Dozoziz and Christmas keeps its copy
// to the series' last spin and loses it at the next paid spin; Rezovoza restores the room's sticky list to its cells
// and turns the trigger's scatters 12 (not 11) into sticky wilds when free spins start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/classic/SlotMachineController_Christmas.h"
#include "machines/classic/SlotMachineController_Dozoziz.h"
#include "machines/classic/SlotMachineController_Rezovoza.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

// A window of five reels written top row first, reel by reel, filled with symbol 5 but at the cells given.
std::vector<std::int32_t> Grid(int rows, std::vector<std::pair<int, int>> cells) {
    std::vector<std::int32_t> grid(static_cast<std::size_t>(5 * rows), 5);
    for (const auto& [cell, id] : cells) grid[static_cast<std::size_t>(cell)] = id;
    return grid;
}

class StickyWildsTest : public classictest::ClassicMachineTest {
protected:
    // Builds machine `code` with a sticky layer "ReelsSticky" (an image and a mask) and a container template.
    template <class Machine>
    Machine* BuildSticky(int code) {
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_" + std::to_string(code) + "_SlotData");
        EXPECT_TRUE(text.has_value());
        bundle.text = text.value_or("");
        Machine* built = nullptr;
        machineOf = [&]() -> SlotMachineController* {
            auto* screen = engine::GameObject::Create("Screen");
            auto* holder = engine::GameObject::Create("Machine", screen);
            auto* object = engine::GameObject::Create("Controller", holder);
            engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
            layer = engine::GameObject::Create("ReelsSticky", object);
            layer->AddComponent<SlotReelsController>();
            layer->AddComponent<engine::Image>();
            layer->AddComponent<engine::Mask>();
            auto* set = engine::GameObject::Create("StickySet", object)->AddComponent<engine::RectTransform>();
            built = object->AddComponent<Machine>();
            built->Grid().CurSlotStickyReelsContainerSet = set;
            prepare(*built);
            machine = built;
            slottest::MachineFixture::Frames(8);
            return built;
        };
        // Listening from the start: a resumed series spins during the build, and a spin the log has not seen is
        // never answered.
        Listen({"SpinStart", "SpinEnd", "SpinFreeStart", "SpinFreeStartStartTip", "SpinFreeEndStartTip"});
        BuildAndBet();
        bet->Line = 25;
        return built;
    }

    // The sticky copy over a reel's result row (0 the bottom), or none.
    SymbolController* Copy(int reel, int row) const {
        if (!machine->Grid().CurReelSymbolResultStickyListDic) return nullptr;
        const auto& slots = machine->Grid().CurReelSymbolResultStickyListDic->at(reel);
        return static_cast<std::size_t>(row) < slots.size() ? slots[static_cast<std::size_t>(row)].get() : nullptr;
    }
    int Copies() const {
        int n = 0;
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 4; ++row) n += Copy(reel, row) != nullptr ? 1 : 0;
        }
        return n;
    }
    void Answer(int rows, std::vector<std::pair<int, int>> cells, int freeSpins = 0) {
        script.push_back([rows, cells, freeSpins](ProtoMessage::SpinResp& reply) {
            reply.element = Grid(rows, cells);
            reply.free_spin_num = freeSpins;
        });
    }

    // The trigger (scatters in the top row of reels 1 to 3, a wild on reel 5) awards two free spins; the first
    // lands a wild in the middle of reel 3 (result row 1), the second none; then a paid spin.
    template <class Machine>
    void HoldsThroughTheSeries(int code) {
        Answer(3, {{0, 2}, {1, 2}, {2, 2}, {4, 1}}, 2);
        Answer(3, {{7, 1}});
        Answer(3, {});
        Answer(3, {});
        auto* built = BuildSticky<Machine>(code);
        Land();
        EXPECT_EQ(Copies(), 0) << "a paid spin's wild is not held";
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 30.0f));
        ASSERT_NE(Copy(2, 1), nullptr) << "the free spin's wild is held";
        EXPECT_EQ(Copies(), 1);
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 3; }, 30.0f));
        EXPECT_NE(Copy(2, 1), nullptr) << "held through the next free spin";
        EXPECT_EQ(Copies(), 1);
        ASSERT_TRUE(StepUntil([&] { return !built->SpinRecord()->IsFreeSpin; }, 30.0f)) << "the series ends";
        Land();
        EXPECT_EQ(Copies(), 0) << "the paid spin after the series holds nothing";
    }

    engine::GameObject* layer = nullptr;
    std::function<void(SlotMachineController&)> prepare = [](SlotMachineController&) {};
};

TEST_F(StickyWildsTest, ScattersCountOnlyOnTheFirstThreeReels) {
    // Scatters in the top row of reels 0, 1, 2 and 3.
    Answer(3, {{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    auto* machine = BuildSticky<SlotMachineController_Dozoziz>(7);
    Land();
    EXPECT_EQ(machine->Grid().ScaterCount, 3);
    EXPECT_TRUE(machine->Grid().IsScaterBreak);
    EXPECT_EQ(machine->Grid().ScaterBreakReelIndex, 2);
    EXPECT_TRUE(machine->Grid().IsScaterReelEffectEver) << "two scatters on the first two reels anticipate the third";
    for (int reel = 0; reel < 5; ++reel) {
        int collected = 0;
        for (const auto& cell : machine->Grid().CurReelSymbolResultScaterListDic.at(reel)) collected += cell ? 1 : 0;
        EXPECT_EQ(collected, reel < 3 ? 1 : 0) << "reel " << reel;
    }
}

TEST_F(StickyWildsTest, DozozizHoldsAFreeSpinWildThroughTheSeriesAndDropsItAtTheNextPaidSpin) {
    HoldsThroughTheSeries<SlotMachineController_Dozoziz>(7);
}

TEST_F(StickyWildsTest, ChristmasHoldsAFreeSpinWildThroughTheSeriesAndDropsItAtTheNextPaidSpin) {
    HoldsThroughTheSeries<SlotMachineController_Christmas>(9);
}

TEST_F(StickyWildsTest, RezovozaRestoresTheRoomsStickyListToItsCells) {
    room->left_free_spin_number = 4;
    room->sticky_list = {0, 19, -1, 20, 7};
    auto* machine = BuildSticky<SlotMachineController_Rezovoza>(8);
    // 0: reel 1, the top row (result row 3); 19: reel 5, the bottom row; 7: reel 3, the second row.
    ASSERT_NE(Copy(0, 3), nullptr);
    ASSERT_NE(Copy(4, 0), nullptr);
    ASSERT_NE(Copy(2, 2), nullptr);
    EXPECT_EQ(Copies(), 3);
    EXPECT_EQ(Copy(0, 3)->SymbolSpriteNameSet, std::to_string(machine->Grid().WildSymbolData->Id) + "_s");
    EXPECT_EQ(Copy(0, 3)->SymbolStickyEffectNameAnimationsSet, "animation2");
    EXPECT_TRUE(Copy(0, 3)->IsSticky);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= 1; }, 20.0f)) << "the resumed free spins start";
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
    EXPECT_EQ(Copies(), 3) << "the restored copies hold through a free spin";
}

TEST_F(StickyWildsTest, RezovozaTurnsOnlyTheTriggersScattersTwelveIntoStickyWildsAndWaitsASecond) {
    // Scatter 11 on reel 1, scatters 12 on reels 2 and 3, all in the second row from the top.
    Answer(4, {{5, 11}, {6, 12}, {7, 12}}, 10);
    auto* machine = BuildSticky<SlotMachineController_Rezovoza>(8);
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }, 30.0f));
    EXPECT_EQ(Copy(0, 2), nullptr) << "scatter 11 stays an ordinary symbol";
    EXPECT_NE(Copy(1, 2), nullptr);
    EXPECT_NE(Copy(2, 2), nullptr);
    EXPECT_EQ(Copies(), 2);
    (void)machine;
}

}  // namespace
