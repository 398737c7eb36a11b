// Machine 86, Davevu, as the server plays it from its shipped definition: every base-game spin hides the rows above
// each reel's drawn height and pays ways over the rows shown, free spins show their type's layout; a trigger deals
// the pick's board, whose turned tiles decide the type, every tenth trigger plays the super free spins at the
// triggers' average bet, the extension keeps the count and an open pick for a restart, the mystery symbol shows the
// face announced a spin before and five to nine jackpot symbols pay their pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "slotdef/wheel/Rules_Davevu.h"
#include "tests/gameserver/DrawnNumber.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/wheel/MachineRules_Davevu.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using Shared = slotdef::Rules_Davevu;
using Rules = slotmaths::MachineRules_Davevu;
using slotmaths::SeriesState;

constexpr int MachineId = 86;
constexpr std::int64_t Bet = 1000;

std::shared_ptr<const slotmaths::SlotMachine> Machine() { return gameservertest::ShippedMachine(MachineId); }

// The heights a window shows: per reel, its rows with a symbol, which must be the bottom ones.
std::vector<std::int32_t> HeightsShown(const slotmaths::Grid& window) {
    std::vector<std::int32_t> heights;
    for (int reel = 0; reel < window.Reels; ++reel) {
        int h = 0;
        for (int row = window.Rows - 1; row >= 0 && window.At(reel, row) != slotmaths::Grid::NoSymbol; --row) ++h;
        for (int row = 0; row < window.Rows - h; ++row) EXPECT_EQ(window.At(reel, row), slotmaths::Grid::NoSymbol);
        heights.push_back(h);
    }
    return heights;
}

TEST(DavevuServerTest, BaseSpinsDrawHeightsAndFreeSpinsPlayTheirTypesLayout) {
    const auto machine = Machine();
    ASSERT_NE(machine->Rules(), nullptr);
    slotmaths::SpinRandom random(7);
    std::set<std::int32_t> seen;
    for (int spin = 0; spin < 300; ++spin) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        machine->Play(state, Bet, random, out);
        const auto heights = HeightsShown(out.Window);
        for (const auto h : heights) {
            EXPECT_GE(h, Shared::MinHeight);
            EXPECT_LE(h, Shared::Rows);
            seen.insert(h);
        }
        // The reply lists a hidden cell as 0 and pays no way through one.
        ProtoMessage::SpinResp reply;
        slotmaths::SpinReply::Write(*machine, out, reply);
        for (const auto& pay : reply.line_pay) {
            std::int64_t index = pay->index;
            // Every way runs over three reels at least: its rows there (digits from the top) are shown ones.
            for (int reel = 0; reel < 3; ++reel) {
                const int row = static_cast<int>(index % Shared::Rows);
                index /= Shared::Rows;
                EXPECT_TRUE(Shared::Shows(heights[static_cast<std::size_t>(reel)], row));
            }
        }
        if (state.InSeries()) break;
    }
    EXPECT_EQ(seen.size(), 4u) << "heights 3 to 6 all drawn";

    const std::map<std::int32_t, std::vector<std::int32_t>> layouts = {
        {1, {4, 5, 4, 5, 4}}, {5, {5, 6, 6, 6, 5}}, {6, {6, 6, 5, 6, 6}}, {7, {6, 6, 6, 6, 6}}};
    for (const auto& [type, expected] : layouts) {
        SeriesState state;
        state.FreeLeft = 3;
        state.FreeDone = 1;
        state.FeatureMode = type;
        state.Bet = Bet;
        slotmaths::SpinOutcome out;
        machine->Play(state, Bet, random, out);
        EXPECT_EQ(HeightsShown(out.Window), expected) << "type " << type;
    }
}

TEST(DavevuServerTest, TheFirstPickThatCompletesATypeEndsThePick) {
    const std::vector<std::int32_t> board = {1, 2, 0, 1, 3, 2, 1, 4, 5, 6, 2, 3};
    struct Case {
        std::vector<std::int32_t> picks;
        std::int32_t winner;
    };
    const std::vector<Case> cases = {
        {{0, 3}, 0},           // two of type 1
        {{0, 3, 6}, 1},        // three of type 1
        {{0, 3, 2}, 1},        // two and the wild
        {{0, 3, 1, 5, 2}, 1},  // two 1s, two 2s, then the wild completes both: type 1, the fewer ways
        {{2, 1, 5}, 2},        // the wild and two of type 2
        {{2, 4, 11}, 3},       // the wild and both 3s
        {{7, 8, 9}, 0},        // one each
        {{0, 0, 99}, 0},       // a tile outside the board counts nothing
    };
    for (const auto& c : cases) EXPECT_EQ(Shared::PickWinner(board, c.picks), c.winner);
}

