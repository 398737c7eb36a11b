// Machine 69, Vozirudove, played through the real client against the local server's real maths at 45 frames per
// second: a trigger's count wheel lands on a segment carrying the server's count and the free spins take that
// count; every free spin opens the pick, whose tapped item shows the server's result and the others the other four
// results once each; the balance matches on both sides. The wheel holds full speed for its least time, turns 180 to
// 540 degrees once its stop is fixed and lands at the segment's angle; a pick result with no energy symbol to fly
// starts the jackpot pick at once; an empty full amount shows an empty bar; a wheel owed after a resume spins before
// the first free spin as a retrigger's, and its count joins the feature spins that keep the pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/pick/SlotMachineController_Vozirudove.h"
#include "machines/pick/TipFreeSpinStartStart_Vozirudove.h"
#include "machines/pick/TipPickStart_Vozirudove.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "tests/machines/PickMachineTestSupport.h"
#include "tools/gameserver/maths/pick/MachineRules_Vozirudove.h"

namespace {

using Machine = SlotMachineController_Vozirudove;
using Shared = slotdef::Rules_Vozirudove;
using Wheel = TipFreeSpinStartStart_Vozirudove;
constexpr std::int64_t kBet = 100;
constexpr float kFrame = 1.0f / 45.0f;

class MachineVozirudoveTest : public picktest::PickMachineServerTest {
protected:
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(ServerSeed());
        ASSERT_NO_FATAL_FAILURE(DressShipped(Shared::Code, nullptr));
        ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        if (const auto stored = Stored()) {
            ASSERT_TRUE(server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), Shared::Code, *stored));
        }
        Listen({"Svr_ChipsUpdate", "VozirudoveJackpotSelectStart", "VozirudovePickEnd"});
        ASSERT_NO_FATAL_FAILURE(Enter(Shared::Code, kBet, 25));
        ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
        ASSERT_NE(M().Wheel(), nullptr);
        ASSERT_TRUE(M().TipPickStart_Vozirudove_N);
    }

    Machine& M() { return dynamic_cast<Machine&>(*machine); }
    virtual int ServerSeed() const { return 4; }
    // The player's state on the machine that the server holds before the player enters; none: a new player's.
    virtual std::optional<slotmaths::SeriesState> Stored() const { return std::nullopt; }

    // Plays paid spins until one triggers free spins and their wheel takes a press; the coins paid and won.
    void TriggerToWheel(std::int64_t& paid, std::int64_t& won) {
        for (int spin = 0; spin < 400 && !machine->SpinRecord()->IsFreeSpinData; ++spin) {
            ASSERT_FALSE(M().PickFlow.IsPending()) << "this seed wins no jackpot pick before its free spins";
            const auto played = NextSpin();
            ASSERT_TRUE(played && played->Spin) << "spin " << spin;
            paid += kBet;
            won += played->Spin->win_sum;
        }
        ASSERT_TRUE(machine->SpinRecord()->IsFreeSpinData) << "the seed triggers within 400 spins";
        ASSERT_TRUE(StepUntil([&] { return M().Wheel()->SpinReady(); }, 30.0f));
    }
};

