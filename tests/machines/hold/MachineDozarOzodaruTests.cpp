// DozarOzodaru (machine 34) played on scripted replies at 45 frames per second: its resume table and the events a
// resumed build continues with, in their order; the giant reel of the free spins (reels 2 and 3 hidden and still,
// the stops in the order 0, 1, 4, the giant's rows copied onto the covered reels, every row of reel 1 its giant);
// the entry layout at three cell heights; the end layout that puts reel 1 back with the giant at row 0; and the
// free-spin awards of consecutive replies adding up, a pending award holding the free-spin loop.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "machines/hold/SlotMachineController_DozarOzodaru.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Dozar = SlotMachineController_DozarOzodaru;

// The fragment ends with its own closing tag because SetUp puts it in place of the bundle's
// `</SymbolsData>`: the five chip symbols join the bundle's list and the text stays well formed.
// Id 16 is the chip the re-spin grids below are built from.
constexpr const char* kChips = R"(
    <SymbolData Id="12" Name="Chip" NName="Chip" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="16" Name="Chip5" NName="Chip_5_10_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="26" Name="Mini" NName="Mini_0_1_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="27" Name="Minor" NName="Minor_0_1_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="28" Name="Major" NName="Major_0_1_1" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

// A free spin as the server shows it: reels 1 to 3 all the giant (5), top row first.
const std::vector<std::int32_t> kGiantFive = {1, 5, 5, 5, 2,  //
                                              3, 5, 5, 5, 4,  //
                                              6, 5, 5, 5, 7};

// Builds the machine on a bundle extended with chips and records the order of its continue events.
// A test sets `room` to choose the state to resume, queues replies with Reply, builds, then steps
// frames. The members `dozar`, `machine` and `frameEffect` point into the current build, so they
// hold only until that build is destroyed.
class DozarOzodaruTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto at = bundle.text.find("</SymbolsData>");
        // A bundle without the tag stops the test here; replacing at `npos` would throw instead.
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChips);
        // Stored as a factory, not called here, so that a test can fill `room` first and can build
        // more than once.
        machineOf = [this] { return BuildDozar(); };
        // What the build continues with, in delivery order (recorded from before the build on).
        for (const char* name : {"SpinFreeStartStartTip", "SpinFreeStartEndTip", "SpinReStartStartTip",
                                 "SpinFreeStart"}) {
            // Registered in SetUp, before a build exists, so events sent during the build itself
            // are caught too. Each handler captures its own `name`, a pointer to a string literal,
            // which outlives the loop.
            Dispatcher::Register(name, Dispatcher::DispatchEventHandler(this, std::string("order:") + name,
                                                                        [this, name](std::shared_ptr<IEventData>) {
                                                                            order.emplace_back(name);
                                                                            return nullptr;
                                                                        }));
        }
    }

    // Creates the machine under a sticky-layer object and returns it after a few frames. The frame
    // effect is added to the object before the controller, so it is already there when the
    // controller's component is created.
    Dozar* BuildDozar() {
        auto* object = slottest::StickyMachineObject();
        frameEffect = engine::GameObject::Create("FreeSpinFrameEffect", object);
        frameEffect->AddComponent<engine::RectTransform>();
        dozar = object->AddComponent<Dozar>();
        machine = dozar;
        // Takes the part of the bar that plays the re-spin add effect: it answers at once with the
        // end event, so a re-spin series goes on with no bar in the scene.
        Dispatcher::Register("SpinReAddEffect",
                             Dispatcher::DispatchEventHandler(this, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                                 Dispatcher::Dispatch("SpinReAddEffectEnd");
                                 return nullptr;
                             }));
        slottest::MachineFixture::Frames(8);
        return dozar;
    }

    // Queues one server reply; the replies are used in the order they are queued. The grid has 15
    // ids, five to a row, top row first. The lambda copies its arguments because it runs long
    // after this call has returned. The zero defaults mean no free spins awarded and no re-spins
    // left.
    void Reply(std::vector<std::int32_t> grid, int freeSpins = 0, int reSpinsLeft = 0) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.free_spin_num = freeSpins;
            reply.re_spin_num = reSpinsLeft;
        });
    }

    float Height() const { return dozar->Grid().SymbolHeight(); }
    float Y(const SymbolController* cell) const { return cell->transform()->localPosition().y; }
    // The heights of all the reel's cells, in list order, not just those of the result rows. An
    // empty cell gives -1 so that the indexes still match the cell list.
    std::vector<float> Ys(int reel) const {
        std::vector<float> ys;
        for (const auto& cell : dozar->Grid().CurReelSymbolListDic.at(reel)) ys.push_back(cell ? Y(cell.get()) : -1.0f);
        return ys;
    }
    // The ids of a reel's result rows, bottom first.
    std::vector<int> ResultIds(int reel) const {
        // Rows run the opposite way to a reply's grid: row r from the bottom of reel c is grid
        // entry (2 - r) * 5 + c. Reel 0 of `kGiantFive` reads entries 10, 5 and 0, which gives {6,
        // 3, 1}. A missing cell or a cell without data gives -1.
        std::vector<int> ids;
        for (const auto& cell : dozar->Grid().CurReelSymbolResultListDic.at(reel))
            ids.push_back(cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1);
        return ids;
    }

    Dozar* dozar = nullptr;
    engine::GameObject* frameEffect = nullptr;
    std::vector<std::string> order;
};

