// ZirudarAvidozaru with scripted replies on its own definition, the frame loop stepped at a fixed frame length: the
// wilds of reels 1 to 4 fill the bowl, which is kept in the player's record and read back; the wheels the reply
// lists spin onto the server's values and hold the spin's end until they are over, the bowl's opening spinning the
// jackpot wheel, paying the award and emptying the bowl before its multiplier wheel, the balance with the pool shown
// after the award.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/text/MathHelper.h"
#include "machines/wheel/SlotMachineController_ZirudarAvidozaru.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/WheelPopupTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_ZirudarAvidozaru;
using Shared = slotdef::Rules_ZirudarAvidozaru;
constexpr std::int32_t W = Shared::Wild;

// No way and no wild; rows from the top.
const std::vector<std::int32_t> Plain = {1, 2, 6, 7, 8, 3, 4, 9, 10, 6, 5, 1, 7, 8, 9};

// Joins the scripted-reply fixture with what the tests here share: a build of the machine, a spin
// driven to its end, and readers for the saved bowl, the flights and the printed lines. The tests
// queue a reply in script, dispatch Spin, step frames, and then compare event counts, shown lines
// and the machine's fields.
class MachineZirudarAvidozaruTest : public classictest::ClassicMachineTest {
protected:
    // A test that needs a player record must set ClientBase::SlotMachineData_N before calling
    // this, because the bowl is read from the record while the machine is built.
    Machine* Built() {
        auto* built = BuildClassic<Machine>(81);
        // The pools' request is replaced by an empty function, so asking for them does nothing
        // here.
        built->JackpotPools.Ask = [] {};
        auto* object = engine::GameObject::Create("TipJackpotGot", built->gameObject());
        // The pop-up is made and wired by hand, then left inactive. SpinThrough watches this same
        // field to close it whenever it shows.
        built->JackpotLayer_N = object->AddComponent<TipJackpotGot>();
        object->SetActive(false);
        // Count and the events list are asked about these two names later, so they are listened
        // for before a first spin.
        Listen({"TipJackpotClosed", Machine::WheelEndEvent});
        return built;
    }
    // Spins with the reply and steps until the spin has ended, tapping a shown jackpot pop-up closed.
    bool SpinThrough(const std::function<void(ProtoMessage::SpinResp&)>& reply, Machine& machine,
                     float seconds = 90.0f) {
        // The reply is queued before Spin is dispatched, so that it is there when the spin asks
        // for one.
        script.push_back(reply);
        // The count is taken before the dispatch. The wait below then ends on this spin's own
        // SpinEnd and not on one left from an earlier spin on the same machine.
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        return StepUntil(
            [&] {
                // The hook runs before the pop-up is closed, so it sees the frame as the machine
                // left it.
                if (Observe) Observe();
                // Nobody taps in a test. Closing the pop-up here stands in for the player, so that
                // a jackpot spin can go on to its end.
                if (machine.JackpotLayer_N && machine.JackpotLayer_N->IsShowing()) machine.JackpotLayer_N->OnClose();
                return Count("SpinEnd") > ends;
            },
            seconds);
    }
    // Returns the three saved strings: the wild count, then the two stage indexes. Without a
    // record or without data it returns an empty list, so a comparison fails instead of reading
    // through null.
    static std::vector<std::string> Saved() {
        const auto& record = ClientBase::SlotMachineData_N;
        return record && record->GameDatas ? *record->GameDatas : std::vector<std::string>{};
    }
    // The wild flights on the machine's tip layer.
    static std::vector<engine::Transform*> Flights(Machine& machine) {
        std::vector<engine::Transform*> found;
        // Without a tip container the copies are looked for directly under the machine.
        engine::Transform* layer = machine.TipContainer ? machine.TipContainer->transform() : machine.transform();
        for (int i = 0; i < layer->childCount(); ++i) {
            if (layer->GetChild(i)->name() == "flyEffect") found.push_back(layer->GetChild(i));
        }
        return found;
    }
    // Reads the object's own active flag, not its parents', and treats a null part as inactive.
    static bool Active(const engine::Component* part) { return part != nullptr && part->gameObject()->activeSelf(); }
    static std::string Bowl(const std::string& text) { return std::string(Machine::ShownBowl) + ": " + text; }
    static std::string Wheel(const std::string& text) { return std::string(Machine::ShownWheel) + ": " + text; }

