// Dazezuvivud at 45 frames per second with scripted replies on its own definition: a spin that wins re-spins and
// free spins plays the re-spins on the chip board first (after the 4 s banner, its chips coming on one a second,
// new chips setting the counter back to 3, the collection reel by reel) and then the free spins, whose total starts
// at 0; re-spins won in free spins add their win to the free spins' total once; the type choice sends one request
// however often it is tapped before the answer, and type 2 gives 10 free spins; the wild multipliers show on a free
// spin whose ways paid, the wins compared as numbers; a visit during the re-spins places the room's board at once,
// without the banner. The room's gold chances cover the cells a spin adds (never at 0, always at 1); a reel the reply
// lists as gold lands covered, and scrolls the gold symbol alone on the next spin, which in free spins shows one wild
// over the reel while the multipliers are revealed, the reel's own wilds and chip hidden under it frame by frame until
// the next spin, after the series too, and written as the wild in the transcript; the spin after has its strips whole
// again, and a re-spin uses an announced intrusion up without it. In free spins each wild plays its multiplier's
// one-cell effect (x2 and x5) on real time and keeps it through the win presentation, also once the series has ended, a
// bundle without the effects growing the wilds instead with one logged line; a way group's text shows the spin's
// product before its ways.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/FeatureSelectEventData.h"
#include "machines/kit/series/FreeSpinTypeChoice.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/multi_grid/SlotMachineController_Dazezuvivud.h"
#include "machines/multi_grid/SlotMachineController_Dazezuvivud_S.h"
#include "platform/engine/core/Log.h"
#include "slotdef/multi_grid/Rules_Dazezuvivud.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"

namespace {

using Machine = SlotMachineController_Dazezuvivud;
using Grid = SlotMachineController_Dazezuvivud_S;
using Shared = slotdef::Rules_Dazezuvivud;
constexpr std::int32_t Blank = Shared::Blank;

// The ways grid's window (cells top row first) with value chips 16 (x1) on six cells, three scatters and no win.
const std::vector<std::int32_t> SixChips = {16, 16, 11, 1, 2, 16, 3, 11, 16, 4, 11, 16, 5, 6, 16};

// The board holding the chips of `cells` (cell numbers, top row first) as 16, the other cells blank.
std::vector<std::int32_t> Board(const std::vector<int>& cells) {
    std::vector<std::int32_t> board(Shared::Cells, Blank);
    for (const int cell : cells) board[static_cast<std::size_t>(cell)] = 16;
    return board;
}

class MachineDazezuvivudTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        holdtest::AnswerReSpinCountChanges(this);
    }
    Machine& Host() { return *static_cast<Machine*>(machine); }
    Grid& BoardGrid() { return *Host().Board(); }
    void Seconds(float s) {
        for (int f = 0; f < static_cast<int>(s * 45.0f + 0.5f); ++f) Step();
    }
    int FrameOf(const std::string& line) const {
        for (std::size_t i = 0; i < lines.shown.size() && i < shownAt.size(); ++i)
            if (lines.shown[i] == line) return shownAt[i];
        return -1;
    }
    // Steps until `done`, noting the frame each screen line was reported.
    bool StepNoting(const std::function<bool()>& done, float seconds = 60.0f) {
        return StepUntil(
            [&] {
                while (shownAt.size() < lines.shown.size()) shownAt.push_back(frame);
                ++frame;
                return done();
            },
            seconds);
    }
    // A re-spin reply on the board: `cells` hold chips, `left` re-spins left, the collection's `win` on the last.
    static slottest::ReplyEdit ReSpin(const std::vector<int>& cells, int left, std::int64_t win = 0) {
        return [=](ProtoMessage::SpinResp& r) {
            r.element = Board(cells);
            r.re_spin_num = left;
            r.win_sum = win;
        };
    }

    slottest::ShownLines lines;
    std::vector<int> shownAt;
    int frame = 0;
};

