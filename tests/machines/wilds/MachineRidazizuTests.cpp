// Ridazizu (36) on scripted replies, at 45 frames per second: the collector's flights raise the multiplier before
// "SpinEnd" on a winning spin (its win texts showing it) and collect nothing on a losing one; the ladder opened by a
// trigger climbs to its top rung and collects by itself without a collect request; a lost gamble forfeits the free
// spins and returns to the base game; free-spin wilds stay sticky and keep the multiplier; a continue panel nobody
// answers is closed by the held pop-ups' watchdog, heard closed, and takes no late OK; and a machine entered with
// collected free spins lays its last result and the room's sticky wilds and starts at their multiplier.
// Dressed from the shipped bundle, the ladder's effects (the spin button's clicks, the pointer, the rungs, the
// reset, the collect's click) show and hide on their real-time marks around a win, a loss and a collect.

#include <gtest/gtest.h>

#include "app/bus/CommonEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "machines/wilds/SlotMachineController_Ridazizu.h"
#include "machines/wilds/TipFreeSpinStartStart_Ridazizu.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "app/player/UserModel.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_Ridazizu;
using Ladder = TipFreeSpinStartStart_Ridazizu;
// The number of Step calls that make up one second. Pass and the waits measured from frame counts
// both rely on it, so it has to match the rate the fixture steps at.
constexpr int kFramesPerSecond = 45;

// Gives each part a RectTransform as well, so the hand-built tree is made of UI objects. The
// parent must exist first, which is why AddMachine builds from the outside in.
engine::GameObject* Part(engine::GameObject* under, const char* name) {
    auto* child = engine::GameObject::Create(name, under);
    child->AddComponent<engine::RectTransform>();
    return child;
}

// The machine with its collector and ladder, as the bundle lays them out.
Machine* AddMachine() {
    // The names and nesting below stand in for the bundle's layout. Renaming or moving a part here
    // changes what the machine and the ladder can find.
    auto* object = slottest::StickyMachineObject();
    auto* collector = Part(object, "Collector");
    auto* effect = Part(collector, "Effect");
    Part(effect, "Blue");
    Part(effect, "Yellow");
    auto* multiplier = Part(collector, "Multiplier");
    Part(multiplier, "Number")->AddComponent<engine::Text>();
    // Starts hidden, matching a multiplier of 1. The first test expects this part to be active
    // only while the multiplier is above 1.
    multiplier->SetActive(false);
    auto* ladder = Part(object, "LadderTip");
    auto* view = Part(ladder, "Ladder");
    auto* wheel = Part(view, "Wheel");
    Part(wheel, "Face");
    Part(wheel, "SpinBtn")->AddComponent<engine::Button>();
    auto* collect = Part(view, "Collect");
    collect->AddComponent<engine::Button>();
    Part(collect, "Count")->AddComponent<engine::Text>();
    auto* panel = Part(ladder, "Continue");
    Part(panel, "Count")->AddComponent<engine::Text>();
    Part(panel, "OkBtn")->AddComponent<engine::Button>();
    // Inactive until shown, as the bundle holds it: it wakes under its machine and takes its answer into its seat.
    ladder->SetActive(false);
    ladder->AddComponent<Ladder>();
    // The machine component goes on last, when the collector and ladder parts are already in place
    // beneath it.
    return object->AddComponent<Machine>();
}

// A reply's 15 cells, top row first, with `ids` placed at their cell numbers over plain symbols.
std::vector<std::int32_t> Grid(std::initializer_list<std::pair<int, std::int32_t>> ids) {
    // Ids 1 to 10 and then 1 to 5 hold no wild (12 to 14) and no scatter (15), so an empty `ids`
    // gives a grid that neither collects nor triggers.
    std::vector<std::int32_t> grid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
    // A cell number is row * 5 + reel, both from 0 and the top row first: cell 13 = 2 * 5 + 3 is
    // the bottom row of the fourth reel. Numbers must stay within 0 to 14, as nothing checks them
    // here, and a cell named twice keeps its last id.
    for (const auto& [cell, id] : ids) grid[static_cast<std::size_t>(cell)] = id;
    return grid;
}

