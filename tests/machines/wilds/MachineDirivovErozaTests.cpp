// DirivovEroza (machine 21) at 45 frames per second on scripted replies and its shipped definition (strips made
// plain where a test needs known windows): each bet's last window and sticky wild reels come back when the player
// returns to the bet; a sticky wild announced by a reply is laid and badged before the spin ends, and its counter
// falls at each spin start until the wild goes; a wild shown only partly slides to cover its reel before the spin
// ends; a retrigger in free spins shows the added pop-up before the bar counts the spins.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "machines/wilds/SlotMachineController_DirivovEroza.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "tests/TestPaths.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_DirivovEroza;
using Rules = slotdef::Rules_DirivovEroza;

constexpr int Reels = Rules::Reels;
constexpr int Rows = Rules::Rows;
constexpr std::int32_t Wild = Rules::WildSymbol;

class Reports : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override {
        shown.emplace_back(std::string(where) + ": " + std::string(text));
    }
    std::vector<std::string> shown;
};

TEST(DirivovErozaRecordTest, ABetsWindowIsReadFromItsOwnEntryOnly) {
    const std::vector<std::int32_t> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 1, 2};
    EXPECT_EQ(Machine::IdsText(ids), "1.2.3.4.5.6.7.8.9.10.11.11.12.1.2.");
    const std::string window = Machine::IdsText(ids);
    struct Case {
        std::vector<std::string> datas;
        std::int64_t bet;
        std::vector<std::int32_t> expected;
    };
    const std::vector<Case> cases = {
        {{"5000;" + window}, 5000, ids},
        // The key ends with its semicolon: 50000's entry is not 5000's.
        {{"50000;" + window}, 5000, {}},
        {{"50000;1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.", "5000;" + window}, 5000, ids},
        // Fewer than 15 ids, or a second semicolon, changes nothing.
        {{"5000;1.2.3."}, 5000, {}},
        {{"5000;" + window + ";"}, 5000, {}},
        // An id that does not read as one above 0 leaves its cell (0 here) as it is.
        {{"7;x.2.3.4.5.6.7.8.9.10.1.2.3.4.0."}, 7, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Machine::StoredWindow(c.datas, c.bet), c.expected) << c.datas.front();
}

class DirivovErozaTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        engine::ScreenListener::Install(&reports);
        std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/SlotMachines/SlotMachine_21_SlotData.xml");
        std::ostringstream text;
        text << in.rdbuf();
        bundle.text = text.str();
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            dirivov = object->AddComponent<Machine>();
            machine = dirivov;
            slottest::MachineFixture::Frames(8);
            return dirivov;
        };
    }
    void TearDown() override {
        PresentationTest::TearDown();
        engine::ScreenListener::Uninstall(&reports);
    }

    // Every strip the same: plain symbols with one three-high wild at positions 10 to 12.
    void PlainStrips() { Strips("1.2.3.4.5.6.7.8.9.10.11.11.11.1.2.3.4.5.6.7"); }

    void Strips(const std::string& strip) {
        for (const char* attribute : {"Value=\"", "ValueFreeSpin=\""}) {
            std::string& text = bundle.text;
            const std::string name = attribute;
            for (auto at = text.find(" " + name); at != std::string::npos; at = text.find(" " + name, at + 1)) {
                const auto from = at + 1 + name.size();
                const auto to = text.find('"', from);
                text.replace(from, to - from, strip);
            }
        }
    }

    static std::shared_ptr<ProtoMessage::ZindraInfoMsg> Record(std::int32_t bet, std::vector<std::int32_t> counters) {
        auto record = std::make_shared<ProtoMessage::ZindraInfoMsg>();
        record->bet = bet;
        record->reelStickyWild = std::move(counters);
        return record;
    }

    // A losing reply whose reels in `wildReels` are wild, stopped at `stops`, with these counters after it.
    static slottest::ReplyEdit Reply(std::vector<int> wildReels, std::vector<std::int32_t> stops,
                                     std::vector<std::int32_t> counters, std::int32_t bet = 100) {
        return [=](ProtoMessage::SpinResp& reply) {
            reply.element = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
            for (const int reel : wildReels) {
                for (int row = 0; row < Rows; ++row) reply.element[static_cast<std::size_t>(reel + Reels * row)] = Wild;
            }
            reply.strip_start_indexes = stops;
            reply.zindraInfoMsg = Record(bet, counters);
        };
    }

    // The ids a reel's result cells show, bottom first.
    std::vector<std::int32_t> Shown(int reel) const {
        std::vector<std::int32_t> ids;
        for (const auto& cell : dirivov->Grid().CurReelSymbolResultListDic.at(reel))
            ids.push_back(cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1);
        return ids;
    }

    std::int32_t Badge(int reel) const {
        return dirivov->WildStickyNumList[static_cast<std::size_t>(reel)] ? dirivov->WildStickyNumShown[static_cast<std::size_t>(reel)] : 0;
    }
    bool Sticky(int reel) const { return dirivov->WildStickyList[static_cast<std::size_t>(reel)] != nullptr; }

    void SetBet(int index) {
        auto other = std::make_shared<BetEventData>();
        other->BetIndex = index;
        Dispatcher::Dispatch("Bet", other);
        Step();
    }

    Reports reports;
    Machine* dirivov = nullptr;
};

