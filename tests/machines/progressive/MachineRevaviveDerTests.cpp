// RevaviveDer at 45 frames per second with scripted replies on its own definition: a free-spin series whose
// triggering scatters get borders of level 1, whose free-spin scatters raise them (level-0 cells first, "SpinEnd"
// only once the border step is over) and, on a full border, show the scatter's value; its end collecting the
// borders with the feature reply, entries taken top row first, a Major jackpot waiting for its pop-up, the coins
// counted into the series' total and the collect's coin update paid when the end pop-up closes; and a series
// resumed from the room reply's saved borders, which raises no border for the earlier trigger and, with no free
// spin left, goes to its collect.

#include <gtest/gtest.h>

#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/progressive/SlotMachineController_RevaviveDer.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/BorderMachineTestSupport.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_RevaviveDer;
constexpr std::int32_t S = 13;

// Every line of the borders and the collect, as reported.
class Reports : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override {
        if (where == Machine::ShownCollect) collect.emplace_back(text);
        if (where == Machine::ShownBorders) borders.emplace_back(text);
        if (where == TipJackpotGot::ShownAt) ++popups;
    }
    std::vector<std::string> collect, borders;
    int popups = 0;
};

class MachineRevaviveDerTest : public bordertest::BorderMachineTest<Reports, &Machine::RevaviveDerChipsUpdate> {
protected:
    Machine* Built() {
        auto* built = BuildClassic<Machine>(48, {}, true);
        popup = engine::GameObject::Create("TipJackpotGot", built->gameObject())->AddComponent<TipJackpotGot>();
        popup->gameObject()->SetActive(false);
        built->TipJackpotGot_N = popup;
        return built;
    }
    TipJackpotGot* popup = nullptr;
};

const std::vector<std::int32_t> kTrigger = bordertest::TriggerGrid(S);
const std::vector<std::int32_t> kRaise = bordertest::RaiseGrid(S);
const std::vector<std::int32_t> kPlain = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};

TEST_F(MachineRevaviveDerTest, ASeriesRaisesBordersAndItsEndCollectsThemAndPaysTheCollectsCoinsAtTheEndPopUp) {
    auto* m = Built();
    Answer(kTrigger, 2);
    Answer(kRaise);
    Answer(kPlain);
    Land();
    ASSERT_TRUE(StepUntil([&] { return m->IsFreeSpining; }));
    EXPECT_EQ(Levels(*m), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}))
        << "the triggering scatters";

    // The first free spin: the new cell on reel 4 is raised first, then reel 3's middle cell to level 2.
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil([&] { return m->IsProductBorderProcessing; }));
    EXPECT_EQ(Count("SpinEnd"), ends) << "held while the borders are raised";
    ASSERT_TRUE(StepUntil([&] { return m->Level(3, 2) == 1; }));
    EXPECT_EQ(m->Level(2, 1), 1) << "level-0 cells first";
    ASSERT_TRUE(StepUntil([&] { return m->Level(2, 1) == 2; }));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }));
    EXPECT_TRUE(m->IsProductBorderCompleted);

    // The end: the collect waits for the feature reply.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndStartTip") == 1; }));
    EXPECT_TRUE(m->CollectPending());
    const auto chipsBefore = Count("Svr_ChipsUpdate");
    for (int i = 0; i < 45 * 6; ++i) Step();
    EXPECT_TRUE(reports.collect.empty()) << "no prize before the reply";
    // Bordered cells top row first: (0,top) L1, (3,top) L1, (2,middle) L2, (4,bottom) L1. Entry 4 of level 1 is a
    // jackpot.
    auto reply = std::make_shared<FeatureGameEventData>();
    reply->AmountIntList1 = std::vector<std::int32_t>{4, 3, 1, 4};
    auto major = std::make_shared<ProtoMessage::JackpotResult>();
    major->type = 1;
    major->value = 50000;
    auto mini = std::make_shared<ProtoMessage::JackpotResult>();
    mini->type = 3;
    mini->value = 2000;
    reply->JackpotResult = std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>{major, mini};
    Dispatcher::Dispatch(Machine::FeatureEvent, reply);
    auto update = std::make_shared<Svr_ChipsUpdateEventData>();
    update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    update->UpdateChipsResp_N->command = Machine::FeatureCommand;
    update->UpdateChipsResp_N->changeChips = 50000 + 75 + 75 + 2000;
    Machine::RevaviveDerChipsUpdate = update;

    ASSERT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf(); }));
    EXPECT_EQ(popup->Type, 1);
    EXPECT_EQ(popup->Value, 50000);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const auto shownBeforeClose = reports.collect.size();
    EXPECT_EQ(shownBeforeClose, 1u) << "the next cell waits for the pop-up";
    for (int i = 0; i < 45; ++i) Step();
    EXPECT_EQ(reports.collect.size(), shownBeforeClose);
    // The player taps it.
    popup->OnClose();
    ASSERT_TRUE(StepUntil([&] { return !m->SpinRecord()->IsGotJackpotResult; }));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }));
    EXPECT_EQ(reports.collect, (std::vector<std::string>{
                                   "reel 1 row 1 level 1: Major jackpot, 50000 coins", "reel 4 row 1 level 1: 75 coins",
                                   "reel 5 row 3 level 1: Mini jackpot, 2000 coins", "reel 3 row 2 level 2: 75 coins"}))
        << "level 1 first, then 2";
    EXPECT_EQ(reports.popups, 1) << "a Mini jackpot opens no pop-up";
    EXPECT_EQ(m->SpinRecord()->FreeSpinAmountSum, 0) << "cleared by the end";
    EXPECT_EQ(Count("Svr_ChipsUpdate"), chipsBefore + 1);
    EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), update) << "the collect's coins";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(m->CollectPending());

    // The next spin clears the series.
    Answer(kPlain);
    Land();
    EXPECT_EQ(Levels(*m), std::vector<std::int32_t>(15, 0));
}