// Fixture for the hand-built machine. `ridazizu` and the base's `machine` point at the same
// object, the first with its own type. Both stay unset until the factory in `machineOf` has run,
// so a test calls BuildAndBet before using either.
class MachineRidazizuTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_36_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        // A new object for each test, because this is a static shared by the whole process and one
        // test writes a last result into it.
        ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
        // Only stores how to build the machine. A test can therefore still fill in the room or the
        // last result before BuildAndBet, and can build a second machine after destroying the
        // first.
        machineOf = [this] {
            machine = ridazizu = AddMachine();
            slottest::MachineFixture::Frames(8);
            return ridazizu;
        };
    }
    // Dereferences without a check, so the ladder must already exist. Waits that may begin earlier
    // test Ladder() for null first.
    Ladder& TheLadder() { return *ridazizu->Ladder(); }
    void Pass(float seconds) {
        // Counts frames instead of reading the clock, so it also works while the ladder holds the
        // time scale at 0. The product is cut to a whole number: 0.2 s gives 9 steps.
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) Step();
    }
    // The reply's cells and, when `pay` is above 0, line 1 paying it (times the bet multiplier, 5 at bet 100 on 20
    // lines), the spin winning `win`.
    static slottest::ReplyEdit Reply(std::vector<std::int32_t> grid, std::int64_t pay = 0, std::int64_t win = 0,
                                     std::int32_t freeSpins = 0) {
        // Captures by value because the edit is kept in `script` and runs when the spin is
        // answered, after this call's arguments are gone.
        return [grid, pay, win, freeSpins](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            // With `pay` at 0 the reply's line pays are left untouched. A `pay` of 50 is shown as
            // 50 * 5 = 250 before any wild multiplier.
            if (pay > 0) reply.line_pay = {slottest::Pay(0, 1, static_cast<int>(pay))};
            reply.win_sum = win;
            reply.free_spin_num = freeSpins;
        };
    }
    // The same event answers a gamble and a collect; which one it settles depends on what the
    // ladder is waiting for. The single step afterwards lets the ladder act on the answer before
    // the caller checks anything.
    void Answer(bool win) {
        auto answer = std::make_shared<CommonEventData>();
        answer->Arg_Bool = win;
        Dispatcher::Dispatch(Ladder::ReplyEvent, answer);
        Step();
    }
    // Lands a trigger of `scatters` scatters and steps until the ladder takes a spin.
    void OpenLadder(int scatters, std::int32_t count) {
        std::vector<std::pair<int, std::int32_t>> cells;
        // Puts the scatters in cells 0, 1, 2 and so on, which is the top row with one scatter per
        // reel, so `scatters` may be at most 5.
        for (int s = 0; s < scatters; ++s) cells.push_back({s, 15});
        // Grid takes only a braced list, so cells whose number is known at run time are written
        // over a plain grid here.
        std::vector<std::int32_t> grid = Grid({});
        for (const auto& [cell, id] : cells) grid[static_cast<std::size_t>(cell)] = id;
        script.push_back(Reply(grid, 0, 0, count));
        Land();
        // A fatal failure here leaves only this helper, not the test that called it. Callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(StepUntil([&] { return ridazizu->Ladder() != nullptr && TheLadder().SpinReady(); }, 20.0f));
    }

    Machine* ridazizu = nullptr;
};

TEST_F(MachineRidazizuTest, AWinningSpinEndsAtTheCollectedMultiplierAndALosingOneCollectsNothing) {
    BuildAndBet();
    struct Case {
        const char* name;
        std::vector<std::int32_t> grid;
        std::int64_t pay, win;
        std::int32_t multiplier;
        // Real seconds at least from the landing to "SpinEnd": the display's pop, then 1.5 s per wild collected.
        float endsAfter;
        const char* text;
    };
    // The cases share one machine and their order matters. The losing spin follows the x4 win, so
    // its expected multiplier of 1 also shows that the earlier value was reset. In the first case
    // the 13 adds 2 and the 12 adds 1 to the starting 1, giving 4, and the win text follows as 50
    // * 5 = 250, times 4 = 1000.
    for (const Case& c : {
             Case{"13 on reel 1 and 12 on reel 4 of a winning spin", Grid({{5, 13}, {6, 1}, {7, 1}, {13, 12}}), 50,
                  1000, 4, 3.4f, "line:3:250 (x4) = 1000 (line 1)"},
             Case{"a losing spin with a 14", Grid({{7, 14}}), 0, 0, 1, 0.0f, nullptr},
             Case{"a winning spin without wilds", Grid({{5, 1}, {6, 1}, {7, 1}}), 20, 100, 1, 0.0f,
                  "line:3:100 (line 1)"},
         }) {
        SCOPED_TRACE(c.name);
        scene.log.clear();
        script.push_back(Reply(c.grid, c.pay, c.win));
        // Taken before the spin, so the wait below ends on this spin's own event whatever the
        // earlier cases raised.
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        // The index may still stand at 4, the last of the five reels, from the spin before.
        // Waiting for it to drop first keeps the next wait from passing at once on that old value.
        ASSERT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex < 4; }, 5.0f));
        ASSERT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex >= 4; }, 20.0f));
        const auto landed = engine::Time::frameCount();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 20.0f));
        // Real seconds derived from frames. The first case allows 3.4 s to 5.4 s: two wilds at 1.5
        // s each make 3.0 s, and the rest is the display's pop. Cases without a flight must end
        // within 2 s.
        const float waited = static_cast<float>(engine::Time::frameCount() - landed) / kFramesPerSecond;
        EXPECT_GE(waited, c.endsAfter);
        EXPECT_LT(waited, c.endsAfter + 2.0f);
        EXPECT_EQ(ridazizu->Collector_Wild_Multiplier, c.multiplier) << "at the spin's end";
        EXPECT_EQ(ridazizu->Collector_Wild_Rect->gameObject()->activeSelf(), c.multiplier > 1);
        if (c.multiplier > 1) {
            // The text is fixed because only the first case goes above 1. Another case with a
            // different multiplier would need its own expected text.
            EXPECT_EQ(ridazizu->Collector_Wild_NumSprite->text, "x4");
        }
        // Gives the win texts time to appear after the spin has ended, since they are read only
        // afterwards.
        Pass(3.0f);
        if (c.text != nullptr) {
            const auto tips = LineTips();
            ASSERT_FALSE(tips.empty());
            EXPECT_EQ(tips.front(), c.text);
        }
    }
}

