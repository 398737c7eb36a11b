// Davazidero at 45 frames per second on its own definition, with scripted replies: the grids that do not play wait
// hidden above their quarters, each showing from the frame it sets off to drop in; a resumed series plays the intro,
// then lays out the grids of its pepper count before its first free spin (grid 2 dropping in, the sticky wild reels
// on every playing grid, the pepper panel and the middle panel of two grids dropping in) and takes no spin meanwhile;
// the peppers of a spin raise the count, which brings a third grid in with its sticky wilds and the side panel; the
// end puts the panels away and folds the grids back to grid 1 (those in their quarters rising away and hidden once up,
// one out of its place put away at once), and the grids folded away show their wins no more. A count past the table
// plays its last row on four grids, and a sticky reel written "04" is the laid-out reel 4, so the next spin goes ahead
// without a layout. The pepper panel waits and drops by the screen's ratio.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/ConfigSceneModel.h"
#include "machines/multi_grid/SlotMachineController_Davazidero.h"
#include "machines/multi_grid/SlotMachineController_Davazidero_S.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/multi_grid/Rules_Davazidero.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/MultiGridTestSupport.h"

namespace {

using Machine = SlotMachineController_Davazidero;
constexpr std::int32_t P = slotdef::Rules_Davazidero::Pepper;

// A losing window (cells top row first) with a pepper at each of `peppers` (cell numbers).
std::vector<std::int32_t> Window(const std::vector<int>& peppers) {
    std::vector<std::int32_t> cells = {1, 2, 3, 4, 5, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
    for (const int cell : peppers) cells[static_cast<std::size_t>(cell)] = P;
    return cells;
}

class MachineDavazideroTest : public classictest::ClassicMachineTest {
protected:
    // Notes the frame of every screen line from now on, and of each grid's showing and hiding once `host` is built.
    void Watch() {
        auto* watch = engine::GameObject::Create("Watch")->AddComponent<slottest::EachFrame>();
        watch->Run = [this] {
            while (shownAt.size() < lines.shown.size()) shownAt.push_back(frame);
            for (std::size_t i = 0; host && i < host->Grids.size(); ++i) {
                if (!host->Grids[i]) continue;
                const bool active = host->Grids[i]->gameObject()->activeSelf();
                if (gridShown.size() <= i) gridShown.resize(i + 1);
                if (gridShown[i].empty()) {
                    gridShown[i].emplace_back(0, active);
                } else if (gridShown[i].back().second != active) {
                    gridShown[i].emplace_back(frame, active);
                }
            }
            ++frame;
        };
    }
    // The frames from which grid `i` was shown (true) or hidden (false); 0 stands for the first frame watched.
    std::vector<std::pair<int, bool>> Showing(std::size_t i) const {
        return i < gridShown.size() ? gridShown[i] : std::vector<std::pair<int, bool>>{};
    }
    int FrameOf(const std::string& line) const {
        for (std::size_t i = 0; i < lines.shown.size() && i < shownAt.size(); ++i)
            if (lines.shown[i] == line) return shownAt[i];
        return -1;
    }
    static std::vector<std::int32_t> StickyCounts(const Machine& host) {
        std::vector<std::int32_t> counts;
        for (std::int32_t i = 0; i < Machine::GridCount; ++i)
            counts.push_back(host.DavazideroGrid(i)->StickyWildCount());
        return counts;
    }

    int Times(const std::string& line) const {
        return static_cast<int>(std::count(lines.shown.begin(), lines.shown.end(), line));
    }
    static bool Shown(const engine::GameObject* panel) { return panel != nullptr && panel->activeSelf(); }
    static float Y(const engine::GameObject* panel) { return panel->transform()->localPosition().y; }

    slottest::ShownLines lines;
    std::vector<int> shownAt;
    int frame = 0;
    engine::Ref<Machine> host;
    std::vector<std::vector<std::pair<int, bool>>> gridShown;
};

TEST_F(MachineDavazideroTest, GridsDropInAsPeppersArriveEachWithTheStickyReelsAndFoldBackAtTheEnd) {
    room->left_free_spin_number = 2;
    room->pepper_count = 7;
    // Seven peppers: two grids, reel 5 wild. The first spin's four peppers make eleven: three grids.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.pepper_results = {slottest::GridShare(Window({0, 6, 12})), slottest::GridShare(Window({3}))};
    });
    // Three grids play the last spin: its award of free spins is none of theirs, and the series ends with it. Grid 2
    // wins on its top row.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        auto won = slottest::GridShare({3, 3, 3, 4, 5, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2});
        won->line_pay = {slottest::Pay(1, 3, 50)};
        reply.pepper_results = {slottest::GridShare(Window({})), won, slottest::GridShare(Window({}))};
        reply.free_spin_num = 8;
    });
    Watch();
    host = BuildClassic<Machine>(70);
    ASSERT_EQ(host->Grids.size(), 4u);
    // Grids 2 to 4 wait hidden above their quarters.
    for (std::int32_t i = 1; i < Machine::GridCount; ++i) {
        EXPECT_FALSE(host->GridAt(i)->gameObject()->activeSelf()) << "grid " << i + 1;
        EXPECT_FLOAT_EQ(host->GridAt(i)->transform()->localPosition().y,
                        host->GridPositions[static_cast<std::size_t>(i)].y + Machine::ParkRise);
    }
    ASSERT_TRUE(StepUntil([&] { return host->LayingOut(); }, 5.0f));
    // A press while the grids move starts nothing.
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_EQ(Count("SpinStart"), 0);

    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }, 15.0f));
    const int dropped = FrameOf("DavazideroGrids: grid 2 drops in");
    const int sticky = FrameOf("DavazideroSticky: reel 5 on 2 grids");
    ASSERT_GE(FrameOf("DavazideroGrids: grid 1 shrinks to its quarter"), 0);
    ASSERT_GE(dropped, 0);
    // Grid 2 lands 1.6 s after it sets off; the reels go wild then and the spin waits their 2 s.
    EXPECT_NEAR(sticky - dropped, 72, 3);
    EXPECT_GE(frame - sticky, 90);
    EXPECT_EQ(host->Round->Playing, (std::vector<std::int32_t>{0, 1}));
    // Grid 2 shows as it sets off from above its quarter; grids 3 and 4 stay hidden.
    EXPECT_EQ(Showing(1), (std::vector<std::pair<int, bool>>{{0, false}, {dropped, true}}));
    EXPECT_EQ(Showing(2), (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_EQ(Showing(3), (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_EQ(StickyCounts(*host), (std::vector<std::int32_t>{3, 3, 0, 0})) << "reel 5's three rows on each grid";
    EXPECT_EQ(host->StickyFrom(), 5);
    // The intro ran once, 2.9 s before the layout; the pepper panel and the middle panel then dropped in.
    const int intro = FrameOf("DavazideroPanels: the intro plays");
    ASSERT_GE(intro, 0);
    EXPECT_NEAR(FrameOf("DavazideroGrids: grid 1 shrinks to its quarter") - intro, 130, 3);
    const Machine::FreeSpinPanels& panels = host->Panels();
    EXPECT_FALSE(Shown(panels.Intro));
    EXPECT_TRUE(panels.IntroEffect->freeze);
    EXPECT_TRUE(Shown(panels.Tip));
    ASSERT_TRUE(Shown(panels.Collected));
    EXPECT_TRUE(lines.Has("DavazideroPanels: the pepper panel drops in, 7 collected"));
    EXPECT_FLOAT_EQ(Y(panels.Collected), Machine::CollectedPanelDrop(ConfigSceneModel::RatioScreen()).EndY);
    ASSERT_TRUE(Shown(panels.Middle));
    EXPECT_FLOAT_EQ(Y(panels.Middle), Machine::MiddleEndY);
    EXPECT_FALSE(Shown(panels.MiddleRight));

    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 15.0f));
    EXPECT_EQ(host->Peppers(), 11);
    EXPECT_TRUE(lines.Has("DavazideroPeppers: +4, 11 collected"));
    ASSERT_TRUE(StepUntil([&] { return lines.Has("DavazideroPeppersLit: 1 light up on grid 2"); }, 3.0f));
    EXPECT_TRUE(lines.Has("DavazideroPeppersLit: 3 light up on grid 1"));

    // Eleven: a third grid, whose reel 5 is wild too although the row's sticky reel stays the same.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }, 15.0f));
    EXPECT_TRUE(lines.Has("DavazideroGrids: grid 3 drops in"));
    EXPECT_FALSE(lines.Has("DavazideroGrids: grid 2 drops in") &&
                 FrameOf("DavazideroGrids: grid 2 drops in") > dropped);
    EXPECT_EQ(host->Round->Playing, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(Showing(2),
              (std::vector<std::pair<int, bool>>{{0, false}, {FrameOf("DavazideroGrids: grid 3 drops in"), true}}));
    EXPECT_EQ(Showing(3), (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_EQ(StickyCounts(*host), (std::vector<std::int32_t>{3, 3, 3, 0}));
    EXPECT_FALSE(Shown(panels.Middle));
    EXPECT_TRUE(Shown(panels.MiddleRight));
    EXPECT_TRUE(lines.Has("DavazideroPanels: the side panel shows beside 3 grids"));
    EXPECT_EQ(Times("DavazideroPanels: the intro plays"), 1);
    EXPECT_EQ(Times("DavazideroPanels: the pepper panel drops in, 7 collected"), 1) << "it drops once a series";

    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 20.0f));
    EXPECT_EQ(Count("SpinFreeAddEffect"), 0);
    EXPECT_GE(scene.CountOf("line:3:50 (line 2)"), 1) << "grid 2's win shows before the fold";
    const std::size_t linesBeforeFold = scene.log.size();
    // The fold: grids 2 and 3 rise away at once while grid 1 keeps its quarter for 0.8 s, then grows back over
    // 0.8 s; grid 4, which stands out of its place, is put away at once; no spin goes out before grid 1 stands in
    // full view.
    engine::Transform* grid4 = host->GridAt(3)->transform();
    const float parked4 = host->GridPositions[3].y + Machine::ParkRise;
    grid4->SetLocalPosition(engine::Vector3(host->GridPositions[3].x, parked4 - 0.4f * Machine::ParkRise, 0.0f));
    ASSERT_TRUE(StepUntil([&] { return lines.Has("DavazideroGrids: the grids fold back to grid 1"); }, 5.0f));
    const int fold = frame;
    EXPECT_TRUE(lines.Has("DavazideroGrids: grids 2 and 3 rise away"));
    EXPECT_FLOAT_EQ(grid4->localPosition().y, parked4);
    EXPECT_EQ(tween::TweenManager::ActiveCount(grid4), 0);
    engine::Transform* grid1 = host->GridAt(0)->transform();
    const engine::Vector3 quarter = grid1->localPosition();
    const float shrunk = grid1->localScale().x;
    const float risingFrom = host->GridAt(1)->transform()->localPosition().y;
    EXPECT_LT(shrunk, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return frame - fold >= 34; }, 2.0f));  // 0.76 s
    EXPECT_FLOAT_EQ(grid1->localScale().x, shrunk) << "grid 1 still waits";
    EXPECT_FLOAT_EQ(grid1->localPosition().y, quarter.y);
    EXPECT_GT(host->GridAt(1)->transform()->localPosition().y, risingFrom) << "grid 2 rises meanwhile";
    EXPECT_TRUE(host->GridAt(1)->gameObject()->activeSelf()) << "in sight while it rises";
    ASSERT_TRUE(StepUntil([&] { return frame - fold >= 45; }, 2.0f));  // 1 s: growing
    EXPECT_GT(grid1->localScale().x, shrunk);
    EXPECT_LT(grid1->localScale().x, 1.0f);
    EXPECT_TRUE(host->FoldingBack());
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return !host->FoldingBack(); }, 5.0f));
    EXPECT_NEAR(frame - fold, 77, 3) << "1.7 s: the delay, the growth and a short pause";
    EXPECT_EQ(Count("SpinStart"), 2) << "a press during the fold starts nothing";
    EXPECT_EQ(host->GridsLaidOut(), 1);
    EXPECT_EQ(host->Peppers(), 0);
    EXPECT_EQ(StickyCounts(*host), (std::vector<std::int32_t>{0, 0, 0, 0}));
    for (const engine::GameObject* panel : {panels.Tip, panels.Collected, panels.Middle, panels.MiddleRight})
        EXPECT_FALSE(Shown(panel)) << panel->name();
    EXPECT_FLOAT_EQ(Y(panels.Collected), Machine::CollectedPanelDrop(ConfigSceneModel::RatioScreen()).Start.y);
    EXPECT_FLOAT_EQ(host->GridAt(0)->transform()->localScale().x, 1.0f);
    const engine::Vector3 first = host->GridAt(0)->transform()->localPosition();
    EXPECT_FLOAT_EQ(first.x, host->ViewPositionSet.x);
    EXPECT_FLOAT_EQ(first.y, host->ViewPositionSet.y);
    // Grids 2 and 3 are put away once they have risen (0.9 s), grid 4 stayed hidden; all wait above their quarters.
    for (const std::size_t i : {1u, 2u}) EXPECT_NEAR(Showing(i).back().first - fold, 41, 2) << "grid " << i + 1;
    for (std::int32_t i = 1; i < Machine::GridCount; ++i) {
        EXPECT_FALSE(host->GridAt(i)->gameObject()->activeSelf()) << "grid " << i + 1;
        EXPECT_FLOAT_EQ(host->GridAt(i)->transform()->localPosition().y,
                        host->GridPositions[static_cast<std::size_t>(i)].y + Machine::ParkRise)
            << "grid " << i + 1 << " waits above its quarter";
    }
    EXPECT_EQ(Showing(3), (std::vector<std::pair<int, bool>>{{0, false}}));
    // The grids folded away show their last wins no more (grid 1 had none).
    ASSERT_TRUE(StepUntil([&] { return frame - fold >= 5 * 45; }, 6.0f));
    for (std::size_t i = linesBeforeFold; i < scene.log.size(); ++i)
        EXPECT_TRUE(scene.log[i].rfind("line:", 0) != 0 || scene.log[i] == "line:over") << scene.log[i];

    // The base game plays grid 1 alone.
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 3; }, 5.0f));
    EXPECT_EQ(host->Round->Playing, (std::vector<std::int32_t>{0}));
}

