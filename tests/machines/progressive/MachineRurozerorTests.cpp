// Rurozeror at 45 frames per second with scripted replies on its own definition: a free-spin series whose
// triggering scatters get borders of level 1 when the start pop-up closes, whose free-spin scatters raise theirs a
// level group at a time ("SpinEnd" only once the groups are raised); its end collecting the borders with the
// feature reply, coin prizes at the bet over the base bet, level 1 first, a Major jackpot in the jackpot layer with
// the clock running and the collect waiting for it, and the collect's coin update paid when the end pop-up closes;
// borders restored from the room reply; and a pushed jackpot award paid when its layer closes.

#include <gtest/gtest.h>

#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/progressive/SlotMachineController_Rurozeror.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "slots/scene/tips/JackpotLayer_Get.h"
#include "tests/machines/BorderMachineTestSupport.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Rurozeror;
constexpr std::int32_t S = Machine::Shared::ScatterSymbol;

class Reports : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override {
        if (where == Machine::ShownCollect) collect.emplace_back(text);
        if (where == Machine::ShownJackpot) jackpots.emplace_back(text);
    }
    std::vector<std::string> collect, jackpots;
};

std::shared_ptr<Svr_ChipsUpdateEventData> CoinUpdate(const char* command, std::int64_t change) {
    auto update = std::make_shared<Svr_ChipsUpdateEventData>();
    update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    update->UpdateChipsResp_N->command = command;
    update->UpdateChipsResp_N->changeChips = change;
    return update;
}

class MachineRurozerorTest : public bordertest::BorderMachineTest<Reports, &Machine::RurozErorChipsUpdate> {
protected:
    // Built at the room's third step, 100: twice the base bet of 50.
    Machine* Built() {
        auto* built = BuildClassic<Machine>(74, {}, true);
        auto third = std::make_shared<BetEventData>();
        third->BetIndex = 2;
        third->Bet = 100;
        third->Line = 25;
        Dispatcher::Dispatch("Bet", third);
        Step();
        EXPECT_EQ(built->BetMultiplier, 2);
        Listen({"BottomOpEnable"});
        return built;
    }
    bool LayerShown(const Machine& m) const {
        return m.JackpotLayer_Get_N && m.JackpotLayer_Get_N->gameObject()->activeSelf();
    }
};

const std::vector<std::int32_t> kTrigger = bordertest::TriggerGrid(S);
const std::vector<std::int32_t> kRaise = bordertest::RaiseGrid(S);
const std::vector<std::int32_t> kPlain = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6};

TEST_F(MachineRurozerorTest, ASeriesRaisesBordersByLevelAndItsCollectPaysPrizesJackpotsAndTheFeaturesCoins) {
    auto* m = Built();
    Answer(kTrigger, 2);
    Answer(kRaise);
    Answer(kPlain);
    Land();
    ASSERT_TRUE(StepUntil([&] { return m->IsFreeSpining; }));
    EXPECT_EQ(Levels(*m), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}))
        << "the triggering scatters, once the start pop-up has closed";

    // The first free spin lands scatters on a level-0 cell (reel 4, top) and a level-1 cell (reel 3, middle): the
    // level-0 group is raised first, the level-1 group 1.8 s later, and the spin ends 3.6 s after its stop.
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil([&] { return m->IsProductBorderProcessing; }));
    const auto stopped = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return m->Level(3, 2) == 1; }));
    EXPECT_EQ(m->Level(2, 1), 1);
    const auto first = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return m->Level(2, 1) == 2; }));
    EXPECT_NEAR((engine::Time::frameCount() - first) / 45.0, 1.8, 0.1);
    EXPECT_EQ(Count("SpinEnd"), ends) << "held while the borders are raised";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }));
    EXPECT_NEAR((engine::Time::frameCount() - stopped) / 45.0, 3.6, 0.15);

    // The end: the collect waits for the feature reply. Bordered cells in the reply's order (top row first):
    // (reel 1, top) L1, (reel 4, top) L1, (reel 3, middle) L2, (reel 5, bottom) L1. Level 1's entry 4 is a
    // jackpot, its entry 1 50 base bets, level 2's entry 1 150 base bets.
    m->Recorded.SeriesEndCredit = 700;  // an earlier series' collect
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndStartTip") == 1; }));
    for (int i = 0; i < 45 * 6; ++i) Step();
    EXPECT_TRUE(reports.collect.empty()) << "no prize before the reply";
    EXPECT_EQ(m->Recorded.SeriesEndCredit, 0) << "an earlier series' collect is not this end's";
    auto reply = std::make_shared<FeatureGameEventData>();
    reply->AmountIntList1 = std::vector<std::int32_t>{4, 1, 1, 4};
    auto major = std::make_shared<ProtoMessage::JackpotResult>();
    major->type = 1;
    major->value = 50000;
    auto mini = std::make_shared<ProtoMessage::JackpotResult>();
    mini->type = 3;
    mini->value = 2000;
    reply->JackpotResult = std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>{major, mini};
    Dispatcher::Dispatch(Machine::FeatureEvent, reply);
    const auto update = CoinUpdate(Machine::FeatureCommand, 50000 + 100 + 2000 + 300);
    Machine::RurozErorChipsUpdate = update;
    // The coin cause hands the kept update on to the open machine, which records its coins for the series' end.
    Dispatcher::Dispatch(BorderCollectMachine::CollectCoinsEvent, update);
    Step();
    EXPECT_EQ(m->Recorded.SeriesEndCredit, 52400);

    ASSERT_TRUE(StepUntil([&] { return LayerShown(*m); }));
    EXPECT_EQ(m->JackpotLayer_Get_N->Type, 1);
    EXPECT_EQ(m->JackpotLayer_Get_N->Value, 50000);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the clock runs";
    EXPECT_EQ(reports.jackpots, std::vector<std::string>{"Major jackpot, 50000 coins"});
    EXPECT_EQ(reports.collect.size(), 3u) << "level 1 collected, level 2 waits for the layer";
    m->JackpotLayer_Get_N->OnClose();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }));
    EXPECT_EQ(reports.collect,
              (std::vector<std::string>{
                  "reel 1 row 1 level 1: Major jackpot, 50000 coins", "reel 4 row 1 level 1: 100 coins",
                  "reel 5 row 3 level 1: Mini jackpot, 2000 coins", "reel 3 row 2 level 2: 300 coins"}));
    EXPECT_EQ(reports.jackpots.size(), 1u) << "a Mini jackpot shows no layer";
    EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), update) << "the feature's coins";
    EXPECT_EQ(m->Recorded.SeriesEndCredit, 52400) << "held once paid, until the next series' end";

    // The first spin after the series clears the borders.
    Answer(kPlain);
    Land();
    EXPECT_EQ(Levels(*m), std::vector<std::int32_t>(15, 0));
    EXPECT_EQ(m->Recorded.SeriesEndCredit, 52400);
}

