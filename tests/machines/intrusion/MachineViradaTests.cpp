// Virada at 45 frames per second with scripted replies on its own definition: the columns the room reply announces
// drop onto their reels only after the first spin's reply and its first-stop delay, before any reel stops, and the
// reply of that spin decides the next spin's columns; a refused spin keeps the announcement; an extra row takes the
// x positions of its length's list (list 1 outside 2..7) and stops the scatter anticipation; a scatter pay of index
// -1 counts the extra row's scatters, and so does the trigger's tip, which shows that count's pay row; and the step
// wheel: a free-spin sector starts that many free spins, a multiplier on the last step the trigger's, a jackpot none,
// back to normal play; the three pools wait while a jackpot shows and their texts stand above the wheel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ViradaFeatureConfigEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"
#include "machines/intrusion/SlotMachineController_Virada.h"
#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"
#include "net/NetEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/effects/numbers/NumberStep.h"

namespace {

using Machine = SlotMachineController_Virada;
using Tip = TipFreeSpinStartStart_Virada;
using Rules = slotdef::Rules_Virada;
using slottest::Pay;

// The same message part serves two senders: the room reply announces the first spin's columns with
// it, and each spin reply the following spin's. An empty list still gives a message, one that
// names no reel.
std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Columns(std::vector<std::int32_t> reels) {
    auto next = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    next->first_theme_reels = std::move(reels);
    return next;
}

// Drives the machine frame by frame and plays the server's part itself: spin replies are queued in
// the script, while the wheel's configuration and results are dispatched as events by Configure
// and Answers. The usual order is Built, then Answer or a script of the test's own, then a spin.
class MachineViradaTest : public classictest::ClassicMachineTest {
protected:
    void TearDown() override {
        // The wheel's last answer is a static member, so it outlives the machine and the test.
        // Left in place, a chips update stored by a jackpot case would still be there when Answers
        // next reuses the object.
        Tip::Svr_ViradaFeatureEventData_N.reset();
        ClassicMachineTest::TearDown();
    }
    Machine* Built(std::vector<std::int32_t> announced = {}) {
        // The room reply has to be filled before the machine is built, because the first spin's
        // columns come from it. Without an argument the list holds one entry naming no reel, not
        // an empty list.
        room->rudev_intrusion_result_list = {Columns(std::move(announced))};
        return BuildClassic<Machine>(41);
    }
    // A losing reply naming `next` as the next spin's columns.
    void Answer(std::vector<std::int32_t> next, std::vector<std::int32_t> extraRow = {}, int freeSpins = 0) {
        // Captured by value, because the reply is filled later, when the spin is answered, and by
        // then the arguments of this call are gone. The window reads 1 2 3 4 5 over 2 3 4 5 6 over
        // 3 4 5 6 7, so each row holds five different symbols.
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = {1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 3, 4, 5, 6, 7};
            reply.rudev_intrusion_result_list = {Columns(next)};
            reply.extra_row = extraRow;
            reply.free_spin_num = freeSpins;
        });
    }
    static std::vector<std::int32_t> Dropped(const Machine& machine) {
        std::vector<std::int32_t> reels;
        // The dictionary can hold a reel whose cell is null, and such a reel does not count as
        // dropped. The result keeps the dictionary's order, and the tests compare it as an ordered
        // list, such as 1 then 3.
        for (const auto& [reel, cell] : machine.CurReelSymbolResultColumnSymbolDic)
            if (cell) reels.push_back(reel);
        return reels;
    }
    // Lands a spin that wins `freeSpins` and steps until the wheel asks for its configuration.
    Tip* OpenWheel(Machine* machine, int freeSpins) {
        Answer({}, {}, freeSpins);
        Land();
        // Fatal assertions need a function returning void, so a wheel that never asks is recorded
        // here as a failure and the function still returns. That is why callers check the pointer
        // before they use it. The configuration itself is left to the caller.
        EXPECT_TRUE(StepUntil([&] { return machine->Wheel() && machine->Wheel()->IsWheel_ConfigDataGet; }));
        return machine->Wheel();
    }
    // The configuration travels as the event's payload, unlike the spin's answer, which is read
    // from the wheel's static member. The sector map is always the complete one from the rules;
    // only the step and the win so far vary.
    static void Configure(std::int32_t step, std::int64_t win) {
        auto config = std::make_shared<ProtoMessage::ViradaFeatureConfig>();
        for (const auto text : Rules::SpinMap) config->spin_map.emplace_back(text);
        config->step = step;
        config->win = win;
        auto data = std::make_shared<Svr_ViradaFeatureConfigEventData>();
        data->ViradaFeatureConfig_N = config;
        Dispatcher::Dispatch(Tip::ConfigEvent, data);
    }
    static void Answers(std::int32_t index, std::int32_t step, std::int64_t win) {
        auto& kept = Tip::Svr_ViradaFeatureEventData_N;
        // An object already stored is kept and only its feature reply replaced. A jackpot test
        // relies on this: it stores the chips update first and then calls Answers, whose dispatch
        // must find both parts together.
        if (!kept) kept = std::make_shared<Svr_ViradaFeatureEventData>();
        kept->ViradaFeatureResp_N = std::make_shared<ProtoMessage::ViradaFeatureResp>();
        kept->ViradaFeatureResp_N->index = index;
        kept->ViradaFeatureResp_N->step = step;
        kept->ViradaFeatureResp_N->win = win;
        Dispatcher::Dispatch(Tip::ResultEvent);
    }
    // The first sector of `step` whose item is of kind `what`.
    static std::int32_t SectorOf(std::int32_t step, Rules::Kind what) {
        // Reading the sector from the rules keeps the tests independent of where the items sit on
        // the wheel. A step without an item of this kind gives -1, which is no valid sector index.
        for (std::int32_t i = 0; i < Rules::Sectors; ++i)
            if (Rules::ItemAt(step, i).What == what) return i;
        return -1;
    }
};