    slottest::ShownLines shown;
    // Optional hook that SpinThrough calls at each check. Left empty, it is skipped.
    std::function<void()> Observe;
};

TEST_F(MachineZirudarAvidozaruTest, WildsOfTheFirstFourReelsFillTheBowlAndItsStagesAreKept) {
    // Set before the build, since Saved() reads this record after each spin.
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    auto* machine = Built();
    // Three wilds on reel 1 and one on the last reel: three fly, one reaction.
    auto cells = Plain;
    // Cells run row by row over five reels, so the reel index is cell % 5: 0, 5 and 10 are the
    // three rows of reel 1, and 4 is the top row of reel 5.
    for (const int cell : {0, 5, 10, 4}) cells[static_cast<std::size_t>(cell)] = W;
    ASSERT_TRUE(SpinThrough([&](ProtoMessage::SpinResp& reply) { reply.element = cells; }, *machine));
    EXPECT_TRUE(shown.Has(Bowl("3 wilds of reel 1 fly into the bowl: 3 wilds, stage 0")));
    EXPECT_EQ(machine->Bowl.BowEffectWildCount, 3) << "the last reel's wild is not counted";
    // Three wilds are still stage 0, and they are saved by the time the spin has ended.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"3", "0", "0"}));

    // From 18, two more reach stage 1 at the 20th; the stage shows once the reaction is over.
    machine->Bowl.BowEffectWildCount = 18;
    // Starts again from Plain, so the four wilds of the first spin do not fall a second time.
    cells = Plain;
    for (const int cell : {0, 5}) cells[static_cast<std::size_t>(cell)] = W;
    ASSERT_TRUE(SpinThrough([&](ProtoMessage::SpinResp& reply) { reply.element = cells; }, *machine));
    // The spin's end is not taken as the end of the bowl's reaction. The line about the new stage
    // is looked for after this flag clears.
    ASSERT_TRUE(StepUntil([&] { return !machine->IsWildGetEffectProcessing; }, 10.0f));
    EXPECT_TRUE(shown.Has(Bowl("the bowl rises to stage 1")));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"20", "1", "1"}));
    // Tests both sides of each step: 44 is still stage 1 and 45 is stage 2, 69 is stage 2 and 70
    // is stage 3. A count of 100 stays at stage 3, the highest.
    for (const auto& [count, stage] : std::vector<std::pair<int, int>>{{44, 1}, {45, 2}, {69, 2}, {70, 3}, {100, 3}})
        EXPECT_EQ(machine->Bowl.StageOf(count), stage) << count;
}

