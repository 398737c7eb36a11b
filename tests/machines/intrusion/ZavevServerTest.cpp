// Machine 42, Zavev, as the server plays it from its shipped definition: the two-theme record kept for the next
// spin is laid onto its window (a premium first theme over its reels' plain symbols; the gold wild over plain cells
// of its reels, the second theme over its own reels), every reply and the room reply list the record drawn for the
// spin after, and gold wilds pay as wilds. Every spin replays as served.

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/intrusion/Rules_Zavev.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/intrusion/MachineRules_Zavev.h"

namespace {

using slotmaths::SeriesState;
using Zavev = slotmaths::MachineRules_Zavev;
using Rules = slotdef::Rules_Zavev;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;

constexpr int MachineId = 42;
constexpr std::int64_t Bet = 2500;
constexpr std::uint64_t Seed = 42;

bool Holds(const std::vector<std::int32_t>& reels, std::int32_t reel) {
    return std::find(reels.begin(), reels.end(), reel) != reels.end();
}

TEST(ZavevServerTest, TheKeptRecordIsLaidOntoTheWindowAndEachReplyNamesTheNext) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Zavev*>(machine->Rules()), nullptr);
    const auto& d = machine->Definition();
    slotmaths::SpinRandom random(Seed);
    SeriesState state;
    int themed = 0, overlaid = 0, goldWilds = 0;
    for (int spin = 0; spin < 600; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const auto kept = Zavev::Kept(state);
        ProtoMessage::JoinRoomResp room;
        machine->Rules()->WriteRoom(state, room);
        ASSERT_NE(room.rudev_intrusion_result, nullptr) << "the room reply always carries a record";
        EXPECT_EQ(room.rudev_intrusion_result->first_theme, kept ? kept->First : 0);

        const auto reply = ServeSpin(*machine, random, state, Bet, Seed);
        const auto next = Zavev::Kept(state);
        ASSERT_TRUE(next.has_value());
        ASSERT_NE(reply.rudev_intrusion_result, nullptr);
        EXPECT_EQ(reply.rudev_intrusion_result->first_theme, next->First);
        EXPECT_EQ(reply.rudev_intrusion_result->first_theme_reels, next->FirstReels);
        EXPECT_EQ(reply.rudev_intrusion_result->second_theme, next->Second);
        EXPECT_EQ(reply.rudev_intrusion_result->second_theme_reels, next->SecondReels);
        if (next->First >= 1) {
            EXPECT_NE(next->First, next->Second);
        }

        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) {
                const auto id = reply.element[static_cast<std::size_t>(reel + 5 * row)];
                const bool gold = id == Rules::WildOverlayTheme;
                goldWilds += gold;
                const bool overlay = kept && kept->First == Rules::WildOverlayTheme;
                // The gold wild lands only on its own reels of a gold-wild record.
                if (gold) {
                    EXPECT_TRUE(overlay && Holds(kept->FirstReels, reel)) << "reel " << reel;
                }
                if (!kept || kept->First < 1) continue;
                const bool plain = d.TypeOf(id) == slotdef::SymbolType::Plain;
                // A reel a theme covers shows no plain symbol but that theme.
                if (!overlay && Holds(kept->FirstReels, reel) && plain) {
                    EXPECT_EQ(id, kept->First);
                }
                if (overlay && Holds(kept->SecondReels, reel) && !Holds(kept->FirstReels, reel) && plain) {
                    EXPECT_EQ(id, kept->Second);
                }
            }
        }
        if (kept && kept->First >= 1) ++(kept->First == Rules::WildOverlayTheme ? overlaid : themed);
    }
    EXPECT_GT(themed, 50);
    EXPECT_GT(overlaid, 30);
    EXPECT_GT(goldWilds, 60);
}

TEST(ZavevServerTest, GoldWildsPayAsWilds) {
    const auto machine = ShippedMachine(MachineId);
    // Gold wilds over reels 0 to 2 and the second theme over reel 3: a window whose middle row holds three gold
    // wilds and then the theme pays the theme's line.
    Zavev::Record record;
    record.First = Rules::WildOverlayTheme;
    record.FirstReels = {0, 1, 2};
    record.Second = 6;
    record.SecondReels = {3};
    SeriesState state;
    state.Extension = {1, record.First, 0b111, record.Second, 0b1000};
    ASSERT_EQ(Zavev::Kept(state), record);
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        slotmaths::SpinRandom random(seed);
        SeriesState before = state;
        const auto reply = ServeSpin(*machine, random, before, Bet, seed);
        const auto middle = [&](int reel) { return reply.element[static_cast<std::size_t>(5 + reel)]; };
        if (middle(0) != Rules::WildOverlayTheme || middle(1) != Rules::WildOverlayTheme ||
            middle(2) != Rules::WildOverlayTheme || middle(3) != record.Second)
            continue;
        ++checked;
        EXPECT_TRUE(std::any_of(reply.line_pay.begin(), reply.line_pay.end(),
                                [&](const auto& pay) { return pay && pay->type == record.Second; }))
            << "seed " << seed;
    }
    EXPECT_GT(checked, 5);
}

TEST(ZavevServerTest, AScatterUnderAGoldWildStillCountsForTheFreeSpins) {
    const auto machine = ShippedMachine(MachineId);
    const auto& d = machine->Definition();
    // Gold wilds over every reel: some scatters of the strip lie under them.
    SeriesState state;
    state.Extension = {1, Rules::WildOverlayTheme, 0b11111, 0, 0};
    int won = 0;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        slotmaths::SpinRandom random(seed);
        SeriesState before = state;
        const auto reply = ServeSpin(*machine, random, before, Bet, seed);
        const auto shown = std::count_if(reply.element.begin(), reply.element.end(),
                                         [&](std::int32_t id) { return d.TypeOf(id) == slotdef::SymbolType::Scatter; });
        if (shown >= 3 || reply.free_spin_num == 0) continue;
        ++won;
        EXPECT_TRUE(reply.free_spin_num == 8 || reply.free_spin_num == 12 || reply.free_spin_num == 20);
        EXPECT_GT(reply.scatter_win, 0) << "the scatters under the gold wilds pay too";
    }
    EXPECT_GT(won, 0) << "free spins won with fewer than three scatters in sight";
}

}  // namespace
