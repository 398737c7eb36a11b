// Guest logins through the realtime client from N concurrent clients against an in-process lumora-server whose
// accounts are kept in a state file, after storing a number of accounts first. Prints logins a second, the
// median and 99th-percentile time from sending the login to its answer, and the process's resident memory
// (server and clients). Returning guests log in with a stored account's credential; a share of the logins are
// new guests, which make an account each. Then the same clients log in as often against an echo (EchoPeer: the
// same framing and TLS, an answer made beforehand to each request) on as many io threads as the server was given,
// and the server's rate is printed over the echo's: how much of a login is the server's own work.
//
//   login_bench [--clients N] [--logins N] [--accounts N] [--new-percent P] [--reconnect] [--io-threads N]
//               [--handshake-threads N] [--no-echo] [--state FILE]
//
// By default every client stays connected and logs out and in again, so the figure is the login's own cost;
// --reconnect makes each login a new connection with its TLS handshake. --io-threads sets the io threads of both
// the server (ServerOptions::IoThreads) and the echo, so that the two are compared at the same count (by default
// the server's, one; 0 one per core given); --handshake-threads those of the server's TLS handshakes
// (ServerOptions::HandshakeThreads; the echo makes its handshakes on its io threads); --no-echo leaves the echo out.

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/LoopbackServer.h"
#include "bench/login/EchoPeer.h"
#include "platform/engine/core/Log.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/EventType.h"
#include "platform/realtime/Request.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/store/PlayerStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using realtime::EventType;

// How long one step (connect, handshake, login, logout) may take before the client counts as failed.
constexpr auto StepTimeout = std::chrono::seconds(10);

struct Account {
    std::string id;
    std::string credential;
};

struct Options {
    int clients = 8;
    int logins = 20'000;
    int accounts = 100'000;
    int newPercent = 10;
    bool reconnect = false;
    int ioThreads = static_cast<int>(gameserver::ServerOptions{}.IoThreads);
    int handshakeThreads = 0;
    bool echo = true;
    std::filesystem::path state;
};

class Driver {
public:
    Driver(const realtime::ConnectionSettings& settings) : settings_(settings) {
        for (auto type : {EventType::Connection, EventType::CryptoInit, EventType::Login, EventType::LoginError,
                          EventType::Logout, EventType::ConnectionLost}) {
            client_.AddEventListener(type, [this, type](const realtime::Event& e) {
                last_ = type;
                success_ = (type != EventType::Connection && type != EventType::CryptoInit) || e.GetBool("success");
                ++events_;
            });
        }
    }

    // The connection and its greeting, then the TLS handshake; the time each took is added to `connects` and
    // `handshakes` (milliseconds).
    bool Connect(std::vector<double>& connects, std::vector<double>& handshakes) {
        const auto start = Clock::now();
        client_.Connect(settings_);
        if (!Await(EventType::Connection) || !success_) return false;
        const auto greeted = Clock::now();
        client_.InitCrypto();
        if (!Await(EventType::CryptoInit) || !success_) return false;
        connects.push_back(std::chrono::duration<double, std::milli>(greeted - start).count());
        handshakes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - greeted).count());
        return true;
    }

    // The time from sending the login to its answer, or none when it failed.
    std::optional<Clock::duration> Login(const Account& account, std::string& credential) {
        const auto start = Clock::now();
        const auto before = events_;
        client_.Send(realtime::Request::Login(account.id, account.credential, settings_.Zone, nullptr));
        if (!AwaitAny(before)) return std::nullopt;
        if (last_ != EventType::Login) return std::nullopt;
        return Clock::now() - start;
    }

    bool Logout() {
        client_.Send(realtime::Request::Logout());
        return Await(EventType::Logout);
    }

    void Disconnect() {
        client_.Disconnect();
        client_.Pump();
    }