TEST_F(MachineRidazizuTest, TheLadderClimbsToItsTopRungAndCollectsWithoutAFurtherRequest) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(OpenLadder(5, 17));
    const auto& record = *machine->SpinRecord();
    // Rungs count from 0 and hold 11, 14, 17 and 20 free spins. Three, four and five scatters
    // start on rungs 0, 1 and 2, so here a single won gamble reaches the top.
    EXPECT_EQ(ridazizu->FreeSpinCount_Index, 2) << "five scatters start on the third rung";
    EXPECT_EQ(TheLadder().Right_Collect_Tex->text, "17");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the clock stands while the ladder is open";
    TheLadder().Wheel_Container_zhuanpan_SpinBtn->Press();
    Answer(true);
    // Stops one second short of the full-speed phase. The answer has been there since the start,
    // so a wheel already at rest would mean it had cut the turn short.
    Pass(29.0f);
    EXPECT_TRUE(TheLadder().Wheel.IsTurning()) << "an early answer does not cut the 30 s at full speed";
    // No collect is pressed or answered in between. The panel has to come from the ladder itself
    // once the wheel has stopped and the win has been shown.
    ASSERT_TRUE(StepUntil([&] { return TheLadder().ContinueShown(); }, 30.0f));
    EXPECT_FALSE(TheLadder().Right_IsCollectDataGet) << "the top rung sends no collect";
    EXPECT_EQ(record.FreeSpinCount, 20);
    // -1 marks free spins that have been collected, the same value the room carries in
    // `feature_mode` in the re-entry tests. A lost gamble leaves 0 instead.
    EXPECT_EQ(record.FreeSpinType, -1);
    EXPECT_EQ(ridazizu->FreeSpinCount_Index, 0);
    TheLadder().Continue_OkBtn->Press();
    ASSERT_TRUE(StepUntil([&] { return record.IsFreeSpinning; }, 5.0f));
    EXPECT_EQ(ridazizu->Collector_Wild_Multiplier, 1);
    // The ladder stopped the clock when it opened. Were it not set going again here, whatever runs
    // on scaled time would stand still during the free spins.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MachineRidazizuTest, ALostGambleForfeitsTheFreeSpinsAndTheNextSpinIsABaseSpin) {
    BuildAndBet();
    Listen({"SpinFreeStartEndTip"});
    ASSERT_NO_FATAL_FAILURE(OpenLadder(3, 11));
    const auto& record = *machine->SpinRecord();
    EXPECT_EQ(TheLadder().Right_Collect_Tex->text, "11");
    TheLadder().Wheel_OnSpin();
    // Read before the answer, so exactly one more update can be demanded afterwards. A second one
    // would fail the test just as a missing one would.
    const int coinUpdates = Count("Svr_ChipsUpdate");
    Answer(false);
    // The limit has to cover the 30 s at full speed and the slowing down after it, because a loss
    // is acted on only when the wheel has finished.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartEndTip") > 0; }, 40.0f));
    Step();
    EXPECT_EQ(Count("Svr_ChipsUpdate"), coinUpdates + 1) << "the trigger's own coins reach the display";
    const auto answered = engine::Time::frameCount();
    EXPECT_FALSE(TheLadder().ContinueShown()) << "no continue panel";
    EXPECT_EQ(record.FreeSpinType, 0);
    EXPECT_EQ(record.FreeSpinCount, 0);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 2.0f));
    // The return to the base game must come at least two frames after the count taken above, so it
    // may not fall together with the closing event.
    EXPECT_GE(engine::Time::frameCount() - answered, 2);
    EXPECT_FALSE(record.IsFreeSpin);
    EXPECT_EQ(ridazizu->FreeSpinCount_Index, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The forfeited spins must not leak into the next round. This reply grants none, and the
    // record has to stay a base-game one after the spin has landed.
    script.push_back(Reply(Grid({})));
    Land();
    EXPECT_FALSE(record.IsFreeSpin) << "a base-game spin";
}

