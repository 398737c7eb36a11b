// Zovezuzudev at 45 frames per second with scripted replies on its own definition: no spin starts until the next
// intrusion is held (from its answer or from the spin reply before); the reels an intrusion names drop its theme
// above their window at reel 0's stop, reel 0's result landing its stop-time run's cells higher (none on a stop the
// player forced); the reply's symbols dealt in turn onto reels of different heights; the start pop-up's forms and
// the bonus prize range and the choice's looping music; a quarter of the free spins played for type 2; the bonus
// prize ending the series with the prize as its total and no free spin; the machine's end pop-up by form; and the
// star flashing over the free-spin background only while free spins run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/player/UserModel.h"
#include "app/replies/Svr_RhinoIntrusionResultEventData.h"
#include "app/text/UIExtension.h"
#include "machines/intrusion/SlotMachineController_Zovezuzudev.h"
#include "machines/intrusion/TipFreeSpinEndStart_Zovezuzudev.h"
#include "machines/intrusion/TipFreeSpinStartStart_Zovezuzudev.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/ui/Button.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Zovezuzudev;
using Tip = TipFreeSpinStartStart_Zovezuzudev;
using slottest::Pay;

// Symbol id the tests use as the theme. The elements scripted by Answer hold only 1 to 4, so a 5
// found in a cell above the window never comes from that result.
constexpr std::int32_t Theme = 5;

// Builds the message in the form the entry answer and a spin reply both carry. An empty reel list
// names no reel, so it satisfies the wait for an intrusion without dropping a theme at the stop.
std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp> Intrusion(std::int32_t theme, std::vector<std::int32_t> reels) {
    auto intrusion = std::make_shared<ProtoMessage::RhinoIntrusionResultResp>();
    intrusion->theme = theme;
    intrusion->reels = std::move(reels);
    return intrusion;
}

// Records, at each reel's stop, how many cells above the first cell over its window its result landed, and the
// symbols of every reel's cells from that first cell up once reel 0's unforced stop has dealt them.
class Probe : public Machine {
public:
    class OwnGrid;
    Probe();
    // Index of the first cell at or above the row just over the reel's window, found by position
    // and not by count. With the reel at y 0, cells 100 high and 3 rows, the rows sit at 0, 100
    // and 200, so the first cell with y of 300 or more is taken. The scan relies on the list
    // running bottom to top.
    std::size_t FirstAbove(std::int32_t reel) {
        const auto& cells = Grid().CurReelSymbolListDic[reel];
        const float top =
            Grid().CurSlotReelPosList[reel].y + Grid().SymbolHeight() * static_cast<float>(Grid().RowCount(reel));
        // Empty slots are skipped, and 0 is returned when no cell lies that high.
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] && cells[i]->transform()->localPosition().y >= top) return i;
        return 0;
    }
    // Keyed by reel: how many cells above FirstAbove the reel's lowest result cell landed. 0 means
    // the result landed directly over the window.
    std::map<std::int32_t, int> offsets;
    // One list per reel, in reel order, running upwards from FirstAbove. A cell without symbol
    // data is entered as -1, so positions in the list still match cells.
    std::vector<std::vector<std::int32_t>> dealt;
};

// The reels Probe plays on, with the steps of its own.
class Probe::OwnGrid : public SlotMachineController_Zovezuzudev::OwnGrid {
public:
    explicit OwnGrid(Probe& machine) : SlotMachineController_Zovezuzudev::OwnGrid(machine), machine_(machine) {}

