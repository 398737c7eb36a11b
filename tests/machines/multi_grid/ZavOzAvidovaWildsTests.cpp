// ZavOzAvidova's grids at 45 frames per second with scripted replies on its own definition: the wild feature runs
// when several grids play or when one grid's record names the clover wild first; its clovers come in by the
// shower their count picks, each flying across, dipping under the reels and settling on its cell; six or more wait
// for the clover's reveal after every grid has stopped, which the spin's end and the grid's result (a lone grid's
// free-spin start with it) wait for; and a definition with reel intrusion themes the reels from the grid's record.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "machines/multi_grid/SlotMachineController_ZavOzAvidova.h"
#include "machines/multi_grid/SlotMachineController_ZavOzAvidova_S.h"
#include "platform/engine/ui/Image.h"
#include "slotdef/multi_grid/Rules_ZavOzAvidova.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/MultiGridTestSupport.h"

namespace {

using Machine = SlotMachineController_ZavOzAvidova;
using Grid = SlotMachineController_ZavOzAvidova_S;
constexpr std::int32_t Clover = slotdef::Rules_ZavOzAvidova::CloverWild;

std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Record(std::int32_t first, std::vector<std::int32_t> reels = {}) {
    auto record = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    record->first_theme = first;
    record->first_theme_reels = std::move(reels);
    return record;
}

// A losing window (cells top row first: cell k on reel k mod 5, row 2 - k div 5 from the bottom) with the clover
// wild at each of `clovers`.
std::vector<std::int32_t> Window(const std::vector<int>& clovers) {
    std::vector<std::int32_t> cells = {1, 2, 3, 4, 5, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
    for (const int cell : clovers) cells[static_cast<std::size_t>(cell)] = Clover;
    return cells;
}

class ZavOzAvidovaWildsTest : public classictest::ClassicMachineTest {
protected:
    Machine* Host(std::shared_ptr<ProtoMessage::RudevIntusionResultResp> record,
                  const std::function<void(std::string&)>& edit = {}) {
        room->rudev_intrusion_result_list = {std::move(record)};
        auto* host = BuildClassic<Machine>(59, edit);
        Listen({"SpinEnd"});
        return host;
    }
    Grid& First(Machine& host) const { return *static_cast<Grid*>(host.Grid(0)); }
    // One grid's spin on `window`; steps frame by frame (each frame `each` sees) until the spin ends, at most 30 s.
    // `freeSpins` is what the reply awards.
    void Play(Machine& host, const std::vector<std::int32_t>& window, const std::function<void(int frame)>& each = {},
              std::int32_t freeSpins = 0) {
        Dispatcher::Dispatch("Spin");
        slottest::MachineFixture::Frames(1);
        auto stored = StoredSpinReply(window);
        stored->SpinResp_N->free_spin_num = freeSpins;
        ClientBase::Svr_SpinEventData_N = stored;
        Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        const int ended = Count("SpinEnd");
        for (int frame = 0; frame < 45 * 30 && Count("SpinEnd") == ended; ++frame) {
            slottest::MachineFixture::Frames(1);
            if (each) each(frame);
        }
        ASSERT_GT(Count("SpinEnd"), ended) << "the spin ends";
    }
    int FrameOf(const std::string& line) const {
        const auto at = std::find(lines.shown.begin(), lines.shown.end(), line);
        return at == lines.shown.end() ? -1 : static_cast<int>(at - lines.shown.begin());
    }
    slottest::ShownLines lines;
};

}  // namespace

TEST_F(ZavOzAvidovaWildsTest, OneGridRunsTheWildFeatureOnlyWhenItsRecordNamesTheCloverFirst) {
    struct Case {
        const char* sentence;
        std::shared_ptr<ProtoMessage::RudevIntusionResultResp> record;
        bool feature;
    };
    const Case cases[] = {
        {"the clover first", Record(Clover, {0, 2}), true},
        {"another first theme", Record(9, {1}), false},
        {"no theme", Record(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        auto* host = Host(c.record);
        lines.shown.clear();
        Play(*host, Window({0, 7}));
        const Grid& grid = First(*host);
        EXPECT_EQ(grid.WildFeature(), c.feature);
        EXPECT_EQ(std::count(lines.shown.begin(), lines.shown.end(), "ZavOzAvidovaWilds: grid 1: 2 clovers fly in"), c.feature ? 1 : 0);
        EXPECT_EQ(grid.Flights().size(), c.feature ? 2u : 0u);
        TearDown();
        SetUp();
    }
}

TEST_F(ZavOzAvidovaWildsTest, EachCloverFliesAcrossDipsUnderTheReelsAndSettlesOnItsCell) {
    auto* host = Host(Record(Clover, {0, 1, 2, 3}));
    Grid& grid = First(*host);
    // Four clovers come in by the quick shower: on reels 1 to 4 of the top row.
    std::vector<float> lowest(4, std::numeric_limits<float>::max());
    float dimmed = 0.0f;
    bool started = false;
    Play(*host, Window({0, 1, 2, 3}), [&](int) {
        const auto& flights = grid.Flights();
        if (grid.Dimming != nullptr) dimmed = std::max(dimmed, grid.Dimming->color.a);
        for (std::size_t i = 0; i < flights.size() && i < lowest.size(); ++i) {
            if (!flights[i]->activeSelf()) continue;
            started = true;
            lowest[i] = std::min(lowest[i], flights[i]->transform()->localPosition().y);
        }
    });
    EXPECT_TRUE(started);
    EXPECT_EQ(grid.Entry(), WildShower::Entry::Quick);
    EXPECT_GE(FrameOf("ZavOzAvidovaWilds: grid 1: the quick gold shower"), 0);
    EXPECT_NEAR(dimmed, Grid::DimmingAlpha, 1e-3f) << "under the dimming image";
    const float h = grid.SymbolHeight();
    const auto cells = grid.CloverCells();
    ASSERT_EQ(cells.size(), 4u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto [reel, row] = cells[i];
        const engine::Vector2 origin = grid.CurSlotReelPosList.at(reel);
        const engine::Vector3 at = grid.Flights()[i]->transform()->localPosition();
        EXPECT_NEAR(at.x, origin.x, 0.5f) << "clover " << i << " on its reel";
        EXPECT_NEAR(at.y, origin.y + h * static_cast<float>(row), 0.5f) << "clover " << i << " on its row";
        // The dip: under the reel's bottom row, at most half a row (the frame that ends it has begun the settle).
        EXPECT_LT(lowest[i], origin.y) << "clover " << i << " dips under the reels";
        EXPECT_GE(lowest[i], origin.y - 0.5f * h - 0.5f) << "clover " << i << " dips half a row at most";
    }
}

TEST_F(ZavOzAvidovaWildsTest, SevenCloversWaitForTheRevealAfterTheStopAndTheSpinEndsAfterIt) {
    auto* host = Host(Record(Clover, {0, 1, 2, 3, 4}));
    Grid& grid = First(*host);
    int stopped = -1, burst = -1, shown = -1, ended = -1;
    const int before = Count("SpinEnd");
    bool hiddenWhileWaiting = true;
    Play(*host, Window({0, 1, 2, 3, 4, 5, 6}), [&](int frame) {
        if (stopped < 0 && grid.IsReelStopComplete) stopped = frame;
        if (burst < 0 && FrameOf("ZavOzAvidovaWilds: grid 1: the clover bursts to the centre") >= 0) burst = frame;
        if (shown < 0 && FrameOf("ZavOzAvidovaWilds: grid 1: 7 clovers show on their cells") >= 0) shown = frame;
        if (ended < 0 && Count("SpinEnd") > before) ended = frame;
        if (shown < 0) {
            for (const auto* flight : grid.Flights()) hiddenWhileWaiting = hiddenWhileWaiting && !flight->activeSelf();
        }
    });
    EXPECT_EQ(grid.Entry(), WildShower::Entry::Clover);
    EXPECT_TRUE(hiddenWhileWaiting) << "the clovers stay out of view until the reveal";
    ASSERT_GE(stopped, 0);
    ASSERT_GE(burst, 0);
    EXPECT_GE(burst, stopped) << "the reveal starts once the reels have stopped";
    EXPECT_NEAR(shown - burst, 45, 2) << "the clovers show a second after the burst";
    EXPECT_NEAR(ended - burst, static_cast<int>((Grid::RevealShowSeconds + Grid::RevealHoldSeconds + Grid::RevealEndSeconds) * 45.0f), 3)
        << "the spin ends once the reveal is over";
    for (const auto* flight : grid.Flights()) EXPECT_TRUE(flight->activeSelf());
    EXPECT_FALSE(grid.RevealPending());
}

TEST_F(ZavOzAvidovaWildsTest, FreeSpinsWonWithManyCloversStartOnceTheRevealHasEndedTheSpin) {
    // One grid alone shows its own free-spin start; six clovers wait for the reveal after the stop.
    auto* host = Host(Record(Clover, {0, 1, 2, 3, 4}));
    Listen({"SpinFreeStart"});
    Grid& grid = First(*host);
    bool presentedWhileWaiting = false, freeWhileWaiting = false;
    Play(
        *host, Window({0, 2, 5, 7, 8, 12}),
        [&](int) {
            if (!grid.RevealPending()) return;
            presentedWhileWaiting = presentedWhileWaiting || grid.IsTopGameOverEffect;
            freeWhileWaiting = freeWhileWaiting || host->SpinEventDataN->IsFreeSpin || Count("SpinFreeStart") > 0;
        },
        8);
    EXPECT_EQ(grid.Entry(), WildShower::Entry::Clover);
    EXPECT_FALSE(presentedWhileWaiting) << "the grid's result waits for the reveal";
    EXPECT_FALSE(freeWhileWaiting) << "the free spins wait for the reveal";
    EXPECT_FALSE(host->SpinEventDataN->IsFreeSpin) << "the spin ends as the base spin it was";
    slottest::MachineFixture::Frames(45 * 6);
    EXPECT_EQ(Count("SpinEnd"), 1);
    ASSERT_EQ(Count("SpinFreeStart"), 1);
    const auto end = std::find(events.begin(), events.end(), "SpinEnd");
    const auto start = std::find(events.begin(), events.end(), "SpinFreeStart");
    EXPECT_LT(end, start) << "the free spins start after the spin has ended";
    EXPECT_TRUE(host->SpinEventDataN->IsFreeSpin);
}

TEST_F(ZavOzAvidovaWildsTest, AnIntrusionRecordThemesTheReelsItNamesAtTheStop) {
    // The definition with reel intrusion: no spin-time runs, and every cell of a named reel above its window takes
    // the theme at the stop.
    const auto intrusion = [](std::string& text) {
        std::string rates;
        for (int reel = 0; reel < 5; ++reel)
            rates += "<ReelIntrude SpinIntrudeRate=\"0\" SpinIntrudeMin=\"1\" SpinIntrudeMax=\"1\" SpinIntrudeCount=\"0\" "
                     "SpinIntrudeExRate=\"0\" StopUnIntrudeCount=\"0\" StopIntrudeCount=\"9\" StopIntrudeExRate=\"1\" />";
        text.insert(text.find("<RewardsData"), "<ReelsIntrude Enable=\"true\">" + rates + "</ReelsIntrude>");
    };
    auto* host = Host(Record(9, {1, 3}), intrusion);
    Grid& grid = First(*host);
    ASSERT_TRUE(grid.Intrusion.IsReelIntrudeEnable);
    bool checked = false;
    Play(*host, Window({}), [&](int) {
        if (checked || grid.CurReelStopIndex < 1) return;
        checked = true;
        for (std::int32_t reel = 0; reel < 5; ++reel) {
            const auto& record = grid.Intrusion.CurReelIntrudeDataDic[reel];
            EXPECT_EQ(record.IntrudeTheme, 9) << "reel " << reel;
            EXPECT_EQ(record.IsIntrude_Stop, reel == 1 || reel == 3) << "reel " << reel;
        }
        // Reel 2's cells above its window show the theme once reel 1 has begun to stop.
        int above = 0, themed = 0;
        const float top = grid.CurSlotReelPosList.at(1).y + grid.SymbolHeight() * 3.0f;
        for (const auto& cell : grid.CurReelSymbolListDic[1]) {
            if (!cell || !cell->CurSymbolData || cell->transform()->localPosition().y < top) continue;
            ++above;
            themed += cell->CurSymbolData->Id == 9;
        }
        EXPECT_GT(above, 0);
        EXPECT_EQ(themed, above);
    });
    EXPECT_TRUE(checked);
    EXPECT_GE(FrameOf("ReelIntrusion: HARP on reels 2 and 4"), 0);
}