TEST_F(DirivovErozaTest, ABetChangeAndBackRestoresEachBetsWindowAndStickyWilds) {
    auto record = std::make_shared<SlotMachineData>();
    record->GameDatas = std::vector<std::string>{
        "100;1.2.3.4.5.6.7.8.9.10.1.2.3.4.5.",
        // Bet 1000's window: a wild in the middle row of reel 2.
        "1000;5.5.5.5.5.6.6.11.6.6.7.7.7.7.7.",
    };
    ClientBase::SlotMachineData_N = record;
    room->zindraInfoMsg = {Record(100, {0, 0, 0, 0, 0}), Record(1000, {0, 0, 0, 0, 2})};
    BuildAndBet();
    // Bet 100: its window, top row first, and no sticky wild.
    EXPECT_EQ(Shown(0), (std::vector<std::int32_t>{1, 6, 1}));
    EXPECT_EQ(Shown(4), (std::vector<std::int32_t>{5, 10, 5}));
    for (int reel = 0; reel < Reels; ++reel) EXPECT_FALSE(Sticky(reel));

    SetBet(2);
    EXPECT_EQ(dirivov->Bet_Last, 1000);
    EXPECT_EQ(Shown(0), (std::vector<std::int32_t>{7, 6, 5}));
    // Reel 2's stored wild draws the reel as one three-high wild on its middle cell.
    const auto& reel2 = dirivov->Grid().CurReelSymbolResultListDic.at(2);
    EXPECT_EQ(reel2[0]->Link_SymbolManager.get(), reel2[1].get());
    EXPECT_EQ(reel2[2]->Link_SymbolManager.get(), reel2[1].get());
    EXPECT_FALSE(reel2[0]->GetContainerActive());
    EXPECT_TRUE(reel2[1]->GetContainerActive());
    EXPECT_TRUE(Sticky(4));
    EXPECT_EQ(Badge(4), 2);
    EXPECT_EQ(dirivov->WildStickyList[4]->gameObject()->name(), "WildSticky_4");

    SetBet(0);
    EXPECT_EQ(Shown(0), (std::vector<std::int32_t>{1, 6, 1}));
    EXPECT_FALSE(Sticky(4));
    SetBet(2);
    EXPECT_TRUE(Sticky(4));
    EXPECT_EQ(Badge(4), 2) << "returning to a bet does not count its wilds down";
}

TEST_F(DirivovErozaTest, ASpinsIdsBecomeItsBetsLastWindowWithUnknownCellsDrawnFromTheNormalSymbols) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 0};
    });
    Land();
    const auto& datas = *ClientBase::SlotMachineData_N->GameDatas;
    ASSERT_EQ(datas.size(), 1u);
    const auto ids = Machine::StoredWindow(datas, 100);
    ASSERT_EQ(ids.size(), 15u);
    EXPECT_EQ(std::vector<std::int32_t>(ids.begin(), ids.end() - 1),
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4}));
    EXPECT_GE(ids.back(), 1);
    EXPECT_LE(ids.back(), 10);
    EXPECT_EQ(datas.front(), "100;" + Machine::IdsText(ids));
}

