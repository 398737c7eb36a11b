// Machine 79, Rurozidu, on the client: the chips each bet keeps (the room reply's records, a landed reply's record
// of its bet replacing its own) and the grid's picture of them; the collection pays the special chip the ordinary
// chips' sum.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "machines/cell_respin/SlotMachineController_Rurozidu_S.h"
#include "machines/kit/HoldCollection.h"

namespace {

using Rurozidu = SlotMachineController_Rurozidu_S;
using Rules = slotdef::Rules_Rurozidu;
using Cells = std::vector<std::int32_t>;

std::shared_ptr<Rurozidu::Record> RecordOf(std::int32_t bet, Cells cells) {
    auto record = std::make_shared<Rurozidu::Record>();
    record->bet = bet;
    record->reelSticky = std::move(cells);
    return record;
}

TEST(RuroziduKeptChips, ABetsRecordReadsItsCellsInTheGridAndAReplyReplacesOnlyItsBets) {
    Rurozidu::Records records = {RecordOf(100, {19, 3, 3, 25, -1}), RecordOf(200, {7}), RecordOf(100, {0})};
    // The first record of the bet, its cells in the grid once each, ascending.
    EXPECT_EQ(Rurozidu::KeptOf(records, 100), (Cells{3, 19}));
    EXPECT_EQ(Rurozidu::KeptOf(records, 300), Cells{});
    Rurozidu::TakeReplyRecord(records, 200, *RecordOf(999, {12, 2}));
    EXPECT_EQ(Rurozidu::KeptOf(records, 200), (Cells{2, 12})) << "the reply's own bet is not read";
    EXPECT_EQ(Rurozidu::KeptOf(records, 100), (Cells{3, 19}));
    Rurozidu::TakeReplyRecord(records, 300, *RecordOf(300, {}));
    EXPECT_EQ(records.size(), 4u) << "a bet without a record gets one";
    EXPECT_EQ(Rurozidu::Picture({}), "...../...../...../.....");
    EXPECT_EQ(Rurozidu::Picture({0, 4, 12, 19}), "o...o/...../..o../....o");
}

HoldCollection::Visit VisitOf(std::int32_t id, std::int64_t added) {
    HoldCollection::Visit visit;
    visit.At.SymbolId = id;
    visit.HasRecord = true;
    visit.Added = added;
    return visit;
}

TEST(RuroziduAbsorption, TheSpecialChipPaysTheOrdinaryChipsSumAndTheTotalsFollow) {
    struct Case {
        std::vector<HoldCollection::Visit> visits;
        std::vector<std::int64_t> totals;
    };
    const std::vector<Case> cases = {
        // No special chip: the plain tally.
        {{VisitOf(15, 50), VisitOf(20, 300)}, {50, 350}},
        // The special chip alone absorbs nothing.
        {{VisitOf(Rules::SpecialChip, 0)}, {0}},
        // Wherever it is visited it pays the sum of all the ordinary chips.
        {{VisitOf(16, 100), VisitOf(Rules::SpecialChip, 0), VisitOf(18, 200), VisitOf(20, 300), VisitOf(21, 400)},
         {100, 1100, 1300, 1600, 2000}},
    };
    for (const auto& c : cases) {
        HoldCollection::Tally plain;
        plain.Visits = c.visits;
        const auto tally = HoldCollection::Absorbing(plain, Rules::SpecialChip, &Rules::Absorbed);
        std::vector<std::int64_t> totals;
        for (const auto& visit : tally.Visits) totals.push_back(visit.Total);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(tally.Total, c.totals.back());
    }
}

}  // namespace
