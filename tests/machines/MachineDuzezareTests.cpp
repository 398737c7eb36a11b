// Duzezare (machine 58): the jackpot numbering both sides read, from the mini to the grand; and, against the local
// game server's real maths on its 5 x 4 window, a series whose held chips stand where the reply shows them on the
// four rows, left half-way, found again on the player's return with the same chips and played to its end, the coins
// adding up on both sides.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "machines/hold/SlotMachineController_Duzezare.h"
#include "slotdef/Rules_Duzezare.h"
#include "tests/machines/HoldServerTestSupport.h"

namespace {

using Shared = slotdef::Rules_Duzezare;

TEST(DuzezareJackpotTypes, RepliesListTheGrandFirstAndBothSidesReadThemWithOneNumbering) {
    struct Case {
        int Tier;
        std::int32_t Type;
    };
    // The mini pool and the grand pool.
    for (const Case& c : {Case{0, 3}, Case{Shared::Tiers - 1, 0}}) {
        EXPECT_EQ(Shared::TypeOfTier(c.Tier), c.Type) << c.Tier;
        EXPECT_EQ(Shared::TierOfType(c.Type), c.Tier) << c.Type;
    }
    EXPECT_EQ(Shared::TypeOfTier(Shared::Tiers), -1);
    EXPECT_EQ(Shared::TierOfType(-1), -1);
}

class DuzezareAgainstServerTest : public holdtest::HoldServerTest {
protected:
    static constexpr std::int32_t kBet = 100;

    // The chip blank and the chips on the four rows: a window of at least six chips opens a series.
    std::vector<std::int32_t> MostChipsStops() const {
        return HoldServerTest::MostChipsStops(
            Shared::Code, Shared::Rows,
            [](std::int32_t id) {
                return id == Shared::ChipBlank || (id >= Shared::FirstChip && id <= Shared::LastChip);
            },
            Shared::TriggerChips);
    }
};

TEST_F(DuzezareAgainstServerTest, ASeriesLeftHalfWayResumesWithItsHeldChipsAndPlaysToItsEndWithTheCoinsAddingUp) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const std::int32_t lines = slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet;
    Enter(Shared::Code, kBet, lines);
    EXPECT_EQ(Hold().GridRows(), Shared::Rows);
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    const auto trigger = Spin(MostChipsStops());
    ASSERT_TRUE(trigger && trigger->Spin && trigger->Coins);
    ASSERT_EQ(trigger->Spin->re_spin_num, Shared::ReSpins) << "the window opens a series";
    bet->TestData.reset();
    std::int64_t won = trigger->Spin->win_sum;
    const auto first = NextSpin();
    ASSERT_TRUE(first && first->Spin);
    won += first->Spin->win_sum;
    const auto stored = server->Players().FindSeries(PlayerId(), Shared::Code);
    ASSERT_TRUE(stored && stored->ReSpinLeft > 0) << "the series is half-way";
    const auto held = Hold().ReSpinLoop.Held();
    ASSERT_GE(held.size(), static_cast<std::size_t>(Shared::TriggerChips));
    // Every chip the last reply shows is held where it stands on the four rows (entry i: reel i mod 5, row 3 - i div
    // 5 from the bottom), the top row's included.
    std::set<std::pair<std::int32_t, std::int32_t>> shown, kept;
    const auto& element = first->Spin->element;
    for (std::size_t i = 0; i < element.size(); ++i) {
        if (element[i] < Shared::FirstChip || element[i] > Shared::LastChip) continue;
        shown.emplace(static_cast<std::int32_t>(i) % Shared::Reels,
                      Shared::Rows - 1 - static_cast<std::int32_t>(i) / Shared::Reels);
    }
    for (const auto& cell : held) kept.emplace(cell.Reel, cell.Row);
    EXPECT_EQ(kept, shown);

    Leave();
    Enter(Shared::Code, kBet, lines);
    const SpinEventData& spin = *machine->SpinEventDataN;
    EXPECT_TRUE(spin.IsReSpin);
    EXPECT_EQ(spin.ReSpinCount, stored->ReSpinLeft) << "back in the machine";
    ASSERT_TRUE(StepUntil([&] { return spin.IsReSpinning; }));
    std::set<std::pair<std::int32_t, std::int32_t>> resumed;
    for (const auto& cell : Hold().ReSpinLoop.Held()) resumed.emplace(cell.Reel, cell.Row);
    EXPECT_EQ(resumed, kept) << "the held chips are the room's, on the same cells";

    PlaysToTheSeriesEndWithTheCoinsAddingUp(Shared::Code, kBet, start, won, 80);
}

}  // namespace
