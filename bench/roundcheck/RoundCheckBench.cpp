// Complete spin presentations a second on one core of the round check (the aim is at least 100): machine 1 entered
// through the machine screen and played by lumora's player at full speed against the in-process local server from
// a fixed seed, stepped at 45 frames per second on the virtual clock, a won series playing its own spins, each spin
// shown captured and held to its round record (RoundCheckRun, the check's own fixture). A difference stops the run
// with an error.
//
// "Per core" is read two ways, both over the played spins alone (entering and leaving the machine left out):
// presentations_per_second is spins shown per second of wall time with one machine played, whose client runs on
// one thread (the server and the network threads beside it take little), and presentations_per_cpu_second is spins
// shown per second of the CPU time of the whole process (client, network threads and server together), what one
// core gives when N machines are checked on N cores.
//
// ResidentPerSpin plays machine 59 (ZavOzAvidova, the grids' machine) for 500 spins and then for kSpinsMeasured more,
// and reports the process's resident memory those took a spin (resident_kb_per_spin; the aim is under 2, so that
// the long round check's 100,000 spins a machine and seed stay well under 1 GB a process). The server's record of
// every round played, in its memory store, is the most of what is left.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "tests/slots/RoundCheckTestSupport.h"

namespace {

constexpr int kRounds = 500;

// The check's fixture outside a test run.
class CheckRun : public slottest::RoundCheckRun {
public:
    void TestBody() override {}
    using RoundCheckRun::afterShown;
    using RoundCheckRun::Close;
    using RoundCheckRun::Open;
    using RoundCheckRun::PlayAndCheck;
    using RoundCheckRun::SetUp;
    using RoundCheckRun::shown;
    using RoundCheckRun::TearDown;
};

void SpinPresentations(benchmark::State& run) {
    const int machine = static_cast<int>(run.range(0));
    std::int64_t presented = 0;
    double wall = 0.0, cpu = 0.0;
    for (auto _ : run) {
        run.PauseTiming();
        CheckRun check;
        check.SetUp();
        if (!check.Open(machine)) {
            run.SkipWithError("the machine did not open");
            break;
        }
        run.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const auto differences = check.PlayAndCheck(machine, kRounds);
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.PauseTiming();
        check.Close();
        check.TearDown();
        run.ResumeTiming();
        if (!differences.empty()) {
            run.SkipWithError(differences.front().c_str());
            break;
        }
        presented += kRounds;
    }
    run.counters["presentations_per_second"] = wall > 0.0 ? static_cast<double>(presented) / wall : 0.0;
    run.counters["presentations_per_cpu_second"] = cpu > 0.0 ? static_cast<double>(presented) / cpu : 0.0;
}

// The process's resident memory, in kilobytes.
double ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

constexpr int kSpinsBefore = 500;
constexpr int kSpinsMeasured = 4000;

void ResidentPerSpin(benchmark::State& run) {
    const int machine = static_cast<int>(run.range(0));
    double perSpin = 0.0;
    for (auto _ : run) {
        CheckRun check;
        check.SetUp();
        if (!check.Open(machine)) {
            run.SkipWithError("the machine did not open");
            break;
        }
        double before = 0.0;
        check.afterShown = [&](SlotMachineController&) {
            if (check.shown == kSpinsBefore) before = ResidentKb();
        };
        const auto differences = check.PlayAndCheck(machine, kSpinsBefore + kSpinsMeasured);
        perSpin = (ResidentKb() - before) / kSpinsMeasured;
        check.Close();
        check.TearDown();
        if (!differences.empty()) {
            run.SkipWithError(differences.front().c_str());
            break;
        }
    }
    run.counters["resident_kb_per_spin"] = perSpin;
}

BENCHMARK(ResidentPerSpin)->Arg(59)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK(SpinPresentations)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
