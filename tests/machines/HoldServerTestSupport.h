#pragma once
// The hold-and-spin tests against the local game server's real maths: a server whose machines draw from a fixed
// seed and take the spins' test stops, the stops per reel that show the most chips, which open a series, and a
// series played to its end with the coins checked on both sides.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "net/MachineServices.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"

namespace holdtest {

class HoldServerTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        MachineServices::SpinTestData = true;
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(20261231);
        slots->MachineSide().AllowTestStops(true);
        RestartServer(slots);
    }
    void TearDown() override {
        MachineServices::SpinTestData = false;
        MachineServerTest::TearDown();
    }

    // Per reel of machine `code` the stop whose `rows` rows show the most symbols that `isChip` names; the window
    // of those stops shows at least `atLeast` of them.
    std::vector<std::int32_t> MostChipsStops(int code, std::size_t rows, const std::function<bool(std::int32_t)>& isChip,
                                             int atLeast) const {
        std::vector<std::int32_t> stops;
        int chips = 0;
        for (const auto& reel : slots->MachineSide().MachineOf(code)->Definition().Reels) {
            const auto& strip = reel.Strip;
            const auto shown = [&](std::size_t stop) {
                int n = 0;
                for (std::size_t row = 0; row < rows; ++row) n += isChip(strip[(stop + row) % strip.size()]) ? 1 : 0;
                return n;
            };
            std::size_t best = 0;
            for (std::size_t stop = 1; stop < strip.size(); ++stop) best = shown(stop) > shown(best) ? stop : best;
            stops.push_back(static_cast<std::int32_t>(best));
            chips += shown(best);
        }
        EXPECT_GE(chips, atLeast);
        return stops;
    }
    // Plays the re-spins of the open series of machine `code` to its end, then one paid spin of `bet`: the coins
    // shown at the series' end are `start` less the trigger's bet plus every win so far (`won`) and the series'
    // own, and the paid spin's coins agree with the server's record, the series gone from it.
    void PlaysToTheSeriesEndWithTheCoinsAddingUp(int code, std::int64_t bet, std::int64_t start, std::int64_t won,
                                                 int rounds) {
        Listen({"Svr_ChipsUpdate"});
        std::optional<Played> last;
        for (int round = 0; round < rounds; ++round) {
            last = NextSpin();
            ASSERT_TRUE(last && last->Spin && last->Coins) << "re-spin " << round;
            // Once the series has ended the player presses a paid spin of its own.
            if (seriesEndShown) break;
            won += last->Spin->win_sum;
        }
        ASSERT_TRUE(seriesEndShown.has_value()) << "the series ends";
        const std::int64_t end = start - bet + won;
        EXPECT_EQ(*seriesEndShown, end) << "the coins shown at the series' end";
        ASSERT_TRUE(last && last->Coins);
        EXPECT_EQ(last->Coins->finalChips, end - bet + last->Spin->win_sum);
        EXPECT_EQ(server->Players().Find(PlayerId())->Chips, last->Coins->finalChips);
        EXPECT_FALSE(server->Players().FindSeries(PlayerId(), code).value_or(slotmaths::SeriesState{}).InSeries());
    }
    HoldAndSpinMachine& Hold() const { return *dynamic_cast<HoldAndSpinMachine*>(machine); }

    std::shared_ptr<gameserver::SlotsGame> slots;
};

}  // namespace holdtest