TEST_F(MachineZirudarAvidozaruTest, EachLandingWildFliesAlongABowIntoTheBowlAndIsDroppedThere) {
    auto* machine = Built();
    auto cells = Plain;
    for (const int cell : {1, 6, 4}) cells[static_cast<std::size_t>(cell)] = W;  // reel 2 twice, the last reel once
    // The lambda holds cells by reference and reads it when the reply is made, so cells must live
    // until then.
    script.push_back([&](ProtoMessage::SpinResp& reply) { reply.element = cells; });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return !Flights(*machine).empty(); }, 10.0f));
    const auto flights = Flights(*machine);
    ASSERT_EQ(flights.size(), 2u) << "the last reel's wild does not fly";
    // Held as a Ref because the test later waits for it to compare equal to null once the copy is
    // dropped. A plain pointer would not change and would be left dangling.
    engine::Ref<engine::Transform> fly = flights[0];
    EXPECT_TRUE(fly->gameObject()->activeSelf());
    EXPECT_TRUE(fly->gameObject()->GetComponent<particles::ParticleSystem>()->isPlaying());
    const engine::Vector3 from = fly->position();
    const engine::Vector3 to = machine->BowlEffectRect->position();
    // If the copy already stood at the bowl, the arrival check would pass at once and the path
    // would go untested.
    ASSERT_GT(MathHelper::DistanceVector3(from, to), 1.0f);
    // Halfway in time the copy lies off the straight line, on its upper side; at FlySeconds it is at the bowl.
    float aboveLine = 0.0f;
    int frames = 0;
    const bool arrived = StepUntil([&] {
        ++frames;
        const engine::Vector3 at = fly->position();
        // Dot product with the direction of travel: it turns positive once the copy has moved
        // towards the bowl, and positions before that are not judged.
        const float along = (at.x - from.x) * (to.x - from.x) + (at.y - from.y) * (to.y - from.y);
        // Cross product: its sign tells the side of the straight line. From (0,0) to (10,0), a
        // copy at (5,2) gives 10*2 - 0*5 = 20, above the line. Flying left to (-10,0), a copy at
        // (-5,2) gives -20, so the next step flips the sign when the bowl lies to the left.
        const float cross = (to.x - from.x) * (at.y - from.y) - (to.y - from.y) * (at.x - from.x);
        if (along > 0.0f) aboveLine = std::max(aboveLine, (to.x > from.x ? cross : -cross));
        return MathHelper::DistanceVector3(at, to) < 0.5f;
    }, 5.0f);
    ASSERT_TRUE(arrived) << "the flight reaches the bowl";
    // One check is taken off the count and the rest divided by 45 frames a second gives the flight
    // time, with two frames of tolerance.
    EXPECT_NEAR((frames - 1) / 45.0f, Machine::FlySeconds, 2.0f / 45.0f);
    EXPECT_GT(aboveLine, 0.0f) << "it bows to the upper side";
    ASSERT_TRUE(StepUntil([&] { return fly == nullptr; }, 2.0f)) << "the copy is dropped once it arrived";
    // Both wilds of reel 2 count, although they left in the same spin.
    EXPECT_EQ(machine->Bowl.BowEffectWildCount, 2);
    EXPECT_TRUE(machine->WildFlyEffectGo && !machine->WildFlyEffectGo->activeSelf()) << "the template stays hidden";
}

TEST_F(MachineZirudarAvidozaruTest, TheFreeSpinTipsPutTheirWheelAtRestOnThePanel) {
    auto* machine = Built();
    const auto& panels = machine->TipWheel_N->Panels;
    // This local lambda hides the fixture's member of the same name, which is why the printed
    // lines are reached through this->shown below.
    const auto shown = [&](int wheel) {
        return panels[static_cast<std::size_t>(wheel)].Container->gameObject()->activeSelf();
    };
    EXPECT_TRUE(shown(Shared::BaseWheel)) << "at the build";
    Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
    // One frame is stepped after the dispatch before the panel is read.
    Step();
    EXPECT_TRUE(shown(Shared::FreeWheel));
    EXPECT_FALSE(shown(Shared::BaseWheel));
    EXPECT_TRUE(this->shown.Has(Wheel("the panel shows the free-spin wheel at rest")));
    Dispatcher::Dispatch("SpinFreeEndEndTip", machine->SpinRecord());
    Step();
    EXPECT_TRUE(shown(Shared::BaseWheel));
    EXPECT_FALSE(shown(Shared::FreeWheel));
    // The third panel must not be left showing after the switches between the other two.
    EXPECT_FALSE(shown(2));
}

TEST_F(MachineZirudarAvidozaruTest, TheBetMultipleIsTheBetOverTheBaseBetWhateverTheLines) {
    auto* machine = Built();
    const auto& room = ClientBase::JoinRoomResp_N;
    ASSERT_TRUE(room && room->bet_config && !room->bet_config->bet_option.empty());
    // The first bet option is used, matching the BetIndex of 0 sent below.
    const std::int64_t bet = room->bet_config->bet_option[0]->bet;
    struct Case {
        std::int32_t base;
        bool allLine;
        std::int64_t multiple;
    };
    // A base bet of 1 on a lines definition would take the engine's default line count as its divisor.
    const Case cases[] = {{50, true, bet / 50}, {1, false, bet}, {50, false, bet / 50}, {0, true, 0}};
    // With a bet of 1,000 the four cases expect 20, 1,000, 20 and 0. The last one shows that a
    // base bet of 0 gives a multiple of 0 and no division by zero.
    for (const auto& c : cases) {
        machine->Grid().CurSlotData->BetData->BaseBet = c.base;
        // Kept at 50 in each case, so that using it as the divisor would show in the case with
        // base bet 1: the result would be bet / 50 instead of the whole bet.
        machine->Grid().CurSlotData->BetData->BetLineDefault = 50;
        machine->Grid().CurSlotData->RewardsData->AllLine = c.allLine;
        auto step = std::make_shared<BetEventData>();
        step->BetIndex = 0;
        machine->OnBet(step);
        EXPECT_EQ(machine->BetMultiplier, c.multiple) << c.base << " " << c.allLine;
    }
}

