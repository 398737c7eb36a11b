// DareVazezOvu at 45 frames per second with scripted replies on its own definition: its rising chips (the value
// chips together, then the special ones in order of type and cell, the spin's end held until they are over), its
// wheel chips (the wheel pop-up stops on the segment the chip's type names and a coin segment pays the chip's coins),
// a wheel jackpot's award (the pop-up after the wheel, the doubled badge from wheel 2, the clock running, no coin
// update at the close, the pools asked again), a free spin's column slide, the window kept per bet and shown again
// on coming back to the bet with the bet type's strips, the border of the bet step, and the wheel pop-up's table on
// its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/wheel/TipWheel_DareVazezOvu.h"
#include "machines/wheel/SlotMachineController_DareVazezOvu.h"
#include "net/ClientBase.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/WheelPopupTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_DareVazezOvu;

// Builds one entry of a reply's rising chips. The index counts the 15 cells of the window from the
// top left, reel by reel and then row by row, so 5 is reel 1 row 2 and 12 is reel 3 row 3. Type 0
// is a value chip, and the other types name a jackpot or a segment of a wheel.
std::shared_ptr<ProtoMessage::RisingChip> Chip(std::int32_t type, std::int32_t index, std::int64_t coins) {
    auto chip = std::make_shared<ProtoMessage::RisingChip>();
    chip->type = type;
    chip->index = index;
    chip->winSum = coins;
    return chip;
}

// Fixture for the tests that run the whole machine. Spins are driven over the bus and judged by
// the events counted there, by the lines the screen reported and by the machine's own state, so a
// reworded report line breaks tests here as surely as a changed order does.
class MachineDareVazezOvuTest : public classictest::ClassicMachineTest {
protected:
    // Builds the machine and adds what the jackpot tests look at. Values in the room that the
    // machine takes up as it is built, such as free spins left, strips or the random symbol's
    // face, have to be set before this call.
    Machine* Built() {
        auto* built = BuildClassic<Machine>(78);
        // Asking for the pools is replaced by a counter, so a test can tell that a request was
        // made and supply the answer itself.
        built->JackpotPools.Ask = [this] { ++asks; };
        // The jackpot-won pop-up with its doubled badge, hidden under the machine.
        auto* object = engine::GameObject::Create("TipJackpotGot", built->gameObject());
        // The badge is found by its name under the pop-up, so it has to carry the machine's own
        // constant as its name.
        badge = engine::GameObject::Create(Machine::DoubleBadgeName, object);
        badge->SetActive(false);
        built->JackpotLayer_N = object->AddComponent<TipJackpotGot>();
        object->SetActive(false);
        // Events are counted from here on; a test that needs further names adds them with its own
        // Listen call.
        Listen({"BottomOpEnable", "TipJackpotClosed", Machine::WheelEndEvent});
        return built;
    }
    // Spins with the reply and steps until the spin has ended (its chips presented); false when it did not.
    bool SpinThrough(const std::function<void(ProtoMessage::SpinResp&)>& reply, float seconds = 60.0f) {
        script.push_back(reply);
        // The count is taken before the tap, so the end of an earlier spin in the same test cannot
        // satisfy the wait below.
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        return StepUntil([&] { return Count("SpinEnd") > ends; }, seconds);
    }
    // The position of a reported line in what the screen showed; -1 when it did not show.
    long Position(const std::string& line) const {
        // The match is on the whole line and finds its first appearance, so a line reported twice
        // is placed where it came first.
        const auto found = std::find(shown.shown.begin(), shown.shown.end(), line);
        return found == shown.shown.end() ? -1 : static_cast<long>(found - shown.shown.begin());
    }
    // Puts the prefix of the chip reports before the text, so the tests spell out just the part
    // that differs.
    static std::string Chips(const std::string& text) { return std::string(Machine::ShownChips) + ": " + text; }

    // The lines the machine reported as shown, in the order they came; tests compare positions in
    // it to prove what happened first.
    slottest::ShownLines shown;
    engine::GameObject* badge = nullptr;
    // How often the machine has asked for its jackpot pools since the fixture was made. Tests
    // compare it with an earlier reading rather than with a fixed number.
    int asks = 0;
};

