// Zoredi (33) played through the real client against the local game server's real maths, stepped at 45 frames per
// second: two hundred paid spins, each re-spin series played to its collection, whose coins add up on both sides.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "machines/hold/SlotMachineController_Zoredi.h"
#include "tests/slots/MachineServerTestSupport.h"

namespace {

constexpr std::int32_t kBet = 100;
// A fixed seed makes the server's draws the same on each run; the counts expected above zero at
// the end rest on it.
constexpr std::uint64_t kSeed = 20261228;

class ZorediAgainstServerTest : public slottest::MachineServerTest {
protected:
    // The game is seeded before the restart hands it to the server, so the seed is in place before
    // the first spin is drawn.
    void SetUp() override {
        MachineServerTest::SetUp();
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(kSeed);
        RestartServer(slots);
    }
    std::shared_ptr<gameserver::SlotsGame> slots;
};

TEST_F(ZorediAgainstServerTest, TwoHundredSpinsWithTheirRespinSeriesAddUp) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(33));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter(33, kBet, 25);
    auto* zoredi = dynamic_cast<SlotMachineController_Zoredi*>(machine);
    ASSERT_NE(zoredi, nullptr);
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    ASSERT_EQ(start, server->Players().Find(PlayerId())->Chips);
    std::int64_t paid = 0, won = 0;
    int series = 0, collected = 0;
    std::optional<Played> last;
    // A series still open after spin 200 is played on to its end, so no collection is missing from
    // the sums.
    for (int spin = 0; spin < 200 || InSeries(); ++spin) {
        const bool inSeries = InSeries();
        last = NextSpin();
        // Free means the series was open before the spin and no series end had been shown once it
        // returned; otherwise the bet is charged.
        const bool free = inSeries && !seriesEndShown.has_value();
        ASSERT_TRUE(last && last->Spin && last->Coins) << "spin " << spin;
        const std::int64_t cost = free ? 0 : kBet;
        // A paid spin winning 250 changes the chips by 150, a free one by 250.
        EXPECT_EQ(last->Coins->changeChips, last->Spin->win_sum - cost) << "spin " << spin;
        paid += cost;
        won += last->Spin->win_sum;
        // Re-spins inside a series are free and skipped here, so a series counts once, at the spin
        // that opens it.
        if (!free && last->Spin->re_spin_num > 0) ++series;
        if (zoredi->IsReSpinEndingCollectData) ++collected;
    }
    Frames(2);
    const std::int64_t final = last->Coins->finalChips;
    EXPECT_EQ(start - paid + won, final);
    EXPECT_EQ(server->Players().Find(PlayerId())->Chips, final);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, final);
    EXPECT_GT(series, 0) << "the seed plays at least one re-spin series";
    EXPECT_GT(collected, 0);
    RecordProperty("respin_series", series);
}

}  // namespace
