#pragma once
// What the tests of the border machines (BorderCollectMachine) share: the levels of a machine's cells, scripted
// replies of a grid, the grids of a trigger and of a free spin whose scatters land on a new cell and on one of the
// trigger's, and a fixture that hears the machine's reports and starts with no collect's coin update parked.

#include <cstdint>
#include <deque>
#include <vector>

#include <memory>
#include <utility>

#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/kit/hold/BorderCollectMachine.h"
#include "platform/engine/objects/ScreenListener.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"

namespace bordertest {

// The border levels in the reply's cell order: the top row first, each row from the first reel.
inline std::vector<std::int32_t> Levels(const BorderCollectMachine& m) {
    std::vector<std::int32_t> levels;
    for (std::int32_t row = BorderCollectMachine::Rows - 1; row >= 0; --row)
        for (std::int32_t reel = 0; reel < BorderCollectMachine::Reels; ++reel) levels.push_back(m.Level(reel, row));
    return levels;
}

// A reply of `grid` (top row first), winning `freeSpins`.
inline void Answer(std::deque<slottest::ReplyEdit>& script, std::vector<std::int32_t> grid, int freeSpins = 0) {
    script.push_back([=](ProtoMessage::SpinResp& reply) {
        reply.element = grid;
        reply.free_spin_num = freeSpins;
    });
}

// Scatters `s` on reel 1 top, reel 3 middle and reel 5 bottom.
inline std::vector<std::int32_t> TriggerGrid(std::int32_t s) { return {s, 1, 2, 3, 4, 5, 6, s, 7, 8, 9, 8, 1, 2, s}; }
// Scatters `s` on reel 4 top (a new cell) and reel 3 middle (a trigger's).
inline std::vector<std::int32_t> RaiseGrid(std::int32_t s) { return {1, 2, 3, s, 4, 5, 6, s, 7, 8, 9, 8, 1, 2, 3}; }

// A border machine's test: `Reports` (a screen listener) hears the reports, and the machine's parked coin update
// (`Parked`, its Setup::Parked) starts empty.
template <class Reports, std::shared_ptr<Svr_ChipsUpdateEventData>* Parked>
class BorderMachineTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        Parked->reset();
        engine::ScreenListener::Install(&reports);
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(&reports);
        ClassicMachineTest::TearDown();
    }
    void Answer(std::vector<std::int32_t> grid, int freeSpins = 0) {
        bordertest::Answer(script, std::move(grid), freeSpins);
    }
    static std::vector<std::int32_t> Levels(const BorderCollectMachine& m) { return bordertest::Levels(m); }
    // Between the free spins `m` resumed, a border still rising holds the next spin until it has risen.
    void ExpectARisingBorderHoldsTheFreeSpins(BorderCollectMachine& m) {
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 30.0f));
        ASSERT_TRUE(m.SpinRecord()->IsFreeSpinning);
        // A border step under way: due, started and not yet done.
        m.IsProductBorderNeed = m.IsProductBorderProcessing = true;
        m.IsProductBorderCompleted = false;
        EXPECT_TRUE(NoSpinWhileHeldBy(m.FreeSpinHolds, "BorderStep"));
        m.IsProductBorderProcessing = false;
        m.IsProductBorderCompleted = true;
        EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 10.0f)) << "the risen border lets the series spin";
    }
    Reports reports;
};

}  // namespace bordertest