TEST_F(MachineZirudarAvidozaruTest, TheSavedBowlIsReadBackAtTheBuild) {
    auto record = std::make_shared<SlotMachineData>();
    // 25 wilds belong to stage 1, which runs from 20 to 44, so the saved count and stages agree.
    record->GameDatas = std::vector<std::string>{"25", "1", "1"};
    ClientBase::SlotMachineData_N = record;
    auto* machine = Built();
    EXPECT_EQ(machine->Bowl.BowEffectWildCount, 25);
    EXPECT_EQ(machine->Bowl.BowEffectIndex, 1);
    EXPECT_EQ(machine->Bowl.BowEffectIndexLast, 1);
    EXPECT_TRUE(shown.Has(Bowl("the bowl holds 25 wilds, stage 1")));
}

// Three spins run on one machine, each with a single wheel value. While the wheel turns, the test
// samples the state on each check and keeps what it saw in flags, which are compared after the
// spin has ended.
TEST_F(MachineZirudarAvidozaruTest, AMultiplierWheelHoldsTheSpinsEndRefusingSpinsAndMultipliesTheWinText) {
    auto* machine = Built();
    struct Case {
        std::int32_t mode;
        std::int32_t value;
        std::int32_t multiplier;
        const char* stop;
    };
    // A stop on 0 leaves the multiplier at 1, and its line has no "way wins" part.
    const Case cases[] = {
        {Shared::BaseWheel, 5, 5, "the base-game wheel stops on 5: way wins x5"},
        {Shared::BaseWheel, 0, 1, "the base-game wheel stops on 0"},
        {Shared::FreeWheel, 38, 38, "the free-spin wheel stops on 38: way wins x38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        // The flags start at the value they keep if nothing goes wrong, except turned and refused,
        // which must be set while the wheel turns.
        bool endWhileTurning = false, turned = false, loopsHeld = true, refused = false;
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            reply.element = Plain;
            reply.rand_element = {c.value};
            reply.feature_mode = c.mode;
        });
        // Counts go on growing over the three cases, so each case takes its own starting values.
        const int ends = Count("SpinEnd");
        const int wheelEnds = Count(Machine::WheelEndEvent);
        Dispatcher::Dispatch("Spin");
        Step();
        // Read one frame after the dispatch so that this spin's own start is included. The second
        // Spin, sent while the wheel turns, must leave the count as it is.
        const int starts = Count("SpinStart");
        ASSERT_TRUE(StepUntil(
            [&] {
                if (machine->TipWheel_N && machine->TipWheel_N->IsSpin && !machine->TipWheel_N->IsSpinComplete) {
                    // A tap of Spin as the wheel starts is refused: the spin is not over.
                    if (!turned) {
                        // Sampled once, just before the extra Spin, so it shows that the hold was
                        // already in place when that tap came.
                        refused = machine->SpinHolds.Holds();
                        Dispatcher::Dispatch("Spin");
                    }
                    // Without this flag a wheel that never turned would pass, since the other
                    // checks of this block would not have run.
                    turned = true;
                    endWhileTurning |= Count("SpinEnd") > ends || machine->Grid().IsReelStopEffectComplete;
                    // One list that does not hold, on any check while the wheel turns, clears
                    // loopsHeld for good.
                    for (const HoldList* holds : {&machine->BigWinHolds, &machine->LevelUpHolds,
                                                  &machine->FreeSpinHolds, &machine->AutoSpinHolds})
                        loopsHeld &= holds->Holds();
                }
                return Count("SpinEnd") > ends;
            },
            60.0f))
            << ::testing::PrintToString(shown.shown);
        EXPECT_TRUE(turned);
        EXPECT_TRUE(refused);
        EXPECT_EQ(Count("SpinStart"), starts);
        EXPECT_FALSE(endWhileTurning) << "the spin's end and its win display wait for the wheel";
        EXPECT_TRUE(loopsHeld) << "no big win, level-up, free spin or auto spin starts while it turns";
        EXPECT_EQ(Count(Machine::WheelEndEvent), wheelEnds + 1);
        EXPECT_TRUE(shown.Has(Wheel(c.stop)));
        EXPECT_EQ(machine->WheelMultiplier, c.multiplier);
        // The factor for the win text has to follow the wheel's multiplier, including 1 after a
        // stop on 0.
        EXPECT_EQ(machine->Grid().GroupTextFactor(), c.multiplier);
        EXPECT_FALSE(machine->SpinRecord()->IsWheeling);
    }
}

