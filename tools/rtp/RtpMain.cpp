// lumora-rtp: certifies machines by simulation with the server's own spin (`lumora-rtp --help` lists the options).
// Each machine (every definition among the built-in resources unless files are given) plays paid spins at a bet of
// 100 times its base bet, at bet step B (0 unless given; a machine whose strips follow the bet step plays that
// step's), each with the free spins and re-spins it wins, split over T threads (every core unless given), and
// prints its return to player with the 99 % confidence interval, the hit frequency, the shares of base, free-spin
// and feature pays and of jackpots, the standard deviation of one paid spin's return in bets, and the speed. The
// same seed and thread count give the same figures.
//
// By default each machine plays N paid spins (ten million unless given), every trial sampled as it comes. With
// --precision P it plays until the 99 % interval is +-P % or narrower (N, when given, the most it plays), each
// trial reckoned the way that gets there fastest for the machine (ReturnToPlayer::CertifyTo), and says how: the
// paid spins, the method, the interval and the seconds a whole run to that width takes on 8 cores; the exit code
// is 3 when a machine did not get there.
//
// With --pools, every machine with pools of its own plays at each bet step of the rooms (bet and step as the
// server serves them) against its pools as the server keeps them (slotmaths::GrowingPools: growing by the
// machine's share of each paid bet, paid as shown, started again from their bases), and is certified at a step
// when the 99 % interval lies inside its band (MachineEntry::Band); the exit code is 3 when a step is not.
//
// Long runs show their progress on the standard error, about once a second, when it is a terminal or with
// --progress. Exit codes: 0 done, 1 a definition or a run failed, 2 a usage error (a file named that cannot be
// read among them), 3 not certified.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/engine/resources/Resources.h"
#include "tools/cli/ToolCommandLine.h"
#include "tools/cli/ToolFiles.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"

