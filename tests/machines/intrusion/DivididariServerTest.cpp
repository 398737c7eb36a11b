// Machine 40, Divididari, as the server plays it from its shipped definition: the theme map kept for the next spin
// turns the plain symbols of each mapped reel into that reel's theme before the window is evaluated, and each reply
// (and the room reply) lists the map drawn for the spin after; a spin that wins free spins draws their theme, which
// its reply names and which every reel of the free spins' maps shows.

#include <gtest/gtest.h>

#include <set>

#include "slotdef/intrusion/Rules_Divididari.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/intrusion/MachineRules_Divididari.h"

namespace {

using slotmaths::SeriesState;
using Divididari = slotmaths::MachineRules_Divididari;
using Rules = slotdef::Rules_Divididari;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;

constexpr int MachineId = 40;
constexpr std::int64_t Bet = 2500;
constexpr std::uint64_t Seed = 40;

Divididari::ThemeMap Listed(const std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>>& list) {
    Divididari::ThemeMap map;
    for (const auto& entry : list) {
        EXPECT_EQ(map.count(entry->strip), 0u) << "one entry a reel";
        map[entry->strip] = entry->theme;
    }
    return map;
}

TEST(DivididariServerTest, TheKeptMapCoversTheMappedReelsAndEachReplyListsTheNext) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Divididari*>(machine->Rules()), nullptr);
    slotmaths::SpinRandom random(Seed);
    SeriesState state;
    ProtoMessage::JoinRoomResp room;
    machine->Rules()->WriteRoom(state, room);
    EXPECT_TRUE(room.rudev_intrusion_map.empty()) << "no map before the first spin";
    int laid = 0, freeMaps = 0, series = 0;
    std::set<std::int32_t> themes;
    for (int spin = 0; spin < 3000; ++spin) {
        const auto kept = Divididari::Kept(state);
        const bool inFree = state.FreeLeft > 0;
        const auto reply = ServeSpin(*machine, random, state, Bet, Seed);
        const auto next = Divididari::Kept(state);
        EXPECT_EQ(Listed(reply.rudev_intrusion_map), next) << "spin " << spin;
        machine->Rules()->WriteRoom(state, room);
        EXPECT_EQ(Listed(room.rudev_intrusion_map), next);
        if (reply.free_spin_num > 0 && !inFree) {
            ++series;
            EXPECT_TRUE(Rules::IsTheme(reply.rudev_first_theme)) << "spin " << spin;
            themes.insert(reply.rudev_first_theme);
        }
        if (state.FreeLeft > 0) {
            EXPECT_EQ(reply.rudev_first_theme, Divididari::FreeTheme(state));
            for (const auto& [reel, theme] : next) EXPECT_EQ(theme, reply.rudev_first_theme) << "a free spin's map";
            freeMaps += next.empty() ? 0 : 1;
        } else {
            EXPECT_EQ(reply.rudev_first_theme, 0);
        }
        for (const auto& [reel, theme] : kept) {
            ++laid;
            EXPECT_TRUE(Rules::IsTheme(theme));
            for (int row = 0; row < 3; ++row) {
                const auto id = reply.element[static_cast<std::size_t>(reel + 5 * row)];
                EXPECT_TRUE(id == theme || id == Rules::Scatter || id == Rules::Wild)
                    << "spin " << spin << " reel " << reel;
            }
        }
    }
    EXPECT_GT(laid, 300) << "maps were drawn and laid";
    EXPECT_GT(series, 3);
    EXPECT_GT(freeMaps, 3);
    EXPECT_GT(themes.size(), 1u) << "the free spins' theme is drawn";
}

TEST(DivididariServerTest, TheKeptMapSurvivesTheStoredState) {
    const auto machine = ShippedMachine(MachineId);
    slotmaths::SpinRandom random(Seed);
    SeriesState state;
    for (int spin = 0; spin < 40 && Divididari::Kept(state).size() < 2; ++spin)
        ServeSpin(*machine, random, state, Bet, Seed);
    const auto kept = Divididari::Kept(state);
    ASSERT_GE(kept.size(), 2u);
    // A copy of the state (the store's round trip keeps its numbers) lays the same map.
    SeriesState stored = state;
    slotmaths::Grid window;
    window.Resize(5, 3);
    for (int reel = 0; reel < 5; ++reel)
        for (int row = 0; row < 3; ++row) window.At(reel, row) = 5 + (reel + row) % 5;
    slotmaths::SpinRandom unused(1);
    machine->Rules()->ResolveSeriesWindow(machine->Definition(), stored, window, false, unused);
    for (int reel = 0; reel < 5; ++reel) {
        const auto theme = kept.find(reel);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(window.At(reel, row), theme == kept.end() ? 5 + (reel + row) % 5 : theme->second);
    }
}

}  // namespace
