// Complete spin presentations a second on one core of the round check (the aim is at least 100): machine 1 entered
// through the machine screen and played by lumora's player at full speed against the in-process local server from
// a fixed seed, stepped at 45 frames per second on the virtual clock, a won series playing its own spins, each spin
// shown captured and held to its round record (RoundCheckRun, the check's own fixture). A difference stops the run
// with an error.

#include <benchmark/benchmark.h>

#include "tests/slots/RoundCheckTestSupport.h"

namespace {

constexpr int kRounds = 500;

// The check's fixture outside a test run.
class CheckRun : public slottest::RoundCheckRun {
public:
    void TestBody() override {}
    using RoundCheckRun::Close;
    using RoundCheckRun::Open;
    using RoundCheckRun::PlayAndCheck;
    using RoundCheckRun::SetUp;
    using RoundCheckRun::TearDown;
};

void SpinPresentations(benchmark::State& run) {
    const int machine = static_cast<int>(run.range(0));
    std::int64_t presented = 0;
    for (auto _ : run) {
        run.PauseTiming();
        CheckRun check;
        check.SetUp();
        if (!check.Open(machine)) {
            run.SkipWithError("the machine did not open");
            break;
        }
        run.ResumeTiming();
        const auto differences = check.PlayAndCheck(machine, kRounds);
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
    run.counters["presentations_per_second"] =
        benchmark::Counter(static_cast<double>(presented), benchmark::Counter::kIsRate);
}

BENCHMARK(SpinPresentations)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