TEST_F(MachineVozirudoveTest, TheWheelGivesTheCountAndEveryFreeSpinShowsTheServersPickOnTheTappedItem) {
    const std::int64_t start = ServerChips();
    std::int64_t paid = 0, won = 0;
    ASSERT_NO_FATAL_FAILURE(TriggerToWheel(paid, won));
    Wheel& wheel = *M().Wheel();
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 0) << "a new trigger's count comes from the wheel";
    wheel.OnWheel_Spin();
    wheel.OnWheel_Spin();  // a second press sends nothing more
    ASSERT_TRUE(StepUntil([&] { return wheel.ContinueShown(); }, 30.0f));
    ASSERT_TRUE(Wheel::Svr_FeatureResult_N);
    const std::int32_t count = Wheel::Svr_FeatureResult_N->Arg_Int;
    EXPECT_EQ(Shared::WheelCounts[static_cast<std::size_t>(wheel.Wheel_StopIndex)], count);
    EXPECT_FLOAT_EQ(wheel.Wheel.Rotation, Shared::StopAngle(wheel.Wheel_StopIndex));
    EXPECT_GT(wheel.PointerTicks, 0);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, count);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, count);
    wheel.Continue_Ok();

    // The player's taps (MachineRegistry's) open one item of each pick; each reveal is checked as it ends.
    TipPickStart_Vozirudove& pick = *M().TipPickStart_Vozirudove_N;
    while (InSeries()) {
        const auto before = Count("VozirudovePickEnd");
        const auto played = NextSpin();
        ASSERT_TRUE(played && played->Spin);
        won += played->Spin->win_sum;
        // The series ended before it: a paid spin.
        if (seriesEndShown) paid += kBet;
        if (Count("VozirudovePickEnd") == before) continue;
        ASSERT_TRUE(Machine::EvilPickResp_N);
        EXPECT_EQ(pick.Pick_ResultIndexs[static_cast<std::size_t>(pick.Pick_Index)], Machine::EvilPick_Index());
        EXPECT_EQ(std::set<std::int32_t>(pick.Pick_ResultIndexs.begin(), pick.Pick_ResultIndexs.end()),
                  (std::set<std::int32_t>{0, 1, 2, 3, 4}));
        pick.PickItem((pick.Pick_Index + 1) % 5);  // after the reveal a tap does nothing
        EXPECT_FALSE(pick.Pick_IsEnable);
        // The tapped item opened with its own animation, the others with theirs.
        for (std::size_t i = 0; i < pick.PickItems.size(); ++i) {
            const auto& item = *pick.PickItems[i];
            ASSERT_TRUE(item.Effect_N && item.Effect_N->state().GetCurrent(0));
            EXPECT_EQ(item.Effect_N->state().GetCurrent(0)->animationName(),
                      item.Effect_OpenNames[static_cast<std::int32_t>(i) == pick.Pick_Index ? 0 : 1]);
        }
    }
    const auto picks = static_cast<std::int32_t>(Count("VozirudovePickEnd"));
    EXPECT_EQ(picks, count) << "every free spin of a series without retriggers opens its pick";
    Frames(45 * 3);
    EXPECT_EQ(ServerChips(), start - paid + won);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, ServerChips());
}

TEST_F(MachineVozirudoveTest, TheBackKeyNeverLeavesDuringFreeSpinsAndClosesTheirEndPopUp) {
    std::int64_t paid = 0, won = 0;
    ASSERT_NO_FATAL_FAILURE(TriggerToWheel(paid, won));
    // A level-up showing during the free spins does not let the key leave.
    machine->SpinRecord()->IsLevelUpEffect = true;
    machine->SpinRecord()->IsLevelUpEffectComplete = false;
    Dispatcher::Dispatch("BackToHome");
    Frames(1);
    EXPECT_EQ(stage.homes, 0);
    EXPECT_EQ(stage.backToGame, 0);
    stage.freeSpinEndShowing = true;
    Dispatcher::Dispatch("BackToHome");
    Frames(1);
    EXPECT_EQ(stage.homes, 0);
    EXPECT_EQ(stage.backToGame, 1) << "the free-spin end pop-up goes back to the game";
}