// Follows three spins through the hand-over: the room names reels 1 and 3 for the first, the first
// reply names reel 2 for the second, and the second reply names none for the third. Each stage is
// caught by stepping to its flag, so the order of reply, drop and reel stop is checked and not
// just the end state.
TEST_F(MachineViradaTest, AnnouncedColumnsDropAfterTheReplyBeforeAnyReelStops) {
    auto* machine = Built({1, 3});
    ASSERT_TRUE(machine->RudevIntusionResultRespNext);
    Answer({2});
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }));
    EXPECT_EQ(machine->ColumnReels(), (std::vector<std::int32_t>{1, 3})) << "handed over as the spin starts";
    // The announcement is moved, not copied: once the spin owns the columns, the slot for the next
    // spin must be empty until the reply fills it. Otherwise the same columns could drop twice.
    EXPECT_FALSE(machine->RudevIntusionResultRespNext);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }));
    EXPECT_TRUE(Dropped(*machine).empty()) << "nothing drops before the first-stop delay";
    ASSERT_TRUE(StepUntil([&] { return machine->IsSpinStop_Ahead1; }));
    EXPECT_FALSE(machine->Grid().IsReelStopStart);
    ASSERT_TRUE(StepUntil([&] { return machine->Grid().IsReelStopStart; }));
    EXPECT_EQ(Dropped(*machine), (std::vector<std::int32_t>{1, 3})) << "both columns are down when the reels stop";
    // The wild's position is read only after the stop effects are over and the spin has ended, so
    // that no movement is still under way when it is compared exactly.
    ASSERT_TRUE(
        StepUntil([&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; }));
    const auto& wild = machine->CurReelSymbolResultColumnSymbolDic[1];
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->SymbolSpriteNameSet, Machine::BigWildSprite);
    EXPECT_EQ(wild->CurSymbolData->Id, Rules::WildId);
    // The three rows rest at the reel's origin and at one and two cell heights above it, so one
    // height up is the middle row.
    EXPECT_EQ(wild->transform()->localPosition().y,
              machine->Grid().CurSlotReelPosList[1].y + machine->Grid().SymbolHeight())
        << "one cell above the reel's origin";

    // The reply decided the second spin's columns; the first spin's leave at its start.
    Answer({});
    // This reply names no reel, yet reel 2 must drop during this spin, since that was decided by
    // the reply before. Swapping the two, by using a reply in its own spin, would show up here as
    // an empty list.
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }));
    EXPECT_TRUE(Dropped(*machine).empty());
    ASSERT_TRUE(StepUntil([&] { return machine->Grid().IsReelStopStart; }));
    EXPECT_EQ(Dropped(*machine), (std::vector<std::int32_t>{2}));
    ASSERT_TRUE(
        StepUntil([&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; }));

    // A spin without an announcement stops as a plain spin.
    Land();
    EXPECT_TRUE(Dropped(*machine).empty());
}

