// Diamond at 45 frames per second with scripted replies on its own definition: its five pools (a bet-scaled seed
// and a growth; rebuilt on a bet change; moved by each spin's list once the reels have stopped; their periodic
// request held while an award is pending; the server's pools shown at every bet as they pay; a pool won showing
// what it paid), the award of a pool won (bottom bar off at the spin's end, the pop-up
// 2.4 s to 2.8 s after the reels stopped, the coins rolled on and the pools asked again once it closes), the
// diamond step leading the presentation, four diamonds holding the reels after them, and the free-spin intro
// holding the first free spin's reels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/kit/jackpot/SeedGrowthPools.h"
#include "machines/cell_value/SlotMachineController_Diamond.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/PoolReplies.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace {

using Machine = SlotMachineController_Diamond;

std::shared_ptr<JackpotResultEventData> Answer(std::vector<std::int64_t> growth, std::vector<std::int64_t> seed) {
    auto answer = std::make_shared<JackpotResultEventData>();
    answer->JackpotList = std::move(growth);
    answer->JackpotIntialList = std::move(seed);
    return answer;
}

const std::vector<std::int64_t> Growth = {100, 200, 300, 400, 500};
const std::vector<std::int64_t> Seed = {1000, 2000, 3000, 4000, 5000};

// The pools on their own, their texts and requests recorded.
struct PoolsDriver {
    SeedGrowthPools pools;
    std::vector<std::string> texts = std::vector<std::string>(SeedGrowthPools::Tiers);
    int asks = 0;
    bool held = false;
    PoolsDriver() {
        pools.Ask = [this] { ++asks; };
        pools.Show = [this](std::size_t tier, double value) { texts[tier] = TierPoolTicker::Text(value); };
        pools.Held = [this] { return held; };
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) pools.FixedStep(0.02f);
    }
};

TEST(SeedGrowthPoolsTest, TheSeedFollowsTheBetAndTheGrowthOnlyOnTheLastPool) {
    PoolsDriver d;
    d.pools.OnBet(2, 3.0, 30);
    EXPECT_EQ(d.asks, 1) << "the first bet asks";
    d.pools.OnAnswer(*Answer(Growth, Seed));
    EXPECT_EQ(d.texts, (std::vector<std::string>{"$3,100", "$6,200", "$9,300", "$12,400", "$16,500"}));

    // At rest a new bet rebuilds every pool from the kept answer at once, and asks for nothing.
    d.pools.OnBet(0, 1.0, 30);
    EXPECT_EQ(d.texts, (std::vector<std::string>{"$1,100", "$2,200", "$3,300", "$4,400", "$5,500"}));
    EXPECT_EQ(d.asks, 1);
}

TEST(SeedGrowthPoolsTest, ACountingPoolHasOnlyItsSeedRescaledButTheLastOneAllOfIt) {
    PoolsDriver d;
    d.pools.OnBet(0, 1.0, 30);
    d.pools.OnAnswer(*Answer(Growth, Seed));
    // A higher answer counts toward its targets.
    d.pools.OnAnswer(*Answer({1100, 1200, 1300, 1400, 1500}, Seed));
    const double shown0 = d.pools.Shown(0), shown4 = d.pools.Shown(4), step4 = d.pools.Step(4);
    ASSERT_GT(d.pools.Step(0), 0.0);
    d.pools.OnBet(1, 2.0, 30);
    EXPECT_DOUBLE_EQ(d.pools.Shown(0), shown0 + Seed[0]);
    EXPECT_DOUBLE_EQ(d.pools.Target(0), 2.0 * Seed[0] + 1100);
    EXPECT_DOUBLE_EQ(d.pools.Shown(4), shown4 * 2.0);
    EXPECT_DOUBLE_EQ(d.pools.Step(4), step4 * 2.0);
    EXPECT_DOUBLE_EQ(d.pools.Target(4), 2.0 * (Seed[4] + 1500));
}