private:
    bool AwaitAny(std::uint64_t before) {
        const auto end = Clock::now() + StepTimeout;
        while (Clock::now() < end) {
            client_.Pump();
            if (events_ != before) return true;
            client_.WaitForEvents(std::chrono::milliseconds(100));
        }
        return false;
    }
    bool Await(std::string_view type) {
        const auto end = Clock::now() + StepTimeout;
        while (Clock::now() < end) {
            const auto before = events_;
            if (!AwaitAny(before)) return false;
            if (last_ == type) return true;
        }
        return false;
    }

    realtime::ConnectionSettings settings_;
    realtime::Client client_;
    std::string last_;
    bool success_ = false;
    std::uint64_t events_ = 0;
};

// What the clients measured against one peer.
struct Figures {
    std::vector<double> latencies;  // milliseconds from sending each login to its answer
    std::vector<double> connects;   // and from each connection to its greeting
    std::vector<double> handshakes;
    int failed = 0;
    double seconds = 0;

    double PerSecond() const { return seconds > 0 ? static_cast<double>(latencies.size()) / seconds : 0.0; }
};

// The logins of every client against the peer of `settings`; a stored account is claimed only when `stored`
// holds some (the echo takes any login).
Figures Logins(const Options& options, const realtime::ConnectionSettings& settings,
               const std::vector<Account>& stored) {
    std::atomic<int> claimed{0};
    std::atomic<int> failed{0};
    std::mutex latencyMutex;
    Figures figures;
    figures.latencies.reserve(static_cast<std::size_t>(options.logins));

    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < options.clients; ++c) {
        threads.emplace_back([&, c] {
            std::mt19937_64 random(static_cast<std::uint64_t>(c) * 7919 + 1);
            std::vector<double> mine;
            std::vector<double> myConnects;
            std::vector<double> myHandshakes;
            Driver driver(settings);
            bool connected = false;
            while (claimed.fetch_add(1) < options.logins) {
                if (!connected && !(connected = driver.Connect(myConnects, myHandshakes))) {
                    ++failed;
                    continue;
                }
                Account account;
                // Each client keeps to its own share of the stored accounts: a second login of an account that is
                // online ends the first session, which is not what is measured here.
                const std::size_t share = stored.size() / static_cast<std::size_t>(options.clients);
                const bool newGuest = share == 0 || static_cast<int>(random() % 100) < options.newPercent;
                if (!newGuest) {
                    account = stored[static_cast<std::size_t>(c) +
                                     static_cast<std::size_t>(options.clients) * (random() % share)];
                }
                std::string credential;
                const auto took = driver.Login(account, credential);
                if (!took) {
                    ++failed;
                    driver.Disconnect();
                    connected = false;
                    continue;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(*took).count());
                if (options.reconnect || !driver.Logout()) {
                    driver.Disconnect();
                    connected = false;
                }
            }
            std::lock_guard lock(latencyMutex);
            figures.latencies.insert(figures.latencies.end(), mine.begin(), mine.end());
            figures.connects.insert(figures.connects.end(), myConnects.begin(), myConnects.end());
            figures.handshakes.insert(figures.handshakes.end(), myHandshakes.begin(), myHandshakes.end());
        });
    }
    for (auto& t : threads) t.join();
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.failed = failed.load();
    return figures;
}

double At(std::vector<double>& times, double q) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
}

void Print(const char* peer, const Options& options, Figures& f) {
    std::printf("%s: %d clients, %zu logins (%d failed, %d%% new guests%s) in %.2f s: %.0f logins a second\n", peer,
                options.clients, f.latencies.size(), f.failed, options.newPercent,
                options.reconnect ? ", a connection each" : "", f.seconds, f.PerSecond());
    std::printf("  login latency: median %.2f ms, 99th percentile %.2f ms\n", At(f.latencies, 0.5),
                At(f.latencies, 0.99));
    std::printf(
        "  %zu connections: greeting median %.2f ms, 99th percentile %.2f ms; TLS handshake median %.2f ms, "
        "99th percentile %.2f ms\n",
        f.connects.size(), At(f.connects, 0.5), At(f.connects, 0.99), At(f.handshakes, 0.5), At(f.handshakes, 0.99));
}

