// Machine 30, Vazoduzova, as the server plays it from its shipped definition: every spin plays on the strips with
// the lion stacks the previous spin named (its reply's africa_insert_result, kept in the series' extension and sent
// in the room reply), stacked where the client's insertion puts them; a lion change shows the changed animals as
// lions and names its type in feature_mode; each listed line pays its row doubled once per low member and wild of
// its run, and the win adds them up.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "slotdef/freespin/Rules_Vazoduzova.h"
#include "tests/TestPaths.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Vazoduzova.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotmaths::MachineRules_Vazoduzova;
using Shared = slotdef::Rules_Vazoduzova;

constexpr int MachineId = 30;
constexpr std::int64_t Bet = 500;

std::shared_ptr<const slotmaths::SlotMachine> Machine() {
    const auto folder = std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines";
    return slotmaths::MachineFiles::LoadFile(folder / slotmaths::MachineFiles::FileName(MachineId));
}

ProtoMessage::SpinResp Serve(const slotmaths::SlotMachine& machine, slotmaths::SpinRandom& random, SeriesState& state,
                             std::uint64_t seed) {
    return gameservertest::ServeSpin(machine, random, state, Bet, seed);
}

TEST(VazoduzovaServerTest, AStackStandsWhereTheClientsInsertionPutsIt) {
    const auto machine = Machine();
    const auto& strip = machine->Definition().Reels[0].Strip;
    const auto length = static_cast<std::int32_t>(strip.size());
    for (const std::int32_t p : {1, 5, length - 1, length}) {
        // The client holds the strip from its last entry to its first and inserts before entry p.
        std::vector<std::int32_t> client(strip.rbegin(), strip.rend());
        client.insert(client.begin() + p, Shared::StackLength, Shared::Lion);
        slotmaths::MachineRules::Strips strips;
        Rules::StackedStrips(machine->Definition(), {p, 0, 0, 0, 0}, strips);
        EXPECT_EQ(strips[0], std::vector<std::int32_t>(client.rbegin(), client.rend())) << "position " << p;
        EXPECT_EQ(strips[1], machine->Definition().Reels[1].Strip) << "position 0 stacks nothing";
    }
    slotmaths::MachineRules::Strips strips;
    Rules::StackedStrips(machine->Definition(), {3, 3}, strips);
    EXPECT_EQ(strips[0], strip) << "a list of another length stacks nothing";
}

TEST(VazoduzovaServerTest, SpinsPlayTheNamedStacksAndPayEachLineDoubledPerLowMemberAndWild) {
    const auto machine = Machine();
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 30;
    slotmaths::SpinRandom random(seed);
    SeriesState state;
    int doubled = 0, changes = 0, stackedWindows = 0;
    for (int spin = 0; spin < 20'000 && (doubled < 20 || changes < 8 || stackedWindows < 20); ++spin) {
        const std::vector<std::int64_t> named = state.Extension;
        const auto reply = Serve(*machine, random, state, seed);
        ASSERT_EQ(reply.africa_insert_result.size(), d.Reels.size());
        EXPECT_EQ(std::vector<std::int64_t>(reply.africa_insert_result.begin(), reply.africa_insert_result.end()),
                  state.Extension);
        ProtoMessage::JoinRoomResp room;
        slotmaths::SpinReply::WriteRoom(*machine, state, room);
        EXPECT_EQ(room.africa_insert_result, reply.africa_insert_result) << "a returning client gets the stacks";

        // The window is the stacked strips' at the stops, changed by the lion change of its type.
        slotmaths::MachineRules::Strips strips;
        Rules::StackedStrips(d, named, strips);
        const int type = reply.feature_mode;
        EXPECT_EQ(type, Rules::ChangeType(reply.strip_start_indexes));
        changes += type > 0 ? 1 : 0;
        const int reels = d.ReelCount();
        bool lionsFromStack = false;
        for (int reel = 0; reel < reels; ++reel) {
            const auto& s = strips[static_cast<std::size_t>(reel)];
            const auto stop = static_cast<std::size_t>(reply.strip_start_indexes[static_cast<std::size_t>(reel)]);
            for (int row = 0; row < d.Reels[static_cast<std::size_t>(reel)].Rows; ++row) {
                const auto drawn = s[(stop + static_cast<std::size_t>(row)) % s.size()];
                ASSERT_EQ(reply.element[static_cast<std::size_t>(row * reels + reel)], Shared::Changed(drawn, type))
                    << "spin " << spin << " reel " << reel << " row " << row;
            }
            const auto p = named.empty() ? 0 : named[static_cast<std::size_t>(reel)];
            if (p > 0) {
                const auto at = static_cast<std::size_t>(Shared::TextIndexOf(static_cast<std::int32_t>(p),
                                                                             static_cast<std::int64_t>(d.Reels[static_cast<std::size_t>(reel)].Strip.size())));
                lionsFromStack |= stop + 3 > at && stop < at + Shared::StackLength;
            }
        }
        stackedWindows += lionsFromStack ? 1 : 0;

        // Each line: its row for the run, doubled per low member and (for an animal) wild 17 of the run.
        std::int64_t units = 0;
        for (const auto& pay : reply.line_pay) {
            const auto& line = d.Lines[static_cast<std::size_t>(pay->index)];
            int run = 0, doubling = 0;
            for (; run < reels; ++run) {
                const auto id = reply.element[static_cast<std::size_t>(line[static_cast<std::size_t>(run)] * reels + run)];
                const int step = Shared::Doubling(id, pay->type);
                if (step < 0 && id != pay->type && d.TypeOf(id) != slotmaths::Wild) break;
                doubling += std::max(step, 0);
            }
            EXPECT_EQ(pay->value, d.SymbolOf(pay->type)->PayFor(run) << doubling) << "spin " << spin;
            doubled += doubling > 0 ? 1 : 0;
            units += pay->value;
        }
        EXPECT_EQ(reply.win_sum, units * d.BetMultiplier(Bet) + reply.scatter_win) << "spin " << spin;
    }
    EXPECT_GE(doubled, 20);
    EXPECT_GE(changes, 8);
    EXPECT_GE(stackedWindows, 20);
}

}  // namespace