TEST(SeedGrowthPoolsTest, ASpinsListMovesThePoolsAndAHeldRequestWaitsForTheAward) {
    PoolsDriver d;
    d.pools.OnSpinList(Growth);
    EXPECT_FALSE(d.pools.HasLists()) << "nothing before the first answer";
    d.pools.OnBet(0, 1.0, 1);
    d.pools.OnAnswer(*Answer(Growth, Seed));
    // A lower growth drops at once, a higher one counts.
    d.pools.OnSpinList(std::vector<std::int64_t>{50, 900, 300, 400, 500});
    EXPECT_EQ(d.texts[0], "$1,050");
    EXPECT_EQ(d.texts[1], "$2,200");
    EXPECT_GT(d.pools.Step(1), 0.0);

    // One second of fixed steps is the period: held, it waits and goes out on the first step after.
    d.held = true;
    d.Steps(60);
    EXPECT_EQ(d.asks, 1);
    d.held = false;
    d.Steps(1);
    EXPECT_EQ(d.asks, 2);
}

// The server's pools, grown, in the answer it sends: at every bet step each pool shows the coins a win of it pays
// there, the "5" pool and the last one alike.
TEST(SeedGrowthPoolsTest, EachPoolShowsAtEveryBetStepWhatTheServersPoolPaysThere) {
    using slotmaths::ChipJackpots;
    slotmaths::GrowingPools server(static_cast<int>(SeedGrowthPools::Tiers), slotmaths::PoolCommand::DefaultShare);
    for (int spin = 0; spin < 12'345; ++spin) server.Grow();
    std::vector<std::int64_t> reported;
    for (const auto value : server.Values()) reported.push_back(ChipJackpots::Reported(value));
    const auto reply =
        std::dynamic_pointer_cast<const ProtoMessage::DiamondJackpot>(slotmaths::PoolReplies::Diamond(reported));
    ASSERT_TRUE(reply);
    for (std::size_t step = 0; step < ChipJackpots::RoomBets.size(); ++step) {
        const std::int64_t bet = ChipJackpots::RoomBets[step];
        PoolsDriver d;
        d.pools.OnBet(static_cast<std::int32_t>(step), static_cast<double>(bet / ChipJackpots::FirstBet), 30);
        d.pools.OnAnswer(*Answer(reply->jackpot_list, reply->init_list));
        for (const std::size_t tier : {std::size_t{0}, SeedGrowthPools::Tiers - 1}) {
            slotmaths::GrowingPools paid = server;
            EXPECT_EQ(d.texts[tier], TierPoolTicker::Text(static_cast<double>(paid.Pay(static_cast<int>(tier), bet))))
                << "pool " << tier << " at bet " << bet;
        }
    }
}

class MachineDiamondTest : public classictest::ClassicMachineTest {
protected:
    Machine* Built() {
        auto* built = BuildClassic<Machine>(51);
        built->Pools.Ask = [this] { ++asks; };
        Listen({"BottomOpEnable", Machine::CloseEvent});
        return built;
    }
    int asks = 0;
};

TEST_F(MachineDiamondTest, APoolWonIsShownAfterTheReelsStopAndItsCoinsRollOnWhenThePopupCloses) {
    auto* machine = Built();
    ASSERT_TRUE(machine->TipJackpotGot_Diamond);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {10, 1, 10, 2, 10, 3, 10, 4, 10, 5, 10, 6, 7, 8, 9};
        auto won = std::make_shared<ProtoMessage::JackpotResult>();
        won->type = 1;
        won->value = 5000;
        won->index = 6;
        reply.jackpot_result = {won};
        reply.jackpot_line = 5000;
        reply.win_sum = 5000;
    });
    // The award's coin update comes while the spin is out.
    auto award = std::make_shared<Svr_JackpotBonusEventData>();
    award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 5000;
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = 105000;
    // The pools count toward a higher answer when the award comes.
    machine->Pools.OnAnswer(*Answer(Growth, Seed));
    machine->Pools.OnAnswer(*Answer({9100, 9200, 9300, 9400, 9500}, Seed));
    ASSERT_GT(machine->Pools.Step(1), 0.0);
    Dispatcher::Dispatch("Spin");
    Step();
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, award);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    EXPECT_EQ(machine->Pools.Shown(1), 5000) << "the pool won shows what it paid";
    // The spin's stored coin update, shown again where a series ends, has the balance before the award.
    const auto spinCoins = classictest::StoredSpinCoins(100000);
    const long long stopped = engine::Time::frameCount();
    LandQueued();
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_EQ(BottomBar(), std::vector<bool>{false}) << "the spin's end turns the bar off";
    EXPECT_EQ(machine->DiamondSymbolCount, 6);

    JackpotWonPopup& popup = *machine->TipJackpotGot_Diamond;
    ASSERT_TRUE(StepUntil([&] { return popup.gameObject()->activeSelf(); }, 5.0f));
    const double after = static_cast<double>(engine::Time::frameCount() - stopped) / 45.0;
    EXPECT_GE(after, 2.4);
    EXPECT_LE(after, 2.85);
    EXPECT_EQ(popup.Type, 1);
    EXPECT_EQ(popup.Value, 5000);
    EXPECT_EQ(popup.TierShown, "6 diamonds");
    EXPECT_EQ(machine->Pools.Shown(1), 5000) << "and no longer counts";
    EXPECT_EQ(scene.FrameOf("line:6:5000") >= 0, true) << "the diamond step showed the count and the coins";

    // The periodic request waits while the award shows; the close rolls the coins on and asks again.
    const int asksBefore = asks;
    const int updatesBefore = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return Count(Machine::CloseEvent) > 0; }, 20.0f));
    Step();
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updatesBefore + 1);
    EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), award->Svr_ChipsUpdateEventData_N);
    EXPECT_EQ(ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips, 105000)
        << "the stored spin's update takes the award's balance";
    EXPECT_EQ(spinCoins->UpdateChipsResp_N->finalChips, 100000) << "the reply as received";
    EXPECT_EQ(BottomBar(), (std::vector<bool>{false, true}));
    EXPECT_EQ(asks, asksBefore + 1);
    EXPECT_TRUE(machine->Pools.isJackPotRefreshNeed) << "the answer shows at once";
}