TEST_F(MachineRidazizuTest, FreeSpinWildsStaySticky) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(OpenLadder(3, 11));
    TheLadder().Right_CollectBtn->Press();
    // A few frames between the press and its answer, so that the ladder is already waiting for the
    // collect when the answer arrives.
    Pass(0.2f);
    Answer(true);  // the collect's answer
    ASSERT_TRUE(StepUntil([&] { return TheLadder().ContinueShown(); }, 10.0f));
    TheLadder().Continue_Ok();
    const auto& record = *machine->SpinRecord();
    ASSERT_TRUE(StepUntil([&] { return record.IsFreeSpinning; }, 5.0f));
    EXPECT_EQ(record.FreeSpinCount, 11);
    // A losing free spin with a new 12 on reel 2's top row: it stays and is collected.
    script.push_back(Reply(Grid({{1, 12}})));
    // The trigger spin raised the first "SpinEnd", so the second belongs to the first free spin.
    // No "Spin" is dispatched here: free spins start by themselves, and the test only supplies
    // their replies.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= 2; }, 20.0f));
    // The starting 1 plus 1 for the 12. Unlike in the base game, a losing free spin still collects
    // its wild.
    EXPECT_EQ(ridazizu->Collector_Wild_Multiplier, 2);
    // Arguments are reel and row, with rows counted from the bottom: cell 1 of the reply, top row
    // and second reel, is (1, 2).
    SymbolController* sticky = ridazizu->StickyAt(1, 2);
    ASSERT_NE(sticky, nullptr);
    EXPECT_EQ(sticky->CurSymbolData->Id, 12);
    EXPECT_EQ(sticky->SymbolSpriteNameSet, "12_1");
    // The next free spin shows the held 12 there and lands a 13 elsewhere: only the 13 is collected.
    script.push_back(Reply(Grid({{1, 12}, {12, 13}})));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= 3; }, 20.0f));
    // 2 from before plus 2 for the 13. Collecting the held 12 a second time would give 5.
    EXPECT_EQ(ridazizu->Collector_Wild_Multiplier, 4);
    // The reply names 12 for this cell, but the reel itself must not show it: the sticky symbol on
    // top already does, and a second 12 below would put two wilds in one place.
    EXPECT_NE(machine->Grid().CurReelSymbolResultListDic[1][2]->CurSymbolData->Id, 12)
        << "a filler under the sticky wild";
}

// Hears whether the free-spin start pop-up (the ladder reports there) is open.
class StartPopupHeard : public engine::IScreenListener {
public:
    // Registers itself for as long as it lives and unregisters in the destructor. The tests
    // therefore keep it in a scope that spans the showing and the closing they want to hear.
    StartPopupHeard() { engine::ScreenListener::Install(this); }
    ~StartPopupHeard() override { engine::ScreenListener::Uninstall(this); }
    void Shown(std::string_view where, std::string_view) override {
        if (where == TipFreeSpinStartStart::ShownAt) open = true;
    }
    void Closed(std::string_view name) override {
        if (name == TipFreeSpinStartStart::ShownAt) open = false;
    }
    bool open = false;
};

