// What the local server offers of bundles: the built-in configuration names a bundle version for every machine
// the server lists (its own row's, else the default row's), and the packed bundles of those versions are served at the
// addresses the client builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>

#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/resources/Resources.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/game/SlotsGame.h"

TEST(BundleServing, TheBuiltInConfigurationVersionsEveryOfferedMachine) {
    const auto config = engine::Resources::LoadText("Data/ConfigSetting");
    ASSERT_TRUE(config.has_value());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(config->c_str()));
    const auto versions = [](const pugi::xml_node& row) {
        return row.attribute("MachineDownloadVersion").as_int() > 0 &&
               row.attribute("MachineItemDownloadVersion").as_int() > 0;
    };
    // A machine's own row gives its versions; a machine without one takes the default row's.
    const auto section = document.child("ConfigSetting").child("SlotMachinesConfig");
    std::map<int, bool> own;
    for (const auto& row : section.children("SlotMachineConfig"))
        own[row.attribute("Version").as_int()] = versions(row);
    const auto fallback = section.child("Default");
    const bool byDefault = fallback && versions(fallback);
    const gameserver::SlotsGame game;
    for (const auto& machine : game.Machines()) {
        const auto found = own.find(machine.Id);
        EXPECT_TRUE(found != own.end() ? found->second : byDefault) << machine.Name;
    }
}

TEST(BundleServing, ThePackedMachineBundleReadsAsABundleInBothTextureFolders) {
    for (const char* folder : {"ASTC", "ETC2"}) {
        SCOPED_TRACE(folder);
        const auto path = std::filesystem::path(testpaths::BundlesDir()) / "Android_1" / folder / "slotmachine_1";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto file = engine::BundleFile::Read(bytes);
        EXPECT_NE(file.Find("SlotMachine_1"), nullptr);
        EXPECT_NE(file.Find("SlotData_1"), nullptr);
    }
}
