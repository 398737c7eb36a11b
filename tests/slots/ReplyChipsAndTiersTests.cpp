// Every hold-and-spin machine of the registry, entered from its bundle, reads the chips of a spin reply and the
// jackpot results its collection claims through its own steps: a reply with no chip, one chip (on the window's
// top-right and bottom-left cells, where a row counted from the wrong end shows) and a chip on every cell holds
// those cells and no other; a jackpot chip of each tier, the lowest and the highest included, claims the result of
// the type written out for that machine in its rules header (ReplyChipRecord, taken from its definition's chip band
// and its server's results), and nothing else. A hold-and-spin machine whose header writes no record fails: its
// record is to be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/replies/Svr_SpinEventData.h"
#include "machines/hold/SlotMachineController_Dadivaruva.h"
#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ReplyChipRecord.h"
#include "tests/slots/ReplyChipRecords.h"
#include "tests/slots/RoundCheckTestSupport.h"
#include "tools/lumora/ComponentClasses.h"

namespace {

// A machine's chips as its definition gives them: a value chip, and its jackpot chips from the lowest tier up with
// the result type the server lists for each (its rules header's ReplyChipRecord).
struct ChipRow {
    std::int32_t ValueChip = 0;
    std::vector<std::int32_t> JackpotChips;
    std::vector<std::int32_t> ResultTypes;
    // What the machine needs beyond the reply for its collection to count the chip's cell (none: nothing).
    void (*Counts)(HoldAndSpinMachine& machine, const HoldCollection::Cell& cell) = nullptr;
};

// A machine that collects only the linked cells, those whose reply multiplier is 1 or more (Dadivaruva's kind):
// the chip's cell alone.
void LinkedAlone(HoldAndSpinMachine& machine, const HoldCollection::Cell& cell) {
    auto& multipliers = dynamic_cast<SlotMachineController_Dadivaruva&>(machine).CurReelSymbolResultMutiplierDataListDic;
    multipliers.clear();
    for (std::int32_t reel = 0; reel < HoldAndSpinMachine::Reels; ++reel)
        multipliers[reel].assign(static_cast<std::size_t>(HoldAndSpinMachine::Rows), 0);
    multipliers[cell.Reel][static_cast<std::size_t>(cell.Row)] = 1;
}

const std::map<int, ChipRow>& Table() {
    static const std::map<int, ChipRow> table = [] {
        std::map<int, ChipRow> rows;
        for (const auto& [code, record] : replychips::Recorded()) {
            ChipRow& row = rows[code];
            row.ValueChip = record.ValueChip;
            for (const auto& jackpot : record.Jackpots) {
                if (jackpot.Chip == 0) break;
                row.JackpotChips.push_back(jackpot.Chip);
                row.ResultTypes.push_back(jackpot.ResultType);
            }
            if (record.LinkedCellsAlone) row.Counts = LinkedAlone;
        }
        return rows;
    }();
    return table;
}

std::vector<int> RegistryCodes() {
    DeclareComponentClasses();
    std::vector<int> codes;
    for (const auto& entry : MachineRegistry::All()) codes.push_back(entry.Code);
    return codes;
}

// A result's value that names its type.
std::int64_t ValueOfType(std::int32_t type) { return 1000 * (type + 1); }

class EveryHoldMachineChips : public slottest::RoundCheckRun, public ::testing::WithParamInterface<int> {
protected:
    // The machine entered, when it is a hold-and-spin machine with a bundle; null otherwise, the test skipped (or
    // failed, for a machine that does not open or has no row).
    HoldAndSpinMachine* Enter(int id) {
        if (!slottest::PackedBundles::Packed("SlotMachine_" + std::to_string(id))) {
            Skip(id, "has no packed bundle");
            return nullptr;
        }
        if (!Open(id)) {
            ADD_FAILURE() << "machine " << id << " did not open";
            return nullptr;
        }
        auto* hold = dynamic_cast<HoldAndSpinMachine*>(LiveMachine());
        if (hold && Table().contains(id)) return hold;
        if (hold) ADD_FAILURE() << "hold-and-spin machine " << id << " has no ReplyChips record in its rules header";
        Close();
        if (!hold) Skip(id, "is no hold-and-spin machine");
        return nullptr;
    }
    static void Skip(int id, const char* why) { GTEST_SKIP() << "machine " << id << " " << why; }
    // Stores a reply whose window shows `element` (row by row from the top-left), in net and at the machine's seat.
    static void StoreReply(std::vector<std::int32_t> element) {
        auto stored = std::make_shared<Svr_SpinEventData>();
        stored->SpinResp_N = std::make_shared<ProtoMessage::SpinResp>();
        stored->SpinResp_N->element = std::move(element);
        ClientBase::Svr_SpinEventData_N = stored;
        // The open machine's seat takes it, as it takes each reply "Svr_SpinResult" carries.
        if (LiveMachine() != nullptr) LiveMachine()->Session().OnSpinReply(stored);
    }
    static std::string Shown(const std::vector<HoldCollection::Cell>& cells) {
        std::string text;
        for (const auto& cell : cells)
            text += " " + std::to_string(cell.SymbolId) + "@" + std::to_string(cell.Reel) + "," + std::to_string(cell.Row);
        return text.empty() ? " none" : text;
    }
};

TEST_P(EveryHoldMachineChips, AReplysChipsHoldTheirOwnCells) {
    const int id = GetParam();
    HoldAndSpinMachine* machine = Enter(id);
    if (!machine) return;
    const std::int32_t chip = Table().at(id).ValueChip;
    const int reels = HoldAndSpinMachine::Reels, rows = machine->GridRows(), cells = reels * rows;
    struct Case {
        std::string Name;
        std::vector<int> Numbers;  // reply cells showing the chip
        std::vector<HoldCollection::Cell> Held;
    };
    std::vector<Case> cases = {
        {"no chip", {}, {}},
        {"one chip top right", {reels - 1}, {{reels - 1, rows - 1, chip}}},
        {"one chip bottom left", {reels * (rows - 1)}, {{0, 0, chip}}},
        {"every cell", {}, {}},
    };
    for (int n = 0; n < cells; ++n) {
        cases.back().Numbers.push_back(n);
        cases.back().Held.push_back({n % reels, rows - 1 - n / reels, chip});
    }
    for (const auto& c : cases) {
        std::vector<std::int32_t> element(static_cast<std::size_t>(cells), 0);
        for (const int n : c.Numbers) element[static_cast<std::size_t>(n)] = chip;
        StoreReply(element);
        auto held = HoldCollection::Order(machine->ChipsShown());
        const auto expected = HoldCollection::Order(c.Held);
        const auto same = [](const HoldCollection::Cell& a, const HoldCollection::Cell& b) {
            return a.Reel == b.Reel && a.Row == b.Row && a.SymbolId == b.SymbolId;
        };
        EXPECT_TRUE(held.size() == expected.size() && std::equal(held.begin(), held.end(), expected.begin(), same))
            << "machine " << id << ", " << c.Name << ": holds" << Shown(held) << ", expected" << Shown(expected);
    }
    Close();
}

TEST_P(EveryHoldMachineChips, AJackpotChipOfEveryTierClaimsItsTiersResult) {
    const int id = GetParam();
    HoldAndSpinMachine* machine = Enter(id);
    if (!machine) return;
    const ChipRow& row = Table().at(id);
    ASSERT_EQ(row.JackpotChips.size(), row.ResultTypes.size());
    const int reels = HoldAndSpinMachine::Reels, rows = machine->GridRows();
    // The chip lies on the second reel's top cell, the results of machines that key them name it: number 1.
    const HoldCollection::Cell at{1, rows - 1, 0};
    const int number = at.Reel + reels * (rows - 1 - at.Row);
    for (std::size_t tier = 0; tier < row.JackpotChips.size(); ++tier) {
        HoldCollection::Cell cell = at;
        cell.SymbolId = row.JackpotChips[tier];
        std::vector<std::int32_t> element(static_cast<std::size_t>(reels * rows), 0);
        element[static_cast<std::size_t>(number)] = cell.SymbolId;
        StoreReply(element);
        if (row.Counts) row.Counts(*machine, cell);
        HoldCollection::Results results;
        for (std::int32_t type = 0; type < 4; ++type) {
            auto result = std::make_shared<ProtoMessage::JackpotResult>();
            result->type = type;
            result->value = ValueOfType(type);
            result->index = number;
            results.push_back(result);
        }
        // At a bet of 0 the chips' values add nothing: the tally is the claimed result alone.
        const auto tally = machine->Steps.CollectionPlan ? machine->Steps.CollectionPlan({cell}, 0, results)
                                                         : machine->SharedCollectionPlan({cell}, 0, results);
        const std::int32_t type = row.ResultTypes[tier];
        EXPECT_EQ(tally.Total, ValueOfType(type)) << "machine " << id << " chip " << cell.SymbolId << " (tier " << tier
                                                  << ") claims the result of type " << type;
        EXPECT_TRUE(std::none_of(results.begin(), results.end(), [&](const auto& left) { return left->type == type; }))
            << "machine " << id << " chip " << cell.SymbolId << " leaves its result of type " << type << " unclaimed";
    }
    Close();
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryHoldMachineChips, ::testing::ValuesIn(RegistryCodes()),
                         [](const ::testing::TestParamInfo<int>& code) {
                             return "Machine" + std::to_string(code.param);
                         });

}  // namespace