TEST_F(MachineVozirudoveTest, TheWheelHoldsFullSpeedThenLandsOnASegmentOfTheCount) {
    Wheel& wheel = *M().Wheel();
    // Driven alone: its answers come from the test, none goes to the server.
    ClientGameSlot::Instance->IsConnectedLogined = false;
    struct Case {
        std::int32_t count;
        std::vector<std::int32_t> segments;
    };
    for (const auto& c : std::vector<Case>{{10, {5, 10, 15}}, {15, {4, 12}}, {50, {0}}, {4, {0}}}) {
        const auto record = machine->SpinRecord();
        record->InFreeSpinType = 0;
        M().OnFreeSpinStartStartTip(nullptr);
        ASSERT_TRUE(StepUntil([&] { return wheel.SpinReady(); }, 5.0f));
        // Armed: the glow idles in its first colour; the pointer's animation rests unseen.
        auto* glow = wheel.Wheel_Center_WheelSpinButton_Effect.get();
        auto* arrow = wheel.Wheel_Stop_Arrow_Effect.get();
        ASSERT_TRUE(glow && arrow);
        EXPECT_FALSE(glow->freeze);
        EXPECT_EQ(glow->state().GetCurrent(0)->animationName(), "daiji");
        EXPECT_TRUE(arrow->freeze);
        EXPECT_FLOAT_EQ(arrow->color.a, 0.0f);
        wheel.OnWheel_Spin();
        EXPECT_TRUE(glow->freeze) << "the glow rests while the wheel turns";
        EXPECT_EQ(glow->color, wheel.Wheel_Center_WheelSpinButton_EffectColor[1]);
        ASSERT_TRUE(arrow->state().GetCurrent(0));
        EXPECT_EQ(arrow->state().GetCurrent(0)->animationName(), "zhizhen2");
        EXPECT_FALSE(arrow->freeze);
        EXPECT_FLOAT_EQ(arrow->color.a, 1.0f);
        float turned = 0.0f;
        // The count arrives after 1 s; the wheel still turns at full speed until 3 s.
        for (int frame = 0; frame < 45; ++frame) wheel.WheelFrame(kFrame);
        Wheel::Svr_FeatureResult_N = std::make_shared<CommonEventData>();
        Wheel::Svr_FeatureResult_N->Arg_Int = c.count;
        wheel.OnWheel_SpinData(nullptr);
        EXPECT_EQ(record->InFreeSpinType, 1);
        for (int frame = 45; frame < 3 * 45 - 2; ++frame) {
            wheel.WheelFrame(kFrame);
            ASSERT_FLOAT_EQ(wheel.Wheel.RotationSpeed, wheel.Wheel_RotationSpeedSet) << "frame " << frame;
        }
        bool fixed = false;
        for (int frame = 0; frame < 45 * 30 && !wheel.Wheel.IsSpinComplete; ++frame) {
            wheel.WheelFrame(kFrame);
            if (!fixed && wheel.Wheel.IsSpinStop) {
                fixed = true;
                turned = wheel.Wheel.Rotation - wheel.Wheel.RotationEnd;
            }
        }
        ASSERT_TRUE(wheel.Wheel.IsSpinComplete) << c.count;
        EXPECT_TRUE(arrow->freeze) << "the pointer's animation rests once the wheel brakes";
        Frames(static_cast<int>(Wheel::ArrowFadeSeconds * 45) + 2);
        EXPECT_FLOAT_EQ(arrow->color.a, 0.0f);
        EXPECT_GE(turned, 180.0f) << c.count;
        EXPECT_LE(turned, 540.0f) << c.count;
        EXPECT_NE(std::find(c.segments.begin(), c.segments.end(), wheel.Wheel_StopIndex), c.segments.end()) << c.count;
        EXPECT_FLOAT_EQ(wheel.Wheel.Rotation, Shared::StopAngle(wheel.Wheel_StopIndex));
        // The collect adds the server's count, also where no segment carries it.
        for (int frame = 0; frame < 45 && !wheel.ContinueShown(); ++frame) Frames(1);
        EXPECT_EQ(record->FreeSpinCount, c.count);
        wheel.ShowEnd();
    }
}

