// ZirudarAvidozaru with scripted replies on its own definition, the frame loop stepped at a fixed frame length: the
// wilds of reels 1 to 4 fill the bowl, which is kept in the player's record and read back; the wheels the reply
// lists spin onto the server's values and hold the spin's end until they are over, the bowl's opening spinning the
// jackpot wheel, paying the award and emptying the bowl before its multiplier wheel.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "machines/wheel/SlotMachineController_ZirudarAvidozaru.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/scene/TipJackpotGot.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_ZirudarAvidozaru;
using Shared = slotdef::Rules_ZirudarAvidozaru;
constexpr std::int32_t W = Shared::Wild;

// No way and no wild; rows from the top.
const std::vector<std::int32_t> Plain = {1, 2, 6, 7, 8, 3, 4, 9, 10, 6, 5, 1, 7, 8, 9};

// The `shown` member exists before a test body runs, so lines the machine shows while it is being
// built are caught too; the read-back test depends on that. Spins are answered from `script`, one
// reply pushed ahead of each dispatch of "Spin".
class MachineZirudarAvidozaruTest : public classictest::ClassicMachineTest {
protected:
    // A test that cares about the kept bowl must set `ClientBase::SlotMachineData_N` before
    // calling this, because the saved values are read during the build. The pop-up is made here as
    // an inactive child of the machine and assigned by hand, so the jackpot award has something to
    // open.
    Machine* Built() {
        auto* built = BuildClassic<Machine>(81);
        // An empty function replaces the pool request, so asking for the pools does nothing in
        // these tests.
        built->JackpotPools.Ask = [] {};
        auto* object = engine::GameObject::Create("TipJackpotGot", built->gameObject());
        built->JackpotLayer_N = object->AddComponent<TipJackpotGot>();
        object->SetActive(false);
        Listen({"TipJackpotClosed", Machine::WheelEndEvent});
        return built;
    }
    // Spins with the reply and steps until the spin has ended, tapping a shown jackpot pop-up closed.
    bool SpinThrough(const std::function<void(ProtoMessage::SpinResp&)>& reply, Machine& machine,
                     float seconds = 90.0f) {
        // The reply has to be queued and the ends counted before "Spin" goes out. Counting first
        // makes the wait relative: on a test's second spin, the end of the first one cannot
        // satisfy it. The result is false when the time runs out.
        script.push_back(reply);
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        return StepUntil(
            [&] {
                // The predicate acts as well as tests: it runs as the frames are stepped and
                // stands in for the player's tap on the pop-up.
                if (machine.JackpotLayer_N && machine.JackpotLayer_N->IsShowing()) machine.JackpotLayer_N->OnClose();
                return Count("SpinEnd") > ends;
            },
            seconds);
    }
    // Returns a copy, or an empty list when there is no record or nothing saved in it, so a
    // missing save fails the comparison instead of dereferencing null.
    static std::vector<std::string> Saved() {
        const auto& record = ClientBase::SlotMachineData_N;
        return record && record->GameDatas ? *record->GameDatas : std::vector<std::string>{};
    }
    // Builds the whole line as the listener keeps it, place, colon and text; the ordered search in
    // the bowl test compares complete strings.
    static std::string Bowl(const std::string& text) { return std::string(Machine::ShownBowl) + ": " + text; }
    static std::string Wheel(const std::string& text) { return std::string(Machine::ShownWheel) + ": " + text; }

    slottest::ShownLines shown;
};

TEST_F(MachineZirudarAvidozaruTest, WildsOfTheFirstFourReelsFillTheBowlAndItsStagesAreKept) {
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    auto* machine = Built();
    // Three wilds on reel 1 and one on the last reel: three fly, one reaction.
    auto cells = Plain;
    // Cells run row by row, five to a row, so 0, 5 and 10 are reel 1 from top to bottom and 4 is
    // the top of reel 5.
    for (const int cell : {0, 5, 10, 4}) cells[static_cast<std::size_t>(cell)] = W;
    ASSERT_TRUE(SpinThrough([&](ProtoMessage::SpinResp& reply) { reply.element = cells; }, *machine));
    EXPECT_TRUE(shown.Has(Bowl("3 wilds of reel 1 fly into the bowl: 3 wilds, stage 0")));
    EXPECT_EQ(machine->Bowl.BowEffectWildCount, 3) << "the last reel's wild is not counted";
    EXPECT_EQ(Saved(), (std::vector<std::string>{"3", "0", "0"}));

    // From 18, two more reach stage 1 at the 20th; the stage shows once the reaction is over.
    machine->Bowl.BowEffectWildCount = 18;
    // Starting again from Plain drops the earlier wilds; with cell 10 still wild the count would
    // go to 21 instead of 20.
    cells = Plain;
    for (const int cell : {0, 5}) cells[static_cast<std::size_t>(cell)] = W;
    ASSERT_TRUE(SpinThrough([&](ProtoMessage::SpinResp& reply) { reply.element = cells; }, *machine));
    // The reaction is waited for separately, since the spin's end does not by itself mean that the
    // bowl has finished moving.
    ASSERT_TRUE(StepUntil([&] { return !machine->IsWildGetEffectProcessing; }, 10.0f));
    EXPECT_TRUE(shown.Has(Bowl("the bowl rises to stage 1")));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"20", "1", "1"}));
    // Counts on both sides of each edge: 44 is still stage 1 and 45 is stage 2, 69 is stage 2 and
    // 70 is stage 3, and 100 stays at stage 3.
    for (const auto& [count, stage] : std::vector<std::pair<int, int>>{{44, 1}, {45, 2}, {69, 2}, {70, 3}, {100, 3}})
        EXPECT_EQ(machine->Bowl.StageOf(count), stage) << count;
}