// Symbol 1 lies only on reel 0 and symbol 2 only on reels 0 and 2, so both pays need the 11s that
// fill reel 1. The column covers those three cells, and the highlight has to go to the column.
TEST_F(MachineViradaTest, AWinningLineThroughAColumnLightsTheColumnWild) {
    auto* machine = Built({1});
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 11, 3, 4, 5, 2, 11, 2, 6, 7, 3, 11, 4, 5, 6};
        reply.line_pay = {Pay(0, 2, 5), Pay(4, 1, 5)};
    });
    Land();
    const auto& column = machine->CurReelSymbolResultColumnSymbolDic[1];
    ASSERT_TRUE(column);
    // Waiting for the column's highlight first gives the next check its meaning: before the win is
    // shown no cell is lit, and the covered cells would pass for the wrong reason.
    ASSERT_TRUE(StepUntil([&] { return column->IsLineRewardEffect; }, 5.0f));
    for (const auto& cell : machine->Grid().CurReelSymbolResultListDic[1]) EXPECT_FALSE(cell->IsLineRewardEffect);
}

TEST_F(MachineViradaTest, ARefusedSpinKeepsTheAnnouncement) {
    auto* machine = Built({4});
    // With no chips the spin is refused before it starts, which the missing SpinStart confirms.
    // The announcement may therefore be handed over only by a spin that really starts, not by the
    // press itself.
    zone->chips = 0;
    Dispatcher::Dispatch("Spin");
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(Count("SpinStart"), 0);
    ASSERT_TRUE(machine->RudevIntusionResultRespNext);
    zone->chips = 1000000;
    // The reply is queued only after the refusal and names no columns. Reel 4 can thus drop only
    // from the room's announcement, kept through the refused press.
    Answer({});
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->Grid().IsReelStopStart; }));
    EXPECT_EQ(Dropped(*machine), (std::vector<std::int32_t>{4}));
}

TEST_F(MachineViradaTest, AnExtraRowTakesTheListOfItsLength) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> row;
        std::vector<float> xs;  // the x each symbol takes
    };
    // List 1 holds a single x here. Eight symbols fall outside the lists for 2 to 7, so they use
    // list 1, and each symbol past its end repeats the last x: all eight stand at 0. Four symbols
    // use list 4 and take -300, -100, 100 and 300 in turn.
    const std::vector<float> four = {-300, -100, 100, 300};
    const std::vector<float> one = {0};
    const Case cases[] = {
        {"four symbols: list 4", {1, 2, 12, 3}, four},
        {"eight symbols: list 1, its last x for the rest", {1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a machine that has not spun. The framework has already run SetUp once
        // and will run TearDown once after the body, so tearing down first and setting up again
        // keeps the two paired in every pass.
        TearDown();
        SetUp();
        auto* machine = Built();
        machine->CurSlotExtraAddPosList[4] = four;
        machine->CurSlotExtraAddPosList[1] = one;
        Answer({}, c.row);
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return machine->IsSpinStop_Ahead2; }));
        // Read between the extra row's stage and the first reel stop. The anticipation has to be
        // off by then, because it would act on the reels while they stop.
        EXPECT_TRUE(machine->Grid().IsScaterBreak) << "no anticipation with an extra row";
        EXPECT_FALSE(machine->Grid().IsReelStopStart);
        ASSERT_TRUE(StepUntil(
            [&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; }));
        // A fatal check, since the loop below indexes the cells by the row's length and would run
        // past the end of a shorter list.
        ASSERT_EQ(machine->CurReelSymbolResultExtraAddList.size(), c.row.size());
        for (std::size_t i = 0; i < c.row.size(); ++i) {
            const auto& cell = machine->CurReelSymbolResultExtraAddList[i];
            EXPECT_EQ(cell->CurSymbolData->Id, c.row[i]);
            EXPECT_FLOAT_EQ(cell->transform()->localPosition().x, c.xs[i]) << "symbol " << i;
            EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, 0.0f) << "landed in the row";
        }
    }
}

