// Machine 24, Dozozaderez, as the server plays it from its shipped definition: a won series waits for its
// free-game type, whose choice gives the type's spins, strips and win factor (and is refused for another type or
// with nothing to choose); retriggers in a run give tokens, a coin-bonus token holding the spin's coin bonus,
// which the stored state keeps and the room reply lists until their turn.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/TestPaths.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Dozozaderez.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotmaths::MachineRules_Dozozaderez;

constexpr int MachineId = 24;
constexpr std::int32_t Scatter = 2;
constexpr std::int32_t Acorn = 11;
constexpr std::int64_t Bet = 2500;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

// What one reel's window shows of the scatter and the acorn.
struct Shows {
    int Scatters = 0;
    int Acorns = 0;
};

// Stops that show, reel by reel, that many scatters and acorns on these strips (three rows each); -1 for a reel
// whose strip has no such window.
std::vector<std::int32_t> StopsShowing(const slotmaths::MachineRules::Strips& strips, const std::vector<Shows>& shows) {
    std::vector<std::int32_t> stops;
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        const auto& strip = strips[reel];
        std::int32_t found = -1;
        for (std::size_t stop = 0; stop < strip.size() && found < 0; ++stop) {
            Shows seen;
            for (std::size_t row = 0; row < 3; ++row) {
                const auto id = strip[(stop + row) % strip.size()];
                seen.Scatters += id == Scatter;
                seen.Acorns += id == Acorn;
            }
            if (seen.Scatters == shows[reel].Scatters && seen.Acorns == shows[reel].Acorns)
                found = static_cast<std::int32_t>(stop);
        }
        stops.push_back(found);
    }
    return stops;
}

class DozozaderezServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
        rules = dynamic_cast<const Rules*>(machine->Rules());
        ASSERT_NE(rules, nullptr);
    }

    slotmaths::MachineRules::Strips StripsOf(std::int32_t type) const {
        slotmaths::MachineRules::Strips strips;
        if (type == 0) {
            for (const auto& reel : machine->Definition().Reels) strips.push_back(reel.Strip);
            return strips;
        }
        SeriesState running;
        running.FreeLeft = 1;
        running.FeatureMode = type;
        EXPECT_TRUE(rules->SpinStrips(machine->Definition(), running, true, false, strips));
        return strips;
    }

    slotmaths::SpinOutcome Play(SeriesState& state, std::int32_t type, const std::vector<Shows>& shows) {
        const auto stops = StopsShowing(StripsOf(type), shows);
        for (const auto stop : stops) EXPECT_GE(stop, 0) << "a window the strips show";
        slotmaths::SpinOutcome out;
        slotmaths::SpinRandom random(1);
        machine->Play(state, Bet, random, out, stops.data());
        return out;
    }

    ProtoMessage::JoinRoomResp Room(const SeriesState& state) const {
        ProtoMessage::JoinRoomResp room;
        slotmaths::SpinReply::WriteRoom(*machine, state, room);
        return room;
    }

    std::shared_ptr<const slotmaths::SlotMachine> machine;
    const Rules* rules = nullptr;
};

const std::vector<Shows> kTrigger = {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}};
const std::vector<Shows> kTriggerWithBonus = {{1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}};
const std::vector<Shows> kNothing = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};

TEST_F(DozozaderezServerTest, AWonSeriesWaitsForItsTypeWhoseChoiceGivesItsSpinsStripsAndFactor) {
    SeriesState state;
    const auto trigger = Play(state, 0, kTrigger);
    ASSERT_GT(trigger.Pays.FreeSpins, 0);
    EXPECT_TRUE(slotmaths::MachineRules::AwaitsType(state));
    const auto waiting = Room(state);
    EXPECT_EQ(waiting.left_free_spin_number, 0) << "the choice gives the spins";
    EXPECT_EQ(waiting.forest_free_game_types, std::vector<std::int32_t>{0});
    ASSERT_EQ(waiting.strip_info.size(), 5u) << "the base strips and one set per type";

    struct Refused {
        const char* says;
        std::int32_t type;
    };
    for (const Refused& c : {Refused{"no type 0", 0}, Refused{"no type 5", 5}}) {
        SeriesState copy = state;
        EXPECT_THROW(rules->Choose(c.type, copy), slotmaths::FeatureRefused) << c.says;
        EXPECT_EQ(copy, state) << c.says;
    }

    EXPECT_EQ(rules->Choose(2, state), rules->Multiplier(2));
    EXPECT_EQ(rules->Multiplier(2), 2);
    EXPECT_EQ(state.FreeLeft, rules->Spins(2));
    EXPECT_EQ(state.FeatureMode, 2);
    SeriesState chosen = state;
    EXPECT_THROW(rules->Choose(1, chosen), slotmaths::FeatureRefused) << "nothing waits for a choice";

    // The type's spins turn its own strips, their line and scatter wins taken twice.
    EXPECT_NE(StripsOf(2), StripsOf(1));
    slotmaths::SpinRandom random(24);
    bool paid = false;
    for (int spin = 0; spin < 200 && !paid && state.FreeLeft > 0; ++spin) {
        slotmaths::SpinOutcome out;
        machine->Play(state, Bet, random, out);
        if (out.Pays.Total == 0 || out.Pays.GiftPay != 0) continue;
        paid = true;
        EXPECT_EQ(out.Win, 2 * out.Pays.Total * out.Multiplier + 2 * out.Pays.ScatterPay * Bet);
    }
    EXPECT_TRUE(paid);
}

TEST_F(DozozaderezServerTest, RetriggersGiveTokensThatTheStoredStateAndTheRoomKeepUntilTheirTurn) {
    SeriesState state;
    Play(state, 0, kTrigger);
    rules->Choose(2, state);
    state.FreeLeft = 3;

    const auto bonus = Play(state, 2, kTriggerWithBonus);
    const std::int64_t coins = bonus.Pays.GiftPay * bonus.Multiplier;
    ASSERT_GT(coins, 0);
    Play(state, 2, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0}});
    EXPECT_EQ(Rules::Tokens(state), (std::vector<Rules::Token>{{Rules::BonusToken, coins}}))
        << "a bonus on a spin that does not retrigger gives no token";
    Play(state, 2, kTrigger);
    ASSERT_TRUE(state.FeatureWaits()) << "the run is over, its tokens wait";

    const auto stored = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, state);
    const auto room = Room(*stored);
    EXPECT_EQ(room.left_free_spin_number, 0);
    EXPECT_EQ(room.feature_mode, 0);
    EXPECT_EQ(room.forest_free_game_types, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(room.forest_bonus_list, std::vector<std::int64_t>{coins});
    EXPECT_EQ(room.win_sum, state.FreeWon);

    // The oldest token's turn: its type's spins, the other token still listed.
    SeriesState next = *stored;
    EXPECT_EQ(rules->Choose(3, next), 3);
    EXPECT_EQ(next.FreeLeft, rules->Spins(3));
    EXPECT_EQ(Rules::Tokens(next), (std::vector<Rules::Token>{{Rules::FreeSpinToken, 0}}));
    EXPECT_EQ(Room(next).forest_free_game_types, std::vector<std::int32_t>{0});

    // A paid spin while tokens wait leaves them unchosen: they are gone.
    SeriesState left = *stored;
    Play(left, 0, kNothing);
    EXPECT_TRUE(Rules::Tokens(left).empty());
    EXPECT_TRUE(Room(left).forest_free_game_types.empty());
}

}  // namespace
