// Machine 59, ZavOzAvidova, as the server plays it from its shipped definition: the draw kept for the next spin
// names how many grids it plays (one to four, each drawn), the room reply and every spin reply list one intrusion
// record per grid of that draw, each clover record with a premium second theme on one reel its clovers leave free,
// each grid's clover wilds land only on the reels its record names, and the spin pays its grids once.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "slotdef/multi_grid/Rules_ZavOzAvidova.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/multi_grid/MachineRules_ZavOzAvidova.h"

namespace {

using Zav = slotmaths::MachineRules_ZavOzAvidova;
using Rules = slotdef::Rules_ZavOzAvidova;

constexpr int MachineId = 59;
constexpr std::int64_t Bet = 2500;
constexpr std::uint64_t Seed = 59;

TEST(ZavOzAvidovaServerTest, EachReplyNamesTheNextSpinsGridsAndEachGridsCloversLandOnItsOwnReels) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Zav*>(machine->Rules()), nullptr);
    slotmaths::SpinRandom random(Seed);
    slotmaths::SeriesState state;
    std::set<std::size_t> counts;
    std::set<std::int32_t> secondThemes;
    int clovers = 0;
    for (int spin = 0; spin < 600; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const auto kept = Zav::Kept(state);
        ProtoMessage::JoinRoomResp room;
        machine->Rules()->WriteRoom(state, room);
        // A player who has not spun yet: one grid without clovers.
        const std::size_t grids = kept ? kept->size() : 1;
        ASSERT_EQ(room.rudev_intrusion_result_list.size(), grids);

        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, Seed);
        counts.insert(grids);
        EXPECT_EQ(reply.pepper_results.size(), grids > 1 ? grids : 0u);
        const auto next = Zav::Kept(state);
        ASSERT_TRUE(next.has_value());
        ASSERT_EQ(reply.rudev_intrusion_result_list.size(), next->size());
        const auto seconds = Zav::KeptSeconds(state);
        ASSERT_EQ(seconds.size(), next->size());
        for (std::size_t g = 0; g < next->size(); ++g) {
            const auto& record = *reply.rudev_intrusion_result_list[g];
            const auto& covered = (*next)[g];
            EXPECT_EQ(record.first_theme, covered.empty() ? 0 : Rules::CloverWild);
            EXPECT_EQ(record.first_theme_reels, covered);
            EXPECT_EQ(record.second_theme, seconds[g].Theme);
            EXPECT_EQ(record.second_theme_reels, seconds[g].Reels);
            if (covered.empty()) {
                EXPECT_EQ(record.second_theme, 0) << "grid " << g;
                continue;
            }
            secondThemes.insert(record.second_theme);
            EXPECT_GE(record.second_theme, 6) << "grid " << g;
            EXPECT_LE(record.second_theme, 10) << "grid " << g;
            ASSERT_EQ(record.second_theme_reels.size(), covered.size() < 5 ? 1u : 0u) << "grid " << g;
            for (const auto reel : record.second_theme_reels)
                EXPECT_EQ(std::find(covered.begin(), covered.end(), reel), covered.end()) << "grid " << g;
        }
        for (std::size_t g = 0; g < grids; ++g) {
            const auto& element = grids > 1 ? reply.pepper_results[g]->element : reply.element;
            const std::vector<std::int32_t> none;
            const auto& named = kept ? (*kept)[g] : none;
            for (std::size_t cell = 0; cell < element.size(); ++cell) {
                if (element[cell] != Rules::CloverWild) continue;
                ++clovers;
                EXPECT_NE(std::find(named.begin(), named.end(), static_cast<std::int32_t>(cell % 5)), named.end())
                    << "grid " << g << " cell " << cell;
            }
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3, 4})) << "every grid count from one to four is drawn";
    EXPECT_GT(clovers, 50);
    EXPECT_EQ(secondThemes, (std::set<std::int32_t>{6, 7, 8, 9, 10})) << "every premium symbol is drawn";
}

TEST(ZavOzAvidovaServerTest, AStateKeptWithoutSecondThemesStillPlaysItsDraw) {
    // A state kept before the second themes: its flag, two grids, the first covering reels 1 and 3.
    slotmaths::SeriesState state;
    state.Extension = {1, 2, 0b1010, 0, 0, 0};
    const auto kept = Zav::Kept(state);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, (Zav::Draw{{1, 3}, {}}));
    EXPECT_TRUE(Zav::KeptSeconds(state).empty());
    const auto written = Zav::Written(kept, Zav::KeptSeconds(state));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]->first_theme, Rules::CloverWild);
    EXPECT_EQ(written[0]->second_theme, 0);
    EXPECT_EQ(written[1]->first_theme, 0);
}

}  // namespace
