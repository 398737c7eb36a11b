// What the local server offers of bundles: the built-in configuration names a bundle version for every machine
// the server lists, and the packed bundles of those versions are served at the addresses the client builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <set>

#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/resources/Resources.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/game/SlotsGame.h"

TEST(BundleServing, TheBuiltInConfigurationVersionsEveryOfferedMachine) {
    const auto config = engine::Resources::LoadText("Data/ConfigSetting");
    ASSERT_TRUE(config.has_value());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(config->c_str()));
    std::set<int> versioned;
    for (const auto& machine : document.select_nodes("/ConfigSetting/SlotMachinesConfig/SlotMachineConfig")) {
        const auto node = machine.node();
        if (node.attribute("MachineDownloadVersion").as_int() > 0 &&
            node.attribute("MachineItemDownloadVersion").as_int() > 0) {
            versioned.insert(node.attribute("Version").as_int());
        }
    }
    const gameserver::SlotsGame game;
    for (const auto& machine : game.Machines()) {
        EXPECT_TRUE(versioned.contains(machine.Id)) << machine.Name;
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