TEST_F(MachineVozirudoveTest, AnOwedWheelSpinsBeforeTheFirstFreeSpinAndItsCountJoinsTheFeatureCount) {
    std::int64_t paid = 0, won = 0;
    ASSERT_NO_FATAL_FAILURE(TriggerToWheel(paid, won));
    Wheel& wheel = *M().Wheel();
    wheel.OnWheel_Spin();
    ASSERT_TRUE(StepUntil([&] { return wheel.ContinueShown(); }, 30.0f));
    const std::int32_t first = machine->SpinRecord()->FreeSpinCount;
    // A pick kept with a wheel still owed, as a room reply names it after a retrigger the player left.
    auto owed = std::make_shared<ProtoMessage::EvilPickResp>();
    owed->multiplier = 3;
    owed->to_pick = true;
    Machine::EvilPickResp_N = owed;
    // The owed wheel is driven by the test: its count comes from here, none goes to the server.
    ClientGameSlot::Instance->IsConnectedLogined = false;
    wheel.Continue_Ok();
    Frames(2);
    EXPECT_TRUE(Machine::FreespinFeature_IsRetrigger);
    EXPECT_FALSE(owed->to_pick) << "the wheel is owed once";
    ASSERT_TRUE(StepUntil([&] { return wheel.SpinReady(); }, 5.0f));
    wheel.OnWheel_Spin();
    Frames(45);
    Wheel::Svr_FeatureResult_N = std::make_shared<CommonEventData>();
    Wheel::Svr_FeatureResult_N->Arg_Int = 7;
    wheel.OnWheel_SpinData(nullptr);
    const auto spinsBefore = server->Rounds().Count();
    // The added layer shows the wheel's count for its time while the game clock is held.
    const auto layerShown = [&] { return M().FreeSpinLayer_Add_69_N && M().FreeSpinLayer_Add_69_N->gameObject()->activeSelf(); };
    ASSERT_TRUE(StepUntil(layerShown, 30.0f));
    EXPECT_EQ(M().FreeSpinLayer_Add_69_N->FreeSpinAddCount, 7);
    // Below the count, the pick in force: the x3 of the kept pick, at its picture's size.
    const auto& layer = *M().FreeSpinLayer_Add_69_N;
    ASSERT_TRUE(layer.Type_Ima);
    EXPECT_EQ(layer.Type_Ima->sprite, layer.Type_Sprs[1]);
    EXPECT_EQ(layer.Type_Ima->sprite->name, "x3");
    EXPECT_TRUE(layer.Type_Container_Rect->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    float shown = 0.0f;
    while (layerShown() && shown < 10.0f) {
        Frames(1);
        shown += kFrame;
    }
    EXPECT_NEAR(shown, Machine::RetriggerLayerSeconds, 2 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return !M().OnFreeSpinStart_RetriggerEnd_IsProcess; }, 30.0f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game clock runs again after the layer";
    EXPECT_FALSE(wheel.ContinueShown()) << "a retrigger's wheel ends without the continue panel";
    EXPECT_EQ(server->Rounds().Count(), spinsBefore) << "no spin while the wheel and its add layer show";
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, first + 7);
    EXPECT_EQ(Machine::FreespinFeature_Count, 7);
    ASSERT_TRUE(M().FreespinFeature1_Rect);
    EXPECT_TRUE(M().FreespinFeature1_Rect->gameObject()->activeSelf());
    EXPECT_EQ(M().FreespinFeature1_Count_Text->text, "7");
    // The next spin keeps the pick without a pop-up and counts the feature spins down.
    ClientGameSlot::Instance->IsConnectedLogined = true;
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 30.0f));
    EXPECT_FALSE(M().TipPickStart_Vozirudove_N->gameObject()->activeSelf());
    EXPECT_EQ(Machine::FreespinFeature_Count, 6);
    EXPECT_EQ(M().Grid().GroupTextFactor(), 3);
}

// A player who left at a retrigger whose wheel was not spun: the room names the pick with to_pick and the spins
// left without the definition's; the continue panel, then the wheel as a retrigger's, whose server count joins the
// spins left and the feature count, the first spin keeping the pick without a pop-up.
class MachineVozirudoveResumedRetriggerTest : public MachineVozirudoveTest {
protected:
    std::optional<slotmaths::SeriesState> Stored() const override {
        using Rules = slotmaths::MachineRules_Vozirudove;
        slotmaths::SeriesState waiting;
        waiting.Bet = kBet;
        waiting.Line = 25;
        waiting.FeatureMode = 1;
        waiting.FreeLeft = 2 + 8;
        waiting.FreeDone = 6;
        waiting.Extension.assign(Rules::Fields, 0);
        waiting.Extension[Rules::Face] = 3;
        waiting.Extension[Rules::PickKept] = 2;  // x3
        waiting.Extension[Rules::OwedAdded] = 8;
        return waiting;
    }
};

TEST_F(MachineVozirudoveResumedRetriggerTest, ItsOwedWheelSpinsBeforeTheFirstSpin) {
    Wheel& wheel = *M().Wheel();
    ASSERT_TRUE(StepUntil([&] { return wheel.ContinueShown(); }, 30.0f));
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 2);
    ASSERT_TRUE(Machine::EvilPickResp_N);
    EXPECT_EQ(Machine::EvilPickResp_N->multiplier, 3);
    wheel.Continue_Ok();
    ASSERT_TRUE(StepUntil([&] { return wheel.SpinReady(); }, 30.0f));
    EXPECT_TRUE(Machine::FreespinFeature_IsRetrigger);
    wheel.OnWheel_Spin();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 60.0f));
    ASSERT_TRUE(Wheel::Svr_FeatureResult_N);
    const std::int32_t count = Wheel::Svr_FeatureResult_N->Arg_Int;
    const auto series = server->Players().FindSeries(PlayerId(), Shared::Code);
    ASSERT_TRUE(series);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount + 1, 2 + count) << "the spin under way took one";
    EXPECT_EQ(Machine::FreespinFeature_Count + 1, count);
    EXPECT_FALSE(M().TipPickStart_Vozirudove_N->gameObject()->activeSelf());
    EXPECT_EQ(M().Grid().GroupTextFactor(), 3);
}

