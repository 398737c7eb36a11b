// Machine 79, Rurozidu, on the client: the chips each bet keeps (the room reply's records, a landed reply's record
// of its bet replacing its own) stand above the reels, rise a row as each spin at the bet starts and come back with
// their bet after a bet change; the collection pays the special chip the sum of the ordinary chips' values.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/hold/SlotMachineController_Rurozidu.h"
#include "net/ClientBase.h"
#include "tests/machines/HoldServerTestSupport.h"
#include "tools/gameserver/maths/MachineRules_Rurozidu.h"

namespace {

using Rurozidu = SlotMachineController_Rurozidu;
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
        const auto tally = Rurozidu::Absorbed(plain);
        std::vector<std::int64_t> totals;
        for (const auto& visit : tally.Visits) totals.push_back(visit.Total);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(tally.Total, c.totals.back());
    }
}

class RuroziduAgainstServerTest : public holdtest::HoldServerTest {
protected:
    Rurozidu& Machine() const { return *dynamic_cast<Rurozidu*>(machine); }
    Cells ServerKept(std::int64_t bet) const {
        const auto stored = server->Players().FindSeries(PlayerId(), Rules::Code);
        return stored ? slotmaths::MachineRules_Rurozidu::KeptChips(*stored, bet) : Cells{};
    }
    void BetTo(std::int32_t coins) {
        bet = std::make_shared<BetEventData>(*bet);
        bet->BetIndex = coins == 100 ? 0 : 1;
        bet->Bet = coins;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
        ASSERT_EQ(machine->Bet, coins);
    }
    // Plays spins at the bet outside any series until one keeps chips that rise: each spin's kept chips stand one
    // row up while the reels turn, and once it lands they are the server's record of the bet.
    void SpinsKeepWhatTheServerKeeps(std::int64_t coins, int spins) {
        int rose = 0;
        for (int spin = 0; spin < spins; ++spin) {
            SCOPED_TRACE("bet " + std::to_string(coins) + ", spin " + std::to_string(spin));
            ASSERT_TRUE(StepUntil([&] { return !InSeries() && !machine->SpinEventDataN->IsSpinning; }));
            const Cells before = Machine().KeptShown();
            ASSERT_EQ(before, ServerKept(coins));
            Dispatcher::Dispatch("Spin");
            // The rise follows the game clock: a quarter of a second.
            Frames(static_cast<int>(Rurozidu::KeptRiseSeconds * 45.0f) + 2);
            EXPECT_EQ(Machine().KeptShown(), Rules::Risen(before));
            rose += static_cast<int>(Rules::Risen(before).size());
            ASSERT_TRUE(Stopped());
            if (!InSeries()) {
                EXPECT_EQ(Machine().KeptShown(), ServerKept(coins));
            }
        }
        EXPECT_GT(rose, 0);
    }
};

TEST_F(RuroziduAgainstServerTest, EachBetsChipsRiseWithItsSpinsAndComeBackWithItsBet) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Rules::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const std::int32_t lines = slots->MachineSide().MachineOf(Rules::Code)->Definition().BaseBet;
    Enter(Rules::Code, 100, lines);
    SpinsKeepWhatTheServerKeeps(100, 12);
    const Cells at100 = ServerKept(100);
    BetTo(200);
    EXPECT_EQ(Machine().KeptShown(), ServerKept(200)) << "the other bet's own chips";
    SpinsKeepWhatTheServerKeeps(200, 12);
    BetTo(100);
    EXPECT_EQ(Machine().KeptShown(), at100) << "the first bet's chips come back as it left them";
    EXPECT_EQ(Rurozidu::Picture(Machine().KeptShown()), Rurozidu::Picture(at100));
}

}  // namespace
