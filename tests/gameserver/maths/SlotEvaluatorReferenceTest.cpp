// The server's evaluator held to a plain reading of its rules over many seeded windows of every machine: the
// evaluator counts runs from precomputed tables without a branch per reel, the reference below walks each line
// and reel the obvious way, and the two must give the same pays, counts, order and totals for every window.
// Windows come from the normal and the free-spin strips, and from cells filled with any symbol of the machine
// (so that runs of wilds, scatters and gifts on every reel are common). Besides the machines, grids of other
// shapes: more reels, more rows, and windows of more than 64 cells up to the definition's limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TestPaths.h"
#include "tests/gameserver/maths/GridShapes.h"
#include "tests/gameserver/maths/ReferenceEvaluator.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/SlotEvaluator.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

using slotmaths::Evaluation;
using slotmaths::Grid;
using slotmaths::MachineDefinition;

namespace {

constexpr int kWindows = 4000;  // per machine and source

using referencetest::ReferenceEvaluator;

std::string Describe(const Evaluation& e) {
    std::ostringstream text;
    text << "total " << e.Total << ", scatters " << e.ScatterCount << " paying " << e.ScatterPay << ", free spins "
         << e.FreeSpins << "; lines";
    for (const auto& l : e.Lines) text << " [" << l.Line << ": " << l.Count << "x" << l.Symbol << " " << l.Pay << "]";
    text << "; ways";
    for (const auto& w : e.Ways) {
        text << " [" << w.Count << "x" << w.Symbol << " " << w.Ways << " ways at " << w.Pay << " rows";
        for (int reel = 0; reel < w.Count; ++reel) text << " " << static_cast<int>(w.Rows[reel]);
        text << "]";
    }
    text << "; anywhere";
    for (const auto& a : e.Anywhere) text << " [" << a.Count << "x" << a.Symbol << " " << a.Pay << "]";
    return text.str();
}

std::string DescribeWindow(const Grid& g) {
    std::ostringstream text;
    for (int row = 0; row < g.Rows; ++row) {
        text << (row == 0 ? "" : " /");
        for (int reel = 0; reel < g.Reels; ++reel) text << " " << g.At(reel, row);
    }
    return text.str();
}

// The evaluator's result without gifts and re-spins, in the reference's terms.
std::string Fast(const slotmaths::SlotEvaluator& evaluator, const Grid& window, bool inFree) {
    Evaluation e;
    evaluator.Evaluate(window, inFree, e);
    e.Total -= e.GiftPay;
    e.GiftPay = 0;
    e.ReSpins = 0;
    return Describe(e);
}

// Up to three windows on which the machine's evaluator and the reference differ, each reported.
void ExpectTheReferencesPays(const slotmaths::SlotMachine& machine) {
    const auto& d = machine.Definition();
    const ReferenceEvaluator reference(d, machine.Evaluator().Pays());
    slotmaths::SpinRandom random(static_cast<std::uint64_t>(d.Version) * 7919u);
    const auto& symbols = d.Symbols();
    int differences = 0;
    for (int source = 0; source < 3 && differences < 3; ++source) {
        for (int i = 0; i < kWindows && differences < 3; ++i) {
            Grid window;
            const bool inFree = source == 1;
            if (source < 2) {
                machine.Draw(inFree, random, window);
            } else {
                // Any symbol in any cell of the reels' rows.
                machine.Draw(false, random, window);
                for (int reel = 0; reel < window.Reels; ++reel) {
                    for (int row = 0; row < d.Reels[static_cast<std::size_t>(reel)].Rows; ++row) {
                        window.At(reel, row) = symbols[random.Below(static_cast<std::uint32_t>(symbols.size()))].Id;
                    }
                }
            }
            Evaluation expected;
            reference.Evaluate(window, inFree, expected);
            const auto seen = Fast(machine.Evaluator(), window, inFree);
            if (seen != Describe(expected)) {
                ++differences;
                ADD_FAILURE() << "machine " << d.Version << ", window" << DescribeWindow(window)
                              << "\n  evaluator: " << seen << "\n  reference: " << Describe(expected);
            }
        }
    }
}

TEST(SlotEvaluatorReference, EveryMachinePaysEachWindowAsTheRulesReadOneByOne) {
    const auto loaded =
        slotmaths::MachineFiles::Load(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines");
    ASSERT_GE(loaded.Machines.size(), 14u);
    for (const auto& machine : loaded.Machines) ExpectTheReferencesPays(*machine);
}

TEST(SlotEvaluatorReference, EveryGridShapePaysEachWindowAsTheRulesReadOneByOne) {
    using slotdef::DefinitionLimits;
    const struct {
        std::vector<int> rows;  // per reel
        bool ways;
    } shapes[] = {
        {std::vector<int>(6, 3), false},
        {std::vector<int>(5, 7), false},
        {std::vector<int>(9, 8), false},   // 72 cells: past one word
        {std::vector<int>(8, 16), false},  // 128: two words exactly
        {std::vector<int>(20, 10), false},
        {std::vector<int>(DefinitionLimits::MaxReels, DefinitionLimits::MaxRowsPerReel), false},
        {std::vector<int>(6, 4), true},
        {{16, 3, 5, 3, 3}, true},  // 80 cells, a reel of 16 rows
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.rows.size()) + " reels of up to " +
                     std::to_string(*std::max_element(shape.rows.begin(), shape.rows.end())) + " rows" +
                     (shape.ways ? ", ways" : ""));
        const slotmaths::SlotMachine machine(MachineDefinition::Parse(gridshapes::Definition(shape.rows, shape.ways)));
        ExpectTheReferencesPays(machine);
    }
}

}  // namespace