// A bar one short of full: the spin whose energy symbol fills it flies its symbols into the bar, and the jackpot
// pick starts once the flights have settled and the bar has flared, never before; the bar is empty once the pick
// opens, and the pick plays to its prize with the balance matching.
class MachineVozirudoveNearlyFullTest : public MachineVozirudoveTest {
protected:
    std::optional<slotmaths::SeriesState> Stored() const override {
        using Rules = slotmaths::MachineRules_Vozirudove;
        slotmaths::SeriesState nearlyFull;
        nearlyFull.Extension.assign(Rules::Fields, 0);
        nearlyFull.Extension[Rules::Face] = 3;
        nearlyFull.Extension[Rules::Energy] = Rules::FullEnergy - 1;
        nearlyFull.Extension[Rules::Gathered] = (Rules::FullEnergy - 1) * kBet;
        return nearlyFull;
    }
};

TEST_F(MachineVozirudoveNearlyFullTest, ItsFlightsComeFirstThenTheJackpotPick) {
    using Rules = slotmaths::MachineRules_Vozirudove;
    EXPECT_EQ(M().Jackpot_Amount_N, Rules::FullEnergy - 1);
    // The bar's effects at its level: the particles live the longer the fuller it is, the top effect rides on it.
    auto* dots = M().JackpotEnergy_Process_Ima_DotPar.get();
    auto* flare = M().JackpotEnergy_Process_EndEffect.get();
    ASSERT_TRUE(dots && M().JackpotEnergy_Process_Ima_BubblePar && flare && M().TopEffectRect());
    const float level = static_cast<float>(Rules::FullEnergy - 1) / static_cast<float>(Rules::FullEnergy);
    EXPECT_EQ(dots->maxParticles, Machine::MaxParticles);
    EXPECT_NEAR(M().JackpotEnergy_Process_Ima_BubblePar->startLifetime, M().JackpotEnergy_Process_Ima_MaxLeftTime * level, 1e-3);
    EXPECT_GT(M().JackpotEnergy_TopHeight, 0.0f);
    EXPECT_NEAR(M().TopEffectRect()->anchoredPosition.y, M().JackpotEnergy_TopHeight * level, 1e-3);
    const auto playing = [](skeleton::SkeletonGraphic* effect) {
        const auto track = effect->state().GetCurrent(0);
        return track ? track->animationName() : std::string();
    };
    for (int spin = 0; spin < 200 && !M().PickFlow.IsPending(); ++spin) {
        const auto played = NextSpin();
        ASSERT_TRUE(played && played->Spin);
        while (InSeries() && !M().PickFlow.IsPending()) ASSERT_TRUE(NextSpin());
    }
    ASSERT_TRUE(M().PickFlow.IsPending()) << "an energy symbol lands within 200 spins";
    ASSERT_TRUE(StepUntil([&] { return M().JackpotEnergy_IsEffect; }, 30.0f));
    EXPECT_EQ(Count("VozirudoveJackpotSelectStart"), 0u);
    EXPECT_GE(M().EnergyFlights, 1);
    float waited = 0.0f, flaredAt = -1.0f;
    while (Count("VozirudoveJackpotSelectStart") == 0 && waited < 30.0f) {
        Frames(1);
        waited += kFrame;
        if (flaredAt < 0.0f && playing(flare) == "chufa") flaredAt = waited;
    }
    EXPECT_GE(waited, Machine::FlightsSettle + Machine::FlareSeconds) << "the pick waits for the flights and the flare";
    ASSERT_GE(flaredAt, 0.0f) << "the full bar flares";
    EXPECT_NEAR(flaredAt, Machine::FlightsSettle, 2 * kFrame);
    EXPECT_GE(waited - flaredAt, Machine::FlareSeconds - kFrame);
    // The pick opens on an empty bar: no particles, the end effect back to its idle loop.
    ASSERT_TRUE(StepUntil([&] { return M().Jackpot_Amount_N == 0; }, 5.0f));
    EXPECT_EQ(dots->maxParticles, 0);
    EXPECT_EQ(playing(flare), "daiji");
    EXPECT_TRUE(flare->state().GetCurrent(0)->loop());
    EXPECT_EQ(M().Jackpot_Amount_N, 0);
    EXPECT_EQ(ClientBase::JoinRoomResp_N->pepper_count, 0);
    EXPECT_GT(PlaysThePick(M().PickFlow, Machine::PickItems), 0);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, ServerChips());
}