TEST_F(MachineDazezuvivudTest, ReSpinsWithFreeSpinsPlayOnTheBoardFirstAndTheFreeSpinsTotalStartsAtZero) {
    BuildClassic<Machine>(Shared::Code);
    ASSERT_NE(Host().Board(), nullptr);
    ASSERT_EQ(Host().CurrentGrid(), Grid::WaysGrid);
    const std::vector<int> held = {0, 1, 5, 8, 11, 14};
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = SixChips;
        r.re_spin_num = 3;
        r.free_spin_num = 8;
        r.win_sum = 200;
    });
    // The first re-spin lands a seventh chip, the next two none; the last pays the collection.
    std::vector<int> seven = held;
    seven.push_back(2);
    script.push_back(ReSpin(seven, 3));
    script.push_back(ReSpin(seven, 2));
    script.push_back(ReSpin(seven, 1));
    script.push_back(ReSpin(seven, 0, 700));
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepNoting([&] { return Host().CurrentGrid() == Grid::BoardGrid; }));
    EXPECT_EQ(Host().FreeSpinsAfterReSpins(), 8) << "the free spins wait for the re-spins";
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpinData);
    // The re-spin banner stands 4 s before the board comes into view.
    const int banner = FrameOf(std::string(Machine::ShownGrid) + ": re-spin banner, 3 re-spins");
    ASSERT_GE(banner, 0);
    EXPECT_NEAR(FrameOf(std::string(Machine::ShownGrid) + ": the chip board in view") - banner,
                45 * Machine::BannerSeconds, 2);

    // The trigger's six chips come onto the board one a second, then the re-spins play there.
    ASSERT_TRUE(StepNoting([&] { return !BoardGrid().Opening() && machine->SpinRecord()->IsReSpinning; }));
    std::vector<int> reveals;
    for (std::size_t i = 0; i < lines.shown.size(); ++i)
        if (lines.shown[i].rfind(std::string(Grid::ShownBoard) + ": chip on", 0) == 0) reveals.push_back(shownAt[i]);
    ASSERT_EQ(reveals.size(), held.size());
    for (std::size_t i = 1; i < reveals.size(); ++i) EXPECT_NEAR(reveals[i] - reveals[i - 1], 45, 1);

    ASSERT_TRUE(StepNoting([&] { return Host().CurrentGrid() == Grid::WaysGrid; }));
    EXPECT_TRUE(lines.Has(std::string(Grid::ShownBoard) + ": 7 chips held, 1 new, counter back to 3"));
    EXPECT_TRUE(lines.Has(std::string(Grid::ShownCollection) + ": collecting 7 chips"));
    // The collection visits reel 1 top and middle first (its two chips), then reel 2.
    const std::string first = std::string(Grid::ShownCollection) + ": reel 1, row 1: total 25";
    const std::string second = std::string(Grid::ShownCollection) + ": reel 1, row 2: total 50";
    ASSERT_GE(FrameOf(first), 0);
    EXPECT_LT(FrameOf(first), FrameOf(second));
    EXPECT_EQ(Host().CurrentGrid(), Grid::WaysGrid) << "the ways grid is back";
    EXPECT_EQ(Host().FreeSpinsAfterReSpins(), 0);

    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }));
    EXPECT_EQ(Count("SpinFreeStart"), 1);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinAmountSum, 0) << "the free spins count their own wins alone";
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 8);
}

TEST_F(MachineDazezuvivudTest, ReSpinsWonInFreeSpinsAddTheirWinToTheFreeSpinsTotalOnce) {
    BuildClassic<Machine>(Shared::Code);
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = {11, 1, 11, 2, 11, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
        r.free_spin_num = 8;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }));
    // The first free spin wins 100 and opens re-spins; the board's last re-spin collects 500.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = SixChips;
        r.re_spin_num = 3;
        r.win_sum = 100;
    });
    const std::vector<int> held = {0, 1, 5, 8, 11, 14};
    script.push_back(ReSpin(held, 2));
    script.push_back(ReSpin(held, 1));
    script.push_back(ReSpin(held, 0, 500));
    script.push_back([](ProtoMessage::SpinResp& r) { r.element = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1}; });
    ASSERT_TRUE(StepUntil([&] { return Host().CurrentGrid() == Grid::BoardGrid; }));
    ASSERT_TRUE(StepUntil([&] { return Host().CurrentGrid() == Grid::WaysGrid; }));
    EXPECT_EQ(machine->SpinRecord()->FreeSpinAmountSum, 600);
    Seconds(1.0f);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinAmountSum, 600);
}