TEST_F(MachineZirudarAvidozaruTest, TheBowlsOpeningSpinsTheJackpotWheelPaysTheAwardAndEmptiesTheBowl) {
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    auto* machine = Built();
    // The server's coin updates come before the reply: the spin's own without the pool, then "wheelJackpot" with
    // it, which the router files in the kept spin record in place of the spin's.
    storesAsClient = true;
    // Kept as a pointer because the end of the test checks that this very object is the one shown.
    const auto wheelCoins = classictest::StoredSpinCoins(1'050'000);
    wheelCoins->UpdateChipsResp_N->command = "wheelJackpot";
    wheelCoins->UpdateChipsResp_N->changeChips = 50'000;
    // 68 wilds are stage 2, and the two wilds of this spin bring the count to 70, where stage 3
    // begins and the bowl opens.
    machine->Bowl.BowEffectWildCount = 68;
    machine->Bowl.BowEffectIndex = machine->Bowl.BowEffectIndexLast = 2;
    auto cells = Plain;
    for (const int cell : {0, 5}) cells[static_cast<std::size_t>(cell)] = W;
    const int closed = Count("TipJackpotClosed");
    engine::Transform* rect = machine->BowlEffectRect.get();
    engine::Transform* layer = machine->TipContainer ? machine->TipContainer->transform() : machine->transform();
    // backHidden is read here, before the spin, because the back becomes active later during the
    // opening.
    bool openPlayed = false, liftedWithBack = false, backHidden = !Active(machine->BowlEffectBak.get());
    std::string backPlayed;
    // Runs on each check of the spin. It catches states that are gone by the spin's end: the
    // opening animation, the bowl's stay on the tip layer, and the back's animations.
    Observe = [&] {
        const auto& bowl = machine->Bowl.BowlEffect;
        if (const auto track = bowl->state().GetCurrent(0); track && track->animationName() == machine->BowEffectOpenName1)
            openPlayed = true;
        if (Active(machine->BowlEffectBak.get())) {
            liftedWithBack |= bowl->transform()->parent() == layer;
            // Adds each animation name when it is first seen, so backPlayed gives their order and
            // not the number of frames they lasted.
            if (const auto track = machine->BowlEffectBak->state().GetCurrent(0);
                track && backPlayed.find(track->animationName()) == std::string::npos)
                backPlayed += track->animationName() + " ";
        }
    };
    ASSERT_TRUE(SpinThrough(
        [&](ProtoMessage::SpinResp& reply) {
            reply.element = cells;
            // Two wheels turn in this spin and take the values in order: 0 is the jackpot wheel's
            // stop, 10 the base-game wheel's.
            reply.rand_element = {0, 10};
            reply.feature_mode = Shared::BowlBase;
            auto won = std::make_shared<ProtoMessage::JackpotResult>();
            won->type = 0;
            won->value = 50'000;
            reply.jackpot_result = {won};
            reply.win_sum = 50'000;
        },
        *machine))
        << ::testing::PrintToString(shown.shown);
    const std::vector<std::string> order = {
        Bowl("2 wilds of reel 1 fly into the bowl: 70 wilds, stage 3"),
        Bowl("the bowl rises to stage 3"),  // the opening waits for the bowl's reaction
        Bowl("the bowl opens at 70 wilds, stage 3"),
        Bowl("the bowl rises over the reels"),
        Bowl("the bowl's light flies to the wheel"),
        Wheel("the jackpot wheel spins"),
        Bowl("the bowl settles back above the reels and empties"),
        Wheel("the jackpot wheel stops on 0 (GRAND)"),
        Wheel("GRAND jackpot pays 50,000"),
        Wheel("the base-game wheel stops on 10: way wins x10"),
    };
    auto at = shown.shown.begin();
    // Each search starts at the previous hit, so a line printed too early is not found. Other
    // lines may stand between the listed ones.
    for (const auto& line : order) {
        at = std::find(at, shown.shown.end(), line);
        ASSERT_NE(at, shown.shown.end()) << line << "\n" << ::testing::PrintToString(shown.shown);
    }
    EXPECT_TRUE(backHidden) << "the back waits hidden from the build";
    EXPECT_TRUE(openPlayed);
    EXPECT_TRUE(liftedWithBack) << "the bowl stands on the tip layer while its back plays";
    EXPECT_EQ(backPlayed, machine->BowEffectOpenName2 + " " + machine->BowEffectOpenName3 + " ");
    EXPECT_FALSE(Active(machine->BowlEffectBak.get()));
    // The bowl was moved under the tip layer for the opening. It must be back under its own rect,
    // or the next spin would find it in the wrong place.
    EXPECT_EQ(machine->Bowl.BowlEffect->transform()->parent(), rect) << "set back in its place";
    EXPECT_EQ(Count("TipJackpotClosed"), closed + 1);
    EXPECT_EQ(machine->JackpotLayer_N->Type, 0);
    EXPECT_EQ(machine->JackpotLayer_N->Value, 50'000);
    // The coins show once, after the award: the balance with the pool.
    std::vector<std::shared_ptr<Svr_ChipsUpdateEventData>> coins;
    std::size_t lastClose = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // events and payloads share their index. lastClose keeps the position of the latest close
        // met so far, and a coin update has to come after it.
        if (events[i] == "TipJackpotClosed") lastClose = i;
        if (events[i] != "Svr_ChipsUpdate") continue;
        const auto change = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(payloads[i]);
        // The update for the stake carries the command "Bet" and is left out, since it does not
        // show a win.
        if (change && change->UpdateChipsResp_N && change->UpdateChipsResp_N->command != "Bet") {
            coins.push_back(change);
            EXPECT_GT(i, lastClose) << "shown before the jackpot pop-up closed";
        }
    }
    ASSERT_EQ(coins.size(), 1u);
    // Compares pointers: the update shown is the wheel's own, not the spin's earlier one.
    EXPECT_EQ(coins[0], wheelCoins);
    EXPECT_EQ(coins[0]->UpdateChipsResp_N->finalChips, 1'050'000);
    EXPECT_EQ(machine->WheelMultiplier, 10);
    // The emptied bowl has been saved as well, so a later build would start from 0 wilds and stage
    // 0.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"0", "0", "0"}));
}

