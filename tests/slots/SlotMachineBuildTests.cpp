// The machine build: the definition with the room's strips, the reel model's first cells, the resume of unfinished
// free spins and re-spins, the bet handler and leaving the machine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/BetConfigEventData.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/player/SlotMachineData.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/data/SlotDataLimits.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using slottest::MachineFixture;

// Runs a slot machine controller through its build and checks what it leaves in the grid, the spin
// record and the recorded events. A test first sets its inputs (the room reply, the stored player
// data, the bundle text, the stage switches), then calls Build, which adds the controller and
// steps eight frames, so inputs set later miss the build. Listen also has to come first where
// events of the build itself are checked. Most table tests call SetUp and TearDown around each
// case, so a case starts with a new room, stage and event list; the bet multiplier test keeps one
// machine for all its cases.
std::vector<int> Ids(const SlotMachineController::SymbolList& strip) {
    std::vector<int> ids;
    for (const auto& s : strip) ids.push_back(s ? s->Id : -1);
    return ids;
}

// A strip_info entry with `count` copies of `strip`.
std::shared_ptr<ProtoMessage::StripInfo> Strips(const std::string& strip, int count) {
    // The count stands for the reels covered: 5 covers this machine, while 4 or 2 makes a list
    // that is too short.
    auto info = std::make_shared<ProtoMessage::StripInfo>();
    for (int i = 0; i < count; ++i) info->strip.push_back(strip);
    return info;
}

// One more symbol than a definition's strip may hold.
std::string LongStrip() {
    std::string strip = "1";
    for (std::size_t i = 0; i < SlotDataLimits::kMaxStripLength; ++i) strip += ".1";
    return strip;
}

class SlotMachineBuildTest : public MachineFixture {};

TEST_F(SlotMachineBuildTest, TheBuildReadsTheDefinitionTakesTheRoomsStripsAndAnnouncesItself) {
    room->strip_info.push_back(Strips("3.5.7", 5));
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    // A stored position of 0 for each of the five reels fixes where the window starts. Without it
    // the start is random and the cell ids checked below could not be foretold.
    ClientBase::SlotMachineData_N->LastResultindex = std::vector<std::int32_t>{0, 0, 0, 0, 0};
    Listen({"BetConfig", "SlotMachineBuildDone"});
    Build();

    ASSERT_NE(machine->Grid().CurSlotData, nullptr);
    EXPECT_EQ(LiveMachine(), machine);
    EXPECT_EQ(events, (std::vector<std::string>{"BetConfig", "SlotMachineBuildDone"}));
    // Last gives null both when the event never came and when its payload is of another type, so
    // the null check covers the two before the fields are read.
    const auto config = Last<BetConfigEventData>("BetConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->BetLineDefault, 20);
    EXPECT_EQ(config->BetConfig, room->bet_config);
    EXPECT_EQ(machine->Grid().CurReelDataCount, 5);
    EXPECT_EQ(Ids(machine->Grid().CurReelSymbolDataListDic[0]), (std::vector<int>{7, 5, 3})) << "stored reversed";
    // The room sent a single strip_info entry, which covers the normal strips only, so the
    // free-spin strips keep the bundle's 30 symbols.
    EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin[0].size(), 30u) << "free-spin strips from the bundle";
    ASSERT_NE(machine->Grid().WildSymbolData, nullptr);
    EXPECT_EQ(machine->Grid().WildSymbolData->Id, 9);
    EXPECT_EQ(machine->Grid().ScaterSymbolData->Id, 10);
    EXPECT_EQ(machine->Grid().BigEffectSymbolData->Id, 8);
    ASSERT_NE(machine->SpinRecord(), nullptr);
    EXPECT_EQ(machine->SpinRecord()->GameName, "Roverad");

    // The strip has three symbols and the window four cells, so the positions read are 0, 1, 2 and
    // round to 0 again.
    for (int reel = 0; reel < 5; ++reel) {
        // One group of 4 from the stored position 0: 7 at the bottom, then 5, 3, and 7 again; read from the top
        // of the window: 3, 5, 7.
        EXPECT_EQ(ReelIds(reel), (std::vector<int>{7, 5, 3, 7})) << reel;
        EXPECT_EQ(machine->Grid().CurReelSymbolListDic_Free[reel].size(), 4u) << "8 cells made, 4 laid";
        const auto& cells = machine->Grid().CurReelSymbolListDic[reel];
        // Cells are stored bottom first, one cell height of 150 apart: y is 0, 150, 300 and 450.
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(cells[static_cast<std::size_t>(i)]->transform()->localPosition().y, 150.0f * i);
    }
}

