// Machine 28, Aztec, as the server plays it from its shipped definition: a base spin that wins free spins starts
// the two scatter counters at 5 and 10; every free spin takes its counted scatters off the counters that are still
// open and is drawn on the rows they give (three, four, five), the five-row spins on the third strip set; the
// replies list one element per cell of those rows and number their ways on them; every round replays; and the room
// reply of a player in the series brings the counters and the third strip set.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "slotdef/freespin/Rules_Aztec.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Aztec.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using namespace slotmaths;
using slotdef::Rules_Aztec;

constexpr int MachineId = 28;

std::shared_ptr<const SlotMachine> Aztec() {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(MachineId));
}

// The rows each reel shows for the counters a free spin starts with.
int RowsFor(const SeriesState& state, int definitionRows) {
    switch (MachineRules_Aztec::StageOf(state)) {
        case 1: return Rules_Aztec::FourRows;
        case 2: return Rules_Aztec::FiveRows;
        default: return definitionRows;
    }
}

TEST(AztecServerTest, FreeSpinsGrowTheirRowsAsTheCountersFallAndEveryRoundReplays) {
    const auto machine = Aztec();
    ASSERT_TRUE(machine);
    const int definitionRows = machine->Definition().MaxRowCount();
    ASSERT_EQ(definitionRows, 3);
    const auto& definition = machine->Definition();

    SpinRandom random(28);
    SeriesState state;
    std::set<int> rowsSeen;
    int series = 0, spins = 0;
    bool extraStripsSeen = false;
    // Replaying a round draws again from the seed's start: the first free spins are replayed.
    int replayed = 0;
    for (; spins < 400'000 && (series < 30 || rowsSeen.size() < 3); ++spins) {
        const SeriesState before = state;
        gameserver::RoundRecord round;
        round.Id = spins;
        round.Bet = 1000;
        round.Before = before;
        round.Seed = 28;
        round.Draws = random.Draws();
        ProtoMessage::SpinResp reply;
        gameserver::RoundServing::Serve(*machine, random, round, reply, nullptr);
        state = round.After;
        // The store keeps the counters with the series.
        ASSERT_EQ(StoredSeries::Read(StoredSeries::Write(state)), state) << "spin " << spins;
        const bool free = before.FreeLeft > 0;
        const int rows = free ? RowsFor(before, definitionRows) : definitionRows;
        ASSERT_EQ(round.Rows, rows) << "spin " << spins;
        ASSERT_EQ(reply.element.size(), static_cast<std::size_t>(5 * rows)) << "spin " << spins;
        std::int64_t ways = 1;
        for (int reel = 0; reel < 5; ++reel) ways *= rows;
        for (const auto& pay : reply.line_pay) ASSERT_LT(pay->index, ways) << "spin " << spins;
        if (!free && round.FreeSpins > 0) {
            ++series;
            ASSERT_EQ(state.Extension, (std::vector<std::int64_t>{5, 10})) << "a new run starts both counters";
        }
        if (free) {
            rowsSeen.insert(rows);
            // The spin's scatters as the client counts them: anywhere on the rows shown.
            std::int32_t scatters = 0;
            for (const auto id : reply.element) scatters += definition.TypeOf(id) == Scatter ? 1 : 0;
            ASSERT_EQ(before.Extension.size(), 2u);
            for (std::size_t c = 0; c < 2; ++c) {
                const auto was = static_cast<std::int32_t>(before.Extension[c]);
                // Kept at 0 once run out: the store holds numbers of at least 0.
                EXPECT_EQ(state.Extension[c], std::max(0, Rules_Aztec::Fall(was, scatters))) << "spin " << spins;
            }
            if (rows == Rules_Aztec::FiveRows) {
                // The five-row spins show the third strip set from each reel's stop down.
                ProtoMessage::JoinRoomResp room;
                SpinReply::WriteRoom(*machine, before, room);
                ASSERT_EQ(room.strip_info.size(), 3u);
                for (int reel = 0; reel < 5; ++reel) {
                    const auto strip = slotdef::ParseStrip(definition, room.strip_info[2]->strip[reel], "third");
                    const auto stop = static_cast<std::size_t>(reply.strip_start_indexes[reel]);
                    for (int row = 0; row < rows; ++row)
                        ASSERT_EQ(reply.element[reel + 5 * row], strip[(stop + row) % strip.size()]);
                }
                extraStripsSeen = true;
            }
            if (replayed < 300) {
                ++replayed;
                ASSERT_EQ(gameserver::RoundServing::Replay(*machine, round), "") << "spin " << spins;
            }
        }
    }
    EXPECT_GE(series, 30);
    EXPECT_EQ(rowsSeen, (std::set<int>{3, 4, 5})) << "after " << spins << " spins";
    EXPECT_TRUE(extraStripsSeen);
}

TEST(AztecServerTest, TheRoomReplyOfAPlayerInTheSeriesBringsTheCountersAndTheThirdStripSet) {
    const auto machine = Aztec();
    ASSERT_TRUE(machine);
    SeriesState state;
    state.FreeLeft = 4;
    state.FreeDone = 6;
    state.Extension = {0, 4};
    ProtoMessage::JoinRoomResp room;
    SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.aztec_scatter, (std::vector<std::int32_t>{0, 4}));
    ASSERT_EQ(room.strip_info.size(), 3u);
    EXPECT_EQ(room.strip_info[2]->strip.size(), 5u);
    EXPECT_NE(room.strip_info[2]->strip, room.strip_info[1]->strip);
    // A player outside any run with no counters stored gets none.
    ProtoMessage::JoinRoomResp fresh;
    SpinReply::WriteRoom(*machine, SeriesState{}, fresh);
    EXPECT_TRUE(fresh.aztec_scatter.empty());
}

}  // namespace
