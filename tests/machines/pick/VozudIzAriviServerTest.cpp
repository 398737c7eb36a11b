// Machine 64, VozudIzArivi, as the server plays it from its shipped definition: the feathers of every free spin add
// up in the series' extension and the next free spin is drawn on the rows they give, on the strips of those rows;
// a spin outside free spins starts the count again; every mystery symbol shows the theme announced one spin ahead;
// a pick game won meanwhile keeps the machine's own numbers before it; every round replays; and the room reply
// brings the four strip sets, the feathers of an open series and the next theme.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "slotdef/pick/Rules_VozudIzArivi.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_VozudIzArivi.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using namespace slotmaths;
using Shared = slotdef::Rules_VozudIzArivi;
using Rules = MachineRules_VozudIzArivi;

constexpr int MachineId = 64;

std::shared_ptr<const SlotMachine> Machine() {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(MachineId));
}

TEST(VozudIzAriviServerRulesTest, FeathersGrowTheNextFreeSpinsRowsAndEveryRoundReplays) {
    const auto machine = Machine();
    ASSERT_TRUE(machine);
    const auto& definition = machine->Definition();
    ASSERT_EQ(definition.MaxRowCount(), Shared::Rows);
    ProtoMessage::JoinRoomResp strips;
    SpinReply::WriteRoom(*machine, SeriesState{}, strips);
    ASSERT_EQ(strips.strip_info.size(), static_cast<std::size_t>(Shared::StripSets));

    SpinRandom random(64);
    SeriesState state;
    std::set<int> rowsSeen;
    int spins = 0, replayed = 0, picks = 0;
    std::int32_t theme = Rules::FirstTheme;
    for (; spins < 400'000 && (rowsSeen.size() < 6 || picks < 3); ++spins) {
        const SeriesState before = state;
        gameserver::RoundRecord round;
        round.Id = spins;
        round.Bet = 1000;
        round.Before = before;
        round.Seed = 64;
        round.Draws = random.Draws();
        ProtoMessage::SpinResp reply;
        gameserver::RoundServing::Serve(*machine, random, round, reply, nullptr);
        state = round.After;
        ASSERT_EQ(StoredSeries::Read(StoredSeries::Write(state)), state) << "spin " << spins;
        const bool free = before.FreeLeft > 0;
        const int rows = free ? Shared::RowsFor(Rules::Feathers(before)) : Shared::Rows;
        ASSERT_EQ(round.Rows, rows) << "spin " << spins;
        ASSERT_EQ(reply.element.size(), static_cast<std::size_t>(5 * rows)) << "spin " << spins;
        std::int32_t feathers = 0;
        for (const auto id : reply.element) {
            feathers += id == Shared::FeatherSymbol ? 1 : 0;
            ASSERT_NE(id, Shared::MysterySymbol) << "spin " << spins << ": the window shows the theme";
        }
        // The window is the strip set of its rows from each reel's stop down, the mystery symbol as the theme.
        const auto& set = strips.strip_info[static_cast<std::size_t>(Shared::StripSetFor(free, rows))]->strip;
        for (int reel = 0; reel < 5; ++reel) {
            const auto strip = slotdef::ParseStrip(definition, set[static_cast<std::size_t>(reel)], "strip");
            const auto stop = static_cast<std::size_t>(reply.strip_start_indexes[static_cast<std::size_t>(reel)]);
            for (int row = 0; row < rows; ++row) {
                const auto id = strip[(stop + static_cast<std::size_t>(row)) % strip.size()];
                ASSERT_EQ(reply.element[static_cast<std::size_t>(reel + 5 * row)], id == Shared::MysterySymbol ? theme : id)
                    << "spin " << spins;
            }
        }
        // Feathers count in free spins only, and the reply carries the count and the next theme.
        EXPECT_EQ(Rules::Feathers(state), free ? Rules::Feathers(before) + feathers : 0) << "spin " << spins;
        EXPECT_EQ(reply.bonus, Rules::Feathers(state));
        ASSERT_TRUE(reply.rudev_intrusion_result);
        theme = reply.rudev_intrusion_result->first_theme;
        EXPECT_GE(theme, Shared::FirstPlain);
        EXPECT_LE(theme, Shared::LastPlain);
        if (free) rowsSeen.insert(rows);
        if (reply.deduzeze_jackpot_result) {
            ++picks;
            // The game follows the machine's own numbers, which it leaves as they are.
            ASSERT_GT(state.Extension.size(), Rules::OwnNumbers);
            EXPECT_EQ(Rules::Feathers(state), reply.bonus);
            // The player plays it out at once; the machine's numbers stay.
            const auto own = std::vector<std::int64_t>(state.Extension.begin(), state.Extension.begin() + Rules::OwnNumbers);
            BasePools pools(PickGame::Tiers);
            EXPECT_GT(machine->Rules()->SimulateFeatureGame(definition, state, random, pools), 0);
            EXPECT_EQ(state.Extension, own);
        }
        if (replayed < 300 && free) {
            ++replayed;
            ASSERT_EQ(gameserver::RoundServing::Replay(*machine, round), "") << "spin " << spins;
        }
    }
    EXPECT_EQ(rowsSeen, (std::set<int>{3, 4, 5, 6, 7, 8})) << "after " << spins << " spins";
    EXPECT_GE(picks, 3);
}

TEST(VozudIzAriviServerRulesTest, TheRoomReplyBringsTheFourStripSetsTheOpenSeriesFeathersAndTheNextTheme) {
    const auto machine = Machine();
    ASSERT_TRUE(machine);
    struct Case {
        std::int32_t freeLeft;
        std::vector<std::int64_t> extension;
        std::int32_t feathers, theme;
    };
    const Case cases[] = {
        {0, {}, 0, Rules::FirstTheme},
        {4, {14, 1, 9}, 14, 9},
        // A series that has ended shows no feathers; a theme out of range is the first.
        {0, {16, 1, 40}, 0, Rules::FirstTheme},
    };
    for (const Case& c : cases) {
        SeriesState state;
        state.FreeLeft = c.freeLeft;
        state.Extension = c.extension;
        ProtoMessage::JoinRoomResp room;
        SpinReply::WriteRoom(*machine, state, room);
        ASSERT_EQ(room.strip_info.size(), static_cast<std::size_t>(Shared::StripSets));
        for (std::size_t set = 1; set < room.strip_info.size(); ++set)
            EXPECT_NE(room.strip_info[set]->strip, room.strip_info[set - 1]->strip) << "set " << set;
        EXPECT_EQ(room.pepper_count, c.feathers);
        ASSERT_TRUE(room.rudev_intrusion_result);
        EXPECT_EQ(room.rudev_intrusion_result->first_theme, c.theme);
        EXPECT_EQ(room.deduzeze_jackpot_result, nullptr);
    }
}

}  // namespace
