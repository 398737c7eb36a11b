// Machine 35, Reridovi, as the server plays it from its shipped definition: every reel whose drawn window shows the
// wild is played as a wild column (all its cells wild in the reply, its stop the drawn one); four new columns pay
// the major pool and five the grand, in the spin's win; in free spins the columns stand to the series' end, kept in
// the stored series so that the room reply of a returning player lists them, and only new columns count toward a
// jackpot; the room reply carries the pools' multiple for each bet.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "slotdef/cell_value/Rules_Reridovi.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/cell_value/MachineRules_Reridovi.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Shared = slotdef::Rules_Reridovi;

constexpr int MachineId = 35;
constexpr int Reels = 5;
constexpr int Rows = 3;
constexpr std::int64_t Bet = 500;

const std::vector<std::int32_t>& StripOf(const slotmaths::MachineDefinition& d, int reel, bool inFree) {
    const auto& r = d.Reels[static_cast<std::size_t>(reel)];
    return inFree && !r.FreeStrip.empty() ? r.FreeStrip : r.Strip;
}

bool WindowHasWild(const std::vector<std::int32_t>& strip, std::size_t stop) {
    for (int row = 0; row < Rows; ++row)
        if (strip[(stop + static_cast<std::size_t>(row)) % strip.size()] == Shared::WildSymbol) return true;
    return false;
}

// The reels whose strip window (at the reply's stops) shows a wild.
std::vector<std::int32_t> StripWildReels(const slotmaths::MachineDefinition& d, const ProtoMessage::SpinResp& reply,
                                         bool inFree) {
    std::vector<std::int32_t> reels;
    for (int reel = 0; reel < Reels; ++reel) {
        const auto stop = static_cast<std::size_t>(reply.strip_start_indexes[static_cast<std::size_t>(reel)]);
        if (WindowHasWild(StripOf(d, reel, inFree), stop)) reels.push_back(reel);
    }
    return reels;
}

bool ReelAllWild(const ProtoMessage::SpinResp& reply, int reel) {
    for (int row = 0; row < Rows; ++row)
        if (reply.element[static_cast<std::size_t>(reel + Reels * row)] != Shared::WildSymbol) return false;
    return true;
}

// Stops that show the wild on the reels of `wild` and no wild on the others.
std::vector<std::int32_t> StopsFor(const slotmaths::MachineDefinition& d, const std::vector<int>& wild) {
    std::vector<std::int32_t> stops;
    for (int reel = 0; reel < Reels; ++reel) {
        const auto& strip = StripOf(d, reel, false);
        const bool want = std::find(wild.begin(), wild.end(), reel) != wild.end();
        std::size_t stop = 0;
        while (stop < strip.size() && WindowHasWild(strip, stop) != want) ++stop;
        EXPECT_LT(stop, strip.size()) << "reel " << reel;
        stops.push_back(static_cast<std::int32_t>(stop));
    }
    return stops;
}

ProtoMessage::SpinResp ServeAt(const slotmaths::SlotMachine& machine, SeriesState& state,
                               const std::vector<std::int32_t>& stops) {
    slotmaths::SpinRandom random(1);
    gameserver::RoundRecord round;
    round.Bet = Bet;
    round.Seed = 1;
    round.Draws = random.Draws();
    round.Before = state;
    round.Forced = stops;
    ProtoMessage::SpinResp reply;
    gameserver::RoundServing::Serve(machine, random, round, reply);
    EXPECT_EQ(gameserver::RoundServing::Replay(machine, round), "");
    state = round.After;
    return reply;
}

TEST(ReridoviServerTest, EveryReelShowingTheWildIsPlayedAsAColumnAndFourOrFiveColumnsPayAPool) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const slotmaths::MachineRules_Reridovi*>(machine->Rules()), nullptr);
    const auto& d = machine->Definition();
    slotmaths::BasePools pools(Shared::Tiers);
    struct Case {
        std::vector<int> wild;
        std::optional<std::int32_t> jackpotType;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{2}, std::nullopt},
        {{0, 4}, std::nullopt},
        {{1, 2, 3}, std::nullopt},
        {{0, 1, 2, 4}, Shared::MajorType},
        {{0, 1, 2, 3, 4}, Shared::GrandType},
    };
    for (const auto& c : cases) {
        SeriesState state;
        const auto stops = StopsFor(d, c.wild);
        const auto reply = ServeAt(*machine, state, stops);
        ASSERT_EQ(reply.strip_start_indexes, stops);
        const auto wild = StripWildReels(d, reply, false);
        EXPECT_EQ(wild, std::vector<std::int32_t>(c.wild.begin(), c.wild.end()));
        for (int reel = 0; reel < Reels; ++reel) {
            const bool column = std::find(wild.begin(), wild.end(), reel) != wild.end();
            EXPECT_EQ(ReelAllWild(reply, reel), column) << "reel " << reel;
            if (column) continue;
            // A reel without a column shows its strip window as it is.
            const auto& strip = StripOf(d, reel, false);
            for (int row = 0; row < Rows; ++row) {
                EXPECT_EQ(
                    reply.element[static_cast<std::size_t>(reel + Reels * row)],
                    strip[(static_cast<std::size_t>(stops[static_cast<std::size_t>(reel)]) + row) % strip.size()]);
            }
        }
        if (!c.jackpotType) {
            EXPECT_TRUE(reply.jackpot_result.empty()) << c.wild.size() << " columns";
            continue;
        }
        ASSERT_EQ(reply.jackpot_result.size(), 1u) << c.wild.size() << " columns";
        EXPECT_EQ(reply.jackpot_result[0]->type, *c.jackpotType);
        const std::int64_t prize = pools.Pay(*c.jackpotType, Bet);
        EXPECT_EQ(reply.jackpot_result[0]->value, prize);
        EXPECT_GE(reply.win_sum, prize);
    }
}

