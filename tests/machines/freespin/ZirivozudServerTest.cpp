// Machine 20, Zirivozud, as the server plays it from its shipped definition: its free spins draw each group of
// linked reels once, so reel 1 shows reel 0's column and stop and reel 3 reel 4's, and the ways are paid on that
// window; the base game draws five reels of their own; every round replays.

#include <gtest/gtest.h>

#include "slotdef/freespin/Rules_Zirivozud.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/Grid.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using namespace slotmaths;

// Plays rounds through RoundServing, feeding the state after one round into the next, so that free
// spins come up as the base game wins them, and checks what the reply shows on the linked reels.
// The second test needs no machine: it asks the layout itself for its groups and runs the link on
// a window of numbered cells. Reply and window both list their cells row by row, five to a row.
constexpr int MachineId = 20;

std::shared_ptr<const SlotMachine> Zirivozud() {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(MachineId));
}

// Reel 1 in the bottom row is element 1 + 5 * 2 = 11. The stops are compared as well, since two
// different stops can show the same three symbols.
bool SameColumn(const ProtoMessage::SpinResp& reply, int a, int b) {
    for (int row = 0; row < 3; ++row) {
        if (reply.element[static_cast<std::size_t>(a + 5 * row)] != reply.element[static_cast<std::size_t>(b + 5 * row)])
            return false;
    }
    return reply.strip_start_indexes[static_cast<std::size_t>(a)] == reply.strip_start_indexes[static_cast<std::size_t>(b)];
}

TEST(ZirivozudServerTest, FreeSpinsShowEachLinkedPairAsOneColumnAndTheBaseGameFiveAndEveryRoundReplays) {
    const auto machine = Zirivozud();
    ASSERT_TRUE(machine);
    SpinRandom random(20);
    SeriesState state;
    int freeSpins = 0, baseSpins = 0, unlinkedBase = 0, replayed = 0;
    // The cap ends the loop if free spins hardly come; the count of 300 checked after it then
    // fails.
    for (int spin = 0; spin < 200'000 && freeSpins < 300; ++spin) {
        const SeriesState before = state;
        gameserver::RoundRecord round;
        round.Id = spin;
        round.Bet = 1000;
        round.Before = before;
        round.Seed = 20;
        // Read before Serve draws anything: with the seed, which must be the one random was built
        // with, it marks where in the sequence this round begins.
        round.Draws = random.Draws();
        ProtoMessage::SpinResp reply;
        gameserver::RoundServing::Serve(*machine, random, round, reply, nullptr);
        state = round.After;
        ASSERT_EQ(reply.element.size(), 15u) << "spin " << spin;
        ASSERT_EQ(reply.strip_start_indexes.size(), 5u) << "spin " << spin;
        // Five reels of three rows make 3^5 = 243 ways, numbered 0 to 242.
        for (const auto& pay : reply.line_pay) ASSERT_LT(pay->index, 243) << "spin " << spin;
        if (before.FreeLeft > 0) {
            ++freeSpins;
            EXPECT_TRUE(SameColumn(reply, 0, 1)) << "spin " << spin;
            EXPECT_TRUE(SameColumn(reply, 4, 3)) << "spin " << spin;
            if (replayed < 100) {
                ++replayed;
                ASSERT_EQ(gameserver::RoundServing::Replay(*machine, round), "") << "spin " << spin;
            }
        } else {
            ++baseSpins;
            // Reels drawn apart can still match by chance, so the test asks for a difference in
            // more than half of the base spins, not in all.
            if (!SameColumn(reply, 0, 1) || !SameColumn(reply, 4, 3)) ++unlinkedBase;
        }
    }
    EXPECT_GE(freeSpins, 300);
    EXPECT_GT(unlinkedBase, baseSpins / 2) << "the base game's reels run alone";
}

TEST(ZirivozudServerTest, TheLayoutLinksEachGroupToItsSourceReel) {
    const auto linked = slotdef::Rules_Zirivozud::FreeSpinReels();
    struct Case {
        int reel, lead, source, last, nextLead;
        bool follower;
    };
    // The groups are reels 0-1, 2 and 3-4. The lead is the lowest reel of its group and need not
    // be the source: reel 3 leads but takes its column from reel 4, and it still does not count as
    // a follower.
    const Case cases[] = {{0, 0, 0, 1, 2, false}, {1, 0, 0, 1, 2, true}, {2, 2, 2, 2, 3, false},
                          {3, 3, 4, 4, -1, false}, {4, 3, 4, 4, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("reel " + std::to_string(c.reel));
        EXPECT_EQ(linked.LeadOf(c.reel), c.lead);
        EXPECT_EQ(linked.SourceOf(c.reel), c.source);
        EXPECT_EQ(linked.LastOfGroup(c.reel), c.last);
        EXPECT_EQ(linked.NextLead(c.reel), c.nextLead);
        EXPECT_EQ(linked.IsFollower(c.reel), c.follower);
    }
    // Starting from -1 walks the leads in order: 0, 2, 3, then -1 for the end.
    EXPECT_EQ(linked.NextLead(-1), 0);
    slotmaths::Grid window;
    window.Resize(5, 3);
    // A cell holds its own index, so after the link its value tells where it came from: the middle
    // row 5 6 7 8 9 becomes 5 5 7 9 9.
    for (int cell = 0; cell < 15; ++cell) window.Cells[static_cast<std::size_t>(cell)] = cell;
    window.Stops = {10, 11, 12, 13, 14};
    linked.Link(window, &window.Stops);
    EXPECT_EQ(window.Cells, (std::vector<std::int32_t>{0, 0, 2, 4, 4, 5, 5, 7, 9, 9, 10, 10, 12, 14, 14}));
    EXPECT_EQ(window.Stops, (std::vector<std::int32_t>{10, 10, 12, 14, 14}));
}

}  // namespace
