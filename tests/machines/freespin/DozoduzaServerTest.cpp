// Machine 27, Dozoduza, as the server plays it from its shipped definition: a spin that wins free spins draws its
// box pick's counts, whose total is the spin's free spins (on a trigger during free spins, added to the running
// ones); "dozoduzaMiniGame" reveals them box by box, a box opened again counted once, the pick kept in the stored
// state and in the room reply until its last box (the free spins left beside it shown apart), also after a
// restart; free spins pay their ways twice and each multiplier wild the bet times its multiplier.

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "tests/gameserver/DrawnNumber.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Dozoduza.h"

namespace {

using slotmaths::SeriesState;
using Dozoduza = slotmaths::MachineRules_Dozoduza;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 27;

using gameservertest::Definitions;
using gameservertest::FreshFolder;
using gameservertest::Started;

std::shared_ptr<ProtoMessage::DozoduzaMiniGameResp> Open(gameserver::SlotsGameMachines& machines, Zone& zone,
                                                         std::int32_t box) {
    ProtoMessage::DozoduzaMiniGameReq request;
    request.select = box;
    machines.OnCommand(zone, Dozoduza::PickCommand, *gameserver::FeatureReply::Message(request));
    return zone.Last<ProtoMessage::DozoduzaMiniGameResp>(Dozoduza::PickCommand);
}

// Plays seeded spins of `state`'s kind until one wins free spins; the state after it.
SeriesState PlayToTrigger(const slotmaths::SlotMachine& machine, SeriesState state, slotmaths::SpinOutcome& out) {
    slotmaths::SpinRandom random(27);
    for (int spin = 0; spin < 200'000; ++spin) {
        SeriesState next = state;
        machine.Play(next, 1000, random, out);
        if (out.Pays.FreeSpins > 0) return next;
    }
    ADD_FAILURE() << "no trigger";
    return state;
}

TEST(DozoduzaServerTest, ATriggerDrawsThePickWhoseTotalIsTheFreeSpinsInTheBaseGameAndAddedDuringFreeSpins) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    ASSERT_NE(dynamic_cast<const Dozoduza*>(machine->Rules()), nullptr);
    struct Case {
        const char* name;
        std::int32_t freeLeft;
    };
    for (const Case c : {Case{"base game", 0}, Case{"during free spins", 6}}) {
        SCOPED_TRACE(c.name);
        SeriesState before;
        before.Bet = 1000;
        before.FreeLeft = c.freeLeft;
        before.FeatureMode = c.freeLeft > 0 ? 1 : 0;
        slotmaths::SpinOutcome out;
        const SeriesState after = PlayToTrigger(*machine, before, out);
        const auto pick = Dozoduza::PickOf(after);
        ASSERT_TRUE(pick);
        ASSERT_EQ(pick->Drawn.size(), static_cast<std::size_t>(Dozoduza::Shared::Picks));
        EXPECT_TRUE(pick->Opened.empty());
        // The scatter rows award 8, 10 or 15; the pick's total replaces them.
        EXPECT_EQ(out.Pays.FreeSpins, pick->Total());
        EXPECT_EQ(after.FreeLeft, std::max(0, c.freeLeft - 1) + pick->Total());
    }
}