TEST_F(SlotMachineBuildTest, RoomStripsReplaceTheBundlesOnlyWhenTheyCoverEveryReel) {
    // The strips are taken all or nothing: one bad list, normal or free-spin, puts both sets back
    // to the bundle's. Reel 4, the last one, is looked at because a list that is too short fails
    // there first.
    struct Case {
        const char* sentence;
        std::vector<std::shared_ptr<ProtoMessage::StripInfo>> info;
        std::vector<int> normal;  // reel 4's stored strip, first three
        std::vector<int> free;
    };
    // The bundle's reel 4 ends "...9.1.5.1" (normal) and "...3.6.4.3" (free spins).
    const Case cases[] = {
        {"no strip_info: every reel keeps the bundle's strips", {}, {1, 5, 1}, {3, 4, 6}},
        {"one entry: normal strips replaced, free-spin strips from the bundle",
         {Strips("3.5.7", 5)},
         {7, 5, 3},
         {3, 4, 6}},
        {"two entries: both replaced", {Strips("3.5.7", 5), Strips("1.2", 5)}, {7, 5, 3}, {2, 1}},
        {"a short list: all strips from the bundle, also those already replaced",
         {Strips("3.5.7", 4)},
         {1, 5, 1},
         {3, 4, 6}},
        {"a short free-spin list: all strips from the bundle",
         {Strips("3.5.7", 5), Strips("1.2", 2)},
         {1, 5, 1},
         {3, 4, 6}},
        {"a strip longer than a definition may hold: all strips from the bundle",
         {Strips("3.5.7", 5), Strips(LongStrip(), 5)},
         {1, 5, 1},
         {3, 4, 6}},
        {"a strip naming a symbol the definition lacks: all strips from the bundle",
         {Strips("3.5.7", 5), Strips("1.777", 5)},
         {1, 5, 1},
         {3, 4, 6}},
        {"a strip part that is no symbol id: all strips from the bundle", {Strips("3.x.7", 5)}, {1, 5, 1}, {3, 4, 6}},
    };
    for (const auto& c : cases) {
        // The test framework has already run SetUp once before the body, so each case clears the
        // engine and sets up anew, then tears down at the end of the loop.
        engine::Engine::Reset();
        SetUp();
        // Assigned after SetUp, which makes a new room reply and would drop strips set earlier.
        room->strip_info = c.info;
        Build();
        ASSERT_NE(machine->Grid().CurSlotData, nullptr) << c.sentence;
        auto head = [](const SlotMachineController::SymbolList& strip) {
            auto ids = Ids(strip);
            // The smaller of the two sizes matters for the strip "1.2": a plain resize to 3 would
            // pad its ids to 2, 1, 0 and miss the expected 2, 1.
            ids.resize(std::min<std::size_t>(ids.size(), 3));
            return ids;
        };
        EXPECT_EQ(head(machine->Grid().CurReelSymbolDataListDic[4]), c.normal) << c.sentence;
        EXPECT_EQ(head(machine->Grid().CurReelSymbolDataListDic_FreeSpin[4]), c.free) << c.sentence;
        TearDown();
    }
}