namespace {

enum Exit { Done = 0, Failed = 1, BadUsage = toolcli::UsageExit, NotCertified = 3 };

struct Options {
    std::int64_t spins = 10'000'000;
    bool spinsGiven = false;
    std::uint64_t seed = 1;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::int32_t betIndex = 0;
    bool pools = false;
    // Percent; 0 plays a fixed number of spins.
    double precision = 0.0;
    bool progress = false;
    std::vector<std::string> files;
};

// Reads the command line into `out`; the exit code when the program ends there (help, version, a usage error).
std::optional<int> Parse(int argc, char** argv, Options& out) {
    CLI::App app("Certifies slot machines' return to player by simulation with the server's own spin.", "lumora-rtp");
    toolcli::AddVersion(app);
    app.add_option("--spins", out.spins, "paid spins per machine (10,000,000; with --precision the most)")
        ->check(toolcli::WholeNumber<std::int64_t>(1, 1'000'000'000'000, "takes a whole number of spins from 1"));
    app.add_option("--seed", out.seed, "the random seed (1)")
        ->check(toolcli::WholeNumber<std::uint64_t>(0, ~0ull, "takes a whole number from 0"));
    app.add_option("--threads", out.threads, "worker threads (every core)")
        ->check(toolcli::WholeNumber<unsigned>(1, 1024, "takes a whole number from 1 to 1024"));
    app.add_option("--bet-index", out.betIndex, "the bet step every paid spin names (0)")
        ->check(toolcli::WholeNumber<std::int32_t>(0, 1000, "takes a whole number from 0 to 1000"));
    app.add_flag("--pools", out.pools, "plays every machine with pools at each room bet against growing pools");
    app.add_option("--precision", out.precision,
                   "plays each machine until the 99 % interval is +- this many percent (0.05) or narrower")
        ->check(toolcli::Check(
            [](const std::string& v) {
                double value = 0.0;
                const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
                return !v.empty() && ec == std::errc() && end == v.data() + v.size() && value > 0.0 && value <= 100.0;
            },
            "takes a percentage above 0, at most 100"));
    app.add_flag("--progress", out.progress, "shows the progress on the standard error even when it is not a terminal");
    app.add_option("definitions", out.files, "machine definition files (every built-in machine unless given)");
    if (const auto exit = toolcli::Parse(app, argc, argv)) return exit;
    out.spinsGiven = app.count("--spins") > 0;
    if (out.pools && out.precision > 0.0) return toolcli::Refuse(app, "--precision goes without --pools");
    return std::nullopt;
}

// A count with thousands separated, as the progress line writes it.
std::string Grouped(std::int64_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// The progress line on the standard error: rewritten in place on a terminal, one line a report elsewhere.
class ProgressLine {
public:
    explicit ProgressLine(bool shown) : shown_(shown), terminal_(isatty(STDERR_FILENO) == 1) {}
    bool Shown() const { return shown_; }
    void Show(const std::string& text) {
        if (!shown_) return;
        if (terminal_) {
            std::fprintf(stderr, "\r\033[Klumora-rtp: %s", text.c_str());
        } else {
            std::fprintf(stderr, "lumora-rtp: %s\n", text.c_str());
        }
        std::fflush(stderr);
        written_ = true;
    }
    // Clears a line written in place before the results are printed.
    void Clear() {
        if (shown_ && terminal_ && written_) std::fprintf(stderr, "\r\033[K");
        written_ = false;
    }

private:
    bool shown_;
    bool terminal_;
    bool written_ = false;
};

using Reported = std::function<void(std::int64_t played)>;

std::string Label(const slotmaths::MachineDefinition& d) {
    return "machine " + std::to_string(d.Version) + " " + d.Name;
}

int Pools(const Options& o, const std::vector<std::shared_ptr<const slotmaths::SlotMachine>>& machines,
          ProgressLine& line) {
    std::printf("%u threads, seed %llu, growing pools at every bet step\n", o.threads,
                static_cast<unsigned long long>(o.seed));
    std::printf("%-8s %-16s %7s %9s %9s %9s %9s %9s  %s\n", "machine", "name", "bet", "spins", "rtp %", "99 % +-",
                "jackpot%", "share %", "certified");
    bool all = true;
    for (const auto& machine : machines) {
        const auto& d = machine->Definition();
        if (!machine->Rules() || machine->Rules()->JackpotTiers() <= 0) continue;
        const auto* entry = slotmaths::MachineEntry::Find(d.Version);
        const slotmaths::RtpBand band = entry ? entry->Band : slotmaths::RtpBand{};
        const std::int64_t played = o.spinsGiven ? o.spins : band.Spins;
        const double share =
            static_cast<double>(slotmaths::MachineEntry::PoolShare(d.Version) * machine->Rules()->JackpotTiers()) /
            100.0;
        const auto& steps = slotmaths::ChipJackpots::RoomBets;
        for (std::size_t step = 0; step < steps.size(); ++step) {
            const auto report = [&](std::int64_t spins) {
                line.Show(Label(d) + " at bet " + std::to_string(steps[step]) + ": " + Grouped(spins) + " of " +
                          Grouped(played) + " spins");
            };
            const auto f = slotmaths::ReturnToPlayer::Certify(*machine, steps[step], played, o.seed, o.threads,
                                                              static_cast<std::int32_t>(step), true, {},
                                                              line.Shown() ? Reported(report) : Reported());
            line.Clear();
            const bool in = f.Rtp() - f.HalfWidth99() > band.Low && f.Rtp() + f.HalfWidth99() < band.High;
            all = all && in;
            std::printf("%-8d %-16s %7lld %9lld %9.3f %9.3f %9.1f %9.2f  %s\n", d.Version, d.Name.substr(0, 16).c_str(),
                        static_cast<long long>(steps[step]), static_cast<long long>(played), f.Rtp() * 100.0,
                        f.HalfWidth99() * 100.0, f.Share(f.JackpotReturned) * 100.0, share, in ? "yes" : "NO");
            std::fflush(stdout);
        }
    }
    std::printf(
        "jackpot: the part of all pays that jackpots make; share: of every paid bet, the pools' "
        "growth; certified: the 99 %% interval inside the machine's band\n");
    return all ? Done : NotCertified;
}

// The seconds a whole certification to `precision` percent takes on kPredictedCores cores, each as fast as the
// CPU seconds this run took for its paid spins (the trial run's included) and at the spread it saw: what a run
// capped with --spins tells of an uncapped one.
constexpr unsigned kPredictedCores = 8;
std::string Predicted(const slotmaths::ReturnToPlayer& f, const slotmaths::ReturnToPlayer::Certified& c, double cpu,
                      double precision) {
    const auto paid = static_cast<double>(f.Spins + c.TrialSpins);
    if (paid <= 0.0 || cpu <= 0.0) return "no time predicted";
    const double needed = static_cast<double>(f.SpinsFor(precision / 100.0)) + static_cast<double>(c.TrialSpins);
    char text[96];
    std::snprintf(text, sizeof text, "%.0f s on %u cores predicted", cpu / paid * std::max(needed, paid) /
                  kPredictedCores, kPredictedCores);
    return text;
}

void PrintHeader() {
    std::printf("%-8s %-16s %9s %9s %9s %9s %7s %7s %8s %8s %8s %7s %12s\n", "machine", "name", "rtp %", "99 % +-",
                "hit %", "series", "base %", "free %", "feature%", "jackpot%", "sd", "seconds", "spins/cpu-s");
}

void PrintRow(const slotmaths::MachineDefinition& d, const slotmaths::ReturnToPlayer& f, double seconds, double cpu) {
    const double played = static_cast<double>(f.Spins + f.SeriesSpins);
    std::printf("%-8d %-16s %9.3f %9.3f %9.2f %9.1f %7.1f %7.1f %8.1f %8.1f %8.2f %7.1f %12.0f\n", d.Version,
                d.Name.substr(0, 16).c_str(), f.Rtp() * 100.0, f.HalfWidth99() * 100.0, f.HitFrequency() * 100.0,
                f.Triggers > 0 ? static_cast<double>(f.Spins) / static_cast<double>(f.Triggers) : 0.0,
                f.Share(f.BaseReturned) * 100.0, f.Share(f.FreeReturned) * 100.0, f.Share(f.FeatureReturned) * 100.0,
                f.Share(f.JackpotReturned) * 100.0, f.StandardDeviation(), seconds, cpu > 0.0 ? played / cpu : 0.0);
    std::fflush(stdout);
}

int Plain(const Options& o, const std::vector<std::shared_ptr<const slotmaths::SlotMachine>>& machines,
          ProgressLine& line) {
    const bool toPrecision = o.precision > 0.0;
    if (toPrecision) {
        std::printf("%u threads, seed %llu, each machine played until its 99 %% interval is +-%g %%%s\n", o.threads,
                    static_cast<unsigned long long>(o.seed), o.precision,
                    o.spinsGiven ? (" or " + Grouped(o.spins) + " paid spins").c_str() : "");
    } else {
        std::printf("%u threads, seed %llu, %lld paid spins per machine\n", o.threads,
                    static_cast<unsigned long long>(o.seed), static_cast<long long>(o.spins));
    }
    PrintHeader();
    bool all = true;
    std::vector<std::string> hows;
    for (const auto& machine : machines) {
        const auto& d = machine->Definition();
        const std::int64_t bet = 100LL * d.BaseBet;
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        slotmaths::ReturnToPlayer f;
        if (toPrecision) {
            slotmaths::ReturnToPlayer::Goal goal;
            goal.HalfWidth = o.precision / 100.0;
            if (o.spinsGiven) goal.MaxSpins = o.spins;
            if (line.Shown()) {
                goal.Report = [&](const slotmaths::ReturnToPlayer::Progress& p) {
                    std::string text = Label(d) + ": " + Grouped(p.Spins) + " of " + Grouped(p.Planned) + " spins";
                    if (p.HalfWidth > 0.0) {
                        char width[32];
                        std::snprintf(width, sizeof width, ", +-%.3f %%", p.HalfWidth * 100.0);
                        text += width;
                    }
                    line.Show(text);
                };
            }
            const auto c = slotmaths::ReturnToPlayer::CertifyTo(*machine, bet, o.seed, o.threads, o.betIndex, goal);
            f = c.Figures;
            const double cpuSoFar = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            all = all && c.Reached;
            char interval[160];
            std::snprintf(interval, sizeof interval, "%.3f %% +-%.3f %% at 99 %%", f.Rtp() * 100.0,
                          f.HalfWidth99() * 100.0);
            hows.push_back(std::to_string(d.Version) + " " + d.Name + ": " + interval +
                           (c.Reached ? "" : " (NOT reached)") + " over " + Grouped(f.Spins) + " paid spins (" +
                           Grouped(f.Spins + f.SeriesSpins) + " played) after a trial of " + Grouped(c.TrialSpins) +
                           "; " + f.How(c.Used) + "; " + Predicted(f, c, cpuSoFar, o.precision));
        } else {
            const auto report = [&](std::int64_t spins) {
                line.Show(Label(d) + ": " + Grouped(spins) + " of " + Grouped(o.spins) + " spins");
            };
            f = slotmaths::ReturnToPlayer::Certify(*machine, bet, o.spins, o.seed, o.threads, o.betIndex, false, {},
                                                   line.Shown() ? Reported(report) : Reported());
        }
        line.Clear();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        PrintRow(d, f, seconds, cpu);
    }
    std::printf(
        "series: one paid spin in that many starts free spins or re-spins; feature: re-spins and gift pays; "
        "jackpot: the part of all pays that jackpots make (their pools at their bases); sd: of one paid spin's "
        "return%s, in bets; spins/cpu-s: spins played, series included, per second of one core's time\n",
        toPrecision ? " as reckoned" : "");
    if (toPrecision) {
        std::printf("how each machine was certified:\n");
        for (const auto& how : hows) std::printf("  %s\n", how.c_str());
    }
    return all ? Done : NotCertified;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const auto exit = Parse(argc, argv, o)) return *exit;
    ProgressLine line(o.progress || isatty(STDERR_FILENO) == 1);
    try {
        std::vector<std::shared_ptr<const slotmaths::SlotMachine>> machines;
        for (const auto& file : o.files) {
            if (const auto why = toolcli::UnreadableFile(file)) {
                std::fprintf(stderr, "lumora-rtp: %s\n", why->c_str());
                return BadUsage;
            }
            try {
                machines.push_back(slotmaths::MachineFiles::LoadFile(file));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "lumora-rtp: %s: %s\n", file.c_str(), e.what());
                return Failed;
            }
        }
        if (o.files.empty()) {
            auto loaded = slotmaths::MachineFiles::Load(std::string(engine::Resources::assetsRoot()) + "/SlotMachines");
            for (const auto& skipped : loaded.Skipped) std::fprintf(stderr, "lumora-rtp: %s\n", skipped.c_str());
            machines = std::move(loaded.Machines);
        }
        if (machines.empty()) {
            std::fprintf(stderr, "lumora-rtp: no machine definitions\n");
            return Failed;
        }
        return o.pools ? Pools(o, machines, line) : Plain(o, machines, line);
    } catch (const std::exception& e) {
        line.Clear();
        std::fprintf(stderr, "lumora-rtp: %s\n", e.what());
        return Failed;
    }
}