TEST_F(MachineViradaTest, AnExtraRowShakesTheReelAreaAndDropsItsPanelUntilTheNextSpin) {
    auto* machine = Built();
    auto* panel = engine::GameObject::Create("ExtraRowBg", machine->gameObject());
    // The panel and the reel area are plain objects made by hand and given to the machine before
    // the spin, so their movement can be measured directly.
    machine->CurSlotExtraAddBgRect = panel->AddComponent<engine::RectTransform>();
    auto* area =
        engine::GameObject::Create("CenterContainer", machine->gameObject())->AddComponent<engine::RectTransform>();
    machine->ReelsCenterContainerRect = area;
    Answer({}, {1, 12, 3});
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->IsSpinStop_Ahead2; }));
    EXPECT_TRUE(panel->activeSelf());
    // Only half the starting height is asked for, because the panel may already have moved by the
    // frame in which the flag is seen.
    EXPECT_GT(panel->transform()->localPosition().y, Machine::PanelStartY / 2.0f) << "it drops from above";
    float widest = 0.0f, highest = 0.0f;
    // Three seconds of frames, with the peaks recorded on the way. The end position alone would
    // not show the shake, since the area settles back to an upright rest.
    for (int frame = 0; frame < 45 * 3; ++frame) {
        Step();
        float z = area->transform()->localEulerAngles().z;
        // Angles are read as 0 to 360, so a swing of 3 degrees the other way can read as 357.
        // Taking off 360 gives -3, and the absolute value then measures both directions alike.
        if (z > 180.0f) z -= 360.0f;
        widest = std::max(widest, std::abs(z));
        highest = std::max(highest, area->anchoredPosition.y);
    }
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, 0.0f) << "the panel has dropped into place";
    EXPECT_GT(widest, 2.5f) << "the shake grows to its widest swing";
    EXPECT_NEAR(highest, Machine::ShakeLiftY, 1.0f);
    EXPECT_NEAR(area->anchoredPosition.y, Machine::ShakeRestY, 0.01f);
    EXPECT_NEAR(area->transform()->localScale().y, Machine::ShakeSqueezeY, 0.001f);
    EXPECT_NEAR(area->transform()->localEulerAngles().z, 0.0f, 0.01f);
    ASSERT_TRUE(
        StepUntil([&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; }));
    EXPECT_NEAR(area->transform()->localScale().y, Machine::ShakeSqueezeY, 0.001f) << "it stays until the next spin";

    // The next spin puts the area back over 0.4 s and hides the panel.
    Answer({});
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }));
    EXPECT_FALSE(panel->activeSelf());
    // Twenty frames at 45 per second are about 0.44 s, just past the 0.4 s return, so the exact
    // values can be expected afterwards.
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_FLOAT_EQ(area->transform()->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(area->anchoredPosition.y, 0.0f);
}

TEST_F(MachineViradaTest, AScatterPayCountsTheExtraRowsScatters) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Symbol 12 lies on the top row of reels 0 and 4 and on the bottom row of reel 2, which
        // makes three; the extra row adds one, giving 4. Symbol 9 appears nowhere, so its entry
        // shows that a pay at index -1 is recorded even without a symbol on show.
        reply.element = {12, 2, 3, 4, 12, 2, 3, 4, 5, 6, 3, 4, 12, 6, 7};
        reply.extra_row = {12, 4};
        reply.line_pay = {Pay(-1, 12, 10), Pay(-1, 9, 2), Pay(0, 2, 5)};
        reply.scatter_win = 250;
    });
    Land();
    const auto* scatter = machine->ScatterRewardDataDic.Find(Machine::ScatterPayKey(12));
    ASSERT_NE(scatter, nullptr);
    EXPECT_EQ((*scatter)->RewardSymbolCount, 4) << "three on the reels, one in the extra row";
    // Both scatter pays come with index -1, so the index alone could not tell them apart. The key
    // carries the symbol as well, -109 for symbol 9, which also keeps it clear of the line numbers
    // from 0 up.
    EXPECT_NE(machine->ScatterRewardDataDic.Find(-109), nullptr);
    EXPECT_NE(machine->Grid().CurLineRewardGroupKeyListDic.Find("12_ExtraAdd"), nullptr);
    EXPECT_NE(machine->Grid().CurLineRewardGroupKeyListDic.Find("9_ExtraAdd"), nullptr);
    EXPECT_EQ(machine->Grid().CurLineRewardDataDic.FindNumber(-1), nullptr) << "no line record of the scatter pays";
    EXPECT_EQ(machine->Grid().CurLineRewardDataDic.Count(), 1u);
    EXPECT_NE(machine->Grid().CurLineRewardDataDic.FindNumber(0), nullptr) << "the line pay as the base reads it";
}

