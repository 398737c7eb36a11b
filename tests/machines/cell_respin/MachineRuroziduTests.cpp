// Machine 79, Rurozidu, on the client: the chips each bet keeps (the room reply's records, a landed reply's record
// of its bet replacing its own) and the grid's picture of them; the collection pays the special chip the ordinary
// chips' sum; a scripted series collects its chips once the last re-spin has landed and only then shows the big win,
// with the total paid.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/cell_respin/RuroziduEffects.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_S.h"
#include "machines/kit/hold/HoldCollection.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"

namespace {

using Rurozidu = SlotMachineController_Rurozidu_S;
using Rules = slotdef::Rules_Rurozidu;
using Cells = std::vector<std::int32_t>;
using Host = SlotMachineController_Rurozidu;

std::shared_ptr<Rurozidu::Record> RecordOf(std::int32_t bet, Cells cells) {
    auto record = std::make_shared<Rurozidu::Record>();
    record->bet = bet;
    record->reelSticky = std::move(cells);
    return record;
}

TEST(RuroziduKeptChips, ABetsRecordReadsItsCellsInTheGridAndAReplyReplacesOnlyItsBets) {
    Rurozidu::Records records = {RecordOf(100, {19, 3, 3, 25, -1}), RecordOf(200, {7}), RecordOf(100, {0})};
    // The first record of the bet, its cells in the grid once each, ascending.
    EXPECT_EQ(Rurozidu::KeptOf(records, 100), (Cells{3, 19}));
    EXPECT_EQ(Rurozidu::KeptOf(records, 300), Cells{});
    Rurozidu::TakeReplyRecord(records, 200, *RecordOf(999, {12, 2}));
    EXPECT_EQ(Rurozidu::KeptOf(records, 200), (Cells{2, 12})) << "the reply's own bet is not read";
    EXPECT_EQ(Rurozidu::KeptOf(records, 100), (Cells{3, 19}));
    Rurozidu::TakeReplyRecord(records, 300, *RecordOf(300, {}));
    EXPECT_EQ(records.size(), 4u) << "a bet without a record gets one";
    EXPECT_EQ(Rurozidu::Picture({}), "...../...../...../.....");
    EXPECT_EQ(Rurozidu::Picture({0, 4, 12, 19}), "o...o/...../..o../....o");
}

HoldCollection::Visit VisitOf(std::int32_t id, std::int64_t added) {
    HoldCollection::Visit visit;
    visit.At.SymbolId = id;
    visit.HasRecord = true;
    visit.Added = added;
    return visit;
}

TEST(RuroziduAbsorption, TheSpecialChipPaysTheOrdinaryChipsSumAndTheTotalsFollow) {
    struct Case {
        std::vector<HoldCollection::Visit> visits;
        std::vector<std::int64_t> totals;
    };
    const std::vector<Case> cases = {
        // No special chip: the plain tally.
        {{VisitOf(15, 50), VisitOf(20, 300)}, {50, 350}},
        // The special chip alone absorbs nothing.
        {{VisitOf(Rules::SpecialChip, 0)}, {0}},
        // Wherever it is visited it pays the sum of all the ordinary chips.
        {{VisitOf(16, 100), VisitOf(Rules::SpecialChip, 0), VisitOf(18, 200), VisitOf(20, 300), VisitOf(21, 400)},
         {100, 1100, 1300, 1600, 2000}},
    };
    for (const auto& c : cases) {
        HoldCollection::Tally plain;
        plain.Visits = c.visits;
        const auto tally = HoldCollection::Absorbing(plain, Rules::SpecialChip, &Rules::Absorbed);
        std::vector<std::int64_t> totals;
        for (const auto& visit : tally.Visits) totals.push_back(visit.Total);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(tally.Total, c.totals.back());
    }
}

// A window (cells top row first) of plain symbols with `chips` (cell, id) on it.
std::vector<std::int32_t> Window(const std::vector<std::pair<int, std::int32_t>>& chips) {
    std::vector<std::int32_t> cells = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
    for (const auto& [cell, id] : chips) cells[static_cast<std::size_t>(cell)] = id;
    return cells;
}

class MachineRuroziduSeriesTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        holdtest::AnswerReSpinCountChanges(this);
    }
    slottest::ShownLines lines;
};

