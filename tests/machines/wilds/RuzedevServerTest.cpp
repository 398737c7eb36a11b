// Machine 72, Ruzedev, as the server plays it from its shipped definition: a tall reel whose strip window shows part
// of a wild run is played all wild and listed in the reply's sticky list (the window's stops still show the run
// where it landed); in free spins the wild reels, those of the spin that won them included, stay wild and listed
// to the series' end, kept in the stored series so that the room reply of a returning player lays them again; the
// definition's tall reels are checked for whole, separate runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "slotdef/wilds/Rules_Ruzedev.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/wilds/MachineRules_Ruzedev.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Shared = slotdef::Rules_Ruzedev;

constexpr int MachineId = 72;
constexpr int Reels = 5;
constexpr int Rows = 5;
constexpr std::int64_t Bet = 400;

// The tall reels whose strip window (at the reply's stops) shows a wild.
std::vector<std::int32_t> StripWildReels(const slotmaths::MachineDefinition& d, const ProtoMessage::SpinResp& reply,
                                         bool inFree) {
    std::vector<std::int32_t> reels;
    for (int reel = Shared::FirstTallReel; reel <= Shared::LastTallReel; ++reel) {
        const auto& r = d.Reels[static_cast<std::size_t>(reel)];
        const auto& strip = inFree && !r.FreeStrip.empty() ? r.FreeStrip : r.Strip;
        for (int row = 0; row < Rows; ++row) {
            const auto at = (static_cast<std::size_t>(reply.strip_start_indexes[static_cast<std::size_t>(reel)]) + row) %
                            strip.size();
            if (strip[at] == Shared::WildSymbol) {
                reels.push_back(reel);
                break;
            }
        }
    }
    return reels;
}

bool ReelAllWild(const ProtoMessage::SpinResp& reply, int reel) {
    for (int row = 0; row < Rows; ++row) {
        if (reply.element[static_cast<std::size_t>(reel + Reels * row)] != Shared::WildSymbol) return false;
    }
    return true;
}

TEST(RuzedevServerTest, AReelShowingPartOfAWildRunIsPlayedWildAndListed) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const slotmaths::MachineRules_Ruzedev*>(machine->Rules()), nullptr);
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 72;
    slotmaths::SpinRandom random(seed);
    int listedSpins = 0;
    for (int spin = 0; spin < 3'000; ++spin) {
        SeriesState state;
        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
        const auto wild = StripWildReels(d, reply, false);
        EXPECT_EQ(reply.sticky_list, wild) << "spin " << spin;
        for (int reel = 0; reel < Reels; ++reel) {
            const bool listed = std::find(wild.begin(), wild.end(), reel) != wild.end();
            EXPECT_EQ(ReelAllWild(reply, reel), listed) << "reel " << reel << ", spin " << spin;
        }
        listedSpins += wild.empty() ? 0 : 1;
    }
    EXPECT_GT(listedSpins, 100);
}

TEST(RuzedevServerTest, FreeSpinsKeepEveryWildReelFromTheTriggerToTheSeriesEndAndTheRoomListsThem) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 7;
    slotmaths::SpinRandom random(seed);
    int seriesSeen = 0, grown = 0;
    for (int spin = 0; spin < 60'000 && (seriesSeen < 5 || grown < 3); ++spin) {
        SeriesState state;
        auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
        if (state.FreeLeft == 0) continue;
        ++seriesSeen;
        // The trigger's wild reels open the series' list.
        std::vector<std::int32_t> held = StripWildReels(d, reply, false);
        EXPECT_EQ(state.Sticky, held);
        while (state.FreeLeft > 0) {
            // A returning player's room lists the held reels.
            ProtoMessage::JoinRoomResp room;
            slotmaths::SpinReply::WriteRoom(*machine, state, room);
            EXPECT_EQ(room.sticky_list, held);
            reply = gameservertest::ServeSpin(*machine, random, state, Bet, seed);
            const auto now = Shared::Joined(held, StripWildReels(d, reply, true));
            grown += now.size() > held.size() ? 1 : 0;
            EXPECT_EQ(reply.sticky_list, now);
            for (const auto reel : now) EXPECT_TRUE(ReelAllWild(reply, reel)) << "reel " << reel;
            held = state.FreeLeft > 0 ? now : std::vector<std::int32_t>{};
            if (state.FreeLeft > 0) {
                EXPECT_EQ(state.Sticky, held);
            }
        }
        EXPECT_TRUE(state.Sticky.empty()) << "the series' end lets the wild reels go";
    }
    EXPECT_GE(seriesSeen, 5);
    EXPECT_GE(grown, 3);
}

TEST(RuzedevServerTest, ATallReelMustHoldItsWildsAsWholeSeparateRuns) {
    // The shipped definition with reel 1's strips (normal and free-spin) replaced.
    std::ifstream in(gameservertest::Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    std::ostringstream shipped;
    shipped << in.rdbuf();
    const auto definition = [&](const std::string& reel1) {
        std::string text = shipped.str();
        auto at = text.find("<ReelData");
        at = text.find("<ReelData", at + 1);
        for (const std::string key : {" Value=\"", " ValueFreeSpin=\""}) {
            const auto from = text.find(key, at) + key.size();
            text.replace(from, text.find('"', from) - from, reel1);
        }
        return text;
    };
    struct Case {
        const char* what;
        std::string strip;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"one run", "1.2.3.4.5.11.11.11.11.11.6.7.8.9.10", true},
        {"no wild", "1.2.3.4.5.6.7.8.9.10", true},
        {"a run round the strip's end", "11.11.1.2.3.4.5.6.7.8.11.11.11", true},
        {"a run of four", "1.2.3.4.5.11.11.11.11.6.7.8.9.10", false},
        {"a single wild", "1.2.3.11.4.5.6.7.8.9", false},
        {"two runs four apart", "11.11.11.11.11.1.2.3.4.11.11.11.11.11.5.6.7.8.9", false},
        {"two runs four apart round the end", "1.2.11.11.11.11.11.3.4.5.6.7.8.11.11.11.11.11", false},
    };
    for (const auto& c : cases) {
        const auto text = definition(c.strip);
        if (c.valid) {
            EXPECT_NO_THROW(slotmaths::MachineRules_Ruzedev rules(text)) << c.what;
        } else {
            EXPECT_THROW(slotmaths::MachineRules_Ruzedev rules(text), slotmaths::DefinitionError) << c.what;
        }
    }
}

}  // namespace