TEST_F(MachineRidazizuTest, AContinuePanelLeftWaitingIsClosedByTheWatchdogAndHeardClosed) {
    Listen({"SpinFreeStartEndTip"});
    struct Case {
        const char* name;
        bool resumed;
        std::int32_t freeSpins;
    };
    // The case that fills in the room comes last, because the loop does not put those fields back
    // before the next machine is built.
    for (const Case& c : {Case{"collected on the first rung", false, 11}, Case{"collected before leaving", true, 6}}) {
        SCOPED_TRACE(c.name);
        StartPopupHeard heard;
        scene.log.clear();
        // Free spins left together with mode -1 mean the player collected and then left. The
        // machine then opens on the continue panel, with no trigger and no ladder to climb.
        if (c.resumed) {
            room->left_free_spin_number = 6;
            room->feature_mode = -1;
        }
        BuildAndBet();
        if (!c.resumed) {
            ASSERT_NO_FATAL_FAILURE(OpenLadder(3, 11));
            TheLadder().Right_CollectBtn->Press();
            Pass(0.2f);
            Answer(true);  // the collect's answer
        }
        ASSERT_TRUE(StepUntil([&] { return ridazizu->Ladder() != nullptr && TheLadder().ContinueShown(); }, 10.0f));
        EXPECT_TRUE(heard.open);
        // Nobody takes the OK: the held pop-ups' watchdog closes the panel with the start's closing event.
        const auto& record = *machine->SpinRecord();
        // Waits the machine's own timeout plus a margin of 5 s, so the test follows the setting if
        // it changes.
        ASSERT_TRUE(StepUntil([&] { return record.IsFreeSpinning; }, machine->TipCloseTimeoutSet + 5.0f));
        EXPECT_EQ(record.FreeSpinCount, c.freeSpins);
        EXPECT_FALSE(ridazizu->LadderTip->activeSelf());
        EXPECT_FALSE(heard.open) << "the player would wait for a pop-up no longer there";
        EXPECT_FALSE(TheLadder().ContinueShown());
        // Taken after the watchdog has closed the panel, so any further closing event can only
        // come from the late OK below.
        const int closings = Count("SpinFreeStartEndTip");
        TheLadder().Continue_Ok();
        Pass(0.2f);
        EXPECT_EQ(Count("SpinFreeStartEndTip"), closings) << "a late OK starts nothing again";
        // Destroys from the grandparent, so the surroundings built with the machine go too. The
        // pointers are cleared because they would dangle, and the frames that follow let the
        // removal finish before the next case builds.
        engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
        machine = ridazizu = nullptr;
        slottest::MachineFixture::Frames(3);
        // The time scale is global. It is put back by hand so that the next machine does not start
        // on a clock the last one left stopped.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(MachineRidazizuTest, ReEnteringCollectedFreeSpinsLaysTheLastResultAndTheRoomsStickyWilds) {
    // The last spin showed 13 on reel 2's middle row; the room holds 12 top left and 14 bottom right.
    ClientBase::SlotMachineData_N->LastResult_ServerData = Grid({{6, 13}, {0, 12}, {14, 14}});
    room->left_free_spin_number = 6;
    room->already_free_spin_number = 5;
    room->feature_mode = -1;
    // One entry per cell in the same numbering as the reply, with 0 for a cell that holds no
    // sticky wild.
    room->sticky_list.assign(15, 0);
    room->sticky_list[0] = 12;
    room->sticky_list[14] = 14;
    BuildAndBet();
    const auto& cells = machine->Grid().CurReelSymbolResultListDic;
    // Reel first, then the row from the bottom: cell 0 at the top left is (0)[2], and cell 14 at
    // the bottom right is (4)[0].
    EXPECT_EQ(cells.at(0)[2]->CurSymbolData->Id, 12);
    EXPECT_EQ(cells.at(4)[0]->CurSymbolData->Id, 14);
    EXPECT_LE(cells.at(1)[1]->CurSymbolData->Id, 11) << "a wild the room does not hold gives way to a filler";
    EXPECT_EQ(cells.at(2)[2]->CurSymbolData->Id, 3) << "the rest of the last result";
    ASSERT_TRUE(StepUntil([&] { return ridazizu->Ladder() != nullptr && TheLadder().ContinueShown(); }, 5.0f));
    EXPECT_EQ(TheLadder().Continue_FreeSpinCountText->text, "6");
    TheLadder().Continue_Ok();
    const auto& record = *machine->SpinRecord();
    ASSERT_TRUE(StepUntil([&] { return record.IsFreeSpinning; }, 5.0f));
    // The 12 adds 1 and the 14 adds 3. The 13 that gave way to a filler adds nothing; with it the
    // start would be 7.
    EXPECT_EQ(ridazizu->Collector_Wild_Multiplier, 5) << "1 + 1 + 3";
    ASSERT_NE(ridazizu->StickyAt(0, 2), nullptr);
    ASSERT_NE(ridazizu->StickyAt(4, 0), nullptr);
    EXPECT_EQ(ridazizu->StickyAt(4, 0)->CurSymbolData->Id, 14);
}

TEST_F(MachineRidazizuTest, ReEnteringAnOpenLadderOpensItOnTheRoomsRungAndTheTopRungCollectsAtOnce) {
    struct Case {
        std::int32_t featureMode, left;
        const char* shown;
        bool collectsAtOnce;
    };
    // A mode of 0 or above is the rung the player left on: 1 is the rung with 14 free spins and 3
    // the top one with 20.
    for (const Case& c : {Case{1, 14, "14", false}, Case{3, 20, "20", true}}) {
        SCOPED_TRACE("feature mode " + std::to_string(c.featureMode));
        room->left_free_spin_number = c.left;
        room->feature_mode = c.featureMode;
        BuildAndBet();
        ASSERT_TRUE(StepUntil([&] { return ridazizu->Ladder() != nullptr && TheLadder().IsWheelType; }, 5.0f));
        EXPECT_EQ(ridazizu->FreeSpinCount_Index, c.featureMode);
        EXPECT_EQ(TheLadder().Right_Collect_Tex->text, c.shown);
        EXPECT_EQ(TheLadder().Right_IsCollectDataGet, c.collectsAtOnce) << "a top rung has nothing left to gamble";
        if (c.collectsAtOnce) {
            // Entering on the top rung does send a collect and waits for its reply, unlike
            // reaching that rung through a won gamble, so the test has to answer here.
            Answer(true);
            ASSERT_TRUE(StepUntil([&] { return TheLadder().ContinueShown(); }, 10.0f));
            EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 20);
        }
        engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
        machine = ridazizu = nullptr;
        slottest::MachineFixture::Frames(3);
        engine::Time::SetTimeScale(1.0f);
    }
}

}  // namespace

