// Davevu at 45 frames per second with scripted replies on its own definition: the reels' heights come with each
// base-game result and move the covers, a record of heights places them at entry; a trigger lights a lamp and
// opens the pick, whose answers light the dots and whose type sets the free spins' layout; the tenth lamp starts
// the super free spins on all six rows; an unfinished pick comes back on entering; jackpot symbols land, hold the
// reels still to stop with the anticipation, light their panel, and the pool they won shows in the jackpot-won
// pop-up, whose close rolls its coins on and asks for the pools again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/wheel/FreeSpinLayer_Select_Davevu.h"
#include "machines/wheel/SlotMachineController_Davevu.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Davevu;
using Layer = FreeSpinLayer_Select_Davevu;

// A result whose reel r shows heights[r] rows (rows from the top; hidden rows 0), the rest symbols 7 to 11.
std::vector<std::int32_t> Grid(const std::vector<std::int32_t>& heights) {
    std::vector<std::int32_t> cells(30, 0);
    for (int row = 0; row < 6; ++row)
        for (int reel = 0; reel < 5; ++reel)
            if (row >= 6 - heights[static_cast<std::size_t>(reel)])
                cells[static_cast<std::size_t>(row * 5 + reel)] = 7 + (row + reel) % 5;
    return cells;
}

class MachineDavevuTest : public classictest::ClassicMachineTest {
protected:
    Machine* Built(std::vector<std::int32_t> heights = {}) {
        ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
        if (!heights.empty()) ClientBase::SlotMachineData_N->LastResult_ServerData = heights;
        Listen({"SpinFreeChooseStartTip", "SpinFreeChooseEndTip"});
        auto* built = BuildClassic<Machine>(86);
        built->Pools.Ask = [this] { ++asks; };
        Step();
        return built;
    }
    bool SpinThrough(const std::function<void(ProtoMessage::SpinResp&)>& reply, float seconds = 30.0f) {
        script.push_back(reply);
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        return StepUntil([&] { return Count("SpinEnd") > ends; }, seconds);
    }
    void StepFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) Step();
    }
    // The next reply: heights 5, 4, 6, 5, 5 and a jackpot symbol on seven cells (two on reels 1 and 2, one on each of
    // reels 3 to 5, rows from the top), which win the pool of type 2, 250,000 coins, in a spin's win of `win`.
    void SevenJackpotSymbols(std::int64_t win) {
        script.push_back([win](ProtoMessage::SpinResp& reply) {
            reply.element = Grid(SevenHeights);
            for (const int cell : {25, 20, 26, 21, 27, 28, 29}) reply.element[static_cast<std::size_t>(cell)] = 15;
            auto won = std::make_shared<ProtoMessage::JackpotResult>();
            won->type = 2;
            won->value = 250000;
            won->index = 7;
            reply.jackpot_result = {won};
            reply.win_sum = win;
        });
    }
    // The pool's award, whose coin update pays its 250,000 coins.
    static std::shared_ptr<Svr_JackpotBonusEventData> PoolAward() {
        auto award = std::make_shared<Svr_JackpotBonusEventData>();
        award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 250000;
        return award;
    }
    static inline const std::vector<std::int32_t> SevenHeights = {5, 4, 6, 5, 5};
    // The server's answer to the tile just tapped.
    void Answer(std::int32_t type) {
        auto data = std::make_shared<FeatureGameEventData>();
        data->Amount1 = type;
        Dispatcher::Dispatch(Layer::ReplyEvent, data);
    }

    slottest::ShownLines shown;
    int asks = 0;
};