// Checks the stretch between the reels landing and the end of the spin. In that gap the spin
// record already says the reels are still, so the hold is what keeps a second spin from starting.
TEST_F(MachineDareVazezOvuTest, ValueChipsPayTogetherAndTheSpinEndsOnlyAfterTheChipsTakingNoSpinBefore) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // The cells run row by row from the top, five to a row. The chip symbols 16, 17 and 18
        // stand at indexes 0, 6 and 12, matching the three valid entries below; index 15 is one
        // past the last cell, and its 999 is missing from the win of 25 + 50 + 75 = 150.
        reply.element = {16, 1, 2, 3, 4, 5, 17, 6, 7, 8, 9, 10, 18, 1, 2};
        // A chip off the window is not presented.
        reply.rising_chips = {Chip(0, 0, 25), Chip(0, 6, 50), Chip(0, 12, 75), Chip(0, 15, 999)};
        reply.win_sum = 150;
    });
    Dispatcher::Dispatch("Spin");
    Step();
    // Counted after the step, so the start of this spin is already included and any rise later on
    // must come from the refused tap.
    const int starts = Count("SpinStart");
    // The reels land, and the spin's end waits for the chips; a tap of Spin as they land is refused, and says so.
    bool held = false, tapped = false, refused = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The flag latches: one frame with the reels at rest, chips still pending and no end
            // sent is enough to prove the gap exists.
            held |= Count("SpinEnd") == 0 && !machine->SpinRecord()->IsSpinning && machine->ChipsPending();
            // The tap goes out once, on the first such frame. The name of the hold is read before
            // the tap, while the state that refuses it is still the one being tested.
            if (held && !tapped) {
                tapped = true;
                const std::string* holding = machine->SpinHolds.Holding();
                refused = holding && *holding == "SpinEndHeld";
                Dispatcher::Dispatch("Spin");
            }
            return Count("SpinEnd") > 0;
        },
        20.0f));
    EXPECT_TRUE(held);
    EXPECT_TRUE(refused);
    // The tap was dropped rather than queued, as no further start has followed by the time the
    // spin ends.
    EXPECT_EQ(Count("SpinStart"), starts);
    EXPECT_TRUE(machine->SpinRecord()->IsGiftSymbolEffectComplete);
    EXPECT_TRUE(shown.Has(Chips("3 value chips pay 150")));
    EXPECT_EQ(Count(Machine::WheelEndEvent), 0) << "no special chip, no wheel";
    // Once the spin has ended the next tap is taken.
    EXPECT_FALSE(machine->SpinHolds.Holds());
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_EQ(Count("SpinStart"), starts + 1);
}

TEST_F(MachineDareVazezOvuTest, WheelChipsOpenTheWheelOneAfterAnotherAndAJackpotChipPaysFirst) {
    auto* machine = Built();
    ASSERT_TRUE(machine->WheelLayer_N);
    TipWheel_DareVazezOvu& wheel = *machine->WheelLayer_N;
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        // Symbols 29, 28, 24 and 16 stand at indexes 1, 3, 5 and 7, the cells of the wheel 2,
        // wheel 1, mini and value chips in the reply. The chips are listed with type 20 first, so
        // the expected order can come from sorting and not from the reply.
        reply.element = {1, 29, 2, 28, 3, 24, 4, 16, 5, 6, 7, 8, 9, 10, 11};
        // Sorted by type: the mini chip (1), wheel 1's "300" (11), wheel 2's "500" (20), a type above 29 skipped.
        reply.rising_chips = {Chip(20, 1, 2000), Chip(11, 3, 1234), Chip(1, 5, 400), Chip(0, 7, 25), Chip(31, 8, 0)};
        reply.win_sum = 3659;
    }));
    // Index 5 is reported as reel 1 row 2, since 5 = 0 + 5 * 1 and reports count reels and rows
    // from one.
    const long mini = Position(Chips("MINI jackpot chip on reel 1 row 2 pays 400"));
    const long first = Position(Chips("wheel chip on reel 4 row 1 opens wheel 1"));
    const long firstPaid = Position(Chips("wheel 1 stops on 300: 1,234 coins"));
    const long second = Position(Chips("wheel chip on reel 2 row 1 opens wheel 2"));
    const long secondPaid = Position(Chips("wheel 2 stops on 500: 2,000 coins"));
    // A missing line has position -1, which would pass as smaller than the next one. Requiring the
    // first to be at least 0 and each later one to be strictly greater proves that all five were
    // shown.
    ASSERT_GE(mini, 0);
    EXPECT_LT(mini, first);
    EXPECT_LT(first, firstPaid);
    EXPECT_LT(firstPaid, second);
    EXPECT_LT(second, secondPaid);
    EXPECT_TRUE(shown.Has(Chips("1 value chip pays 25")));
    // Each wheel's end carried the chip's coins and its wheel; the second stopped on the segment its type named.
    ASSERT_EQ(Count(Machine::WheelEndEvent), 2);
    // The last event heard belongs to the second wheel, so its flag is true; the flag tells wheel
    // 2 from wheel 1.
    const auto end = Last<CommonEventData>(Machine::WheelEndEvent);
    EXPECT_EQ(end->Name.value_or(""), "500");
    EXPECT_EQ(end->Arg_Long, 2000);
    EXPECT_TRUE(end->Arg_Bool);
    ASSERT_TRUE(wheel.RectTarget);
    EXPECT_EQ(wheel.RectTarget->name(), "500");
    EXPECT_FALSE(wheel.gameObject()->activeSelf()) << "the pop-up closes itself";
    EXPECT_FALSE(wheel.InUse());
    EXPECT_FALSE(machine->SpinRecord()->IsWheeling);
}

