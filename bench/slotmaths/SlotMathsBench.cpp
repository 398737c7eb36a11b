// Spins per second of the server's slot maths on one thread (the aim is above a million): one paid spin drawn,
// evaluated and its series moved on, on machine 1 (five reels of three rows, 25 lines) and on a 243-ways machine
// made from machine 1's definition with its pays turned to ways; and on a window of more than 64 cells (nine reels
// of eight rows, 16 lines), whose cell sets take two words. Free spins are played as they come, so the figure is
// the mix a server sees.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/gameserver/maths/GridShapes.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

std::string MachineOne() {
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/assets/SlotMachines/SlotMachine_1_SlotData.xml");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Spins(benchmark::State& run, const std::string& definition) {
    const slotmaths::SlotMachine machine(slotmaths::MachineDefinition::Parse(definition));
    slotmaths::SpinRandom random(7);
    slotmaths::SeriesState state;
    slotmaths::SpinOutcome outcome;
    std::int64_t won = 0;
    for (auto _ : run) {
        machine.Play(state, 2500, random, outcome);
        won += outcome.Win;
    }
    benchmark::DoNotOptimize(won);
    run.counters["spins_per_second"] =
        benchmark::Counter(static_cast<double>(run.iterations()), benchmark::Counter::kIsRate);
}

void LinesMachine(benchmark::State& run) { Spins(run, MachineOne()); }

void WaysMachine(benchmark::State& run) {
    std::string text = MachineOne();
    text.replace(text.find("AllLine=\"false\""), 15, "AllLine=\"true\"");
    Spins(run, text);
}

void WideLinesMachine(benchmark::State& run) { Spins(run, gridshapes::Definition(9, 8)); }

BENCHMARK(LinesMachine);
BENCHMARK(WaysMachine);
BENCHMARK(WideLinesMachine);

}  // namespace