// Checks the decision table alone, with no machine built. F is the free spins left, A those
// already done and S the re-spins left. Re-spins found with A above 0 belong inside the free
// spins; with A at 0 they come first and any free spins wait. So F 6, S 2 resumes both series when
// A is 3, but only the re-spins when A is 0.
TEST(DozarOzodaruResume, TheRoomsFreeSpinsLeftDoneAndReSpinsLeftPickTheSeriesAndTheEventThatContinuesThem) {
    struct Case {
        int F, A, S;
        bool free, reSpins;
        const char* next;
        bool continued, freeAfterReSpins;
    };
    const Case cases[] = {
        {6, 0, 0, true, false, "SpinFreeStartStartTip", true, false},
        {6, 3, 0, true, false, "SpinFreeStartStartTip", true, false},
        {6, 3, 2, true, true, "SpinFreeStartStartTip", true, false},
        {0, 4, 2, true, true, "SpinFreeStartEndTip", true, false},
        {6, 0, 2, false, true, "SpinReStartStartTip", false, true},
        {0, 0, 2, false, true, "SpinReStartStartTip", false, false},
        {0, 4, 0, false, false, nullptr, false, false},
        {0, 0, 0, false, false, nullptr, false, false},
    };
    for (const auto& c : cases) {
        const auto resumed = Dozar::Resume(c.F, c.A, c.S);
        const std::string name = "F " + std::to_string(c.F) + ", A " + std::to_string(c.A) + ", S " + std::to_string(c.S);
        EXPECT_EQ(resumed.Plan.FreeSpins, c.free) << name;
        EXPECT_EQ(resumed.Plan.ReSpins, c.reSpins) << name;
        // `Continue` is null when nothing resumes, and a std::string can't be built from null, so
        // both sides turn null into an empty string before they are compared.
        EXPECT_EQ(resumed.Plan.Continue == nullptr ? std::string() : std::string(resumed.Plan.Continue),
                  c.next == nullptr ? std::string() : std::string(c.next))
            << name;
        EXPECT_EQ(resumed.FreeSpinContinue, c.continued) << name;
        EXPECT_EQ(resumed.FreeSpinStartWhenReSpinOver, c.freeAfterReSpins) << name;
    }
}