TEST(DavevuServerTest, DealtBoardsAlwaysEndAndTheDrawnTypeIsAmongTheirTriples) {
    slotmaths::SpinRandom random(3);
    std::map<std::int32_t, int> winners;
    for (int deal = 0; deal < 500; ++deal) {
        const auto board = Rules::DealBoard(random);
        ASSERT_EQ(board.size(), static_cast<std::size_t>(Shared::Tiles));
        std::map<std::int32_t, int> count;
        for (const auto tile : board) ++count[tile];
        EXPECT_EQ(count[Shared::WildTile], 1);
        int triples = 0;
        for (std::int32_t type = 1; type <= Shared::Types; ++type) {
            EXPECT_LE(count[type], Shared::Matches);
            triples += count[type] == Shared::Matches ? 1 : 0;
        }
        EXPECT_EQ(triples, 1);
        std::vector<std::int32_t> all(board.size());
        for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<std::int32_t>(k);
        const auto winner = Shared::PickWinner(board, all);
        EXPECT_GE(winner, 1);
        ++winners[winner];
    }
    EXPECT_EQ(winners.size(), 6u);
}

// A trigger's state: the base spin that won 8 free spins, the rules' part played.
SeriesState Triggered(SeriesState state, slotmaths::SpinRandom& random) {
    const auto machine = Machine();
    slotmaths::SpinOutcome out;
    out.Played = slotmaths::SpinOutcome::Kind::Base;
    out.Pays.FreeSpins = 8;
    slotmaths::BasePools pools(0);
    if (state.Bet == 0) state.Bet = Bet;
    machine->Rules()->AfterSpin(machine->Definition(), state, random, pools, out);
    state.FreeLeft = 8;
    state.FreeDone = 0;
    state.FeatureMode = machine->Rules()->OpenFreeSpins(machine->Definition(), out.Window, state);
    EXPECT_EQ(out.StickyListed.empty(), Rules::Kept::Of(state.Extension).Board.empty());
    return state;
}

TEST(DavevuServerTest, APickTurnedTileByTileSetsTheTypeAndSurvivesARestart) {
    const auto machine = Machine();
    slotmaths::SpinRandom random(11);
    SeriesState state = Triggered({}, random);
    const auto kept = Rules::Kept::Of(state.Extension);
    ASSERT_EQ(kept.Board.size(), static_cast<std::size_t>(Shared::Tiles));
    EXPECT_EQ(Rules::Super().Shown(state), 1);
    EXPECT_TRUE(slotmaths::MachineRules::AwaitsType(state));

    // Two tiles turned; the room reply of a restart lists the board and the tiles turned.
    std::int32_t winner = Rules::Turn(4, state);
    if (winner == 0) winner = Rules::Turn(9, state);
    ASSERT_EQ(winner, 0) << "two tiles complete no type";
    ProtoMessage::JoinRoomResp room;
    machine->Rules()->WriteRoom(state, room);
    EXPECT_EQ(room.sticky_list, kept.Board);
    EXPECT_EQ(room.panda_jkq, (std::vector<std::int32_t>{4, 9}));
    EXPECT_EQ(room.pepper_count, 1);
    EXPECT_THROW(Rules::Turn(4, state), slotmaths::FeatureRefused) << "a tile turned before";
    EXPECT_THROW(Rules::Turn(Shared::Tiles, state), slotmaths::FeatureRefused);

    for (std::int32_t index = 0; index < Shared::Tiles && winner == 0; ++index) {
        if (index == 4 || index == 9) continue;
        winner = Rules::Turn(index, state);
    }
    ASSERT_GE(winner, 1);
    EXPECT_EQ(state.FeatureMode, winner);
    EXPECT_TRUE(Rules::Kept::Of(state.Extension).Board.empty());
    EXPECT_THROW(Rules::Turn(0, state), slotmaths::FeatureRefused) << "no pick waits once the type is set";
    ProtoMessage::JoinRoomResp after;
    machine->Rules()->WriteRoom(state, after);
    EXPECT_TRUE(after.sticky_list.empty());
}