TEST_F(MachineRevaviveDerTest, AScatterOnAFullBorderShowsItsValueAndRaisesNothing) {
    room->left_free_spin_number = 1;
    room->sticky_list = {0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14};
    auto* m = Built();
    EXPECT_EQ(Levels(*m), (std::vector<std::int32_t>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}))
        << "restored at the build";
    ASSERT_TRUE(StepUntil([&] { return m->IsFreeSpining; }));
    EXPECT_EQ(Levels(*m)[1], 3) << "a resumed series raises no border for its trigger";
    Answer({1, S, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4});
    ASSERT_TRUE(StepUntil([&] { return m->IsProductBorderProcessing; }));
    ASSERT_TRUE(StepUntil([&] { return m->IsProductBorderCompleted; }));
    EXPECT_EQ(Levels(*m)[1], 3);
    ASSERT_FALSE(reports.borders.empty());
    EXPECT_EQ(reports.borders.back(), "reel 2 row 1 full border: scatter worth 50") << "the bet times 2";
}

TEST_F(MachineRevaviveDerTest, SavedBordersWithNoFreeSpinsLeftResumeTheSeriesForItsCollect) {
    room->sticky_list = std::vector<std::int32_t>(15, 0);
    room->sticky_list[0] = 13;
    room->sticky_list[5] = 99;
    auto* m = Built();
    EXPECT_EQ(Levels(*m), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "a value that is no border is skipped";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndStartTip") == 1; }));
    EXPECT_TRUE(m->CollectPending()) << "the collect is due at once";
    EXPECT_EQ(Count("SpinStart"), 0);
}

TEST_F(MachineRevaviveDerTest, ThePoolsShowTheHatPoolsAtTheBetOverTheRoomsFirstStep) {
    auto* m = Built();
    std::vector<engine::Text*> labels;
    for (const char* name : {"Mini", "Minor", "Major", "Grand"})
        labels.push_back(engine::GameObject::Create(name, m->gameObject())->AddComponent<engine::Text>());
    m->JackPotMiniValue = labels[0];
    m->JackPotMinorValue = labels[1];
    m->JackPotMajorValue = labels[2];
    m->JackPotGrandValue = labels[3];
    auto pools = std::make_shared<JackpotResultEventData>();
    pools->JackpotList = std::vector<std::int64_t>{1000, 20000, 300000, 4000000};
    Dispatcher::Dispatch("RevavivederGetJackPot", pools);
    Step();
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const auto* label : labels) shown.push_back(label->text);
        return shown;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"$1,000", "$20,000", "$300,000", "$4,000,000"})) << "at once";
    // The room's second step bets 50, twice its first.
    auto doubled = std::make_shared<BetEventData>();
    doubled->BetIndex = 1;
    doubled->Bet = 50;
    doubled->Line = 25;
    Dispatcher::Dispatch("Bet", doubled);
    Step();
    EXPECT_EQ(texts(), (std::vector<std::string>{"$2,000", "$40,000", "$600,000", "$8,000,000"}));
}

TEST_F(MachineRevaviveDerTest, AWinningLastFreeSpinKeepsItsWinLinesForThreeSecondsOfTheCollect) {
    auto* m = Built();
    Answer(kTrigger, 1);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = kPlain;
        reply.line_pay = {slottest::Pay(0, 1, 4)};
        reply.win_sum = 100;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndStartTip") == 1; }));
    EXPECT_TRUE(m->IsLastFreeSpinGetWin);
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] {
        ++frames;
        return !m->IsLastFreeSpinGetWinWating;
    }));
    EXPECT_NEAR(frames / 45.0, Machine::CollectStartWaitAfterWin, 0.1) << "3 s instead of 2";
    const auto tips = LineTips().size();
    EXPECT_GT(tips, 0u);
    for (int i = 0; i < 45 * 5; ++i) Step();
    EXPECT_EQ(LineTips().size(), tips) << "the win lines have stopped";
}

}  // namespace

namespace {

TEST_F(MachineRevaviveDerTest, NoFreeSpinGoesOutWhileABorderRises) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 1;
    for (int spin = 0; spin < 2; ++spin) Answer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5});
    ExpectARisingBorderHoldsTheFreeSpins(*Built());
}

}  // namespace
