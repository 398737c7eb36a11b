// Every machine the assets define has what a machine needs on both sides: a registry entry on the client (its
// controller class, or the base controller for the built-in machine), a bundle to enter it from (or its built-in
// files), a server entry (its rules and certified return-to-player band; the built-in machine takes the default
// band), and a round-check case (the server plays its maths, so the round check plays it). What an entry names is
// its own (the transcript's places), and a machine with a class is staged nowhere.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "machines/groups/MachineGroups.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/upcoming/UpcomingMachines.h"
#include "platform/engine/resources/Resources.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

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
                machine +
                "no server entry (MachineEntry_<Name> in tools/gameserver/maths/<family>/MachineRules_<Name>.cpp)");
        if (machinetest::RtpBandOf(code) == nullptr) missing.push_back(machine + "no return-to-player band");
        if (game.MachineSide().MachineOf(code) == nullptr)
            missing.push_back(machine + "no round-check case (the server plays no maths for it)");
    }
    // A code finds its own entry or none: below, between and above the defined codes too.
    const auto [lowest, highest] = std::minmax_element(codes.begin(), codes.end());
    for (int code = *lowest - 1; code <= *highest + 1; ++code) {
        const auto* entry = MachineRegistry::Find(code);
        if (entry != nullptr && entry->Code != code)
            missing.push_back("code " + std::to_string(code) + " finds machine " + std::to_string(entry->Code));
    }
    EXPECT_EQ(MachineRegistry::Find(*lowest - 1), nullptr);
    EXPECT_EQ(MachineRegistry::Find(*highest + 1), nullptr);
    // And no entry names a machine the assets do not define.
    for (const auto& entry : slotmaths::MachineEntry::All()) {
        if (std::find(codes.begin(), codes.end(), entry.Code) == codes.end())
            missing.push_back("server entry of machine " + std::to_string(entry.Code) + ": no definition");
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

// The transcript finds a machine's line by its place alone: each place is one machine class's.
TEST(MachineRegistryTest, EachTranscriptPlaceIsOneMachinesOwn) {
    MachineGroups::Declare();
    // A class that plays several codes names its places once per code.
    std::map<std::string, std::set<std::string>> shown, closed;
    for (const auto& entry : MachineRegistry::All()) {
        for (const auto& line : entry.Transcript.Shown) shown[std::string(line.Place)].insert(entry.ClassName);
        for (const auto& line : entry.Transcript.Closed) closed[std::string(line.Place)].insert(entry.ClassName);
    }
    ASSERT_FALSE(shown.empty());
    std::vector<std::string> repeated;
    for (const auto* places : {&shown, &closed})
        for (const auto& [place, classes] : *places)
            if (classes.size() > 1) repeated.push_back(place);
    EXPECT_THAT(repeated, ::testing::IsEmpty());
}

// A built machine (one with a client class) is staged nowhere: its definition holds its traits (none of its code in
// Data/MachineTraits), and its entry its answers and causes (no block of its name in UpcomingMachines, nor a staged
// answer or cause its entry declares, which the staged one would replace).
TEST(MachineRegistryTest, NoMachineWithAClassIsStillStaged) {
    MachineGroups::Declare();
    std::vector<std::string> staged;
    pugi::xml_document file;
    const fs::path traits = fs::path(engine::Resources::assetsRoot()) / "Data" / "MachineTraits.xml";
    ASSERT_TRUE(file.load_file(traits.c_str())) << traits;
    for (const auto& element : file.child("MachineTraits").children("Traits")) {
        const int code = element.attribute("Code").as_int();
        if (MachineRegistry::ClassOf(code))
            staged.push_back("machine " + std::to_string(code) + ": traits in Data/MachineTraits.xml");
    }
    const auto declares = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Once every staged machine is built the list is empty.
    const auto machines = UpcomingMachines::Staged();
    for (const auto& machine : machines) {
        for (const auto& entry : MachineRegistry::All()) {
            const std::string where = "machine " + std::to_string(entry.Code) + " (" + machine.Name + "): ";
            if (entry.OwnClass && entry.ClassName == "SlotMachineController_" + machine.Name)
                staged.push_back(where + "staged in UpcomingMachines");
            for (const auto& reply : machine.Replies)
                if (declares(entry.FeatureCommands, reply.Command)) staged.push_back(where + reply.Command);
            for (const auto& cause : machine.CoinCauses)
                if (declares(entry.CoinCauses, cause.Cause)) staged.push_back(where + cause.Cause);
        }
    }
    EXPECT_THAT(staged, ::testing::IsEmpty());
}

}  // namespace
