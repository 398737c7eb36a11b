// Spins from N concurrent clients, each on one connection kept for the whole run, against an in-process
// lumora-server whose accounts and rounds are kept in database files. Each client logs in as a new guest, joins
// machine 1 and spins, one spin in flight at a time. The same load runs twice side by side: with the stores in a
// folder on disk, and with them on a memory file system, where a sync costs nothing (the ceiling the disk is
// measured against). Both run on each of the io thread counts asked for (ServerOptions::IoThreads), so the table
// shows how the server scales with its cores and where the disk's syncs stop it. Prints spins a second and the
// median, 99th-percentile and longest time from sending a spin to its answer, for each, and for each count its
// rate over the one-thread rate times the threads (1.00 is linear) and disk over memory.
//
//   spinload_bench [--clients N] [--seconds S] [--io-threads 1,2,4,8] [--disk FOLDER] [--memory FOLDER]

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/LoopbackServer.h"
#include "platform/engine/core/Log.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/EventType.h"
#include "platform/realtime/Request.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/game/SlotsGame.h"

namespace {

using Clock = std::chrono::steady_clock;
using realtime::EventType;

// How long one step (connect, handshake, login, a spin) may take before the client counts as failed.
constexpr auto StepTimeout = std::chrono::seconds(10);
// The smallest bet step: a new guest's starting coins last for the whole run however the spins fall.
constexpr int Bet = 100;
constexpr int Lines = 25;
constexpr int Machine = 1;

struct Options {
    int clients = 64;
    double seconds = 10.0;
    std::filesystem::path disk;
    std::filesystem::path memory = "/dev/shm";
    std::vector<std::size_t> ioThreads{1, 2, 4, 8};
};

// "1,2,4,8" as counts; empty when any is not a positive number.
std::vector<std::size_t> Counts(const std::string& text) {
    std::vector<std::size_t> counts;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const int count = std::atoi(text.substr(at, comma - at).c_str());
        if (count <= 0) return {};
        counts.push_back(static_cast<std::size_t>(count));
        at = comma + 1;
    }
    return counts;
}

struct Figures {
    std::size_t spins = 0;
    int failed = 0;
    double seconds = 0;
    std::vector<double> latencies;  // milliseconds, sorted

    double At(double q) const {
        return latencies.empty()
                   ? 0.0
                   : latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(q * latencies.size()))];
    }
    double PerSecond() const { return seconds > 0 ? spins / seconds : 0.0; }
};

realtime::ParamObjectPtr WithMessage(const ProtoMessage::Message& message) {
    auto params = realtime::ParamObject::Create();
    params->PutByteArray("b", ProtoLoader::SerializeObject(message));
    return params;
}

class Driver {
public:
    explicit Driver(const realtime::ConnectionSettings& settings) : settings_(settings) {
        for (auto type : {EventType::Connection, EventType::CryptoInit, EventType::Login, EventType::LoginError,
                          EventType::ExtensionResponse, EventType::ConnectionLost}) {
            client_.AddEventListener(type, [this, type](const realtime::Event& e) {
                const bool success =
                    (type != EventType::Connection && type != EventType::CryptoInit) || e.GetBool("success");
                events_.push_back({std::string(type),
                                   type == EventType::ExtensionResponse ? e.GetString("cmd") : "", success});
            });
        }
    }

    // Connects, logs in as a new guest and joins the machine.
    bool Enter() {
        client_.Connect(settings_);
        if (!Await(EventType::Connection, "")) return false;
        client_.InitCrypto();
        if (!Await(EventType::CryptoInit, "")) return false;
        client_.Send(realtime::Request::Login("", "", settings_.Zone, nullptr));
        if (!Await(EventType::Login, "")) return false;
        ProtoMessage::JoinRoomReq join;
        join.machine_id = Machine;
        client_.Send(realtime::Request::Extension("joinRoom", WithMessage(join)));
        return Await(EventType::ExtensionResponse, "joinRoom");
    }

    // The time from sending the spin to its answer, or none when none came.
    std::optional<Clock::duration> Spin() {
        ProtoMessage::SpinReq spin;
        spin.bet = Bet;
        spin.line = Lines;
        const auto start = Clock::now();
        client_.Send(realtime::Request::Extension("spin", WithMessage(spin)));
        if (!Await(EventType::ExtensionResponse, "spin")) return std::nullopt;
        return Clock::now() - start;
    }

    void Disconnect() {
        client_.Disconnect();
        client_.Pump();
    }

private:
    // Waits for the event (an extension answer to the command when one is named) and forgets the events up to
    // it; false when it failed, on a lost connection or when nothing came in time.
    bool Await(std::string_view type, std::string_view command) {
        const auto end = Clock::now() + StepTimeout;
        while (Clock::now() < end) {
            client_.Pump();
            for (std::size_t i = 0; i < events_.size(); ++i) {
                const Seen& e = events_[i];
                if (e.type == EventType::ConnectionLost || e.type == EventType::LoginError) return false;
                if (e.type == type && (command.empty() || e.command == command)) {
                    const bool success = e.success;
                    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                    return success;
                }
            }
            client_.WaitForEvents(std::chrono::milliseconds(100));
        }
        return false;
    }