// Runs a minor jackpot through each wheel on the same machine. Wheel 2 goes first and leaves the
// doubled badge on, so the round for wheel 1 also proves that the badge is switched off again.
TEST_F(MachineDareVazezOvuTest, AWheelJackpotShowsTheAwardAfterTheWheelAndItsCloseSendsNoCoins) {
    auto* machine = Built();
    for (const bool second : {true, false}) {
        SCOPED_TRACE(second ? "wheel 2" : "wheel 1");
        TipJackpotGot& popup = *machine->JackpotLayer_N;
        // The baselines are taken anew in each round, because the counters keep running across
        // both.
        const int closed = Count("TipJackpotClosed");
        const int asksBefore = asks;
        bool popupWithWheel = false, clockStopped = false;
        // A value of -1 means the pop-up has not been seen yet. It lets the block in the wait run
        // once, and if the pop-up stays away the comparison with the update count fails.
        int updatesWhileShown = -1;
        script.push_back([second](ProtoMessage::SpinResp& reply) {
            reply.element = {second ? 29 : 28, 16, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1};
            // Types 25 and 15 name the minor on wheel 2 and on wheel 1, so both rounds expect tier
            // 2. The win is the jackpot and two value chips, 8000 + 25 + 25 = 8050.
            reply.rising_chips = {Chip(second ? 25 : 15, 0, 8000), Chip(0, 1, 25), Chip(0, 2, 25)};
            reply.win_sum = 8050;
        });
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        Step();
        // The bet's own update is out; the spin's waits for its end.
        const int updates = Count("Svr_ChipsUpdate");
        ASSERT_TRUE(StepUntil(
            [&] {
                // Everything is sampled on the first frame the pop-up shows, before closing it
                // changes the state. Without the close the spin would stay held and the wait would
                // run out.
                if (popup.IsShowing() && updatesWhileShown < 0) {
                    popupWithWheel = machine->SpinRecord()->IsWheeling;
                    clockStopped = engine::Time::timeScale() == 0.0f;
                    updatesWhileShown = Count("Svr_ChipsUpdate");
                    // The player taps it closed.
                    popup.OnClose();
                }
                return Count("SpinEnd") > ends;
            },
            60.0f))
            << ::testing::PrintToString(shown.shown);
        // Exactly one close per round: the pop-up is neither opened a second time nor closed
        // twice.
        EXPECT_EQ(Count("TipJackpotClosed"), closed + 1);
        EXPECT_FALSE(popupWithWheel) << "the pop-up opens once the wheel has reported its end";
        EXPECT_FALSE(clockStopped);
        EXPECT_EQ(popup.Type, 2) << "the minor";
        EXPECT_EQ(popup.Value, 8000) << "the server's coins, as the wheel reported them";
        EXPECT_EQ(badge->activeSelf(), second);
        EXPECT_EQ(updatesWhileShown, updates) << "nothing paid before the close";
        EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
        const auto bar = Last<BottomOpEventData>("BottomOpEnable");
        ASSERT_TRUE(bar);
        EXPECT_TRUE(bar->IsEnable);
        EXPECT_EQ(asks, asksBefore + 1) << "the pools are asked again";
        EXPECT_TRUE(machine->JackpotPools.isJackPotRefreshNeed);
        // The spin's own coin update comes after the close, with "SpinEnd"; the close sent none.
        EXPECT_EQ(Count("Svr_ChipsUpdate"), updates + 1);
        // Compares with the update carried by the spin's own reply, so an update made up from
        // other figures would not pass even though the count is right.
        EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"),
                  ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N);
    }
}

