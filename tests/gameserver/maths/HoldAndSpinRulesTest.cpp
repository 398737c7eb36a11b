// The hold-and-spin machines' rules, one class composed with each machine's parameters: each machine answers the
// feature commands of its own engines and refuses those of another machine of the family.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace {

using slotmaths::HoldAndSpinRules;
using slotmaths::MachineRules;

struct Case {
    int code;
    std::vector<std::string> commands;
};

TEST(HoldAndSpinRulesTest, EachMachineAnswersItsOwnEnginesCommandsAndRefusesTheOthers) {
    const std::string boxPick = "zorediMiniGame", countPick = "chargeReSpin";
    const Case cases[] = {{33, {boxPick}}, {34, {}}, {38, {}}, {66, {countPick}}, {68, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto machine = gameservertest::ShippedMachine(c.code);
        const auto* rules = dynamic_cast<const HoldAndSpinRules*>(machine->Rules());
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(rules->FeatureCommands(), c.commands);
        EXPECT_TRUE(rules->RepliesReSpinsLeft());
        for (const auto& command : {boxPick, countPick}) {
            slotmaths::SeriesState state;
            slotmaths::SpinRandom random(1), deals(2);
            const std::vector<std::uint8_t> none;
            const bool own = std::find(c.commands.begin(), c.commands.end(), command) != c.commands.end();
            try {
                rules->Feature({command, none, random, deals, nullptr}, machine->Definition(), state);
                ADD_FAILURE() << command << " is played with nothing waiting";
            } catch (const slotmaths::FeatureRefused& refused) {
                // Its own command finds nothing waiting; another machine's is not its feature.
                EXPECT_EQ(std::string(refused.what()).starts_with("not a feature of this machine"), !own) << command;
            }
            EXPECT_EQ(state, slotmaths::SeriesState{}) << "a refused command leaves the state as it was";
        }
    }
}

}  // namespace