// Runs the same table through real builds, one after another in one test, so each case must leave
// nothing behind for the next.
TEST_F(DozarOzodaruTest, AResumedBuildContinuesInTheTablesOrder) {
    struct Case {
        int F, A, S;
        std::vector<std::string> first;
        bool giant;
    };
    const std::vector<Case> cases = {
        // Free spins entered at once, the base entry continuing the re-spins inside them.
        {0, 4, 2, {"SpinFreeStartEndTip", "SpinReStartStartTip"}, true},
        // The re-spins first; the free spins wait for their end.
        {6, 0, 2, {"SpinReStartStartTip"}, false},
        // The free-spin start pop-up.
        {6, 0, 0, {"SpinFreeStartStartTip", "SpinFreeStartEndTip"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("F " + std::to_string(c.F) + ", A " + std::to_string(c.A) + ", S " + std::to_string(c.S));
        // The room has to be filled before BuildAndBet, since the resume is decided from it during
        // the build.
        room->left_free_spin_number = c.F;
        room->already_free_spin_number = c.A;
        room->respin_left_count = c.S;
        // Drops what the previous case recorded; otherwise its events would be taken for the start
        // of this one.
        order.clear();
        BuildAndBet();
        // Only the first events are compared, as the machine may go on to send more. This size
        // check has to stop the test, because the next line would otherwise step past the end of
        // `order`.
        ASSERT_GE(order.size(), c.first.size());
        EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(c.first.size())),
                  c.first);
        EXPECT_EQ(dozar->GiantShown(), c.giant);
        // True for the middle case only (F 6, A 0, S 2), where the free spins wait for the
        // re-spins.
        EXPECT_EQ(dozar->isFreeSpinStartWhenReSpinOver, c.F > 0 && c.A == 0 && c.S > 0);
        if (c.giant) {
            for (const auto& cell : dozar->Grid().CurReelSymbolListDic.at(2))
                EXPECT_FALSE(cell->gameObject()->activeSelf());
            EXPECT_TRUE(frameEffect->activeSelf());
        }
        // Destroys the whole scene, two levels above the machine, and clears the pointer so
        // nothing reaches the dead machine. The frames that follow let the teardown run before the
        // next build.
        engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
        machine = nullptr;
        slottest::MachineFixture::Frames(3);
    }
}

// Resumes with one re-spin left and six free spins not yet begun. The single scripted reply leaves
// no re-spins, so the series ends with it, and the free spins must then open without further help
// from the test.
TEST_F(DozarOzodaruTest, ResumedReSpinsWithFreeSpinsWaitingStartThemWhenTheyEnd) {
    room->left_free_spin_number = 6;
    room->respin_left_count = 1;
    // The held chips and the reply show the same grid, with five chips of id 16, so the last
    // re-spin adds no chip.
    room->sticky_list = {16, 1, 2, 16, 3, 4, 16, 5, 6, 7, 1, 2, 16, 3, 16};
    Reply({16, 1, 2, 16, 3, 4, 16, 5, 6, 7, 1, 2, 16, 3, 16}, 0, 0);
    BuildAndBet();
    // The waits follow the required order: first the return from the re-spins, then the start
    // event, then free spinning itself.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 30.0f));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }, 2.0f));
    ASSERT_TRUE(StepUntil([&] { return dozar->SpinRecord()->IsFreeSpinning; }, 5.0f));
    EXPECT_EQ(dozar->SpinRecord()->FreeSpinCount, 6);
    EXPECT_TRUE(dozar->GiantShown());
}