TEST_F(DirivovErozaTest, AnAnnouncedStickyWildIsLaidBeforeTheSpinEndsAndItsCounterFallsAtEachSpinStart) {
    PlainStrips();
    BuildAndBet();
    const std::vector<std::int32_t> stops = {0, 10, 0, 0, 0};
    script.push_back(Reply({1}, stops, {0, 3, 0, 0, 0}));
    script.push_back(Reply({1}, {0, 0, 0, 0, 0}, {0, 2, 0, 0, 0}));
    script.push_back(Reply({1}, {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}));
    script.push_back(Reply({1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}));
    script.push_back(Reply({}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}));

    // The first spin lays reel 1's sticky wild a second after the reel lands and its badge a second later; the
    // spin, and auto-spin with it, ends only then.
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return dirivov->Grid().CurReelStopEffectCompleteIndex >= 1; }, 10.0f));
    const long long landed = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Sticky(1); }, 5.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - landed), 45.0, 3.0);
    EXPECT_EQ(Badge(1), 0);
    EXPECT_EQ(Count("SpinEnd"), 0) << "the spin waits for the badge";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 5.0f));
    EXPECT_EQ(Badge(1), 3);
    EXPECT_GE(engine::Time::frameCount() - landed, 90);
    ASSERT_EQ(room->zindraInfoMsg.size(), 1u) << "the bet's first reply adds its record";
    EXPECT_EQ(room->zindraInfoMsg[0]->reelStickyWild, (std::vector<std::int32_t>{0, 3, 0, 0, 0}));

    // Each spin start counts it down: badge 2, badge 1, no badge with the wild still there, then no wild.
    struct Turn {
        std::int32_t badge;
        bool sticky;
    };
    for (const Turn turn : {Turn{2, true}, Turn{1, true}, Turn{0, true}, Turn{0, false}}) {
        Dispatcher::Dispatch("Spin");
        Step();
        EXPECT_EQ(Badge(1), turn.badge);
        EXPECT_EQ(Sticky(1), turn.sticky);
        LandQueued();
    }
    EXPECT_EQ(room->zindraInfoMsg[0]->reelStickyWild, (std::vector<std::int32_t>{0, 0, 0, 0, 0}));

    // Leaving the machine empties the stored reply.
    engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
    machine = nullptr;
    slottest::MachineFixture::Frames(2);
    ASSERT_TRUE(ClientBase::Svr_SpinEventData_N);
    EXPECT_FALSE(ClientBase::Svr_SpinEventData_N->SpinResp_N);
}

TEST_F(DirivovErozaTest, TheServersCountersWinOverTheLocalCountdown) {
    PlainStrips();
    room->zindraInfoMsg = {Record(100, {0, 0, 2, 0, 0})};
    BuildAndBet();
    ASSERT_TRUE(Sticky(2));
    // The countdown gives 1; the server says 3.
    script.push_back(Reply({2}, {0, 0, 0, 0, 0}, {0, 0, 3, 0, 0}));
    Land();
    EXPECT_EQ(room->zindraInfoMsg[0]->reelStickyWild[2], 3);
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_EQ(Badge(2), 2);
}

TEST_F(DirivovErozaTest, AWildShownPartlySlidesToCoverItsReelBeforeTheSpinEnds) {
    PlainStrips();
    BuildAndBet();
    // Reel 3 stops with the wild run cut by the window; the result makes the whole reel wild.
    script.push_back(Reply({3}, {0, 0, 0, 12, 0}, {0, 0, 0, 0, 0}));
    Land();
    EXPECT_TRUE(dirivov->IsWildMoveData[3]);
    EXPECT_TRUE(dirivov->IsWildMoveCompleted[3]);
    EXPECT_FALSE(dirivov->IsWildMoveData[1]);
    EXPECT_EQ(Shown(3), (std::vector<std::int32_t>{Wild, Wild, Wild}));
    // The picture stands for the run: no cell outside the window shows a wild of its own.
    const auto& result = dirivov->Grid().CurReelSymbolResultListDic.at(3);
    for (const auto& cell : dirivov->Grid().CurReelSymbolListDic.at(3)) {
        if (std::find(result.begin(), result.end(), cell) != result.end()) continue;
        EXPECT_NE(cell->CurSymbolData->Id, Wild) << cell->gameObject()->name();
    }
    const auto slid = std::count_if(reports.shown.begin(), reports.shown.end(), [](const std::string& line) {
        return line.rfind(std::string(Machine::ShownSlide) + ": the wild of reel 4 slides", 0) == 0;
    });
    EXPECT_EQ(slid, 1);
}