TEST_F(MachineDavevuTest, RecordedHeightsPlaceTheCoversAndEachResultMovesThem) {
    auto* machine = Built({6, 4, 6, 4, 6});
    EXPECT_EQ(machine->CoverRows(), (std::vector<float>{6, 4, 6, 4, 6}));
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) { reply.element = Grid({4, 4, 6, 5, 6}); }));
    EXPECT_EQ(*ClientBase::SlotMachineData_N->LastResult_ServerData, (std::vector<std::int32_t>{4, 4, 6, 5, 6}));
    ASSERT_TRUE(StepUntil([&] { return machine->CoverRows() == std::vector<float>{4, 4, 6, 5, 6}; }, 2.0f));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownCovers) + ": reel 1 falls to 4 rows"));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownCovers) + ": reel 4 rises to 5 rows"));
    EXPECT_FALSE(shown.Has(std::string(Machine::ShownCovers) + ": reel 3 rises to 6 rows")) << "unchanged";
    // Reel 1's result cells are its four rows; the two hidden rows show strip symbols under the cover.
    EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[0].size(), 4u);
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic[0][4], nullptr);
}

TEST_F(MachineDavevuTest, ARecordNotOfOneHeightPerReelPlacesEveryCoverAtThreeRows) {
    auto* machine = Built({6, 4, 6, 4});
    EXPECT_EQ(machine->CoverRows(), (std::vector<float>{3, 3, 3, 3, 3}));
}

TEST_F(MachineDavevuTest, ATriggerOpensThePickWhoseTypeSetsTheFreeSpinLayout) {
    auto* machine = Built();
    const std::vector<std::int32_t> board = {4, 1, 2, 4, 0, 3, 5, 6, 1, 2, 3, 5};
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({5, 5, 5, 5, 5});
        reply.element[25] = reply.element[26] = reply.element[27] = 12;
        reply.free_spin_num = 8;
        reply.feature_mode = 0;
        reply.sticky_list = board;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeChooseStartTip") > 0; }, 30.0f));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownLamps) + ": lamp 1 of 10 lights"));
    auto* pick = machine->FreeSpinChooseLayer.get();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the clock stands during the pick";
    ASSERT_TRUE(pick->TakesPick());

    // The wild lights a dot on every counter; the pick goes on.
    pick->ChooseItems[4].Btn->Press();
    EXPECT_FALSE(pick->TakesPick()) << "one pick out at a time";
    Answer(0);
    ASSERT_TRUE(StepUntil([&] { return pick->TakesPick(); }, 3.0f));
    EXPECT_EQ(pick->Dots(), (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1}));
    pick->ChooseItems[0].Btn->Press();
    Answer(0);
    ASSERT_TRUE(StepUntil([&] { return pick->TakesPick(); }, 3.0f));
    // The second 4 completes type 4: layout 64646.
    pick->ChooseItems[3].Btn->Press();
    Answer(4);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 10.0f));
    EXPECT_EQ(pick->Dots()[3], 3);
    EXPECT_TRUE(pick->StatisticsItems[3].Won);
    EXPECT_FALSE(pick->gameObject()->activeInHierarchy());
    EXPECT_EQ(*ClientBase::SlotMachineData_N->LastResult_ServerData, (std::vector<std::int32_t>{6, 4, 6, 4, 6}));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownWays) + ": free spins on reels 64646, 3456 ways"));
    EXPECT_TRUE(shown.Has(std::string(Layer::ShownPick) + ": type 4 is chosen: reels 64646, 3456 ways"));
}

TEST_F(MachineDavevuTest, TheTenthLampStartsSuperFreeSpinsAtTheAverageBetAndTheirEndEmptiesTheLamps) {
    room->pepper_count = 9;
    auto* machine = Built();
    Listen({"BetSet"});
    EXPECT_EQ(machine->SpinRecord()->GameCount, 9);
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({5, 5, 5, 5, 5});
        reply.element[25] = reply.element[26] = reply.element[27] = 12;
        reply.free_spin_num = 8;
        reply.average_bet = 3000;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 30.0f));
    EXPECT_EQ(Count("SpinFreeChooseStartTip"), 0) << "no pick for the super free spins";
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpinFeature);
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownWays) + ": super free spins on reels 66666, 7776 ways"));
    ASSERT_EQ(Count("BetSet"), 1);
    EXPECT_EQ(Last<BetEventData>("BetSet")->BetSpecial, 3000) << "the free spins play at the average bet";
    machine->SpinRecord()->FreeSpinCount = 0;
    Dispatcher::Dispatch("SpinFreeEndEndTip");
    Step();
    EXPECT_EQ(machine->SpinRecord()->GameCount, 0);
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpinFeature);
    ASSERT_EQ(Count("BetSet"), 2);
    EXPECT_EQ(Last<BetEventData>("BetSet")->BetSpecial, 0) << "the bar returns to its step";
    // The lamps fade out from the last, 0.1 s apart, each in 0.2 s.
    StepFrames(7);
    EXPECT_LT(machine->Sgs_Super_On[9]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(machine->Sgs_Super_On[0]->color.a, 1.0f);
    StepFrames(60);
    for (const auto& lamp : machine->Sgs_Super_On) EXPECT_FLOAT_EQ(lamp->color.a, 0.0f);
}