namespace {

// The machine dressed with its shipped bundle's collector and ladder, and the bundle's sounds.
class MachineRidazizuSceneTest : public MachineRidazizuTest {
protected:
    // Runs the plain fixture's setup first and then replaces its `machineOf`, so the same tests'
    // helpers work on a machine dressed with the bundle's parts.
    void SetUp() override {
        MachineRidazizuTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(36));
        // Clips come from the shipped bundle, while the text and the cell stay those of the base
        // fixture's bundle. `sounds` is installed by address, so it has to be a member that
        // outlives the machine's use of it.
        sounds.clips = shipped.clips;
        sounds.text = bundle.text;
        sounds.cell = bundle.cell;
        ServiceSlot<ISlotMachineBundle>::Install(&sounds);
        // The wheel's own source plays only with the player's sound on.
        soundWas = UserModel::Instance()->IsSound;
        UserModel::Instance()->IsSound = true;
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            // The parts have to be on the object before the machine component is added in the next
            // line, the same order as in AddMachine.
            shipped.Dress(object);
            machine = ridazizu = object->AddComponent<Machine>();
            slottest::MachineFixture::Frames(8);
            return ridazizu;
        };
    }
    // A part under a hidden parent counts as not active even if its own flag is set. A null part
    // does too, so tests that expect something hidden first assert that the parts exist.
    static bool Active(const auto& part) { return part && part->gameObject()->activeInHierarchy(); }
    // The animation on track 0, or an empty string when there is no skeleton or the track is
    // clear. The loss test relies on the empty string to tell a cleared pointer from a frozen one.
    static std::string Playing(const engine::Ref<skeleton::SkeletonGraphic>& skeleton) {
        const auto track = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
        return track ? track->animationName() : "";
    }
    // Counts over everything in `scene.played`, so an expected 1 means the clip has sounded once
    // in the whole test so far, not only since the last step.
    int Played(std::string_view clip) const {
        return static_cast<int>(std::count_if(scene.played.begin(), scene.played.end(),
                                              [&](const auto& c) { return c && c->name() == clip; }));
    }
    // Steps until the wheel rests after the answer.
    void SpinTo(bool win) {
        TheLadder().Wheel_Container_zhuanpan_SpinBtn->Press();
        Step();
        Answer(win);
        // The 40 s cover the full-speed phase and the slowing down. On return the wheel rests, but
        // what follows a win or a loss has yet to play.
        ASSERT_TRUE(StepUntil([&] { return TheLadder().Wheel.IsSpinComplete; }, 40.0f));
    }

    void TearDown() override {
        UserModel::Instance()->IsSound = soundWas;
        MachineRidazizuTest::TearDown();
    }

    slottest::ShippedManifest shipped;
    slottest::ShippedSoundBundle sounds;
    bool soundWas = false;
};

TEST_F(MachineRidazizuSceneTest, AFlightsArrivalPlaysTheCollectorsArrivalAndFireworksThenItsIdleAgain) {
    BuildAndBet();
    ASSERT_TRUE(ridazizu->Collector_Effect_Blue);
    ASSERT_EQ(ridazizu->Collector_Effect_Blue_Fireworks.size(), 1u);
    const auto& firework = ridazizu->Collector_Effect_Blue_Fireworks.front();
    EXPECT_EQ(Playing(ridazizu->Collector_Effect_Blue), "wild_lanse_shouji_daiji");
    script.push_back(Reply(Grid({{5, 13}, {6, 1}, {7, 1}}), 50, 500));
    Dispatcher::Dispatch("Spin");
    // Passes at the first arrival. The 13 sends two flights, so the multiplier is then above 1
    // while a second flight may still be on its way.
    ASSERT_TRUE(StepUntil([&] { return ridazizu->Collector_Wild_Multiplier > 1; }, 20.0f));
    EXPECT_EQ(Playing(ridazizu->Collector_Effect_Blue), "wild_lanse_shouji_fankui") << "the first arrival";
    EXPECT_TRUE(Active(firework) && firework->isPlaying());
    ASSERT_TRUE(StepUntil([&] { return Playing(ridazizu->Collector_Effect_Blue) == "wild_lanse_shouji_daiji"; }, 2.0f));
    EXPECT_FALSE(Active(firework)) << "the fireworks end with the arrival animation";
}

TEST_F(MachineRidazizuSceneTest, ABaseGameWildFlashesItsOwnEffectBeforeItsFlightsAndAgainInItsWinGroup) {
    BuildAndBet();
    // The 13 (a wild x2: two flights) on reel 1 of a win on line 1.
    script.push_back(Reply(Grid({{5, 13}, {6, 1}, {7, 1}}), 50, 500));
    // Finds the first cell whose one-shot effect is showing and whose object name begins with
    // "EffectWild2". Matching only the beginning allows for a suffix on the name. Returns null
    // while no such effect is visible.
    const auto flashing = [this]() -> SymbolController* {
        for (std::int32_t reel = 0; reel < machine->Grid().CurReelDataCount; ++reel) {
            for (const auto& cell : machine->Grid().CurReelSymbolResultListDic[reel]) {
                if (cell && cell->SymbolEffectOnce && cell->SymbolEffectOnce->gameObject()->activeInHierarchy() &&
                    cell->SymbolEffectOnce->gameObject()->name().rfind("EffectWild2", 0) == 0)
                    return cell.get();
            }
        }
        return nullptr;
    };
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return flashing() != nullptr; }, 20.0f)) << "the wild's effect before its flights";
    EXPECT_EQ(ridazizu->Collector_Wild_Multiplier, 1) << "the flights start after the effect has begun";
    SymbolController* wild = flashing();
    ASSERT_EQ(wild->SymbolEffectOnce->EffectList.size(), 1u);
    EXPECT_EQ(Playing(wild->SymbolEffectOnce->EffectList.front()), "animation");
    // How far the effect's animation has run. It tells a restart from an effect that simply kept
    // showing: about 1 s after the first start, near 0 after a fresh one.
    const auto age = [&] {
        return wild->SymbolEffectOnce->EffectList.front()->state().GetCurrent(0)->trackTime();
    };
    Pass(1.0f);
    EXPECT_GE(age(), 0.9f);
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 20.0f));
    // 50 * 5 = 250, times 3 for the starting 1 plus the 13's 2. The figure comes from the line
    // pay, not from the reply's win of 500.
    EXPECT_EQ(LineTips().front(), "line:3:250 (x3) = 750 (line 1)");
    ASSERT_EQ(flashing(), wild) << "its win group plays it again";
    EXPECT_LT(age(), 0.1f) << "from its start";
}

