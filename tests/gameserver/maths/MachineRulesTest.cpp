// The machines' own rules on the server: 50virar's stacks of 13 growing with each free spin of a series, 5dedivev's
// free-spin types (picked at the first free spin, or drawn by "dragonRandomFeature" only while a won series waits
// for its type), Vereza's pyramid resolved to a symbol of its strip, and every definition paying between 85 % and
// 98 % by the server's own simulation, at every bet step where its strips or pools follow the bet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/gameserver/MachineDefinitions.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/classic/MachineRules_50virar.h"
#include "tools/gameserver/maths/classic/MachineRules_5dedivev.h"
#include "tools/gameserver/maths/classic/MachineRules_Vereza.h"
#include "tools/gameserver/maths/classic/MachineRules_ridur88.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using namespace slotmaths;

std::shared_ptr<const SlotMachine> Machine(int code) {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(code));
}

SeriesState Series(std::int32_t left, std::int32_t done = 0, std::int32_t mode = 0) {
    SeriesState state;
    state.FreeLeft = left;
    state.FreeDone = done;
    state.FeatureMode = mode;
    return state;
}

// The reply of the rules' feature command without a request payload, drawing on `random`; none for a command
// that is not one of the machine's.
std::shared_ptr<ProtoMessage::Message> Feature(const MachineRules& rules, const std::string& command,
                                               const MachineDefinition& definition, SeriesState& state,
                                               SpinRandom& random) {
    const auto commands = rules.FeatureCommands();
    if (std::find(commands.begin(), commands.end(), command) == commands.end()) return nullptr;
    const std::vector<std::uint8_t> none;
    return rules.Feature({command, none, random, random}, definition, state).Reply;
}

int Count(const std::vector<std::int32_t>& strip, std::int32_t id) {
    return static_cast<int>(std::count(strip.begin(), strip.end(), id));
}

TEST(MachineRulesTest, FiftyVirarGrowsTheFirstRunOfThirteensByOnePerFreeSpinOfTheSeries) {
    EXPECT_EQ(MachineRules_50virar::Grown({3, 13, 13, 4, 13, 5}, 2),
              (std::vector<std::int32_t>{3, 13, 13, 13, 13, 4, 13, 5}));
    EXPECT_EQ(MachineRules_50virar::Grown({3, 4}, 2), (std::vector<std::int32_t>{3, 4}));

    const auto machine = Machine(2);
    ASSERT_NE(machine->Rules(), nullptr);
    const auto& d = machine->Definition();
    SeriesState state;
    MachineRules::Strips strips;
    EXPECT_FALSE(machine->Rules()->SpinStrips(d, state, false, false, strips)) << "paid spins play the definition";
    state.FreeLeft = 5;
    for (int done = 0; done < 3; ++done) {
        state.FreeDone = done;
        ASSERT_TRUE(machine->Rules()->SpinStrips(d, state, true, true, strips));
        for (std::size_t r = 0; r < strips.size(); ++r) {
            const auto& own = d.Reels[r].FreeStrip;
            EXPECT_EQ(strips[r].size(), own.size() + static_cast<std::size_t>(done + 1)) << "reel " << r;
            EXPECT_EQ(Count(strips[r], 13), Count(own, 13) + done + 1);
        }
    }
    // The next series starts from the definition again, in the strips the last one grew.
    state.FreeDone = 0;
    ASSERT_TRUE(machine->Rules()->SpinStrips(d, state, true, true, strips));
    for (std::size_t r = 0; r < strips.size(); ++r) {
        EXPECT_EQ(strips[r], MachineRules_50virar::Grown(d.Reels[r].FreeStrip, 1)) << "reel " << r;
    }
    // A free spin forced to stop at the front of a grown stack shows the 13s.
    SeriesState series;
    series.FreeLeft = 2;
    series.FreeDone = 1;
    series.Bet = 100;
    std::int32_t stops[DefinitionLimits::MaxReels];
    for (std::size_t r = 0; r < d.Reels.size(); ++r) {
        const auto& strip = d.Reels[r].FreeStrip;
        stops[r] = static_cast<std::int32_t>(std::find(strip.begin(), strip.end(), 13) - strip.begin());
    }
    SpinRandom random(7);
    SpinOutcome outcome;
    machine->Play(series, 100, random, outcome, stops);
    for (int reel = 0; reel < outcome.Window.Reels; ++reel) {
        for (int row = 0; row < 3; ++row) EXPECT_EQ(outcome.Window.At(reel, row), 13) << reel << "," << row;
    }
}

