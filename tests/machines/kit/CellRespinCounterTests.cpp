// A cell re-spin series' counter through a whole series: every re-spin that holds a chip shows the full count
// again, however far into the series, once that spin; a re-spin that holds none shows what it has left.

#include <gtest/gtest.h>

#include <memory>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/hold/CellRespinSeries.h"
#include "tests/slots/MultiGridTestSupport.h"

namespace {

class CellRespinCounterTest : public slottest::MultiGridFixture {};

TEST_F(CellRespinCounterTest, EveryReSpinHoldingAChipShowsTheFullCountAgain) {
    BuildHost(2);
    if (!host->SpinRecord()) host->SetSpinRecord(std::make_shared<SpinEventData>());
    CellRespinSeries series(*host, {});
    series.Panels.Link(host->transform());
    series.Panels.ShowCounter(3);
    SpinEventData& spin = *host->SpinRecord();
    spin.IsSpinning = true;
    spin.IsReSpinStart = true;
    struct ReSpin {
        std::int32_t left;  // the re-spins left as it starts
        int chips;          // chips it holds
        std::int32_t shown;
    };
    const ReSpin reSpins[] = {
        {2, 1, 3}, {2, 2, 3}, {2, 0, 2}, {1, 1, 3}, {2, 0, 2}, {1, 0, 1}, {0, 1, 3}, {2, 0, 2}, {1, 0, 1}, {0, 0, 0},
    };
    int at = 0;
    for (const ReSpin& r : reSpins) {
        SCOPED_TRACE("re-spin " + std::to_string(++at));
        spin.ReSpinCount = r.left;
        series.SpinStarted();
        EXPECT_EQ(series.Panels.Count(), r.left);
        for (int chip = 0; chip < r.chips; ++chip) series.ChipHeld();
        EXPECT_EQ(series.Panels.Count(), r.shown);
    }
}

}  // namespace
