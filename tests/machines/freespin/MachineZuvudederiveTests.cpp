// Zuvudederive (machine 31) on its shipped definition and scripted replies at 45 frames per second: a trigger's
// choice of type 1 (the choice sent, the counts doubled, the definition's rows) and of type 2 (the choice sent,
// five reels of four rows on the third strips, and back at the end); the resumed runs of each type (nothing sent
// for a known type); the gold scatter rule on the first reel; and the win groups' keys and texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/freespin/SlotMachineController_Zuvudederive.h"
#include "platform/engine/resources/Resources.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_Zuvudederive;
using slottest::Pay;

// A window of `rows` rows, top row first, whose first `scatters` cells hold the scatter and the others plain
// symbols in an order that pays nothing listed.
std::vector<std::int32_t> Window(int rows, int scatters) {
    std::vector<std::int32_t> ids;
    for (int cell = 0; cell < 5 * rows; ++cell) ids.push_back(cell < scatters ? Machine::ScatterId : 1 + cell % 10);
    return ids;
}

class ZuvudederiveTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        ServiceSlot<ISlotMachineStage>::Install(&dialogs);
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_31_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        machineOf = [this] {
            auto* built = Build<Machine>();
            built->SendChoice = [this](std::int32_t type) { sent.push_back(type); };
            return built;
        };
    }

    Machine& Whales() { return *dynamic_cast<Machine*>(machine); }
    SpinEventData& Record() { return *machine->SpinRecord(); }
    TipFreeSpinStartStart* Dialog(const engine::Ref<engine::GameObject>& tip) {
        return tip ? tip->GetComponent<TipFreeSpinStartStart>() : nullptr;
    }
    bool Open(const engine::Ref<engine::GameObject>& tip) { return tip && tip->activeInHierarchy(); }

    static slottest::ReplyEdit Reply(std::vector<std::int32_t> grid, std::int32_t freeSpins = 0,
                                     std::vector<std::shared_ptr<ProtoMessage::LinePay>> pays = {}) {
        return [=](ProtoMessage::SpinResp& r) {
            r.element = grid;
            r.free_spin_num = freeSpins;
            r.line_pay = pays;
        };
    }

    // A base spin winning 8 free spins, then the choice pop-up's button of `type`.
    void TriggerAndChoose(std::int32_t type) {
        script.push_back(Reply(Window(3, 3), 8));
        Land();
        ASSERT_TRUE(StepUntil([&] {
            auto* dialog = Dialog(Whales().FreeSpinStartStartSpecialTip);
            return Open(Whales().FreeSpinStartStartSpecialTip) && dialog->IsEnableSelect;
        }));
        EXPECT_EQ(machine->FreeSpinStartStartTip, Whales().FreeSpinStartStartSpecialTip);
        EXPECT_FALSE(Whales().IsFreeSpining) << "the free-spin mode starts at the pop-up's close";
        Dialog(Whales().FreeSpinStartStartSpecialTip)->TypeSelectBtns[static_cast<std::size_t>(type - 1)]->Press();
        Step();
        ASSERT_TRUE(Whales().IsFreeSpining);
    }

    void ExpectLayout(std::int32_t rows, float pitch) {
        EXPECT_EQ(Whales().Counts, (std::vector<std::int32_t>(5, rows)));
        EXPECT_EQ(machine->Grid().RowCounts(), (std::vector<std::int32_t>(5, rows)));
        EXPECT_FLOAT_EQ(machine->Grid().SymbolHeight(), pitch);
        EXPECT_EQ(machine->Grid().CurReelSymbolResultScaterListDic.at(0).size(), static_cast<std::size_t>(rows));
    }

    // What the win-line tip showed, in order.
    std::vector<std::string> Tips() const {
        std::vector<std::string> tips;
        for (const auto& entry : dialogs.log)
            if (entry.rfind("line:", 0) == 0 && entry != "line:over") tips.push_back(entry);
        return tips;
    }

    slottest::DialogStage dialogs;
    std::vector<std::int32_t> sent;
};

