// Every feature path a machine takes, played on purpose through the client: for each row of the path table
// (FeaturePathTable.h) the machine is entered and played by lumora's player against a server started for tests
// whose spins the path's steering forces (FeaturePaths.h), and the round check holds every spin shown to its round
// (RoundCheckRun) until the path is taken and the series it is in is over; the rounds replay from their record.
// A series at every bet step taps the bet up after each few paid spins (Steering::SpinsAtEachBet); a path played
// above the first bet step (Steering::BetStepOf) taps it up to that step first.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/gameserver/FeaturePathTable.h"
#include "tests/slots/RoundCheckTestSupport.h"

namespace {

using featurepaths::Path;

struct MachinePath {
    int Machine = 0;
    Path Which = Path::FreeSpinsWithReSpins;
};

std::vector<MachinePath> MachinePaths() {
    std::vector<MachinePath> runs;
    for (const auto& row : featurepaths::PathTable())
        for (const Path path : row.Takes) runs.push_back({row.Code, path});
    return runs;
}

class FeaturePathRoundCheck : public slottest::RoundCheckRun, public ::testing::WithParamInterface<MachinePath> {};

TEST_P(FeaturePathRoundCheck, ThePathIsTakenAndEverySpinShowsWhatTheServerPlayed) {
    const int id = GetParam().Machine;
    const Path path = GetParam().Which;
    const std::string named = "machine " + std::to_string(id) + " " + std::string(featurepaths::NameOf(path));
    ASSERT_NE(game->Game().MachineSide().MachineOf(id), nullptr);
    if (id != 1 && !slottest::PackedBundles::Packed("SlotMachine_" + std::to_string(id)))
        GTEST_SKIP() << "machine " << id << " has no packed bundle to enter it from";
    auto steering = std::make_shared<featurepaths::Steering>(path, static_cast<std::uint64_t>(id));
    game->Game().MachineSide().AllowTestStops(true);
    game->Game().MachineSide().ForceOutcomes(steering);
    constexpr int MostSpins = 2000;
    if (path == Path::SeriesAtEveryBet) {
        script.emplace();
        PlayerAction spin, betUp;
        betUp.kind = PlayerAction::Kind::BetUp;
        for (std::size_t step = 0; step < gameserver::SlotsGameMachines::BetSteps.size(); ++step) {
            if (step > 0) script->push_back(betUp);
            script->insert(script->end(), featurepaths::Steering::SpinsAtEachBet, spin);
        }
    } else if (const std::size_t step = featurepaths::Steering::BetStepOf(path); step > 0) {
        PlayerAction spin, betUp;
        betUp.kind = PlayerAction::Kind::BetUp;
        script.emplace(step, betUp);
        script->insert(script->end(), MostSpins, spin);
    }
    // The player taps Spin again once the path is taken (or the steering has given up) and the server's series is
    // over: a tap inside the series is the client's fault, which the run goes on to show.
    until = [&](const gameserver::RoundRecord& last) {
        return (steering->Reached() || steering->GaveUp()) && !last.After.InSeries() && !last.After.FeatureWaits();
    };
    ASSERT_TRUE(Open(id));
    const auto differences = PlayAndCheck(id, MostSpins);
    Close();
    EXPECT_TRUE(steering->Reached()) << named << " not taken in " << steering->Steered() << " spins";
    std::string first;
    for (std::size_t i = 0; i < std::min<std::size_t>(differences.size(), 3); ++i) first += differences[i] + "\n";
    using Shows = featurepaths::KnownFault::Shows;
    const auto* known = featurepaths::KnownFaultOf(id, path);
    if (known != nullptr && known->Where == Shows::Screen) {
        EXPECT_FALSE(differences.empty()) << named << " is mended (" << known->Fault << "): take it off the known";
    } else {
        EXPECT_TRUE(differences.empty()) << differences.size() << " differences on " << named << ", the first:\n"
                                         << first;
    }
    const auto rounds = server->Rounds().Rounds(PlayerId(), id);
    // Every spin the steering forced was served as forced: none was refused.
    const auto forced = std::count_if(rounds.begin(), rounds.end(), [](const auto& r) { return !r.Forced.empty(); });
    EXPECT_EQ(forced, steering->Steered()) << named;
    for (const auto& round : rounds) {
        if (known != nullptr && known->Where == Shows::Replay) break;
        ASSERT_EQ(game->Game().MachineSide().Replay(round), "") << named;
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, FeaturePathRoundCheck, ::testing::ValuesIn(MachinePaths()),
                         [](const ::testing::TestParamInfo<MachinePath>& run) {
                             return "Machine" + std::to_string(run.param.Machine) + "_" +
                                    std::string(featurepaths::NameOf(run.param.Which));
                         });

}  // namespace