TEST_F(SlotMachineBuildTest, AStoredLastResultShowsTheSameWindowAndABadOneIsIgnored) {
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    ClientBase::SlotMachineData_N->LastResultindex = std::vector<std::int32_t>{27, 27, 27, 27, 27};
    Build();
    const auto& strip = machine->Grid().CurReelSymbolDataListDic[0];
    // Fatal on purpose: the next check indexes the strip up to 29.
    ASSERT_EQ(strip.size(), 30u);
    EXPECT_EQ(ReelIds(0), (std::vector<int>{strip[27]->Id, strip[28]->Id, strip[29]->Id, strip[0]->Id}))
        << "27, 28, 29 and round to 0";

    // The wrong length, or a position past the strip: a random start, and still four cells.
    for (const auto& last : {std::vector<std::int32_t>{27, 27}, std::vector<std::int32_t>{99, 99, 99, 99, 99}}) {
        engine::Engine::Reset();
        SetUp();
        ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
        ClientBase::SlotMachineData_N->LastResultindex = last;
        Build();
        EXPECT_EQ(ReelIds(0).size(), 4u);
        // ReelIds gives -1 for a cell without a symbol, so an id above 0 shows that the random
        // start still filled the cell.
        for (int id : ReelIds(0)) EXPECT_GT(id, 0);
        TearDown();
    }
}

TEST_F(SlotMachineBuildTest, UnfinishedFreeSpinsResumeWithTheirCountsAndTotal) {
    // The sums expected below come from these fields: 3 left and 2 played make a series of 5, and
    // 500 plus 200 make a total of 700.
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 2;
    room->win_sum = 500;
    room->origin_win_sum = 200;
    room->feature_mode = 2;
    room->bet_index = 1;
    room->line = 20;
    // The re-spin tip is listened for only to prove that it stays out: the exact list of events
    // below would show it.
    Listen({"BottomOpEnable", "BetSet", "SpinFreeStartStartTip", "SpinReStartStartTip"});
    stage.holdFreeSpinStart = true;  // the player has not pressed start yet
    Build();
    const auto& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.FreeSpinCount, 3);
    EXPECT_EQ(spin.FreeSpinCountSum, 5);
    EXPECT_EQ(spin.FreeSpinAmountSum, 700);
    EXPECT_EQ(spin.FreeSpinType, 2);
    EXPECT_TRUE(spin.IsFreeSpin && spin.IsFreeSpinContinue && spin.IsFreeSpinEver && spin.IsSpinningEnd);
    EXPECT_FALSE(spin.IsReSpin);
    EXPECT_EQ(events, (std::vector<std::string>{"BottomOpEnable", "BetSet", "SpinFreeStartStartTip"}));
    EXPECT_FALSE(Last<BottomOpEventData>("BottomOpEnable")->IsEnable) << "the bottom bar locks";
    EXPECT_EQ(Last<BetEventData>("BetSet")->BetIndex, 1) << "the stored bet comes back";
    EXPECT_EQ(Last<BetEventData>("BetSet")->Line, 20);
}

// A resumed series without a start pop-up plays its first free spin from the frame loop once the build is done, the
// gap between two free spins after it: the frames the build takes show the resumed series standing still.
TEST_F(SlotMachineBuildTest, AResumedFreeSpinSeriesStartsItsFirstSpinFromTheFrameLoopAfterTheBuild) {
    // The stage's holdFreeSpinStart stays false here, so the start pop-up reports itself closed at
    // once and the series need not wait for the player.
    room->left_free_spin_number = 3;
    Listen({"SpinFreeStartStartTip", "SlotMachineBuildDone", "SpinStart"});
    Build();
    // Supplies the bet the spin is played with and steps one more frame, so the check below covers
    // nine frames without a spin.
    Bet();
    EXPECT_EQ(Count("SpinStart"), 0) << "the first free spin went out while the machine was built";
    const long long built = engine::Time::frameCount();
    // Waits at most 225 frames, five seconds at 45 frames per second, and stops at the first
    // SpinStart so that no later event enters the list compared below.
    for (int frame = 0; frame < 45 * 5 && Count("SpinStart") == 0; ++frame) Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"SpinFreeStartStartTip", "SlotMachineBuildDone", "SpinStart"}));
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
    EXPECT_GT(engine::Time::frameCount() - built, 1) << "started in the frame loop, not at the build";
}

