// Spins per second and core of the return-to-player certification of machine 1 (five reels of three rows, 25
// lines, free spins), on one worker and on eight. The aim is at least three million spins (paid and series) a
// second per core, so that eight cores certify a machine to +-0.1 % at 99 % confidence within 60 s even at a
// standard deviation of 15 bets (some 1.5e9 paid spins). The counters also give the seconds that certification
// takes on eight cores at the measured speed and this machine's own standard deviation.
//
// spins_per_second_per_core is spins played over wall seconds times workers (what the cores give when each runs
// one worker undisturbed); spins_per_cpu_second is spins played over the CPU time of the workers (the same on an
// idle machine, and the fairer reading on a busy one).
//
// CertifyToWidth plays the widely spread feature machines the way lumora-rtp --precision does (a trial run that
// chooses the method, then the run), capped at a few million paid spins, and gives the seconds that certifying
// each to +-0.05 % at 99 % takes on eight cores at the spread and the CPU speed it measured.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"

namespace {

void Certify(benchmark::State& run) {
    const auto machine = slotmaths::MachineFiles::LoadFile(std::filesystem::path(LUMORA_SOURCE_DIR) / "assets" /
                                                           "SlotMachines" / slotmaths::MachineFiles::FileName(1));
    const auto threads = static_cast<unsigned>(run.range(0));
    constexpr std::int64_t kSpins = 4'000'000;
    double played = 0.0, seconds = 0.0, cpu = 0.0;
    slotmaths::ReturnToPlayer last;
    std::uint64_t seed = 1;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        last = slotmaths::ReturnToPlayer::Certify(*machine, 2500, kSpins, seed++, threads);
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += static_cast<double>(last.Spins + last.SeriesSpins);
    }
    const double perCore = played / seconds / threads;
    run.counters["spins_per_second_per_core"] = perCore;
    run.counters["spins_per_cpu_second"] = cpu > 0.0 ? played / cpu : 0.0;
    // Paid spins needed for +-0.1 % at 99 %, and the seconds they take on eight such cores.
    const double spread = last.StandardDeviation();
    const double needed = std::pow(slotmaths::ReturnToPlayer::Z99 * spread / 0.001, 2.0);
    const double perPaid = static_cast<double>(last.Spins + last.SeriesSpins) / static_cast<double>(last.Spins);
    run.counters["sd_bets"] = spread;
    run.counters["certify_seconds_on_8"] = needed * perPaid / (perCore * 8.0);
    run.counters["certify_seconds_on_8_at_sd_15"] =
        std::pow(slotmaths::ReturnToPlayer::Z99 * 15.0 / 0.001, 2.0) * perPaid / (perCore * 8.0);
}

BENCHMARK(Certify)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void CertifyToWidth(benchmark::State& run) {
    const auto code = static_cast<int>(run.range(0));
    const auto machine = slotmaths::MachineFiles::LoadFile(std::filesystem::path(LUMORA_SOURCE_DIR) / "assets" /
                                                           "SlotMachines" / slotmaths::MachineFiles::FileName(code));
    constexpr unsigned kThreads = 8;
    constexpr double kWidth = 0.0005;
    slotmaths::ReturnToPlayer::Goal goal;
    goal.HalfWidth = kWidth;
    goal.MaxSpins = 4'000'000;
    double cpu = 0.0, played = 0.0;
    slotmaths::ReturnToPlayer last;
    for (auto _ : run) {
        const std::clock_t cpuStart = std::clock();
        const auto certified = slotmaths::ReturnToPlayer::CertifyTo(*machine, 100 * machine->Definition().BaseBet, 1,
                                                                    kThreads, 0, goal);
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        last = certified.Figures;
        // The trial run's paid spins count as paid spins with series as long as the run's.
        const double perPaid = static_cast<double>(last.Spins + last.SeriesSpins) / static_cast<double>(last.Spins);
        played += static_cast<double>(last.Spins + certified.TrialSpins) * perPaid;
    }
    const double perCpu = cpu > 0.0 ? played / cpu : 0.0;
    const double perPaid = static_cast<double>(last.Spins + last.SeriesSpins) / static_cast<double>(last.Spins);
    run.counters["sd_bets"] = last.StandardDeviation();
    run.counters["spins_per_cpu_second"] = perCpu;
    run.counters["certify_seconds_on_8"] =
        perCpu > 0.0 ? static_cast<double>(last.SpinsFor(kWidth)) * perPaid / (perCpu * kThreads) : 0.0;
}

// vazoduzova, Vevarivodaviz, Ravivezo, ReziVizura, Ridazizu, RudareduZarero, Duzezare, Davizivu.
BENCHMARK(CertifyToWidth)
    ->Arg(30)
    ->Arg(73)
    ->Arg(80)
    ->Arg(66)
    ->Arg(36)
    ->Arg(67)
    ->Arg(46)
    ->Arg(61)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