TEST_F(DirivovErozaTest, AWildGroupShowsTheSmallWildAtFullSizeAndOtherGroupsTheSymbolsIconScale) {
    BuildAndBet();
    // Line 1 runs along the middle row; bet 100 on a base bet of 20 is a multiplier of 5.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 2, 3, 4, 5, Wild, Wild, Wild, Wild, Wild, 1, 2, 3, 4, 5};
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        reply.line_pay = {slottest::Pay(0, Wild, 40)};
        reply.win_sum = 200;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 10.0f));
    EXPECT_EQ(LineTips().front(), "line:5:200 (line 1)");
    EXPECT_FLOAT_EQ(scene.iconScale, 1.0f);

    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 2, 3, 4, 5, 7, 7, 7, 4, 5, 1, 2, 3, 4, 5};
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        reply.line_pay = {slottest::Pay(0, 7, 6)};
        reply.win_sum = 30;
    });
    const auto before = LineTips().size();
    Land();
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() > before; }, 10.0f));
    EXPECT_EQ(LineTips().back(), "line:3:30 (line 1)");
    EXPECT_FLOAT_EQ(scene.iconScale, ReelGrid::SymbolIconScaleSet);
}

TEST_F(DirivovErozaTest, AScrollingReelIsFedWholeRunsDrawnOnTheirMiddleCellAndAStoppedOneNeverStartsOnAWild) {
    PlainStrips();
    BuildAndBet();
    const auto& cells = dirivov->Grid().CurReelSymbolListDic.at(0);
    int runs = 0;
    for (int feed = 0; feed < 40; ++feed) {
        const std::size_t from = cells.size();
        dirivov->IsRdmEID[0] = true;
        dirivov->Self_SymbolAdd(0, true, 1.0f, false, 4);
        ASSERT_GE(cells.size(), from + 4);
        EXPECT_NE(cells.back()->CurSymbolData->Id, Wild) << "a feed never ends inside a run";
        for (std::size_t i = from; i < cells.size(); ++i) {
            if (cells[i]->CurSymbolData->Id != Wild) continue;
            // The start stepped back before any run: each run is laid whole, its middle drawn, the others linked.
            ASSERT_LE(i + 2, cells.size() - 1);
            EXPECT_EQ(cells[i + 1]->CurSymbolData->Id, Wild);
            EXPECT_EQ(cells[i + 2]->CurSymbolData->Id, Wild);
            EXPECT_TRUE(cells[i + 1]->GetContainerActive());
            EXPECT_EQ(cells[i]->Link_SymbolManager.get(), cells[i + 1].get());
            EXPECT_EQ(cells[i + 2]->Link_SymbolManager.get(), cells[i + 1].get());
            EXPECT_FALSE(cells[i]->GetContainerActive());
            i += 2;
            ++runs;
        }
        // A stopped reel: the first cell fed is never the wild.
        dirivov->IsRdmEID[0] = false;
        const std::size_t next = cells.size();
        dirivov->Self_SymbolAdd(0, true, 1.0f, false, 1);
        ASSERT_EQ(cells.size(), next + 1);
        EXPECT_NE(cells[next]->CurSymbolData->Id, Wild);
    }
    EXPECT_GT(runs, 0);
}

TEST_F(DirivovErozaTest, AFeedFromAStripShorterThanTheCellsAskedLaysEveryCellAsked) {
    Strips("11.11.11.1");
    BuildAndBet();
    const auto& cells = dirivov->Grid().CurReelSymbolListDic.at(0);
    for (int feed = 0; feed < 10; ++feed) {
        const std::size_t from = cells.size();
        dirivov->IsRdmEID[0] = true;
        dirivov->Self_SymbolAdd(0, true, 1.0f, false, 8);
        ASSERT_GE(cells.size(), from + 8);
        EXPECT_NE(cells.back()->CurSymbolData->Id, Wild) << "a feed never ends inside a run";
    }
}