TEST_F(SlotMachineBuildTest, AResumedBetStepOutsideTheRoomsListFallsBackToTheFirst) {
    struct Case {
        const char* sentence;
        int steps;
        int stored;
        int expected;
    };
    // With three steps the valid indexes are 0 to 2, so a stored 3 is already outside. For the
    // empty list, holding the index to the last step would give 0 - 1 = -1, while 0 is expected.
    const Case cases[] = {
        {"a step inside the list", 3, 2, 2},
        {"a step past the list", 3, 3, 0},
        {"a negative step", 3, -4, 0},
        {"an empty list never gives -1", 0, -1, 0},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        SetUp();
        // SetUp fills the list with three bets: a size of 3 leaves it as it is and 0 empties it.
        room->bet_config->bet_option.resize(static_cast<std::size_t>(c.steps));
        // One free spin left is enough to make the build resume a series, and it is the resume
        // that raises BetSet.
        room->left_free_spin_number = 1;
        room->bet_index = c.stored;
        Listen({"BetSet"});
        Build();
        ASSERT_NE(Last<BetEventData>("BetSet"), nullptr) << c.sentence;
        EXPECT_EQ(Last<BetEventData>("BetSet")->BetIndex, c.expected) << c.sentence;
        TearDown();
    }
}

TEST_F(SlotMachineBuildTest, ReSpinsResumeAloneOrAlongsideFreeSpins) {
    struct Case {
        const char* sentence;
        int freeLeft;
        const char* tip;
    };
    const Case cases[] = {
        {"free spins and re-spins left: re-spin fields set, only the free-spin tip", 3, "SpinFreeStartStartTip"},
        {"re-spins alone", 0, "SpinReStartStartTip"},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        SetUp();
        room->left_free_spin_number = c.freeLeft;
        // Two re-spins left and one played give the expected sum of 3, whether or not free spins
        // are left as well.
        room->respin_left_count = 2;
        room->already_respin_count = 1;
        Listen({"SpinFreeStartStartTip", "SpinReStartStartTip"});
        // The record as the start tip is asked for (the controller's own handler runs after this one).
        SpinEventData asked;
        for (const char* tip : {"SpinFreeStartStartTip", "SpinReStartStartTip"}) {
            // The handler holds a reference to a local of this loop pass. TearDown empties the bus
            // before that local goes, so it must stay the last step of the pass.
            Dispatcher::Register(tip, Dispatcher::DispatchEventHandler(
                                          this, std::string("asked:") + tip, [&asked](std::shared_ptr<IEventData> d) {
                                              // Copies the record by value, since the controller
                                              // shares the object and may change it once the tip
                                              // is handled. A payload of another type leaves the
                                              // defaults, and the checks below then fail.
                                              if (auto s = std::dynamic_pointer_cast<SpinEventData>(d)) asked = *s;
                                              return nullptr;
                                          }));
        }
        stage.holdFreeSpinStart = true;
        Build();
        const auto& spin = asked;
        EXPECT_TRUE(spin.IsReSpin && spin.IsReSpinContinue) << c.sentence;
        EXPECT_EQ(spin.ReSpinCount, 2) << c.sentence;
        EXPECT_EQ(spin.ReSpinCountSum, 3) << c.sentence;
        // The whole list is compared, so a second tip fails the case too: with both kinds left,
        // the free-spin tip goes first and alone.
        EXPECT_EQ(events, std::vector<std::string>{c.tip}) << c.sentence;
        TearDown();
    }
}

