// Machine 85, Rozivozazaz, as the server plays it from its shipped definition: a paid line reaching reel 5 on a
// fire-tagged cell wins a pool (typed from the grand, numbered by its line from 1), the free-spin placeholders play
// as the turn the series holds in free spins only, and every reply lists the next turn and the spin's fire cells.

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/cell_value/Rules_Rozivozazaz.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/cell_value/MachineRules_Rozivozazaz.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using Rules = slotdef::Rules_Rozivozazaz;
using ServerRules = slotmaths::MachineRules_Rozivozazaz;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 85;

const ServerRules& RulesOf(const slotmaths::SlotMachine& machine) {
    const auto* rules = dynamic_cast<const ServerRules*>(machine.Rules());
    EXPECT_NE(rules, nullptr);
    return *rules;
}

// Calls AfterSpin directly on a hand-built outcome, so the line wins are the same for each seed
// and only the random draws differ. Each seed is checked both ways: a tag on the middle row must
// give exactly one jackpot, and no tag there must give none.
TEST(RozivozazazServerTest, APaidLineReachingATaggedCellOfReelFiveWinsAPool) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& rules = RulesOf(*machine);
    slotmaths::BasePools pools(Rules::Tiers);
    // Every cell of reel 5 is tagged on some draw; a win of four cells, or one on an untagged row, wins nothing.
    int jackpots = 0, tagged = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        slotmaths::SpinRandom random(seed);
        slotmaths::SpinOutcome out;
        out.Bet = 1000;
        out.Window.Resize(Rules::Reels, Rules::Rows);
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            for (int row = 0; row < Rules::Rows; ++row) out.Window.At(reel, row) = 1 + row;
        }
        // Line 1 (row 2 from the top) pays five; line 3 (the top row) pays four.
        out.Pays.Lines = {{2, 5, 20, 0}, {1, 4, 10, 2}};
        // The sum of the two line pays, 20 + 10. It must still be 30 after AfterSpin, with or
        // without a jackpot.
        out.Win = 30;
        // A new state for each seed, so the fire cells and the next turn read back below can only
        // come from this one AfterSpin call.
        slotmaths::SeriesState state;
        rules.AfterSpin(machine->Definition(), state, random, pools, out);
        const auto fire = ServerRules::FireCells(state);
        // Cells are numbered reel + Reels * row with rows from 0, so the factor 1 picks the second
        // row, where the five-cell line ends. Tags on the other rows of that reel do not count
        // here, since the top row's line stops after four cells.
        const bool rowTagged = std::find(fire.begin(), fire.end(), Rules::FireReel + Rules::Reels * 1) != fire.end();
        tagged += rowTagged ? 1 : 0;
        ASSERT_EQ(out.Jackpots.size(), rowTagged ? 1u : 0u) << "seed " << seed;
        ASSERT_TRUE(ServerRules::NextTurn(state)) << "every spin draws the next turn";
        if (!rowTagged) {
            EXPECT_EQ(out.Win, 30);
            continue;
        }
        ++jackpots;
        const auto& won = out.Jackpots.front();
        EXPECT_EQ(won.index, 1);
        // The type in the reply counts from the grand, so it is turned back into a pool number
        // before the pool is asked for its amount. AfterSpin was given the same pools object, so
        // the two amounts agree only while paying leaves the pool's amount unchanged.
        const std::int32_t pool = Rules::PoolOfTier(won.type);
        EXPECT_EQ(won.value, pools.Pay(pool, out.Bet));
        EXPECT_EQ(out.Win, 30) << "the jackpot is paid apart from the win";
    }
    // Bounds on how often the middle row is tagged: 11 to 59 of the 200 seeds pass. They also
    // ensure that both branches of the loop have run.
    EXPECT_GT(tagged, 10);
    EXPECT_LT(tagged, 60);
    EXPECT_EQ(jackpots, tagged);

    // The first and last draw of each pool's range. 0 to 849 gives pool 0, 850 to 969 pool 1, 970
    // to 994 pool 2 and 995 to 999 pool 3, which makes the ranges 850, 120, 25 and 5 draws wide.
    // Moving a threshold by one breaks a pair.
    const struct {
        std::uint32_t drawn;
        std::int32_t pool;
    } draws[] = {{0, 0}, {849, 0}, {850, 1}, {969, 1}, {970, 2}, {994, 2}, {995, 3}, {999, 3}};
    for (const auto& d : draws) EXPECT_EQ(ServerRules::PoolOf(d.drawn), d.pool) << d.drawn;
}

