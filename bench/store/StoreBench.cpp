// The player store's writer on its own, without the network, the TLS and the game around it: spins' changes as the
// server gathers them (each spin's round, its coins and series, the challenges' and statistics' values, one queued
// batch a spin), queued in groups and written by the store's writer thread into a store on disk and on a memory file
// system, with the group commit's syncs running beside it. A group of G batches is queued (waking the writer once)
// and then drained, so the writer makes groups of G (under the spin load it makes groups of about 11 batches on one
// io thread and about 4 on four or eight, where a batch comes from `state` every 15 us or so and the writer takes
// what came while it wrote the last group). writer_us_per_spin is the CPU time of every thread but this one (the
// writer's, and the sync thread's beside it) over the spins: a group's own cost (its transaction, its commit and
// the pages every commit writes again) over its spins, beside what each spin costs.
//
//   store_bench [--benchmark_filter=...]   stores in a new folder under the temporary folder and /dev/shm
//
// Counters: writer_us_per_spin; spins_per_second, over the wall time of the gathering (on this thread, in turn with
// the writing) and the writing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gameserver/store/ChangeQueue.h"
#include "tools/gameserver/store/GroupCommit.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"

namespace {

using gameserver::PlayerStore;

// As many players as the spin load's clients.
constexpr int Players = 64;
// The values a paid spin of machine 1 writes beside its coins and series, at the lengths the spin load's leave them.
const std::string ChallengesValue(323, 'c');
const std::string ProfileValue(91, 'p');

// A round of machine 1 as the server records one: a 5 x 3 window, its stops, two pays and the reply's bytes.
gameserver::RoundRecord SampleRound() {
    gameserver::RoundRecord round;
    round.MachineId = 1;
    round.Bet = 100;
    round.Seed = 0x9e3779b97f4a7c15ULL;
    round.Draws = 5;
    round.Reels = 5;
    round.Rows = 3;
    for (int cell = 0; cell < 15; ++cell) round.Grid.push_back(1 + cell % 9);
    round.Stops = {3, 17, 22, 8, 41};
    round.Pays = {{2, 3, 5, 0, 500}, {4, 3, 10, 7, 1000}};
    round.Multiplier = 100;
    round.Win = 1500;
    round.Reply.assign(120, 0x5a);
    return round;
}

double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec); }
double ProcessCpu() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return Seconds(t);
}
double ThreadCpu() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return Seconds(t);
}

std::filesystem::path FolderUnder(const std::filesystem::path& root) {
    static int made = 0;
    return root / ("lumora-store-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
}

void Writer(benchmark::State& run, const std::filesystem::path& root) {
    const int group = static_cast<int>(run.range(0));
    const auto folder = FolderUnder(root);
    std::filesystem::create_directories(folder);
    double spins = 0.0, others = 0.0;
    {
        gameserver::GroupCommit commits;
        PlayerStore store(folder / "players.db", &commits);
        const auto shared = store.Shared();
        gameserver::RoundStore rounds(*shared);
        std::vector<gameserver::PlayerRecord> accounts;
        for (int i = 0; i < Players; ++i) accounts.push_back(store.Create("device-" + std::to_string(i)).record);
        const gameserver::RoundRecord sample = SampleRound();
        slotmaths::SeriesState series;
        series.Bet = 100;
        auto* writer = store.Writer();
        if (writer == nullptr) {
            run.SkipWithError("the store has no writer");
            return;
        }
        std::size_t next = 0;
        const double processBefore = ProcessCpu(), ownBefore = ThreadCpu();
        for (auto _ : run) {
            {
                // The group's batches wake the writer once, at the end: it writes them as one group.
                gameserver::ChangeQueue::WakeLater together(writer);
                for (int i = 0; i < group; ++i) {
                    auto& player = accounts[next++ % accounts.size()];
                    PlayerStore::Transaction spin(store, PlayerStore::Transaction::Mode::Queued);
                    gameserver::RoundRecord round = sample;
                    round.PlayerId = player.Id;
                    round.BalanceBefore = player.Chips;
                    player.Chips += 1400;
                    round.BalanceAfter = player.Chips;
                    ++series.Bet;
                    if (!rounds.Append(round) || !store.UpdateWithSeries(player, 1, series, round.Id) ||
                        !store.SaveValue(player.Id, "challenges", ChallengesValue) ||
                        !store.SaveValue(player.Id, "profile", ProfileValue) || !spin.Commit()) {
                        run.SkipWithError("a spin was not stored");
                        return;
                    }
                }
            }
            writer->Drain();
            writer->LetGo();
        }
        spins = static_cast<double>(run.iterations()) * group;
        others = ProcessCpu() - processBefore - (ThreadCpu() - ownBefore);
    }
    std::filesystem::remove_all(folder);
    run.counters["spins_per_second"] = benchmark::Counter(spins, benchmark::Counter::kIsRate);
    if (spins > 0) run.counters["writer_us_per_spin"] = 1e6 * others / spins;
    run.SetItemsProcessed(static_cast<std::int64_t>(spins));
}

void OnDisk(benchmark::State& run) { Writer(run, std::filesystem::temp_directory_path()); }
void InMemory(benchmark::State& run) { Writer(run, "/dev/shm"); }

BENCHMARK(OnDisk)->Arg(1)->Arg(4)->Arg(13)->Arg(64)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(InMemory)->Arg(1)->Arg(4)->Arg(13)->Arg(64)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