TEST_F(SlotMachineBuildTest, TheBetMultiplierIsTheBetOverTheMachinesDivisor) {
    Build();
    struct Case {
        const char* sentence;
        bool allLine;
        int baseBet, lineDefault, betIndex;
        std::int64_t bet, multiplier;
    };
    // The order of the cases matters, as one machine serves them all. The last two name no valid
    // step and expect 200, the bet left by the divisor-0 case before them (step 1); over 20 lines
    // that gives 200 / 20 = 10.
    const Case cases[] = {
        {"ways, base bet 50, bet 1000: 20", true, 50, 25, 2, 1000, 20},
        {"ways, base bet 1: every coin is a unit, the line default aside", true, 1, 25, 2, 1000, 1000},
        {"lines, base bet 1, 25 lines, bet 1000: 40", false, 1, 25, 2, 1000, 40},
        {"lines, base bet 40: the base bet divides", false, 40, 25, 2, 1000, 25},
        {"a divisor of 0: multiplier 0", true, 0, 25, 1, 200, 0},
        {"a bet step outside the room's list keeps the bet", false, 1, 20, 7, 200, 10},
        {"a negative bet step keeps the bet", false, 1, 20, -1, 200, 10},
    };
    for (const auto& c : cases) {
        // Changes the live definition in place; the divisor is worked out again on each OnBet, so
        // no new build is needed.
        machine->Grid().CurSlotData->RewardsData->AllLine = c.allLine;
        machine->Grid().CurSlotData->BetData->BaseBet = c.baseBet;
        machine->Grid().CurSlotData->BetData->BetLineDefault = c.lineDefault;
        auto bet = std::make_shared<BetEventData>();
        // Only the step is set: the amount comes from the room's list of 100, 200 and 1000, so
        // step 2 means 1000.
        bet->BetIndex = c.betIndex;
        machine->OnBet(bet);
        EXPECT_EQ(machine->Bet, c.bet) << c.sentence;
        EXPECT_EQ(machine->BetMultiplier, c.multiplier) << c.sentence;
        // The record is kept as the same object, also when its step is outside the list and the
        // bet stays unchanged.
        EXPECT_EQ(machine->BetRecord(), bet) << c.sentence;
    }
}

TEST_F(SlotMachineBuildTest, BackToHomeLeavesOnlyWhenNothingHoldsThePlayer) {
    struct Case {
        const char* sentence;
        // Runs after the build, when the spin record exists, and sets its flags directly instead
        // of playing up to that state.
        std::function<void(SlotMachineController&, slottest::RecordingStage&)> arrange;
        int homes;
        // Null means that neither of the two events listened for may be raised.
        const char* raised;
    };
    const Case cases[] = {
        {"nothing running: the machine is left", [](auto&, auto&) {}, 1, nullptr},
        {"free spins, no end pop-up: nothing happens",
         [](SlotMachineController& m, auto&) { m.SpinRecord()->IsFreeSpin = true; }, 0, nullptr},
        {"free spins with the end pop-up: back to the game",
         [](SlotMachineController& m, slottest::RecordingStage& s) {
             m.SpinRecord()->IsFreeSpinData = true;
             s.freeSpinEndShowing = true;
         },
         0, nullptr},
        {"re-spins: nothing happens", [](SlotMachineController& m, auto&) { m.SpinRecord()->IsReSpin = true; }, 0,
         nullptr},
        {"auto-spin: it stops and the player stays",
         [](SlotMachineController& m, auto&) { m.SpinRecord()->IsAutoSpin = true; }, 0, "SpinAutoStop"},
        {"the pay table open: only the pay table closes",
         [](SlotMachineController& m, auto&) { m.IsPayTableTip = true; }, 0, "PayTableEnd"},
        {"a level-up running: left even in free spins with auto-spin",
         [](SlotMachineController& m, auto&) {
             // Free spins or auto-spin alone would keep the player here, as the cases above show;
             // the level-up flag is looked at before them.
             m.SpinRecord()->IsLevelUpEffect = true;
             m.SpinRecord()->IsFreeSpin = true;
             m.SpinRecord()->IsAutoSpin = true;
         },
         1, nullptr},
        {"the new-user guide: ignored", [](auto&, auto&) { UserModel::instance->NeedNewUserGuide = true; }, 0, nullptr},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        SetUp();
        Build();
        // Registered after the build, so the list holds only what BackToHome causes.
        Listen({"SpinAutoStop", "PayTableEnd"});
        c.arrange(*machine, stage);
        Dispatcher::Dispatch("BackToHome");
        Frames(1);
        EXPECT_EQ(stage.homes, c.homes) << c.sentence;
        EXPECT_EQ(events, c.raised ? std::vector<std::string>{c.raised} : std::vector<std::string>{}) << c.sentence;
        TearDown();
    }
}