TEST_F(MachineDazezuvivudTest, TheTypeChoiceSendsOnceBeforeItsAnswerAndTypeTwoGivesTenFreeSpins) {
    BuildClassic<Machine>(Shared::Code);
    auto* object = engine::GameObject::Create("TipFreeSpinStartStart_Dazezuvivud", machine->gameObject());
    object->AddComponent<engine::RectTransform>();
    auto* choice = object->AddComponent<FreeSpinTypeChoice>();
    machine->FreeSpinStartStartTip = object;
    // The pop-up given after the build takes the machine's setup.
    Host().ConfigureChoice();
    std::vector<std::int32_t> sent;
    Host().SendChoice = [&](std::int32_t type) {
        sent.push_back(type);
        return true;
    };
    // The reply's own award (8) is replaced by the chosen type's count.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = {11, 1, 11, 2, 11, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
        r.free_spin_num = 8;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return object->activeSelf(); }));
    // The stage shows the pop-up the machine brought to the front.
    choice->Show(machine->SpinRecord());
    EXPECT_EQ(choice->Offered(), (std::vector<bool>{true, true, true}));
    choice->OnTypeSelect(2);
    choice->OnTypeSelect(2);
    choice->OnTypeSelect(3);
    Step();
    EXPECT_EQ(sent, std::vector<std::int32_t>{2}) << "further taps before the answer send nothing";
    auto answer = std::make_shared<FeatureSelectEventData>();
    answer->Result_N = "OK";
    Dispatcher::Dispatch(Machine::FeatureEvent, answer);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }));
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, 10);
    EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, 2);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(MachineDazezuvivudTest, TheWildMultipliersShowOnAFreeSpinWhoseWaysPaidComparingTheWinsAsNumbers) {
    BuildClassic<Machine>(Shared::Code);
    machine->SpinRecord()->IsFreeSpin = true;
    const Grid& ways = *Host().WaysGrid();
    struct Case {
        std::int64_t win, scatterWin;
        bool reveals;
    };
    // 1000 against 200 reads as less character by character.
    for (const Case c : {Case{1000, 200, true}, Case{200, 200, false}, Case{0, 0, false}, Case{90, 1000, false}}) {
        auto stored = StoredSpinReply(SixChips);
        auto mark = std::make_shared<ProtoMessage::WildMultiplier>();
        mark->index = 2;
        mark->multiplier = 3;
        stored->SpinResp_N->wild_multipliers = {mark};
        stored->SpinResp_N->scatter_win = c.scatterWin;
        ClientBase::Svr_SpinEventData_N = stored;
        const_cast<Grid&>(ways).TakeShare(*stored->SpinResp_N);
        EXPECT_EQ(ways.WildProduct(), 3);
        EXPECT_EQ(ways.RevealsMultipliers(c.win, c.scatterWin), c.reveals) << c.win << " over " << c.scatterWin;
    }
}

}  // namespace

namespace {

TEST_F(MachineDazezuvivudTest, AVisitDuringTheReSpinsPlacesTheRoomsBoardAtOnceAndPlaysOnFromItsCount) {
    const std::vector<int> held = {0, 4, 7, 10, 14};
    room->respin_left_count = 2;
    room->already_respin_count = 4;
    room->sticky_list = Board(held);
    // An intrusion the room announces is used up by the re-spin, which plays on the board.
    room->rudev_intrusion_result = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    room->rudev_intrusion_result->first_theme_reels = {1};
    script.push_back(ReSpin(held, 1));
    script.push_back(ReSpin(held, 0, 125));
    BuildClassic<Machine>(Shared::Code);
    ASSERT_TRUE(StepNoting([&] { return Host().CurrentGrid() == Grid::BoardGrid; }));
    ASSERT_TRUE(StepNoting([&] { return machine->SpinRecord()->IsReSpinning; }, 5.0f));
    EXPECT_TRUE(lines.Has(std::string(Grid::ShownBoard) + ": 5 chips held, 2 re-spins"));
    for (const auto& line : lines.shown) {
        EXPECT_EQ(line.rfind(std::string(Grid::ShownBoard) + ": chip on", 0), std::string::npos)
            << "no chip comes on one by one: " << line;
        EXPECT_EQ(line.find("re-spin banner"), std::string::npos) << "no banner: " << line;
    }
    EXPECT_EQ(BoardGrid().Loop().Held().size(), held.size());
    EXPECT_TRUE(Host().WaysGrid()->Intruded().empty());
    ASSERT_TRUE(StepNoting([&] { return Host().CurrentGrid() == Grid::WaysGrid; }));
    EXPECT_TRUE(lines.Has(std::string(Grid::ShownCollection) + ": collecting 5 chips"));
    EXPECT_EQ(Count("SpinStart"), 2) << "the two re-spins left";
    for (const auto& line : lines.shown)
        EXPECT_EQ(line.find("gold alone"), std::string::npos) << "no intrusion: " << line;
}

}  // namespace