    // Measures around the real stop: the reference cell is taken before the base class runs,
    // because the offset is meant against the window as it stood when the stop began. The result
    // list can only be read afterwards.
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override {
        const std::size_t first = Machine().FirstAbove(reelIndex);
        SlotMachineController_Zovezuzudev::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
        const auto& cells = CurReelSymbolListDic[reelIndex];
        const auto& result = CurReelSymbolResultListDic[reelIndex];
        // With no result placed there is no lowest cell to look for, so the reel gets no entry.
        if (result.empty()) return;
        const auto at = std::find(cells.begin(), cells.end(), result.front());
        // If the first cell over the window has index 3 and the result's lowest cell index 8, the
        // offset is 5, which is a full stop-time run of 2 plain and 3 theme cells.
        Machine().offsets[reelIndex] = static_cast<int>(at - cells.begin()) - static_cast<int>(first);
    }
    // The base step runs first, so that the cells read here are the ones it has dealt. All reels
    // are read at reel 0's stop because the named reels get their theme at that moment, not at
    // their own stops.
    void BeforeStopResult(std::int32_t reelIndex) override {
        SlotMachineController_Zovezuzudev::OwnGrid::BeforeStopResult(reelIndex);
        // A stop the player forced leaves the earlier record untouched, so dealt stays empty on a
        // fresh machine whose only spin was forced.
        if (reelIndex != 0 || IsSpinStop) return;
        Machine().dealt.clear();
        for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
            std::vector<std::int32_t> ids;
            const auto& cells = CurReelSymbolListDic[r];
            for (std::size_t i = Machine().FirstAbove(r); i < cells.size(); ++i)
                ids.push_back(cells[i] && cells[i]->CurSymbolData ? cells[i]->CurSymbolData->Id : -1);
            Machine().dealt.push_back(ids);
        }
    }

private:
    Probe& Machine() const { return machine_; }
    Probe& machine_;
};
// Defined after OwnGrid because make_unique needs the complete type. Probe's own members are not
// constructed yet when the grid is made; OwnGrid's own constructor part therefore only keeps the
// reference and reads nothing through it.
inline Probe::Probe() : SlotMachineController_Zovezuzudev(std::make_unique<OwnGrid>(*this)) {}

class MachineZovezuzudevTest : public classictest::ClassicMachineTest {
protected:
    // M lets a test build Probe in place of the plain machine. The edit function receives the
    // definition's text, so a test can change rates or row counts before the machine is built from
    // it.
    template <class M = Machine>
    M* Built(const std::function<void(std::string&)>& edit = {}) {
        return BuildClassic<M>(37, edit);
    }
    // Plays the server's answer by dispatching its event directly. A test can thus choose the
    // exact moment an intrusion becomes held, or send two in a row.
    static void Arrives(std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp> intrusion) {
        auto data = std::make_shared<Svr_RhinoIntrusionResultEventData>();
        data->Svr_RhinoIntrusionResultResp_N = std::move(intrusion);
        Dispatcher::Dispatch("Svr_RhinoIntrusionResult", data);
    }
    // A losing reply that carries `next` as the next intrusion (none when null).
    void Answer(std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp> next, int freeSpins = 0) {
        // The lambda captures by value because it runs later, when the spin asks for its reply,
        // after this call's arguments are gone. Replies are used up in the order they were queued.
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            // Fifteen symbols for 5 reels of 3 rows, dealt across the reels row by row. Reel 0
            // takes elements 0, 5 and 10, which are 1, 2 and 3 from the top, so its bottom row
            // shows 3.
            reply.element = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3};
            reply.rhino_intrusion_result = next;
            reply.free_spin_num = freeSpins;
        });
    }
    // Asks for a spin and tells whether it started within ten frames. The count is compared with
    // its value before the request, so earlier spins in the same test do not matter.
    bool Starts() {
        const int before = Count("SpinStart");
        Dispatcher::Dispatch("Spin");
        for (int i = 0; i < 10; ++i) Step();
        return Count("SpinStart") > before;
    }
    // Lands a spin that wins `freeSpins` and steps until its start pop-up is open.
    Tip* OpenStart(Machine* machine, int freeSpins) {
        // The spin would be refused without a held intrusion, so one arrives first. The scripted
        // reply brings another, which leaves the machine able to go on after the pop-up.
        Arrives(Intrusion(0, {}));
        Answer(Intrusion(0, {}), freeSpins);
        Land();
        EXPECT_TRUE(
            StepUntil([&] { return machine->FreeSpinStartStartTip && machine->FreeSpinStartStartTip->activeSelf(); }));
        return machine->FreeSpinStartStartTip->GetComponent<Tip>();
    }
};

