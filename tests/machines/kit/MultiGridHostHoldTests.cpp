// A multi-grid host's "Spin" while any one of its spin holds holds: nothing changes (no spin starts, the round
// keeps the grids of the last spin, every grid keeps its window); once the hold lets go, the same request spins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/slots/MultiGridTestSupport.h"

namespace {

using slottest::kGridA;
using slottest::kGridB;
using slottest::kPlain;

class MultiGridHostHoldTest : public slottest::MultiGridFixture {
protected:
    // A spin on `playing`, each grid landing its window in turn.
    void SpinOn(std::vector<std::int32_t> playing, const std::vector<std::vector<std::int32_t>>& windows) {
        host->PlayingGrids = [playing] { return playing; };
        Dispatcher::Dispatch("Spin");
        Frames(10);
        ASSERT_TRUE(host->SpinRecord()->IsSpinning);
        auto stored = StoredSpinReply(kPlain);
        for (const auto& window : windows) stored->SpinResp_N->pepper_results.push_back(Share(window));
        ClientBase::Svr_SpinEventData_N = stored;
        Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        Land();
        ASSERT_FALSE(host->SpinRecord()->IsSpinning);
    }
};

TEST_F(MultiGridHostHoldTest, ASpinWhileAnyHoldHoldsChangesNothing) {
    BuildHost(2);
    Listen({"SpinStart"});
    Bet();
    // One spin first, so that the round and the windows have something to keep.
    ASSERT_NO_FATAL_FAILURE(SpinOn({0, 1}, {kGridA, kGridB}));
    ASSERT_EQ(Count("SpinStart"), 1);

    // The base's holds and one a machine adds.
    const std::vector<std::string> holds = {"SpinEndHeld", "FreeSpinStartDue", "MachinesOwn"};
    for (const std::string& name : holds) {
        if (name != "MachinesOwn") {
            ASSERT_TRUE(host->SpinHolds.Contains(name)) << name;
        }
    }
    int starts = 1;
    for (const std::string& name : holds) {
        SCOPED_TRACE(name);
        bool held = true;
        host->SpinHolds.Remove(name);
        host->SpinHolds.Add(name, [&held] { return held; });
        host->PlayingGrids = [] { return std::vector<std::int32_t>{1}; };
        Dispatcher::Dispatch("Spin");
        Frames(3);
        EXPECT_FALSE(host->SpinRecord()->IsSpinning);
        EXPECT_EQ(Count("SpinStart"), starts);
        EXPECT_EQ(host->Round->Playing, (std::vector<std::int32_t>{0, 1})) << "the round keeps its grids";
        EXPECT_EQ(Shown(*grids[0]), AsShown(kGridA));
        EXPECT_EQ(Shown(*grids[1]), AsShown(kGridB));

        // Once the hold lets go the same request spins.
        held = false;
        ASSERT_NO_FATAL_FAILURE(SpinOn({1}, {kGridB}));
        EXPECT_EQ(host->Round->Playing, (std::vector<std::int32_t>{1}));
        EXPECT_EQ(Count("SpinStart"), ++starts);
        host->SpinHolds.Remove(name);
        // Back to the opening spin's round and windows for the next hold.
        ASSERT_NO_FATAL_FAILURE(SpinOn({0, 1}, {kGridA, kGridB}));
        ASSERT_EQ(Count("SpinStart"), ++starts);
    }
}

}  // namespace
