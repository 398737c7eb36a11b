// Machine 26, Adventure, as the server plays it from its shipped definition: the free-spin mode drawn with the
// trigger (both modes come, a replay draws the same), the fire mode on its own strips, the ice mode's frozen reels
// (the last reel first, one more reel after a spin with a wild left of the block, never the first reel, all wild
// in the window), and an ice series left half-way whose frozen reels the room reply lists and a restarted server
// plays on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "slotdef/freespin/Rules_Adventure.h"
#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Adventure.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using slotmaths::SeriesState;
using Adventure = slotmaths::MachineRules_Adventure;
using Rules = slotdef::Rules_Adventure;
using Zone = gameservertest::RecordingZone;

// Plays the shipped definition of machine 26 in two ways. The first three tests call Play directly
// with a seeded random, carrying one SeriesState from spin to spin and taking a new SpinOutcome
// for each; Triggered brings them to the start of a series in the wanted mode, and they play until
// FreeLeft reaches zero. The last test goes through the server's room entry and spin command, with
// a series read from a player database. The state's FeatureMode and Sticky carry the mode and the
// frozen reels between spins.
constexpr int MachineId = 26;
constexpr std::int32_t Wild = 10;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

std::shared_ptr<const slotmaths::SlotMachine> Machine() {
    return slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
}

// Whether the window shows a wild on the reel.
bool WildOn(const slotmaths::Grid& window, int reel) {
    // Cells lie row by row, so a reel is read by stepping a whole row at a time: with five reels,
    // reel 3 is found at 3, 8 and 13.
    for (int row = 0; row < window.Rows; ++row) {
        if (window.Cells[static_cast<std::size_t>(row * window.Reels + reel)] == Wild) return true;
    }
    return false;
}

// Fresh base spins until one wins free spins; its state and mode.
SeriesState Triggered(const slotmaths::SlotMachine& machine, slotmaths::SpinRandom& random, std::int32_t mode) {
    // Each try starts from an empty state and is therefore a base spin; triggers of the other mode
    // are thrown away. The limit turns a mode that never comes into a failure instead of an
    // endless loop.
    for (int spin = 0; spin < 2'000'000; ++spin) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        machine.Play(state, 1000, random, out);
        if (state.FreeLeft > 0 && state.FeatureMode == mode) {
            EXPECT_EQ(out.FeatureMode, mode) << "the trigger's reply names its mode";
            return state;
        }
    }
    // This records the failure but does not stop the test. The blank state returned has no free
    // spins left, so the callers' series loops do not run.
    ADD_FAILURE() << "no free spins of mode " << mode << " won";
    return {};
}

TEST(AdventureServerTest, TriggersDrawBothModesAndAReplayOfTheTriggerDrawsTheSame) {
    const auto machine = Machine();
    ASSERT_NE(dynamic_cast<const Adventure*>(machine->Rules()), nullptr);
    slotmaths::SpinRandom random(26);
    int fire = 0, ice = 0;
    // Stops as soon as both modes have been seen 30 times; the limit on spins only matters if one
    // of them stays rare.
    for (int spin = 0; spin < 400'000 && (fire < 30 || ice < 30); ++spin) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        machine->Play(state, 1000, random, out);
        if (state.FreeLeft == 0) continue;
        ASSERT_TRUE(state.FeatureMode == Rules::FireMode || state.FeatureMode == Rules::IceMode);
        (state.FeatureMode == Rules::FireMode ? fire : ice)++;
        // The same stops give the same mode.
        SeriesState again;
        slotmaths::SpinOutcome replayed;
        // The random is not wound back before the replay, so the mode can match each time only if
        // it follows from the stops handed in, not from the next number drawn.
        machine->Play(again, 1000, random, replayed, out.Window.Stops.data());
        EXPECT_EQ(again.FeatureMode, state.FeatureMode);
        EXPECT_TRUE(state.Sticky.empty()) << "no reel is frozen before the first free spin";
    }
    EXPECT_GE(fire, 30);
    EXPECT_GE(ice, 30);
    // Neither mode dominates.
    EXPECT_LT(std::abs(fire - ice), (fire + ice) / 2);
}

TEST(AdventureServerTest, FireFreeSpinsSpinTheFreeSpinStripsAndFreezeNothing) {
    const auto machine = Machine();
    slotmaths::SpinRandom random(7);
    auto state = Triggered(*machine, random, Rules::FireMode);
    const auto& reels = machine->Definition().Reels;
    while (state.FreeLeft > 0) {
        slotmaths::SpinOutcome out;
        machine->Play(state, 1000, random, out);
        // The size is asserted first because the loop indexes both lists by reel.
        ASSERT_EQ(out.SpinStrips.size(), reels.size());
        for (std::size_t reel = 0; reel < reels.size(); ++reel) EXPECT_EQ(out.SpinStrips[reel], reels[reel].FreeStrip);
        EXPECT_TRUE(state.Sticky.empty());
    }
}