TEST_F(MachineDiamondTest, APoolWonWithoutItsDiamondAmountStepsOnceAndAClosingWithoutAnAwardStillEnds) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        auto won = std::make_shared<ProtoMessage::JackpotResult>();
        won->type = 0;
        won->value = 100;
        reply.jackpot_result = {won};
        reply.line_pay = {slottest::Pay(0, 6, 4)};
        reply.win_sum = 104;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() >= 3; }, 10.0f));
    // The diamond step shows no text; the line win cycles alone afterwards.
    for (const auto& tip : LineTips()) EXPECT_EQ(tip.find("line:5:"), std::string::npos) << tip;

    Dispatcher::Dispatch(Machine::CloseEvent);
    Step();
    Step();
    EXPECT_EQ(BottomBar(), std::vector<bool>{true});
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
}

TEST_F(MachineDiamondTest, ItsRecordNamesThePoolWonApartFromTheWinThroughItsAwardUntilTheNextSpin) {
    // What lumora play books under jackpots rather than as won: the pools the reply lists, kept through the award's
    // close (a pool command's coin update pays them), none from the next spin's start.
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        for (const auto& [type, value] : {std::pair{0, 100}, std::pair{2, 2500}}) {
            auto won = std::make_shared<ProtoMessage::JackpotResult>();
            won->type = type;
            won->value = value;
            reply.jackpot_result.push_back(won);
        }
        reply.line_pay = {slottest::Pay(0, 6, 4)};
        reply.win_sum = 2604;
    });
    Land();
    EXPECT_EQ(machine->Recorded.WinPaidApart, 2600);
    Dispatcher::Dispatch(Machine::CloseEvent);
    Step();
    Step();
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_EQ(machine->Recorded.WinPaidApart, 2600);
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.line_pay = {slottest::Pay(0, 6, 4)}; });
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_EQ(machine->Recorded.WinPaidApart, 0) << "the next spin is out";
    LandQueued();
    EXPECT_EQ(machine->Recorded.WinPaidApart, 0) << "its reply lists no pool";
}

