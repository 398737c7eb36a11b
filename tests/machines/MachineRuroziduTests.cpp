// Machine 79, Rurozidu, on the client: the chips each bet keeps (the room reply's records, a landed reply's record
// of its bet replacing its own) stand above the reels, rise a row as each spin at the bet starts and come back with
// their bet after a bet change; the special chip absorbs the ordinary chips as they are held, and the collection
// pays it their sum.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/hold/SlotMachineController_Rurozidu.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/RectTransform.h"
#include "slots/engine/SlotReelsController.h"
#include "tests/machines/HoldServerTestSupport.h"
#include "tools/gameserver/maths/MachineRules_Rurozidu.h"
#include "ui/effects/numbers/IconNumberAuto.h"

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

// A base grid full of chips (the bet's kept chips risen onto the top three rows, the reels' chips on the bottom
// row) opens no re-spins: the client collects its twenty chips at once, the special chip counting the others' sum,
// and shows the server's win.
TEST_F(RuroziduAgainstServerTest, AFullBaseGridIsCollectedAtOnceAsTheServerPaysIt) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Rules::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const auto& definition = slots->MachineSide().MachineOf(Rules::Code)->Definition();
    // A first visit makes the player's record of the machine.
    Enter(Rules::Code, 100, definition.BaseBet);
    // The kept chips of the bet on rows 2 to 4 rise onto rows 1 to 3.
    Cells below;
    for (std::int32_t cell = Rules::Reels; cell < Rules::Cells; ++cell) below.push_back(cell);
    const auto keep = [&] {
        slotmaths::SeriesState kept = server->Players().FindSeries(PlayerId(), Rules::Code).value_or(slotmaths::SeriesState{});
        slotmaths::MachineRules_Rurozidu::Keep(kept, 100, below);
        return server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), Rules::Code, kept);
    };
    // Each reel stops with a chip on its bottom row.
    std::vector<std::int32_t> stops;
    for (const auto& reel : definition.Reels) {
        const auto& strip = reel.Strip;
        std::size_t stop = 0;
        while (stop < strip.size() && strip[(stop + Rules::Rows - 1) % strip.size()] != Rules::ChipSymbol) ++stop;
        ASSERT_LT(stop, strip.size());
        stops.push_back(static_cast<std::int32_t>(stop));
    }
    // Full grids until one holds the special chip (the server's draws are seeded: the same every run).
    bool special = false;
    for (int attempt = 0; attempt < 8 && !special; ++attempt) {
        SCOPED_TRACE("full grid " + std::to_string(attempt + 1));
        ASSERT_TRUE(keep());
        Leave();
        Enter(Rules::Code, 100, definition.BaseBet);
        EXPECT_EQ(Machine().KeptShown(), below);
        const auto full = Spin(stops);
        ASSERT_TRUE(full && full->Spin && full->Coins);
        EXPECT_EQ(full->Spin->re_spin_num, 0) << "no re-spins";
        ASSERT_EQ(full->Spin->sticky_list.size(), static_cast<std::size_t>(Rules::Cells));
        EXPECT_TRUE(std::all_of(full->Spin->element.begin(), full->Spin->element.end(), Rules::ValueChip));
        EXPECT_GT(full->Spin->win_sum, 0);
        // The grid is collected chip by chip: 19 to 31 s of play with this seed's grids.
        ASSERT_TRUE(StepUntil([&] { return !Hold().IsCollecting() && !Machine().Absorbing(); }, 45.0));
        EXPECT_EQ(Hold().RespinRewardAmount, full->Spin->win_sum) << "the collection shows what the server paid";
        EXPECT_TRUE(Machine().KeptShown().empty()) << "the chips were paid";
        EXPECT_TRUE(ServerKept(100).empty());
        special = std::count(full->Spin->element.begin(), full->Spin->element.end(), Rules::SpecialChip) > 0;
    }
    EXPECT_TRUE(special) << "a full grid with the special chip";
}

