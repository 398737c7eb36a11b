// The four jackpot tiers' minimum bets of the pick machines 88zuzevadu (17), Rurozevuzura (58) and VureridUvavu
// (65), end to end: the server's room record lists mini 100, minor 500, major 2,000 and grand 5,000, its pick
// game gates the tiers grand first at the same numbers, and the client reading that record locks each tier exactly
// below its own minimum, on both sides of every minimum.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "machines/kit/jackpot/TierMinBetPools.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_88zuzevadu.h"
#include "tools/gameserver/maths/pick/MachineRules_Rurozevuzura.h"
#include "tools/gameserver/maths/pick/MachineRules_VureridUvavu.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace {

using Tiers = std::array<std::int64_t, 4>;

// The gates keep the order of the pick game's settings, grand first, which is the reverse of the
// mini-first order used for the room's minimums and for the locks.
struct MachineCase {
    int code;
    Tiers pickGateGrandFirst;
};

// Builds the room record as the server does: it finds the definition file by the machine's code,
// loads it and lets `WriteRoom` fill the record from it, with a default series state. No
// connection is involved.
ProtoMessage::JoinRoomResp ServersRoom(int code) {
    const auto machine = slotmaths::MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                                           gameserver::SlotsGameMachines::DefinitionFile(code));
    ProtoMessage::JoinRoomResp room;
    room.bet_config = std::make_shared<ProtoMessage::BetConfig>();
    slotmaths::SpinReply::WriteRoom(*machine, slotmaths::SeriesState{}, room);
    return room;
}

TEST(TierMinBetLocksTable, EachPickMachinesTiersLockBelowTheirOwnMinimumAsTheServerListsThem) {
    const MachineCase machines[] = {
        {17, slotmaths::MachineRules_88zuzevadu::Settings().MinBets},
        {58, slotmaths::MachineRules_Rurozevuzura::Settings().MinBets},
        {65, slotmaths::MachineRules_VureridUvavu::Settings().MinBets},
    };
    // `locked` runs mini first, the order in which the client reports its locks.
    struct BetCase {
        std::int64_t bet;
        std::array<bool, 4> locked;  // mini, minor, major, grand
    };
    // Every minimum is tried at its own value and at one below it. At 499 the minor tier is still
    // locked, at 500 it is open, so a minimum counts as reached when the bet equals it.
    const BetCase bets[] = {
        {99, {true, true, true, true}},       {100, {false, true, true, true}},
        {499, {false, true, true, true}},     {500, {false, false, true, true}},
        {1'999, {false, false, true, true}},  {2'000, {false, false, false, true}},
        {4'999, {false, false, false, true}}, {5'000, {false, false, false, false}},
    };
    for (const MachineCase& m : machines) {
        SCOPED_TRACE("machine " + std::to_string(m.code));
        EXPECT_EQ(m.pickGateGrandFirst, (Tiers{5'000, 2'000, 500, 100})) << "the server's pick gates, grand first";
        const auto room = ServersRoom(m.code);
        // Checked with ASSERT because `front()` on an empty list is undefined.
        ASSERT_EQ(room.zoredi_jackpot_info.size(), 1u);
        const auto& info = *room.zoredi_jackpot_info.front();
        EXPECT_EQ((Tiers{info.mini_min_bet, info.minor_min_bet, info.major_min_bet, info.grand_min_bet}),
                  (Tiers{100, 500, 2'000, 5'000}));

        // Client and ticker are new for each machine, so no minimum of the machine before can
        // satisfy the checks.
        TierMinBetPools client;
        TierPoolTicker ticker;
        // One call has to feed both sides: the client's locks get their minimums and the ticker
        // gets its floor bets, from the same room record.
        ASSERT_TRUE(client.RoomInit(&room, ticker));
        ASSERT_TRUE(client.JackpotLocks.MinBets().has_value());
        EXPECT_EQ(*client.JackpotLocks.MinBets(), (Tiers{100, 500, 2'000, 5'000}));
        // The optional must hold a value before the loop below reads through it.
        ASSERT_TRUE(ticker.JackpotInfo.has_value());
        const std::array<std::int64_t, 4> floors = {100, 500, 2'000, 5'000};
        for (std::size_t tier = 0; tier < floors.size(); ++tier)
            EXPECT_EQ(ticker.JackpotInfo->FloorBets[tier], floors[tier]) << "tier " << tier;
        for (const BetCase& b : bets) {
            // The same client goes through all eight bets in rising order, so the tiers open one
            // by one. `LocksSet` has to be true at each of them, even at 499, where the locks are
            // the same as at 100.
            const auto shown = client.JackpotLocks.OnBet(b.bet, 1, true);
            ASSERT_TRUE(shown.LocksSet) << "bet " << b.bet;
            EXPECT_EQ(shown.Locked, b.locked) << "bet " << b.bet;
        }
    }
}

}  // namespace