TEST_F(DirivovErozaTest, EachWindowOfTheTallWildIsDrawnOnItsRunsMiddleCellAndSlidesTheWayThatCoversTheReel) {
    PlainStrips();
    BuildAndBet();
    struct Case {
        std::int32_t stop;        // the strip's wild run lies at 10 to 12; the window's top row is at the stop
        std::int64_t middle;      // the picture's cell, counted in the list from the window's bottom cell
        std::vector<std::int64_t> parts;  // the run's other cells, hidden and linked to it
        std::string slide;        // what the reel's slide does when the result makes it wild; empty for none
    };
    const std::vector<Case> cases = {
        {10, 1, {0, 2}, ""},
        {11, 2, {1, 3}, "slides down 1 row"},
        {12, 3, {2, 4}, "slides down 2 rows"},
        {8, -1, {0, -2}, "slides up 2 rows"},
        {9, 0, {-1, 1}, "slides up 1 row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stop " + std::to_string(c.stop));
        reports.shown.clear();
        script.push_back(Reply({}, {0, c.stop, 0, 0, 0}, {0, 0, 0, 0, 0}));
        Land();
        const auto& cells = dirivov->Grid().CurReelSymbolListDic.at(1);
        const auto& result = dirivov->Grid().CurReelSymbolResultListDic.at(1);
        const auto start = std::find(cells.begin(), cells.end(), result.front()) - cells.begin();
        const auto at = [&](std::int64_t offset) { return cells[static_cast<std::size_t>(start + offset)].get(); };
        EXPECT_EQ(at(c.middle)->CurSymbolData->Id, Wild);
        EXPECT_TRUE(at(c.middle)->GetContainerActive());
        for (const auto part : c.parts) {
            EXPECT_EQ(at(part)->CurSymbolData->Id, Wild) << part;
            EXPECT_EQ(at(part)->Link_SymbolManager.get(), at(c.middle)) << part;
            EXPECT_FALSE(at(part)->GetContainerActive()) << part;
        }
        // No other cell of the reel shows a wild of its own.
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(cells.size()); ++i) {
            const auto offset = i - start;
            if (offset == c.middle || std::find(c.parts.begin(), c.parts.end(), offset) != c.parts.end()) continue;
            EXPECT_NE(cells[static_cast<std::size_t>(i)]->CurSymbolData->Id, Wild) << offset;
        }

        // The same window with the result's wild reel slides the picture over the reel.
        reports.shown.clear();
        script.push_back(Reply({1}, {0, c.stop, 0, 0, 0}, {0, 0, 0, 0, 0}));
        Land();
        const std::string slid = std::string(Machine::ShownSlide) + ": the wild of reel 2 " + c.slide + " to cover the reel";
        EXPECT_EQ(std::count(reports.shown.begin(), reports.shown.end(), slid), c.slide.empty() ? 0 : 1);
        EXPECT_EQ(dirivov->IsWildMoveData[1], !c.slide.empty());
        EXPECT_EQ(Shown(1), (std::vector<std::int32_t>{Wild, Wild, Wild}));
    }
}

// Between free spins, a wild still sliding holds the next spin until its slide has finished.
TEST_F(DirivovErozaTest, NoFreeSpinGoesOutWhileAWildStillSlides) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 1;
    for (int spin = 0; spin < 3; ++spin) script.push_back(Reply({}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}));
    BuildAndBet();
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 30.0f));
    ASSERT_TRUE(machine->SpinRecord()->IsFreeSpinning);
    dirivov->IsWildMoveData[1] = true;
    dirivov->IsWildMoveCompleted[1] = false;
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "StickyWildsGate"));
    dirivov->IsWildMoveCompleted[1] = true;
    EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 10.0f)) << "the slide's end lets the series spin";
}

TEST_F(DirivovErozaTest, ARetriggerInFreeSpinsShowsTheAddedPopUpBeforeTheBarCountsTheSpins) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 7;
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {12, 2, 12, 4, 12, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
        reply.free_spin_num = 5;
        reply.zindraInfoMsg = Record(100, {0, 0, 0, 0, 0});
    });
    BuildAndBet();
    Listen({Machine::SpinFreeAddStartTip, Machine::SpinFreeAddEndTip});
    // The first resumed free spin may go out while the machine is built, before the fixture listens.
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }, 60.0f));
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(Count(Machine::SpinFreeAddStartTip), 1);
    const auto left = spin.FreeSpinCount;
    EXPECT_EQ(left, 7) << "the 3 left, one of them played, and 5 more";
    EXPECT_EQ(spin.FreeSpinCountSum, 15) << "10 won so far and 5 more";
    const long long at = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") == 1; }, 10.0f));
    // 1 s, 3 s shown, 0.4 s closing and two frames.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - at), 4.4 * 45.0 + 2.0, 3.0);
    EXPECT_EQ(Count(Machine::SpinFreeAddEndTip), 1);
    EXPECT_EQ(spin.FreeSpinCount, left);
    const auto shown = std::find(reports.shown.begin(), reports.shown.end(),
                                 std::string(FreeSpinLayer_Add::ShownAt) + ": 5 free spins added");
    EXPECT_NE(shown, reports.shown.end()) << "the added pop-up showed the added count";
}

}  // namespace
