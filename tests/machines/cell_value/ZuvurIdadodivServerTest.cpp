// Machine 57, ZuvurIdadodiv, as the server plays it from its shipped definition: each spin moves its board of
// lanterns one row up and draws the bottom row, a lantern resting over a collect symbol pays its coins, its pool or
// free spins, a new bet drops the old lanterns, the free spins play a copy of the base board, and replies and the
// room reply list both boards.

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/cell_value/Rules_ZuvurIdadodiv.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/cell_value/MachineRules_ZuvurIdadodiv.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using Rules = slotdef::Rules_ZuvurIdadodiv;
using ServerRules = slotmaths::MachineRules_ZuvurIdadodiv;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 57;
constexpr std::int64_t Bet = 1000;

// A state whose base board holds `lanterns` (cell, lantern) at Bet.
slotmaths::SeriesState StateWith(std::initializer_list<std::pair<int, std::int64_t>> lanterns) {
    slotmaths::SeriesState state;
    state.Extension.assign(1 + 2 * Rules::Cells, 0);
    state.Extension[0] = Bet;
    for (const auto& [cell, lantern] : lanterns) state.Extension[1 + static_cast<std::size_t>(cell)] = lantern;
    return state;
}

slotmaths::SpinOutcome WindowWithCollects(std::initializer_list<int> cells) {
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    out.Window.Resize(Rules::Reels, Rules::Rows);
    std::fill(out.Window.Cells.begin(), out.Window.Cells.end(), 1);
    for (const int cell : cells) out.Window.Cells[static_cast<std::size_t>(cell)] = Rules::CollectId;
    return out;
}

TEST(ZuvurIdadodivServerTest, RisenLanternsOverACollectSymbolPayCoinsPoolsAndFreeSpins) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const ServerRules*>(machine->Rules()), nullptr);
    const auto& rules = *machine->Rules();
    slotmaths::BasePools pools(Rules::Tiers);
    // Cell 5 + x rises to cell x; cell 0's lantern leaves the reels.
    struct Case {
        const char* what;
        std::int64_t lantern;
        bool collect;  // a collect symbol where it comes to rest
        std::int64_t win;
        std::size_t jackpots;
        std::int32_t freeSpins;
        // A jackpot's type in the reply (0 grand .. 3 mini) and the pool it is paid from (0 mini .. 3 grand).
        std::int32_t type = -1, pool = -1;
    };
    const Case cases[] = {
        {"coins", 3, true, 3 * Bet, 0, 0},
        {"coins over another symbol", 3, false, 0, 0, 0},
        {"grand", Rules::Grand, true, 0, 1, 0, 0, 3},
        {"major", Rules::Major, true, 0, 1, 0, 1, 2},
        {"minor", Rules::Minor, true, 0, 1, 0, 2, 1},
        {"mini", Rules::Mini, true, 0, 1, 0, 3, 0},
        {"bonus", Rules::Bonus, true, 0, 0, Rules::BonusFreeSpins},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto state = StateWith({{7, c.lantern}, {0, 10}});
        auto out = c.collect ? WindowWithCollects({2}) : WindowWithCollects({7});
        slotmaths::SpinRandom random(5);
        rules.AfterSpin(machine->Definition(), state, random, pools, out);
        const auto board = ServerRules::BaseBoard(state);
        EXPECT_EQ(board[2], c.lantern) << "the lantern rose one row and stays when collected";
        EXPECT_EQ(std::count(board.begin(), board.begin() + 15, 10), 0) << "the top row's lantern left";
        EXPECT_EQ(out.Win, c.win);
        ASSERT_EQ(out.Jackpots.size(), c.jackpots);
        if (c.jackpots) {
            const auto& won = out.Jackpots.front();
            EXPECT_EQ(won.type, c.type);
            EXPECT_EQ(won.value, pools.Pay(c.pool, Bet));
            EXPECT_EQ(won.index, 2);
        }
        EXPECT_EQ(out.Pays.FreeSpins, c.freeSpins);
        if (c.freeSpins) {
            EXPECT_EQ(ServerRules::FreeBoard(state), board) << "the free spins open on a copy";
        }
    }
}

