// What a session writes of a multi-grid spin: each grid that played, by its grid index, with the window it landed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/kit/registry/SymbolWords.h"
#include "tests/slots/MultiGridTestSupport.h"
#include "tools/lumora/SessionRecord.h"

namespace {

using MultiGridSessionRecordTest = slottest::MultiGridFixture;
using slottest::kGridA;
using slottest::kGridB;
using slottest::kPlain;

TEST_F(MultiGridSessionRecordTest, EachGridThatPlayedIsWrittenWithItsOwnWindow) {
    BuildHost(3);
    // Grid 1 sits out, so a grid's place in the record differs from its index: the second entry
    // written must carry index 2, not 1.
    host->PlayingGrids = [] { return std::vector<std::int32_t>{0, 2}; };
    Listen({"SpinEnd"});
    Bet();
    Dispatcher::Dispatch("Spin");
    Frames(10);
    auto stored = StoredSpinReply(kPlain);
    // The null holds grid 1's place, which keeps the second share at position 2, the index of the
    // grid it is for.
    stored->SpinResp_N->pepper_results = {Share(kGridA), nullptr, Share(kGridB)};
    ClientBase::Svr_SpinEventData_N = stored;
    Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    Land();
    // Land returns at its time limit even if the spin never ended, and runs 45 frames more after
    // an end, so this catches both a missing and a repeated SpinEnd.
    ASSERT_EQ(Count("SpinEnd"), 1);

    const auto written = SessionRecorder::Grids(*host, *host->SpinRecord());
    // The loop below indexes two-entry arrays by g, so a wrong count has to stop the test here.
    ASSERT_EQ(written.size(), 2u);
    const std::vector<std::int32_t>* windows[] = {&kGridA, &kGridB};
    const std::int32_t indexes[] = {0, 2};
    for (std::size_t g = 0; g < written.size(); ++g) {
        EXPECT_EQ(written[g].Index, indexes[g]);
        ASSERT_EQ(written[g].Rows.size(), 3u);
        for (int row = 0; row < 3; ++row) {
            ASSERT_EQ(written[g].Rows[static_cast<std::size_t>(row)].size(), 5u);
            for (int reel = 0; reel < 5; ++reel) {
                // Windows are flat, five cells to a row from the top: row 1, reel 2 is cell 7,
                // which holds 2 in kGridA and 5 in kGridB.
                const auto id = (*windows[g])[static_cast<std::size_t>(row * 5 + reel)];
                EXPECT_EQ(written[g].Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(reel)].Symbol,
                          SymbolWords::Cell(host->Grid().CurSlotData->SymbolDataGet_Id(id)->Name))
                    << "grid " << indexes[g] << ", row " << row << ", reel " << reel;
            }
        }
    }
}

}  // namespace