// Six chips with the special chip open three re-spins that land nothing; the last one's reply pays the series with
// a big win. Its chips are collected once it has landed, before it ends, and the big win follows the collection's
// last total with that total as its amount; the series then ends on the base grid with the total paid, nothing
// waiting on anything.
TEST_F(MachineRuroziduSeriesTest, TheBigWinOfTheLastReSpinShowsAfterTheCollectionWithTheTotalPaid) {
    auto* host = BuildClassic<SlotMachineController_Rurozidu>(Rules::Code);
    ASSERT_TRUE(host->GridsBuilt());
    SlotMachineController_Rurozidu_Cells* cells = host->CellGrid();
    const auto window = Window({{0, 15}, {1, 16}, {7, Rules::SpecialChip}, {12, 17}, {18, 15}, {19, 20}});
    std::int64_t total = 0;
    const auto reply = [&](int left, bool last) {
        script.push_back([&, left, last](ProtoMessage::SpinResp& r) {
            r.element = window;
            r.re_spin_num = left;
            if (!last) return;
            // The chips' coins at the bet, the special chip paying their sum besides.
            std::vector<std::int64_t> coins;
            for (const auto& cell : cells->HeldCells())
                if (cell.SymbolId != Rules::SpecialChip)
                    coins.push_back(cells->Chips.Value(*cells->Chips.ChipSymbolData_Id(cell.SymbolId), 25));
            for (const std::int64_t c : coins) total += c;
            total += Rules::Absorbed(coins);
            r.win_sum = total;
            r.big_win = 1;
        });
    };
    reply(3, false);  // the trigger
    reply(2, false);
    reply(1, false);
    reply(0, true);
    std::vector<std::string> shownAtBigWin, shownAtEnd;
    Dispatcher::Register("SpinEnd", Dispatcher::DispatchEventHandler(this, "watch:SpinEnd", [&](std::shared_ptr<IEventData>) {
                             shownAtEnd = lines.shown;
                             return nullptr;
                         }));
    std::int64_t bigWinAmount = -1;
    bool collectingAtBigWin = true;
    Dispatcher::Register("BigWinEffect", Dispatcher::DispatchEventHandler(
                                             this, "watch:BigWinEffect", [&](std::shared_ptr<IEventData>) {
                                                 shownAtBigWin = lines.shown;
                                                 bigWinAmount = host->SpinRecord()->BigWinAmount;
                                                 collectingAtBigWin = host->CollectingSeries();
                                                 return nullptr;
                                             }));
    Land();
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Host::ReSpinGrid; }, 20.0f));
    const int paidBefore = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Host::BaseGrid && !host->SpinRecord()->IsReSpin; },
                          90.0f))
        << "the series ends: " << Count("SpinStart") << " spins, collecting " << host->CollectingSeries()
        << ", big win shown " << Count("BigWinEffect");
    EXPECT_EQ(Count("SpinStart"), 4) << "the trigger and three re-spins";
    ASSERT_GT(total, 0);
    std::vector<std::string> totals;
    for (const auto& line : lines.shown)
        if (line.rfind("RuroziduCollection: ", 0) == 0) totals.push_back(line);
    ASSERT_EQ(totals.size(), 6u) << "one total a chip";
    const std::string paid = "RuroziduCollection: total " + CellRespinGrid::Panels::FormatAmount(total);
    EXPECT_EQ(totals.back(), paid) << "the total shown is the total paid";
    ASSERT_EQ(Count("BigWinEffect"), 1);
    EXPECT_FALSE(collectingAtBigWin);
    ASSERT_FALSE(shownAtBigWin.empty());
    EXPECT_EQ(std::count(shownAtBigWin.begin(), shownAtBigWin.end(), paid), 1) << "the big win follows the collection";
    EXPECT_EQ(bigWinAmount, total) << "its amount is the total paid";
    EXPECT_EQ(std::count(shownAtEnd.begin(), shownAtEnd.end(), paid), 1)
        << "the last re-spin ends (the bar counting its win) once its chips are collected";
    EXPECT_GE(scene.FrameOf("bigwin"), 0) << "the pop-up shows";
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paidBefore + 1) << "the series' total is paid at its end";
    EXPECT_EQ(cells->HeldCount(), 0);
}

