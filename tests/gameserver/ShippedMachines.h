#pragma once
// What the tests of one machine's server rules start from: the shipped definitions' folder, a fresh folder of the
// test's own for a player store, a server's machines on the shipped definitions with their draws seeded, and a
// spin served as the server serves it with its replay checked.

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"

namespace gameservertest {

inline std::filesystem::path Definitions() {
    return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines";
}

// The text of machine `code`'s shipped definition.
inline std::string ShippedText(int code) {
    std::ifstream in(Definitions() / slotmaths::MachineFiles::FileName(code), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stops of machine 1 that show a scatter (symbol 2) in the top row of reels 0 to 2 and none on reels 3 and 4: they
// open its free spins.
inline std::vector<std::int32_t> ThreeScatterStops() {
    const auto d = slotmaths::MachineDefinition::Parse(ShippedText(1));
    std::vector<std::int32_t> stops;
    for (int reel = 0; reel < 5; ++reel) {
        const auto& strip = d.Reels[static_cast<std::size_t>(reel)].Strip;
        for (std::size_t s = 0; s < strip.size(); ++s) {
            const bool scatter = strip[s] == 2;
            const bool clear =
                strip[s] != 2 && strip[(s + 1) % strip.size()] != 2 && strip[(s + 2) % strip.size()] != 2;
            if (reel < 3 ? scatter : clear) {
                stops.push_back(static_cast<std::int32_t>(s));
                break;
            }
        }
    }
    return stops;
}

// An empty folder of the test's own for a player store.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A new player of the store in `file` with `state` stored as its series on that machine, the store closed again (a
// server that stops): the player's id, for a zone opened on the file afterwards.
inline std::string StoredPlayer(const std::filesystem::path& file, int machineId, const slotmaths::SeriesState& state) {
    RecordingZone zone(file);
    EXPECT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), machineId, state)) << "the series is stored";
    return zone.current;
}

// A server's machines on the shipped definitions, its draws seeded.
inline std::unique_ptr<gameserver::SlotsGameMachines> Started(std::uint64_t seed) {
    auto machines = std::make_unique<gameserver::SlotsGameMachines>();
    machines->Seed(seed);
    machines->LoadDefinitions(Definitions());
    return machines;
}

// The shipped definition of one machine, with its rules.
inline std::shared_ptr<const slotmaths::SlotMachine> ShippedMachine(int code) {
    return slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(code));
}

// Serves the next spin of `state` at `bet` as the server does, checks its replay and moves `state` on; the round
// into `served` when given.
inline ProtoMessage::SpinResp ServeSpin(const slotmaths::SlotMachine& machine, slotmaths::SpinRandom& random,
                                        slotmaths::SeriesState& state, std::int64_t bet, std::uint64_t seed,
                                        gameserver::RoundRecord* served = nullptr) {
    gameserver::RoundRecord round;
    round.Bet = bet;
    round.Seed = seed;
    round.Draws = random.Draws();
    round.Before = state;
    ProtoMessage::SpinResp reply;
    gameserver::RoundServing::Serve(machine, random, round, reply);
    EXPECT_EQ(gameserver::RoundServing::Replay(machine, round), "");
    state = round.After;
    if (served != nullptr) *served = round;
    return reply;
}

}  // namespace gameservertest