TEST(MachineRulesTest, FiveDedivevTakesAPickedTypesCountOnlyForASeriesThatWaitsForItsType) {
    const auto machine = Machine(4);
    const auto* rules = machine->Rules();
    ASSERT_NE(rules, nullptr);
    const auto& d = machine->Definition();
    ASSERT_EQ(d.FreeSpinTypes.size(), 6u) << "the type entries are no trigger rules";
    EXPECT_EQ(rules->AwardedFeatureMode(), 0);
    SpinRandom random(3);

    struct Case {
        const char* says;
        SeriesState state;
        std::int32_t requested;
        bool taken;
        std::int32_t left, mode;
    } cases[] = {
        {"type 4 opens 10", Series(8), 4, true, 10, 4},
        {"type 1 opens 20", Series(8), 1, true, 20, 1},
        {"no type asked", Series(8), 0, false, 8, 0},
        {"the random type is the draw's", Series(8), 7, false, 8, 0},
        {"a started series keeps its type", Series(6, 2, 3), 4, false, 6, 3},
        {"no series", Series(0), 4, false, 0, 0},
    };
    for (auto c : cases) {
        EXPECT_EQ(rules->StartFreeSpins(d, c.requested, c.state, random), c.taken) << c.says;
        EXPECT_EQ(c.state.FreeLeft, c.left) << c.says;
        EXPECT_EQ(c.state.FeatureMode, c.mode) << c.says;
    }

    SeriesState waiting = Series(8);
    const auto reply = std::dynamic_pointer_cast<ProtoMessage::DragonRandomFeatureResp>(
        Feature(*rules, "dragonRandomFeature", d, waiting, random));
    ASSERT_NE(reply, nullptr);
    const bool typeCount = std::any_of(d.FreeSpinTypes.begin(), d.FreeSpinTypes.end(),
                                       [&](const auto& t) { return t.Awarded == reply->free_spin_num; });
    EXPECT_TRUE(typeCount) << reply->free_spin_num;
    EXPECT_GE(reply->feature_mode, 1);
    EXPECT_LE(reply->feature_mode, 6);
    EXPECT_EQ(waiting.FreeLeft, reply->free_spin_num);
    EXPECT_EQ(waiting.FeatureMode, reply->feature_mode);
    EXPECT_THROW(Feature(*rules, "dragonRandomFeature", d, waiting, random), FeatureRefused) << "drawn once";
    SeriesState none;
    EXPECT_THROW(Feature(*rules, "dragonRandomFeature", d, none, random), FeatureRefused);
    EXPECT_EQ(Feature(*rules, "card", d, waiting, random), nullptr) << "not this machine's command";
}

TEST(MachineRulesTest, VerezasPyramidShowsASymbolOfItsStripAndKeepsTheStops) {
    const auto machine = Machine(6);
    const auto& d = machine->Definition();
    const auto& strip = d.Reels[1].Strip;
    const auto at = std::find(strip.begin(), strip.end(), 13);
    ASSERT_NE(at, strip.end());
    std::int32_t stops[DefinitionLimits::MaxReels] = {};
    stops[1] = static_cast<std::int32_t>(at - strip.begin());
    Grid window;
    machine->Show(false, stops, window);
    ASSERT_EQ(window.At(1, 0), 13);
    SpinRandom random(11);
    machine->Rules()->ResolveWindow(d, window, random);
    for (int row = 0; row < 3; ++row) {
        EXPECT_NE(window.At(1, row), 13);
        EXPECT_GT(Count(strip, window.At(1, row)), 0) << "a symbol of the strip";
    }
    EXPECT_EQ(window.Stops[1], stops[1]);
}

// The first spin of `state` (from seed 1 on) that wins free spins; `state` then holds the series after it.
SpinOutcome PlayUntilTrigger(const SlotMachine& machine, SeriesState& state) {
    for (std::uint64_t seed = 1;; ++seed) {
        SeriesState tried = state;
        SpinRandom random(seed);
        SpinOutcome outcome;
        machine.Play(tried, 100, random, outcome);
        if (outcome.Pays.FreeSpins > 0) {
            state = tried;
            return outcome;
        }
    }
}