TEST_F(MachineViradaTest, TheTriggersTipCountsTheExtraRowsScattersAsTheServerPaysThem) {
    // Scatter rows of 3, 4 and 5 pay 2, 10 and 50 times the bet of 25.
    struct Case {
        const char* name;
        std::vector<std::int32_t> element;
        std::vector<std::int32_t> extraRow;
        std::int32_t times;  // the pay listed at index -1
        const char* tip;
    };
    const std::vector<std::int32_t> threeOnTheReels = {12, 2, 3, 4, 12, 2, 3, 4, 5, 6, 3, 4, 12, 6, 7};
    const std::vector<std::int32_t> twoOnTheReels = {12, 2, 3, 4, 12, 2, 3, 4, 5, 6, 3, 4, 5, 6, 7};
    // A tip reads as the count and then the pay. In the second case three on the reels and one
    // beside the 4 in the extra row make 4, which pays 10 x 25 = 250. In the third, two and one
    // make 3, so 2 x 25 = 50; counting the reels alone would give 2, which has no pay row here.
    const Case cases[] = {
        {"three on the reels, no extra row", threeOnTheReels, {}, 2, "line:3:50"},
        {"three on the reels, one in the extra row", threeOnTheReels, {4, 12}, 10, "line:4:250"},
        {"two on the reels, one in the extra row", twoOnTheReels, {12}, 2, "line:3:50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* machine = Built();
        // The case is captured by reference, which holds only because the reply is dealt by the
        // Land call in the same pass of the loop.
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            reply.element = c.element;
            reply.extra_row = c.extraRow;
            reply.line_pay = {Pay(-1, 12, c.times)};
            reply.scatter_win = c.times * 25;
            reply.win_sum = c.times * 25;
            reply.free_spin_num = 10;
        });
        Land();
        ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 10.0f));
        EXPECT_EQ(LineTips().front(), c.tip);
        EXPECT_TRUE(machine->SpinRecord()->IsFreeSpinData);
    }
}

// Five scatters (three on the reels, two in the extra row) pay 50 x 25: the trigger's tip and the scatter group's in
// the win cycle write the pay alike, as plain whole numbers, so the same tip reads the same.
TEST_F(MachineViradaTest, TheScatterTipReadsTheSameAtTheTriggerAndInTheWinCycle) {
    Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {12, 2, 3, 4, 12, 2, 3, 4, 5, 6, 3, 4, 12, 6, 7};
        reply.extra_row = {12, 4, 12};
        reply.line_pay = {Pay(-1, 12, 50)};
        reply.scatter_win = 1250;
        reply.win_sum = 1250;
        reply.free_spin_num = 10;
    });
    Land();
    // Two tips are needed, the trigger's and then the one from the win cycle. With one, the loop
    // below would compare the first tip with the expected text and say nothing about the second.
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() >= 2; }, 20.0f));
    for (const auto& tip : LineTips()) EXPECT_EQ(tip, "line:5:1250");
}

TEST_F(MachineViradaTest, TheWheelsSectorDecidesTheFreeSpins) {
    struct Case {
        const char* name;
        std::int32_t step;
        Rules::Kind what;
        std::int32_t freeSpins;  // the count that plays; 0: back to normal play
    };
    // The trigger wins 10 spins in every case. The free-spin sector replaces that count with its
    // own value, the last step's multiplier lets the 10 stand, as no further step follows, and the
    // jackpot drops them.
    const Case cases[] = {
        {"a free-spin sector", 0, Rules::Kind::FreeSpins, Rules::ItemAt(0, SectorOf(0, Rules::Kind::FreeSpins)).Value},
        {"a multiplier on the last step", Rules::Steps - 1, Rules::Kind::Multiplier, 10},
        {"a jackpot", 1, Rules::Kind::Jackpot, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* machine = Built();
        Tip* wheel = OpenWheel(machine, 10);
        ASSERT_NE(wheel, nullptr);
        EXPECT_FALSE(wheel->SpinReady()) << "not before its configuration";
        Configure(c.step, 500);
        Step();
        ASSERT_TRUE(wheel->SpinReady());
        wheel->OnWheel_Spin();
        EXPECT_TRUE(wheel->IsWheel_SpinDataGet);
        // Five seconds without an answer: the wheel must not begin to slow down, since the sector
        // it has to stop on is not known yet.
        for (int i = 0; i < 45 * 5; ++i) Step();
        EXPECT_FALSE(wheel->Wheel.IsSpinStopStart) << "full speed until the answer";
        const auto sector = SectorOf(c.step, c.what);
        ASSERT_GE(sector, 0);
        if (c.what == Rules::Kind::Jackpot) {
            auto& kept = Tip::Svr_ViradaFeatureEventData_N;
            // The chips update is stored before Answers dispatches the result, because the result
            // event carries no payload and the wheel reads the stored object at that moment.
            kept = std::make_shared<Svr_ViradaFeatureEventData>();
            kept->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
            kept->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
            kept->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 20000;
        }
        Answers(sector, c.step, 800);
        ASSERT_TRUE(StepUntil([&] { return !wheel->InPlay(); }, 20.0f));
        const SpinEventData& spin = *machine->SpinRecord();
        if (c.freeSpins > 0) {
            ASSERT_TRUE(StepUntil([&] { return spin.IsFreeSpinning; }));
            EXPECT_EQ(spin.FreeSpinCount, c.freeSpins);
            EXPECT_EQ(spin.FreeSpinType, 0) << "the type is not sent again";
            EXPECT_EQ(Count("SpinFreeEndBackToGame"), 0);
        } else {
            ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }));
            // The result says 800 and the chips update 20000. For a jackpot the chips update
            // decides the win, so the two amounts differ on purpose to show which one was taken.
            EXPECT_EQ(spin.SpinResultWin, 20000) << "the jackpot's coin change is the win";
            EXPECT_EQ(Count("SpinFreeEndBackToGame"), 1);
            EXPECT_FALSE(spin.IsFreeSpin);
            EXPECT_FALSE(spin.IsGotJackpotResult);
            // The time scale is shared by the whole engine, so a value left changed by the
            // jackpot's show would alter the pace of everything after it.
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        }
    }
}

