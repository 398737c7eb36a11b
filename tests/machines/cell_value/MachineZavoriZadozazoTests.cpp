// ZavoriZadozazo at 45 frames per second with scripted replies on its own definition: the wilds' values and reel
// 5's marks as the reply lists them, a line of five ending on a mark collecting its wilds (Mini: the line's mini
// pool) in its win text, the record kept for the next entry, and a grand jackpot line presented before the
// ordinary groups with its coins rolled on as its pop-up closes while "Spin" waits.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/cell_value/SlotMachineController_ZavoriZadozazo.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/LineJackpotTestSupport.h"

namespace {

using Machine = SlotMachineController_ZavoriZadozazo;
using Rules = slotdef::Rules_ZavoriZadozazo;

using linejackpottest::Jackpot;
using linejackpottest::Pay;

// The middle row (line 1, index 0) shows a wild, three 1s and a wild; the top row 2s on four reels.
void MiddleRowOfFive(ProtoMessage::SpinResp& reply) {
    reply.element = {2, 2, 2, 2, 3, 12, 1, 1, 1, 12, 4, 5, 6, 7, 8};
    reply.sticky_list.assign(15, 0);
    reply.sticky_list[5] = 250;
    reply.sticky_list[9] = Rules::MiniValue;
}

// Line 1 (the middle row) of five ends on a mark and collects its wilds; line 2 is a line of four.
void CollectingLine(ProtoMessage::SpinResp& reply) {
    MiddleRowOfFive(reply);
    reply.line_pay = {Pay(1, 50, 0), Pay(2, 20, 1)};
    reply.fire_indexes = {9};
    reply.win_sum = 50 + 20 + 250;
}

// Keeps the texts shown at one place.
class ShownTexts final : public engine::IScreenListener {
public:
    explicit ShownTexts(std::string where) : where_(std::move(where)) { engine::ScreenListener::Install(this); }
    ~ShownTexts() override { engine::ScreenListener::Uninstall(this); }
    void Shown(std::string_view where, std::string_view text) override {
        if (where == where_) texts.emplace_back(text);
    }
    std::vector<std::string> texts;

private:
    std::string where_;
};

using MachineZavoriZadozazoTest = linejackpottest::LineJackpotMachineTest<Machine, 62>;

TEST_F(MachineZavoriZadozazoTest, ValuesAndMarksShowAndAMarkedLineOfFiveCollectsItsWilds) {
    auto* machine = Built();
    ShownTexts collected(Machine::ShownCollected);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        CollectingLine(reply);
        reply.jackpot_result = {Jackpot(Rules::MiniType, 7'000, 0)};
        reply.win_sum += 7'000;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    LandQueued();
    // Rows count from the bottom: the middle row is 1.
    const auto& cells = machine->Grid().CurReelSymbolResultListDic;
    EXPECT_EQ(Machine::LabelText(*cells.at(0)[1]), "250");
    EXPECT_EQ(Machine::LabelText(*cells.at(4)[1]), "Mini");
    EXPECT_EQ(Machine::LabelText(*cells.at(1)[1]), "") << "no label on a plain symbol";
    EXPECT_TRUE(cells.at(4)[1]->TagIcon);
    EXPECT_FALSE(cells.at(4)[0]->TagIcon || cells.at(4)[2]->TagIcon);
    // The mini is collected, never presented.
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    const auto& line1 = *(*machine->Grid().CurLineRewardDataDic.FindNumber(0));
    const auto& line2 = *(*machine->Grid().CurLineRewardDataDic.FindNumber(1));
    EXPECT_EQ(line1.Multiplier_NoLine, 1);
    EXPECT_EQ(line2.Multiplier_NoLine, 0) << "a line of four never collects";
    EXPECT_EQ(machine->LineCollected(line1), 250 + 7'000) << "Mini adds the line's mini pool, not 3 coins";
    EXPECT_EQ(machine->LineCollected(line2), 0);
    ASSERT_TRUE(StepUntil([&] { return !collected.texts.empty(); }, 10.0f));
    EXPECT_EQ(collected.texts.front(), "50 +7250 = 7300 (line 1)");
    // The record keeps the values and marks for the next entry.
    const auto& record = *ClientBase::SlotMachineData_N;
    ASSERT_TRUE(record.LastResult_ServerData);
    EXPECT_EQ(record.LastResult_ServerData->at(5), 250);
    ASSERT_TRUE(record.GameDatas);
    EXPECT_EQ(*record.GameDatas, std::vector<std::string>{"9"});
}

// Two lines of five over the same wilds end on the marked Mini: line 1 (index 0, the middle row) and line 16
// (index 15, the middle row with reel 3's top cell). Each collects the mini the reply lists under its own index.
TEST_F(MachineZavoriZadozazoTest, EachCollectingLineAddsTheMiniListedForItsOwnIndex) {
    auto* machine = Built();
    ShownTexts collected(Machine::ShownCollected);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        MiddleRowOfFive(reply);
        reply.element[2] = 1;
        reply.line_pay = {Pay(1, 50, 0), Pay(1, 50, 15)};
        reply.fire_indexes = {9};
        reply.jackpot_result = {Jackpot(Rules::MiniType, 7'000, 0), Jackpot(Rules::MiniType, 1'200, 15)};
        reply.win_sum = 2 * (50 + 250) + 7'000 + 1'200;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    LandQueued();
    const auto& line1 = *(*machine->Grid().CurLineRewardDataDic.FindNumber(0));
    const auto& line16 = *(*machine->Grid().CurLineRewardDataDic.FindNumber(15));
    ASSERT_EQ(line16.RewardSymbolCount, 5);
    EXPECT_EQ(line16.PayIndex, 15);
    EXPECT_EQ(machine->LineCollected(line1), 250 + 7'000);
    EXPECT_EQ(machine->LineCollected(line16), 250 + 1'200) << "line 16's own mini, not line 1's";
    ASSERT_TRUE(StepUntil([&] { return collected.texts.size() >= 2; }, 20.0f));
    EXPECT_NE(std::find(collected.texts.begin(), collected.texts.end(), "50 +1450 = 1500 (line 16)"),
              collected.texts.end());
}

TEST_F(MachineZavoriZadozazoTest, AnUnmarkedLineCollectsNothingAndAShortValueListSavesNone) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        MiddleRowOfFive(reply);
        reply.sticky_list.resize(7);
        reply.line_pay = {Pay(1, 50, 0)};
        reply.fire_indexes = {14};
        reply.win_sum = 50;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    LandQueued();
    const auto& cells = machine->Grid().CurReelSymbolResultListDic;
    EXPECT_EQ(Machine::LabelText(*cells.at(0)[1]), "250");
    EXPECT_EQ(Machine::LabelText(*cells.at(4)[1]), "") << "beyond the list: value 0";
    EXPECT_TRUE(cells.at(4)[0]->TagIcon) << "cell 14 is the bottom row";
    EXPECT_EQ((*machine->Grid().CurLineRewardDataDic.FindNumber(0))->Multiplier_NoLine, 0);
    ASSERT_TRUE(ClientBase::SlotMachineData_N->LastResult_ServerData);
    EXPECT_TRUE(ClientBase::SlotMachineData_N->LastResult_ServerData->empty());
}

// Reel 1 dealt from a strip of wilds only: its window shows three wilds whatever the reels' draw, each labelled on
// entry with the value the record keeps for its own cell (rows from the bottom: cell 10, 5, 0).
void WildsOnReel1(std::string& definition) {
    const auto at = definition.find("<ReelData X=\"-400\"");
    ASSERT_NE(at, std::string::npos);
    const auto from = definition.find("Value=\"", at) + 7;
    const auto to = definition.find('"', from);
    std::string wilds = "12";
    for (int i = 1; i < 70; ++i) wilds += ".12";
    definition.replace(from, to - from, wilds);
}

TEST_F(MachineZavoriZadozazoTest, EntryShowsTheLastResultsValuesAndMarks) {
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    auto& record = *ClientBase::SlotMachineData_N;
    record.LastResult_ServerData = std::vector<std::int32_t>(15, 0);
    (*record.LastResult_ServerData)[0] = 400;
    (*record.LastResult_ServerData)[5] = 500;
    (*record.LastResult_ServerData)[10] = 600;
    record.GameDatas = std::vector<std::string>{"14", "4"};
    auto* machine = Built(WildsOnReel1);
    const auto& reel5 = machine->Grid().CurReelSymbolListDic.at(Rules::MarkReel);
    ASSERT_GE(reel5.size(), 3u);
    EXPECT_TRUE(reel5[0]->TagIcon && reel5[2]->TagIcon) << "rows 0 and 2 from the bottom";
    EXPECT_FALSE(reel5[1]->TagIcon);
    const auto& reel1 = machine->Grid().CurReelSymbolListDic.at(0);
    ASSERT_GE(reel1.size(), 3u);
    const std::vector<std::string> fromBottom = {"600", "500", "400"};
    for (std::size_t row = 0; row < 3; ++row) {
        ASSERT_TRUE(reel1[row]->CurSymbolData && reel1[row]->CurSymbolData->Id == Rules::WildId) << row;
        EXPECT_EQ(Machine::LabelText(*reel1[row]), fromBottom[row]) << "row " << row << " from the bottom";
    }
}

TEST_F(MachineZavoriZadozazoTest, AGrandJackpotLineIsPresentedFirstAndPaysAsItsPopUpCloses) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        MiddleRowOfFive(reply);
        reply.line_pay = {Pay(2, 20, 1), Pay(1, 50, 0)};
        reply.fire_indexes = {9};
        reply.jackpot_result = {Jackpot(0, 90'000, 0), Jackpot(Rules::MiniType, 7'000, 0)};
        reply.win_sum = 50 + 20 + 250 + 7'000;
    });
    const std::int64_t coins = ClientBase::JoinZoneResp_N->chips;
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    LandQueued();
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_EQ(machine->JackpotLines.CurrentLine(), 0) << "line 1's group, though the reply lists it second";
    JackpotWonPopup& popup = *machine->JackpotPopup_N;
    ASSERT_TRUE(StepUntil([&] { return popup.gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(popup.Type, 0);
    EXPECT_EQ(popup.Value, 90'000);
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_FALSE(machine->SpinRecord()->IsSpinning) << "a spin waits for the pop-up";

    ASSERT_TRUE(StepUntil([&] { return Count(JackpotWonPopup::ClosedEvent) == 1; }, 30.0f));
    const auto update = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    EXPECT_EQ(update->UpdateChipsResp_N->command, "raiderJackpot");
    EXPECT_EQ(update->UpdateChipsResp_N->changeChips, 90'000);
    EXPECT_EQ(update->UpdateChipsResp_N->finalChips, coins) << "the mini is in the balance already";
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    ASSERT_TRUE(StepUntil([&] { return BottomBar().size() >= 2; }, 2.0f));
    EXPECT_EQ(BottomBar(), (std::vector<bool>{false, true}));
}

// Every pool a collecting line wins beyond its wilds, from the lowest presented to the highest, shows its own
// tier (the reply's type, 0 grand) and coins in the pop-up and pays them as it closes; the mini (3) is collected.
struct PresentedTier {
    const char* name;
    std::int32_t type;
    std::int64_t value;
};

class MachineZavoriZadozazoTierTest : public MachineZavoriZadozazoTest,
                                      public ::testing::WithParamInterface<PresentedTier> {};

TEST_P(MachineZavoriZadozazoTierTest, APoolWonOnACollectingLineShowsItsTierAndPaysItsCoins) {
    const PresentedTier tier = GetParam();
    auto* machine = Built();
    script.push_back([tier](ProtoMessage::SpinResp& reply) {
        CollectingLine(reply);
        reply.jackpot_result = {Jackpot(tier.type, tier.value, 0)};
        reply.win_sum += tier.value;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    LandQueued();
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult);
    JackpotWonPopup& popup = *machine->JackpotPopup_N;
    ASSERT_TRUE(StepUntil([&] { return popup.gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(popup.Type, tier.type);
    EXPECT_EQ(popup.Value, tier.value);
    ASSERT_TRUE(StepUntil([&] { return Count(JackpotWonPopup::ClosedEvent) == 1; }, 30.0f));
    const auto update = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    EXPECT_EQ(update->UpdateChipsResp_N->command, "raiderJackpot");
    EXPECT_EQ(update->UpdateChipsResp_N->changeChips, tier.value);
}

INSTANTIATE_TEST_SUITE_P(Tiers, MachineZavoriZadozazoTierTest,
                         ::testing::Values(PresentedTier{"grand", 0, 90'000}, PresentedTier{"major", 1, 30'000},
                                           PresentedTier{"minor", 2, 9'000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A wild's value label grows to full size while its collecting line shows and goes back to rest before the next
// step; the free-spin start waits 1.2 x LineEffectDelaySet; a tier's pool multiple is held at its floor.
TEST_F(MachineZavoriZadozazoTest, ACollectingLinesLabelsGrowAndGoBackToRest) {
    auto* machine = Built();
    ShownTexts collected(Machine::ShownCollected);
    script.push_back(CollectingLine);
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return !collected.texts.empty(); }, 30.0f));
    engine::Transform* label = Machine::ValueLabelOf(*machine->Grid().CurReelSymbolResultListDic.at(0)[1]);
    ASSERT_NE(label, nullptr);
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_NEAR(label->localScale().x, machine->IconNumberAuto_Scale, 0.01f) << "grown on its collecting line";
    EXPECT_NEAR(label->localPosition().y, machine->IconNumberAuto_Pos.y, 0.5f);
    // The next step sends it back to rest below the cell.
    const std::size_t shown = collected.texts.size();
    ASSERT_TRUE(StepUntil([&] { return label->localScale().x < 0.95f; }, 10.0f));
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_NEAR(label->localScale().x, machine->IconNumberAuto_NoAward_Scale, 0.01f);
    EXPECT_NEAR(label->localPosition().y, machine->IconNumberAuto_NoAward_Pos.y, 0.5f);
    EXPECT_EQ(collected.texts.size(), shown) << "back at rest while another group shows";

    EXPECT_FLOAT_EQ(machine->FreeSpinHandOverDelay(), machine->LineEffectDelaySet * 1.2f);
    machine->JackpotPools.MultipleFloors = {1.0, 1.0, 1.0, 3.0};
    machine->JackpotPools.RefreshMultiples();
    EXPECT_DOUBLE_EQ(machine->JackpotPools.JackPotBetMultipleList[3], 3.0) << "the grand's floor";
    EXPECT_DOUBLE_EQ(machine->JackpotPools.JackPotBetMultipleList[0], machine->JackpotPools.JackPotBetMultiple);
}

// In free spins a reel's stop never starts the scatter anticipation, whatever has landed.
TEST_F(MachineZavoriZadozazoTest, FreeSpinsNeverAnticipateAScatter) {
    auto* machine = Built();
    machine->SpinRecord()->IsFreeSpin = true;
    machine->Grid().ScaterCount = 2;
    machine->Grid().ScaterReelIndex = 0;
    machine->Grid().AfterReelStop(1, true);
    EXPECT_FALSE(machine->Grid().IsScaterReelEffectEver);
    EXPECT_FLOAT_EQ(machine->Grid().ReelStopDelay, machine->Grid().ReelStopFastDelaySet * 0.001f);
    machine->SpinRecord()->IsFreeSpin = false;
    machine->Grid().AfterReelStop(1, true);
    EXPECT_TRUE(machine->Grid().IsScaterReelEffectEver) << "the base game anticipates two scatters";
}

// At the end of the free spins reel 5's cells above the window show a run of its base-game strip.
TEST_F(MachineZavoriZadozazoTest, TheFreeSpinEndDealsReelFiveAboveTheWindowFromTheBaseStrip) {
    auto* machine = Built();
    ShownTexts values(Machine::ShownCellValues);
    const float above = machine->Grid().CurSlotReelPosList[Rules::MarkReel].y + 2.5f * machine->Grid().SymbolHeight();
    std::vector<SymbolController*> cells;
    for (const auto& cell : machine->Grid().CurReelSymbolListDic[Rules::MarkReel]) {
        if (cell && cell->transform()->localPosition().y > above) cells.push_back(cell.get());
    }
    ASSERT_FALSE(cells.empty());
    Dispatcher::Dispatch("SpinFreeEndEndTip", machine->SpinRecord());
    Step();
    ASSERT_FALSE(values.texts.empty());
    EXPECT_EQ(values.texts.back(), "reel 5 dealt from its base-game strip above the window");
    // The cells hold consecutive symbols of the base strip (wrapping).
    const auto& strip = machine->Grid().CurReelSymbolDataListDic.at(Rules::MarkReel);
    bool run = false;
    for (std::size_t start = 0; start < strip.size() && !run; ++start) {
        run = true;
        for (std::size_t i = 0; i < cells.size() && run; ++i)
            run = cells[i]->CurSymbolData == strip[(start + i) % strip.size()];
    }
    EXPECT_TRUE(run);
}

}  // namespace

TEST(ZavoriZadozazoGroupText, TheTextFollowsTheDefinitionsLinesAndTheCollectedSum) {
    struct Case {
        std::int64_t amount, lines, collected;
        bool noLine, ways;
        std::vector<std::int32_t> indexes;
        const char* text;
    };
    const Case cases[] = {
        {500, 1, 300, true, false, {4}, "500 +300 = 800"},
        {500, 2, 300, true, false, {4, 6}, "500 +300 = 800"},
        {500, 1, 0, true, false, {4}, "500"},
        {40, 2, 0, false, false, {2, 7}, "40 (x2) = 80 (line 3,8)"},
        {40, 1, 0, false, false, {2}, "40 (line 3)"},
        {50, 1, 7250, false, false, {0}, "50 +7250 = 7300 (line 1)"},
        {50, 3, 100, false, true, {0, 1, 2}, "50 (x3) +100 = 250"},
        // A sum of exactly 1 coin is shown as any other; a single way shows its pay alone.
        {500, 1, 1, true, false, {4}, "500 +1 = 501"},
        {40, 1, 1, false, false, {2}, "40 +1 = 41 (line 3)"},
        {50, 1, 0, false, true, {0}, "50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Machine::GroupText(c.amount, c.lines, c.collected, c.noLine, c.ways, c.indexes), c.text) << c.text;
    }
}
