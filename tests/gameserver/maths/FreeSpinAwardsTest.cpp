// Every shipped machine whose spins win free spins, played by the server's maths: free spins won while others are
// still due add to them, in each place a series can hold them: inside the free spins, in a re-spin series while
// free spins wait for its end (none done yet), and in a re-spin series inside the free spins. A machine that queues
// a trigger during its free spins (MachineRules::QueuesRetriggers) queues one more feature instead and leaves the
// spins left as they were.
//
// Each place is reached by play: base spins until the series is there (free spins, or re-spins to which the free
// spins waiting are then added), then spins from that state, each on a seed of its own, until one wins free spins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using slotmaths::SeriesState;
using slotmaths::SlotMachine;
using slotmaths::SpinOutcome;
using slotmaths::SpinRandom;

// Spins that look for a place, and spins from it that look for an award.
constexpr int ReachSpins = 20'000;
constexpr int AwardTries = 4'000;
constexpr std::int32_t Waiting = 7;

enum class Place { InFree, ReSpinsBeforeFree, ReSpinsInsideFree };

const char* NameOf(Place place) {
    switch (place) {
        case Place::InFree: return "inside free spins";
        case Place::ReSpinsBeforeFree: return "in re-spins while free spins wait";
        case Place::ReSpinsInsideFree: return "in re-spins inside free spins";
    }
    return "";
}

std::int64_t BetOf(const SlotMachine& machine) { return 100 * std::max<std::int64_t>(machine.Definition().BetUnit(), 1); }

// Base spins of a fresh player until the series after one is at `place`: free spins under way (none left to
// re-spin), or a re-spin series that the free spins waiting (Waiting of them, `done` done) are then put into.
std::optional<SeriesState> Reach(const SlotMachine& machine, Place place) {
    SpinRandom random(11);
    SeriesState state;
    SpinOutcome out;
    for (int spin = 0; spin < ReachSpins; ++spin) {
        machine.Play(state, BetOf(machine), random, out);
        if (state.QueuedFeatures > 0 || state.FeatureWaits()) {
            state = SeriesState{};
        } else if (place == Place::InFree) {
            if (state.FreeLeft > 1 && state.ReSpinLeft == 0 && state.FreeDone == 0) return state;
        } else if (state.ReSpinLeft > 0 && state.FreeLeft == 0) {
            state.FreeLeft = Waiting;
            state.FeatureMode = SlotMachine::FreeSpinMode;
            state.FreeDone = place == Place::ReSpinsInsideFree ? 3 : 0;
            return state;
        }
    }
    return std::nullopt;
}

struct Award {
    SeriesState Before, After;
    int Won = 0;
    SpinOutcome::Kind Played = SpinOutcome::Kind::Base;
};

// A spin from `from` that wins free spins, each try on a seed of its own.
std::optional<Award> AwardFrom(const SlotMachine& machine, const SeriesState& from) {
    SpinOutcome out;
    for (int seed = 1; seed <= AwardTries; ++seed) {
        SpinRandom random(static_cast<std::uint64_t>(seed) * 7919u);
        SeriesState state = from;
        machine.Play(state, BetOf(machine), random, out);
        if (out.Pays.FreeSpins > 0) return Award{from, state, out.Pays.FreeSpins, out.Played};
    }
    return std::nullopt;
}

TEST(FreeSpinAwardsTest, FreeSpinsWonWhileOthersAreDueAddToThemOnEveryMachine) {
    auto machines = gameservertest::Started(1);
    const auto loaded = machines->LoadDefinitions(gameservertest::Definitions());
    ASSERT_FALSE(loaded.empty());
    for (const Place place : {Place::InFree, Place::ReSpinsBeforeFree, Place::ReSpinsInsideFree}) {
        std::string covered;
        for (const auto& machine : loaded) {
            const int code = machine->Definition().Version;
            const auto from = Reach(*machine, place);
            if (!from) continue;
            const auto award = AwardFrom(*machine, *from);
            if (!award) continue;
            covered += " " + std::to_string(code);
            const bool freeSpin = award->Played == SpinOutcome::Kind::Free;
            const std::int32_t left = award->Before.FreeLeft - (freeSpin ? 1 : 0);
            const bool queues = machine->Rules() != nullptr && machine->Rules()->QueuesRetriggers() && freeSpin;
            if (queues) {
                EXPECT_EQ(award->After.QueuedFeatures, award->Before.QueuedFeatures + 1)
                    << "machine " << code << " " << NameOf(place);
                EXPECT_EQ(award->After.FreeLeft, left) << "machine " << code << " " << NameOf(place);
            } else {
                EXPECT_EQ(award->After.FreeLeft, left + award->Won)
                    << "machine " << code << " " << NameOf(place) << ": " << award->Before.FreeLeft
                    << " left, " << award->Won << " won";
            }
        }
        EXPECT_FALSE(covered.empty()) << "no machine won free spins " << NameOf(place);
        std::cout << "[ awards   ] " << NameOf(place) << ":" << covered << "\n";
    }
}

}  // namespace