TEST_F(MachineViradaTest, AWheelLeftUnspunClosesByItsWatchdogAndTheTriggersFreeSpinsPlay) {
    auto* machine = Built();
    Tip* wheel = OpenWheel(machine, 10);
    ASSERT_NE(wheel, nullptr);
    // The wheel is configured and ready, but OnWheel_Spin is never called and no answer arrives.
    // Only the timeout can close it, and the 10 spins of the trigger must survive that.
    Configure(0, 0);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, machine->TipCloseTimeoutSet + 5.0f));
    EXPECT_FALSE(wheel->InPlay());
    EXPECT_FALSE(wheel->gameObject()->activeSelf());
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 10);
}

TEST_F(MachineViradaTest, AMultiplierDressesTheNextStepAndResumedFreeSpinsShowTheContinuePanel) {
    auto* machine = Built();
    Tip* wheel = OpenWheel(machine, 10);
    ASSERT_NE(wheel, nullptr);
    Configure(1, 0);
    Step();
    wheel->OnWheel_Spin();
    // Step 1 is not the last, so a multiplier there leads on to step 2. The wheel gets ready again
    // without a second configuration, and it stays in play with the answer's 750 as the win shown.
    Answers(SectorOf(1, Rules::Kind::Multiplier), 1, 750);
    ASSERT_TRUE(StepUntil([&] { return wheel->Step() == 2 && wheel->SpinReady(); }, 20.0f));
    EXPECT_EQ(wheel->ShownWin, 750);
    EXPECT_TRUE(wheel->InPlay());

    // The continue panel of a run that has its type shows the count in whole-number form.
    auto record = machine->SpinRecord();
    record->FreeSpinCount = 1200;
    // A free-spin type already set is what makes Show open the continue panel instead of the
    // wheel. The record is written directly, which spares the test a resumed session.
    record->FreeSpinType = 1;
    wheel->gameObject()->SetActive(true);
    wheel->Show(record);
    EXPECT_TRUE(wheel->ContinueShown());
    EXPECT_FALSE(wheel->IsWheelType);
    EXPECT_EQ(wheel->Continue_Tex->text, "1,200");
}