TEST_F(MachineDavevuTest, AnUnfinishedPickComesBackWithItsTurnedTiles) {
    room->left_free_spin_number = 8;
    room->feature_mode = 0;
    room->sticky_list = {1, 2, 3, 4, 5, 0, 6, 1, 2, 3, 4, 5};
    room->panda_jkq = {2, 5};
    auto* machine = Built();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeChooseStartTip") > 0; }, 3.0f));
    auto* pick = machine->FreeSpinChooseLayer.get();
    EXPECT_TRUE(pick->ChooseItems[2].IsSelected);
    EXPECT_TRUE(pick->ChooseItems[5].IsSelected);
    EXPECT_EQ(pick->Dots(), (std::vector<std::int32_t>{1, 1, 2, 1, 1, 1}));
    EXPECT_EQ(Count("SpinFreeStartStartTip"), 0);
}

TEST_F(MachineDavevuTest, SevenJackpotSymbolsLandLightTheirPanelAndThePoolIsAwardedWhenThePopupCloses) {
    auto* machine = Built();
    Listen({"BottomOpEnable", TipJackpotGot::ClosedEvent});
    auto* popupObject = engine::GameObject::Create("TipJackpotGot", machine->gameObject());
    machine->JackpotLayer_Get_N = popupObject->AddComponent<TipJackpotGot>();
    popupObject->SetActive(false);
    // The anticipation's holders, one per reel, and its effect.
    for (int reel = 0; reel < 5; ++reel) {
        auto* holder = engine::GameObject::Create("Holder" + std::to_string(reel), machine->gameObject());
        machine->Grid().ScaterReelEffectPlaceHolder.emplace_back(holder);
    }
    machine->Grid().ScaterReelEffect = engine::GameObject::Create("ReelEffect", machine->gameObject());
    SevenJackpotSymbols(250000);
    const auto award = PoolAward();
    // The pools count toward a higher answer when the spin comes.
    for (const std::int64_t grown : {0, 90'000}) {
        JackpotResultEventData pools;
        pools.JackpotList = std::vector<std::int64_t>(5, 0);
        pools.JackpotIntialList = std::vector<std::int64_t>{1000 + grown, 2000 + grown, 3000 + grown, 4000, 5000};
        machine->Pools.OnAnswer(pools);
    }
    ASSERT_GT(machine->Pools.Step(2), 0.0);
    Dispatcher::Dispatch("Spin");
    Step();
    // The pool's coin update comes before the spin's reply.
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, award);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 30.0f));
    EXPECT_EQ(machine->Pools.Shown(2), 250000) << "the pool won shows what it paid, no longer counting";
    const long long stopped = engine::Time::frameCount();
    EXPECT_EQ(machine->SpinRecord()->ChipCount, 7);
    EXPECT_EQ(machine->JackpotCells().size(), 7u);
    // Four jackpot symbols by reel 2 hold reels 3 to 5 with the anticipation, scaled to the rows each shows.
    const auto holderRows = [&](int reel) {
        return machine->Grid()
                   .ScaterReelEffectPlaceHolder[static_cast<std::size_t>(reel)]
                   ->transform()
                   ->localScale()
                   .y *
               6;
    };
    EXPECT_FLOAT_EQ(holderRows(2), 6.0f);
    EXPECT_FLOAT_EQ(holderRows(3), 5.0f);
    EXPECT_FLOAT_EQ(holderRows(4), 5.0f);
    EXPECT_FLOAT_EQ(machine->Grid().ScaterReelEffect->transform()->localScale().y, 1.0f)
        << "the effect is back at scale 1";
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownJackpots) + ": 4 jackpot symbols landed by reel 2"));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownJackpots) + ": 6 jackpot symbols landed by reel 4"));
    EXPECT_FALSE(shown.Has(std::string(Machine::ShownJackpots) + ": 7 jackpot symbols landed by reel 5"))
        << "no landing on the last reel";
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult);

    // The jackpot-symbol step comes first and lights the panel of seven; the pop-up opens 2 s after the reels rest.
    TipJackpotGot& popup = *machine->JackpotLayer_Get_N;
    ASSERT_TRUE(StepUntil([&] { return popup.gameObject()->activeSelf(); }, 6.0f));
    const double after = static_cast<double>(engine::Time::frameCount() - stopped) / 45.0;
    EXPECT_GE(after, 2.4);
    EXPECT_LE(after, 2.9);
    EXPECT_EQ(popup.Type, 2);
    EXPECT_TRUE(shown.Has(std::string(TipJackpotGot::ShownAt) + ": 7-symbol jackpot 250,000"));
    EXPECT_EQ(popup.Value, 250000);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the clock runs on";
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownJackpots) + ": 7 jackpot symbols light"));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownJackpots) + ": the panel of 7 lights"));
    ASSERT_TRUE(machine->Jackpot_Shine[2]->gameObject()->activeSelf());
    EXPECT_EQ(machine->Jackpot_Shine[2]->state().GetCurrent(0)->animationName(), "jack_zhongjiang_c");
    EXPECT_TRUE(StepUntil([&] { return !machine->Jackpot_Shine[2]->gameObject()->activeSelf(); }, 1.4f))
        << "the panel shows for 1.34 s";
    const auto bar = BottomBar();
    ASSERT_FALSE(bar.empty());
    EXPECT_FALSE(bar.back()) << "the bar stays off while the award is pending";

    // The close rolls the award's coins on, gives the bar back and asks for the pools, shown at once.
    const int asksBefore = asks;
    const int updatesBefore = Count("Svr_ChipsUpdate");
    popup.OnClose();
    ASSERT_TRUE(StepUntil([&] { return Count(TipJackpotGot::ClosedEvent) > 0; }, 10.0f));
    Step();
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updatesBefore + 1);
    EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), award->Svr_ChipsUpdateEventData_N);
    EXPECT_TRUE(BottomBar().back());
    EXPECT_EQ(asks, asksBefore + 1);
    EXPECT_TRUE(machine->Pools.isJackPotRefreshNeed);
}