TEST_F(MachineZovezuzudevTest, NoSpinStartsUntilTheNextIntrusionIsHeld) {
    auto* machine = Built();
    // The wait applies only to a definition with intrusions switched on. Without this check the
    // refusals below could have another cause.
    ASSERT_TRUE(machine->Intrusion.IsReelIntrudeEnable);
    EXPECT_FALSE(Starts()) << "before the entry request's answer";
    // Neither a current nor a next intrusion is held at this point, and that is what holds the
    // loops. Compare the check after the first spin, where a current one exists.
    EXPECT_TRUE(machine->Intrusion.HoldsLoops());

    // Two answers before a spin: the later is the one the spin takes.
    Arrives(Intrusion(6, {1}));
    Arrives(Intrusion(Theme, {2}));
    // A reply without a next intrusion sets up the refusal that follows the landing: the one that
    // arrived has been used by this spin and nothing replaces it.
    Answer(nullptr);
    ASSERT_TRUE(Starts());
    EXPECT_EQ(machine->Intrusion.RhinoIntrusionResultRespCurrent->theme, Theme);
    ASSERT_TRUE(
        StepUntil([&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; }));
    EXPECT_FALSE(Starts()) << "the reply named no next intrusion";
    EXPECT_FALSE(machine->Intrusion.HoldsLoops()) << "a current one is held: only the spin is refused";

    // An answer arriving late lifts the refusal. The reply queued next uses theme 6, so the check
    // can tell its intrusion from the one that has just arrived.
    Arrives(Intrusion(Theme, {}));
    Answer(Intrusion(6, {0}));
    ASSERT_TRUE(Starts());
    ASSERT_TRUE(
        StepUntil([&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; }));
    EXPECT_EQ(machine->Intrusion.RhinoIntrusionResultRespNext->theme, 6) << "taken from the reply";
    // No intrusion is sent between the two spins, so this start can only rest on the one the
    // previous reply carried.
    EXPECT_TRUE(Starts());
}

TEST_F(MachineZovezuzudevTest, NamedReelsDropTheThemeAndReelZeroLandsBehindItsStopRun) {
    // The definition's stop-time run: 2 plain cells, then 3 theme cells.
    constexpr int Plain = 2, Run = 5;
    struct Case {
        const char* name;
        // Reels the intrusion names, counted from 0. Reel 1 must stay out of every case, since it
        // serves as the unnamed reel to compare with.
        std::vector<std::int32_t> reels;
        bool forced;
        int reelZeroOffset;
    };
    const Case cases[] = {
        {"reel 0 named", {0}, false, Run},
        {"reel 2 alone", {2}, false, 0},
        {"reel 0 named, the stop forced", {0}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh machine and script. The first TearDown closes the set-up made by
        // the test framework, and the last SetUp is closed by the framework's own TearDown, so the
        // pairs stay balanced.
        TearDown();
        SetUp();
        auto* machine = Built<Probe>();
        Arrives(Intrusion(Theme, c.reels));
        Answer(Intrusion(0, {}));
        Dispatcher::Dispatch("Spin");
        // The forced stop is sent only once the reply is in, so that the machine already has a
        // result to land.
        if (c.forced) {
            ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }));
            Dispatcher::Dispatch("SpinStop");
        }
        LandQueued();
        EXPECT_EQ(machine->offsets[0], c.reelZeroOffset);
        // Only reel 0 lands higher. Reel 2 keeps offset 0 even when it is the one named, although
        // it receives theme cells as well.
        for (std::int32_t r = 1; r < 5; ++r) EXPECT_EQ(machine->offsets[r], 0) << "reel " << r;
        // The probe records no dealt cells on a forced stop, so the checks below would have
        // nothing to read.
        if (c.forced) continue;
        ASSERT_EQ(machine->dealt.size(), 5u);
        for (const auto named : c.reels) {
            const auto& ids = machine->dealt[static_cast<std::size_t>(named)];
            // Makes stepping past the plain cells valid and leaves at least one cell to test;
            // all_of over an empty range would be true and prove nothing.
            ASSERT_GT(ids.size(), static_cast<std::size_t>(Plain));
            EXPECT_TRUE(std::all_of(ids.begin() + Plain, ids.end(), [](auto id) { return id == Theme; }))
                << "after its plain cells every cell up to the top takes the theme";
        }
        const auto& unnamed = machine->dealt[1];
        EXPECT_FALSE(std::all_of(unnamed.begin(), unnamed.end(), [](auto id) { return id == Theme; }));
        // The result is the reply's, wherever it landed: reel 0's bottom row.
        EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[0].front()->CurSymbolData->Id, 3);
    }
}

