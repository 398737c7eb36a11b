// Rezororozo's still picture of a broadcast win: the message's window (row by row from the top, at the tallest
// reel's height) drawn on the base grid's rows, or on the free-spin grid's for a free-spin win.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "slotdef/multi_grid/Rules_Rezororozo.h"
#include "tests/replay/ReplayTestSupport.h"

using namespace replaytest;

namespace {

using Rules = slotdef::Rules_Rezororozo;

TEST_F(ReplayTest, RezororozosWinIsDrawnOnTheRowsOfTheGridThatWonIt) {
    // Cell k shows symbol (reel + 1) on its top row and 10 below it, so each reel's dealt list tells its rows.
    std::vector<std::int32_t> window;
    for (int row = 0; row < 7; ++row)
        for (int reel = 0; reel < Rules::Reels; ++reel) window.push_back(row == 0 ? reel + 1 : 10);
    struct Case {
        const char* says;
        const char* freeSpin;
        const std::array<std::int32_t, Rules::Reels>& rows;
    };
    for (const Case& c : {Case{"a base-game win", "0", Rules::BaseRows}, Case{"a free-spin win", "2", Rules::FreeRows}}) {
        SCOPED_TRACE(c.says);
        Configure({Rules::Code});
        auto params = Params("500,000", "5,000");
        params[4] = c.freeSpin;
        auto* scene = Open(Message(Rules::Code, window, params));
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->IsDrawn);
        const auto ids = Ids(scene->Picture);
        ASSERT_EQ(ids.size(), static_cast<std::size_t>(Rules::Reels));
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            // Position 0 is the bottom row: the reel's top row is its last.
            std::vector<std::int32_t> expected(static_cast<std::size_t>(c.rows[static_cast<std::size_t>(reel)] - 1), 10);
            expected.push_back(reel + 1);
            EXPECT_EQ(ids[static_cast<std::size_t>(reel)], expected) << "reel " << reel;
        }
        scene->Close();
        Frames(2);
    }
}

}  // namespace