int Run(const Options& options) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(options.state.string() + suffix, ignored);

    std::vector<Account> stored;
    stored.reserve(static_cast<std::size_t>(options.accounts));
    {
        const auto start = Clock::now();
        gameserver::PlayerStore store(options.state);
        for (int i = 0; i < options.accounts; ++i) {
            auto issued = store.Create("bench-device");
            stored.push_back({issued.record.Id, issued.credential});
        }
        std::printf("stored %d accounts in %.1f s\n", options.accounts,
                    std::chrono::duration<double>(Clock::now() - start).count());
    }

    const std::size_t ioThreads =
        options.ioThreads > 0 ? static_cast<std::size_t>(options.ioThreads) : gameserver::ServerOptions::CoresGiven();
    std::printf("io threads: %zu for the server%s\n", ioThreads, options.echo ? " and as many for the echo" : "");
    gameserver::ServerOptions server = bench::LoopbackOptions(options.clients);
    server.StateFile = options.state;
    server.IoThreads = static_cast<std::size_t>(options.ioThreads);
    server.HandshakeThreads = static_cast<std::size_t>(options.handshakeThreads);
    Figures served;
    std::size_t accountsAfter = 0;
    {
        gameserver::GameServer game(server);
        game.Start();
        served = Logins(options, bench::LoopbackSettings(game), stored);
        accountsAfter = game.Players().Count();
        game.Stop();
    }
    const long resident = bench::ResidentKilobytes();
    Print("lumora-server", options, served);
    std::printf("  accounts stored: %zu; resident memory: %ld MB\n", accountsAfter, resident / 1024);
    if (options.echo) {
        // On as many io threads as the server was given, so that the two are compared at the same count.
        bench::EchoPeer echo(ioThreads);
        realtime::ConnectionSettings settings;
        settings.Host = "127.0.0.1";
        settings.Port = echo.Port();
        settings.TrustedCaPem = echo.Pki().RootPem;
        settings.PinnedKeys = {echo.Pki().RootPin, echo.Pki().IntermediatePin};
        settings.ReconnectionSeconds = 0;
        Figures echoed = Logins(options, settings, {});
        Print("echo (the wire alone)", options, echoed);
        if (echoed.PerSecond() > 0)
            std::printf("lumora-server / echo: %.2f of its logins a second\n", served.PerSecond() / echoed.PerSecond());
        if (echoed.failed != 0) return 1;
    }
    return served.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.state = std::filesystem::temp_directory_path() / ("lumora-login-bench-" + std::to_string(::getpid()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : -1; };
        if (arg == "--clients") {
            options.clients = number();
        } else if (arg == "--logins") {
            options.logins = number();
        } else if (arg == "--accounts") {
            options.accounts = number();
        } else if (arg == "--new-percent") {
            options.newPercent = number();
        } else if (arg == "--io-threads") {
            options.ioThreads = number();
        } else if (arg == "--handshake-threads") {
            options.handshakeThreads = number();
        } else if (arg == "--no-echo") {
            options.echo = false;
        } else if (arg == "--reconnect") {
            options.reconnect = true;
        } else if (arg == "--state" && i + 1 < argc) {
            options.state = argv[++i];
        } else {
            std::fprintf(arg == "--help" ? stdout : stderr,
                         "usage: login_bench [--clients N] [--logins N] [--accounts N] [--new-percent P] "
                         "[--reconnect] [--io-threads N] [--handshake-threads N] [--no-echo] [--state FILE]\n"
                         "  --io-threads N  the io threads of both the server and the echo, so that the two are\n"
                         "                  compared at the same count (default %d; 0: one per core given)\n",
                         static_cast<int>(gameserver::ServerOptions{}.IoThreads));
            return arg == "--help" ? 0 : 2;
        }
    }
    if (options.clients <= 0 || options.logins < 0 || options.accounts < 0 || options.ioThreads < 0 ||
        options.handshakeThreads < 0 || options.newPercent < 0 || options.newPercent > 100) {
        std::fprintf(stderr, "login_bench: the counts must be positive and the share between 0 and 100\n");
        return 2;
    }
    engine::Debug::SetEcho(false);
    const int rc = Run(options);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::remove(options.state.string() + suffix, ignored);
    }
    return rc;
}