// Calls the award directly, without a spin or a real wheel, to isolate the wait for the wheel to
// be free.
TEST_F(MachineDareVazezOvuTest, AJackpotFoundWhileTheWheelIsInUseOpensOneLookAfterTheWheelIsFree) {
    auto* machine = Built();
    TipJackpotGot& popup = *machine->JackpotLayer_N;
    machine->SpinRecord()->IsWheeling = true;
    auto result = std::make_shared<ProtoMessage::JackpotResult>();
    result->type = 3;
    result->value = 700;
    machine->JackpotAward.Won(result);
    // The jackpot is marked as pending at once, although its pop-up is still being held back.
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_FALSE(StepUntil([&] { return popup.IsShowing(); }, 3.0f)) << "held while the wheel is in use";
    machine->SpinRecord()->IsWheeling = false;
    // The clock runs at 45 frames a second, so a difference in frame numbers divided by 45 gives
    // seconds.
    const long long freed = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return popup.IsShowing(); }, 3.0f));
    const double after = static_cast<double>(engine::Time::frameCount() - freed) / 45.0;
    EXPECT_GE(after, Machine::WheelLook);
    // The award looks again at intervals instead of reacting to the flag, so the delay depends on
    // where in an interval the wheel came free. The bounds are one and two intervals, with 0.05 s,
    // about two frames, to spare.
    EXPECT_LE(after, 2 * Machine::WheelLook + 0.05);
    EXPECT_EQ(popup.Type, 3);
    EXPECT_EQ(popup.Value, 700);
    EXPECT_FALSE(badge->activeSelf()) << "a jackpot of wheel 1 is not doubled";
}

// Follows a retrigger on its timeline, measured from the start tip: the pop-up at about 1 s and
// the add effect between 4.4 and 4.5 s, by which time the pop-up is closed.
TEST_F(MachineDareVazezOvuTest, ARetriggerShowsTheAddedPopUpBeforeTheSpinsAreCounted) {
    room->left_free_spin_number = 5;
    room->feature_mode = 1;
    auto* machine = Built();
    Listen({"SpinFreeAddStartTip", "SpinFreeAddEndTip"});
    ASSERT_TRUE(machine->FreeSpinLayer_Add_N);
    // No tap follows the script, since free spins go out by themselves; the reply is queued before
    // the first step so that the first free spin receives it.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {13, 1, 2, 3, 13, 4, 5, 6, 13, 7, 8, 9, 1, 2, 3};
        reply.free_spin_num = 8;
    });
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddStartTip") > 0; }, 30.0f));
    const long long start = engine::Time::frameCount();
    EXPECT_EQ(Count("SpinFreeAddEffect"), 0) << "no immediate add effect";
    // Read at the start tip, before the add effect. The total is already 12 by then: five spins
    // less the one under way, plus the eight won.
    const int left = machine->SpinRecord()->FreeSpinCount;
    ASSERT_TRUE(StepUntil([&] { return machine->FreeSpinLayer_Add_N->gameObject()->activeSelf(); }, 3.0f));
    // This local hides the fixture's list of shown lines for the rest of the test.
    const double shown = static_cast<double>(engine::Time::frameCount() - start) / 45.0;
    EXPECT_NEAR(shown, 1.0, 0.05);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") > 0; }, 10.0f));
    const double counted = static_cast<double>(engine::Time::frameCount() - start) / 45.0;
    EXPECT_GE(counted, 4.4);
    EXPECT_LE(counted, 4.5);
    EXPECT_EQ(Count("SpinFreeAddEndTip"), 1);
    EXPECT_FALSE(machine->FreeSpinLayer_Add_N->gameObject()->activeSelf());
    EXPECT_EQ(left, 4 + 8) << "the added spins join the ones left";
}

// While a wheel or a jackpot layer is open the free spins wait, and go on once it has closed.
TEST_F(MachineDareVazezOvuTest, NoFreeSpinGoesOutWhileALayerIsOpen) {
    room->left_free_spin_number = 5;
    room->feature_mode = 1;
    auto* machine = Built();
    const int starts = Count("SpinStart");
    // Sets the flag by hand in place of an open wheel; the hold is expected under the name
    // LayerOpen and must vanish with the flag.
    machine->SpinRecord()->IsWheeling = true;
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "LayerOpen"));
    machine->SpinRecord()->IsWheeling = false;
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") > starts; }, 10.0f));
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
}

// Checks the scaling of the pools by the bet. A bet of 50 over the first bet of 25 doubles each
// amount, so the mini's 100,000 is shown as $200,000.
TEST_F(MachineDareVazezOvuTest, ThePoolsShowMiniToGrandAtTheBetOverTheFirstBet) {
    auto* machine = Built();
    std::vector<engine::Text*> texts;
    for (std::size_t tier = 0; tier < Machine::Tiers; ++tier) {
        // The texts stand in for the labels of the scene, one per tier in the order mini to grand,
        // which is also the order of the answer's list.
        texts.push_back(engine::GameObject::Create("Pool", machine->gameObject())->AddComponent<engine::Text>());
        machine->PoolValues[tier] = texts.back();
    }
    auto bet = std::make_shared<BetEventData>();
    bet->BetIndex = 1;
    bet->Bet = 50;
    bet->Line = 25;
    Dispatcher::Dispatch("Bet", bet);
    Step();
    auto answer = std::make_shared<JackpotResultEventData>();
    answer->JackpotList = std::vector<std::int64_t>{100'000, 250'000, 1'000'000, 5'000'000};
    Dispatcher::Dispatch("DareVazezOvu_GetJackPot", answer);
    Step();
    std::vector<std::string> shownTexts;
    for (const auto* text : texts) shownTexts.push_back(text->text);
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"$200,000", "$500,000", "$2,000,000", "$10,000,000"}));
}

