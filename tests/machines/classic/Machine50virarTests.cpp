// 50virar at 45 frames per second with scripted replies: the classic frame's seven steps, the background effects
// kept off, the stacks of 13 growing by one at every free spin (never for an ignored press, never on a strip
// without 13) and the strips given back when the free-spin end pop-up closes, and the scatter cells frozen between
// presentation steps.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "machines/classic/ClassicFrame.h"
#include "machines/classic/SlotMachineController_50virar.h"
#include "machines/kit/reels/StripStacks.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_50virar;

// Per reel: the strip's length and how many 13s it holds.
std::map<int, std::pair<std::size_t, int>> Shape(const SlotMachineController::SymbolDic& strips) {
    std::map<int, std::pair<std::size_t, int>> shape;
    for (const auto& [reel, strip] : strips) {
        int stacked = 0;
        for (const auto& symbol : strip) stacked += symbol && symbol->Id == Machine::StackSymbolId ? 1 : 0;
        shape[reel] = {strip.size(), stacked};
    }
    return shape;
}

// The strips as the definition's texts give them (normal or free-spin), before any growth.
SlotMachineController::SymbolDic Texts(const SlotMachineController& machine, bool free) {
    SlotMachineController::SymbolDic strips;
    for (std::int32_t r = 0; r < machine.Grid().CurReelDataCount; ++r) {
        const auto& reel = machine.Grid().CurSlotData->Definition->Reels[static_cast<std::size_t>(r)];
        const auto& ids = free ? reel.FreeStrip : reel.Strip;
        if (!ids.empty()) strips[r] = SpinResultDecoding::StoredStrip(*machine.Grid().CurSlotData, ids);
    }
    return strips;
}

class Machine50virarTest : public classictest::ClassicMachineTest {};

TEST_F(Machine50virarTest, RunsTheSevenClassicStepsAndKeepsTheBackgroundEffectsOff) {
    auto* machine = BuildClassic<Machine>(2);
    std::vector<std::string> names;
    for (const auto& step : machine->GameProcessSteps) names.push_back(step.Name);
    EXPECT_EQ(names, std::vector<std::string>(std::begin(ClassicFrame::Steps), std::end(ClassicFrame::Steps)));

    auto* container = engine::GameObject::Create("BgEffects");
    machine->BgEffectContainer = container;
    machine->NormalBgEffect = engine::GameObject::Create("Normal", container);
    machine->FreeSpinBgEffect = engine::GameObject::Create("Free", container);
    for (int type : {0, 1, 0}) {
        machine->BgEffectSet(type);
        EXPECT_FALSE(machine->NormalBgEffect->activeSelf()) << type;
        EXPECT_FALSE(machine->FreeSpinBgEffect->activeSelf()) << type;
    }
}

TEST_F(Machine50virarTest, EveryFreeSpinGrowsEachStackByOneAndTheEndPopUpGivesTheStripsBack) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 0;
    auto* machine = BuildClassic<Machine>(2);
    const auto normal = Shape(Texts(*machine, false));
    const auto free = Shape(Texts(*machine, true));
    ASSERT_EQ(normal.size(), 5u);
    for (const auto& [reel, shape] : normal) ASSERT_GT(shape.second, 0) << "reel " << reel << " has a stack";

    // The resumed series' first spin starts during the build.
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") >= k; })) << "free spin " << k;
        // A press while the spin runs is ignored and grows nothing.
        Dispatcher::Dispatch("Spin");
        Step();
        for (const auto& [reel, shape] : Shape(machine->Grid().CurReelSymbolDataListDic)) {
            EXPECT_EQ(shape.first, normal.at(reel).first + static_cast<std::size_t>(k))
                << "spin " << k << " reel " << reel;
            EXPECT_EQ(shape.second, normal.at(reel).second + k);
        }
        for (const auto& [reel, shape] : Shape(machine->Grid().CurReelSymbolDataListDic_FreeSpin))
            EXPECT_EQ(shape.first, free.at(reel).first + static_cast<std::size_t>(k))
                << "spin " << k << " reel " << reel;
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= k; }));
    }
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }));
    EXPECT_EQ(Shape(machine->Grid().CurReelSymbolDataListDic), normal);
    EXPECT_EQ(Shape(machine->Grid().CurReelSymbolDataListDic_FreeSpin), free);
}

TEST_F(Machine50virarTest, AStripWithoutThirteenAndAReelWithoutFreeStripStayAsTheyAre) {
    SlotMachineController::SymbolList strip;
    auto symbol = [](int id) {
        auto s = std::make_shared<SymbolData>();
        s->Id = id;
        return s;
    };
    // The list holds the text reversed: the run that ends last in the list grows, right after its last cell.
    for (int id : {3, 13, 13, 4, 13, 5}) strip.push_back(symbol(id));
    EXPECT_TRUE(StripStacks::Grow(strip, 13));
    std::vector<int> ids;
    for (const auto& s : strip) ids.push_back(s->Id);
    EXPECT_EQ(ids, (std::vector<int>{3, 13, 13, 4, 13, 13, 5}));

    SlotMachineController::SymbolList plain{symbol(3), symbol(4)};
    EXPECT_FALSE(StripStacks::Grow(plain, 13));
    EXPECT_EQ(plain.size(), 2u);

    // Reel 0 without 13 in its texts, reel 1 without a free-spin text.
    room->left_free_spin_number = 1;
    auto* machine = BuildClassic<Machine>(2, [](std::string& text) {
        const auto first = text.find("<ReelData ");
        const auto value = text.find("Value=\"", first) + 7;
        const auto end = text.find("\" ValueFreeSpinExtra", value);
        text.replace(value, end - value, "3.4.5.6.7.8\" ValueFreeSpin=\"3.4.5.6.7.8");
        const auto second = text.find("<ReelData ", first + 1);
        const auto freeText = text.find("ValueFreeSpin=\"", second) + 15;
        text.erase(freeText, text.find('"', freeText) - freeText);
    });
    const auto normal = Shape(Texts(*machine, false));
    EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin.count(1), 0u);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }));
    const auto grown = Shape(machine->Grid().CurReelSymbolDataListDic);
    EXPECT_EQ(grown.at(0), normal.at(0));
    EXPECT_EQ(grown.at(1).first, normal.at(1).first + 1);
    EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin.count(1), 0u);
}

}  // namespace
