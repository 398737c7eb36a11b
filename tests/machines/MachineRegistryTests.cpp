// Every machine the assets define has what a machine needs on both sides: a registry entry on the client (its
// controller class, or the base controller for the built-in machine), a bundle to enter it from (or its built-in
// files), a server entry (its rules and certified return-to-player band; the built-in machine takes the default
// band), and a round-check case (the server plays its maths, so the round check plays it).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "machines/groups/MachineGroups.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tools/gameserver/SlotsGame.h"
#include "tools/gameserver/maths/MachineEntry.h"

namespace {

namespace fs = std::filesystem;

TEST(MachineRegistryTest, EveryDefinitionHasAClientClassABundleAnRtpBandAndARoundCheckCase) {
    MachineGroups::Declare();
    gameserver::SlotsGame game;
    const fs::path assets = engine::Resources::assetsRoot();
    const auto codes = machinetest::DefinitionCodes();
    ASSERT_FALSE(codes.empty());
    std::vector<std::string> missing;
    for (const int code : codes) {
        const std::string id = std::to_string(code);
        const std::string machine = "machine " + id + ": ";
        if (MachineRegistry::Find(code) == nullptr) missing.push_back(machine + "no client class in MachineRegistry");
        const bool builtIn = fs::exists(assets / "SlotMachines" / ("SlotMachine_" + id + ".json"));
        // The bundle packer makes a machine's bundles from its definition and its manifest.
        if (!builtIn && !fs::exists(assets / "Bundles" / "Machines" / id / "Machine.json"))
            missing.push_back(machine + "no bundle manifest Bundles/Machines/" + id + "/Machine.json");
        if (!builtIn && slotmaths::MachineEntry::Find(code) == nullptr)
            missing.push_back(
                machine + "no server entry (MachineEntry_<Name> in tools/gameserver/maths/MachineRules_<Name>.cpp)");
        if (machinetest::RtpBandOf(code) == nullptr) missing.push_back(machine + "no return-to-player band");
        if (game.MachineSide().MachineOf(code) == nullptr)
            missing.push_back(machine + "no round-check case (the server plays no maths for it)");
    }
    // And no entry names a machine the assets do not define.
    for (const auto& entry : slotmaths::MachineEntry::All()) {
        if (std::find(codes.begin(), codes.end(), entry.Code) == codes.end())
            missing.push_back("server entry of machine " + std::to_string(entry.Code) + ": no definition");
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

}  // namespace