TEST_F(DozarOzodaruTest, FreeSpinsWonWithReSpinsKeepTheirAwardThroughThemAndOpenWhenTheyAreOver) {
    // Six chips (16) and three scatters (10).
    const std::vector<std::int32_t> grid = {16, 10, 16, 1, 16,  //
                                            2, 16, 10, 16, 3,   //
                                            16, 4, 5, 10, 6};
    // Only the first reply awards free spins; the next three award 0 while the re-spins count down
    // 2, 1, 0. A reply that overwrote the award instead of adding to it would turn the 8 into 0.
    Reply(grid, 8, 3);
    Reply(grid, 0, 2);
    Reply(grid, 0, 1);
    Reply(grid, 0, 0);
    BuildAndBet();
    Land();
    ASSERT_TRUE(StepUntil([&] { return dozar->SpinRecord()->IsReSpinning; }, 10.0f));
    std::vector<int> awards;
    ASSERT_TRUE(StepUntil([&] {
        // Samples the award on each step where a re-spin result is in, so a value lost for a
        // moment and later restored would still show up.
        if (dozar->SpinRecord()->IsSpinResult && dozar->SpinRecord()->IsReSpin)
            awards.push_back(dozar->SpinRecord()->FreeSpinCountAdd);
        return Count("SpinReEndBackToGame") == 1;
    }, 40.0f));
    EXPECT_EQ(Count("SpinFreeStart"), 0) << "the free spins wait for the re-spins";
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(awards.empty());
    for (const int award : awards) EXPECT_EQ(award, 8);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }, 5.0f));
    ASSERT_TRUE(StepUntil([&] { return dozar->SpinRecord()->IsFreeSpinning; }, 5.0f));
    EXPECT_EQ(dozar->SpinRecord()->FreeSpinCount, 8);
    EXPECT_TRUE(dozar->GiantShown());
}