namespace {

std::shared_ptr<ProtoMessage::JackpotResult> Jackpot(std::int32_t type, std::int64_t value) {
    auto result = std::make_shared<ProtoMessage::JackpotResult>();
    result->type = type;
    result->value = value;
    return result;
}

TEST_F(MachineDazezuvivudTest, TheCollectionTakesEachJackpotChipsTierAndAFullBoardShowsTheGrandAfterTheChips) {
    struct Case {
        const char* sentence;
        std::vector<std::int32_t> board;
        std::vector<std::shared_ptr<ProtoMessage::JackpotResult>> results;
        std::vector<std::string> shown;
    };
    // The trigger: the mini chip 26 on reel 1's top row, the major chip 28 on reel 1's middle row, four value chips.
    const std::vector<std::int32_t> trigger = {26, 16, 11, 1, 2, 28, 3, 11, 16, 4, 11, 16, 5, 6, 16};
    std::vector<std::int32_t> jackpotBoard(Shared::Cells, Blank);
    for (const int cell : {0, 1, 5, 8, 11, 14})
        jackpotBoard[static_cast<std::size_t>(cell)] = trigger[static_cast<std::size_t>(cell)];
    std::vector<std::int32_t> full(Shared::Cells, 16);
    full[0] = 26;
    full[5] = 28;
    const Case cases[] = {
        {"the lowest tier (listed 3) and the major (listed 1) each take their own result",
         jackpotBoard,
         {Jackpot(1, 5000), Jackpot(3, 1000)},
         {": reel 1, row 1: total 1,000", ": reel 1, row 2: total 6,000"}},
        {"a full board: the highest tier (listed 0) shows after the chips",
         full,
         {Jackpot(3, 1000), Jackpot(1, 5000), Jackpot(0, 90000)},
         {": reel 1, row 1: total 1,000", ": reel 1, row 2: total 6,000", ": grand jackpot 90,000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        lines.shown.clear();
        BuildClassic<Machine>(Shared::Code);
        script.push_back([&](ProtoMessage::SpinResp& r) {
            r.element = trigger;
            r.re_spin_num = 3;
        });
        // Two re-spins without a new chip, the last with the collection's results.
        script.push_back([&](ProtoMessage::SpinResp& r) {
            r.element = jackpotBoard;
            r.re_spin_num = 2;
        });
        script.push_back([&](ProtoMessage::SpinResp& r) {
            r.element = jackpotBoard;
            r.re_spin_num = 1;
        });
        script.push_back([&](ProtoMessage::SpinResp& r) {
            r.element = c.board;
            r.jackpot_result = c.results;
            r.win_sum = 10000;
        });
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return Host().CurrentGrid() == Grid::BoardGrid; }));
        ASSERT_TRUE(StepUntil([&] { return Host().CurrentGrid() == Grid::WaysGrid; }));
        std::size_t at = 0;
        for (const auto& line : lines.shown) {
            if (at < c.shown.size() && line == std::string(Grid::ShownCollection) + c.shown[at]) ++at;
        }
        EXPECT_EQ(at, c.shown.size()) << "shown in order up to " << at;
        TearDown();
        SetUp();
    }
}