TEST_F(MachineZirudarAvidozaruTest, TheSavedBowlIsReadBackAtTheBuild) {
    auto record = std::make_shared<SlotMachineData>();
    record->GameDatas = std::vector<std::string>{"25", "1", "1"};
    ClientBase::SlotMachineData_N = record;
    auto* machine = Built();
    EXPECT_EQ(machine->Bowl.BowEffectWildCount, 25);
    EXPECT_EQ(machine->Bowl.BowEffectIndex, 1);
    EXPECT_EQ(machine->Bowl.BowEffectIndexLast, 1);
    EXPECT_TRUE(shown.Has(Bowl("the bowl holds 25 wilds, stage 1")));
}

TEST_F(MachineZirudarAvidozaruTest, AMultiplierWheelHoldsTheSpinsEndRefusingSpinsAndMultipliesTheWinText) {
    auto* machine = Built();
    struct Case {
        std::int32_t mode;
        std::int32_t value;
        std::int32_t multiplier;
        const char* stop;
    };
    // A stop on 0 means no multiplication, so the factor expected is 1, not 0. The order matters
    // as well: one machine plays all the cases, so the second also shows that the x5 left by the
    // first is set back.
    const Case cases[] = {
        {Shared::BaseWheel, 5, 5, "the base-game wheel stops on 5: way wins x5"},
        {Shared::BaseWheel, 0, 1, "the base-game wheel stops on 0"},
        {Shared::FreeWheel, 38, 38, "the free-spin wheel stops on 38: way wins x38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        // The flags gather what is seen over all the turning frames. `loopsHeld` starts true and
        // would pass if no wheel ever turned, which is why `turned` is checked as well.
        bool endWhileTurning = false, turned = false, loopsHeld = true, refused = false;
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            reply.element = Plain;
            reply.rand_element = {c.value};
            reply.feature_mode = c.mode;
        });
        const int ends = Count("SpinEnd");
        const int wheelEnds = Count(Machine::WheelEndEvent);
        Dispatcher::Dispatch("Spin");
        // One step lets the accepted spin announce its start before the starts are counted, so a
        // later increase could come only from the tap made during the wheel.
        Step();
        const int starts = Count("SpinStart");
        ASSERT_TRUE(StepUntil(
            [&] {
                if (machine->TipWheel_N && machine->TipWheel_N->Spinner.IsTurning()) {
                    // A tap of Spin as the wheel starts is refused: the spin is not over.
                    if (!turned) {
                        // The hold is read before the tap is sent, and `turned` is set just after,
                        // so there is one tap per case, on the first turning frame seen.
                        refused = machine->SpinHolds.Holds();
                        Dispatcher::Dispatch("Spin");
                    }
                    turned = true;
                    // Either sign counts as an early end: the event itself, or the reel-stop
                    // effects being marked complete while the wheel still turns.
                    endWhileTurning |= Count("SpinEnd") > ends || machine->IsReelStopEffectComplete;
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
        EXPECT_EQ(machine->GroupTextFactor(), c.multiplier);
        EXPECT_FALSE(machine->SpinEventDataN->IsWheeling);
    }
}

TEST_F(MachineZirudarAvidozaruTest, TheBowlsOpeningSpinsTheJackpotWheelPaysTheAwardAndEmptiesTheBowl) {
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    auto* machine = Built();
    // 68 wilds belong to stage 2, and the two landing on reel 1 bring the count to 70, the first
    // of stage 3.
    machine->Bowl.BowEffectWildCount = 68;
    machine->Bowl.BowEffectIndex = machine->Bowl.BowEffectIndexLast = 2;
    auto cells = Plain;
    for (const int cell : {0, 5}) cells[static_cast<std::size_t>(cell)] = W;
    const int closed = Count("TipJackpotClosed");
    ASSERT_TRUE(SpinThrough(
        [&](ProtoMessage::SpinResp& reply) {
            reply.element = cells;
            // The two values are used in turn: 0 is the jackpot wheel's stop, matching the
            // result's type 0, and 10 is the multiplier wheel's.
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
        Bowl("the bowl opens at 70 wilds, stage 3"),
        Wheel("the jackpot wheel stops on 0 (GRAND)"),
        Wheel("GRAND jackpot pays 50,000"),
        Wheel("the base-game wheel stops on 10: way wins x10"),
    };
    auto at = shown.shown.begin();
    for (const auto& line : order) {
        // Each search resumes from the previous match, so the lines must appear in this order
        // while other lines may come between them.
        at = std::find(at, shown.shown.end(), line);
        ASSERT_NE(at, shown.shown.end()) << line << "\n" << ::testing::PrintToString(shown.shown);
    }
    EXPECT_TRUE(shown.Has(Bowl("the bowl empties")));
    EXPECT_EQ(Count("TipJackpotClosed"), closed + 1);
    EXPECT_EQ(machine->JackpotLayer_N->Type, 0);
    EXPECT_EQ(machine->JackpotLayer_N->Value, 50'000);
    EXPECT_EQ(machine->WheelMultiplier, 10);
    // Emptying reaches the player's record too: the count and both stage values are saved as zero,
    // so a later build would not bring back the full bowl.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"0", "0", "0"}));
}

}  // namespace
