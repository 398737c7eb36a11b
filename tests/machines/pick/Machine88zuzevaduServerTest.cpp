// Machine 17, 88zuzevadu, as the server plays it from its shipped definition: the room reply lists the ten strip
// sets by bet level (level 0 the definition's reels, levels 1 to 4 its bet strip sets) with the jackpot record's
// minimum bets, a spin draws on its bet level's strips (steps above the fifth on the fifth's), its reels are its own
// (one seed does not play machine 16's windows), and a pick won below a tier's minimum bet never pays that tier
// (below every minimum no pick is won).

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_88zuzevadu.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using namespace slotmaths;
using Rules = MachineRules_88zuzevadu;

std::shared_ptr<const SlotMachine> Machine(int code = 17) {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(code));
}

// The windows of a machine's first spins on one seed at a bet step.
std::vector<std::vector<std::int32_t>> Windows(const SlotMachine& machine, std::uint64_t seed, std::int32_t betIndex) {
    SpinRandom random(seed);
    SeriesState state;
    state.BetIndex = betIndex;
    std::vector<std::vector<std::int32_t>> windows;
    for (int spin = 0; spin < 20; ++spin) {
        SpinOutcome out;
        machine.Play(state, 1000, random, out);
        windows.push_back(out.Window.Cells);
    }
    return windows;
}

TEST(Machine88zuzevaduServerTest, TheRoomListsEachLevelsStripsAndASpinDrawsOnItsLevels) {
    const auto machine = Machine();
    const auto& definition = machine->Definition();
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    ProtoMessage::JoinRoomResp room;
    room.bet_config = std::make_shared<ProtoMessage::BetConfig>();
    SpinReply::WriteRoom(*machine, SeriesState{}, room);
    ASSERT_EQ(room.strip_info.size(), 10u);
    std::set<std::string> firstReels;
    for (std::int32_t level = 0; level < Rules::BetLevels; ++level) {
        SeriesState state;
        state.BetIndex = level;
        MachineRules::Strips strips;
        ASSERT_TRUE(machine->Rules()->SpinStrips(definition, state, false, false, strips));
        ASSERT_EQ(strips.size(), definition.Reels.size());
        for (std::size_t set = 0; set < 2; ++set) {
            const auto& listed = room.strip_info[static_cast<std::size_t>(2 * level) + set]->strip;
            ASSERT_EQ(listed.size(), strips.size());
            for (std::size_t reel = 0; reel < strips.size(); ++reel)
                EXPECT_EQ(listed[reel], IdText::Join(strips[reel])) << "level " << level << " set " << set;
        }
        firstReels.insert(room.strip_info[static_cast<std::size_t>(2 * level)]->strip[0]);
        const auto& own = level == 0 ? definition.Reels[0].Strip
                                     : definition.BetStripSets[static_cast<std::size_t>(level - 1)].Strips[0];
        EXPECT_EQ(strips[0], own) << "level " << level;
    }
    EXPECT_EQ(firstReels.size(), 5u) << "every level has strips of its own";
    // Steps above the fifth play the fifth's.
    SeriesState high, fifth;
    high.BetIndex = 6;
    fifth.BetIndex = 4;
    MachineRules::Strips a, b;
    machine->Rules()->SpinStrips(definition, high, false, false, a);
    machine->Rules()->SpinStrips(definition, fifth, false, false, b);
    EXPECT_EQ(a, b);
    ASSERT_EQ(room.zoredi_jackpot_info.size(), 1u);
    const auto& info = *room.zoredi_jackpot_info.front();
    EXPECT_EQ(info.mini_min_bet, Rules::MinBets[0]);
    EXPECT_EQ(info.minor_min_bet, Rules::MinBets[1]);
    EXPECT_EQ(info.major_min_bet, Rules::MinBets[2]);
    EXPECT_EQ(info.grand_min_bet, Rules::MinBets[3]);
}

TEST(Machine88zuzevaduServerTest, OneSeedPlaysOtherWindowsThanMachine16AndOnEachLevel) {
    const auto own = Machine();
    const auto neighbour = Machine(16);
    for (std::size_t reel = 0; reel < own->Definition().Reels.size(); ++reel)
        EXPECT_NE(own->Definition().Reels[reel].Strip, neighbour->Definition().Reels[reel].Strip) << "reel " << reel;
    for (const std::uint64_t seed : {1u, 17u, 123u}) {
        const auto level0 = Windows(*own, seed, 0);
        EXPECT_NE(level0, Windows(*neighbour, seed, 0)) << "seed " << seed;
        for (std::int32_t level = 1; level < Rules::BetLevels; ++level)
            EXPECT_NE(Windows(*own, seed, level), level0) << "seed " << seed << " level " << level;
    }
}

TEST(Machine88zuzevaduServerTest, APickNeverPaysATierBelowItsMinimumBet) {
    const PickGame game(Rules::Settings());
    SpinRandom random(17);
    struct Case {
        std::int64_t bet;
        std::set<std::int32_t> prizes;  // grand 0 .. mini 3
    };
    for (const Case& c : {Case{100, {3}}, Case{1'000, {2, 3}}, Case{2'000, {1, 2, 3}}, Case{5'000, {0, 1, 2, 3}}}) {
        std::set<std::int32_t> seen;
        for (int draw = 0; draw < 4'000; ++draw) seen.insert(game.DrawTypes(random, c.bet).back());
        EXPECT_EQ(seen, c.prizes) << "bet " << c.bet;
    }
    SeriesState state;
    EXPECT_FALSE(game.Open(state, 50, random)) << "below every minimum";
    EXPECT_FALSE(game.Pending(state));
}

}  // namespace