// The lowest and the highest multiplier with the bundle's effects, and a bundle without them.
TEST_F(MachineDazezuvivudTest, GoldReelsLandCoveredAndScrollTheGoldSymbolOnTheNextSpinOneWildOverTheReelInFreeSpins) {
    struct Case {
        bool effects;
        std::int32_t multiplier;
    };
    for (const Case c : {Case{false, 3}, Case{true, 2}, Case{true, 5}}) {
        SCOPED_TRACE("x" + std::to_string(c.multiplier) + (c.effects ? " with the bundle's effects" : " without them"));
        slottest::ShippedManifest shipped;
        if (c.effects) {
            ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(Shared::Code));
        }
        const std::string m = std::to_string(c.multiplier);
        lines.shown.clear();
        shownAt.clear();
        frame = 0;
        auto chances = std::make_shared<ProtoMessage::DozivuvTurnGoldInfo>();
        chances->turn_gold_list = {0.0, 0.0, 0.0, 1.0, 0.0};
        chances->fs_turn_gold_list = {0.0, 0.0, 0.0, 0.0, 0.0};
        room->dozivuv_turn_gold_info = chances;
        BuildClassic<Machine>(Shared::Code);
        // The room's second bet step, 50, is the machine's base bet: a bet multiplier of 1.
        bet->BetIndex = 1;
        bet->Bet = 50;
        Dispatcher::Dispatch("Bet", bet);
        Step();
        Grid& ways = *Host().WaysGrid();
        ASSERT_TRUE(ways.Gold.has_value());
        // Three scatters win one free spin; reel 3 lands gold, and it is the next spin's intrusion.
        script.push_back([](ProtoMessage::SpinResp& r) {
            r.element = {11, 1, 11, 2, 11, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
            r.free_spin_num = 1;
            r.gold_positions = {2};
            r.rudev_intrusion_result = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
            r.rudev_intrusion_result->first_theme = Shared::IntrusionSymbol;
            r.rudev_intrusion_result->first_theme_reels = {2};
        });
        // The intruded free spin, the last, lands reel 3 wild on its top and bottom rows and a chip between, with
        // the reel's multiplier; a way of four lanterns along the top row pays through the reel.
        script.push_back([c](ProtoMessage::SpinResp& r) {
            r.element = {5, 5, 10, 5, 1, 2, 3, 16, 4, 6, 7, 8, 10, 9, 2};
            r.line_pay = {slottest::Pay(0, 5, 40)};
            r.win_sum = 40 * c.multiplier;
            auto mark = std::make_shared<ProtoMessage::WildMultiplier>();
            mark->index = 2;
            mark->multiplier = c.multiplier;
            r.wild_multipliers = {mark};
        });
        script.push_back([](ProtoMessage::SpinResp& r) { r.element = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1}; });
        const auto covered = [&](std::int32_t reel) {
            int count = 0;
            for (const auto& cell : ways.Grid().CurReelSymbolListDic[reel])
                count += ways.GoldCovered(cell.get()) ? 1 : 0;
            return count;
        };
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return covered(3) > 0; }, 3.0f)) << "reel 4's chance is 1";
        EXPECT_EQ(covered(0), 0) << "reel 1's chance is 0";
        EXPECT_TRUE(ways.Intruded().empty());

        ASSERT_TRUE(StepNoting([&] { return machine->SpinRecord()->IsFreeSpinning; }));
        EXPECT_TRUE(lines.Has(std::string(Grid::ShownGold) + ": reel 3 lands gold"));
        for (std::int32_t row = 0; row < Shared::Rows; ++row)
            EXPECT_TRUE(ways.GoldCovered(ways.Grid().ResultCell(2, row))) << "row " << row;
        EXPECT_TRUE(ways.GoldCovered(ways.Grid().CurReelSymbolListDic[2][Shared::Rows].get()))
            << "the cell above the window";
        EXPECT_FALSE(ways.GoldCovered(ways.Grid().ResultCell(1, 0)));

        ASSERT_TRUE(StepNoting([&] { return Count("SpinStart") == 2; }));
        EXPECT_EQ(ways.Intruded(), (std::vector<std::int32_t>{2}));
        EXPECT_TRUE(lines.Has(std::string(Grid::ShownGold) + ": reel 3 scrolls gold alone"));
        for (const auto& symbol : ways.Grid().CurReelSymbolDataListDic[2])
            ASSERT_EQ(symbol->Id, Shared::IntrusionSymbol);
        const auto& above = ways.Grid().CurReelSymbolListDic[2];
        for (std::size_t at = Shared::Rows + 1; at < above.size(); ++at)
            EXPECT_EQ(above[at]->CurSymbolData->Id, Shared::IntrusionSymbol) << "cell " << at << " scrolls in next";
        Seconds(0.3f);
        EXPECT_EQ(covered(3), 0) << "free spins' chances are 0 on every reel";

        ASSERT_TRUE(StepNoting([&] { return ways.WholeReelWild(2) != nullptr; }, 15.0f));
        const engine::Ref<SymbolController> big = ways.WholeReelWild(2);
        ASSERT_TRUE(big);
        EXPECT_EQ(big->gameObject()->name(), "Symbol_WildBig");
        EXPECT_TRUE(Shared::IsChip(ways.Grid().ResultCell(2, 1)->CurSymbolData->Id));
        // The transcript writes what the player sees of the grid: the reel's cells as the wild, without the chip's
        // value, and a chip elsewhere with its value at the bet.
        const auto* entry = MachineRegistry::Find(Shared::Code);
        ASSERT_TRUE(entry != nullptr && entry->Transcript.Name && entry->Transcript.Cell);
        const auto& symbols = ways.Grid().CurReelSymbolResultDataListDic;
        for (std::int32_t row = 0; row < Shared::Rows; ++row)
            EXPECT_EQ(entry->Transcript.Name(ways, 2, row, *symbols.at(2)[static_cast<std::size_t>(row)]), "WILD");
        EXPECT_EQ(entry->Transcript.Cell(ways, 2, *symbols.at(2)[1]), "");
        EXPECT_EQ(entry->Transcript.Name(ways, 1, 0, *symbols.at(1)[0]), "");
        EXPECT_EQ(entry->Transcript.Cell(ways, 1, *symbols.at(2)[1]), "50") << "chip 16 is worth its bet";
        // Frame by frame while the wild stands over the reel (through the wins, the end of the series and the
        // base game after it), the reel's own wilds and chip stay out of sight.
        std::vector<engine::Ref<SymbolController>> under;
        for (std::int32_t row = 0; row < Shared::Rows; ++row) under.emplace_back(ways.Grid().ResultCell(2, row));
        int framesShown = 0, framesStood = 0;
        std::string firstShown;
        auto* watch = engine::GameObject::Create("Watch")->AddComponent<slottest::EachFrame>();
        watch->Run = [&] {
            if (ways.WholeReelWild(2) == nullptr) return;
            ++framesStood;
            for (std::size_t row = 0; row < under.size(); ++row) {
                if (!under[row] || under[row]->SymbolGroup->alpha() == 0.0f) continue;
                if (framesShown++ == 0)
                    firstShown = "row " + std::to_string(row) + " after " + std::to_string(framesStood) + " frames";
            }
        };
        Step();
        const std::string over =
            c.effects ? "(one wild over the reel, in its x" + m + " effect)" : "(one wild over the reel)";
        EXPECT_TRUE(lines.Has(std::string(Grid::ShownMultipliers) + ": x" + m + " on reel 3 " + over +
                              ": every way pays x" + m));
        if (!c.effects) {
            EXPECT_FLOAT_EQ(big->transform()->localScale().y, static_cast<float>(Shared::Rows))
                << "stretched over the reel";
            EXPECT_EQ(big->SymbolEffectOnce, nullptr);
        } else {
            EXPECT_FLOAT_EQ(big->transform()->localScale().y, 1.0f) << "the effect covers the reel";
            // The multiplier's effect: its entrance from the next frame, its loop 1.9 s later, the wild's icon hidden.
            Seconds(2.0f / 45.0f);
            ASSERT_NE(big->SymbolEffectOnce, nullptr);
            const engine::GameObject* effect = big->SymbolEffectOnce->gameObject();
            EXPECT_NE(effect->name().find("WildEffect_Big_" + m), std::string::npos) << effect->name();
            EXPECT_EQ(slottest::PlayingAt(effect, "Skeleton"), "x" + m + " looping");
            Seconds(1.7f);
            EXPECT_EQ(slottest::PlayingAt(effect, "Skeleton"), "x" + m + " looping")
                << "the entrance still plays at 1.7 s";
            Seconds(0.3f);
            EXPECT_EQ(slottest::PlayingAt(big->SymbolEffectOnce->gameObject(), "Skeleton"), "x" + m + "loop looping");
            EXPECT_EQ(big->SymbolEffectOnce->gameObject(), effect) << "the same effect object plays on";
        }

        const std::string way = "line:4:40 (x" + m + ") = " + std::to_string(40 * c.multiplier);
        ASSERT_TRUE(StepNoting([&] { return Count("SpinFreeEndBackToGame") == 1; }, 15.0f));
        const int shownInFreeSpins = scene.CountOf(way);
        EXPECT_GE(shownInFreeSpins, 1) << "the way through the reel";
        Seconds(4.0f);
        EXPECT_GT(scene.CountOf(way), shownInFreeSpins) << "the wins go on showing after the series";
        ASSERT_NE(ways.WholeReelWild(2), nullptr) << "the wild stands until the next spin";
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepNoting([&] { return Count("SpinStart") == 3; }, 15.0f));
        EXPECT_EQ(framesShown, 0) << "first " << firstShown;
        EXPECT_GT(framesStood, 6 * 45) << "the reveal, the wins, the end of the series and 4 s after it";
        watch->Run = nullptr;
        EXPECT_TRUE(ways.Intruded().empty());
        EXPECT_EQ(ways.WholeReelWild(2), nullptr);
        for (std::size_t row = 0; row < under.size(); ++row) {
            ASSERT_TRUE(under[row]);
            EXPECT_FLOAT_EQ(under[row]->SymbolGroup->alpha(), 1.0f) << "the next spin shows row " << row << " again";
        }
        bool whole = false;
        for (const auto& symbol : ways.Grid().CurReelSymbolDataListDic[2])
            whole = whole || symbol->Id != Shared::IntrusionSymbol;
        EXPECT_TRUE(whole) << "the strips are whole again";
        TearDown();
        SetUp();
    }
}