TEST(DavevuServerTest, TheTenthTriggerPlaysSuperFreeSpinsAtTheAverageBetAndTheCountStartsAgain) {
    const auto machine = Machine();
    const auto& d = machine->Definition();
    slotmaths::SpinRandom random(5);
    SeriesState state;
    // Eight triggers at 500 counted.
    Rules::Kept counted;
    counted.Counter = {8, 8 * 500, 0, 0};
    state.Extension = counted.Saved();
    state = Triggered(state, random);
    EXPECT_EQ(Rules::Super().Shown(state), 9);
    // A free spin asked for with the pick still open: the pick is finished in tile order.
    ASSERT_TRUE(machine->Rules()->StartFreeSpins(d, 0, state, random));
    EXPECT_GE(state.FeatureMode, 1);
    EXPECT_LE(state.FeatureMode, Shared::Types);
    EXPECT_EQ(state.Bet, Bet) << "plain free spins play at the trigger's bet";

    state.FreeLeft = 0;
    state.FeatureMode = 0;
    state = Triggered(state, random);
    EXPECT_TRUE(Rules::Kept::Of(state.Extension).Board.empty()) << "no pick for the super free spins";
    EXPECT_EQ(state.FeatureMode, Shared::SuperType);
    EXPECT_FALSE(machine->Rules()->StartFreeSpins(d, 0, state, random)) << "its type is set";
    // (8 x 500 + 2 x 1000) / 10.
    EXPECT_EQ(state.Bet, 600);
    ProtoMessage::SpinResp won;
    won.free_spin_num = 8;
    machine->Rules()->WriteSpinState(state, won);
    EXPECT_EQ(won.average_bet, 600);
    ProtoMessage::JoinRoomResp during;
    machine->Rules()->WriteRoom(state, during);
    EXPECT_EQ(during.pepper_count, Shared::SuperLimit);
    EXPECT_EQ(during.mini_game_bet, 600);

    // Over: the room shows an empty count and no average bet, and the next base spin starts it again.
    state.FreeLeft = 0;
    state.FeatureMode = 0;
    ProtoMessage::JoinRoomResp over;
    machine->Rules()->WriteRoom(state, over);
    EXPECT_EQ(over.pepper_count, 0);
    EXPECT_EQ(over.mini_game_bet, 0);
    slotmaths::SpinOutcome out;
    machine->Play(state, Bet, random, out);
    EXPECT_LE(Rules::Super().Shown(state), 1);
}

TEST(DavevuServerTest, FiveToNineJackpotSymbolsShownPayThePoolOfTheirCount) {
    const auto machine = Machine();
    slotmaths::SpinRandom random(9);
    slotmaths::BasePools pools(Shared::Pools);
    // Symbols on the cells shown -> pool (-1 none); a hidden cell holds no symbol and counts nothing.
    const std::vector<std::pair<int, std::int32_t>> cases = {{4, -1}, {5, 0}, {6, 1}, {7, 2}, {8, 3}, {9, 4}, {12, 4}};
    for (const auto kind : {slotmaths::SpinOutcome::Kind::Base, slotmaths::SpinOutcome::Kind::Free}) {
        for (const auto& [symbols, pool] : cases) {
            SeriesState state;
            state.Bet = Bet;
            slotmaths::SpinOutcome out;
            out.Played = kind;
            out.Bet = Bet;
            out.Win = 70;
            out.Window.Resize(Shared::Reels, Shared::Rows);
            std::fill(out.Window.Cells.begin(), out.Window.Cells.end(), 3);
            out.Window.At(0, 0) = slotmaths::Grid::NoSymbol;
            for (int cell = 1; cell <= symbols; ++cell)
                out.Window.Cells[static_cast<std::size_t>(cell)] = Shared::JackpotSymbol;
            machine->Rules()->AfterSpin(machine->Definition(), state, random, pools, out);
            if (pool < 0) {
                EXPECT_TRUE(out.Jackpots.empty());
                EXPECT_EQ(out.Win, 70);
                continue;
            }
            ASSERT_EQ(out.Jackpots.size(), 1u) << symbols;
            EXPECT_EQ(out.Jackpots[0].type, pool);
            EXPECT_EQ(out.Jackpots[0].index, symbols);
            EXPECT_EQ(out.Jackpots[0].value, pools.Pay(pool, Bet));
            EXPECT_EQ(out.Win, 70 + out.Jackpots[0].value);
        }
    }
    EXPECT_EQ(machine->Rules()->JackpotCommand(), "davevuJackpot");
    EXPECT_TRUE(machine->Rules()->PaysJackpots().Apart()) << "the pool's coins come in a coin update of their own";
}