// The wheel panel alone, on the machine's three wheels, its ends heard on the bus.
class ZirudarAvidozaruPanelTest : public wheeltest::WheelFixture {
protected:
    // The base is set up first. The end handler is registered before the panel is made, so no end
    // is missed.
    void SetUp() override {
        WheelFixture::SetUp();
        Dispatcher::Register(TipWheel_ZirudarAvidozaru::EndEvent,
                             Dispatcher::DispatchEventHandler(this, "end", [this](std::shared_ptr<IEventData> data) {
                                 const auto end = std::dynamic_pointer_cast<CommonEventData>(data);
                                 // An end without integers is stored as an empty list, so it still
                                 // counts as an end and fails a comparison of its values.
                                 ends.push_back(end && end->Args_Int ? *end->Args_Int : std::vector<std::int32_t>{});
                                 return std::shared_ptr<IEventData>{};
                             }));
        panel = TipWheel_ZirudarAvidozaru::InScene(nullptr, nullptr, Machine::WheelTable());
        panel->Machine = Machine::Machine;
    }
    // A missing part counts as not shown.
    bool Shown(const engine::Ref<engine::Transform>& part) const { return part && part->gameObject()->activeSelf(); }

    TipWheel_ZirudarAvidozaru* panel = nullptr;
    std::vector<std::vector<std::int32_t>> ends;
};

