// ZavOzAvidova's grids at 45 frames per second with scripted replies on its own definition: the wild feature runs
// when several grids play or when one grid's record names the clover wild first; its clovers come in by the
// shower their count picks, each flying across, dipping under the reels and settling on its cell; six or more wait
// for the clover's reveal after every grid has stopped, which the spin's end and the grid's result (a lone grid's
// free-spin start with it) wait for, with the clover burst of the bundle, its marker's look and its sound; every clover
// lights its win effect as the shower says; and the shipped definition's reel intrusion themes the reels from the
// grid's record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "machines/multi_grid/SlotMachineController_ZavOzAvidova.h"
#include "machines/multi_grid/SlotMachineController_ZavOzAvidova_S.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "slotdef/multi_grid/Rules_ZavOzAvidova.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/MultiGridTestSupport.h"

namespace {

using Machine = SlotMachineController_ZavOzAvidova;
using Grid = SlotMachineController_ZavOzAvidova_S;
constexpr std::int32_t Clover = slotdef::Rules_ZavOzAvidova::CloverWild;

std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Record(std::int32_t first,
                                                              std::vector<std::int32_t> reels = {}) {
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
    Grid& First(Machine& host) const { return *static_cast<Grid*>(host.GridAt(0)); }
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
        EXPECT_EQ(std::count(lines.shown.begin(), lines.shown.end(), "ZavOzAvidovaWilds: grid 1: 2 clovers fly in"),
                  c.feature ? 1 : 0);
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
    const float h = grid.Grid().SymbolHeight();
    const auto cells = grid.CloverCells();
    ASSERT_EQ(cells.size(), 4u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto [reel, row] = cells[i];
        const engine::Vector2 origin = grid.Grid().CurSlotReelPosList.at(reel);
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
        if (stopped < 0 && grid.Grid().IsReelStopComplete) stopped = frame;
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
    EXPECT_NEAR(ended - burst,
                static_cast<int>((Grid::RevealShowSeconds + Grid::RevealHoldSeconds + Grid::RevealEndSeconds) * 45.0f),
                3)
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
            presentedWhileWaiting = presentedWhileWaiting || grid.Presenting();
            freeWhileWaiting = freeWhileWaiting || host->SpinRecord()->IsFreeSpin || Count("SpinFreeStart") > 0;
        },
        8);
    EXPECT_EQ(grid.Entry(), WildShower::Entry::Clover);
    EXPECT_FALSE(presentedWhileWaiting) << "the grid's result waits for the reveal";
    EXPECT_FALSE(freeWhileWaiting) << "the free spins wait for the reveal";
    EXPECT_FALSE(host->SpinRecord()->IsFreeSpin) << "the spin ends as the base spin it was";
    slottest::MachineFixture::Frames(45 * 6);
    EXPECT_EQ(Count("SpinEnd"), 1);
    ASSERT_EQ(Count("SpinFreeStart"), 1);
    const auto end = std::find(events.begin(), events.end(), "SpinEnd");
    const auto start = std::find(events.begin(), events.end(), "SpinFreeStart");
    EXPECT_LT(end, start) << "the free spins start after the spin has ended";
    EXPECT_TRUE(host->SpinRecord()->IsFreeSpin);
}