TEST(DozoduzaServerTest, ThePickRevealsItsCountsBoxByBoxCountsABoxOnceAndResumesFromTheStoreAfterARestart) {
    const auto dir = FreshFolder("lumora-dozoduza-");
    const auto file = dir / "players.db";
    SeriesState waiting;
    waiting.Bet = 1000;
    waiting.FeatureMode = 1;
    waiting.FreeLeft = 2 + 3 + 5 + 4;  // four spins left beside the pick's ten
    waiting.FreeDone = 3;
    waiting.Extension = {2, 3, 5};
    std::string id;
    {
        Zone zone(file);
        id = zone.current;
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, waiting));
        auto machines = Started(1);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, MachineId, room);
        ASSERT_TRUE(room.dozoduza_mini_game_resp);
        EXPECT_TRUE(room.dozoduza_mini_game_resp->selected.empty());
        EXPECT_EQ(room.left_free_spin_number, 4) << "the pick's spins are counted when it ends";

        const auto first = Open(*machines, zone, 4);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->selected, std::vector<std::int32_t>({4}));
        EXPECT_EQ(first->boxes, std::vector<std::int32_t>({0, 0, 0, 0, 2, 0})) << "no box shows before it is opened";
        // The same box again: the pick as it stands, nothing drawn.
        const auto again = Open(*machines, zone, 4);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->boxes, first->boxes);
        EXPECT_EQ(again->selected, first->selected);
        for (const std::int32_t box : {-1, Dozoduza::Shared::Boxes}) {
            Open(*machines, zone, box);
            EXPECT_TRUE(zone.LastIsError(Dozoduza::PickCommand)) << "box " << box;
        }
    }
    // The server restarts: the room reply shows the opened box, and the pick goes on to its end.
    Zone zone(file);
    zone.current = id;
    auto machines = Started(2);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    ASSERT_TRUE(room.dozoduza_mini_game_resp);
    EXPECT_EQ(room.dozoduza_mini_game_resp->selected, std::vector<std::int32_t>({4}));
    EXPECT_EQ(room.dozoduza_mini_game_resp->boxes[4], 2);
    ASSERT_TRUE(Open(*machines, zone, 0));
    const auto last = Open(*machines, zone, 5);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->selected, std::vector<std::int32_t>({4, 0, 5}));
    EXPECT_EQ(last->boxes, std::vector<std::int32_t>({3, 0, 0, 0, 2, 5}));
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Extension.empty());
    EXPECT_EQ(stored->FreeLeft, waiting.FreeLeft) << "the pick moves no spins: they were the series' at the trigger";
    Open(*machines, zone, 1);
    EXPECT_TRUE(zone.LastIsError(Dozoduza::PickCommand)) << "the pick is over";
    ProtoMessage::JoinRoomResp after;
    machines->EnterRoom(zone, MachineId, after);
    EXPECT_FALSE(after.dozoduza_mini_game_resp);
    EXPECT_EQ(after.left_free_spin_number, waiting.FreeLeft);

    // A spin played while a pick is open passes it over.
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, waiting));
    ProtoMessage::SpinReq request;
    request.bet = 1000;
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    const auto spun = zone.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(spun);
    const auto played = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->FreeDone, waiting.FreeDone + 1);
    EXPECT_EQ(played->FreeLeft, waiting.FreeLeft - 1 + spun->free_spin_num);
    if (spun->free_spin_num == 0) {
        EXPECT_FALSE(Dozoduza::PickOf(*played));
    }
    std::filesystem::remove_all(dir);
}

TEST(DozoduzaServerTest, FreeSpinsPayTheirWaysTwiceAndEachMultiplierWildTheBetTimesItsMultiplier) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    slotmaths::SpinRandom random(5);
    int marked = 0, paying = 0, base = 0;
    for (int spin = 0; spin < 100'000 && (marked < 20 || paying < 20 || base < 20); ++spin) {
        SeriesState state;
        state.Bet = 1000;
        const bool inFree = spin % 2 == 0;
        if (inFree) {
            state.FreeLeft = 5;
            state.FeatureMode = 1;
        }
        slotmaths::SpinOutcome out;
        machine->Play(state, 1000, random, out);
        std::int64_t prizes = 0;
        for (const auto& mark : out.CellMarks) {
            ASSERT_TRUE(inFree) << "no multiplier outside free spins";
            ASSERT_GE(mark.index, 0);
            ASSERT_LT(mark.index, out.Window.CellCount());
            EXPECT_EQ(out.Window.Cells[static_cast<std::size_t>(mark.index)], Dozoduza::Shared::Wild);
            prizes += out.Bet * mark.multiplier;
        }
        const std::int64_t factor = inFree ? Dozoduza::Shared::FreeSpinWinFactor : 1;
        ASSERT_EQ(out.Win, factor * out.Pays.Total * out.Multiplier + out.ScatterWin + prizes) << "spin " << spin;
        if (!out.CellMarks.empty()) ++marked;
        if (inFree && out.Pays.Total > 0) ++paying;
        if (!inFree && out.Pays.Total > 0) ++base;
    }
    EXPECT_GE(marked, 20);
    EXPECT_GE(paying, 20);
    EXPECT_GE(base, 20);
}

}  // namespace