TEST_F(MachineZovezuzudevTest, TheRunsFollowTheDefinitionsRates) {
    struct Case {
        const char* name;
        std::string rates;
        // Whether a theme run while spinning is expected. It applies to all five reels, named or
        // not.
        bool spinRun;
        // The stop-time run a spent reel starts: theme cells (true) or plain ones.
        bool stopTheme;
    };
    const Case cases[] = {
        {"rate 0: never a spin-time run", R"(SpinIntrudeRate="0" SpinIntrudeMin="2" SpinIntrudeMax="6")", false, false},
        {"lead-in 0 to 0: the run from the first dealt cell",
         R"(SpinIntrudeRate="1" SpinIntrudeMin="0" SpinIntrudeMax="0")", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Both edits replace every occurrence in the definition. The searched text must match the
        // definition exactly, or the machine keeps its own rates and the case tests something
        // else.
        auto* machine = Built([&](std::string& text) {
            const std::string from = R"(SpinIntrudeRate="0.3" SpinIntrudeMin="2" SpinIntrudeMax="6")";
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
                text.replace(at, from.size(), c.rates);
            // At the definition's rate of 0.5 the outcome would vary from run to run. Setting 0 or
            // 1 makes it certain.
            const std::string exRate = R"(StopIntrudeExRate="0.5")";
            const std::string always = c.stopTheme ? R"(StopIntrudeExRate="1")" : R"(StopIntrudeExRate="0")";
            for (auto at = text.find(exRate); at != std::string::npos; at = text.find(exRate, at + 1))
                text.replace(at, exRate.size(), always);
        });
        auto& intrusion = machine->Intrusion;
        // The intrusion is put in place and the spin's start step called by hand. No reel turns,
        // so the calls below are the only ones that use up the runs.
        intrusion.RhinoIntrusionResultRespNext = Intrusion(Theme, {3});
        intrusion.SpinStartIntial_ReelIntrude();
        // A plain symbol standing for what the strip would deal. Its id 1 differs from the theme,
        // so the two sources can be told apart.
        const auto strip = machine->Grid().CurSlotData->SymbolDataGet_Id(1);
        for (std::int32_t r = 0; r < 5; ++r) {
            EXPECT_EQ(intrusion.CurReelIntrudeDataDic[r].IsIntrude_Spin, c.spinRun) << "reel " << r;
            // The cells dealt while spinning: SpinIntrudeCount (3) theme cells first, then the strip's.
            for (int cell = 0; cell < 4; ++cell) {
                // With a lead-in of 0 and a count of 3, cells 0 to 2 take the theme and cell 3 is
                // the strip's again. Each call advances the reel's run, so the calls must follow
                // cell order.
                const bool theme = c.spinRun && cell < 3;
                EXPECT_EQ(intrusion.DealtSymbol(r, strip, false)->Id, theme ? Theme : 1)
                    << "reel " << r << " cell " << cell;
            }
        }
        // Reel 3's stop-time run spent: StopIntrudeExRate 1 always starts a theme run of StopIntrudeCount cells, 0
        // a plain run.
        auto& named = intrusion.CurReelIntrudeDataDic[3];
        // With both counts at 0 the next deal has to begin a new run, which is where the extra
        // rate decides between theme and plain cells.
        named.UnIntrudeCount_Stop = named.IntrudeCount_Stop = 0;
        // Switches dealing from the spin-time runs to the stop-time ones; only the reels the
        // intrusion names are affected then.
        machine->Grid().IsReelStopStart = true;
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(intrusion.DealtSymbol(3, strip, false)->Id, c.stopTheme ? Theme : 1);
        EXPECT_EQ(intrusion.DealtSymbol(0, strip, false), strip) << "an unnamed reel stops on its strip";
        machine->Grid().IsReelStopStart = false;
    }
}

TEST_F(MachineZovezuzudevTest, ReelsOfDifferentHeightsTakeTheReplysSymbolsInTurn) {
    auto* machine = Built([](std::string& text) {
        // Reels of 3, 4, 5, 4 and 3 rows.
        int reel = 0;
        for (std::size_t at = text.find("Count=\"3\" Value"); at != std::string::npos;
             at = text.find("Count=\"3\" Value", at + 1), ++reel) {
            // The digit sits 7 characters into the match, after Count=" and before the closing
            // quote. The search resumes one character further on, so a reel that keeps 3 rows is
            // not matched twice. The table has five entries, one for each expected match.
            const char* rows[] = {"3", "4", "5", "4", "3"};
            text.replace(at + 7, 1, rows[reel]);
        }
    });
    Arrives(Intrusion(0, {}));
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element.clear();
        // Nineteen symbols are exactly 3 + 4 + 5 + 4 + 3 rows. Values run 1 to 8 and repeat:
        // element 15 is 8 and element 18 is 3, the last cells of reels 1 and 2.
        for (std::int32_t i = 0; i < 19; ++i) reply.element.push_back(1 + i % 8);
    });
    Land();
    // In turn: rows 1-3 fill every reel (15 symbols), then reels 1, 2 and 3 take one more, then reel 2 its last.
    const std::vector<std::vector<std::int32_t>> expected = {
        {1, 6, 3}, {2, 7, 4, 8}, {3, 8, 5, 1, 3}, {4, 1, 6, 2}, {5, 2, 7}};
    for (std::int32_t r = 0; r < 5; ++r) {
        std::vector<std::int32_t> topFirst;
        // The machine keeps results bottom first; inserting each at the front turns them into the
        // top-first order of the expected lists.
        for (const auto& symbol : machine->Grid().CurReelSymbolResultDataListDic[r])
            topFirst.insert(topFirst.begin(), symbol->Id);
        EXPECT_EQ(topFirst, expected[static_cast<std::size_t>(r)]) << "reel " << r;
    }
}

