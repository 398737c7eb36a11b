// Complete spin presentations a second on one core of the round check (the aim is at least 100): machine 1 played
// through the real client against the in-process local server from a fixed seed, stepped at 45 frames per second
// on the virtual clock, each spin pressed (a won series plays its own), stopped as soon as its result is in, captured
// after the stop and held to its round record. The test fixture of the check drives it; a difference stops the run with
// an error.

#include <benchmark/benchmark.h>

#include "tests/slots/MachineServerTestSupport.h"
#include "tools/roundcheck/PresentedSpinCapture.h"
#include "tools/roundcheck/RoundComparison.h"

namespace {

// The check's fixture outside a test run: set up once, then spin by spin.
class CheckRun : public slottest::MachineServerTest {
public:
    void TestBody() override {}
    void Open() {
        SetUp();
        game->Game().MachineSide().Seed(20261227);
        GuestLogin();
        Listen({"Svr_ChipsUpdate"});
        Enter(1, 100, 25);
    }
    void Close() {
        Leave();
        TearDown();
    }
    // One spin presented and held to its round; the difference, or "".
    std::string SpinAndCheck() {
        const auto played = NextSpin();
        if (seriesEndShown && lastRound_.Id > 0) {
            const auto end = RoundComparison::CompareSeriesEnd(*seriesEndShown, lastRound_);
            if (!end.empty()) return end;
        }
        if (!played) return "the spin did not complete";
        const auto rounds = server->Rounds().Rounds(PlayerId(), 1, lastRound_.Id, 1);
        if (rounds.empty()) return "no round on record";
        lastRound_ = rounds.front();
        return RoundComparison::Compare(PresentedSpinCapture::Capture(*machine, Shown()), rounds.front());
    }

private:
    gameserver::RoundRecord lastRound_;
};

void SpinPresentations(benchmark::State& run) {
    CheckRun check;
    check.Open();
    for (auto _ : run) {
        const auto difference = check.SpinAndCheck();
        if (!difference.empty()) {
            run.SkipWithError(difference.c_str());
            break;
        }
    }
    check.Close();
    run.counters["presentations_per_second"] =
        benchmark::Counter(static_cast<double>(run.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(SpinPresentations)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