TEST_F(MachineRurozerorTest, TheRoomsSavedBordersComeBackOnTheirCells) {
    room->left_free_spin_number = 1;
    room->sticky_list = std::vector<std::int32_t>(15, 0);
    room->sticky_list[2] = 12;
    room->sticky_list[10] = 14;
    room->sticky_list[5] = 15;
    auto* m = Built();
    EXPECT_EQ(m->Level(2, 2), 1) << "reel 3, top row";
    EXPECT_EQ(m->Level(0, 0), 3) << "reel 1, bottom row";
    EXPECT_EQ(m->Level(0, 1), 0) << "15 is no border";
}

TEST_F(MachineRurozerorTest, APushedJackpotShowsTheLayerAndItsClosingPaysTheAwardOnceAndAsksThePoolsAgain) {
    auto* m = Built();
    auto award = std::make_shared<Svr_JackpotBonusEventData>();
    award->Svr_ChipsUpdateEventData_N = CoinUpdate(Machine::PoolCommand, 9000);
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, award);
    Step();
    EXPECT_TRUE(m->SpinRecord()->IsGotJackpotResult);
    int frames = 1;
    ASSERT_TRUE(StepUntil([&] {
        ++frames;
        return LayerShown(*m);
    }));
    EXPECT_NEAR(frames / 45.0, Machine::JackpotPollWait, 0.05);
    const int updates = Count("Svr_ChipsUpdate");
    m->JackpotLayer_Get_N->OnClose();
    ASSERT_TRUE(StepUntil([&] { return !m->SpinRecord()->IsGotJackpotResult; }));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updates + 1);
    EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), award->Svr_ChipsUpdateEventData_N);
    const auto enable = Last<BottomOpEventData>("BottomOpEnable");
    ASSERT_TRUE(enable);
    EXPECT_TRUE(enable->IsEnable);
    EXPECT_TRUE(m->JackpotPools.isJackPotRefreshNeed) << "the next pools show at once";
    // A later closing (a jackpot of the collect) does not pay the award again.
    Dispatcher::Dispatch(JackpotLayer_Get::ClosedEvent);
    Step();
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updates + 1);
}

TEST_F(MachineRurozerorTest, TheReelsRunTheAnticipationOnlyOnceThreeScattersHaveLanded) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> grid;
        bool anticipation;
    };
    const std::vector<Case> cases = {
        // Two scatters by reel 3 could still become three (three cells a reel), at normal speed.
        {"two by reel 3", {S, 1, 2, 3, 4, 5, S, 6, 7, 8, 9, 8, 1, 2, 3}, false},
        {"three by reel 3", {S, 1, 2, 3, 4, 5, S, 6, 7, 8, 9, 8, S, 2, 3}, true},
        {"three on reel 1", {S, 1, 2, 3, 4, S, 5, 6, 7, 8, S, 8, 1, 2, 3}, true},
        {"none", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6}, false},
    };
    auto* m = Built();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Answer(c.grid);
        Land();
        EXPECT_EQ(m->Grid().IsScaterReelEffectEver, c.anticipation);
    }
}

}  // namespace

namespace {

TEST_F(MachineRurozerorTest, NoFreeSpinGoesOutWhileABorderRises) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 1;
    for (int spin = 0; spin < 2; ++spin) Answer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5});
    ExpectARisingBorderHoldsTheFreeSpins(*Built());
}

TEST_F(MachineRurozerorTest, InFreeSpinsTheAnticipationStartsOneScatterEarlier) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> grid;
        bool anticipation;
    };
    // Free spins run it from one scatter fewer than their need of 3; the base game from the need itself.
    const std::vector<Case> cases = {
        {"one by reel 3", {S, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 1, 2, 3}, false},
        {"two by reel 3", {S, 1, 2, 3, 4, 5, S, 6, 7, 8, 9, 8, 1, 2, 3}, true},
        {"two on reel 5 only", {1, 2, 3, 4, S, 5, 6, 7, 8, S, 9, 8, 1, 2, 3}, false},
    };
    room->left_free_spin_number = static_cast<std::int32_t>(cases.size()) + 1;
    room->already_free_spin_number = 1;
    for (const auto& c : cases) Answer(c.grid);
    auto* m = Built();
    ASSERT_TRUE(StepUntil([&] { return m->IsFreeSpining; }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int ends = Count("SpinEnd");
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }));
        ASSERT_TRUE(m->SpinRecord()->IsFreeSpin);
        EXPECT_EQ(m->Grid().IsScaterReelEffectEver, c.anticipation);
    }
}

}  // namespace
