// A machine's own pools as the server grows them spin by spin: every paid spin adds its share, 25 ten-thousandths
// of its bet counted at the pools' bet of 10,000 (25 to every pool's value, at any bet), and no spin of a series
// (its re-spins and free spins, which no bet pays for) adds anything.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"

namespace {

constexpr int Zoredi = 33;
constexpr int ZorediTiers = 4;

TEST(MachinePoolsGrowthTest, EachPaidSpinAddsItsShareToEveryPoolAndNoSpinOfASeriesAddsAny) {
    struct Case {
        std::int32_t bet;
        std::int64_t paidGrowth;
    };
    const Case cases[] = {{100, 25}, {1'000, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bet " + std::to_string(c.bet));
        const auto dir = gameservertest::FreshFolder("lumora-pools-growth-");
        gameservertest::RecordingZone zone(dir / "players.db");
        auto machines = gameservertest::Started(17);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, Zoredi, room);
        int paid = 0, inSeries = 0;
        for (int spin = 0; spin < 4'000 && (paid < 20 || inSeries < 5); ++spin) {
            const auto series = zone.Players().FindSeries(zone.current, Zoredi);
            const bool wasInSeries = series && series->InSeries();
            const auto before = machines->Jackpots().MachineValues(Zoredi, ZorediTiers);
            ProtoMessage::SpinReq request;
            request.bet = c.bet;
            ASSERT_TRUE(machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request)));
            const auto after = machines->Jackpots().MachineValues(Zoredi, ZorediTiers);
            ASSERT_EQ(after.size(), before.size());
            bool jackpot = false;
            for (std::size_t tier = 0; tier < after.size(); ++tier) jackpot = jackpot || after[tier] < before[tier];
            if (jackpot) continue;  // a pool paid starts again from its base
            (wasInSeries ? inSeries : paid) += 1;
            for (std::size_t tier = 0; tier < after.size(); ++tier) {
                EXPECT_EQ(after[tier] - before[tier], wasInSeries ? 0 : c.paidGrowth)
                    << "spin " << spin << (wasInSeries ? " in a series" : " paid") << ", tier " << tier;
            }
        }
        EXPECT_GE(paid, 20);
        EXPECT_GE(inSeries, 5) << "the run reached a series";
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