TEST_F(MachineZovezuzudevTest, TheStartPopUpOffersItsFormsFromTwentyFreeSpins) {
    struct Case {
        int freeSpins;
        bool choice;
        // Text expected for type 2's count: a quarter of the free spins rounded up, so 20 gives 5
        // and 21 gives 6. It is empty where no choice is offered.
        std::string quarter;
    };
    for (const Case& c : {Case{19, false, ""}, Case{20, true, "5"}, Case{21, true, "6"}}) {
        SCOPED_TRACE(c.freeSpins);
        TearDown();
        SetUp();
        auto* machine = Built();
        Tip* tip = OpenStart(machine, c.freeSpins);
        ASSERT_NE(tip, nullptr);
        // The pop-up in use must be the special one exactly when a choice is due; both sides are
        // compared, so 19 free spins also prove that the special one is not used.
        EXPECT_EQ(machine->FreeSpinStartStartTip == machine->FreeSpinStartStartTipSpecial, c.choice);
        EXPECT_EQ(tip->Type1CountTex->text, std::to_string(c.freeSpins));
        // Game time stands still while the pop-up waits for the player.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        if (c.choice) {
            EXPECT_EQ(tip->Type2CountTex->text, c.quarter);
        }
    }
}

TEST_F(MachineZovezuzudevTest, TheBonusRangeAndTheOfferedButtons) {
    auto* object = engine::GameObject::Create("Tips");
    Tip* tip = Tip::Plain("Choice", object);
    tip->gameObject()->SetActive(true);
    auto spin = std::make_shared<SpinEventData>();
    // For a bet of 1,000,000 with a base of 50 and 20 free spins, the range expected is 2 to 90
    // times the bet.
    spin->Bet = 1000000;
    spin->BetBase = 50;
    spin->FreeSpinCount = 20;
    tip->Show(spin);
    EXPECT_EQ(tip->Type3AmountMinTex->text, UIExtension::CoinNumberString(2000000));
    EXPECT_EQ(tip->Type3AmountMaxTex->text, UIExtension::CoinNumberString(90000000));

    struct Case {
        bool resumed;
        std::int32_t type;
        // Expected state of the buttons for types 1, 2 and 3, in that order. A resumed series with
        // type 2 leaves only its own button open, a resumed one with type 0 leaves all open, and a
        // new series ignores the type it carries.
        std::vector<bool> interactable;
    };
    for (const Case& c :
         {Case{true, 2, {false, true, false}}, Case{true, 0, {true, true, true}}, Case{false, 2, {true, true, true}}}) {
        spin->IsFreeSpinContinue = c.resumed;
        spin->FreeSpinType = c.type;
        // The same pop-up is shown for each case, so the second one also proves that buttons
        // closed by an earlier showing are opened again.
        tip->Show(spin);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(tip->TypeSelectBtns[i]->interactable, c.interactable[i]) << i;
    }
    // A base of 0 must give a prize of 0 and not a division by zero.
    spin->BetBase = 0;
    tip->Show(spin);
    EXPECT_EQ(tip->Type3AmountMaxTex->text, UIExtension::CoinNumberString(0));
    // Any type but 2 and 3 is type 1.
    for (const auto& [given, taken] : {std::pair{0, 1}, {7, 1}, {2, 2}, {3, 3}})
        EXPECT_EQ(Tip::ChosenType(given), taken);
}

