// lumora-rtp [--spins N] [--seed S] [--threads T] [--bet-index B] [--pools] [DEFINITION.xml ...]: certifies machines by
// simulation with the server's own spin. Each machine (every definition among the built-in resources unless files
// are given) plays N paid spins (ten million unless given) at a bet of 100 times its base bet, at bet step B (0
// unless given; a machine whose strips follow the bet step plays that step's), each with the free spins and re-spins
// it wins, split over T threads (every core unless given), and prints its return to player with the 99 %
// confidence interval, the hit frequency, the shares of base, free-spin and feature pays and of jackpots, the
// standard deviation of one paid spin's return in bets, and the speed. The same seed and thread count give the same
// figures.
//
// With --pools, every machine with pools of its own plays at each bet step of the rooms (bet and step as the
// server serves them) against its pools as the server keeps them (slotmaths::GrowingPools: growing by the
// machine's share of each paid bet, paid as shown, started again from their bases), and is certified at a step
// when the 99 % interval lies inside its band (MachineEntry::Band); the exit code is 3 when a step is not.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/resources/Resources.h"
#include "tools/gameserver/maths/MachineEntry.h"
#include "tools/gameserver/maths/MachineFiles.h"
#include "tools/gameserver/maths/MachineRules.h"
#include "tools/gameserver/maths/ReturnToPlayer.h"

namespace {

std::int64_t Whole(const std::string& text, const std::string& what) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::runtime_error(what + " needs a whole number, not \"" + text + "\"");
    }
    return value;
}

void Usage() {
    std::cerr << "usage: lumora-rtp [--spins N] [--seed S] [--threads T] [--bet-index B] [--pools] "
                 "[DEFINITION.xml ...]\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::int64_t spins = 10'000'000;
    std::uint64_t seed = 1;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::int32_t betIndex = 0;
    bool pools = false;
    bool spinsGiven = false;
    std::vector<std::string> files;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--spins") {
                spins = Whole(value(), arg);
                spinsGiven = true;
            } else if (arg == "--seed") {
                seed = static_cast<std::uint64_t>(Whole(value(), arg));
            } else if (arg == "--threads") {
                threads =
                    static_cast<unsigned>(std::max<std::int64_t>(1, std::min<std::int64_t>(Whole(value(), arg), 1024)));
            } else if (arg == "--bet-index") {
                betIndex = static_cast<std::int32_t>(std::min<std::int64_t>(Whole(value(), arg), 1000));
            } else if (arg == "--pools") {
                pools = true;
            } else if (arg == "--help" || arg == "-h") {
                Usage();
                return 0;
            } else if (!arg.empty() && arg[0] == '-') {
                Usage();
                return 2;
            } else {
                files.push_back(arg);
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "lumora-rtp: " << e.what() << "\n";
        return 2;
    }
    try {
        std::vector<std::shared_ptr<const slotmaths::SlotMachine>> machines;
        for (const auto& file : files) machines.push_back(slotmaths::MachineFiles::LoadFile(file));
        if (files.empty()) {
            auto loaded = slotmaths::MachineFiles::Load(std::string(engine::Resources::assetsRoot()) + "/SlotMachines");
            for (const auto& skipped : loaded.Skipped) std::cerr << "lumora-rtp: " << skipped << "\n";
            machines = std::move(loaded.Machines);
        }
        if (machines.empty()) throw std::runtime_error("no machine definitions");
        if (pools) {
            std::printf("%u threads, seed %llu, growing pools at every bet step\n", threads,
                        static_cast<unsigned long long>(seed));
            std::printf("%-8s %-16s %7s %9s %9s %9s %9s %9s  %s\n", "machine", "name", "bet", "spins", "rtp %",
                        "99 % +-", "jackpot%", "share %", "certified");
            bool all = true;
            for (const auto& machine : machines) {
                const auto& d = machine->Definition();
                if (!machine->Rules() || machine->Rules()->JackpotTiers() <= 0) continue;
                const auto* entry = slotmaths::MachineEntry::Find(d.Version);
                const slotmaths::RtpBand band = entry ? entry->Band : slotmaths::RtpBand{};
                const std::int64_t played = spinsGiven ? spins : band.Spins;
                const double share = static_cast<double>(slotmaths::MachineEntry::PoolShare(d.Version) *
                                                         machine->Rules()->JackpotTiers()) /
                                     100.0;
                const auto& steps = slotmaths::ChipJackpots::RoomBets;
                for (std::size_t step = 0; step < steps.size(); ++step) {
                    const auto f = slotmaths::ReturnToPlayer::Certify(*machine, steps[step], played, seed, threads,
                                                                      static_cast<std::int32_t>(step), true);
                    const bool in = f.Rtp() - f.HalfWidth99() > band.Low && f.Rtp() + f.HalfWidth99() < band.High;
                    all = all && in;
                    std::printf("%-8d %-16s %7lld %9lld %9.3f %9.3f %9.1f %9.2f  %s\n", d.Version,
                                d.Name.substr(0, 16).c_str(), static_cast<long long>(steps[step]),
                                static_cast<long long>(played), f.Rtp() * 100.0, f.HalfWidth99() * 100.0,
                                f.Share(f.JackpotReturned) * 100.0, share, in ? "yes" : "NO");
                }
            }
            std::printf(
                "jackpot: the part of all pays that jackpots make; share: of every paid bet, the pools' "
                "growth; certified: the 99 %% interval inside the machine's band\n");
            return all ? 0 : 3;
        }
        std::printf("%u threads, seed %llu, %lld paid spins per machine\n", threads,
                    static_cast<unsigned long long>(seed), static_cast<long long>(spins));
        std::printf("%-8s %-16s %9s %9s %9s %9s %7s %7s %8s %8s %8s %7s %12s\n", "machine", "name", "rtp %", "99 % +-",
                    "hit %", "series", "base %", "free %", "feature%", "jackpot%", "sd", "seconds", "spins/cpu-s");
        for (const auto& machine : machines) {
            const auto& d = machine->Definition();
            const std::int64_t bet = 100LL * d.BaseBet;
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            const auto f = slotmaths::ReturnToPlayer::Certify(*machine, bet, spins, seed, threads, betIndex);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            const double played = static_cast<double>(f.Spins + f.SeriesSpins);
            std::printf(
                "%-8d %-16s %9.3f %9.3f %9.2f %9.1f %7.1f %7.1f %8.1f %8.1f %8.2f %7.1f %12.0f\n", d.Version,
                d.Name.substr(0, 16).c_str(), f.Rtp() * 100.0, f.HalfWidth99() * 100.0, f.HitFrequency() * 100.0,
                f.Triggers > 0 ? static_cast<double>(f.Spins) / static_cast<double>(f.Triggers) : 0.0,
                f.Share(f.BaseReturned) * 100.0, f.Share(f.FreeReturned) * 100.0, f.Share(f.FeatureReturned) * 100.0,
                f.Share(f.JackpotReturned) * 100.0, f.StandardDeviation(), seconds, cpu > 0.0 ? played / cpu : 0.0);
        }
        std::printf(
            "series: one paid spin in that many starts free spins or re-spins; feature: re-spins and gift pays; "
            "jackpot: the part of all pays that jackpots make (their pools at their bases); sd: of one paid spin's "
            "return, in bets; spins/cpu-s: spins played, series included, per second of one core's time\n");
    } catch (const std::exception& e) {
        std::cerr << "lumora-rtp: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