TEST_F(SlotMachineBuildTest, TheLayersThePayTableAndTheBackgroundEffectsFollowTheScene) {
    // The scene is made by hand because the layers must stand beside "Machine" under "Screen" when
    // the controller looks for them.
    auto* screen = engine::GameObject::Create("Screen");
    for (const char* layer : {"Bg", "Middle", "Bottom", "Top", "Front"}) engine::GameObject::Create(layer, screen);
    auto* frontEffect = engine::GameObject::Create("FrontEffect", screen->transform()->Find("Front")->gameObject());
    auto* object = engine::GameObject::Create("Controller", engine::GameObject::Create("Machine", screen));
    engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
    auto* tips = engine::GameObject::Create("Tips");
    auto* payTable = engine::GameObject::Create("PayTable", tips);
    payTable->SetActive(false);
    auto* effects = engine::GameObject::Create("BgEffects");
    auto* normal = engine::GameObject::Create("Normal", effects);
    auto* free = engine::GameObject::Create("Free", effects);
    machine = object->AddComponent<SlotMachineController>();
    // The containers have to be assigned between adding the controller and the first frame, since
    // the build in the frames below already uses them.
    machine->TipContainer = tips;
    machine->PayTableTip = payTable;
    machine->BgEffectContainer = effects;
    machine->NormalBgEffect = normal;
    machine->FreeSpinBgEffect = free;
    Frames(8);

    ASSERT_NE(machine->BgContainer, nullptr);
    EXPECT_EQ(machine->BgContainer->name(), "Bg");
    EXPECT_EQ(machine->FrontEffectContainer.get(), frontEffect);
    EXPECT_EQ(effects->transform()->parent(), machine->BgContainer->transform()) << "the effects move under Bg";
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(free->activeSelf());
    // The argument 2 swaps the two effects: the free-spin one shows and the normal one hides.
    machine->BgEffectSet(2);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_TRUE(free->activeSelf());

    Dispatcher::Dispatch("PayTableStart");
    Frames(1);
    EXPECT_TRUE(machine->IsPayTableTip);
    EXPECT_TRUE(payTable->activeSelf());
    // While open, the pay table hangs under the front layer; closing puts it back under its own
    // container, which is checked further down.
    EXPECT_EQ(payTable->transform()->parent(), machine->FrontContainer->transform());
    Dispatcher::Dispatch("BackToHome");
    // BackToHome does not close the table itself but raises PayTableEnd; the two frames leave room
    // for both events.
    Frames(2);
    EXPECT_FALSE(machine->IsPayTableTip) << "leaving first closes the pay table";
    EXPECT_FALSE(payTable->activeSelf());
    EXPECT_EQ(payTable->transform()->parent(), tips->transform());
    EXPECT_EQ(stage.homes, 0);
}

TEST_F(SlotMachineBuildTest, ADefinitionThatCannotBeReadStopsTheBuildLogged) {
    // A tag that never closes, so no definition can be read. SetUp has already loaded the good
    // text, and this replaces it before the build asks for it.
    bundle.text = "<SlotData";
    Listen({"SlotMachineBuildDone"});
    Build();
    EXPECT_EQ(machine->Grid().CurSlotData, nullptr);
    // The spin record is made only once the definition is read, so a null record marks a machine
    // that was not built.
    EXPECT_EQ(machine->SpinRecord(), nullptr);
    EXPECT_TRUE(events.empty());
    // The controller is in the scene although its build stopped, so the spin handler has to cope
    // with a null record and must not create one.
    Dispatcher::Dispatch("Spin");
    Frames(2);
    EXPECT_EQ(machine->SpinRecord(), nullptr) << "a spin before the build is ignored";
}

}  // namespace