// Plays the last free spin of a resumed series, one left and two done. `startShows` leaves the
// start pop-up open, so the test sends its end event itself.
TEST_F(DozarOzodaruTest, AFreeSpinStopsReels014WithReels2And3StillAndTheGiantOnEveryRowOfReels1To3) {
    room->left_free_spin_number = 1;
    room->already_free_spin_number = 2;
    Reply(kGiantFive);
    scene.startShows = true;
    BuildAndBet();
    const float h = Height();
    // The giant reel was fed by the build at full size, three cell heights apart from the reference.
    const auto giantYs = Ys(1);
    // With cell height h the cells stand at 0, 3h, 6h and so on, so a symbol three rows tall
    // doesn't overlap the next.
    for (std::size_t i = 0; i < giantYs.size(); ++i) EXPECT_FLOAT_EQ(giantYs[i], 3.0f * h * static_cast<float>(i));
    // The player closes the start pop-up.
    Dispatcher::Dispatch("SpinFreeStartEndTip", dozar->SpinRecord());
    // Taken after the entry and before the spin, to be compared once the spin has ended: the
    // covered reels must not have moved at all.
    const auto covered2 = Ys(2), covered3 = Ys(3);

    std::vector<int> landings;
    int last = -1;
    ASSERT_TRUE(StepUntil([&] {
        // Records the landing index only when it changes, and skips -1, the value before any reel
        // has landed. Reel 1 moves the index straight from 0 to 3, so 1 and 2 are not seen.
        if (dozar->Grid().CurReelStopEffectCompleteIndex != last) {
            last = dozar->Grid().CurReelStopEffectCompleteIndex;
            if (last >= 0) landings.push_back(last);
        }
        return Count("SpinEnd") == 1;
    }));
    EXPECT_EQ(landings, (std::vector<int>{0, 3, 4})) << "reel 1's landing stands for reels 2 and 3";
    EXPECT_EQ(Ys(2), covered2);
    EXPECT_EQ(Ys(3), covered3);
    for (int reel : {2, 3}) {
        for (const auto& cell : dozar->Grid().CurReelSymbolListDic.at(reel))
            EXPECT_FALSE(cell->gameObject()->activeSelf());
        EXPECT_EQ(ResultIds(reel), (std::vector<int>{5, 5, 5}));
    }
    const auto& giant = dozar->Grid().CurReelSymbolResultListDic.at(1);
    ASSERT_EQ(giant.size(), 3u);
    // Compares the cells themselves, not their ids: the three result rows of reel 1 all hold one
    // and the same giant cell.
    EXPECT_EQ(giant[0], giant[1]);
    EXPECT_EQ(giant[0], giant[2]);
    EXPECT_EQ(giant[0]->CurSymbolData->Id, 5);
    EXPECT_EQ(giant[0]->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(giant[0]->transform()->localScale().x, Dozar::GiantScaleSet);
    EXPECT_EQ(ResultIds(0), (std::vector<int>{6, 3, 1}));
    EXPECT_EQ(ResultIds(4), (std::vector<int>{7, 4, 2}));
}

// Measures in frames how long reel 4 waits after the giant. Each case builds its own machine and
// plays one free spin.
TEST_F(DozarOzodaruTest, AFreeSpinWithAScatterWaitsHalfTheFastDelayAfterTheGiantAndAPlayersStopKeepsTheOrder) {
    struct Case {
        bool scatter, stopPressed;
        int gapFrames;
    };
    // At 45 frames a second: half of ReelStopFastDelaySet (2 s) is 45 frames from the giant's stop to reel 4's;
    // without a scatter reel 4 stops as soon as the giant has sunk to its stop.
    const Case cases[] = {{false, false, 0}, {true, false, 45}, {false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scatter ? "a scatter" : "no scatter") + (c.stopPressed ? ", stop pressed" : ""));
        room->left_free_spin_number = 1;
        room->already_free_spin_number = 2;
        auto grid = kGiantFive;
        // Entry 0 is the top row of reel 0, outside the giant, so a single scatter changes the
        // timing and leaves the giant's three reels as they were.
        if (c.scatter) grid[0] = 10;
        Reply(grid);
        scene.startShows = true;
        BuildAndBet();
        Dispatcher::Dispatch("SpinFreeStartEndTip", dozar->SpinRecord());
        std::vector<int> landings;
        // -1 means not seen yet, so each mark keeps the first frame on which its condition held.
        long long giantStopped = -1, giantDone = -1, lastStopped = -1, frame = 0;
        bool stopSent = false;
        ASSERT_TRUE(StepUntil([&] {
            ++frame;
            // Sends the player's stop once, on the first step where the result is in.
            if (c.stopPressed && !stopSent && dozar->SpinRecord()->IsSpinResult) {
                stopSent = true;
                Dispatcher::Dispatch("SpinStop");
            }
            // The giant stands for reels 1 to 3, so its stop shows as index 3. The two marks
            // differ: `giantStopped` is when its stop data is complete, `giantDone` when its
            // movement is. The scatter's delay is measured from the first, the plain case from the
            // second.
            if (giantStopped < 0 && dozar->Grid().CurReelStopDataCompleteIndex >= 3) giantStopped = frame;
            if (giantDone < 0 && dozar->Grid().CurReelStopCompleteIndex >= 3) giantDone = frame;
            if (lastStopped < 0 && dozar->Grid().CurReelStopDataCompleteIndex >= 4) lastStopped = frame;
            if (landings.empty() || landings.back() != dozar->Grid().CurReelStopEffectCompleteIndex) {
                if (dozar->Grid().CurReelStopEffectCompleteIndex >= 0)
                    landings.push_back(dozar->Grid().CurReelStopEffectCompleteIndex);
            }
            return Count("SpinEnd") == 1;
        }));
        if (c.stopPressed) {
            // The stopped reels land within a frame or two of each other, the giant's landing standing for 1 to 3.
            EXPECT_EQ(landings.back(), 4);
            EXPECT_EQ(ResultIds(3), (std::vector<int>{5, 5, 5}));
        } else if (c.scatter) {
            EXPECT_EQ(landings, (std::vector<int>{0, 3, 4}));
            // The delay, then the frames that pass the stop on to reel 4.
            EXPECT_GE(lastStopped - giantStopped, c.gapFrames);
            // Four frames of slack cover passing the stop on to reel 4, so a gap of 45 to 49
            // frames passes.
            EXPECT_LE(lastStopped - giantStopped, c.gapFrames + 4);
        } else {
            EXPECT_EQ(landings, (std::vector<int>{0, 3, 4}));
            EXPECT_NEAR(static_cast<double>(lastStopped - giantDone), c.gapFrames, 2.0);
        }
        engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
        machine = nullptr;
        slottest::MachineFixture::Frames(3);
        // The counts start again from nothing for the next case. An old "SpinEnd" left in `events`
        // would end its wait at once, and an old `script` or `answered` would upset which reply it
        // gets.
        events.clear();
        answered = 0;
        script.clear();
    }
}