TEST_F(MachineViradaTest, AWheelJackpotPopsItsOwnAmountAndTheWinCounterCountsUpToThePay) {
    auto* machine = Built();
    engine::GameObject* face = machine->Wheel()->transform()->Find("Wheel")->gameObject();
    // The number is added before the wheel opens, because opening is when the wheel picks it up;
    // the check on the wheel's reference below confirms it found this very component.
    auto* number = engine::GameObject::Create("JackpotNumber", face)->AddComponent<IconNumberAuto>();
    Tip* wheel = OpenWheel(machine, 10);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Wheel_IconNumberAuto_Virada.get(), number);
    ASSERT_TRUE(wheel->Wheel_WinNumberStep);
    EXPECT_FALSE(number->gameObject()->activeSelf());
    Configure(1, 500);
    Step();
    EXPECT_EQ(wheel->Wheel_WinNumberStep->CurNumber, 500) << "the feature's win so far, at once";
    wheel->OnWheel_Spin();
    auto& kept = Tip::Svr_ViradaFeatureEventData_N;
    kept = std::make_shared<Svr_ViradaFeatureEventData>();
    kept->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    kept->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    kept->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 20000;
    Answers(SectorOf(1, Rules::Kind::Jackpot), 1, 800);
    ASSERT_TRUE(StepUntil([&] { return number->gameObject()->activeSelf(); }, 20.0f));
    // The pay of 20000 includes the 500 already won in the feature, so the pop-up shows 20000 -
    // 500 = 19500 while the counter goes on to the full 20000. The 800 in the answer plays no
    // part.
    EXPECT_EQ(number->Num(), 19500) << "the jackpot's own amount: the pay less the win before";
    EXPECT_FLOAT_EQ(number->transform()->localPosition().y, Tip::JackpotNumberY);
    EXPECT_LT(number->transform()->localScale().x, 0.5f) << "it grows from nothing";
    // Eighteen frames at 45 per second are exactly 0.4 s, the length of the pop-up. The two
    // seconds after that cover its flight and shrinking into the counter.
    for (int frame = 0; frame < 18; ++frame) Step();
    EXPECT_NEAR(number->transform()->localScale().x, 1.0f, 0.01f) << "popped up in 0.4 s";
    for (int frame = 0; frame < 45 * 2; ++frame) Step();
    EXPECT_NEAR(number->transform()->localScale().x, 0.6f, 0.01f) << "shrunk into the counter";
    EXPECT_EQ(number->transform()->localPosition(), wheel->Wheel_WinText->transform()->localPosition());

    // The counter counts, and the pop-up stays open until it has reached the pay.
    std::vector<std::int64_t> counted;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Only changes are recorded, so the list's length is the number of different values
            // shown. A counter set at once would leave two at most, the start and the end.
            if (counted.empty() || counted.back() != wheel->Wheel_WinNumberStep->CurNumber)
                counted.push_back(wheel->Wheel_WinNumberStep->CurNumber);
            return !wheel->InPlay();
        },
        30.0f));
    EXPECT_FALSE(number->gameObject()->activeSelf());
    EXPECT_EQ(wheel->Wheel_WinNumberStep->CurNumber, 20000);
    EXPECT_GT(counted.size(), 10u) << "counted up, not set at once";
    EXPECT_EQ(counted.back(), 20000);
}

TEST_F(MachineViradaTest, EachStepShowsItsBannerFaceAndTheIconsOfItsFreeSpinAndJackpotSectors) {
    for (int n = 1; n <= Rules::Steps; ++n) {
        // The pictures are registered before the machine is built. Their names count from 1 while
        // steps count from 0, so step 0 shows picture 1.
        sprites.Add(Tip::StepPicture + std::to_string(n));
        sprites.Add(Tip::FacePicture + std::to_string(n));
    }
    for (const char* item : {"10FS", "12FS", "15FS", "18FS", "25FS", "MINOR", "MAJOR", "GRAND"})
        sprites.Add(std::string(Tip::ItemPicture) + item);
    auto* machine = Built();
    engine::Transform* panel = machine->Wheel()->transform()->Find("Wheel");
    auto* banner = engine::GameObject::Create("StepBanner", panel->gameObject());
    banner->AddComponent<engine::RectTransform>();
    banner->AddComponent<engine::Image>();
    panel->Find("Face")->gameObject()->AddComponent<engine::Image>();
    for (int n = 1; n <= Rules::Sectors; ++n)
        engine::GameObject::Create("Icon_" + std::to_string(n), panel->Find("Face")->gameObject())
            ->AddComponent<engine::Image>();
    Tip* wheel = OpenWheel(machine, 10);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Wheel_Center_WheelItemIconImaList.size(), static_cast<std::size_t>(Rules::Sectors));

    struct Case {
        std::int32_t step;
        const char* picture;  // the banner's and the face's number
    };
    // The third case lies past the last step. Its banner and face stay on the last picture, while
    // its sectors have no icons and fall back to text.
    const Case cases[] = {{0, "1"}, {Rules::Steps - 1, "5"}, {Rules::Steps + 2, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Configure(c.step, 0);
        Step();
        EXPECT_EQ(wheel->Wheel_Top_TipStepIma->sprite->name, Tip::StepPicture + std::string(c.picture));
        EXPECT_EQ(wheel->Wheel_Center_WheelRotationIma->sprite->name, Tip::FacePicture + std::string(c.picture));
        EXPECT_GT(wheel->Wheel_Top_TipContainerRect->anchoredPosition.x, Tip::BannerRestX + Tip::BannerOffX / 2.0f)
            << "it comes in from off the screen";
        for (int frame = 0; frame < 28; ++frame) Step();
        EXPECT_NEAR(wheel->Wheel_Top_TipContainerRect->anchoredPosition.x, Tip::BannerRestX, 0.5f) << "slid in";
        const std::int32_t step = std::min(c.step, Rules::Steps - 1);
        for (std::int32_t i = 0; i < Rules::Sectors; ++i) {
            const auto item = Rules::ItemAt(c.step, i);
            const auto& icon = wheel->Wheel_Center_WheelItemIconImaList[static_cast<std::size_t>(i)];
            // A sector shows either its icon or its text, never both, so the same condition
            // decides whether the icon is active and whether the text is empty. Multipliers have
            // no picture and are written out on every step.
            const bool pictured = c.step == step && item.What != Rules::Kind::Multiplier;
            EXPECT_EQ(icon->gameObject()->activeSelf(), pictured) << "sector " << i;
            EXPECT_EQ(wheel->SectorTexts[static_cast<std::size_t>(i)].empty(), pictured) << "sector " << i;
            if (pictured) {
                EXPECT_EQ(icon->sprite->name.rfind(Tip::ItemPicture, 0), 0u) << "sector " << i;
            }
        }
    }
}

}  // namespace