TEST_F(ZavOzAvidovaWildsTest, AnIntrusionRecordThemesTheReelsItNamesAtTheStop) {
    // The definition with reel intrusion: no spin-time runs, and every cell of a named reel above its window takes
    // the theme at the stop.
    const auto intrusion = [](std::string& text) {
        std::string rates;
        for (int reel = 0; reel < 5; ++reel)
            rates +=
                "<ReelIntrude SpinIntrudeRate=\"0\" SpinIntrudeMin=\"1\" SpinIntrudeMax=\"1\" SpinIntrudeCount=\"0\" "
                "SpinIntrudeExRate=\"0\" StopUnIntrudeCount=\"0\" StopIntrudeCount=\"9\" StopIntrudeExRate=\"1\" />";
        const auto from = text.find("<ReelsIntrude");
        const auto to = text.find("</ReelsIntrude>") + std::string("</ReelsIntrude>").size();
        text.replace(from, to - from, "<ReelsIntrude Enable=\"true\">" + rates + "</ReelsIntrude>");
    };
    auto* host = Host(Record(9, {1, 3}), intrusion);
    Grid& grid = First(*host);
    ASSERT_TRUE(grid.Intrusion.IsReelIntrudeEnable);
    bool checked = false;
    Play(*host, Window({}), [&](int) {
        if (checked || grid.Grid().CurReelStopIndex < 1) return;
        checked = true;
        for (std::int32_t reel = 0; reel < 5; ++reel) {
            const auto& record = grid.Intrusion.CurReelIntrudeDataDic[reel];
            EXPECT_EQ(record.IntrudeTheme, 9) << "reel " << reel;
            EXPECT_EQ(record.IsIntrude_Stop, reel == 1 || reel == 3) << "reel " << reel;
        }
        // Reel 2's cells above its window show the theme once reel 1 has begun to stop.
        int above = 0, themed = 0;
        const float top = grid.Grid().CurSlotReelPosList.at(1).y + grid.Grid().SymbolHeight() * 3.0f;
        for (const auto& cell : grid.Grid().CurReelSymbolListDic[1]) {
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

TEST_F(ZavOzAvidovaWildsTest, TheShippedDefinitionThemesTheReelsFromTheGridsRecord) {
    // The clover wild first (as the server names it) hands every reel the second theme, which drops at the stop on
    // its own reels and on a coin flip on the clover's; another first theme is every reel's and drops on its reels.
    struct Case {
        const char* sentence;
        std::shared_ptr<ProtoMessage::RudevIntusionResultResp> record;
        std::int32_t theme;
        std::vector<int> stops;  // per reel: 1 drops, 0 does not, -1 a coin flip
        const char* line;
    };
    const auto withSecond = [](std::shared_ptr<ProtoMessage::RudevIntusionResultResp> record, std::int32_t second,
                               std::vector<std::int32_t> reels) {
        record->second_theme = second;
        record->second_theme_reels = std::move(reels);
        return record;
    };
    const Case cases[] = {
        {"the clover on reels 2 and 4, the harp on reel 3",
         withSecond(Record(Clover, {1, 3}), 9, {2}),
         9,
         {0, -1, 1, -1, 0},
         "ReelIntrusion: CLOVERWILD on reels 2 and 4, HARP on reel 3"},
        {"the clover on reel 1, the hat on reel 5",
         withSecond(Record(Clover, {0}), 8, {4}),
         8,
         {-1, 0, 0, 0, 1},
         "ReelIntrusion: CLOVERWILD on reel 1, HAT on reel 5"},
        {"the clover without a second theme",
         Record(Clover, {2}),
         0,
         {0, 0, -1, 0, 0},
         "ReelIntrusion: CLOVERWILD on reel 3"},
        {"the harp first", Record(9, {1}), 9, {0, 1, 0, 0, 0}, "ReelIntrusion: HARP on reel 2"},
        {"no theme", Record(0), 0, {0, 0, 0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        auto* host = Host(c.record);
        lines.shown.clear();
        Grid& grid = First(*host);
        ASSERT_TRUE(grid.Intrusion.IsReelIntrudeEnable) << "the shipped definition enables intrusion";
        Play(*host, Window({}));
        for (std::int32_t reel = 0; reel < 5; ++reel) {
            const auto& record = grid.Intrusion.CurReelIntrudeDataDic[reel];
            EXPECT_EQ(record.IntrudeTheme, c.theme) << "reel " << reel;
            const int stops = c.stops[static_cast<std::size_t>(reel)];
            if (stops >= 0) {
                EXPECT_EQ(record.IsIntrude_Stop, stops == 1) << "reel " << reel;
            }
        }
        const bool written = std::any_of(lines.shown.begin(), lines.shown.end(),
                                         [](const std::string& line) { return line.rfind("ReelIntrusion: ", 0) == 0; });
        EXPECT_EQ(written, c.line != nullptr);
        if (c.line != nullptr) {
            EXPECT_GE(FrameOf(c.line), 0) << c.line;
        }
        TearDown();
        SetUp();
    }
}

namespace {

// A cell's alpha: its group's when it has one, else its icon's.
float CellAlpha(const SymbolController* cell) {
    if (cell == nullptr) return 1.0f;
    if (cell->SymbolGroup) return cell->SymbolGroup->alpha();
    return cell->SymbolIcon ? cell->SymbolIcon->color.a : 1.0f;
}

// The animation a skeleton plays on its first track, "" without one.
std::string Playing(const engine::GameObject* object, const std::string& path = {}) {
    if (object == nullptr) return "";
    const engine::Transform* at = path.empty() ? object->transform() : object->transform()->Find(path);
    auto* graphic = at != nullptr ? at->gameObject()->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    const auto track = graphic != nullptr ? graphic->state().GetCurrent(0) : nullptr;
    return track ? track->animationName() : "";
}

}  // namespace

TEST_F(ZavOzAvidovaWildsTest, EachCloverLightsItsWinEffectAsItsShowerSetsItOff) {
    // The win effect (a blink, the clover wild having no effect of its own) begins 0.1 s after it is lit: in the
    // shuffled shower each clover lights after its delay (0, 0.8 and 1.6 s, dealt at random), in the quick one all
    // at once as the shower begins.
    struct Case {
        const char* sentence;
        std::vector<int> clovers;
        WildShower::Entry entry;
        std::vector<int> lit;  // frames from the shower's start to each blink, in order
    };
    const Case cases[] = {
        {"three clovers, shuffled", {0, 6, 12}, WildShower::Entry::Shuffled, {5, 41, 77}},
        {"three clovers, quick", {0, 6, 12}, WildShower::Entry::Quick, {}},
        {"five clovers, quick", {0, 1, 2, 3, 4}, WildShower::Entry::Quick, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // The seed whose draw picks the case's shower (three clovers: 64 % the shuffled one).
        bool played = false;
        for (std::uint64_t seed = 1; seed <= 20 && !played; ++seed) {
            engine::Random::InitState(seed);
            auto* host = Host(Record(Clover, {0, 1, 2, 3, 4}));
            Grid& grid = First(*host);
            int start = -1;
            std::vector<int> lit;
            Play(*host, Window(c.clovers), [&](int frame) {
                const auto& cells = grid.FlightCells();
                if (start < 0 && !grid.Flights().empty() && grid.Flights()[0]->activeSelf()) start = frame;
                if (start < 0) return;
                lit.resize(cells.size(), -1);
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    if (lit[i] < 0 && CellAlpha(cells[i]) < 0.5f) lit[i] = frame - start;
                }
            });
            if (grid.Entry() != c.entry) {
                TearDown();
                SetUp();
                continue;
            }
            played = true;
            ASSERT_EQ(grid.FlightCells().size(), c.clovers.size());
            for (const SymbolController* cell : grid.FlightCells()) {
                ASSERT_NE(cell, nullptr) << "each clover is a cell of the clover wild";
                EXPECT_EQ(cell->CurSymbolData->Id, Clover);
                EXPECT_TRUE(cell->IsLineRewardEffect);
                EXPECT_EQ(cell->SymbolEffectNameAnimationsSet, "animation");
            }
            std::sort(lit.begin(), lit.end());
            ASSERT_EQ(lit.size(), c.clovers.size());
            for (std::size_t i = 0; i < lit.size(); ++i) {
                if (c.lit.empty()) {
                    EXPECT_GE(lit[i], 3) << "clover " << i;
                    EXPECT_LE(lit[i], 7) << "clover " << i << " lights as the quick shower begins";
                } else {
                    EXPECT_NEAR(lit[i], c.lit[i], 2) << "clover " << i << " lights after its delay";
                }
            }
        }
        EXPECT_TRUE(played) << "a seed up to 20 picks the shower";
        TearDown();
        SetUp();
    }
}

TEST_F(ZavOzAvidovaWildsTest, TheRevealPlaysTheBundlesBurstItsMarkersLookAndItsSound) {
    // The shipped manifest's parts (the burst, the marker, its clover) and sound, one copy under each grid.
    slottest::ShippedManifest shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.Load(59));
    dress = [&shipped](engine::GameObject* object) { shipped.Dress(object); };
    slottest::ShippedSoundBundle sounds;
    sounds.clips = shipped.clips;
    sounds.text = slottest::ShippedDefinition(59);
    sounds.cell = bundle.cell;
    ServiceSlot<ISlotMachineBundle>::Install(&sounds);
    // Seven clovers on reels 2 to 4: the marker looks down left on reel 2's bottom row, down right on reel 4's,
    // to the middle elsewhere.
    auto* host = Host(Record(Clover, {1, 2, 3}));
    for (std::int32_t i = 0; i < Machine::GridCount; ++i) {
        const engine::GameObject* grid = host->GridAt(i)->gameObject();
        EXPECT_NE(grid->transform()->Find("CloverBurst/Center"), nullptr) << "grid " << i;
        EXPECT_NE(grid->transform()->Find("ZavevCloverEffect_1"), nullptr) << "grid " << i;
    }
    Grid& grid = First(*host);
    const engine::GameObject* marker = grid.Marker();
    const engine::GameObject* clover = grid.BurstClover();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(clover, nullptr);
    const engine::GameObject* burst = grid.gameObject()->transform()->Find("CloverBurst")->gameObject();
    std::string look;
    engine::Vector3 markedAt;
    int burstAt = -1, shownAt = -1, cloverGone = -1, arrived = -1;
    std::vector<std::string> burstPlays;
    std::size_t sounds0 = 0;
    Play(*host, Window({1, 6, 11, 2, 7, 12, 3}), [&](int frame) {
        if (look.empty() && marker->activeSelf() && !Playing(marker).empty()) {
            look = Playing(marker);
            markedAt = marker->transform()->localPosition();
        }
        if (burstAt < 0 && clover->activeSelf()) {
            burstAt = frame;
            burstPlays.push_back(Playing(burst, "Center"));
            for (int n = 1; n <= 5; ++n) burstPlays.push_back(Playing(burst, "Trail_" + std::to_string(n)));
            for (int n = 1; n <= 15; ++n) burstPlays.push_back(Playing(burst, "Firework_" + std::to_string(n)));
            sounds0 =
                static_cast<std::size_t>(std::count_if(scene.played.begin(), scene.played.end(), [](const auto& clip) {
                    return clip && clip->name() == "Zavev_LeafBomb";
                }));
            EXPECT_TRUE(marker->activeSelf()) << "the marker stays until the clovers show";
        }
        if (burstAt >= 0 && arrived < 0) {
            const engine::Vector3 at = clover->transform()->localPosition();
            if (std::fabs(at.x) < 0.5f && std::fabs(at.y) < 0.5f) arrived = frame - burstAt;
        }
        if (shownAt < 0 && !grid.Flights().empty() && grid.Flights()[0]->activeSelf()) {
            shownAt = frame - burstAt;
            EXPECT_FALSE(marker->activeSelf()) << "the marker goes as the clovers show";
        }
        if (burstAt >= 0 && cloverGone < 0 && !clover->activeSelf()) cloverGone = frame - burstAt;
    });
    // The marker: its look by its cell (reel from its x, row from its y, 18 above the cell).
    const auto reel = static_cast<int>(std::lround((markedAt.x + 400.0f) / 200.0f));
    const auto row = static_cast<int>(std::lround((markedAt.y + 150.0f) / 150.0f));
    SCOPED_TRACE("marked reel " + std::to_string(reel) + " row " + std::to_string(row));
    const std::string expected = reel == 1 && row == 0 ? "zuo_xia" : reel == 3 && row == 0 ? "you_xia" : "zhong";
    EXPECT_EQ(look, expected);
    // The burst: its centre, its five trails each its own, three fireworks per reel, and the sound, as the clover
    // sets off; the clover at the centre 0.4 s later, the clovers on their cells at 1 s, the clover gone at 2.4 s.
    ASSERT_GE(burstAt, 0);
    const std::vector<std::string> plays = {"zhongxin", "guiji_1",  "guiji_2",  "guiji_3",  "guiji_4",  "guiji_5",
                                            "yanhua_1", "yanhua_1", "yanhua_1", "yanhua_2", "yanhua_2", "yanhua_2",
                                            "yanhua_3", "yanhua_3", "yanhua_3", "yanhua_4", "yanhua_4", "yanhua_4",
                                            "yanhua_5", "yanhua_5", "yanhua_5"};
    EXPECT_EQ(burstPlays, plays);
    EXPECT_EQ(sounds0, 1u) << "the burst's sound";
    EXPECT_GE(FrameOf("ZavOzAvidovaWilds: grid 1: the clover bursts to the centre with 5 trails and 15 fireworks"), 0);
    EXPECT_NEAR(arrived, 18, 2);
    EXPECT_NEAR(shownAt, 45, 2);
    EXPECT_NEAR(cloverGone, 108, 2);
    // The clovers shown by the reveal light their win effect.
    for (const SymbolController* cell : grid.FlightCells()) {
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->IsLineRewardEffect);
    }
}