TEST(MachineRulesTest, Ridur88QueuesATriggerDuringAFeatureAndOpensTheNextOneByItsChoice) {
    const auto machine = Machine(11);
    ASSERT_NE(machine->Rules(), nullptr);
    SpinRandom random(5);

    SeriesState state;
    const auto trigger = PlayUntilTrigger(*machine, state);
    EXPECT_EQ(state.FreeLeft, trigger.Pays.FreeSpins);
    EXPECT_EQ(state.FeatureMode, 0) << "the choice gives the type";
    EXPECT_EQ(state.FreeWon, 0) << "the trigger's win is paid at once, not in the series' total";
    ASSERT_TRUE(MachineRules_ridur88::AwaitsChoice(state));
    const auto chosen = MachineRules_ridur88::Choose(3, state, random);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(state.FreeLeft, 12);
    EXPECT_EQ(state.FeatureMode, 3);
    EXPECT_FALSE(MachineRules_ridur88::Choose(2, state, random)) << "one choice per feature";

    // A trigger on the feature's last free spin: no spins are added, one feature is queued.
    state.FreeLeft = 1;
    state.FreeDone = 11;
    state.FreeWon = 700;
    const auto retrigger = PlayUntilTrigger(*machine, state);
    EXPECT_GT(retrigger.Pays.FreeSpins, 0);
    EXPECT_EQ(state.FreeLeft, 0);
    EXPECT_EQ(state.QueuedFeatures, 1);
    EXPECT_TRUE(state.FeatureWaits());
    EXPECT_EQ(state.FreeDone, 12);
    EXPECT_EQ(state.FreeWon, 700 + retrigger.Win) << "the series goes on";
    EXPECT_EQ(state.FeatureMode, 0);

    ProtoMessage::JoinRoomResp room;
    SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.left_free_spin_number, 0);
    EXPECT_EQ(room.forest_free_game_types, std::vector<std::int32_t>{0}) << "the feature whose turn it is";
    EXPECT_EQ(room.win_sum, state.FreeWon);

    SeriesState waiting = state;
    ASSERT_TRUE(MachineRules_ridur88::Choose(1, state, random));
    EXPECT_EQ(state.QueuedFeatures, 0);
    EXPECT_EQ(state.FreeLeft, 8);
    EXPECT_EQ(state.FeatureMode, 1);

    // A paid spin while the feature waits leaves it unchosen: the series is over and the bet is taken.
    SpinOutcome paid;
    machine->Play(waiting, 100, random, paid);
    EXPECT_EQ(paid.Played, SpinOutcome::Kind::Base);
    EXPECT_EQ(paid.Cost, 100);
    EXPECT_EQ(waiting.QueuedFeatures, 0);
    if (paid.Pays.FreeSpins == 0) {
        EXPECT_EQ(waiting.FreeWon, 0);
    }
}

TEST(MachineRulesTest, Ridur88sRoomReplyListsTheFeaturesNotYetStarted) {
    const auto machine = Machine(11);
    struct Case {
        const char* says;
        SeriesState state;
        std::int32_t left;
        std::size_t listed;
    } cases[] = {
        {"a fresh series asks for its feature", Series(10), 0, 1},
        {"a feature under way with one queued",
         [] {
             auto s = Series(5, 3, 2);
             s.QueuedFeatures = 1;
             return s;
         }(),
         5, 1},
        {"two queued after a feature",
         [] {
             auto s = Series(0, 8);
             s.QueuedFeatures = 2;
             return s;
         }(),
         0, 2},
        {"the dice game with none queued", Series(0, 0, 6), 0, 0},
    };
    for (const auto& c : cases) {
        ProtoMessage::JoinRoomResp room;
        SpinReply::WriteRoom(*machine, c.state, room);
        EXPECT_EQ(room.left_free_spin_number, c.left) << c.says;
        EXPECT_EQ(room.forest_free_game_types, std::vector<std::int32_t>(c.listed, 0)) << c.says;
    }
}

class EveryDefinitionRtp : public ::testing::TestWithParam<int> {};