TEST_F(MachineDiamondTest, FourDiamondsHoldEveryFollowingReelWhateverTheScattersDo) {
    Built();
    // The seconds from the press of Spin to the landing of a reply (top row first) without a scatter.
    const auto landing = [&](std::vector<std::int32_t> grid) {
        script.push_back([grid](ProtoMessage::SpinResp& reply) { reply.element = grid; });
        const long long start = engine::Time::frameCount();
        return static_cast<double>(Land() - start) / 45.0;
    };
    const double three = landing({10, 10, 10, 6, 7, 6, 7, 8, 9, 6, 7, 8, 9, 6, 7});
    // A second diamond on the first reel: the fourth lands with the third reel.
    const double four = landing({10, 10, 10, 6, 7, 10, 7, 8, 9, 6, 7, 8, 9, 6, 7});
    // Reels 4 and 5 wait 2 s each after the fourth diamond; with three they stop almost at once.
    EXPECT_GE(four - three, 3.0) << "three: " << three << " s, four: " << four << " s";
}

TEST_F(MachineDiamondTest, TheFirstFreeSpinOfAWonRunWaitsForTheIntro) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {14, 1, 2, 3, 14, 4, 5, 6, 14, 7, 8, 9, 1, 2, 3};
        reply.free_spin_num = 8;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return machine->IsSpinAfterEffectData; }, 20.0f));
    // The first free spin: its reels land only after the intro's 7.9 s.
    const int started = Count("SpinStart");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > started; }, 20.0f));
    const long long start = engine::Time::frameCount();
    EXPECT_TRUE(machine->IsSpinAfterEffect);
    // The tip pops up and the first diamond leaves its icon for holder 0 at 0.2 s.
    const auto diamondsMade = [&] {
        int made = 0;
        for (const auto& holder : machine->SpinAfterEffectHolderContainerRects)
            made += static_cast<int>(holder->transform()->childCount()) - 2;  // its glow and star
        return made;
    };
    ASSERT_TRUE(StepUntil([&] { return diamondsMade() > 0; }, 1.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - start) / 45.0, 0.2, 0.05);
    ASSERT_EQ(machine->SpinAfterFreespinEffectIcons.size(), 1u);
    engine::Transform* first = machine->SpinAfterFreespinEffectIcons.front()->transform();
    EXPECT_EQ(first->gameObject()->name(), "DiamondEffect_0_0");
    EXPECT_EQ(first->parent(), machine->SpinAfterEffectHolderContainerRects[0]->transform());
    EXPECT_TRUE(machine->SpinAfterEffectTipRect->gameObject()->activeSelf());
    // 0.6 s later the holder's glow has faded in and the diamond has come near its stop.
    for (int frame = 0; frame < 27; ++frame) Step();
    EXPECT_NEAR(machine->SpinAfterEffectHolderSkeletonGraphics[0]->color.a, 1.0f, 0.05f);
    EXPECT_NEAR(machine->SpinAfterEffectHolderStarSkeletonGraphics[0]->color.a, 1.0f, 0.05f);
    EXPECT_NEAR(machine->SpinAfterEffectTipRect->transform()->localScale().x, 1.0f, 0.01f) << "the tip has popped";
    EXPECT_LT(std::abs(first->localPosition().y), 60.0f);
    // Every part's diamonds have flown by 6.1 s: 2, 2, 3, 2 and 2.
    ASSERT_TRUE(StepUntil([&] { return machine->SpinAfterFreespinEffectIcons.size() == 11u; }, 7.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - start) / 45.0, 6.1, 0.05);
    EXPECT_FALSE(machine->SpinAfterEffectTipIconRect->gameObject()->activeSelf()) << "the last part hides the icon";
    const long long landed = LandQueued();
    EXPECT_GE(static_cast<double>(landed - start) / 45.0, 7.9);
    EXPECT_TRUE(machine->IsSpinAfterEffectComplete);
    EXPECT_TRUE(machine->SpinAfterFreespinEffectIcons.empty()) << "no diamond left behind";
    EXPECT_EQ(diamondsMade(), 0);
    EXPECT_FALSE(machine->SpinAfterEffectTipRect->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(machine->SpinAfterEffectHolderSkeletonGraphics[4]->color.a, 0.0f);
    // The next free spin lands as usual.
    const int second = Count("SpinStart");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > second; }, 20.0f));
    const long long nextStart = engine::Time::frameCount();
    EXPECT_LT(static_cast<double>(LandQueued() - nextStart) / 45.0, 5.0);
}