TEST(RozivozazazServerTest, TheTurnedPlaceholdersPlayInFreeSpinsOnly) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& rules = RulesOf(*machine);
    const auto& definition = machine->Definition();
    slotmaths::SeriesState state;
    // The stored turn is a pair: first the reel, counted from 0, whose placeholders become wild,
    // then the symbol they become on the other reels.
    state.Extension = {2, 5};
    slotmaths::MachineRules::Strips strips;
    EXPECT_FALSE(rules.SpinStrips(definition, state, false, true, strips)) << "the base game plays the plain strips";
    for (const auto& reel : definition.Reels)
        EXPECT_EQ(std::count(reel.Strip.begin(), reel.Strip.end(), Rules::PlaceholderId), 0);

    ASSERT_TRUE(rules.SpinStrips(definition, state, true, true, strips));
    ASSERT_EQ(strips.size(), definition.Reels.size());
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        const auto& free = definition.Reels[reel].FreeStrip;
        // Placeholders are replaced in place. A strip of another length would make the same stop
        // show different cells.
        ASSERT_EQ(strips[reel].size(), free.size());
        for (std::size_t at = 0; at < free.size(); ++at) {
            // With the turn {2, 5}, a placeholder on reel index 2 becomes the wild and one on reel
            // index 0 becomes symbol 5. Any other symbol stays as it is.
            const std::int32_t expected =
                free[at] == Rules::PlaceholderId ? (reel == 2 ? Rules::WildId : 5) : free[at];
            EXPECT_EQ(strips[reel][at], expected) << "reel " << reel << " at " << at;
        }
    }
    // Without a turn (or a stored one out of range) the placeholders play as the wild.
    state.Extension = {7, 40};
    ASSERT_TRUE(rules.SpinStrips(definition, state, true, true, strips));
    for (const auto& strip : strips) EXPECT_EQ(std::count(strip.begin(), strip.end(), Rules::PlaceholderId), 0);
}

TEST(RozivozazazServerTest, ServedSpinsListTheTurnAndTagsAndFreeSpinsShowNoPlaceholder) {
    gameserver::SlotsGameMachines machines;
    // A fixed seed, set before the first spin, so that a failing run can be repeated.
    machines.Seed(85);
    machines.LoadDefinitions(gameservertest::Definitions());
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    ASSERT_EQ(room.zoredi_jackpot_info.size(), 1u) << "the pools' multiple at each bet";

    int freeSpins = 0, jackpots = 0;
    // Null until the first reply, so the first spin cannot count as free. After the loop it holds
    // the latest reply, whose turn the room has to repeat.
    std::shared_ptr<ProtoMessage::SpinResp> last;
    // Stops once both a free spin and a jackpot have been seen. If 3,000 spins do not bring both,
    // the checks after the loop fail.
    for (int spin = 0; spin < 3'000 && (freeSpins == 0 || jackpots == 0); ++spin) {
        // Without this, a spin that sent no reply would find the previous one and pass the check
        // below.
        zone.sent.clear();
        ProtoMessage::SpinReq request;
        request.bet = 1000;
        const bool inFree = last && (last->free_spin_num > 0 || freeSpins > 0);
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply) << "spin " << spin;
        ASSERT_TRUE(reply->golden_peach_random_info);
        EXPECT_TRUE(Rules::IsDrawnReel(reply->golden_peach_random_info->wild_strip));
        EXPECT_TRUE(Rules::IsDrawnElement(reply->golden_peach_random_info->random_element));
        EXPECT_EQ(std::count(reply->element.begin(), reply->element.end(), Rules::PlaceholderId), 0);
        // The remainder gives the reel back from reel + Reels * row, so tags may lie on any row
        // but only on the fire reel.
        for (const auto cell : reply->fire_indexes) EXPECT_EQ(cell % Rules::Reels, Rules::FireReel);
        for (const auto& won : reply->jackpot_result) {
            ++jackpots;
            // Line pays count lines from 0 and jackpots from 1, so a jackpot with index 1 belongs
            // to the pay with index 0. Null entries are skipped.
            const auto pay = std::find_if(reply->line_pay.begin(), reply->line_pay.end(),
                                          [&](const auto& p) { return p && p->index + 1 == won->index; });
            EXPECT_NE(pay, reply->line_pay.end()) << "a jackpot names a win line";
        }
        if (inFree) ++freeSpins;
        last = reply;
    }
    EXPECT_GT(freeSpins, 0);
    EXPECT_GT(jackpots, 0);

    // Entering again, the room lists the turn the last spin drew for the next free spin.
    ProtoMessage::JoinRoomResp again;
    // Uses the same zone and machine as the spins, so the turn has to come from what was stored
    // after the last one.
    machines.EnterRoom(zone, MachineId, again);
    ASSERT_TRUE(again.golden_peach_random_info);
    EXPECT_EQ(again.golden_peach_random_info->wild_strip, last->golden_peach_random_info->wild_strip);
    EXPECT_EQ(again.golden_peach_random_info->random_element, last->golden_peach_random_info->random_element);
}

}  // namespace