// Plays the last free spin to its end and checks that the giant's layout is fully undone: reel 1
// back at its own place and scale, reels 2 and 3 visible again, the frame effect off.
TEST_F(DozarOzodaruTest, TheEndOfTheFreeSpinsPutsReel1BackWithTheGiantAtRow0AndShowsItOnTheCoveredRows) {
    room->left_free_spin_number = 1;
    room->already_free_spin_number = 2;
    Reply(kGiantFive);
    scene.startShows = true;
    BuildAndBet();
    Dispatcher::Dispatch("SpinFreeStartEndTip", dozar->SpinRecord());
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 30.0f));
    EXPECT_FALSE(dozar->GiantShown());
    const float h = Height();
    const auto& reel = *dozar->Grid().CurReelDataList[1];
    const auto& cells = dozar->Grid().CurReelSymbolListDic.at(1);
    const auto& result = dozar->Grid().CurReelSymbolResultListDic.at(1);
    ASSERT_FALSE(result.empty());
    // Finds where the giant's cell, the one on row 0, sits in the reel's cell list; the heights
    // checked below are counted from it.
    const auto giant = std::find(cells.begin(), cells.end(), result.front()) - cells.begin();
    EXPECT_EQ(result.front()->CurSymbolData->Id, 5);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto at = cells[i]->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, reel.X);
        // The index is made signed because cells before the giant lie below row 0. With the giant
        // at index 2, cell 0 belongs at reel.Y - 2h and cell 3 at reel.Y + h.
        EXPECT_FLOAT_EQ(at.y, reel.Y + h * static_cast<float>(static_cast<long>(i) - giant)) << "cell " << i;
        EXPECT_FLOAT_EQ(cells[i]->transform()->localScale().x, Dozar::CellScaleSet);
    }
    for (int covered : {2, 3}) {
        // The covered reels were hidden during the spin, so their rows must carry the giant's id
        // by the time they show again, or the picture would change as the free spins end.
        EXPECT_EQ(ResultIds(covered), (std::vector<int>{5, 5, 5}));
        for (const auto& cell : dozar->Grid().CurReelSymbolListDic.at(covered))
            EXPECT_TRUE(cell->gameObject()->activeSelf());
    }
    EXPECT_FALSE(frameEffect->activeSelf());
    EXPECT_FALSE(dozar->isFreeSpinContinue);
    // The next spin turns five ordinary reels again.
    Reply({1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1});
    Land();
    // Reel 2 takes entries 12, 7 and 2 of the reply, which are 6, 1 and 3. A giant still in force
    // would have put reel 1's symbol on these rows.
    EXPECT_EQ(ResultIds(2), (std::vector<int>{6, 1, 3}));
    EXPECT_FLOAT_EQ(dozar->Grid().CurSlotReelPosList.at(1).x, reel.X);
}

// Calls the entry handler directly on a machine built without free spins, with the flags set by
// hand. This checks the layout made on a fresh entry, whereas the resumed tests get theirs from
// the build.
TEST_F(DozarOzodaruTest, TheFreeSpinEntryLaysTheGiantReelOutThreeCellHeightsApart) {
    BuildAndBet();
    SpinEventData& spin = *dozar->SpinRecord();
    spin.IsFreeSpin = true;
    spin.IsFreeSpinContinue = false;
    dozar->OnFreeSpinStartEndTip_Pre();
    const float h = Height();
    const auto& cells = dozar->Grid().CurReelSymbolListDic.at(1);
    // Makes sure there are more cells than the three visible rows, so that the spacing is checked
    // beyond the window too.
    ASSERT_GE(cells.size(), 4u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->transform()->localPosition(), engine::Vector3(0.0f, 3.0f * h * static_cast<float>(i), 0.0f));
        EXPECT_FLOAT_EQ(cells[i]->transform()->localScale().x, Dozar::GiantScaleSet);
    }
    for (int covered : {2, 3}) {
        for (const auto& cell : dozar->Grid().CurReelSymbolListDic.at(covered))
            EXPECT_FALSE(cell->gameObject()->activeSelf());
    }
}

