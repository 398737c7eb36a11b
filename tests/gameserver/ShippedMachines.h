#pragma once
// What the tests of one machine's server rules start from: the shipped definitions' folder, a fresh folder of the
// test's own for a player store, and a server's machines on the shipped definitions with their draws seeded.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "tools/gameserver/SlotsGameMachines.h"

namespace gameservertest {

inline std::filesystem::path Definitions() {
    return std::filesystem::path(LUMORA_SOURCE_DIR) / "assets" / "SlotMachines";
}

// An empty folder of the test's own for a player store.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A server's machines on the shipped definitions, its draws seeded.
inline std::unique_ptr<gameserver::SlotsGameMachines> Started(std::uint64_t seed) {
    auto machines = std::make_unique<gameserver::SlotsGameMachines>();
    machines->Seed(seed);
    machines->LoadDefinitions(Definitions());
    return machines;
}

}  // namespace gameservertest