TEST(AdventureServerTest, IceFreezesTheLastReelFirstAndOneMoreAfterEachSpinWithAWildLeftOfItNeverTheFirst) {
    const auto machine = Machine();
    const int reels = machine->Definition().ReelCount();
    slotmaths::SpinRandom random(11);
    // Counted over all series so that the test cannot pass without having met a growing block, a
    // block that stays, and a wild beside a block already at its limit.
    int advances = 0, stays = 0, atSecond = 0;
    for (int series = 0; series < 60; ++series) {
        auto state = Triggered(*machine, random, Rules::IceMode);
        // The test's own model of the block, kept in ascending order. With five reels it starts as
        // {4}, becomes {3, 4} after a qualifying spin and can reach {1, 2, 3, 4}. The last reel is
        // expected wild on the very first free spin, although the state lists nothing frozen
        // before it.
        std::vector<std::int32_t> frozen = {reels - 1};
        while (state.FreeLeft > 0) {
            slotmaths::SpinOutcome out;
            // Read before Play, which uses up the spin. Together with the check below it tells a
            // series that really ended from one whose last spin won more.
            const bool last = state.FreeLeft == 1;
            machine->Play(state, 1000, random, out);
            // The frozen reels are all wild in the window.
            for (const auto reel : frozen) {
                for (int row = 0; row < out.Window.Rows; ++row)
                    ASSERT_EQ(out.Window.Cells[static_cast<std::size_t>(row * reels + reel)], Wild) << "reel " << reel;
            }
            // The finished series has already dropped its block, so there is nothing to compare
            // with the model; the check after the loop covers this case.
            if (last && state.FreeLeft == 0) break;
            const int edge = frozen.front();
            bool wildLeft = false;
            for (int reel = 0; reel < edge; ++reel) wildLeft = wildLeft || WildOn(out.Window, reel);
            // At edge 1 the only reel left of the block is the first, which must stay free, so a
            // wild there does not extend it.
            if (wildLeft && edge > 1) {
                frozen.insert(frozen.begin(), edge - 1);
                ++advances;
            } else {
                ++stays;
                // A wild to the left in this branch means the edge was 1, since otherwise the
                // block would have grown.
                if (wildLeft) ++atSecond;
            }
            ASSERT_EQ(state.Sticky, frozen) << "one reel more per qualifying spin, however many wilds";
            ASSERT_GE(state.Sticky.front(), 1) << "the first reel never freezes";
        }
        EXPECT_TRUE(state.Sticky.empty()) << "the block goes with the series";
    }
    EXPECT_GT(advances, 0);
    EXPECT_GT(stays, 0);
    EXPECT_GT(atSecond, 0) << "a wild on the first reel with the block at the second changes nothing";
}

TEST(AdventureServerTest, AnIceSeriesLeftHalfWayListsItsFrozenReelsAndPlaysOnAfterARestart) {
    const auto dir = gameservertest::FreshFolder("lumora-adventure-");
    const auto file = dir / "players.db";
    SeriesState state;
    state.Bet = 1000;
    state.BetIndex = 2;
    state.FreeLeft = 5;
    state.FreeDone = 3;
    state.FeatureMode = Rules::IceMode;
    state.Sticky = {3, 4};
    // The series is written to the file before the zone opens it, and the machines object is new,
    // so what the room reply shows can only have come from storage.
    const std::string id = gameservertest::StoredPlayer(file, MachineId, state);
    Zone zone(file);
    zone.current = id;
    auto machines = std::make_unique<gameserver::SlotsGameMachines>();
    // A fixed seed makes the one spin played below the same on every run.
    machines->Seed(3);
    machines->LoadDefinitions(Definitions());
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    EXPECT_EQ(room.left_free_spin_number, 5);
    EXPECT_EQ(room.feature_mode, Rules::IceMode);
    EXPECT_EQ(room.sticky_list, (std::vector<std::int32_t>{3, 4}));
    ASSERT_EQ(room.strip_info.size(), 3u) << "the base, fire and ice strip sets";
    ProtoMessage::SpinReq request;
    // The same bet as the stored series was started with.
    request.bet = 1000;
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(reply);
    const int reels = 5;
    // The reply's elements are laid out like the window, row by row: reel 3 is at 3, 8 and 13 and
    // reel 4 at 4, 9 and 14.
    for (const int reel : {3, 4}) {
        for (int row = 0; row < 3; ++row) EXPECT_EQ(reply->element[static_cast<std::size_t>(row * reels + reel)], Wild);
    }
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    // The spin was played from the stored series and saved back: five free spins left have become
    // four.
    EXPECT_EQ(stored->FreeLeft, 4);
    EXPECT_EQ(stored->FeatureMode, Rules::IceMode);
    EXPECT_EQ(stored->Sticky.back(), 4);
    // The block still ends at the last reel, but its front may have moved from 3 to 2 if this spin
    // showed a wild to its left, so only an upper limit is checked.
    EXPECT_LE(stored->Sticky.front(), 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
