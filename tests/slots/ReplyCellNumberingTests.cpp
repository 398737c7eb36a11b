// Every machine of the registry, entered from its bundle, decodes a spin reply's cells through its own decoding as
// its definition's window numbers them (cell reel + reels x row, rows from the top): a reply with a marker on the
// top and the bottom cell of each reel finds them on that reel's top and bottom row (a reel's result lists its
// bottom row first), on reels of every height the definition gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/kit/grid/GridCell.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/slots/RoundCheckTestSupport.h"
#include "tools/lumora/ComponentClasses.h"

namespace {

std::vector<int> RegistryCodes() {
    DeclareComponentClasses();
    std::vector<int> codes;
    for (const auto& entry : MachineRegistry::All()) codes.push_back(entry.Code);
    return codes;
}

// Three paying plain symbols of the definition: the filler, the top marker and the bottom marker.
std::vector<std::int32_t> Markers(const slotdef::Definition& definition) {
    std::vector<std::int32_t> ids;
    for (const auto& symbol : definition.Symbols()) {
        if (symbol.Type == slotdef::Plain && !symbol.Rows.empty()) ids.push_back(symbol.Id);
        if (ids.size() == 3) break;
    }
    return ids;
}

class EveryMachineCellNumbering : public slottest::RoundCheckRun, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMachineCellNumbering, EachReelsTopAndBottomCellsLandOnItsTopAndBottomRows) {
    const int id = GetParam();
    if (id != 1 && !slottest::PackedBundles::Packed("SlotMachine_" + std::to_string(id)))
        GTEST_SKIP() << "machine " << id << " has no packed bundle to enter it from";
    ASSERT_TRUE(Open(id));
    SlotMachineController& machine = *LiveMachine();
    ASSERT_TRUE(machine.Grid().CurSlotData && machine.Grid().CurSlotData->Definition);
    const slotdef::Definition& definition = *machine.Grid().CurSlotData->Definition;
    const auto ids = Markers(definition);
    ASSERT_EQ(ids.size(), 3u) << "machine " << id << " has three paying plain symbols";
    const std::int32_t filler = ids[0], top = ids[1], bottom = ids[2];
    const int reels = definition.ReelCount();
    ProtoMessage::SpinResp reply;
    reply.element.assign(static_cast<std::size_t>(definition.CellCount()), filler);
    reply.strip_start_indexes.assign(static_cast<std::size_t>(reels), 0);
    for (int reel = 0; reel < reels; ++reel) {
        const int rows = definition.Reels[static_cast<std::size_t>(reel)].Rows;
        reply.element[static_cast<std::size_t>(reel)] = top;
        reply.element[static_cast<std::size_t>(reel + reels * (rows - 1))] = bottom;
    }
    SpinResultDecoding::Decoded decoded;
    machine.Grid().DecodeSpinReply(reply, decoded);
    ASSERT_GE(decoded.Result.size(), static_cast<std::size_t>(reels));
    for (int reel = 0; reel < reels; ++reel) {
        const int rows = definition.Reels[static_cast<std::size_t>(reel)].Rows;
        const auto& cells = decoded.Result[static_cast<std::size_t>(reel)];
        std::string shown;
        for (const auto& cell : cells) shown += (shown.empty() ? "" : " ") + (cell ? std::to_string(cell->Id) : "-");
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(rows)) << "machine " << id << " reel " << reel << ": " << shown;
        EXPECT_TRUE(cells.front() && cells.front()->Id == bottom && cells.back() && cells.back()->Id == top)
            << "machine " << id << " reel " << reel << " from its bottom row: " << shown << " (top " << top
            << ", bottom " << bottom << ")";
    }
    Close();
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachineCellNumbering, ::testing::ValuesIn(RegistryCodes()),
                         [](const ::testing::TestParamInfo<int>& code) {
                             return "Machine" + std::to_string(code.param);
                         });

// The kit's single cell number, which the machines that place feature cells by a reply's index share, at the
// corners of windows three and four rows high (the middle row of three reads the same from either end), both ways.
TEST(GridCellNumbering, CornersCountTheNumbersRowsFromTheTopAndTheCellsFromTheBottom) {
    struct Case {
        std::int32_t Reels, Rows, Index, Reel, Row;
    };
    const std::vector<Case> cases = {
        {5, 3, 0, 0, 2}, {5, 3, 4, 4, 2}, {5, 3, 10, 0, 0}, {5, 3, 14, 4, 0},
        {5, 4, 0, 0, 3}, {5, 4, 4, 4, 3}, {5, 4, 15, 0, 0}, {5, 4, 19, 4, 0},
    };
    for (const auto& c : cases) {
        const auto cell = GridCell::OfIndex(c.Index, c.Reels, c.Rows);
        ASSERT_TRUE(cell) << c.Reels << "x" << c.Rows << " number " << c.Index;
        EXPECT_EQ(cell->Reel, c.Reel) << c.Reels << "x" << c.Rows << " number " << c.Index;
        EXPECT_EQ(cell->Row, c.Row) << c.Reels << "x" << c.Rows << " number " << c.Index;
        EXPECT_EQ((GridCell{c.Reel, c.Row}.Index(c.Reels, c.Rows)), c.Index)
            << c.Reels << "x" << c.Rows << " reel " << c.Reel << " row " << c.Row;
    }
    for (const std::int32_t outside : {-1, 15}) EXPECT_FALSE(GridCell::OfIndex(outside, 5, 3)) << outside;
}

}  // namespace