namespace {

TEST_F(MachineViradaTest, ItsPoolsWaitWhileAJackpotShowsAndStandAboveTheWheel) {
    auto* machine = Built();
    int asks = 0;
    // Requests are counted and nothing is sent, so pool values change only through the answer
    // helper below.
    machine->JackpotPools.Ask = [&] { ++asks; };
    const auto answer = [](std::vector<std::int64_t> values) {
        auto pools = std::make_shared<JackpotResultEventData>();
        pools->JackpotList = std::move(values);
        Dispatcher::Dispatch("ViradaGetJackPot", pools);
    };
    // The scene's labels, above the reels and above the wheel.
    const auto label = [&](const char* name) {
        auto* object = engine::GameObject::Create(name);
        object->transform()->SetParent(machine->transform());
        return engine::Ref<engine::Text>(object->AddComponent<engine::Text>());
    };
    std::array<engine::Ref<engine::Text>, Rules::Tiers> above;
    for (std::size_t tier = 0; tier < above.size(); ++tier) {
        machine->JackPotValues[tier] = label("Pool");
        above[tier] = label("WheelPool");
    }
    answer({1000, 5000, 20000});
    Step();
    ASSERT_TRUE(machine->JackpotPools.HasLists());
    std::vector<std::string> labels;
    for (const auto& shown : machine->JackPotValues) labels.push_back(shown->text);
    EXPECT_EQ(labels[0], TierPoolTicker::Text(machine->JackpotPools.Shown(0)));

    // A jackpot on show: no periodic request however long it lasts, and a broadcast is kept, not refreshed by.
    machine->SpinRecord()->IsGotJackpotResult = true;
    // Runs five seconds past the refresh period, so a periodic request would certainly have fallen
    // due if the jackpot did not hold it back.
    for (int frame = 0; frame < 45 * (TierPoolTicker::DefaultRefreshSeconds + 5); ++frame) Step();
    auto won = std::make_shared<JackpotBroadcastEventData>();
    won->UserID = 42;
    Dispatcher::Dispatch(NetEvents::JackpotBroadcastMessage, won);
    Step();
    EXPECT_EQ(asks, 0);
    ASSERT_TRUE(machine->JackpotBroadcast_N);
    EXPECT_EQ(machine->JackpotBroadcast_N->UserID, 42);
    machine->SpinRecord()->IsGotJackpotResult = false;
    Step();
    // The elapsed period and the broadcast both called for a refresh, yet one request goes out for
    // the two of them.
    EXPECT_EQ(asks, 1) << "the waiting request goes out at the first step after";

    ASSERT_NE(machine->Wheel(), nullptr);
    // The wheel's labels are assigned before it opens, so its texts can be compared with the
    // machine's own tier by tier once it is up.
    machine->Wheel()->Wheel_JackPotValues = above;
    Tip* wheel = OpenWheel(machine, 10);
    ASSERT_NE(wheel, nullptr);
    for (std::size_t tier = 0; tier < labels.size(); ++tier) {
        EXPECT_EQ(wheel->Wheel_JackPotValues[tier]->text, machine->JackPotValues[tier]->text) << tier;
    }
    answer({0, 0, 1});  // a lower value drops at once, above the wheel too
    Step();
    EXPECT_EQ(wheel->Wheel_JackPotValues[0]->text, "$0");
    Dispatcher::Dispatch(Tip::JackpotCollectedEvent);
    Step();
    // The count is a running total: one request from the end of the jackpot and one from this
    // collection event.
    EXPECT_EQ(asks, 2) << "the wheel's jackpot collection refreshes the pools";
}

}  // namespace