// A base spin that opens re-spins and wins eight free spins: the re-spins play first (each starting a spin of its
// own, which clears the spin record's award) and the eight free spins start once they are over, all to play; a
// "Spin" tapped while their start shows plays none of them.
TEST_F(MachineRuroziduSeriesTest, FreeSpinsWonByABaseSpinThatOpensReSpinsStartAfterThemWithTheirCount) {
    scene.startShows = true;
    auto* host = BuildClassic<SlotMachineController_Rurozidu>(Rules::Code);
    ASSERT_TRUE(host->GridsBuilt());
    const auto window = Window({{0, 15}, {1, 16}, {7, 17}, {12, 17}, {18, 15}, {19, 20}});
    for (const int left : {3, 2, 1, 0}) {
        script.push_back([&, left](ProtoMessage::SpinResp& r) {
            r.element = window;
            r.re_spin_num = left;
            if (left == 3) r.free_spin_num = 8;
        });
    }
    Land();
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Host::ReSpinGrid; }, 20.0f));
    EXPECT_EQ(host->FreeSpinsWonShown(), 8) << "the trigger's award";
    ASSERT_TRUE(StepUntil([&] { return scene.FrameOf("free:start") >= 0; }, 90.0f)) << Count("SpinStart") << " spins";
    Dispatcher::Dispatch("Spin");
    slottest::MachineFixture::Frames(45);
    EXPECT_EQ(Count("SpinStart"), 4) << "the tap while the start shows plays nothing";
    Dispatcher::Dispatch("SpinFreeStartEndTip");
    ASSERT_TRUE(StepUntil([&] { return host->SpinRecord()->IsFreeSpinning; }, 5.0f))
        << "the free spins start: " << Count("SpinStart") << " spins, " << Count("SpinFreeStart") << " starts";
    EXPECT_EQ(Count("SpinStart"), 4) << "the trigger and three re-spins before the free spins";
    EXPECT_EQ(Count("SpinFreeStart"), 1);
    EXPECT_EQ(host->SpinRecord()->FreeSpinCountSum, 8);
    EXPECT_EQ(host->SpinRecord()->FreeSpinCount, 8) << "none played yet";
    EXPECT_EQ(host->FreeSpinsAfterReSpins(), 0);
}

// What the screen shows, each line with the frame it showed in.
class TimedLines : public engine::IScreenListener {
public:
    TimedLines() { engine::ScreenListener::Install(this); }
    ~TimedLines() override { engine::ScreenListener::Uninstall(this); }
    TimedLines(const TimedLines&) = delete;
    TimedLines& operator=(const TimedLines&) = delete;
    void Shown(std::string_view where, std::string_view text) override {
        lines.emplace_back(engine::Time::frameCount(), std::string(where) + ": " + std::string(text));
    }
    // The frames of the lines that start with `prefix` and hold `part`.
    std::vector<long long> FramesOf(const std::string& prefix, const std::string& part = {}) const {
        std::vector<long long> frames;
        for (const auto& [frame, line] : lines)
            if (line.rfind(prefix, 0) == 0 && line.find(part) != std::string::npos) frames.push_back(frame);
        return frames;
    }
    std::vector<std::pair<long long, std::string>> lines;
};

// The last re-spin's three chips are collected after the collection's first second: each chip's collect effect
// starts 1.5 s after the last one's and its value counts 0.2 s after it starts, so the totals show about 1.2, 2.7
// and 4.2 s after the amount panel shows, each chip's number shrinking away as it counts.
TEST_F(MachineRuroziduSeriesTest, TheLastReSpinsChipsAreCollectedOneEveryOneAndAHalfSeconds) {
    auto* host = BuildClassic<SlotMachineController_Rurozidu>(Rules::Code);
    ASSERT_TRUE(host->GridsBuilt());
    SlotMachineController_Rurozidu_Cells* cells = host->CellGrid();
    const auto window = Window({{0, 15}, {7, 16}, {19, 17}});
    for (const int left : {3, 2, 1, 0})
        script.push_back([&, left](ProtoMessage::SpinResp& r) {
            r.element = window;
            r.re_spin_num = left;
        });
    TimedLines timed;
    long long shownAt = -1;
    std::vector<float> labelScales;
    auto* watch = engine::GameObject::Create("Watch")->AddComponent<slottest::EachFrame>();
    watch->Run = [&] {
        if (shownAt < 0 && host->ReSpinPanels().AmountShown()) shownAt = engine::Time::frameCount();
    };
    Land();
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Host::ReSpinGrid; }, 20.0f));
    ASSERT_TRUE(StepUntil([&] { return !timed.FramesOf("RuroziduCollection: ").empty(); }, 60.0f));
    // Each held chip's number once the collection has counted it.
    const auto labels = [&] {
        std::vector<const engine::Transform*> found;
        for (const auto& cell : cells->HeldCells()) {
            const SymbolController* copy = cells->HeldCopy(cell.Reel, cell.Row);
            if (copy == nullptr || !copy->SymbolIconRect) continue;
            const engine::Transform* icon = copy->SymbolIconRect->transform();
            for (int c = 0; c < icon->childCount(); ++c)
                if (icon->GetChild(c)->gameObject()->name() == SlotMachineController_Rurozidu_Cells::LabelName)
                    found.push_back(icon->GetChild(c));
        }
        return found;
    };
    ASSERT_EQ(labels().size(), 3u);
    // A number shrinks away in 0.3 s.
    slottest::MachineFixture::Frames(15);
    for (const engine::Transform* label : labels()) labelScales.push_back(label->localScale().x);
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Host::BaseGrid; }, 30.0f));
    watch->Run = nullptr;

    ASSERT_GE(shownAt, 0) << "the amount panel shows";
    const auto seconds = [&](const std::vector<long long>& frames) {
        std::vector<double> at;
        for (const long long frame : frames) at.push_back(static_cast<double>(frame - shownAt) / 45.0);
        return at;
    };
    const std::vector<double> visits = seconds(timed.FramesOf("RuroziduEffects: ", " is collected"));
    const std::vector<double> totals = seconds(timed.FramesOf("RuroziduCollection: "));
    const std::vector<double> wantVisits = {1.0, 2.5, 4.0}, wantTotals = {1.2, 2.7, 4.2};
    ASSERT_EQ(visits.size(), wantVisits.size());
    ASSERT_EQ(totals.size(), wantTotals.size());
    for (std::size_t i = 0; i < wantTotals.size(); ++i) {
        EXPECT_NEAR(visits[i], wantVisits[i], 1.0 / 45.0 + 1e-6) << "chip " << i + 1 << "'s collect effect";
        EXPECT_NEAR(totals[i], wantTotals[i], 1.0 / 45.0 + 1e-6) << "chip " << i + 1 << "'s total";
    }
    // The first chip's number has shrunk away once counted; the others' not yet.
    ASSERT_EQ(labelScales.size(), 3u);
    EXPECT_EQ(std::count(labelScales.begin(), labelScales.end(), 0.0f), 1) << ::testing::PrintToString(labelScales);
}

