// Machine 75, ZedereVarizedezo, as the server plays it from its shipped definition: the keys that land on a reel
// fill its meter, a full meter makes the reel wild (every row) for its next three spins at that bet, and the reel's
// keys are cleared when its last wild spin starts; each bet keeps its meters in the stored series, listed in every
// spin reply (its bet) and in the room reply (every bet), so that a bet change and a restart keep them.

#include <gtest/gtest.h>

#include <filesystem>

#include "slotdef/wheel/Rules_ZedereVarizedezo.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/wheel/MachineRules_ZedereVarizedezo.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotmaths::MachineRules_ZedereVarizedezo;
using Shared = slotdef::Rules_ZedereVarizedezo;
using Meters = Shared::Meters;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 75;
constexpr int Reels = Shared::Reels;
constexpr int Rows = Shared::Rows;

// The window is a flat list, row after row: with five reels, reel 4 of row 1 is element 4 + 5 * 1
// = 9.
std::int32_t At(const ProtoMessage::SpinResp& reply, int reel, int row) {
    return reply.element[static_cast<std::size_t>(reel + Reels * row)];
}

// The reply carries its meters as vectors, so the fixed arrays of the rules are copied into one
// before they are compared.
std::vector<std::int32_t> List(const std::array<std::int32_t, Reels>& values) { return {values.begin(), values.end()}; }