TEST(ZuvurIdadodivServerTest, ANewBetDropsTheOldLanternsAndFreeSpinsRiseTheirOwnBoard) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& rules = *machine->Rules();
    slotmaths::BasePools pools(Rules::Tiers);
    slotmaths::SpinRandom random(9);

    auto state = StateWith({{7, 3}});
    auto out = WindowWithCollects({2});
    out.Bet = 2 * Bet;
    rules.AfterSpin(machine->Definition(), state, random, pools, out);
    const auto dropped = ServerRules::BaseBoard(state);
    EXPECT_TRUE(std::all_of(dropped.begin(), dropped.begin() + 15, [](auto l) { return l == Rules::None; }));
    EXPECT_EQ(out.Win, 0);

    // In free spins the free board rises and the base board waits.
    state = StateWith({{7, 3}});
    state.Extension[1 + Rules::Cells + 12] = 5;
    state.FreeLeft = 4;
    out = WindowWithCollects({7});
    out.Played = slotmaths::SpinOutcome::Kind::Free;
    rules.AfterSpin(machine->Definition(), state, random, pools, out);
    EXPECT_EQ(ServerRules::BaseBoard(state)[7], 3);
    EXPECT_EQ(ServerRules::FreeBoard(state)[7], 5);
    EXPECT_EQ(out.Win, 5 * Bet);
}

TEST(ZuvurIdadodivServerTest, ServedRepliesListTheRisenBoardsAndTheRoomListsThemAgain) {
    gameserver::SlotsGameMachines machines;
    machines.Seed(57);
    machines.LoadDefinitions(gameservertest::Definitions());
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    ASSERT_EQ(room.lantern_list.size(), static_cast<std::size_t>(Rules::Cells));

    std::vector<std::string> before = room.lantern_list;
    int collected = 0, freeSpins = 0, left = 0;
    std::shared_ptr<ProtoMessage::SpinResp> last;
    for (int spin = 0; spin < 400; ++spin) {
        zone.sent.clear();
        ProtoMessage::SpinReq request;
        request.bet = 1000;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply) << "spin " << spin;
        ASSERT_EQ(reply->lantern_list.size(), static_cast<std::size_t>(Rules::Cells));
        ASSERT_EQ(reply->lantern_list1.size(), static_cast<std::size_t>(Rules::Cells));
        const bool inFree = left > 0;
        left += reply->free_spin_num - (inFree ? 1 : 0);
        if (inFree) {
            EXPECT_EQ(reply->lantern_list, before) << "the base board waits through the free spins";
        } else if (spin > 0) {
            // The base board of this reply is the last one risen: rows 2 to 4 moved one up.
            for (int cell = 0; cell + Rules::Reels < Rules::Cells; ++cell)
                ASSERT_EQ(reply->lantern_list[cell], before[cell + Rules::Reels]) << "spin " << spin << " cell " << cell;
        }
        if (inFree) ++freeSpins;
        for (int cell = 0; cell < Rules::Cells; ++cell) {
            const auto& texts = inFree ? reply->lantern_list1 : reply->lantern_list;
            if (texts[cell] != "0" && reply->element[cell] == Rules::CollectId) ++collected;
        }
        before = reply->lantern_list;
        last = reply;
    }
    EXPECT_GT(collected, 10);
    EXPECT_GT(freeSpins, 0);
    ProtoMessage::JoinRoomResp again;
    machines.EnterRoom(zone, MachineId, again);
    EXPECT_EQ(again.lantern_list, last->lantern_list);
    EXPECT_EQ(again.lantern_list1, last->lantern_list1);
}

}  // namespace
