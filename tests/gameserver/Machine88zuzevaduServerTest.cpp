// Machine 17, 88zuzevadu, as the server plays it from its shipped definition: the room reply lists the ten strip
// sets by bet level (level 0 the definition's own) with the jackpot record's minimum bets, a spin draws on its bet
// level's strips (steps above the fifth on the fifth's), and a pick won below a tier's minimum bet never pays that
// tier (below every minimum no pick is won).

#include <gtest/gtest.h>

#include <set>

#include "tools/gameserver/SlotsGameMachines.h"
#include "tools/gameserver/maths/IdText.h"
#include "tools/gameserver/maths/MachineFiles.h"
#include "tools/gameserver/maths/MachineRules_88zuzevadu.h"
#include "tools/gameserver/maths/SpinReply.h"

namespace {

using namespace slotmaths;
using Rules = MachineRules_88zuzevadu;

std::shared_ptr<const SlotMachine> Machine() {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(17));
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
        if (level == 0) {
            EXPECT_EQ(strips[0], definition.Reels[0].Strip);
        }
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