TEST_F(MachineDiamondTest, FreeSpinsResumedOnEntryPlayNoIntro) {
    room->left_free_spin_number = 5;
    room->feature_mode = 1;
    auto* machine = Built();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > 0; }, 20.0f));
    EXPECT_FALSE(machine->IsSpinAfterEffectData);
    EXPECT_FALSE(machine->IsSpinAfterEffect);
}

}  // namespace

namespace {

using DiamondTextTest = MachineDiamondTest;

// The first entry of the tips logged that begins with `prefix`.
std::string FirstTip(const std::vector<std::string>& log, const std::string& prefix) {
    for (const auto& entry : log) {
        if (entry.rfind(prefix, 0) == 0) return entry;
    }
    return {};
}

TEST_F(DiamondTextTest, TheRepliesBonusMultipliesTheLineAndScatterTextsAndWinsOverTheWildsMultiplier) {
    Built();
    // Bet 25: a bet multiplier of 1, and the scatter pays 1 x the bet.
    struct Case {
        std::int32_t bonus;
        std::vector<std::int32_t> wildMultipliers;
        const char* line;
        const char* scatter;
    };
    const Case cases[] = {
        {3, {}, "line:3:45 (x3) = 135 (line 1)", "line:3:25 (x3) = 75"},
        {1, {2}, "line:3:45 (x2) = 90 (line 1)", "line:3:25"},
        {3, {2}, "line:3:45 (x3) = 135 (line 1)", "line:3:25 (x3) = 75"},
    };
    for (const auto& c : cases) {
        // Line 1 (the middle row) pays three 4 with a wild on reel 2; three scatters on the top row.
        script.push_back([&c](ProtoMessage::SpinResp& reply) {
            reply.element = {14, 14, 14, 6, 7, 4, 13, 4, 8, 9, 6, 7, 8, 9, 6};
            reply.line_pay = {slottest::Pay(0, 4, 45)};
            reply.line_pay.front()->multipliers = c.wildMultipliers;
            reply.bonus = c.bonus;
        });
        scene.log.clear();
        Land();
        ASSERT_TRUE(StepUntil([&] { return !FirstTip(scene.log, "line:3:45").empty() &&
                                          !FirstTip(scene.log, "line:3:25").empty(); },
                              10.0f));
        EXPECT_EQ(FirstTip(scene.log, "line:3:45"), c.line) << c.bonus;
        EXPECT_EQ(FirstTip(scene.log, "line:3:25"), c.scatter) << c.bonus;
    }
}

TEST_F(DiamondTextTest, AGroupPaidAsAnyCountsAndKeysTheRowsOfTheSymbolsItStandsFor) {
    auto* machine = Built();
    // Line 3 (the bottom row) shows 1, a wild, 3, 4 and 2: paid as 11 it counts 3.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {6, 7, 8, 9, 6, 7, 8, 9, 6, 7, 1, 13, 3, 4, 2};
        reply.line_pay = {slottest::Pay(2, 11, 24)};
    });
    for (const char* face : {"1", "2", "3"}) sprites.Add(face);
    Land();
    ASSERT_TRUE(machine->Grid().CurLineRewardGroupKeyListDic.ContainsKey("11_0.0.0."));
    ASSERT_TRUE(StepUntil([&] { return !FirstTip(scene.log, "line3:").empty(); }, 10.0f));
    EXPECT_EQ(FirstTip(scene.log, "line3:"), "line3:ANY 3:24 (line 3)");
    EXPECT_EQ(scene.icons, std::make_pair(true, true)) << "1, 2 and 3";
}

}  // namespace