TEST_F(ZirudarAvidozaruPanelTest, ItSpinsOntoTheValueLightsItsHighlightAndStaysOnScreen) {
    panel->Show(0);
    EXPECT_TRUE(Shown(panel->Panels[0].Container));
    EXPECT_FALSE(Shown(panel->Panels[1].Container));
    EXPECT_FALSE(Shown(panel->Panels[2].Container));
    // The arguments are the delay in seconds, the wheel, the value to stop on, and a number that
    // comes back unchanged as the third integer of the end event.
    panel->Spin(2.0f, 1, 38, 7);
    EXPECT_TRUE(Shown(panel->Panels[1].Container));
    EXPECT_FALSE(Shown(panel->Panels[0].Container));
    EXPECT_NEAR(Until([&] { return panel->IsSpin; }), 2.4f, 2.0f / 45.0f) << "the delay and 0.4 s";
    Until([&] { return panel->IsSpinComplete; });
    ASSERT_TRUE(panel->RectTarget);
    EXPECT_EQ(panel->RectTarget->name(), "38");
    const auto& big = panel->Panels[1].Big;
    // The highlight is read one frame after the wheel reports its stop.
    Frames(1);
    EXPECT_TRUE(Shown(big.EffectRect)) << "38 on the free-spin wheel: the big highlight";
    EXPECT_FALSE(Shown(panel->Panels[1].Small.EffectRect));
    EXPECT_TRUE(big.EffectPSs[0]->isPlaying());
    // The measurement starts one frame after the stop because of the step above, which the
    // tolerance of two frames covers.
    EXPECT_NEAR(Until([&] { return !ends.empty(); }), TipWheel_ZirudarAvidozaru::ReportWait, 2.0f / 45.0f);
    EXPECT_EQ(ends[0], (std::vector<std::int32_t>{1, 38, 7}));
    EXPECT_FALSE(panel->InUse());
    EXPECT_FLOAT_EQ(big.EffectKuang->color.a, 1.0f) << "the frame faded in";
    // The light keeps pulsing between 0 and 50/255 and the panel stays, the wheel at its stop.
    float lowest = 1.0f, highest = 0.0f;
    // 90 frames are two seconds at 45 a second, time enough for the light to reach both its lowest
    // and its highest value.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        lowest = std::min(lowest, big.EffectLight->color.a);
        highest = std::max(highest, big.EffectLight->color.a);
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_NEAR(highest, TipWheel_ZirudarAvidozaru::LightAlpha, 0.01f);
    EXPECT_TRUE(Shown(panel->Panels[1].Container));
    // Rotation may be negative or several turns long, while the angle read back lies within one
    // turn. For example, -1100 + 3600 = 2500, and 2500 modulo 360 is 340, the same direction.
    EXPECT_NEAR(panel->Panels[1].WheelImg->localEulerAngles().z,
                std::fmod(panel->Rotation + 3600.0f, 360.0f), 0.5f);
    // The next Show puts it at rest with its highlights hidden.
    panel->Show(1);
    EXPECT_FALSE(Shown(big.EffectRect));
    // Show also turns the wheel back to 0, so the stop of the last spin does not stay on the
    // panel.
    EXPECT_NEAR(panel->Panels[1].WheelImg->localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(ZirudarAvidozaruPanelTest, TheHighlightFollowsTheWheelAndValueAndAValueWithoutASegmentEndsAtOnce) {
    struct Case {
        int type;
        std::int32_t value;
        bool big;
    };
    // On wheels 0 and 1 the values 9 and 10 lie on either side of the change from small to big. A
    // 0 is big on wheels 0 and 2, although it is the lowest value.
    const Case cases[] = {{0, 0, true}, {0, 9, false}, {0, 1, false}, {0, 10, true}, {0, 18, true},
                          {1, 10, true}, {1, 9, false}, {1, 28, true}, {2, 3, false}, {2, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TipWheel_ZirudarAvidozaru::BigHighlight(c.type, c.value), c.big) << c.type << " " << c.value;

    panel->Spin(0.0f, 0, 6, 0);  // the base-game wheel has no 6
    Until([&] { return !ends.empty(); });
    // The end is still reported, with -1 in place of the value, so whoever waits for the wheel is
    // not left waiting.
    EXPECT_EQ(ends[0], (std::vector<std::int32_t>{0, -1, 0}));
    EXPECT_FALSE(panel->InUse());
    EXPECT_FALSE(panel->IsSpin) << "it stops where it is";
}

}  // namespace