TEST_P(EveryDefinitionRtp, PaysBetweenEightyFiveAndNinetyEightPercent) {
    const auto* band = machinetest::RtpBandOf(GetParam());
    ASSERT_NE(band, nullptr) << "machine " << GetParam() << " has no band";
    const auto machine = Machine(GetParam());
    const auto figures = ReturnToPlayer::Certify(*machine, 100, band->Spins, 20261227, 4);
    EXPECT_GT(figures.Rtp() - figures.HalfWidth99(), band->Low) << figures.Rtp();
    EXPECT_LT(figures.Rtp() + figures.HalfWidth99(), band->High) << figures.Rtp();
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryDefinitionRtp, ::testing::ValuesIn(machinetest::DefinitionCodes()),
                         [](const ::testing::TestParamInfo<int>& m) { return "Machine" + std::to_string(m.param); });

// A machine whose strips, pool tiers or pools follow the bet returns inside its band at every bet step of the
// room, each played as the server plays it: at the step's bet, on the step's strips, with the tiers open there and
// the pools grown by each paid spin. A step that opens the same pool tiers as the step below (by the minimum bets
// the room reply's jackpot record lists) and whose first spins play exactly as that step's (the same strips, the
// pools in proportion to the bet) returns the same and is not played again; a machine whose every step plays
// alike is left to EveryDefinitionRtp.
class EveryBetStepRtp : public ::testing::TestWithParam<int> {};

TEST_P(EveryBetStepRtp, PaysInsideTheBandAtEachStep) {
    constexpr std::int64_t Compared = 50'000;
    constexpr std::uint64_t Seed = 20261228;
    const auto* band = machinetest::RtpBandOf(GetParam());
    ASSERT_NE(band, nullptr) << "machine " << GetParam() << " has no band";
    const auto machine = Machine(GetParam());
    const auto& bets = ChipJackpots::RoomBets;
    ProtoMessage::JoinRoomResp room;
    SpinReply::WriteRoom(*machine, SeriesState{}, room);
    // The tiers open at a bet: those whose minimum bet it reaches (0: no minimum).
    const auto open = [&](std::int64_t bet) {
        if (room.zoredi_jackpot_info.empty() || !room.zoredi_jackpot_info.front()) return 0;
        const auto& record = *room.zoredi_jackpot_info.front();
        int tiers = 0;
        for (const std::int64_t least :
             {record.mini_min_bet, record.minor_min_bet, record.major_min_bet, record.grand_min_bet})
            tiers += least <= bet ? 1 : 0;
        return tiers;
    };
    const auto alike = [](const ReturnToPlayer& a, const ReturnToPlayer& b) {
        return a.Returned / static_cast<double>(a.Staked) == b.Returned / static_cast<double>(b.Staked) &&
               a.Hits == b.Hits && a.Triggers == b.Triggers && a.SeriesSpins == b.SeriesSpins;
    };
    std::vector<std::int32_t> steps{0};
    auto below = ReturnToPlayer::Simulate(*machine, bets[0], Compared, Seed, 0, true);
    for (std::int32_t step = 1; step < static_cast<std::int32_t>(bets.size()); ++step) {
        const auto here = ReturnToPlayer::Simulate(*machine, bets[static_cast<std::size_t>(step)], Compared, Seed, step, true);
        const auto bet = bets[static_cast<std::size_t>(step)];
        if (open(bet) != open(bets[static_cast<std::size_t>(step - 1)]) || !alike(here, below)) steps.push_back(step);
        below = here;
    }
    if (steps.size() == 1) GTEST_SKIP() << "machine " << GetParam() << " plays every bet step alike";
    for (const auto step : steps) {
        const auto bet = bets[static_cast<std::size_t>(step)];
        const auto figures = ReturnToPlayer::Certify(*machine, bet, band->Spins, Seed, 3, step, true);
        std::printf("machine %d at bet %lld: %.2f %% +- %.2f\n", GetParam(), static_cast<long long>(bet),
                    figures.Rtp() * 100.0, figures.HalfWidth99() * 100.0);
        EXPECT_GT(figures.Rtp() - figures.HalfWidth99(), band->Low) << "bet " << bet << ": " << figures.Rtp();
        EXPECT_LT(figures.Rtp() + figures.HalfWidth99(), band->High) << "bet " << bet << ": " << figures.Rtp();
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryBetStepRtp, ::testing::ValuesIn(machinetest::DefinitionCodes()),
                         [](const ::testing::TestParamInfo<int>& m) { return "Machine" + std::to_string(m.param); });

}  // namespace