TEST_F(MachineZovezuzudevTest, TypeTwoPlaysAQuarterAndTypeThreeEndsWithThePrize) {
    {
        // The inner block ends the life of these pointers before TearDown and SetUp replace the
        // machine they point to.
        auto* machine = Built();
        Tip* tip = OpenStart(machine, 20);
        tip->OnTypeSelect(2);
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }));
        // Twenty free spins on offer become 5. Both the number left and the series total must
        // change, or the end pop-up would count spins that were never played.
        EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 5);
        EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, 5);
        EXPECT_EQ(machine->SpinRecord()->FreeSpinType, 2) << "the first free spin sends it";
        EXPECT_FALSE(machine->Intrusion.RhinoIntrusionResultRespNext) << "a new mode asks afresh";
    }
    TearDown();
    SetUp();
    auto* machine = Built();
    Tip* tip = OpenStart(machine, 20);
    tip->OnTypeSelect(3);
    ASSERT_TRUE(StepUntil([&] { return machine->IsZovezuzudev_FreeSpinBonusPrize; }));
    Step();
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpinning) << "no free spin plays";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Taken before the prize reply is sent, so the later comparison covers the whole way from the
    // reply to the end of the series.
    const int started = Count("SpinStart");
    // The prize spin's reply.
    StoreReply([](ProtoMessage::SpinResp& reply) { reply.win_sum = 123456; });
    Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    ASSERT_TRUE(StepUntil([&] { return scene.CountOf("free:end") > 0; }));
    EXPECT_EQ(scene.endTotal, 123456);
    EXPECT_EQ(Count("SpinStart"), started) << "no reel spins";
    // The flag must be cleared with the series, or it would still mark the next one as a bonus
    // prize.
    EXPECT_FALSE(machine->IsZovezuzudev_FreeSpinBonusPrize);
}