TEST_F(ZuvudederiveTest, Type1SendsTheChoiceAndDoublesTheCountOnTheDefinitionsRows) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(TriggerAndChoose(1));
    EXPECT_EQ(sent, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Record().FreeSpinCount, 16);
    EXPECT_EQ(Record().FreeSpinCountSum, 16);
    EXPECT_EQ(Record().InFreeSpinType, 1);
    EXPECT_EQ(Record().FreeSpinType, 1) << "kept for the first free spin's request";
    ExpectLayout(3, 170.0f);
    EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin, Whales().CurReelSymbolDataListDic_FreeSpin_1);
    // The first free spin deals three rows.
    script.push_back(Reply(Window(3, 0)));
    LandQueued();
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic.at(4).size(), 3u);
    EXPECT_EQ(Record().FreeSpinType, 0) << "the request carried it";
}

TEST_F(ZuvudederiveTest, Type2SwitchesToFiveReelsOfFourRowsAndBackAtTheEnd) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(TriggerAndChoose(2));
    EXPECT_EQ(sent, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Record().FreeSpinCount, 8) << "as awarded";
    EXPECT_EQ(Record().InFreeSpinType, 2);
    ExpectLayout(4, 130.0f);
    EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin, Whales().CurReelSymbolDataListDic_FreeSpin_2);
    EXPECT_NE(Whales().CurReelSymbolDataListDic_FreeSpin_2, Whales().CurReelSymbolDataListDic_FreeSpin_1);
    EXPECT_EQ(machine->Grid().CurSlotReelPosList.at(0).x, -364.0f);
    EXPECT_EQ(machine->Grid().CurSlotReelPosList.at(0).y, -194.0f);
    EXPECT_FLOAT_EQ(Whales().SymbolScale.x, 130.0f / 170.0f);

    // A super free spin: 20 elements fill four rows, and way 1023 (every reel's bottom row) fits them.
    script.push_back(Reply(Window(4, 0), 0, {Pay(1023, 1, 100), Pay(1024, 1, 100)}));
    LandQueued();
    for (int reel = 0; reel < 5; ++reel) {
        const auto& cells = machine->Grid().CurReelSymbolResultDataListDic.at(reel);
        ASSERT_EQ(cells.size(), 4u);
        EXPECT_EQ(cells.back()->Id, 1 + reel % 10) << "the first five elements are the top row";
        // Cells bound in the new layout take its scale.
        EXPECT_FLOAT_EQ(machine->Grid().CurReelSymbolResultListDic.at(reel).front()->transform()->localScale().x,
                        130.0f / 170.0f);
    }
    ASSERT_NE(machine->Grid().CurLineRewardDataDic.FindNumber(1023), nullptr);
    EXPECT_EQ(*(*machine->Grid().CurLineRewardDataDic.FindNumber(1023))->IndexList, (std::vector<std::int32_t>(5, 0)));
    EXPECT_EQ(machine->Grid().CurLineRewardDataDic.FindNumber(1024), nullptr) << "beyond the layout's ways";

    // The run plays out; the end pop-up's close brings the definition's layout back.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 90.0f));
    ExpectLayout(3, 170.0f);
    EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin, Whales().CurReelSymbolDataListDic_FreeSpin_1);
    EXPECT_TRUE(Whales().IsFreeSpining) << "until the next spin starts";
    script.push_back(Reply(Window(3, 0)));
    Land();
    EXPECT_FALSE(Whales().IsFreeSpining);
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic.at(2).size(), 3u);
    EXPECT_EQ(sent.size(), 1u) << "one choice for the run";
}

struct ResumeCase {
    const char* says;
    std::int32_t mode;
    bool special;  // the choice pop-up opens (else the base pop-up)
    std::int32_t rows;
};

class ZuvudederiveResumeTest : public ZuvudederiveTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ZuvudederiveResumeTest, AResumedRunOfAKnownTypeSendsNothingAndTakesItsLayout) {
    const ResumeCase& c = GetParam();
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 3;
    room->feature_mode = c.mode;
    BuildAndBet();
    if (c.special) {
        const auto& tip = Whales().FreeSpinStartStartSpecialTip;
        ASSERT_TRUE(StepUntil([&] { return Open(tip); }, 5.0f));
        EXPECT_EQ(machine->FreeSpinStartStartTip, tip);
        EXPECT_FALSE(Dialog(tip)->IsEnableSelect) << "the pop-up picks the type by itself";
    }
    ASSERT_TRUE(StepUntil(
        [&] {
            // The base pop-up's OK, when the scene has one.
            if (!c.special && Open(machine->FreeSpinStartStartTip)) Dialog(machine->FreeSpinStartStartTip)->OnOk();
            return Whales().IsFreeSpining;
        },
        10.0f));
    EXPECT_FALSE(!c.special && Open(Whales().FreeSpinStartStartSpecialTip));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Record().InFreeSpinType, c.mode);
    EXPECT_EQ(Record().FreeSpinType, 0);
    EXPECT_EQ(Record().FreeSpinCountSum, 8) << "nothing doubled";
    ExpectLayout(c.rows, c.rows == 4 ? 130.0f : 170.0f);
}