TEST_F(MachineDavevuTest, ItsRecordNamesThePoolWonApartFromTheWinUntilTheAwardClosesIt) {
    // What lumora play books under jackpots rather than as won: the pool the reply lists, while its award is out;
    // the close takes it off the spin's results, and a spin without a pool names none.
    auto* machine = Built();
    Listen({TipJackpotGot::ClosedEvent});
    auto* popupObject = engine::GameObject::Create("TipJackpotGot", machine->gameObject());
    machine->JackpotLayer_Get_N = popupObject->AddComponent<TipJackpotGot>();
    popupObject->SetActive(false);
    SevenJackpotSymbols(250300);
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_EQ(machine->Recorded.WinPaidApart, 0) << "nothing before the reply";
    EXPECT_EQ(machine->Recorded.CoinsShownLater, 0);
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, PoolAward());
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 30.0f));
    EXPECT_EQ(machine->Recorded.WinPaidApart, 250000);
    // The award holds the spin: the pool's coins show later, with its close.
    EXPECT_EQ(machine->Recorded.CoinsShownLater, 250000);
    TipJackpotGot& popup = *machine->JackpotLayer_Get_N;
    ASSERT_TRUE(StepUntil([&] { return popup.gameObject()->activeSelf(); }, 6.0f));
    EXPECT_EQ(machine->Recorded.WinPaidApart, 250000) << "the pop-up open holds it";
    EXPECT_EQ(machine->Recorded.CoinsShownLater, 250000) << "the pop-up open holds them";
    popup.OnClose();
    ASSERT_TRUE(StepUntil([&] { return Count(TipJackpotGot::ClosedEvent) > 0; }, 10.0f));
    Step();
    EXPECT_EQ(machine->Recorded.WinPaidApart, 0) << "the close took the pool off the spin's results";
    EXPECT_EQ(machine->Recorded.CoinsShownLater, 0) << "the close paid them";

    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = Grid(SevenHeights); });
    const int ends = Count("SpinEnd");
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 30.0f));
    EXPECT_EQ(machine->Recorded.WinPaidApart, 0);
}