TEST(ZedereVarizedezoRulesTest, KeysFillTheMeterWhichGivesWildSpinsThatCountDownAndClearTheKeys) {
    struct Case {
        const char* what;
        // Keys come first, then the wild spins left, one value per reel; an empty second list
        // means zeros.
        Meters before;
        std::array<std::int32_t, Reels> landed;
        // The reels StartSpin reports as wild for this very spin. A reel whose meter fills now is
        // not among them, as its wild spins begin with the next one.
        std::array<bool, Reels> wild;
        Meters after;
    };
    // In the second case reel 0 goes from 2 keys by 3 more to 3, not 5, and reel 4 reaches 3
    // exactly; both then have 3 wild spins left. In the third, StartSpin takes reel 0 from 3 to 2
    // and the 2 landed keys are dropped.
    const std::vector<Case> cases = {
        {"keys add up", {{0, 1, 0, 0, 0}, {}}, {1, 1, 0, 0, 0}, {}, {{1, 2, 0, 0, 0}, {}}},
        {"a full meter starts three wild spins; more keys than room fill it exactly",
         {{2, 0, 0, 0, 1}, {}},
         {3, 0, 0, 0, 2},
         {},
         {{3, 0, 0, 0, 3}, {3, 0, 0, 0, 3}}},
        {"a wild reel counts down and takes no keys",
         {{3, 0, 0, 0, 0}, {3, 0, 0, 0, 0}},
         {2, 0, 0, 0, 0},
         {true, false, false, false, false},
         {{3, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}},
        {"its last wild spin clears its keys",
         {{3, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
         {0, 0, 0, 0, 0},
         {true, false, false, false, false},
         {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        Meters meters = c.before;
        // StartSpin changes the meters as well as returning the wild reels, so it has to run once
        // per spin and before AddKeys, which needs its result to pass over the wild reels.
        EXPECT_EQ(Shared::StartSpin(meters), c.wild) << c.what;
        Shared::AddKeys(meters, c.wild, c.landed);
        EXPECT_EQ(meters, c.after) << c.what;
    }
    // Super free spins: the meters are cut to 2, 1, 2, 1, 2 keys and fill at those sizes.
    Meters super{{3, 2, 1, 0, 0}, {}};
    Shared::FitSuper(super);
    EXPECT_EQ(super, (Meters{{2, 1, 1, 0, 0}, {}}));
    // Reel 2 goes from 1 to 2 keys and reel 3 from 0 to 1, which fills both at the smaller sizes.
    // Reels 0 and 1 are already at their size but get no key, so they start no wild spins.
    Shared::AddKeys(super, {}, {0, 0, 1, 1, 0}, true);
    EXPECT_EQ(super, (Meters{{2, 1, 2, 1, 0}, {0, 0, 3, 3, 0}}));
}

// The shared rules are replayed next to the server: each spin's expected meters are built from the
// state before it and the window it returned, then compared with both the reply and the stored
// state.
TEST(ZedereVarizedezoServerTest, LandedKeysFillTheBetsMetersAndAFullMeterTurnsItsReelWild) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    constexpr std::uint64_t seed = 75;
    slotmaths::SpinRandom random(seed);
    SeriesState state;
    int filled = 0, wildSpins = 0, keysSeen = 0;
    // Runs on while either count is short, up to 2000 spins; the checks after the loop make sure
    // that enough fills and wild reels really came up.
    for (int spin = 0; spin < 2000 && (filled < 10 || wildSpins < 30); ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        // Read before the spin is served, because serving it moves the state on to the meters
        // after the spin.
        Meters expected = Rules::MetersOf(state, 1000);
        const auto wild = Shared::StartSpin(expected);
        const auto reply = gameservertest::ServeSpin(*machine, random, state, 1000, seed);
        ASSERT_TRUE(reply.pawSitivelyInfoMsg);
        EXPECT_EQ(reply.pawSitivelyInfoMsg->bet, 1000);
        std::array<std::int32_t, Reels> landed{};
        for (int reel = 0; reel < Reels; ++reel) {
            const auto r = static_cast<std::size_t>(reel);
            bool allWild = true;
            for (int row = 0; row < Rows; ++row) {
                allWild &= At(reply, reel, row) == Shared::WildSymbol;
                landed[r] += Shared::KeysOf(At(reply, reel, row));
            }
            if (wild[r]) {
                EXPECT_TRUE(allWild) << "reel " << reel << " is wild on every row";
            }
            // Counts wild reels rather than spins: two wild reels in one spin add 2.
            wildSpins += wild[r];
            keysSeen += landed[r];
            // Has to come before AddKeys, which changes the keys tested here. The test of wild[r]
            // leaves out a reel in its last wild spin, whose count is already 0 although it takes
            // no keys.
            if (expected.WildLeft[r] == 0 && !wild[r] && expected.Keys[r] + landed[r] >= Shared::MeterSize[r]) ++filled;
        }
        Shared::AddKeys(expected, wild, landed);
        EXPECT_EQ(reply.pawSitivelyInfoMsg->goldNumList, List(expected.Keys));
        EXPECT_EQ(reply.pawSitivelyInfoMsg->wildNumList, List(expected.WildLeft));
        EXPECT_EQ(Rules::MetersOf(state, 1000), expected);
    }
    EXPECT_GE(filled, 10);
    EXPECT_GE(wildSpins, 30);
    EXPECT_GE(keysSeen, 30);
}

TEST(ZedereVarizedezoServerTest, EachBetKeepsItsMetersThroughABetChangeAndARestart) {
    const auto dir = gameservertest::FreshFolder("lumora-zederevarizedezo-");
    const auto file = dir / "players.db";
    SeriesState state;
    // The order of storing matters: the room reply is expected to list bet 1000 first and 2000
    // second.
    Rules::StoreMeters(state, 1000, {{2, 1, 0, 0, 0}, {}});
    Rules::StoreMeters(state, 2000, {{0, 0, 0, 0, 3}, {0, 0, 0, 0, 2}});
    const std::string id = gameservertest::StoredPlayer(file, MachineId, state);
    // The zone is opened on the file the player was stored in, so the meters reach the room reply
    // from disk and not from the local state.
    Zone zone(file);
    zone.current = id;
    auto machines = gameservertest::Started(5);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    // Stops the test on a wrong size, since the next lines index both entries.
    ASSERT_EQ(room.pawSitivelyInfoMsg.size(), 2u);
    EXPECT_EQ(room.pawSitivelyInfoMsg[0]->bet, 1000);
    EXPECT_EQ(room.pawSitivelyInfoMsg[0]->goldNumList, (std::vector<std::int32_t>{2, 1, 0, 0, 0}));
    EXPECT_EQ(room.pawSitivelyInfoMsg[1]->bet, 2000);
    EXPECT_EQ(room.pawSitivelyInfoMsg[1]->wildNumList, (std::vector<std::int32_t>{0, 0, 0, 0, 2}));

    // A spin at 2000 plays reel 4 wild and counts only that bet down; 1000 keeps its meters.
    ProtoMessage::SpinReq request;
    request.bet = 2000;
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(reply && reply->pawSitivelyInfoMsg);
    EXPECT_EQ(reply->pawSitivelyInfoMsg->bet, 2000);
    // Reel 4 had 2 wild spins left and this spin uses one. Its 3 keys stay, as they go only when
    // the last wild spin starts.
    EXPECT_EQ(reply->pawSitivelyInfoMsg->wildNumList[4], 1);
    EXPECT_EQ(reply->pawSitivelyInfoMsg->goldNumList[4], 3);
    for (int row = 0; row < Rows; ++row) EXPECT_EQ(At(*reply, 4, row), Shared::WildSymbol);
    // Looks the series up in the player store again, so that the counters are proven to be saved
    // and not just sent in the reply.
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Rules::MetersOf(*stored, 1000), (Meters{{2, 1, 0, 0, 0}, {}}));
    EXPECT_EQ(Rules::MetersOf(*stored, 2000).WildLeft[4], 1);
    std::filesystem::remove_all(dir);
}

TEST(ZedereVarizedezoServerTest, StoredMetersAreReadWholeAndWithinTheirBounds) {
    SeriesState state;
    // The trigger count of super free spins, then a record with values out of bounds, then a cut one.
    constexpr std::size_t Counted = slotmaths::SuperFreeSpins::SlotCount;
    // Four leading slots (2, 3000, 0, 0) come before the records. Bet 1000's record is eleven
    // values: the bet, five key counts and five wild counts. Reading brings 9 keys down to 3, -1
    // up to 0 and 7 wild spins down to 3. The tail 77, 1 is too short for a record, so bet 77
    // reads as empty.
    state.Extension = {2, 3000, 0, 0, 1000, 9, -1, 2, 0, 0, 7, 0, 1, 0, 0, 77, 1};
    EXPECT_EQ(Rules::MetersOf(state, 1000), (Meters{{3, 0, 2, 0, 0}, {3, 0, 1, 0, 0}}));
    EXPECT_EQ(Rules::MetersOf(state, 77), Meters{});
    EXPECT_EQ(Rules::MetersOf(state, 2), Meters{}) << "the count is no record";
    Rules::StoreMeters(state, 500, {{1, 0, 0, 0, 0}, {}});
    // Storing a new bet drops the cut tail: 4 + 2 * 11 = 26 values, with bets 1000 and 500 as the
    // whole records.
    EXPECT_EQ(state.Extension.size(), Counted + 2 * Rules::RecordSize);
    // Each pass stores another bet, enough of them to fill every record the extension may hold, so
    // the size stops at the limit and bet 1000 is pushed out.
    for (std::int64_t bet = 1; bet <= static_cast<std::int64_t>(Rules::MaxBetRecords); ++bet)
        Rules::StoreMeters(state, bet, {{1, 0, 0, 0, 0}, {}});
    EXPECT_EQ(state.Extension.size(), Counted + Rules::MaxBetRecords * Rules::RecordSize);
    EXPECT_EQ(Rules::MetersOf(state, 1000), Meters{}) << "the oldest bets make room";
    // Dropping old records must not touch the leading slots, where the super free spins keep their
    // count.
    EXPECT_EQ(Rules::Super().Shown(state), 2) << "the count stays";
}

}  // namespace