INSTANTIATE_TEST_SUITE_P(Types, ZuvudederiveResumeTest,
                         ::testing::Values(ResumeCase{"super free spins", 2, true, 4},
                                           ResumeCase{"doubled free spins", 1, false, 3}));

TEST_F(ZuvudederiveTest, ARunResumedWithoutATypeAsksAndSendsThePick) {
    room->left_free_spin_number = 8;
    room->feature_mode = 0;
    BuildAndBet();
    ASSERT_TRUE(StepUntil([&] {
        return Open(Whales().FreeSpinStartStartSpecialTip) && Dialog(Whales().FreeSpinStartStartSpecialTip)->IsEnableSelect;
    }, 5.0f));
    Dialog(Whales().FreeSpinStartStartSpecialTip)->TypeSelectBtns[0]->Press();
    Step();
    EXPECT_EQ(sent, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Record().FreeSpinCount, 16);
}

class ZuvudederiveGoldTest : public ZuvudederiveTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(ZuvudederiveGoldTest, FirstReelScattersThatScrollPastShowGoldAtTheRoomsPercentage) {
    const std::int32_t percent = GetParam();
    // Every strip all scatters: what the fill places shows whether it turned gold.
    for (int set = 0; set < 2; ++set) {
        auto info = std::make_shared<ProtoMessage::StripInfo>();
        for (int reel = 0; reel < 5; ++reel) info->strip.push_back("11.11.11.11.11.11");
        room->strip_info.push_back(info);
    }
    room->whales_gold_probability = percent;
    room->whales_free_spin_gold_probability = 100 - percent;
    BuildAndBet();
    EXPECT_EQ(Whales().GoldProb, percent);
    int cells = 0;
    for (int reel = 0; reel < 5; ++reel) {
        const std::int32_t shows = reel == 0 && percent == 100 ? Machine::GoldScatterId : Machine::ScatterId;
        for (const auto& cell : machine->Grid().CurReelSymbolListDic.at(reel)) {
            if (cell == nullptr || !cell->CurSymbolData) continue;
            EXPECT_EQ(cell->CurSymbolData->Id, shows) << "reel " << reel;
            ++cells;
        }
    }
    EXPECT_GT(cells, 0);
}

INSTANTIATE_TEST_SUITE_P(Percent, ZuvudederiveGoldTest, ::testing::Values(0, 100));

TEST_F(ZuvudederiveTest, WinGroupsAreKeyedByTheirWildsAndShowThePayMultiple) {
    BuildAndBet();
    // Top row: 5 5 13 7 8; middle: 5 5 5 9 10; bottom: 3 4 6 7 8. Way numbers count rows from the top, reel 0
    // lowest: way 0 is the top row (5 5 wild), way 3 reel 1's middle row (5 5 wild), way 9 reel 2's (5 5 5).
    const std::vector<std::int32_t> grid = {5, 5, 13, 7, 8, 5, 5, 5, 9, 10, 3, 4, 6, 7, 8};
    script.push_back(Reply(grid, 0, {Pay(0, 5, 120), Pay(3, 5, 120), Pay(9, 5, 40)}));
    Land();
    ASSERT_TRUE(StepUntil([&] { return Tips().size() >= 2; }, 10.0f));
    EXPECT_EQ(machine->Grid().CurLineGroupKeyList, (std::vector<std::string>{"5__wild", "5_"}));
    const std::int64_t b = Record().BetMultiplier;
    // Table pay 40 for three 5s: the wild group's pays are 3 times it, over its two ways.
    EXPECT_EQ(Tips()[0], "line:3:" + std::to_string(40 * b) + " (x3) (x2) = " + std::to_string(240 * b));
    EXPECT_EQ(Tips()[1], "line:3:" + std::to_string(40 * b));
}

}  // namespace