// Series opened from the windows with the most chips until one holds the special chip (the server's draws are
// seeded: the same every run). At the end of every re-spin, and once the series has opened, the special chip shows
// the sum of the coins of every ordinary chip held with it: it has absorbed the chips each re-spin landed before
// that re-spin ended. The collection then pays what the server paid.
TEST_F(RuroziduAgainstServerTest, TheSpecialChipShowsTheHeldChipsSumAtEveryReSpin) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Rules::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // The sticky layer the held chips stand in, as the machine's scene has it.
    dress = [](engine::GameObject* object) {
        engine::GameObject::Create("ReelsSticky", object)->AddComponent<SlotReelsController>();
        engine::GameObject::Create("ReelsStickyContainer", object)->AddComponent<engine::RectTransform>();
    };
    const std::int32_t lines = slots->MachineSide().MachineOf(Rules::Code)->Definition().BaseBet;
    Enter(Rules::Code, 100, lines);
    const auto stops = MostChipsStops(Rules::Code, Rules::Rows,
                                      [](std::int32_t id) { return id == Rules::ChipSymbol; }, Rules::TriggerChips);
    // The special chip's label and the sum it should show over the held chips; no label without a special chip.
    const auto special = [&]() -> std::optional<std::pair<std::int64_t, std::int64_t>> {
        std::vector<std::int64_t> coins;
        std::optional<std::int64_t> shown;
        for (const auto& cell : Hold().ReSpinLoop.Held()) {
            if (cell.SymbolId != Rules::SpecialChip) {
                const auto chip = Hold().RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
                coins.push_back(chip ? Hold().RedidiChipSymbolStatistics_N.Value(*chip, 100) : 0);
            } else if (!shown) {
                const SymbolController* copy = machine->HeldCopy(cell.Reel, cell.Row);
                const IconNumberAuto* label = copy != nullptr ? HoldAndSpinMachine::LabelOf(*copy) : nullptr;
                shown = label != nullptr ? label->Num() : 0;
            }
        }
        if (!shown) return std::nullopt;
        return std::pair{*shown, Rules::Absorbed(coins)};
    };
    int checked = 0, landedAfter = 0;
    for (int series = 0; series < 12 && landedAfter == 0; ++series) {
        SCOPED_TRACE("series " + std::to_string(series + 1));
        ASSERT_TRUE(StepUntil([&] { return !InSeries() && !machine->SpinEventDataN->IsSpinning; }));
        const auto trigger = Spin(stops);
        ASSERT_TRUE(trigger && trigger->Spin);
        if (trigger->Spin->re_spin_num <= 0) continue;
        std::int64_t won = 0;
        std::size_t held = 0;
        bool absorbed = false;
        for (int round = 0; round < 40 && InSeries(); ++round) {
            const auto played = NextSpin();
            ASSERT_TRUE(played && played->Spin);
            if (!Hold().ReSpinLoop.IsOpen()) break;
            EXPECT_FALSE(Machine().Absorbing()) << "the re-spin ended before its chips were absorbed";
            if (const auto shown = special()) {
                EXPECT_EQ(shown->first, shown->second) << "re-spin " << round;
                ++checked;
                if (absorbed && Hold().ReSpinLoop.Held().size() > held) ++landedAfter;
                absorbed = shown->second > 0;
            }
            held = Hold().ReSpinLoop.Held().size();
            won = played->Spin->win_sum;
        }
        ASSERT_TRUE(StepUntil([&] { return !Hold().IsCollecting() && !Machine().Absorbing(); }));
        EXPECT_EQ(Hold().RespinRewardAmount, won) << "the collection shows what the server paid";
    }
    EXPECT_GT(checked, 0) << "a series with the special chip";
    EXPECT_GT(landedAfter, 0) << "a re-spin that landed a chip after the special chip had absorbed the others";
}

}  // namespace