TEST_F(MachineZovezuzudevTest, TheChoicesMusicLoopsUntilAFormIsTaken) {
    auto user = UserModel::Instance();
    // The user model outlives a single test, so the sound setting is remembered here and put back
    // at the end.
    const bool sound = user->IsSound;
    user->IsSound = true;
    auto* machine = Built();
    machine->FreeSpinStartStartClip = std::make_shared<audio::AudioClip>("start", 1.0f);
    Tip* tip = OpenStart(machine, 20);
    ASSERT_TRUE(machine->FreeSpinStartStartTipAS);
    // Past the clip's own length it still plays: it loops.
    for (int frame = 0; frame < 90; ++frame) Step();
    // Ninety frames at 45 a second make 2 s against a clip of 1 s, so a clip played once would be
    // over by now.
    EXPECT_TRUE(machine->FreeSpinStartStartTipAS->isClipPlaying());
    EXPECT_TRUE(machine->FreeSpinStartStartTipAS->loop);
    tip->OnTypeSelect(1);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }));
    EXPECT_FALSE(machine->FreeSpinStartStartTipAS->isClipPlaying());

    // The normal pop-up plays no music; nor the choice with the sound off.
    for (const auto& [freeSpins, soundOn] : {std::pair{19, true}, std::pair{20, false}}) {
        TearDown();
        SetUp();
        // Set after SetUp and before the machine is built, so the pop-up opens with this case's
        // setting.
        UserModel::Instance()->IsSound = soundOn;
        auto* again = Built();
        again->FreeSpinStartStartClip = std::make_shared<audio::AudioClip>("start", 1.0f);
        OpenStart(again, freeSpins);
        EXPECT_FALSE(again->FreeSpinStartStartTipAS->isPlaying()) << freeSpins;
    }
    UserModel::Instance()->IsSound = sound;
}

TEST_F(MachineZovezuzudevTest, TheEndPopUpShowsTheFormTakenAndACountOnlyForFreeSpinsPlayed) {
    Built();
    auto* object = engine::GameObject::Create("Tips");
    auto* end = TipFreeSpinEndStart_Zovezuzudev::Plain(object);
    end->gameObject()->SetActive(true);
    slottest::ShownLines shown;
    struct Case {
        std::int32_t type;
        std::int32_t played;
        // Index into CountSprites, one less than the type.
        std::size_t picture;
        bool counted;
        std::string line;
    };
    const Case cases[] = {
        {1, 20, 0, true, "TipFreeSpinEndStart: won 1,200 in 20 free spins"},
        {2, 5, 1, true, "TipFreeSpinEndStart: won 1,200 in 5 free spins"},
        {3, 0, 2, false, "TipFreeSpinEndStart: won 1,200 as the bonus prize, taken in place of the free spins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto spin = std::make_shared<SpinEventData>();
        // Only InFreeSpinType is filled in, so the picture and the line must come from the form
        // the ending series was played in.
        spin->InFreeSpinType = c.type;
        spin->FreeSpinCountSum = c.played;
        spin->FreeSpinAmountSum = 1200;
        end->Show(spin);
        EXPECT_TRUE(end->IsShowing());
        EXPECT_EQ(end->WinAmountText->text, "1,200");
        EXPECT_EQ(end->CountIma->sprite, end->CountSprites[c.picture]);
        // Type 3 plays no free spin, so its count is hidden and not shown as 0.
        EXPECT_EQ(end->CountText->gameObject()->activeSelf(), c.counted);
        EXPECT_TRUE(shown.Has(c.line));
    }
    // Its button closes it as the scene's does.
    Listen({"SpinFreeEndEndTip"});
    // Pressing the real button covers the wiring from the button to the close event, and that one
    // press sends the event once.
    ASSERT_TRUE(end->gameObject()->GetComponentInChildren<engine::Button>()->Press());
    Step();
    EXPECT_EQ(Count("SpinFreeEndEndTip"), 1);
    EXPECT_FALSE(end->IsShowing());
}

TEST_F(MachineZovezuzudevTest, TheStarFlashesAtRandomPlacesOnlyWhileFreeSpinsRun) {
    auto* machine = Built();
    // The star hangs below the free-spin background, which hangs below the container. The machine
    // is given all three by hand before the background is switched.
    auto* container = engine::GameObject::Create("BgEffectContainer", machine->gameObject());
    auto* free = engine::GameObject::Create("FreeSpinBgEffect", container);
    auto* star = engine::GameObject::Create(Machine::StarName, free);
    star->SetActive(false);
    machine->BgEffectContainer = container;
    machine->FreeSpinBgEffect = free;
    machine->FreeSpinStarEffect = star;
    machine->BgEffectSet(1);
    EXPECT_TRUE(free->activeSelf());
    EXPECT_FALSE(star->activeSelf()) << "hidden first";
    // Over 20 s: every showing lasts 1.4 s at a place inside the star's rectangle, every pause 0.1 to 1 s.
    int shows = 0, longestHidden = 0, hiddenFrames = 0, shownFrames = 0;
    // Length in frames of each completed showing. One still running when the loop ends is never
    // added, so a cut-off length cannot fail the check.
    std::vector<int> showings;
    bool wasShown = false;
    for (int frame = 0; frame < 20 * 45; ++frame) {
        Step();
        const bool isShown = star->activeSelf();
        if (isShown && !wasShown) {
            ++shows;
            const auto at = star->transform()->localPosition();
            EXPECT_GE(at.x, Machine::StarMinX);
            EXPECT_LE(at.x, Machine::StarMaxX);
            EXPECT_GE(at.y, Machine::StarMinY);
            EXPECT_LE(at.y, Machine::StarMaxY);
        }
        // Must come before shownFrames is updated below: on the first hidden frame it still holds
        // the full length of the showing that has just ended.
        if (!isShown && wasShown) showings.push_back(shownFrames);
        if (!isShown) longestHidden = std::max(longestHidden, ++hiddenFrames);
        if (isShown) hiddenFrames = 0;
        shownFrames = isShown ? shownFrames + 1 : 0;
        wasShown = isShown;
    }
    // The slowest cycle is 1.4 s shown and 1 s hidden, 2.4 s in all, which gives 8 showings in 20
    // s. The fastest takes 1.5 s and gives at most 14.
    EXPECT_GE(shows, 8);
    EXPECT_LE(shows, 14);
    // 1.4 s at 45 frames a second are 63 frames, with one frame either way for rounding.
    for (const int frames : showings) EXPECT_NEAR(frames, Machine::StarShownSeconds * 45.0f, 1.0f);
    EXPECT_LE(longestHidden, static_cast<int>(Machine::StarHiddenMaxSeconds * 45.0f) + 2);
    // Back to normal play: hidden and no further star.
    machine->BgEffectSet(0);
    EXPECT_FALSE(free->activeSelf());
    EXPECT_FALSE(star->activeSelf());
    // The background is made active again by hand, so that a star routine still running would have
    // its chance to show. Five seconds are far longer than the longest pause of 1 s.
    free->SetActive(true);
    for (int frame = 0; frame < 5 * 45; ++frame) Step();
    EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(machine->IsStarRunning());
}

}  // namespace