// Feeds replies straight to ApplySpinFeatures. The awards 5, 3 and 0 add up to 8, and the waiting
// flag stays off while re-spins remain (2, then 1). It goes on with the reply that leaves none,
// because the award is still pending.
TEST_F(DozarOzodaruTest, AwardsOfConsecutiveRepliesAddUpAndAPendingAwardHoldsTheFreeSpinLoop) {
    BuildAndBet();
    SpinEventData& spin = *dozar->SpinRecord();
    ProtoMessage::SpinResp reply;
    reply.free_spin_num = 5;
    reply.re_spin_num = 2;
    dozar->ApplySpinFeatures(reply);
    reply.free_spin_num = 3;
    reply.re_spin_num = 1;
    dozar->ApplySpinFeatures(reply);
    EXPECT_EQ(spin.FreeSpinCountAdd, 8);
    EXPECT_FALSE(dozar->isWaitingFreeSpin);
    reply.free_spin_num = 0;
    reply.re_spin_num = 0;
    dozar->ApplySpinFeatures(reply);
    EXPECT_EQ(spin.FreeSpinCountAdd, 8);
    EXPECT_TRUE(dozar->isWaitingFreeSpin);
    // This count is 0 after a reply that awards nothing, while the pending sum keeps its 8.
    EXPECT_EQ(dozar->lastFreeSpinCount, 0);
}

TEST_F(DozarOzodaruTest, WhileAnAwardWaitsTheFreeSpinLoopSpinsNotEvenAfterItsDelayUntilSpinFreeStart) {
    room->left_free_spin_number = 2;
    room->already_free_spin_number = 1;
    scene.startShows = true;
    BuildAndBet();
    // Set by hand after the build, to hold the loop without playing the re-spins that would
    // normally lead here.
    dozar->isWaitingFreeSpin = true;
    Dispatcher::Dispatch("SpinFreeStartEndTip", dozar->SpinRecord());
    // Expected to run out its full five seconds: the closed pop-up alone must not start a spin
    // while the award waits.
    EXPECT_FALSE(StepUntil([&] { return Count("SpinStart") > 0; }, 5.0f));
    // The start event is what lets the loop go; it also clears the flag, as checked at the end.
    Dispatcher::Dispatch("SpinFreeStart", dozar->SpinRecord());
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") > 0; }, 5.0f));
    EXPECT_FALSE(dozar->isWaitingFreeSpin);
}

}  // namespace

namespace {

// Between free spins, a re-spin series' collection still playing holds the next free spin until it has ended.
TEST_F(DozarOzodaruTest, NoFreeSpinGoesOutWhileACollectionPlays) {
    // Three free spins are left and two replies queued: one spin to play before the hold, and one
    // that may go out only after it.
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 1;
    for (int spin = 0; spin < 2; ++spin) Reply({1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4, 6});
    BuildAndBet();
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    // The first spin has to end before the collection is faked, so that the hold is tested between
    // two spins and not during one.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 30.0f));
    ASSERT_TRUE(machine->SpinRecord()->IsFreeSpinning);
    // Puts the machine in the state of a collection that has begun and not completed, with no
    // chips or series behind it.
    dozar->IsReSpinEndingCollectData = dozar->IsReSpinEndingCollectEffect = true;
    dozar->IsReSpinEndingCollectEffectComplete = false;
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, HoldReSpinLoop::CollectionHold));
    // Only the completion flag changes; the other two stay on. Completion alone must therefore
    // release the next spin.
    dozar->IsReSpinEndingCollectEffectComplete = true;
    EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 10.0f)) << "the collection's end lets the series spin";
}

}  // namespace
