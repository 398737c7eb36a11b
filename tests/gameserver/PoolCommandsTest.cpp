// A machine's pool command is named by its entry (slotmaths::MachineEntry::Pools) as its rules pay from it: the
// same command and as many pools. A command the server answers for a machine not built yet is staged
// (slotmaths::StagedPools) and leaves the stage when its machine is built.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/gameserver/MachineDefinitions.h"
#include "tools/gameserver/SlotsGame.h"
#include "tools/gameserver/maths/MachineEntry.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace {

using slotmaths::MachineEntry;

// Mismatches are gathered as text and checked once after the loop, so a single run lists every
// machine that disagrees instead of stopping at the first.
TEST(PoolCommandsTest, EachMachineEntryNamesThePoolsItsRulesPayFrom) {
    gameserver::SlotsGame game;
    std::vector<std::string> wrong;
    int paying = 0;
    for (const int code : machinetest::DefinitionCodes()) {
        const auto* machine = game.MachineSide().MachineOf(code);
        const auto* rules = machine ? machine->Rules() : nullptr;
        // No machine, no rules or no entry each give an empty name, so a code with neither a pool
        // command nor a named one compares equal below and is passed over.
        const std::string command = rules ? rules->JackpotCommand() : std::string{};
        const auto* entry = MachineEntry::Find(code);
        const std::string named = entry ? entry->Pools.Name : std::string{};
        const std::string id = "machine " + std::to_string(code) + ": ";
        if (named != command) {
            wrong.push_back(id + "its rules pay from \"" + command + "\", its entry names \"" + named + "\"");
            continue;
        }
        // Past this point both names are equal and not empty, so neither rules nor entry can be
        // null in the checks that follow.
        if (command.empty()) continue;
        ++paying;
        if (entry->Pools.Pools != rules->JackpotTiers())
            wrong.push_back(id + "its entry names " + std::to_string(entry->Pools.Pools) + " pools, its rules pay " +
                            std::to_string(rules->JackpotTiers()));
        if (entry->Pools.Reply == nullptr) wrong.push_back(id + "its entry names no reply for " + command);
        if (MachineEntry::FindPools(command) == nullptr) wrong.push_back(id + command + " is not answered");
    }
    EXPECT_THAT(wrong, ::testing::IsEmpty());
    // Without this, the test would pass with nothing compared if no machine had a pool command.
    EXPECT_GT(paying, 0);
}

TEST(PoolCommandsTest, NoBuiltMachinesCommandIsStagedAndEachIsStagedOnce) {
    std::set<std::string> built;
    for (const auto& entry : MachineEntry::All()) {
        // Entries without a pool command are left out, so the set holds real command names only.
        if (!entry.Pools.Name.empty()) built.insert(entry.Pools.Name);
    }
    std::set<std::string> staged;
    for (const auto& pools : slotmaths::StagedPools()) {
        EXPECT_EQ(built.count(pools.Name), 0u) << pools.Name << " is a built machine's: its entry answers it";
        EXPECT_TRUE(staged.insert(pools.Name).second) << pools.Name << " is staged twice";
        EXPECT_NE(pools.Reply, nullptr) << pools.Name;
        const auto* found = MachineEntry::FindPools(pools.Name);
        // Ends the test here on a null result, since the next line reads through the pointer.
        ASSERT_NE(found, nullptr) << pools.Name;
        EXPECT_EQ(found->Pools, pools.Pools) << pools.Name;
    }
    EXPECT_EQ(MachineEntry::FindPools("spin"), nullptr);
    // Entries may carry an empty pool name, and an empty command must not match one of them.
    EXPECT_EQ(MachineEntry::FindPools(""), nullptr);
}

}  // namespace