TEST(DavevuServerTest, TheMysterySymbolShowsTheFaceTheSpinBeforeAnnounced) {
    const auto machine = Machine();
    const auto& rules = *machine->Rules();
    slotmaths::SpinRandom random(13);
    // A window of mystery symbols under a kept face: every shown cell takes it, the hidden rows stay empty.
    SeriesState kept;
    Rules::Kept face;
    face.Face = 3;
    kept.Extension = face.Saved();
    slotmaths::Grid window;
    window.Resize(Shared::Reels, Shared::Rows);
    std::fill(window.Cells.begin(), window.Cells.end(), Shared::Mystery);
    rules.ResolveSeriesWindow(machine->Definition(), kept, window, false, random);
    for (const auto id : window.Cells) EXPECT_TRUE(id == 3 || id == slotmaths::Grid::NoSymbol) << id;

    // Played spins: none shows a mystery symbol, each reply announces the face the next one plays.
    SeriesState state;
    int mysteries = 0;
    std::int32_t announced = 0;
    for (int spin = 0; spin < 400 && mysteries < 20; ++spin) {
        slotmaths::SpinOutcome out;
        machine->Play(state, Bet, random, out);
        EXPECT_EQ(std::count(out.Window.Cells.begin(), out.Window.Cells.end(), Shared::Mystery), 0);
        // The strips' mystery cells (at the strip positions shown) carry the announced face.
        const auto& reels = machine->Definition().Reels;
        for (int reel = 0; reel < Shared::Reels && announced > 0; ++reel) {
            const auto& strip = reels[static_cast<std::size_t>(reel)].Strip;
            for (int row = 0; row < Shared::Rows; ++row) {
                const auto at =
                    static_cast<std::size_t>(out.Window.Stops[static_cast<std::size_t>(reel)] + row) % strip.size();
                const auto shown = out.Window.At(reel, row);
                if (strip[at] != Shared::Mystery || shown == slotmaths::Grid::NoSymbol) continue;
                EXPECT_EQ(shown, announced);
                ++mysteries;
            }
        }
        ProtoMessage::SpinResp reply;
        rules.WriteSpinState(state, reply);
        ASSERT_EQ(reply.rand_element.size(), 1u);
        announced = reply.rand_element[0];
        EXPECT_GE(announced, 1);
        EXPECT_LE(announced, 11);
        // Base spins only: a won series is dropped.
        state.FreeLeft = 0;
        state.FeatureMode = 0;
    }
    EXPECT_GT(mysteries, 0);
    ProtoMessage::JoinRoomResp room;
    rules.WriteRoom(state, room);
    EXPECT_EQ(room.rand_element, std::vector<std::int32_t>{announced});
}

}  // namespace

namespace {

// The mystery face's draw: of 89 numbers faces 1 to 11 take 3, 4, 5, 6, 7, 8, 10, 10, 12, 12 and 12 in turn; the
// first and the last number of each box written out.
TEST(DavevuServerTest, TheMysteryFaceFollowsItsDrawAtEveryBoxsEdges) {
    const std::pair<std::uint32_t, std::int32_t> rows[] = {
        {0, 1},  {2, 1},  {3, 2},  {6, 2},  {7, 3},  {11, 3}, {12, 4},  {17, 4},  {18, 5},  {24, 5},  {25, 6},
        {32, 6}, {33, 7}, {42, 7}, {43, 8}, {52, 8}, {53, 9}, {64, 9},  {65, 10}, {76, 10}, {77, 11}, {88, 11}};
    for (const auto& [drawn, face] : rows) {
        auto random = gameservertest::DrawingFirst(89, drawn);
        EXPECT_EQ(Rules::DrawFace(random), face) << "drawn " << drawn;
    }
}

// The pick board's type: of 100 numbers types 1 to 6 take 30, 25, 20, 12, 8 and 5; the board deals three tiles of
// the drawn type (every other type at most twice).
TEST(DavevuServerTest, ThePickBoardsTypeFollowsItsDrawAtEveryBoxsEdges) {
    const std::pair<std::uint32_t, std::int32_t> rows[] = {{0, 1},  {29, 1}, {30, 2}, {54, 2}, {55, 3}, {74, 3},
                                                           {75, 4}, {86, 4}, {87, 5}, {94, 5}, {95, 6}, {99, 6}};
    for (const auto& [drawn, type] : rows) {
        auto random = gameservertest::DrawingFirst(100, drawn);
        const auto board = Rules::DealBoard(random);
        EXPECT_EQ(std::count(board.begin(), board.end(), type), 3) << "drawn " << drawn;
    }
}

}  // namespace