    struct Seen {
        std::string type;
        std::string command;
        bool success = false;
    };

    realtime::ConnectionSettings settings_;
    realtime::Client client_;
    std::vector<Seen> events_;
};

Figures Run(const Options& options, const std::filesystem::path& folder, std::size_t ioThreads) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);

    gameserver::ServerOptions server = bench::LoopbackOptions(options.clients);
    server.StateFile = folder / "players.db";
    server.IoThreads = ioThreads;
    gameserver::GameServer game(server, std::make_shared<gameserver::SlotsGame>());
    game.Start();

    const realtime::ConnectionSettings settings = bench::LoopbackSettings(game);

    Figures figures;
    std::atomic<int> failed{0};
    std::atomic<int> entered{0};
    std::atomic<bool> go{false};
    std::mutex latencyMutex;
    Clock::time_point end;
    std::vector<std::thread> threads;
    for (int c = 0; c < options.clients; ++c) {
        threads.emplace_back([&] {
            Driver driver(settings);
            const bool in = driver.Enter();
            if (!in) {
                ++failed;
                std::fprintf(stderr, "spinload_bench: a client could not log in and join the machine\n");
            }
            ++entered;
            while (!go) std::this_thread::yield();
            std::vector<double> mine;
            while (in && Clock::now() < end) {
                const auto took = driver.Spin();
                if (!took) {
                    ++failed;
                    std::fprintf(stderr, "spinload_bench: a spin went unanswered\n");
                    break;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(*took).count());
            }
            driver.Disconnect();
            std::lock_guard lock(latencyMutex);
            figures.latencies.insert(figures.latencies.end(), mine.begin(), mine.end());
        });
    }
    while (entered < options.clients) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto start = Clock::now();
    end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    go = true;
    for (auto& t : threads) t.join();
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::size_t stored = game.Rounds().Count();
    game.Stop();
    std::filesystem::remove_all(folder, ignored);

    figures.failed = failed;
    figures.spins = figures.latencies.size();
    std::sort(figures.latencies.begin(), figures.latencies.end());
    if (stored < figures.spins) {
        std::fprintf(stderr, "spinload_bench: %zu spins answered but %zu rounds stored\n", figures.spins, stored);
        ++figures.failed;
    }
    return figures;
}

void Print(const char* what, const Figures& f) {
    std::printf("%-26s %8zu spins in %5.1f s: %7.0f spins a second; latency median %6.2f ms, 99th percentile "
                "%7.2f ms, longest %7.2f ms; %d failed\n",
                what, f.spins, f.seconds, f.PerSecond(), f.At(0.5), f.At(0.99), f.At(1.0), f.failed);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.disk = std::filesystem::temp_directory_path() / ("lumora-spinload-" + std::to_string(::getpid()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--clients" && i + 1 < argc) {
            options.clients = std::atoi(argv[++i]);
        } else if (arg == "--seconds" && i + 1 < argc) {
            options.seconds = std::atof(argv[++i]);
        } else if (arg == "--io-threads" && i + 1 < argc) {
            options.ioThreads = Counts(argv[++i]);
        } else if (arg == "--disk" && i + 1 < argc) {
            options.disk = argv[++i];
        } else if (arg == "--memory" && i + 1 < argc) {
            options.memory = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: spinload_bench [--clients N] [--seconds S] [--io-threads 1,2,4,8] "
                         "[--disk FOLDER] [--memory FOLDER]\n");
            return 2;
        }
    }
    if (options.clients <= 0 || options.seconds <= 0 || options.ioThreads.empty()) {
        std::fprintf(stderr, "spinload_bench: the clients, the seconds and the io threads must be positive\n");
        return 2;
    }
    engine::Debug::SetEcho(false);
    const auto memoryFolder = options.memory / ("lumora-spinload-" + std::to_string(::getpid()));
    std::printf("%d clients, one spin in flight each, bet %d on %d lines of machine %d\n", options.clients, Bet,
                Lines, Machine);
    bool failed = false;
    std::optional<Figures> firstDisk;
    std::optional<Figures> firstMemory;
    std::size_t firstThreads = 0;
    for (const std::size_t threads : options.ioThreads) {
        const Figures disk = Run(options, options.disk, threads);
        const Figures memory = Run(options, memoryFolder, threads);
        if (!firstDisk) {
            firstDisk = disk;
            firstMemory = memory;
            firstThreads = threads;
        }
        const std::string on = " (" + std::to_string(threads) + " io threads):";
        Print(("stores on disk" + on).c_str(), disk);
        Print(("stores in memory fs" + on).c_str(), memory);
        // The rate over what linear scaling from the first count would give.
        const auto linear = [&](const Figures& now, const Figures& first) {
            const double expected =
                first.PerSecond() * static_cast<double>(threads) / static_cast<double>(firstThreads);
            return expected > 0 ? now.PerSecond() / expected : 0.0;
        };
        std::printf("  of linear: disk %.2f, memory %.2f; disk / memory: %.2f\n", linear(disk, *firstDisk),
                    linear(memory, *firstMemory), memory.PerSecond() > 0 ? disk.PerSecond() / memory.PerSecond() : 0.0);
        failed = failed || disk.failed != 0 || memory.failed != 0;
    }
    return failed ? 1 : 0;
}