TEST_F(MachineDavevuTest, ThreeJackpotSymbolsLightButShowNoPanelAndLandOnlyWhereTheyMay) {
    auto* machine = Built();
    // One jackpot symbol on each of reels 1 to 3: reel 3 counts three (its landing shows), no anticipation, no pool.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({5, 5, 5, 5, 5});
        for (const int cell : {25, 26, 27}) reply.element[static_cast<std::size_t>(cell)] = 15;
    });
    const int ends = Count("SpinEnd");
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 30.0f));
    ASSERT_TRUE(
        StepUntil([&] { return shown.Has(std::string(Machine::ShownJackpots) + ": 3 jackpot symbols light"); }, 5.0f));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownJackpots) + ": 3 jackpot symbols landed by reel 3"));
    StepFrames(180);
    for (const auto& line : shown.shown) EXPECT_EQ(line.find(": the panel"), std::string::npos) << line;
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    for (const auto& cell : machine->JackpotCells()) EXPECT_TRUE(cell->IsLineRewardEffect) << "lit through the groups";
}

TEST_F(MachineDavevuTest, TheLampsLightOneByOneAndEmptyFromTheLast) {
    room->pepper_count = 3;
    auto* machine = Built();
    ASSERT_EQ(machine->Sgs_Super_On.size(), 10u);
    for (std::size_t lamp = 0; lamp < 10; ++lamp)
        EXPECT_EQ(machine->Sgs_Super_On[lamp]->gameObject()->activeSelf(), lamp < 3) << lamp;
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({5, 5, 5, 5, 5});
        reply.element[25] = reply.element[26] = reply.element[27] = 12;
        reply.free_spin_num = 8;
        reply.sticky_list = {4, 1, 2, 4, 0, 3, 5, 6, 1, 2, 3, 5};
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->Sgs_Super_Effect[3]->gameObject()->activeSelf(); }, 30.0f));
    const auto playing = machine->Sgs_Super_Effect[3]->state().GetCurrent(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->animationName(), "posui");
    EXPECT_FALSE(machine->Sgs_Super_On[3]->gameObject()->activeSelf()) << "the lamp follows its effect";
    ASSERT_TRUE(StepUntil([&] { return machine->Sgs_Super_On[3]->gameObject()->activeSelf(); }, 0.3f));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownLamps) + ": lamp 4 of 10 lights"));
}

}  // namespace

namespace {

TEST_F(MachineDavevuTest, APickWhoseBoardDoesNotFitIsSkippedAndTheFreeSpinsStart) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({5, 5, 5, 5, 5});
        reply.element[25] = reply.element[26] = reply.element[27] = 12;
        reply.free_spin_num = 8;
        reply.sticky_list = {1, 2, 3};
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 30.0f));
    EXPECT_FALSE(machine->FreeSpinChooseLayer->gameObject()->activeInHierarchy()) << "no pick left standing";
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownWays) + ": free spins on reels 55555"));
}

}  // namespace