TEST_F(MachineRidazizuSceneTest, AWinLightsThePointerThawsTheNextRungAndResetsTheWheelOnItsMarks) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(OpenLadder(3, 11));
    Ladder& l = TheLadder();
    // Needed before the checks for hidden parts below, which a missing part would also satisfy.
    ASSERT_TRUE(l.StopEffect_1 && l.StopEffect_2 && l.StopEffect_Par && l.Wheel_Container_zhuanpan_Effect_Zhong);
    ASSERT_EQ(l.Left_Item_Effects.size(), 4u);
    // At rest on the first rung: the pointer held, the next rung held at its first pose, the others blue.
    EXPECT_TRUE(Active(l.StopEffect_1) && l.StopEffect_1->freeze);
    EXPECT_FALSE(Active(l.StopEffect_2) || Active(l.StopEffect_Par));
    EXPECT_EQ(Playing(l.Left_Item_Effects[0]), "daiji");
    EXPECT_TRUE(l.Left_Item_Effects[1]->freeze);
    EXPECT_EQ(Playing(l.Left_Item_Effects[3]), "lanse");
    EXPECT_GT(l.Wheel_Container_MaskIma->color.a, 0.9f) << "the view dims in";

    const auto& clicks = {l.Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_0,
                          l.Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_1,
                          l.Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_2};
    // The answer is held back until the click effects have been followed to their end, so nothing
    // of the result can mix with them.
    l.Wheel_Container_zhuanpan_SpinBtn->Press();
    Step();
    for (const auto& click : clicks) EXPECT_TRUE(Active(click));
    EXPECT_EQ(Playing(l.Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_1), "spin_dianji_shang");
    EXPECT_TRUE(Active(l.Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_Par));
    EXPECT_EQ(Playing(l.StopEffect_1), "zhizhen_zhuanxunhuan");
    EXPECT_FALSE(l.StopEffect_1->freeze);
    EXPECT_TRUE(l.SpinAs->isClipPlaying()) << "the wheel's turning sound";
    EXPECT_EQ(Played("SpinClickAu"), 1);
    Pass(1.2f);
    for (const auto& click : clicks) EXPECT_FALSE(Active(click)) << "the clicks end after 1.1 s";
    EXPECT_FALSE(Active(l.Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_Par));

    Answer(true);
    ASSERT_TRUE(StepUntil([&] { return l.Wheel.IsSpinComplete; }, 40.0f));
    EXPECT_FALSE(l.SpinAs->isClipPlaying()) << "the turning sound stops with the wheel";
    const auto& resets = {l.Wheel_Container_zhuanpan_Effect_Xia, l.Wheel_Container_zhuanpan_Effect_Zhong,
                          l.Wheel_Container_zhuanpan_Effect_Shang};
    // True only when all three layers show. At the marks that expect it false, one hidden layer is
    // enough.
    const auto resetsShown = [&] {
        bool all = true;
        for (const auto& reset : resets) all = all && Active(reset);
        return all;
    };
    struct Mark {
        float at;  // real seconds after the wheel came to rest
        bool pointerLit, rungsUpdated, thawed, resetShown, ready;
    };
    int passed = 0;
    // The marks lie on both sides of each change: the pointer lights between 0.3 and 0.5 s, the
    // rungs move by 1.8 s, the thaw shows by 2.3 s and the reset by 2.8 s. By 3.4 s the button
    // takes a spin again although the reset is still visible, and by 3.9 s the reset is gone.
    for (const Mark& m : {Mark{0.3f, false, false, false, false, false}, Mark{0.5f, true, false, false, false, false},
                          Mark{1.8f, true, true, false, false, false}, Mark{2.3f, true, true, true, false, false},
                          Mark{2.8f, true, true, true, true, false}, Mark{3.4f, false, true, true, true, true},
                          Mark{3.9f, false, true, true, false, true}}) {
        SCOPED_TRACE(m.at);
        // Rounded to the nearest frame and counted from the wheel's rest. `passed` carries over
        // between marks, so the mark at 1.8 s, frame 81, steps only 58 more after frame 23 of the
        // mark at 0.5 s, and rounding does not add up.
        const int frame = static_cast<int>(m.at * kFramesPerSecond + 0.5f);
        for (; passed < frame; ++passed) Step();
        EXPECT_EQ(Active(l.StopEffect_2) && Active(l.StopEffect_Par), m.pointerLit);
        if (m.pointerLit) {
            EXPECT_EQ(Playing(l.StopEffect_1), "zhizhen_zhongjiang_shang");
            EXPECT_EQ(Playing(l.StopEffect_2), "zhizhen_zhongjiang_xia");
        }
        // The sound stays counted after the pointer goes dark again, so the later marks still
        // expect 1 because the rungs have moved on by then.
        EXPECT_EQ(Played("SpinWinAu"), m.pointerLit || m.rungsUpdated ? 1 : 0);
        EXPECT_EQ(l.Right_Collect_Tex->text, m.rungsUpdated ? "14" : "11");
        // After the win the first rung is passed, the second is the current one and the third
        // begins to thaw as the next to gamble for.
        if (m.rungsUpdated) {
            EXPECT_EQ(Playing(l.Left_Item_Effects[0]), "yaan");
            EXPECT_EQ(Playing(l.Left_Item_Effects[1]), "daiji");
            EXPECT_EQ(Playing(l.Left_Item_Effects[2]), "jiedong");
            EXPECT_EQ(Played("Wheel_Stop_End_Bigger_Clip"), 1);
        }
        // The thawing rung shows its "next" picture alone once the thaw is under way.
        EXPECT_EQ(Active(l.Left_Item_Next_Rects[2]) && !Active(l.Left_Item_Next1_Rects[2]), m.thawed);
        EXPECT_EQ(resetsShown(), m.resetShown);
        if (m.resetShown) {
            EXPECT_EQ(Playing(l.Wheel_Container_zhuanpan_Effect_Zhong), "chongzhi_zhong");
        }
        // Tied to the time and not to `resetShown`, because the clip remains counted at 3.9 s when
        // the effect is already hidden.
        EXPECT_EQ(Played("Wheel_Stop_End_Reset_Clip"), m.at > 2.7f ? 1 : 0);
        EXPECT_EQ(l.SpinReady(), m.ready);
        if (m.ready) {
            EXPECT_TRUE(Active(l.StopEffect_1) && l.StopEffect_1->freeze) << "the pointer holds again";
        }
    }
    EXPECT_TRUE(l.Left_Item_Effects[0]->freeze) << "a passed rung holds after its first frames";
}