namespace {

// The draws of the pick and of the free spins' multiplier wilds, fed from a source whose first numbers are the
// ones named: the first and the last number of every box written out. A box's count is drawn from 100 numbers
// (2, 3, 4, 5, 6 and 8 spins take 25, 30, 20, 12, 8 and 5 of them); a wild in free spins carries a multiplier when
// its number below 2 is 0, drawn from 100 numbers (x2, x3, x5 and x10 take 40, 30, 20 and 10).
class DozoduzaDraws : public ::testing::Test {
protected:
    slotmaths::SpinOutcome After(bool free, std::int32_t freeSpins, slotmaths::SpinRandom random) {
        const auto& definition = machine->Definition();
        slotmaths::SpinOutcome out;
        out.Bet = 1000;
        if (free) out.Played = slotmaths::SpinOutcome::Kind::Free;
        out.Window.Resize(definition.ReelCount(), definition.MaxRowCount());
        std::fill(out.Window.Cells.begin(), out.Window.Cells.end(), Plain());
        out.Window.Cells[7] = Dozoduza::Shared::Wild;
        out.Pays.FreeSpins = freeSpins;
        slotmaths::BasePools pools{4};
        machine->Rules()->AfterSpin(definition, state, random, pools, out);
        return out;
    }
    std::int32_t Plain() const {
        for (const auto& symbol : machine->Definition().Symbols())
            if (symbol.Type == slotdef::Plain) return symbol.Id;
        return 0;
    }

    std::shared_ptr<const slotmaths::SlotMachine> machine =
        slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    SeriesState state;
};

TEST_F(DozoduzaDraws, ABoxsCountFollowsItsDrawAtEveryBoxsEdges) {
    const std::pair<std::uint32_t, std::int64_t> boxes[] = {{0, 2},  {24, 2}, {25, 3}, {54, 3}, {55, 4}, {74, 4},
                                                            {75, 5}, {86, 5}, {87, 6}, {94, 6}, {95, 8}, {99, 8}};
    for (const auto& [drawn, count] : boxes) {
        state = SeriesState{};
        After(false, 10, gameservertest::DrawingFirst({{100, drawn}}));
        ASSERT_FALSE(state.Extension.empty()) << "drawn " << drawn;
        EXPECT_EQ(state.Extension.front(), count) << "drawn " << drawn;
    }
}

TEST_F(DozoduzaDraws, AFreeSpinWildsMultiplierFollowsItsDrawsAtEveryBoxsEdges) {
    const std::tuple<std::uint32_t, std::uint32_t, std::int32_t> marks[] = {
        {0, 0, 2}, {0, 39, 2}, {0, 40, 3}, {0, 69, 3}, {0, 70, 5}, {0, 89, 5}, {0, 90, 10}, {0, 99, 10}, {1, 0, 0}};
    for (const auto& [carries, drawn, multiplier] : marks) {
        SCOPED_TRACE("numbers " + std::to_string(carries) + " and " + std::to_string(drawn));
        const auto out = After(true, 0, gameservertest::DrawingFirst({{2, carries}, {100, drawn}}));
        if (multiplier == 0) {
            EXPECT_TRUE(out.CellMarks.empty());
            continue;
        }
        ASSERT_EQ(out.CellMarks.size(), 1u);
        EXPECT_EQ(out.CellMarks.front().index, 7);
        EXPECT_EQ(out.CellMarks.front().multiplier, multiplier);
    }
}

}  // namespace