// Compares the window as it landed with the window after the slides. Both are written as the
// server sends them, top row first, while the grid lists each reel from the bottom up.
TEST_F(MachineDareVazezOvuTest, AFreeSpinColumnSlidesItsChipsBeforeTheyRise) {
    room->left_free_spin_number = 5;
    room->feature_mode = 1;
    auto* machine = Built();
    // Reel 1 lands a chip at the bottom and slides up two rows; reel 2 holds three chips and reel 3 none, so
    // neither moves; reel 4 lands (bottom up) other, chip, chip and slides down one row.
    const std::vector<std::int32_t> landed = {1,  16, 2, 18, 4,  //
                                              5,  17, 6, 19, 7,  //
                                              16, 18, 8, 3,  9};
    // Read by columns against the table above: reel 1 goes from 1, 5, 16 to 16, 4, 2, its chip
    // rising two rows with 4 and 2 filling in below, and reel 4 goes from 18, 19, 3 to 10, 18, 19,
    // with 10 entering at the top.
    const std::vector<std::int32_t> slid = {16, 16, 2, 10, 4,  //
                                            4,  17, 6, 18, 7,  //
                                            2,  18, 8, 19, 9};
    const auto slides = [](int reel, const char* how) {
        return std::string(Machine::ShownSlides) + ": reel " + std::to_string(reel) + " slides " + how +
               " to gather its chips";
    };
    ASSERT_TRUE(SpinThrough([&](ProtoMessage::SpinResp& reply) {
        reply.element = landed;
        reply.sticky_list = slid;
        // The chips' indexes refer to the window after the slide: reel 1's chip lands at index 10
        // but pays from index 0.
        reply.rising_chips = {Chip(0, 0, 25), Chip(0, 1, 25), Chip(0, 6, 50), Chip(0, 11, 75)};
        reply.win_sum = 175;
    }));
    EXPECT_TRUE(shown.Has(slides(1, "up 2 rows")));
    EXPECT_TRUE(shown.Has(slides(4, "down 1 row")));
    EXPECT_FALSE(shown.Has(slides(2, "up 1 row")) || shown.Has(slides(2, "down 1 row")));
    for (const auto& line : shown.shown)
        EXPECT_EQ(line.find(std::string(Machine::ShownSlides) + ": reel 3"), std::string::npos);
    // The slides came before the chips paid, and the window shows the slid columns (rows from the bottom).
    EXPECT_LT(Position(slides(1, "up 2 rows")), Position(Chips("4 value chips pay 175")));
    // Gives the symbols of one reel from the bottom up, with -1 for a cell that holds none, so an
    // empty cell shows up in the comparison.
    const auto ids = [&](int reel) {
        std::vector<std::int32_t> column;
        for (const auto& cell : machine->Grid().CurReelSymbolResultListDic[reel])
            column.push_back(cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1);
        return column;
    };
    EXPECT_EQ(ids(0), (std::vector<std::int32_t>{2, 4, 16}));
    EXPECT_EQ(ids(1), (std::vector<std::int32_t>{18, 17, 16}));
    EXPECT_EQ(ids(3), (std::vector<std::int32_t>{19, 18, 10}));
    EXPECT_EQ(ids(4), (std::vector<std::int32_t>{9, 7, 4}));
    // Every cell is back on its row.
    const float baseY = machine->Grid().CurSlotReelPosList[0].y;
    // Each offset from the reel's base, measured in symbol heights, must be a whole number; a cell
    // left partway through its slide would give a fraction.
    for (const auto& cell : machine->Grid().CurReelSymbolResultListDic[0]) {
        const float rows = (cell->transform()->localPosition().y - baseY) / machine->Grid().SymbolHeight();
        EXPECT_NEAR(rows, std::round(rows), 0.01f);
    }
}