TEST(VozirudovePickDealTest, TheTappedItemShowsTheResultAndTheOthersTheOtherFourOnce) {
    for (std::int32_t tapped = 0; tapped < 5; ++tapped) {
        for (std::int32_t result = 0; result < 5; ++result) {
            const auto dealt = TipPickStart_Vozirudove::DealResults(tapped, result);
            ASSERT_EQ(dealt.size(), 5u);
            EXPECT_EQ(dealt[static_cast<std::size_t>(tapped)], result);
            EXPECT_EQ(std::set<std::int32_t>(dealt.begin(), dealt.end()), (std::set<std::int32_t>{0, 1, 2, 3, 4}));
        }
    }
}

TEST_F(MachineVozirudoveTest, APickResultWithoutEnergyFlightsStartsThePickAndAnEmptyFullAmountShowsAnEmptyBar) {
    ASSERT_TRUE(NextSpin());
    Frames(45 * 3);
    ProtoMessage::SpinResp reply;
    auto result = std::make_shared<ProtoMessage::JackpotSelectResult>();
    result->types = {3, 3, 3};
    reply.jackpot_select_result = result;
    M().ApplySpinFeatures(reply);
    ASSERT_TRUE(M().PickFlow.IsPending());
    ASSERT_TRUE(M().JackpotEnergy_IsData);
    for (auto& [reel, cells] : M().Grid().CurReelSymbolResultDataListDic) {
        cells.erase(std::remove_if(cells.begin(), cells.end(),
                                   [](const auto& cell) { return cell && cell->Id == Shared::Energy; }),
                    cells.end());
    }
    M().ResultPresentationStep();
    EXPECT_EQ(M().EnergyFlights, 0);
    EXPECT_TRUE(StepUntil([&] { return Count("VozirudoveJackpotSelectStart") > 0; }, 2 * M().LineEffectDelaySet + 1.0f))
        << "the pick starts, so that spins are not refused for good";

    M().Jackpot_Amount_Full = 0;
    M().Jackpot_Amount_N = 5;
    M().JackpotEnergy_SetAmount(false);
    EXPECT_FLOAT_EQ(M().JackpotEnergy_Process_Value, 0.0f);
    ASSERT_TRUE(M().JackpotEnergy_Process_Ima);
    EXPECT_FLOAT_EQ(M().JackpotEnergy_Process_Ima->fillAmount(), 0.0f);
}

TEST_F(MachineVozirudoveTest, TheBarStopsAtFullWhateverTheAmountsAbove) {
    struct Case {
        std::int64_t amount, shown;
        float fill;
    };
    const Case cases[] = {{139, 139, 139.0f / 140.0f}, {140, 140, 1.0f}, {141, 140, 1.0f}, {300, 140, 1.0f}};
    for (const Case& c : cases) {
        M().Jackpot_Amount_Full = 140;
        M().Jackpot_Amount_N = c.amount;
        M().JackpotEnergy_SetAmount(false);
        EXPECT_EQ(M().Jackpot_Amount_N, c.shown) << c.amount;
        EXPECT_FLOAT_EQ(M().JackpotEnergy_Process_Value, c.fill) << c.amount;
        ASSERT_TRUE(M().JackpotEnergy_Process_Ima);
        EXPECT_FLOAT_EQ(M().JackpotEnergy_Process_Ima->fillAmount(), c.fill) << c.amount;
    }
}

TEST(VozirudoveBarBetTest, TheMeanBetOfAFullBarAndTheSeedAtIt) {
    struct Case {
        std::int64_t gathered, bet, full, amount, barBet;
    };
    const Case cases[] = {
        {0, 100, 140, 0, 100},          // an empty bar: the bet
        {140 * 300, 100, 140, 140, 300}, // a full bar: its own mean, whatever the bet
        {40 * 500, 100, 140, 40, 214},   // (20000 + 100 x 100) / 140, truncated
        {40 * 500, 100, 140, 200, 142},  // an amount above full counts as full
        {500, 100, 0, 0, 0},             // a full amount of 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shared::BarBet(c.gathered, c.bet, c.full, c.amount), c.barBet) << c.gathered << " " << c.amount;
    }
    EXPECT_EQ(Shared::SeedAtBarBet(12345, 100, 300), 123 * 300);
    EXPECT_EQ(Shared::SeedAtBarBet(12345, 0, 300), 0);
}