TEST(ReridoviServerTest, FreeSpinColumnsStandToTheSeriesEndAndTheRoomListsThem) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 35;
    slotmaths::SpinRandom random(seed);
    int seriesSeen = 0, grown = 0;
    for (int spin = 0; spin < 60'000 && (seriesSeen < 5 || grown < 3); ++spin) {
        SeriesState state;
        auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
        if (state.FreeLeft == 0) continue;
        ++seriesSeen;
        // The series starts without columns, whatever the spin that won it showed.
        EXPECT_TRUE(state.Sticky.empty());
        std::vector<std::int32_t> standing;
        while (state.FreeLeft > 0) {
            ProtoMessage::JoinRoomResp room;
            slotmaths::SpinReply::WriteRoom(*machine, state, room);
            EXPECT_EQ(room.sticky_list, standing);
            reply = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
            const auto drawn = StripWildReels(d, reply, true);
            const auto made = Shared::NewColumns(drawn, standing);
            std::vector<std::int32_t> now = standing;
            now.insert(now.end(), made.begin(), made.end());
            std::sort(now.begin(), now.end());
            grown += made.empty() || standing.empty() ? 0 : 1;
            for (int reel = 0; reel < Reels; ++reel) {
                const bool column = std::find(now.begin(), now.end(), reel) != now.end();
                EXPECT_EQ(ReelAllWild(reply, reel), column) << "reel " << reel;
            }
            // Only the columns the spin made count toward a pool.
            const auto type = Shared::JackpotOf(made.size());
            EXPECT_EQ(reply.jackpot_result.size(), type ? 1u : 0u);
            if (type && !reply.jackpot_result.empty()) {
                EXPECT_EQ(reply.jackpot_result[0]->type, *type);
            }
            standing = now;
            if (state.FreeLeft > 0) {
                EXPECT_EQ(state.Sticky, standing);
            }
        }
        EXPECT_TRUE(state.Sticky.empty()) << "the series' end lets the columns go";
    }
    EXPECT_GE(seriesSeen, 5);
    EXPECT_GE(grown, 3);
}

TEST(ReridoviServerTest, TheCountsOfNewColumnsAreThoseOfTheReelsThatDoNotStand) {
    using Rules = slotmaths::MachineRules_Reridovi;
    const struct {
        const char* sentence;
        std::vector<double> odds;
        std::vector<std::int32_t> standing;
        std::vector<double> made;  // the chance of 0 to 5 new columns
    } cases[] = {
        {"five even reels", {0.5, 0.5, 0.5, 0.5, 0.5}, {}, {1 / 32.0, 5 / 32.0, 10 / 32.0, 10 / 32.0, 5 / 32.0, 1 / 32.0}},
        {"two of them standing", {0.5, 0.5, 0.5, 0.5, 0.5}, {1, 3}, {1 / 8.0, 3 / 8.0, 3 / 8.0, 1 / 8.0, 0, 0}},
        {"a reel always, one never", {1.0, 0.0, 0.25, 0.25, 0.25}, {}, {0, 27 / 64.0, 27 / 64.0, 9 / 64.0, 1 / 64.0, 0}},
        {"every reel standing", {0.5, 0.5, 0.5, 0.5, 0.5}, {0, 1, 2, 3, 4}, {1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto made = Rules::MadeOdds(c.odds, c.standing);
        ASSERT_EQ(made.size(), c.made.size()) << c.sentence;
        for (std::size_t k = 0; k < made.size(); ++k) EXPECT_NEAR(made[k], c.made[k], 1e-12) << c.sentence << ", " << k;
    }
    // The shipped strips: every reel shows the wild at some stops but not at all.
    for (const double odds : Rules::ColumnOdds(gameservertest::ShippedMachine(MachineId)->Definition(), false)) {
        EXPECT_GT(odds, 0.0);
        EXPECT_LT(odds, 1.0);
    }
}

TEST(ReridoviServerTest, TheRoomCarriesThePoolsMultipleForEachBet) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ProtoMessage::JoinRoomResp room;
    room.bet_config = std::make_shared<ProtoMessage::BetConfig>();
    for (const std::int32_t bet : {100, 10'000}) {
        auto option = std::make_shared<ProtoMessage::BetOption>();
        option->bet = bet;
        room.bet_config->bet_option.push_back(option);
    }
    slotmaths::SpinReply::WriteRoom(*machine, SeriesState{}, room);
    ASSERT_EQ(room.zoredi_jackpot_info.size(), 1u);
    const auto& options = room.zoredi_jackpot_info[0]->bet_options;
    ASSERT_EQ(options.size(), 2u);
    // The pools are reported at the first bet step.
    EXPECT_DOUBLE_EQ(options[0]->multiplier, 100.0 / slotmaths::ChipJackpots::FirstBet);
    EXPECT_DOUBLE_EQ(options[1]->multiplier, 10'000.0 / slotmaths::ChipJackpots::FirstBet);
    EXPECT_EQ(machine->Rules()->JackpotCommand(), "reriDoviJackpot");
    EXPECT_EQ(machine->Rules()->JackpotTiers(), 2);
}

}  // namespace
