// A spin that plays several grids (PlayParts::GridsPlayed): each grid shows a window of the spin's strips with its
// own wins, the spin pays the grids' wins together once, and the reply lists each grid's window and wins.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotEvaluator.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::Evaluation;
using slotmaths::Grid;
using slotmaths::SlotMachine;
using slotmaths::SpinOutcome;

// Each reel of `window` shows its strip from its stop on.
bool OnStrips(const slotmaths::MachineDefinition& definition, const Grid& window) {
    for (int reel = 0; reel < window.Reels; ++reel) {
        const auto& r = definition.Reels[static_cast<std::size_t>(reel)];
        const auto& strip = r.Strip;
        for (int row = 0; row < r.Rows; ++row) {
            // The index wraps past the strip's end: on a strip of 30 symbols, stop 29 shows symbol
            // 29 in row 0 and symbol 0 in row 1.
            const auto at = (static_cast<std::size_t>(window.Stops[static_cast<std::size_t>(reel)]) +
                             static_cast<std::size_t>(row)) % strip.size();
            // Cells lie row by row, so with 5 reels the cell of reel 2 in row 1 is 2 + 1 * 5 = 7.
            if (window.Cells[static_cast<std::size_t>(reel + row * window.Reels)] != strip[at]) return false;
        }
    }
    return true;
}

TEST(MultiGridSpinTest, EachGridShowsItsOwnWindowAndWinsAndTheSpinPaysThemOnce) {
    struct Case {
        int asked;
        std::size_t played;  // grids listed apart; 0 for a spin of one grid
    };
    // Asking for 0 or 1 grid must leave the list empty, and asking for more than MaxGrids must
    // play exactly MaxGrids.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 2}, {SlotMachine::MaxGrids, SlotMachine::MaxGrids},
                          {SlotMachine::MaxGrids + 5, SlotMachine::MaxGrids}};
    const auto definition = slotmaths::MachineDefinition::Parse(gameservertest::ShippedText(1));
    const slotmaths::SlotEvaluator evaluator(definition);
    for (const Case& c : cases) {
        SCOPED_TRACE("grids asked " + std::to_string(c.asked));
        slotmaths::PlayParts parts;
        parts.GridsPlayed = [asked = c.asked](const slotmaths::SeriesState&, bool) { return asked; };
        const SlotMachine machine(definition, std::make_shared<slotmaths::MachineRules>(std::move(parts)));
        // The fixed seed, started afresh for each case, makes the run repeatable; the check after
        // the loop that a later grid has won depends on the draws.
        slotmaths::SpinRandom random(7);
        // One outcome serves all 200 spins, so grids left over from the spin before would show up
        // in the size check.
        SpinOutcome out;
        bool won = false;
        for (int spin = 0; spin < 200; ++spin) {
            // A new state for each spin keeps a free-spin series won by one spin from carrying
            // into the next.
            slotmaths::SeriesState state;
            machine.Play(state, 100, random, out);
            ASSERT_EQ(out.Grids.size(), c.played);
            ProtoMessage::SpinResp reply;
            slotmaths::SpinReply::Write(machine, out, reply);
            ASSERT_EQ(reply.pepper_results.size(), c.played);
            EXPECT_EQ(reply.win_sum, out.Win);
            if (c.played == 0) continue;
            // The outcome's own window is that of the first grid, so a reader of the single window
            // sees grid 0.
            EXPECT_EQ(out.Grids.front().Window.Cells, out.Window.Cells);
            std::int64_t units = 0, scatter = 0;
            for (std::size_t g = 0; g < out.Grids.size(); ++g) {
                const auto& grid = out.Grids[g];
                ASSERT_TRUE(OnStrips(definition, grid.Window)) << "grid " << g;
                Evaluation own;
                // The wins are worked out again from the window alone, by an evaluator apart from
                // the machine, and then held against what the spin recorded.
                evaluator.Evaluate(grid.Window, false, own);
                EXPECT_EQ(own.Total, grid.Pays.Total) << "grid " << g;
                units += own.Total;
                scatter += own.ScatterPay;
                const auto& share = *reply.pepper_results[g];
                EXPECT_EQ(share.element.size(), grid.Window.Cells.size());
                EXPECT_EQ(share.strip_start_indexes, std::vector<std::int32_t>(grid.Window.Stops.begin(),
                                                                               grid.Window.Stops.end()));
                // The reply puts line, ways and anywhere wins into one list, so its length is the
                // sum of the three.
                EXPECT_EQ(share.line_pay.size(), grid.Pays.Lines.size() + grid.Pays.Ways.size() +
                                                     grid.Pays.Anywhere.size())
                    << "grid " << g;
                // Grid 0 is left out, since its wins would not show that the further grids can
                // win.
                won = won || (g > 0 && own.Total > 0);
            }
            // Scatter pay is kept apart from Total because it scales with Bet, not Multiplier. Two
            // grids with totals 5 and 10 and scatter pays 0 and 2, at Multiplier 4 and Bet 100,
            // give 15 * 4 + 2 * 100 = 260.
            EXPECT_EQ(out.Win, units * out.Multiplier + scatter * out.Bet);
        }
        if (c.played > 0) {
            EXPECT_TRUE(won) << "a grid beyond the first won in 200 spins";
        }
    }
}

}  // namespace
