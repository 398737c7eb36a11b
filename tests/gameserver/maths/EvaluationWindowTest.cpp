// The server's evaluation window is its definition's grid, whatever its reels and rows within the definition's
// limits: a machine of 6 reels, of 5 reels of 7 rows, and windows of more than 64 cells up to the widest the
// definition allows each draw their reels, pay a line across every reel and count scatters on any cell, the
// highest cells included. The evaluator's pays against a plain reading of the rules on such grids are held in
// SlotEvaluatorReferenceTest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tests/gameserver/maths/GridShapes.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::DefinitionLimits;
using slotmaths::Evaluation;
using slotmaths::MachineDefinition;
using slotmaths::SlotMachine;

const struct Shape {
    int reels, rows;
    int words;  // of the window's cell sets
} kShapes[] = {
    {6, 3, 1},
    {5, 7, 1},
    {13, 5, 2},  // 65 cells: one past a word
    {9, 8, 2},
    {DefinitionLimits::MaxReels, DefinitionLimits::MaxRowsPerReel, 10},
};

std::string Named(const Shape& s) { return std::to_string(s.reels) + " reels of " + std::to_string(s.rows) + " rows"; }

// The stop of each reel that shows `id` in the bottom row.
std::vector<std::int32_t> StopsShowingAtTheBottom(const MachineDefinition& d, std::int32_t id) {
    std::vector<std::int32_t> stops;
    for (const auto& reel : d.Reels) {
        std::int32_t stop = 0;
        while (reel.Strip[static_cast<std::size_t>(stop + reel.Rows - 1) % reel.Strip.size()] != id) ++stop;
        stops.push_back(stop);
    }
    return stops;
}

TEST(EvaluationWindow, EachGridIsItsDefinitionsWindowAndEveryDrawnCellIsItsReelsStrip) {
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(Named(shape));
        const SlotMachine machine(MachineDefinition::Parse(gridshapes::Definition(shape.reels, shape.rows)));
        const auto& window = machine.Evaluator().Window();
        EXPECT_EQ(window.Reels, shape.reels);
        EXPECT_EQ(window.Rows, shape.rows);
        EXPECT_EQ(window.Cells, shape.reels * shape.rows);
        EXPECT_EQ(window.Words, shape.words);

        slotmaths::SeriesState state;
        slotmaths::SpinRandom random(static_cast<std::uint64_t>(shape.reels * 100 + shape.rows));
        slotmaths::SpinOutcome out;
        for (int spin = 0; spin < 50; ++spin) {
            machine.Play(state, 10, random, out);
            ASSERT_EQ(out.Window.Reels, shape.reels);
            ASSERT_EQ(out.Window.Rows, shape.rows);
            ASSERT_EQ(out.Window.Stops.size(), static_cast<std::size_t>(shape.reels));
            for (int reel = 0; reel < shape.reels; ++reel) {
                const auto& strip = machine.Definition().Reels[static_cast<std::size_t>(reel)].Strip;
                const auto stop = static_cast<std::size_t>(out.Window.Stops[static_cast<std::size_t>(reel)]);
                for (int row = 0; row < shape.rows; ++row)
                    ASSERT_EQ(out.Window.At(reel, row), strip[(stop + static_cast<std::size_t>(row)) % strip.size()])
                        << "reel " << reel << " row " << row;
            }
        }
    }
}

TEST(EvaluationWindow, ALineAcrossEveryReelPaysItsRunAndTheReplyListsEveryCell) {
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(Named(shape));
        const SlotMachine machine(MachineDefinition::Parse(gridshapes::Definition(shape.reels, shape.rows)));
        const auto stops = StopsShowingAtTheBottom(machine.Definition(), 3);
        slotmaths::SeriesState state;
        slotmaths::SpinRandom random(1);
        slotmaths::SpinOutcome out;
        machine.Play(state, 10, random, out, stops.data());
        // A, 10 a reel, along line `rows - 1` (the bottom row, whose last cell is the window's highest), and on
        // no other line whose run reaches three.
        const Evaluation::LineWin* bottom = nullptr;
        for (const auto& win : out.Pays.Lines) {
            if (win.Line == shape.rows - 1) bottom = &win;
        }
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(bottom->Symbol, 3);
        EXPECT_EQ(bottom->Count, shape.reels);
        EXPECT_EQ(bottom->Pay, 10 * shape.reels);
        EXPECT_EQ(out.Window.Stops, stops);

        ProtoMessage::SpinResp reply;
        slotmaths::SpinReply::Write(machine, out, reply);
        EXPECT_EQ(reply.element.size(), static_cast<std::size_t>(shape.reels * shape.rows));
        EXPECT_EQ(reply.strip_start_indexes, stops);
    }
}