TEST_F(MachineDavazideroTest, ACountPastTheTablePlaysItsLastRowAndTheStickyReelIsComparedAsANumber) {
    room->left_free_spin_number = 2;
    room->pepper_count = 30;
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.pepper_results = {slottest::GridShare(Window({})), slottest::GridShare(Window({})),
                                slottest::GridShare(Window({})), slottest::GridShare(Window({}))};
    });
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.pepper_results = {slottest::GridShare(Window({})), slottest::GridShare(Window({})),
                                slottest::GridShare(Window({})), slottest::GridShare(Window({}))};
    });
    Watch();
    host = BuildClassic<Machine>(70, [](std::string& text) {
        const std::string last = R"(Param1="999" Param2="4" Param3="4")";
        const auto at = text.find(last);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, last.size(), R"(Param1="20" Param2="4" Param3="04")");
    });
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }, 15.0f));
    EXPECT_EQ(host->RowNow(), (slotdef::Rules_Davazidero::Row{20, 4, 4}));
    EXPECT_EQ(host->Round->Playing, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(StickyCounts(*host), (std::vector<std::int32_t>{6, 6, 6, 6}));
    // Grid 4 lands 3.2 s after the layout starts; four grids have neither middle panel.
    EXPECT_NEAR(FrameOf("DavazideroSticky: reels 4 to 5 on 4 grids") -
                    FrameOf("DavazideroGrids: grid 1 shrinks to its quarter"),
                144, 3);
    EXPECT_FALSE(Shown(host->Panels().Middle));
    EXPECT_FALSE(Shown(host->Panels().MiddleRight));
    const auto laidOut = lines.shown.size();

    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 15.0f));
    const int ended = frame;
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }, 15.0f));
    EXPECT_FALSE(host->LayingOut());
    EXPECT_LT(frame - ended, 4 * 45) << "the second spin goes ahead after the loop's own pause";
    for (std::size_t i = laidOut; i < lines.shown.size(); ++i)
        EXPECT_EQ(lines.shown[i].rfind("DavazideroSticky", 0), std::string::npos) << lines.shown[i];
}

TEST(MachineDavazideroPanel, WaitsAndDropsByTheScreensRatio) {
    struct Case {
        double ratio;
        float x, y, endY, seconds;
    } const cases[] = {
        {1.0, 570.0f, 444.0f, 244.0f, 0.4f},        // 16:9 or wider
        {1.2, 534.0f, 444.0f, 244.0f, 0.4f},        // between
        {1.29, 531.3f, 444.0f, 244.0f, 0.4f},       // just short of 4:3
        {4.0 / 3.0, -5.0f, 617.0f, -283.0f, 0.8f},  // 4:3
        {1.3, -5.0f, 617.0f, -283.0f, 0.8f},
    };
    for (const Case& c : cases) {
        const Machine::PanelDrop drop = Machine::CollectedPanelDrop(c.ratio);
        EXPECT_NEAR(drop.Start.x, c.x, 1e-3) << c.ratio;
        EXPECT_FLOAT_EQ(drop.Start.y, c.y) << c.ratio;
        EXPECT_FLOAT_EQ(drop.EndY, c.endY) << c.ratio;
        EXPECT_FLOAT_EQ(drop.Seconds, c.seconds) << c.ratio;
    }
}

}  // namespace