// A scatter the reels land under a kept chip combines with it as it lands, and with the scatter pay's step the
// scatter's combine plays there in place of its highlight; a scatter without a kept chip is lit as usual.
TEST_F(MachineRuroziduSeriesTest, AScatterUnderAKeptChipCombinesWithItAsItLandsAndAsTheScattersPay) {
    slottest::ShippedManifest shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(Rules::Code));
    // Bet 25 keeps the chip of cell 7, which rises to cell 2 (reel 3, top row) as the spin starts.
    room->ruroziduInfoMsg = {RecordOf(25, {7})};
    auto* host = BuildClassic<SlotMachineController_Rurozidu>(Rules::Code);
    ASSERT_TRUE(host->GridsBuilt());
    auto* base = dynamic_cast<Rurozidu*>(host->GridAt(Host::BaseGrid));
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->KeptShown(), Cells{7});
    script.push_back([&](ProtoMessage::SpinResp& r) {
        r.element = Window({{2, Rules::ScatterSymbol}, {10, Rules::ScatterSymbol}, {19, Rules::ScatterSymbol}});
        r.ruroziduInfoMsg = RecordOf(25, {2});
    });
    const auto combined = [&](const std::string& part) {
        return std::count_if(lines.shown.begin(), lines.shown.end(), [&](const std::string& line) {
            return line.rfind("RuroziduEffects: ", 0) == 0 && line.find(part) != std::string::npos;
        });
    };
    Land();
    EXPECT_EQ(base->KeptShown(), Cells{2});
    EXPECT_EQ(combined("a scatter combines with the kept chip at reel 3 row 1"), 1);
    ASSERT_TRUE(StepUntil([&] { return combined(" pays with it") > 0; }, 20.0f))
        << ::testing::PrintToString(lines.shown);
    EXPECT_EQ(combined("the scatter under the kept chip at reel 3 row 1 pays with it"), 1);
    // Reel 3's top cell plays the scatter's combine; the other two scatters are lit.
    const auto scatterAt = [&](std::int32_t reel, std::int32_t row) {
        return base->Grid().CurReelSymbolResultScaterListDic[reel][static_cast<std::size_t>(row)].get();
    };
    SymbolController* under = scatterAt(2, 3);
    ASSERT_NE(under, nullptr);
    const std::string playing = slottest::EffectPlayingOn(under->gameObject());
    EXPECT_EQ(playing.rfind(std::string(RuroziduEffects::ScatterCombine) + " ", 0), 0u)
        << "the combine plays on the cell under the kept chip: " << playing;
    for (const auto& [reel, row] : {std::pair{0, 1}, std::pair{4, 0}}) {
        SymbolController* lit = scatterAt(reel, row);
        ASSERT_NE(lit, nullptr);
        EXPECT_TRUE(lit->IsLineRewardEffect) << "reel " << reel + 1;
    }
}

}  // namespace