TEST_F(MachineDazezuvivudTest, EachWildPlaysItsMultipliersEffectThroughTheWinsAndTheTextShowsTheProductBeforeTheWays) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "with the bundle's effects" : "without them");
        slottest::ShippedManifest shipped;
        if (effects) {
            ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(Shared::Code));
        }
        std::vector<std::string> errors;
        engine::Debug::SetListener([&](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Error) errors.emplace_back(text);
        });
        lines.shown.clear();
        BuildClassic<Machine>(Shared::Code);
        // The room's second bet step, 50, is the machine's base bet: a bet multiplier of 1.
        bet->BetIndex = 1;
        bet->Bet = 50;
        Dispatcher::Dispatch("Bet", bet);
        Step();
        Grid& ways = *Host().WaysGrid();
        script.push_back([](ProtoMessage::SpinResp& r) {
            r.element = {11, 1, 11, 2, 11, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
            r.free_spin_num = 1;
        });
        // The one free spin lands a wild on the top row of reels 2 and 4, x2 and x5 (the lowest and the highest): two
        // ways of four lanterns, from reel 1's top and bottom rows.
        script.push_back([](ProtoMessage::SpinResp& r) {
            r.element = {5, 10, 5, 10, 1, 2, 3, 4, 6, 7, 5, 8, 9, 2, 3};
            r.line_pay = {slottest::Pay(0, 5, 40), slottest::Pay(2, 5, 40)};
            r.win_sum = 800;
            for (const auto& [reel, m] : {std::pair{1, 2}, std::pair{3, 5}}) {
                auto mark = std::make_shared<ProtoMessage::WildMultiplier>();
                mark->index = reel;
                mark->multiplier = m;
                r.wild_multipliers.push_back(mark);
            }
        });
        Dispatcher::Dispatch("Spin");
        const std::string revealed =
            effects ? std::string(Grid::ShownMultipliers) +
                          ": x2 on reel 2 (its wild in the x2 effect), x5 on reel 4 (its wild in the x5 effect): every "
                          "way pays x10"
                    : std::string(Grid::ShownMultipliers) + ": x2 on reel 2, x5 on reel 4: every way pays x10";
        ASSERT_TRUE(StepNoting([&] { return lines.Has(revealed); }, 30.0f));
        const engine::Ref<SymbolController> x2 = ways.Grid().ResultCell(1, 2), x5 = ways.Grid().ResultCell(3, 2);
        ASSERT_TRUE(x2 && x5);
        if (effects) {
            // Each wild's effect: its entrance from the next frame, its loop 2 s later on the same object, the
            // wild's own picture hidden.
            Seconds(2.0f / 45.0f);
            for (const auto& [cell, m] : {std::pair{x2, std::string("2")}, std::pair{x5, std::string("5")}}) {
                ASSERT_NE(cell->SymbolEffectOnce, nullptr) << "x" << m;
                EXPECT_NE(cell->SymbolEffectOnce->gameObject()->name().find("WildEffect_" + m), std::string::npos);
                EXPECT_EQ(slottest::PlayingAt(cell->SymbolEffectOnce->gameObject(), "Skeleton"), "x" + m + " looping");
            }
            const engine::Ref<engine::GameObject> effect = x2->SymbolEffectOnce->gameObject();
            Seconds(1.9f);
            EXPECT_EQ(slottest::PlayingAt(effect.get(), "Skeleton"), "x2 looping")
                << "the entrance still plays at 1.9 s";
            Seconds(0.2f);
            ASSERT_NE(x2->SymbolEffectOnce, nullptr);
            EXPECT_EQ(x2->SymbolEffectOnce->gameObject(), effect.get()) << "the same effect object plays on";
            EXPECT_EQ(slottest::PlayingAt(effect.get(), "Skeleton"), "x2loop looping");
            EXPECT_FLOAT_EQ(x2->SymbolGroup->alpha(), 0.0f);
            EXPECT_EQ(errors.size(), 0u);
        } else {
            // The wilds grow and settle back; one line tells of the missing effects.
            EXPECT_EQ(x2->SymbolEffectOnce, nullptr);
            Seconds(0.5f);
            EXPECT_GT(x2->transform()->localScale().x, 1.0f);
            EXPECT_GT(x5->transform()->localScale().x, 1.0f);
            Seconds(1.6f);
            EXPECT_FLOAT_EQ(x2->transform()->localScale().x, 1.0f);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors.front().find("WildEffect_2"), std::string::npos) << errors.front();
        }
        // The group's text: its pay, the spin's product, its ways; shown after the cells were reset for it.
        ASSERT_TRUE(StepNoting([&] { return scene.CountOf("line:4:40 (x10) (x2) = 800") == 1; }, 10.0f));
        if (effects) {
            ASSERT_NE(x2->SymbolEffectOnce, nullptr) << "the win presentation leaves the wild's effect playing";
            EXPECT_EQ(slottest::PlayingAt(x2->SymbolEffectOnce->gameObject(), "Skeleton"), "x2loop looping");
            EXPECT_FLOAT_EQ(x2->SymbolGroup->alpha(), 0.0f);
        }
        // The series ends with it; its wins go on showing in the base game, the wilds' effects with them.
        ASSERT_TRUE(StepNoting([&] { return Count("SpinFreeEndBackToGame") == 1; }, 15.0f));
        const int shownInFreeSpins = scene.CountOf("line:4:40 (x10) (x2) = 800");
        Seconds(4.0f);
        EXPECT_GT(scene.CountOf("line:4:40 (x10) (x2) = 800"), shownInFreeSpins);
        if (effects) {
            ASSERT_NE(x2->SymbolEffectOnce, nullptr) << "after the series too";
            EXPECT_EQ(slottest::PlayingAt(x2->SymbolEffectOnce->gameObject(), "Skeleton"), "x2loop looping");
            EXPECT_FLOAT_EQ(x2->SymbolGroup->alpha(), 0.0f);
        }
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepNoting([&] { return Count("SpinStart") == 3; }, 15.0f));
        EXPECT_EQ(x2->SymbolEffectOnce, nullptr) << "the next spin clears the effects";
        engine::Debug::SetListener(nullptr);
        TearDown();
        SetUp();
    }
}

TEST(DazezuvivudGrid, EachMultiplierFrom2To5HasItsWholeReelEffectAndAnyOtherTheFirst) {
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {2, "WildEffect_Big_2"}, {3, "WildEffect_Big_3"}, {4, "WildEffect_Big_4"}, {5, "WildEffect_Big_5"},
        {0, "WildEffect_Big_2"}, {1, "WildEffect_Big_2"}, {6, "WildEffect_Big_2"}};
    for (const auto& [multiplier, name] : cases) EXPECT_EQ(Grid::BigEffectOf(multiplier).Template, name) << multiplier;
}

}  // namespace