namespace {

// Entering in free spins, the free-spin loop sends no spin before the entry request's answer, then plays on.
TEST_F(MachineZovezuzudevTest, ResumedFreeSpinsWaitForTheEntryIntrusionBeforeTheirFirstSpin) {
    // The room's state is set before the machine is built, so that it enters with a series already
    // under way: 2 free spins played and 3 left.
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 2;
    room->feature_mode = 1;
    auto* machine = Built();
    ASSERT_TRUE(machine->Intrusion.IsReelIntrudeEnable);
    // The resumed run's pop-up announces it; its button plays on.
    ASSERT_TRUE(
        StepUntil([&] { return machine->FreeSpinStartStartTip && machine->FreeSpinStartStartTip->activeSelf(); }));
    machine->FreeSpinStartStartTip->GetComponent<Tip>()->OnTypeSelect(1);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 5.0f));
    // The loop must be held by the missing intrusion itself, so the hold is checked by name and
    // not just by the absence of a spin.
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "IntrusionAwaited"));
    // Queued before the intrusion arrives, because its arrival releases the loop and the spin that
    // follows needs a reply ready.
    Answer(Intrusion(0, {}));
    Arrives(Intrusion(0, {}));
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }, 10.0f)) << "the answer lets the series spin";
    // The spin that was released belongs to the resumed series and is not a paid one.
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
}

}  // namespace