// Gives each bet type strips of a single symbol, so reading one symbol is enough to tell which set
// is in use.
TEST_F(MachineDareVazezOvuTest, EachBetKeepsItsLastWindowAndTurnsItsTypesStrips) {
    // The room's strip sets, type by type: type t's normal strips all symbol t + 1, its free-spin ones t + 6.
    room->strip_info.clear();
    for (int type = 0; type < 5; ++type) {
        // The sets are stored in pairs, normal then free spin, giving the symbols 1, 6, 2, 7 and
        // so on up to 5, 10.
        for (int free = 0; free < 2; ++free) {
            auto info = std::make_shared<ProtoMessage::StripInfo>();
            const std::string id = std::to_string(type + 1 + 5 * free);
            for (int reel = 0; reel < 5; ++reel) info->strip.push_back(id + "." + id + "." + id + "." + id + "." + id);
            room->strip_info.push_back(info);
        }
    }
    auto* machine = Built();
    const auto stripId = [&](bool free) {
        const auto& strips =
            free ? machine->Grid().CurReelSymbolDataListDic_FreeSpin : machine->Grid().CurReelSymbolDataListDic;
        // One reel is enough to look at, as the five strips of a set are alike; -1 stands for a
        // reel without a strip.
        const auto found = strips.find(2);
        return found == strips.end() || found->second.empty() ? -1 : found->second.front()->Id;
    };
    EXPECT_EQ(stripId(false), 1);
    EXPECT_EQ(stripId(true), 6);
    const std::vector<std::int32_t> at25 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4};
    const std::vector<std::int32_t> at50 = {5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7};
    ASSERT_TRUE(SpinThrough([&](ProtoMessage::SpinResp& reply) { reply.element = at25; }));
    const auto betOf = [&](std::int32_t index, std::int64_t coins) {
        auto bet = std::make_shared<BetEventData>();
        bet->BetIndex = index;
        bet->Bet = coins;
        bet->Line = 25;
        Dispatcher::Dispatch("Bet", bet);
        Step();
    };
    betOf(1, 50);
    EXPECT_EQ(stripId(false), 2) << "bet step 1 turns type 1's strips";
    EXPECT_EQ(stripId(true), 7);
    ASSERT_TRUE(SpinThrough([&](ProtoMessage::SpinResp& reply) { reply.element = at50; }));
    betOf(0, 25);
    // Turns the grid back into the server's order for comparison. Grid rows count from the bottom,
    // so row 0 of reel index 3 goes to 3 + 5 * 2 = 13. Cells above the third row are left out, and
    // missing ones stay -1.
    const auto window = [&] {
        std::vector<std::int32_t> ids(15, -1);
        for (int reel = 0; reel < 5; ++reel) {
            const auto& cells = machine->Grid().CurReelSymbolResultListDic[reel];
            for (std::size_t row = 0; row < cells.size() && row < 3; ++row)
                if (cells[row] && cells[row]->CurSymbolData)
                    ids[static_cast<std::size_t>(reel + 5 * (2 - static_cast<int>(row)))] =
                        cells[row]->CurSymbolData->Id;
        }
        return ids;
    };
    EXPECT_EQ(window(), at25) << "coming back to 25 shows its last window";
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownBoard) + ": the reels show the last window at 25"));
    EXPECT_EQ(stripId(false), 1);
    betOf(1, 50);
    // The window also returns in the other direction, so showing the one kept for 25 did not
    // overwrite the one kept for 50.
    EXPECT_EQ(window(), at50);
    // The record keeps one entry per coin bet, the ids each followed by a full stop.
    const auto& kept = *ClientBase::SlotMachineData_N->GameDatas;
    // Two entries after three changes of bet: coming back to a bet adds no entry of its own.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], "25;1.2.3.4.5.6.7.8.9.10.11.1.2.3.4.");
}

TEST_F(MachineDareVazezOvuTest, OnlyTheBorderOfTheBetStepShowsAndStepsBeyondTheRowShowTheLast) {
    auto* machine = Built();
    // A row of two borders for the room's three steps.
    std::vector<engine::GameObject*> borders;
    machine->BetBorderImgs.clear();
    for (int i = 0; i < 2; ++i) {
        auto* object = engine::GameObject::Create("BetBorderImg_" + std::to_string(i + 1), machine->gameObject());
        machine->BetBorderImgs.emplace_back(object->AddComponent<engine::Image>());
        borders.push_back(object);
    }
    // Returns the index of the one visible border, -1 when none shows and -2 when several do, so
    // neither fault can pass for a valid index.
    const auto shownBorder = [&] {
        int shownAt = -1;
        for (std::size_t i = 0; i < borders.size(); ++i) {
            if (!borders[i]->activeSelf()) continue;
            if (shownAt >= 0) return -2;  // more than one
            shownAt = static_cast<int>(i);
        }
        return shownAt;
    };
    // Step and border both count from zero here, whereas the reported lines count from one.
    struct Case {
        std::int32_t step;
        std::int64_t coins;
        int border;
    };
    // The order matters. Step 2 comes right after step 1 and lands on the same last border, which
    // is what makes the missing second report meaningful; step 0 then proves that the row can go
    // back.
    for (const Case& c : {Case{1, 50, 1}, Case{2, 100, 1}, Case{0, 25, 0}}) {
        auto bet = std::make_shared<BetEventData>();
        bet->BetIndex = c.step;
        bet->Bet = c.coins;
        bet->Line = 25;
        Dispatcher::Dispatch("Bet", bet);
        Step();
        EXPECT_EQ(shownBorder(), c.border) << "bet step " << c.step;
    }
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownBorder) + ": border 2 of 2 at bet step 2"));
    EXPECT_FALSE(shown.Has(std::string(Machine::ShownBorder) + ": border 2 of 2 at bet step 3"))
        << "the same border is not reported again";
    machine->BetIndex = -1;
    machine->SetBordrerBet();
    EXPECT_EQ(shownBorder(), 0) << "no step yet shows the first";
    // With an empty row there is no last border to fall back on; the call must simply return.
    machine->BetBorderImgs.clear();
    machine->SetBordrerBet();
}