TEST(EvaluationWindow, ScattersCountOnAnyCellToTheWindowsLastAndAWildStandsInThere) {
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(Named(shape));
        const SlotMachine machine(MachineDefinition::Parse(gridshapes::Definition(shape.reels, shape.rows)));
        slotmaths::Grid window;
        window.Resize(shape.reels, shape.rows);
        for (auto& cell : window.Cells) cell = 4;
        // B's run along the top row (line 0), carried to the last reel by a wild there.
        const int last = shape.reels - 1;
        window.At(last, 0) = 1;
        // Three scatters: the first cell of the second row, the last reel's middle row, and the last cell.
        window.At(0, 1) = 2;
        window.At(last, shape.rows / 2) = 2;
        window.At(last, shape.rows - 1) = 2;
        Evaluation pays;
        machine.Evaluator().Evaluate(window, false, pays);
        EXPECT_EQ(pays.ScatterCount, 3);
        EXPECT_EQ(pays.ScatterPay, 2);
        EXPECT_EQ(pays.FreeSpins, 8);
        ASSERT_FALSE(pays.Lines.empty());
        EXPECT_EQ(pays.Lines[0].Line, 0);
        EXPECT_EQ(pays.Lines[0].Symbol, 4);
        EXPECT_EQ(pays.Lines[0].Count, shape.reels);

        // Two scatters on the last reel alone are two: no free spins.
        window.At(0, 1) = 4;
        machine.Evaluator().Evaluate(window, false, pays);
        EXPECT_EQ(pays.ScatterCount, 2);
        EXPECT_EQ(pays.FreeSpins, 0);
    }
}

TEST(EvaluationWindow, AWayThroughRowsBelowTheEighthIsPaidAndListedByItsRows) {
    // Reels of 16, 3 and 5 rows and two more of 3: 80 cells.
    const SlotMachine machine(MachineDefinition::Parse(gridshapes::Definition({16, 3, 5, 3, 3}, true)));
    ASSERT_EQ(machine.Evaluator().Window().Cells, 80);
    slotmaths::SpinOutcome out;
    out.Window.Resize(5, 16);
    for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < 16; ++row)
            out.Window.At(reel, row) = row < machine.Definition().Reels[static_cast<std::size_t>(reel)].Rows ? 5 : -1;
    }
    // A on reel 0 rows 11 and 15, reel 1 row 2, reel 2 row 4 (a wild).
    out.Window.At(0, 11) = 3;
    out.Window.At(0, 15) = 3;
    out.Window.At(1, 2) = 3;
    out.Window.At(2, 4) = 1;
    machine.Evaluator().Evaluate(out.Window, false, out.Pays);
    const Evaluation::WayWin* a = nullptr;
    for (const auto& win : out.Pays.Ways) {
        if (win.Symbol == 3) a = &win;
    }
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Count, 3);
    EXPECT_EQ(a->Ways, 2);
    EXPECT_EQ(a->Rows[0], (1u << 11) | (1u << 15));
    EXPECT_EQ(a->Rows[1], 1u << 2);
    EXPECT_EQ(a->Rows[2], 1u << 4);

    // The reply's way numbers: reel 0's row, then 16 times reel 1's, then 48 times reel 2's.
    std::vector<std::int64_t> listed;
    slotmaths::SpinReply::ForEachWay(machine.Definition(), 0, *a, [&](std::int64_t index, const int* rows) {
        listed.push_back(index);
        EXPECT_EQ(rows[1], 2);
        return true;
    });
    EXPECT_EQ(listed, (std::vector<std::int64_t>{11 + 16 * 2 + 48 * 4, 15 + 16 * 2 + 48 * 4}));
}

}  // namespace
