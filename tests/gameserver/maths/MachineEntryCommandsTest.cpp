// The commands a machine's entry names: its pool command (slotmaths::MachineEntry::Pools) as its rules pay from it,
// the same command and as many pools. What the server answers for a machine not built yet is staged
// (slotmaths::StagedPools, StagedRoomAnswers) and leaves the stage when its machine is built.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/gameserver/MachineDefinitions.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/RoomAnswers.h"

namespace {

using slotmaths::MachineEntry;

// Checks the machine entries, the machines' rules and the two staged tables against each other.
// The first test ties each defined machine's entry to the pool command of its rules. The second
// takes the built commands from the entries and the third takes them from the rules, and both
// require the staged tables to share no command with them. Most mismatches are gathered as text or
// soft failures, so one run reports them together.
TEST(PoolCommandsTest, EachMachineEntryNamesThePoolsItsRulesPayFrom) {
    gameserver::SlotsGame game;
    std::vector<std::string> wrong;
    int paying = 0;
    for (const int code : machinetest::DefinitionCodes()) {
        const auto* machine = game.MachineSide().MachineOf(code);
        const auto* rules = machine ? machine->Rules() : nullptr;
        // A missing machine, missing rules and a missing entry all read as an empty name, so a
        // machine without a pool command matches an entry that names none.
        const std::string command = rules ? rules->JackpotCommand() : std::string{};
        const auto* entry = MachineEntry::Find(code);
        const std::string named = entry ? entry->Pools.Name : std::string{};
        const std::string id = "machine " + std::to_string(code) + ": ";
        if (named != command) {
            wrong.push_back(id + "its rules pay from \"" + command + "\", its entry names \"" + named + "\"");
            continue;
        }
        // Past this line the two names are equal and not empty, so neither `rules` nor `entry` can
        // be null below.
        if (command.empty()) continue;
        ++paying;
        if (entry->Pools.Pools != rules->JackpotTiers())
            wrong.push_back(id + "its entry names " + std::to_string(entry->Pools.Pools) + " pools, its rules pay " +
                            std::to_string(rules->JackpotTiers()));
        if (entry->Pools.Reply == nullptr) wrong.push_back(id + "its entry names no reply for " + command);
        if (MachineEntry::FindPools(command) == nullptr) wrong.push_back(id + command + " is not answered");
    }
    EXPECT_THAT(wrong, ::testing::IsEmpty());
    // Without this the test would also pass if no machine had a pool command, since the loop would
    // compare only empty names.
    EXPECT_GT(paying, 0);
}

TEST(PoolCommandsTest, NoBuiltMachinesCommandIsStagedAndEachIsStagedOnce) {
    std::set<std::string> built;
    for (const auto& entry : MachineEntry::All()) {
        // The set merges repeats, so two built machines may share one pool command.
        if (!entry.Pools.Name.empty()) built.insert(entry.Pools.Name);
    }
    std::set<std::string> staged;
    for (const auto& pools : slotmaths::StagedPools()) {
        EXPECT_EQ(built.count(pools.Name), 0u) << pools.Name << " is a built machine's: its entry answers it";
        EXPECT_TRUE(staged.insert(pools.Name).second) << pools.Name << " is staged twice";
        EXPECT_NE(pools.Reply, nullptr) << pools.Name;
        const auto* found = MachineEntry::FindPools(pools.Name);
        ASSERT_NE(found, nullptr) << pools.Name;
        // The lookup goes by name over more than this table, so equal pool counts show that it did
        // not return a differing record.
        EXPECT_EQ(found->Pools, pools.Pools) << pools.Name;
    }
    EXPECT_EQ(MachineEntry::FindPools("spin"), nullptr);
    // Entries without pools carry an empty name, and the lookup must not match one of those.
    EXPECT_EQ(MachineEntry::FindPools(""), nullptr);
}

TEST(RoomAnswersTest, NoStagedCommandIsABuiltMachinesAndEachIsStagedOnce) {
    gameserver::SlotsGame game;
    std::set<std::string> played;
    for (const auto& entry : MachineEntry::All()) {
        const auto* machine = game.MachineSide().MachineOf(entry.Code);
        const auto* rules = machine ? machine->Rules() : nullptr;
        const auto commands = rules ? rules->FeatureCommands() : std::vector<std::string>{};
        played.insert(commands.begin(), commands.end());
    }
    // With nothing in `played`, the check for built commands below could never fail.
    EXPECT_FALSE(played.empty());
    std::vector<std::string> wrong;
    std::set<std::string> staged;
    for (const auto& answer : slotmaths::StagedRoomAnswers()) {
        if (played.count(answer.Command) != 0) wrong.push_back(answer.Command + " is a built machine's, still staged");
        if (!staged.insert(answer.Command).second) wrong.push_back(answer.Command + " is staged twice");
        // Only an answer of kind Message must carry a reply; the other kinds pass without one.
        if (answer.Answer == slotmaths::RoomAnswer::Kind::Message && !answer.Reply)
            wrong.push_back(answer.Command + " has no reply");
        if (slotmaths::FindStagedRoomAnswer(answer.Command) == nullptr) wrong.push_back(answer.Command + " not found");
    }
    EXPECT_THAT(wrong, ::testing::IsEmpty());
    EXPECT_EQ(slotmaths::FindStagedRoomAnswer("spin"), nullptr);
}

}  // namespace