TEST_F(MachineRidazizuSceneTest, ALossLeavesThePointerAtRestAndACollectFlashesItsButtonAndPopsTheCountOpen) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(OpenLadder(3, 11));
    Ladder& l = TheLadder();
    ASSERT_NO_FATAL_FAILURE(SpinTo(false));
    // A win would have the pointer lit from about 0.5 s to beyond 2.8 s after the rest, so 1.6 s
    // falls where the difference is plain.
    Pass(1.6f);
    EXPECT_TRUE(Active(l.StopEffect_1) && l.StopEffect_1->freeze);
    EXPECT_EQ(Playing(l.StopEffect_1), "") << "the pointer's tracks are cleared";
    EXPECT_FALSE(Active(l.StopEffect_2) || Active(l.StopEffect_Par));
    EXPECT_EQ(Played("SpinWinAu"), 0);
    // The lost ladder has to leave play before the next trigger lands. The same ladder object is
    // then opened again, so `l` stays valid for the second half.
    ASSERT_TRUE(StepUntil([&] { return !l.InPlay(); }, 5.0f));

    ASSERT_NO_FATAL_FAILURE(OpenLadder(4, 14));
    EXPECT_TRUE(Active(l.Right_Collect_Daiji));
    EXPECT_FALSE(Active(l.Right_Collect_Dianji) || Active(l.Right_Collect_DianjiPar));
    l.Right_CollectBtn->Press();
    Step();
    EXPECT_TRUE(Active(l.Right_Collect_Dianji) && Active(l.Right_Collect_DianjiPar));
    EXPECT_EQ(Playing(l.Right_Collect_Dianji), "collect_dianji");
    EXPECT_EQ(Played("Right_Collect_Clip"), 1);
    l.Right_CollectBtn->Press();
    EXPECT_EQ(Played("Right_Collect_Clip"), 1) << "a second press while collecting does nothing";
    // Even a negative reply to a collect leads on to the continue panel with the 14 free spins of
    // this rung. Only a gamble can lose them.
    Answer(false);
    Pass(1.2f);
    EXPECT_FALSE(Active(l.Right_Collect_Dianji) || Active(l.Right_Collect_DianjiPar));
    ASSERT_TRUE(StepUntil([&] { return l.ContinueShown(); }, 5.0f));
    // Read on the very frame the panel is first reported shown, since half a second later the
    // scale has already reached 1.
    const float opening = l.Continue_ContainerRect->transform()->localScale().x;
    EXPECT_LT(opening, 0.5f) << "the count panel pops open";
    Pass(0.5f);
    EXPECT_NEAR(l.Continue_ContainerRect->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(l.Continue_FreeSpinCountText->text, "14");
}

}  // namespace