// Each pool is its seed per whole first bet times the bar's mean bet, over the reply's growth: a bet step rebuilds
// every target and shows a resting pool at once, and the bets a part-filled bar gathered count for its share.
TEST_F(MachineVozirudoveTest, ThePoolsAreTheSeedAtTheBarsMeanBetOverTheGrowth) {
    auto& room = *ClientBase::JoinRoomResp_N;
    ASSERT_TRUE(room.bet_config);
    const auto& options = room.bet_config->bet_option;
    ASSERT_GE(options.size(), 2u);
    const std::int64_t first = options[0]->bet;
    const std::int64_t second = options[1]->bet;
    ASSERT_GT(first, 0);
    Frames(45);
    const std::vector<std::int64_t> growth = {11, 0, 0, 40};
    const std::vector<std::int64_t> seeds = {first * 50 + 7, first * 100, first * 500, first * 2000 + 3};
    auto& pools = M().JackpotPools;
    const auto targets = [&](std::int64_t barBet) {
        std::vector<double> out;
        for (std::size_t k = 0; k < seeds.size(); ++k)
            out.push_back(static_cast<double>(seeds[k] / first * barBet + growth[k]));
        return out;
    };
    const auto bet = [&](std::int32_t index) {
        auto data = std::make_shared<BetEventData>();
        data->BetIndex = index;
        data->UserBetType = 1;
        M().OnBet(data);
    };
    bet(0);
    pools.isJackPotRefreshNeed = true;
    pools.OnReply(growth, seeds);
    ASSERT_TRUE(pools.HasLists());
    EXPECT_EQ(*pools.LastJackpotList, targets(first)) << "an empty bar: the seed at the bet";

    bet(1);
    EXPECT_EQ(M().Bet, second);
    EXPECT_EQ(*pools.CurrentJackpotList, targets(second));
    EXPECT_EQ(*pools.LastJackpotList, targets(second)) << "resting pools show the new bet's at once";

    room.mini_game_bet = 40 * first;
    M().Jackpot_Amount_N = 40;
    bet(0);
    const std::int64_t barBet = Shared::BarBet(40 * first, first, M().Jackpot_Amount_Full, 40);
    EXPECT_EQ(*pools.CurrentJackpotList, targets(barBet));
    bet(1);
    EXPECT_EQ(*pools.CurrentJackpotList, targets(Shared::BarBet(40 * first, second, M().Jackpot_Amount_Full, 40)));
    EXPECT_EQ(pools.JackPotBetMultiple, 1.0);
}

class MachineVozirudoveColumnsTest : public MachineVozirudoveTest {
protected:
    int ServerSeed() const override { return kColumnsSeed; }
    static constexpr int kColumnsSeed = 1;
};

TEST_F(MachineVozirudoveColumnsTest, AWinThroughAWildColumnLightsTheColumnNotTheCellsUnderIt) {
    int lit = 0;
    for (int spin = 0; spin < 1500 && lit == 0; ++spin) {
        const auto played = NextSpin();
        ASSERT_TRUE(played) << "spin " << spin;
        for (std::size_t reel = 0; reel < M().ColumnCells.size(); ++reel) {
            if (!M().ColumnCells[reel]) continue;
            lit += M().ColumnCells[reel]->IsLineRewardEffect ? 1 : 0;
            for (const auto& cell : M().Grid().CurReelSymbolResultListDic[static_cast<std::int32_t>(reel)])
                EXPECT_FALSE(cell && cell->IsLineRewardEffect) << "spin " << spin << " reel " << reel + 1;
        }
    }
    ASSERT_GT(lit, 0) << "the seed wins through a wild column";
    // The next presentation step clears the column with the cells.
    M().Grid().ResultLineEffectIntial();
    for (const auto& column : M().ColumnCells) EXPECT_FALSE(column && column->IsLineRewardEffect);
}

}  // namespace
