// Zidorizovirizavi (13), Panda (14, shown as Rozaz), Cats (15, shown as Zodo) and Zoredi (33) played through the
// real client against the local game server's real maths, stepped at 45 frames per second: two hundred spins each
// whose coins add up on both sides, free-spin and re-spin series included (the card pick of machine 13 closes with
// no pick, as a player who never turns a card leaves it, and its series keeps the count the trigger awarded;
// Zoredi's re-spins run to their chip collection).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "machines/classic/SlotMachineController_Cats.h"
#include "machines/classic/SlotMachineController_Panda.h"
#include "machines/classic/SlotMachineController_Zidorizovirizavi.h"
#include "machines/hold/SlotMachineController_Zoredi.h"
#include "net/MachineServices.h"
#include "tests/slots/MachineServerTestSupport.h"

namespace {

constexpr std::int32_t kBet = 100;
constexpr std::uint64_t kSeed = 20261227;

class Machines39AgainstServerTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(kSeed);
        RestartServer(slots);
    }

    // Plays `spins` rounds on machine `code` (and on until a running series is over) and checks every coin
    // update against the replies, and the end against the server's account; counts the re-spin series it opened.
    // With `untilReSpinSeries` it plays on (up to ten times as many spins) until a re-spin series has been played.
    void PlaysAndAddsUp(int code, int spins, bool untilReSpinSeries = false) {
        ASSERT_NO_FATAL_FAILURE(LoadBundle(code));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        Enter(code, kBet, 25);
        const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
        ASSERT_EQ(start, server->Players().Find(PlayerId())->Chips);
        std::int64_t paid = 0, won = 0;
        int triggers = 0;
        reSpinSeries = 0;
        std::optional<Played> last;
        const auto wanted = [&](int spin) {
            return spin < spins || (untilReSpinSeries && reSpinSeries == 0 && spin < 10 * spins);
        };
        for (int spin = 0; wanted(spin) || InSeries(); ++spin) {
            const bool series = InSeries();
            last = NextSpin();
            // A series that ended before its next spin leaves a pressed, paid spin.
            const bool free = series && !seriesEndShown.has_value();
            ASSERT_TRUE(last && last->Spin && last->Coins) << "machine " << code << " spin " << spin;
            const std::int64_t cost = free ? 0 : kBet;
            EXPECT_EQ(last->Coins->changeChips, last->Spin->win_sum - cost) << "machine " << code << " spin " << spin;
            paid += cost;
            won += last->Spin->win_sum;
            if (!free && last->Spin->free_spin_num > 0) ++triggers;
            if (!free && last->Spin->re_spin_num > 0) ++reSpinSeries;
        }
        Frames(2);
        const std::int64_t final = last->Coins->finalChips;
        EXPECT_EQ(start - paid + won, final) << "machine " << code;
        EXPECT_EQ(server->Players().Find(PlayerId())->Chips, final) << "machine " << code;
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, final) << "machine " << code;
        RecordProperty("machine" + std::to_string(code) + "_free_spin_series", triggers);
    }

    std::shared_ptr<gameserver::SlotsGame> slots;
    int reSpinSeries = 0;
};

TEST_F(Machines39AgainstServerTest, ZidorizovirizaviAddsUpOverTwoHundredSpins) {
    PlaysAndAddsUp(13, 200);
    EXPECT_NE(dynamic_cast<SlotMachineController_Zidorizovirizavi*>(machine), nullptr);
}

TEST_F(Machines39AgainstServerTest, PandaAddsUpOverTwoHundredSpins) {
    PlaysAndAddsUp(14, 200);
    EXPECT_NE(dynamic_cast<SlotMachineController_Panda*>(machine), nullptr);
}

TEST_F(Machines39AgainstServerTest, CatsAddsUpOverTwoHundredSpins) {
    PlaysAndAddsUp(15, 200);
    EXPECT_NE(dynamic_cast<SlotMachineController_Cats*>(machine), nullptr);
}

TEST_F(Machines39AgainstServerTest, ZorediAddsUpOverTwoHundredSpinsWithItsRespinSeries) {
    // A series opens about once in 480 paid spins: the player plays on until one has been played.
    PlaysAndAddsUp(33, 200, true);
    EXPECT_GT(reSpinSeries, 0) << "a re-spin series was played";
    EXPECT_NE(dynamic_cast<SlotMachineController_Zoredi*>(machine), nullptr);
}

}  // namespace