// Symbol 15 is the random one, drawn with the face of another symbol. The face for a spin is named
// ahead of it, first by the room and then by the reply of the spin before.
TEST_F(MachineDareVazezOvuTest, TheRandomSymbolScrollsAsTheFaceTheServerNamedLast) {
    room->rand_element = {7};
    auto* machine = Built();
    const auto random = machine->Grid().CurSlotData->SymbolDataGet_Id(15);
    ASSERT_TRUE(random);
    const auto face = [&] { return machine->Grid().DrawnSymbol(random)->Id; };
    EXPECT_EQ(face(), 7) << "the room's face";
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4};
        // Names 3 for the next spin, so the face is still the room's 7 when this one has ended.
        reply.rand_element = {3};
    }));
    EXPECT_EQ(face(), 7) << "a reply names the face of the spin after it";
    // This reply names no face, so the 3 seen after it can only come from the reply before.
    ASSERT_TRUE(SpinThrough(
        [](ProtoMessage::SpinResp& reply) { reply.element = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4}; }));
    EXPECT_EQ(face(), 3);
}

// The wheel pop-up alone, on the machine's wheels, its ends heard on the bus.
TEST_F(MachineDareVazezOvuTest, EachJackpotChipTypePaysItsOwnTierTheGrandIncluded) {
    ASSERT_NE(Built(), nullptr);
    struct Case {
        std::int32_t type;
        std::int32_t index;
        std::int64_t coins;
        const char* report;
    };
    // Types 1 to 4 mini to grand; the chips are taken by type, each after the one before.
    const Case cases[] = {
        {4, 0, 9'000, "GRAND jackpot chip on reel 1 row 1 pays 9,000"},
        {3, 1, 3'000, "MAJOR jackpot chip on reel 2 row 1 pays 3,000"},
        {2, 2, 1'000, "MINOR jackpot chip on reel 3 row 1 pays 1,000"},
        {1, 3, 400, "MINI jackpot chip on reel 4 row 1 pays 400"},
    };
    ASSERT_TRUE(SpinThrough([&](ProtoMessage::SpinResp& reply) {
        reply.element = {27, 26, 25, 24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        for (const Case& c : cases) reply.rising_chips.push_back(Chip(c.type, c.index, c.coins));
        reply.win_sum = 13'400;
    }));
    long before = -1;
    // Walks the table backwards, from mini to grand, and expects each report later than the one
    // before it.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        const long at = Position(Chips(it->report));
        EXPECT_GE(at, 0) << it->report;
        EXPECT_GT(at, before) << it->report << " after the lower tiers";
        before = at;
    }
}

// Fixture for the wheel pop-up without a machine behind it. The pop-up gets the wheel table
// directly, and the end events it sends are collected in the order they arrive.
class DareVazezOvuWheelTest : public wheeltest::WheelFixture {
protected:
    void SetUp() override {
        WheelFixture::SetUp();
        Dispatcher::Register(TipWheel_DareVazezOvu::EndEvent,
                             Dispatcher::DispatchEventHandler(this, "end", [this](std::shared_ptr<IEventData> data) {
                                 // The cast yields null for data of another type, which is why the
                                 // test below checks the pointer before reading it.
                                 ends.push_back(std::dynamic_pointer_cast<CommonEventData>(data));
                                 return std::shared_ptr<IEventData>{};
                             }));
        popup = TipWheel_DareVazezOvu::InScene(nullptr, nullptr, Machine::WheelTable());
        popup->Machine = Machine::Machine;
    }

    TipWheel_DareVazezOvu* popup = nullptr;
    std::vector<std::shared_ptr<CommonEventData>> ends;
};

// Follows one showing from start to finish. Each wait gives the time since the previous one ended,
// so the steps have to stay in this order for the expected durations to hold.
TEST_F(DareVazezOvuWheelTest, ItSlidesInWithTheCoinsAtTheBetSpinsOntoTheChipsSegmentReportsAndCloses) {
    popup->Show(1, 5000, 100, Chip(11, 3, 1234));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->WheelImg[0]->gameObject()->activeSelf());
    EXPECT_FALSE(popup->WheelImg[1]->gameObject()->activeSelf());
    // The label scales the segment by the bet over the base bet: 300 * 5000 / 100 = 15000. It is
    // independent of the chip's 1234 coins, which are what the end event carries.
    EXPECT_EQ(popup->NSA[0]->Num(), 15000) << "segment 300 at 50 times the base bet";
    EXPECT_EQ(popup->NSA[1]->Num(), 12500) << "segment 250";
    EXPECT_EQ(popup->NSA[0]->transform()->parent()->name(), "300");
    EXPECT_FLOAT_EQ(popup->Container->transform()->localPosition().y, TipWheel_DareVazezOvu::SlideFromY);
    // At 45 frames a second 23 frames are about 0.51 s, just past the end of the slide.
    Frames(23);
    EXPECT_NEAR(popup->Container->transform()->localPosition().y, 0.0f, 1e-3f) << "slid in within 0.5 s";
    // The spin starts 1 s after the showing. The 23 frames already stepped are taken off, leaving
    // about 0.49 s, with two frames of tolerance.
    EXPECT_NEAR(Until([&] { return popup->IsSpin; }), 1.0f - 23.0f / 45.0f, 2.0f / 45.0f);
    Until([&] { return popup->IsSpinComplete; });
    ASSERT_TRUE(popup->RectTarget);
    EXPECT_EQ(popup->RectTarget->name(), "300");
    EXPECT_TRUE(popup->FrameEffect->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ArrowShine[0]->gameObject()->activeSelf());
    EXPECT_NEAR(Until([&] { return !ends.empty(); }), TipWheel_DareVazezOvu::ReportWait, 2.0f / 45.0f);
    ASSERT_NE(ends[0], nullptr);
    EXPECT_EQ(ends[0]->Name.value_or(""), "300");
    EXPECT_EQ(ends[0]->Arg_Long, 1234) << "the chip's coins, not the label's";
    EXPECT_FALSE(ends[0]->Arg_Bool);
    // The pop-up still counts as in use after its report, until it has closed, so whatever waits
    // for the wheel must not take the end event as the sign that it is free.
    EXPECT_TRUE(popup->InUse());
    EXPECT_NEAR(Until([&] { return !popup->gameObject()->activeSelf(); }), TipWheel_DareVazezOvu::CloseWait,
                2.0f / 45.0f);
    EXPECT_FALSE(popup->InUse());
}

// Shows the same pop-up three times in a row, so each case also checks that nothing of the one
// before is left behind.
TEST_F(DareVazezOvuWheelTest, WheelTwoAndItsLabelsAndAChipThatNamesNoSegment) {
    struct Case {
        int wheel;
        std::int32_t type;
        std::int64_t bet, betBase;
        std::int64_t label0, label1;
        const char* stop;
    };
    const Case cases[] = {
        {2, 20, 5000, 100, 30000, 25000, "500"},
        {2, 27, 5000, 0, 0, 0, "GRAND"},  // no base bet: 0 on both labels
        {1, 31, 100, 100, 300, 250, ""},  // no segment: the end goes out at once, the pop-up closes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wheel) + " type " + std::to_string(c.type));
        ends.clear();
        popup->Show(c.wheel, c.bet, c.betBase, Chip(c.type, 0, 77));
        // The labels lie in pairs, one pair per wheel: wheel 1 has 0 and 1, wheel 2 has 2 and 3.
        const std::size_t first = static_cast<std::size_t>(c.wheel - 1) * 2;
        EXPECT_EQ(popup->NSA[first]->Num(), c.label0);
        EXPECT_EQ(popup->NSA[first + 1]->Num(), c.label1);
        // Waits for both the close and the report, as a chip without a segment need not follow the
        // usual order of the two.
        Until([&] { return !popup->gameObject()->activeSelf() && !ends.empty(); });
        ASSERT_EQ(ends.size(), 1u);
        // The fallback text tells a missing name from an empty one: the chip without a segment
        // must report a name that is present but empty.
        EXPECT_EQ(ends[0]->Name.value_or("none"), c.stop);
        EXPECT_EQ(ends[0]->Arg_Bool, c.wheel == 2);
        EXPECT_FALSE(popup->InUse());
    }
}

}  // namespace
