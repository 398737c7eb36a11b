// Machine 21, DirivovEroza, as the server plays it from its shipped definition: a reel that shows any part of the
// wild is wild on all rows and becomes a sticky wild reel for the next three spins at that bet; each bet keeps its
// own counters in the stored series, listed in every spin reply (its bet) and in the room reply (every bet), so
// that a bet change and a restart keep them.

#include <gtest/gtest.h>

#include <filesystem>

#include "slotdef/wilds/Rules_DirivovEroza.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/wilds/MachineRules_DirivovEroza.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotmaths::MachineRules_DirivovEroza;
using Shared = slotdef::Rules_DirivovEroza;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 21;
constexpr int Reels = Shared::Reels;
constexpr int Rows = Shared::Rows;

std::int32_t At(const ProtoMessage::SpinResp& reply, int reel, int row) {
    return reply.element[static_cast<std::size_t>(reel + Reels * row)];
}

// The strip symbol the reply's stop shows at (reel, row from the top).
std::int32_t StripAt(const slotmaths::SlotMachine& machine, const ProtoMessage::SpinResp& reply, bool free, int reel,
                     int row) {
    const auto& r = machine.Definition().Reels[static_cast<std::size_t>(reel)];
    const auto& strip = free && !r.FreeStrip.empty() ? r.FreeStrip : r.Strip;
    const auto stop = static_cast<std::size_t>(reply.strip_start_indexes[static_cast<std::size_t>(reel)]);
    return strip[(stop + static_cast<std::size_t>(row)) % strip.size()];
}

TEST(DirivovErozaRulesTest, CountersStartAtThreeCountDownAndHoldTheirReel) {
    struct Case {
        Shared::Counters before;
        std::array<bool, Reels> showsWild;
        Shared::Counters after;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0}, {false, true, false, false, false}, {0, 3, 0, 0, 0}},
        {{0, 3, 0, 0, 0}, {false, true, false, false, true}, {0, 2, 0, 0, 3}},
        // The last turn of a held reel announces nothing new, whatever its window shows.
        {{1, 0, 2, 0, 0}, {true, false, true, false, false}, {0, 0, 1, 0, 0}},
        {{0, 0, 0, 0, 1}, {false, false, false, false, false}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shared::After(c.before, c.showsWild), c.after);
}

TEST(DirivovErozaServerTest, AWildReelCoversItsReelAndStaysForThreeSpinsAtItsBet) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    constexpr std::uint64_t seed = 21;
    slotmaths::SpinRandom random(seed);
    SeriesState state;
    int announced = 0, held = 0, slid = 0;
    for (int spin = 0; spin < 3000 && (announced < 20 || slid < 10); ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const bool free = state.FreeLeft > 0;
        const auto before = Rules::CountersOf(state, 1000);
        const auto reply = gameservertest::ServeSpin(*machine, random, state, 1000, seed);
        ASSERT_TRUE(reply.zindraInfoMsg);
        EXPECT_EQ(reply.zindraInfoMsg->bet, 1000);
        ASSERT_EQ(reply.zindraInfoMsg->reelStickyWild.size(), static_cast<std::size_t>(Reels));
        std::array<bool, Reels> showsWild{};
        for (int reel = 0; reel < Reels; ++reel) {
            bool stripWild = false, allWild = true;
            for (int row = 0; row < Rows; ++row) {
                stripWild |= StripAt(*machine, reply, free, reel, row) == Shared::WildSymbol;
                allWild &= At(reply, reel, row) == Shared::WildSymbol;
            }
            const bool isHeld = Shared::Held(before, reel);
            showsWild[static_cast<std::size_t>(reel)] = stripWild;
            // A held reel or one whose strip shows the wild is wild on every row; no other shows a wild.
            EXPECT_EQ(allWild, isHeld || stripWild) << "reel " << reel;
            held += isHeld;
            announced += !isHeld && stripWild;
            bool partly = false;
            for (int row = 0; row < Rows; ++row) partly |= StripAt(*machine, reply, free, reel, row) != Shared::WildSymbol;
            slid += !isHeld && stripWild && partly;
        }
        const auto after = Shared::After(before, showsWild);
        EXPECT_EQ(reply.zindraInfoMsg->reelStickyWild, std::vector<std::int32_t>(after.begin(), after.end()));
        EXPECT_EQ(Rules::CountersOf(state, 1000), after);
    }
    EXPECT_GE(announced, 20);
    EXPECT_GE(held, 40);
    EXPECT_GE(slid, 10);
}

TEST(DirivovErozaServerTest, EachBetKeepsItsCountersThroughABetChangeAndARestart) {
    const auto dir = gameservertest::FreshFolder("lumora-dirivoveroza-");
    const auto file = dir / "players.db";
    SeriesState state;
    Rules::StoreCounters(state, 1000, {0, 2, 0, 0, 0});
    Rules::StoreCounters(state, 2000, {0, 0, 0, 0, 3});
    const std::string id = gameservertest::StoredPlayer(file, MachineId, state);
    Zone zone(file);
    zone.current = id;
    auto machines = gameservertest::Started(5);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    ASSERT_EQ(room.zindraInfoMsg.size(), 2u);
    EXPECT_EQ(room.zindraInfoMsg[0]->bet, 1000);
    EXPECT_EQ(room.zindraInfoMsg[0]->reelStickyWild, (std::vector<std::int32_t>{0, 2, 0, 0, 0}));
    EXPECT_EQ(room.zindraInfoMsg[1]->bet, 2000);
    EXPECT_EQ(room.zindraInfoMsg[1]->reelStickyWild, (std::vector<std::int32_t>{0, 0, 0, 0, 3}));

    // A spin at 2000 holds reel 4 and counts only that bet down; 1000 keeps its counters.
    ProtoMessage::SpinReq request;
    request.bet = 2000;
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(reply && reply->zindraInfoMsg);
    EXPECT_EQ(reply->zindraInfoMsg->bet, 2000);
    EXPECT_EQ(reply->zindraInfoMsg->reelStickyWild[4], 2);
    for (int row = 0; row < Rows; ++row) EXPECT_EQ(At(*reply, 4, row), Shared::WildSymbol);
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Rules::CountersOf(*stored, 1000), (Shared::Counters{0, 2, 0, 0, 0}));
    EXPECT_EQ(Rules::CountersOf(*stored, 2000)[4], 2);
    std::filesystem::remove_all(dir);
}

TEST(DirivovErozaServerTest, AnExtensionKeepsWholeRecordsOfItsLatestBets) {
    SeriesState state;
    state.Extension = {1000, 1, 2, 3, 0, 0, 77};  // a cut record at the end
    EXPECT_EQ(Rules::CountersOf(state, 1000), (Shared::Counters{1, 2, 3, 0, 0}));
    EXPECT_EQ(Rules::CountersOf(state, 77), (Shared::Counters{}));
    Rules::StoreCounters(state, 500, {0, 0, 1, 0, 0});
    EXPECT_EQ(state.Extension.size(), 2 * Rules::RecordSize);
    for (std::int64_t bet = 1; bet <= static_cast<std::int64_t>(Rules::MaxBetRecords); ++bet)
        Rules::StoreCounters(state, bet, {1, 0, 0, 0, 0});
    EXPECT_EQ(state.Extension.size(), Rules::MaxBetRecords * Rules::RecordSize);
    EXPECT_EQ(Rules::CountersOf(state, 1000), (Shared::Counters{})) << "the oldest bets make room";
    EXPECT_EQ(Rules::CountersOf(state, 1)[0], 1);
}

}  // namespace
