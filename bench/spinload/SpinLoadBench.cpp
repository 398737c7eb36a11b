// Spins from N concurrent clients, each on one connection kept for the whole run, against an in-process
// lumora-server whose accounts and rounds are kept in database files. Each client logs in as a new guest, joins
// machine 1 and spins, one spin in flight at a time. The same load runs twice side by side: with the stores in a
// folder on disk, and with them on a memory file system, where a sync costs nothing (the ceiling the disk is
// measured against). Both run on each of the io thread counts asked for (ServerOptions::IoThreads), so the table
// shows how the server scales with its cores and where the disk's syncs stop it. Prints spins a second and the
// median, 99th-percentile and longest time from sending a spin to its answer, for each, and for each count its
// rate over the one-thread rate times the threads (1.00 is linear) and disk over memory; the CPU the server's
// threads and the clients' threads spent a spin; and, first, the disk's sync limit (the syncs a second one writer
// makes in the disk folder), with the syncs each disk run made and the spins each carried.
//
//   spinload_bench [--clients N] [--seconds S] [--io-threads 1,2,4,8] [--disk FOLDER] [--memory FOLDER]
//                  [--server-cores LIST] [--client-cores LIST] [--client-threads N] [--thread-per-client]
//                  [--reconnect] [--apart] [--spare-cores N] [--never-reading N]
//
// --apart runs each count N above one again as N servers side by side in the process, each with one io thread on
// one of the N cores, its own store file, writer and sync thread, and its share of the clients: nothing is shared
// but the machine and its disk, so their spins are the most that the players' work made side by side could make of
// those cores. It prints their rates over linear, and the one server's rate over theirs.
//
// The clients are the realtime client's own connection code (ClientIo: its TLS with the pinning check, its
// framing), many connections to an event loop thread, driven from the loop by what arrives: a client costs its
// wire and its TLS, not a thread and a queue. --client-threads sets the loop threads (by default one per client
// core, at most 8); --thread-per-client runs the clients as before, each a realtime::Client with its io thread and
// a thread of its own waiting on it (about twice the server's CPU a spin).
//
// --server-cores gives the server its cores (a CPU list such as 0-7 or 0,2,4): a count of io threads N runs on the
// first N of them, 0 on all of them, with one io thread per core; --client-cores gives the clients theirs, by
// default every core the process may use that the server's list leaves. Every thread the server starts keeps to
// the server's cores, the clients' threads to the clients'. Without either the threads run wherever the process may.
// --spare-cores N gives the server N cores beyond its io threads' (the next ones of its list): its store's writer
// and sync threads and its own thread then have cores the io threads leave them, which shows what the cores it is
// given cost it.
//
// --never-reading N adds N guests beside the clients that each write spin requests without end and read none of the
// answers (bench::StreamGuest): the server stops reading each once its unread answers pass its bound
// (ServerOptions::MaxUnreadBytes), so the clients' rates and latencies should stay those of a run without them.
// Each run then prints what the server holds for them by its own counts (GameServer::Load) and the process's
// resident memory, and both again once they have gone.

#include <fcntl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/LoopbackServer.h"
#include "bench/StreamGuest.h"
#include "platform/engine/core/Log.h"
#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/ClientIo.h"
#include "platform/realtime/EventType.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/Request.h"
#include "platform/realtime/Wire.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/game/SlotsGame.h"

// Every sync the process makes is counted (the server's group commit and SQLite's own, on any file): the bench
// defines the C library's sync calls, so the server's code, linked unchanged, calls these.
namespace {
std::atomic<std::uint64_t> syncsMade{0};
}

extern "C" int fdatasync(int fd) {
    ++syncsMade;
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

extern "C" int fsync(int fd) {
    ++syncsMade;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

using Clock = std::chrono::steady_clock;
using realtime::EventType;

// How long one step (connect, handshake, login, a spin) may take before the client counts as failed.
constexpr auto StepTimeout = std::chrono::seconds(10);
// The smallest bet step: a new guest's starting coins last for the whole run however the spins fall.
constexpr int Bet = 100;
constexpr int Lines = 25;
constexpr int Machine = 1;
// The loop threads of the clients when not asked: one per client core up to this many (each carries hundreds of
// connections at a fraction of a core).
constexpr std::size_t MostClientThreads = 8;
// How long the disk's sync limit is measured, and the block each sync writes (a log frame's size).
constexpr auto SyncProbe = std::chrono::seconds(1);
constexpr std::size_t SyncBlock = 4096;
// The blocks written over in turn when the file does not grow.
constexpr std::size_t SyncProbeBlocks = 256;
// The spins each never-reading guest writes at once: far more answers than the server holds for it.
constexpr int NeverReadingSpins = 200'000;

struct Options {
    int clients = 64;
    double seconds = 10.0;
    std::filesystem::path disk;
    std::filesystem::path memory = "/dev/shm";
    std::vector<std::size_t> ioThreads{1, 2, 4, 8};
    std::vector<int> serverCores;
    std::vector<int> clientCores;
    std::size_t clientThreads = 0;
    bool threadPerClient = false;
    bool reconnect = false;
    // Each count above one also runs as that many servers apart, one io thread and one core each.
    bool apart = false;
    // The server's cores beyond its io threads'.
    std::size_t spareCores = 0;
    // Guests beside the clients that write spins and never read the answers.
    int neverReading = 0;
};

// "1,2,4,8" as counts; empty when any is not a number of at least `least`.
std::vector<std::size_t> Counts(const std::string& text, int least = 1) {
    std::vector<std::size_t> counts;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        char* rest = nullptr;
        const long count = std::strtol(part.c_str(), &rest, 10);
        if (part.empty() || *rest != '\0' || count < least) return {};
        counts.push_back(static_cast<std::size_t>(count));
        at = comma + 1;
    }
    return counts;
}

// A CPU list ("0-3,8,10-11") as its cores in the order written; empty when it is not one.
std::vector<int> CoreList(const std::string& text) {
    std::vector<int> cores;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        const std::size_t dash = part.find('-');
        const auto first = Counts(part.substr(0, dash), 0);
        const auto last = dash == std::string::npos ? first : Counts(part.substr(dash + 1), 0);
        if (first.size() != 1 || last.size() != 1 || last[0] < first[0] || last[0] >= CPU_SETSIZE) return {};
        for (std::size_t core = first[0]; core <= last[0]; ++core) cores.push_back(static_cast<int>(core));
        at = comma + 1;
    }
    return cores;
}

std::vector<int> CoresOfProcess() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &set)) cores.push_back(core);
    }
    return cores;
}

std::string Describe(const std::vector<int>& cores) {
    std::string text;
    for (std::size_t i = 0; i < cores.size(); ++i) {
        std::size_t j = i;
        while (j + 1 < cores.size() && cores[j + 1] == cores[j] + 1) ++j;
        if (!text.empty()) text += ',';
        text += std::to_string(cores[i]);
        if (j > i) text += '-' + std::to_string(cores[j]);
        i = j;
    }
    return text;
}

// Keeps the calling thread, and every thread it starts from now on, to the cores (none: leaves it as it is).
bool KeepTo(const std::vector<int>& cores) {
    if (cores.empty()) return true;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int core : cores) CPU_SET(core, &set);
    if (::sched_setaffinity(0, sizeof set, &set) == 0) return true;
    std::perror("spinload_bench: cannot keep to the cores asked for");
    return false;
}

// The CPU each thread of the process has spent so far, in seconds, by thread id.
std::map<long, double> ThreadTimes() {
    std::map<long, double> times;
    const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // Past the name, which may hold anything: the state is the third field, utime and stime the 14th and 15th.
        const std::size_t named = line.rfind(')');
        if (named == std::string::npos) continue;
        std::size_t at = named + 2;
        for (int field = 3; field < 14 && at != std::string::npos; ++field) at = line.find(' ', at) + 1;
        if (at == 0 || at == std::string::npos) continue;
        char* rest = nullptr;
        const double user = std::strtod(line.c_str() + at, &rest);
        const double system = std::strtod(rest, nullptr);
        times[std::atol(task.path().filename().c_str())] = (user + system) / tick;
    }
    return times;
}

// The CPU the threads spent between two readings: those of `server`, and all the others.
struct Spent {
    double server = 0;
    double others = 0;
};

Spent Between(const std::map<long, double>& before, const std::map<long, double>& after,
              const std::map<long, double>& server) {
    Spent spent;
    for (const auto& [thread, seconds] : after) {
        const auto was = before.find(thread);
        const double used = seconds - (was == before.end() ? 0.0 : was->second);
        (server.contains(thread) ? spent.server : spent.others) += used;
    }
    return spent;
}

// The syncs a second one writer makes of a file in the folder, each after writing a block: over a block already
// on the disk (as the server's logs do, written ahead: the sync carries no file-system metadata), or one more at
// the end (a file that grows); none when the folder takes no file.
std::optional<double> SyncsASecond(const std::filesystem::path& folder, bool grow) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto file = folder / "sync-probe";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    const std::vector<char> block(SyncBlock, 'x');
    bool written = true;
    if (!grow) {
        for (std::size_t b = 0; b < SyncProbeBlocks && written; ++b)
            written = ::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
        written = written && ::fdatasync(fd) == 0;
    }
    std::size_t syncs = 0;
    const auto start = Clock::now();
    while (written && Clock::now() - start < SyncProbe) {
        const auto at = static_cast<off_t>((syncs % SyncProbeBlocks) * SyncBlock);
        written = (grow ? ::write(fd, block.data(), block.size()) : ::pwrite(fd, block.data(), block.size(), at)) ==
                      static_cast<ssize_t>(block.size()) &&
                  ::fdatasync(fd) == 0;
        syncs += written ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fd);
    std::filesystem::remove(file, ignored);
    if (!written) return std::nullopt;
    return static_cast<double>(syncs) / seconds;
}

struct Figures {
    std::size_t spins = 0;
    int failed = 0;
    double seconds = 0;
    std::vector<double> latencies;  // milliseconds, sorted
    Spent cpu;
    std::uint64_t syncs = 0;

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

realtime::Request SpinRequest() {
    ProtoMessage::SpinReq spin;
    spin.bet = Bet;
    spin.line = Lines;
    return realtime::Request::Extension("spin", WithMessage(spin));
}

realtime::Request JoinRequest() {
    ProtoMessage::JoinRoomReq join;
    join.machine_id = Machine;
    return realtime::Request::Extension("joinRoom", WithMessage(join));
}

// What the clients of a run share: the start, the end, and how many are in, done or failed.
struct Race {
    std::atomic<int> entered{0};
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
    std::atomic<bool> go{false};
    // Set once the threads' CPU was read after the race: a thread that ended before would take its CPU with it.
    std::atomic<bool> measured{false};
    Clock::time_point end;
    std::mutex latencyMutex;
    std::vector<double> latencies;

    void Add(const std::vector<double>& mine) {
        std::lock_guard lock(latencyMutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
    }
};

// The clients of one run as a realtime::Client each, on a thread of its own (the client an app runs, one a
// process): each waits on its client's io thread for every answer.
class Driver {
public:
    explicit Driver(const realtime::ConnectionSettings& settings) : settings_(settings) {
        for (auto type : {EventType::Connection, EventType::CryptoInit, EventType::Login, EventType::LoginError,
                          EventType::ExtensionResponse, EventType::ConnectionLost}) {
            client_.AddEventListener(type, [this, type](const realtime::Event& e) {
                const bool success =
                    (type != EventType::Connection && type != EventType::CryptoInit) || e.GetBool("success");
                events_.push_back(
                    {std::string(type), type == EventType::ExtensionResponse ? e.GetString("cmd") : "", success});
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
        client_.Send(JoinRequest());
        return Await(EventType::ExtensionResponse, "joinRoom");
    }

    // The time from sending the spin to its answer, or none when none came.
    std::optional<Clock::duration> Spin() {
        const auto start = Clock::now();
        client_.Send(SpinRequest());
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

void ThreadPerClient(const Options& options, const realtime::ConnectionSettings& settings, Race& race,
                     std::vector<std::thread>& threads) {
    for (int c = 0; c < options.clients; ++c) {
        threads.emplace_back([&] {
            Driver driver(settings);
            const bool in = driver.Enter();
            if (!in) {
                ++race.failed;
                std::fprintf(stderr, "spinload_bench: a client could not log in and join the machine\n");
            }
            ++race.entered;
            while (!race.go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::vector<double> mine;
            while (in && Clock::now() < race.end) {
                const auto took = driver.Spin();
                if (!took) {
                    ++race.failed;
                    std::fprintf(stderr, "spinload_bench: a spin went unanswered\n");
                    break;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(*took).count());
            }
            driver.Disconnect();
            race.Add(mine);
            ++race.done;
            while (!race.measured) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
}

// The clients of one run as connections of the realtime client's socket side (ClientIo), many to a thread: each
// loop thread runs their io and drives them from what arrives, sending the next request as the answer to the last
// comes in. The bytes on the wire are those of a realtime::Client: the same set-up, TLS and frames.
class LoopClients {
public:
    // Reconnecting, each client makes a connection, its TLS handshake and a new guest's login, over and over,
    // from Go on; else it logs in and joins the machine now, and spins from Go on.
    LoopClients(const realtime::ConnectionSettings& settings, int clients, std::size_t threads, bool reconnect,
                Race& race)
        : race_(race), settings_(settings), reconnect_(reconnect) {
        const auto encode = [&](const realtime::Request& request) {
            return realtime::FrameCodec::Encode(*request.ToMessage(), settings.MaxFrameSize);
        };
        login_ = encode(realtime::Request::Login("", "", settings.Zone, nullptr));
        join_ = encode(JoinRequest());
        spin_ = encode(SpinRequest());
        for (std::size_t t = 0; t < threads; ++t) loops_.push_back(std::make_unique<Loop>());
        for (int c = 0; c < clients; ++c) {
            Loop& loop = *loops_[static_cast<std::size_t>(c) % threads];
            auto connection = std::make_unique<Connection>(loop);
            Connection& mine = *connection;
            connection->io = std::make_unique<realtime::ClientIo>(
                loop.io, [this, &mine](std::vector<Item> items) { return OnItems(mine, std::move(items)); });
            loop.connections.push_back(std::move(connection));
            if (reconnect_) {
                mine.racing = true;
                ++race_.entered;
            } else {
                Connect(mine);
            }
        }
        for (auto& loop : loops_) {
            loop->thread = std::thread([&io = loop->io] { io.run(); });
        }
    }

    ~LoopClients() {
        for (auto& loop : loops_) {
            loop->work.reset();
            loop->io.stop();
            if (loop->thread.joinable()) loop->thread.join();
        }
        // The connections close before their loops go.
        for (auto& loop : loops_) loop->connections.clear();
    }

    LoopClients(const LoopClients&) = delete;
    LoopClients& operator=(const LoopClients&) = delete;

    // Every connection that joined the machine spins from now until the race's end.
    void Go() {
        for (auto& loop : loops_) {
            asio::post(loop->io, [this, &loop = *loop] {
                for (auto& connection : loop.connections) {
                    if (reconnect_) {
                        Connect(*connection);
                    } else if (connection->step == Step::Joined) {
                        SpinNext(*connection);
                    }
                }
            });
        }
    }

private:
    using Item = realtime::ClientIo::Item;
    enum class Step { Connecting, Securing, LoggingIn, Joining, Joined, Spinning, Over };

    struct Loop;
    struct Connection {
        explicit Connection(Loop& in) : loop(in) {}
        Loop& loop;
        std::unique_ptr<realtime::ClientIo> io;
        Step step = Step::Connecting;
        // Each connection of the client is a new epoch: what its earlier ones left behind is ignored.
        std::uint64_t epoch = 0;
        // In the race: what fails from now on is a request, not the way in.
        bool racing = false;
        Clock::time_point sent;
        std::vector<double> latencies;
    };
    struct Loop {
        asio::io_context io;
        std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{io.get_executor()};
        std::thread thread;
        std::vector<std::unique_ptr<Connection>> connections;
    };

    // Requests go from the loop, not from inside the connection's own reading that handed over the items.
    void Send(Connection& c, const realtime::Bytes& frame) {
        asio::post(c.loop.io, [&c, frame, epoch = c.epoch] { c.io->Send(frame, epoch); });
    }

    // A new connection (ending the one before, if any), timed from now when it is the request measured.
    void Connect(Connection& c) {
        c.step = Step::Connecting;
        c.sent = Clock::now();
        const std::uint64_t epoch = ++c.epoch;
        asio::post(c.loop.io, [&c, epoch, this] { c.io->Connect(settings_, epoch); });
    }

    // The answer to what `c` sent last is in: its latency is counted, and `next` goes on while the race lasts.
    void Answered(Connection& c, void (LoopClients::*next)(Connection&)) {
        const auto now = Clock::now();
        c.latencies.push_back(std::chrono::duration<double, std::milli>(now - c.sent).count());
        if (now < race_.end) {
            (this->*next)(c);
        } else {
            End(c, nullptr);
        }
    }

    void SpinNext(Connection& c) {
        c.step = Step::Spinning;
        c.sent = Clock::now();
        Send(c, spin_);
    }

    void End(Connection& c, const char* failure) {
        if (c.step == Step::Over) return;
        if (failure != nullptr) {
            ++race_.failed;
            std::fprintf(stderr, "spinload_bench: %s\n", failure);
        }
        c.step = Step::Over;
        if (!c.racing) ++race_.entered;
        race_.Add(c.latencies);
        ++race_.done;
        asio::post(c.loop.io, [&c] { c.io->Disconnect(); });
    }

    realtime::ClientIo::Backlog OnItems(Connection& c, std::vector<Item> items) {
        for (const Item& item : items) {
            if (item.epoch != c.epoch) continue;
            switch (item.kind) {
            case Item::Kind::Connected:
                c.step = Step::Securing;
                asio::post(c.loop.io, [&c, epoch = c.epoch] { c.io->InitCrypto(epoch); });
                break;
            case Item::Kind::CryptoOk:
                c.step = Step::LoggingIn;
                Send(c, login_);
                break;
            case Item::Kind::Message: OnMessage(c, *item.message); break;
            case Item::Kind::Retry:
            case Item::Kind::Resume: break;
            case Item::Kind::ConnectFailed:
            case Item::Kind::CryptoFailed:
            case Item::Kind::Lost:
                End(c, reconnect_ ? "a connection, its handshake or its login failed"
                       : c.racing ? "a spin went unanswered"
                                  : "a client could not log in and join the machine");
                break;
            }
        }
        // Nothing stays queued: every item is taken in as it comes.
        return {};
    }

    void OnMessage(Connection& c, const realtime::ParamObject& message) {
        const std::string action = message.GetUtfString(realtime::Wire::Action).value_or("");
        if (c.step == Step::LoggingIn && action == realtime::Wire::LoginOk && reconnect_) {
            Answered(c, &LoopClients::Connect);
            return;
        }
        if (c.step == Step::LoggingIn && action == realtime::Wire::LoginOk) {
            c.step = Step::Joining;
            Send(c, join_);
            return;
        }
        if (action == realtime::Wire::LoginError) {
            End(c, "a client could not log in and join the machine");
            return;
        }
        if (action != realtime::Wire::Extension) return;
        const std::string command = message.GetUtfString(realtime::Wire::Command).value_or("");
        if (c.step == Step::Joining && command == "joinRoom") {
            c.step = Step::Joined;
            c.racing = true;
            ++race_.entered;
        } else if (c.step == Step::Spinning && command == "spin") {
            Answered(c, &LoopClients::SpinNext);
        }
    }

    Race& race_;
    const realtime::ConnectionSettings settings_;
    const bool reconnect_;
    realtime::Bytes login_;
    realtime::Bytes join_;
    realtime::Bytes spin_;
    std::vector<std::unique_ptr<Loop>> loops_;
};

// The server's cores for a run on `ioThreads` io threads: the first that many of those given and the spare ones,
// all for 0; none when none were given.
std::vector<int> ServerCoresFor(const Options& options, std::size_t ioThreads) {
    const std::size_t cores = ioThreads + options.spareCores;
    if (ioThreads == 0 || cores >= options.serverCores.size()) return options.serverCores;
    return {options.serverCores.begin(), options.serverCores.begin() + static_cast<std::ptrdiff_t>(cores)};
}

std::size_t ClientThreads(const Options& options) {
    if (options.clientThreads > 0) return options.clientThreads;
    const std::size_t cores = options.clientCores.empty() ? CoresOfProcess().size() : options.clientCores.size();
    return std::clamp<std::size_t>(std::min(cores, MostClientThreads), 1, static_cast<std::size_t>(options.clients));
}

// Waits until `count` reaches `wanted` or the deadline passes; false when it passed.
bool AwaitCount(const std::atomic<int>& count, int wanted, Clock::time_point deadline) {
    while (count < wanted) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The clients of server `i` of `servers`, the clients shared out as evenly as they go.
int ClientsOf(int clients, std::size_t servers, std::size_t i) {
    const int each = clients / static_cast<int>(servers);
    return each + (static_cast<int>(i) < clients % static_cast<int>(servers) ? 1 : 0);
}

// One run on `ioThreads` io threads; apart, that many servers side by side instead, each with one io thread on one
// core of its own, its own store file, writer and sync thread, and its share of the clients: nothing shared but the
// machine and its disk, the most that players' work made side by side could make of those cores.
Figures Run(const Options& options, const std::filesystem::path& folder, std::size_t ioThreads, bool apart = false) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);

    // The servers' threads are started on their cores and the clients' on theirs: each keeps the cores of the
    // thread that started it.
    const std::vector<int> given = CoresOfProcess();
    const std::vector<int> cores = ServerCoresFor(options, ioThreads);
    const std::size_t servers = apart ? std::max<std::size_t>(ioThreads, 1) : 1;
    std::vector<std::unique_ptr<gameserver::GameServer>> games;
    for (std::size_t i = 0; i < servers; ++i) {
        if (apart && !cores.empty()) {
            KeepTo({cores[i % cores.size()]});
        } else {
            KeepTo(cores);
        }
        gameserver::ServerOptions server = bench::LoopbackOptions(options.clients + options.neverReading);
        server.StateFile = servers == 1 ? folder / "players.db" : folder / ("players-" + std::to_string(i) + ".db");
        server.IoThreads = apart ? 1 : ioThreads;
        games.push_back(std::make_unique<gameserver::GameServer>(server, std::make_shared<gameserver::SlotsGame>()));
        games.back()->Start();
    }
    const long self = ::gettid();
    auto serverThreads = ThreadTimes();
    serverThreads.erase(self);
    KeepTo(options.clientCores);

    // The guests that never read: in before the clients, writing far more spins than the server answers them.
    std::vector<std::unique_ptr<bench::StreamGuest>> deaf;
    if (options.neverReading > 0) {
        const realtime::Bytes spin = bench::Encode(bench::Spin(Bet, Lines));
        realtime::Bytes spins;
        for (int i = 0; i < NeverReadingSpins; ++i) spins.insert(spins.end(), spin.begin(), spin.end());
        for (int i = 0; i < options.neverReading; ++i) {
            deaf.push_back(std::make_unique<bench::StreamGuest>(games.front()->GamePort(), "127.0.0.1", true));
            if (!deaf.back()->Enter(true)) std::fprintf(stderr, "spinload_bench: a never-reading guest got no game\n");
            deaf.back()->Send(spins);
        }
    }
    Figures figures;
    Race race;
    {
        std::vector<std::thread> threads;
        std::vector<std::unique_ptr<LoopClients>> loops;
        // The clients' threads read their server's settings for the whole run.
        std::vector<realtime::ConnectionSettings> settings;
        for (const auto& game : games) settings.push_back(bench::LoopbackSettings(*game));
        if (options.threadPerClient) {
            ThreadPerClient(options, settings.front(), race, threads);
        } else {
            const std::size_t loopThreads = std::max<std::size_t>(ClientThreads(options) / servers, 1);
            for (std::size_t i = 0; i < servers; ++i) {
                loops.push_back(std::make_unique<LoopClients>(settings[i], ClientsOf(options.clients, servers, i),
                                                              loopThreads, options.reconnect, race));
            }
        }
        const int clients = options.clients;
        if (!AwaitCount(race.entered, clients, Clock::now() + 4 * StepTimeout)) {
            std::fprintf(stderr, "spinload_bench: %d clients never got in\n", clients - race.entered.load());
            race.failed += clients - race.entered.load();
        }
        auto before = ThreadTimes();
        const std::uint64_t syncsBefore = syncsMade;
        const auto start = Clock::now();
        race.end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
        race.go = true;
        for (auto& clients : loops) clients->Go();
        if (!AwaitCount(race.done, race.entered.load(), race.end + StepTimeout)) {
            std::fprintf(stderr, "spinload_bench: %d clients never finished\n", race.entered.load() - race.done.load());
            race.failed += race.entered.load() - race.done.load();
        }
        figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        figures.syncs = syncsMade - syncsBefore;
        auto after = ThreadTimes();
        before.erase(self);
        after.erase(self);
        figures.cpu = Between(before, after, serverThreads);
        race.measured = true;
        for (auto& t : threads) t.join();
    }
    if (!deaf.empty()) {
        const auto load = games.front()->Load();
        std::printf(
            "  %zu never-reading guests: %zu waiting for their answers to be read, %.0f KiB unread now, %.0f KiB "
            "the most on one (its bound %.0f KiB); resident memory %ld MB\n",
            deaf.size(), load.waitingForReaders, static_cast<double>(load.unwrittenBytes) / 1024,
            static_cast<double>(load.mostUnwrittenBytes) / 1024,
            static_cast<double>(games.front()->Options().MaxUnreadBytes) / 1024, bench::ResidentKilobytes() / 1024);
        deaf.clear();
        // Their links close on the server's side once their sockets have: until then their answers are counted.
        const auto gone = Clock::now() + StepTimeout;
        while (games.front()->Load().unwrittenBytes > 0 && Clock::now() < gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto after = games.front()->Load();
        std::printf("  once they are gone: %.0f KiB unread, memory given back %llu times; resident memory %ld MB\n",
                    static_cast<double>(after.unwrittenBytes) / 1024,
                    static_cast<unsigned long long>(after.memoryGivenBack), bench::ResidentKilobytes() / 1024);
    }
    // Every spin answered has its round stored; every guest's login its account.
    std::size_t stored = 0;
    for (auto& game : games) {
        stored += options.reconnect ? game->Players().Count() : game->Rounds().Count();
        game->Stop();
    }
    KeepTo(given);
    std::filesystem::remove_all(folder, ignored);

    figures.failed = race.failed;
    figures.latencies = std::move(race.latencies);
    figures.spins = figures.latencies.size();
    std::sort(figures.latencies.begin(), figures.latencies.end());
    if (stored < figures.spins) {
        std::fprintf(stderr, "spinload_bench: %zu answered but %zu stored\n", figures.spins, stored);
        ++figures.failed;
    }
    return figures;
}

// `unit` names what was counted: "spins", or "logins" (each with its connection and handshake).
void Print(const char* what, const Figures& f, const char* unit = "spins") {
    std::printf(
        "%-26s %8zu %s in %5.1f s: %7.0f %s a second; latency median %6.2f ms, 99th percentile "
        "%7.2f ms, longest %7.2f ms; %d failed\n",
        what, f.spins, unit, f.seconds, f.PerSecond(), unit, f.At(0.5), f.At(0.99), f.At(1.0), f.failed);
    const double spins = static_cast<double>(std::max<std::size_t>(f.spins, 1));
    std::printf("  CPU %s: server %.0f us (%.2f cores), clients %.0f us (%.2f cores)\n",
                unit[0] == 's' ? "a spin" : "a login", f.cpu.server / spins * 1e6,
                f.seconds > 0 ? f.cpu.server / f.seconds : 0.0, f.cpu.others / spins * 1e6,
                f.seconds > 0 ? f.cpu.others / f.seconds : 0.0);
}

void PrintSyncs(const Figures& f, std::optional<double> limit) {
    const double perSecond = f.seconds > 0 ? static_cast<double>(f.syncs) / f.seconds : 0.0;
    std::printf("  syncs: %llu, %.0f a second (%.2f of the disk's limit), %.1f spins a sync\n",
                static_cast<unsigned long long>(f.syncs), perSecond, limit && *limit > 0 ? perSecond / *limit : 0.0,
                f.syncs > 0 ? static_cast<double>(f.spins) / static_cast<double>(f.syncs) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.disk = std::filesystem::temp_directory_path() / ("lumora-spinload-" + std::to_string(::getpid()));
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--clients" && valued) {
            options.clients = std::atoi(argv[++i]);
        } else if (arg == "--seconds" && valued) {
            options.seconds = std::atof(argv[++i]);
        } else if (arg == "--io-threads" && valued) {
            options.ioThreads = Counts(argv[++i], 0);
            ok = !options.ioThreads.empty();
        } else if (arg == "--disk" && valued) {
            options.disk = argv[++i];
        } else if (arg == "--memory" && valued) {
            options.memory = argv[++i];
        } else if (arg == "--server-cores" && valued) {
            options.serverCores = CoreList(argv[++i]);
            ok = !options.serverCores.empty();
        } else if (arg == "--client-cores" && valued) {
            options.clientCores = CoreList(argv[++i]);
            ok = !options.clientCores.empty();
        } else if (arg == "--client-threads" && valued) {
            const auto counts = Counts(argv[++i]);
            ok = counts.size() == 1;
            options.clientThreads = ok ? counts[0] : 0;
        } else if (arg == "--thread-per-client") {
            options.threadPerClient = true;
        } else if (arg == "--reconnect") {
            options.reconnect = true;
        } else if (arg == "--apart") {
            options.apart = true;
        } else if (arg == "--never-reading" && valued) {
            options.neverReading = std::atoi(argv[++i]);
            ok = options.neverReading >= 0;
        } else if (arg == "--spare-cores" && valued) {
            const auto counts = Counts(argv[++i], 0);
            ok = counts.size() == 1;
            options.spareCores = ok ? counts[0] : 0;
        } else {
            ok = false;
        }
    }
    if (!ok) {
        std::fprintf(stderr,
                     "usage: spinload_bench [--clients N] [--seconds S] [--io-threads 1,2,4,8] [--disk FOLDER] "
                     "[--memory FOLDER]\n"
                     "                      [--server-cores LIST] [--client-cores LIST] [--client-threads N] "
                     "[--thread-per-client]\n"
                     "                      [--reconnect] [--apart] [--spare-cores N] [--never-reading N]\n");
        return 2;
    }
    if (options.clients <= 0 || options.seconds <= 0) {
        std::fprintf(stderr, "spinload_bench: the clients and the seconds must be positive\n");
        return 2;
    }
    if ((options.reconnect || options.apart) && options.threadPerClient) {
        std::fprintf(stderr, "spinload_bench: --reconnect and --apart run on the loop clients only\n");
        return 2;
    }
    if (options.apart && options.reconnect) {
        std::fprintf(stderr, "spinload_bench: --apart runs the spins only\n");
        return 2;
    }
    if (options.apart && options.spareCores > 0) {
        std::fprintf(stderr, "spinload_bench: --apart gives each server one core, with none spare\n");
        return 2;
    }
    if (options.spareCores > 0 && options.serverCores.empty()) {
        std::fprintf(stderr, "spinload_bench: --spare-cores takes them from --server-cores\n");
        return 2;
    }
    if (!options.serverCores.empty() && options.clientCores.empty()) {
        for (const int core : CoresOfProcess()) {
            if (std::find(options.serverCores.begin(), options.serverCores.end(), core) == options.serverCores.end())
                options.clientCores.push_back(core);
        }
        if (options.clientCores.empty()) {
            std::fprintf(stderr, "spinload_bench: the server's cores leave none for the clients\n");
            return 2;
        }
    }
    engine::Debug::SetEcho(false);
    const auto memoryFolder = options.memory / ("lumora-spinload-" + std::to_string(::getpid()));
    std::printf("%d clients, one spin in flight each, bet %d on %d lines of machine %d\n", options.clients, Bet, Lines,
                Machine);
    if (!options.serverCores.empty()) {
        std::printf("server on cores %s (the first N for N io threads, all for 0), clients on cores %s\n",
                    Describe(options.serverCores).c_str(), Describe(options.clientCores).c_str());
        if (options.spareCores > 0)
            std::printf("the server's cores beyond its io threads': %zu more\n", options.spareCores);
    }
    if (options.threadPerClient) {
        std::printf("clients: a realtime::Client and a thread each\n");
    } else {
        std::printf("clients: %zu loop threads, their connections' io on each\n", ClientThreads(options));
    }
    const std::optional<double> syncLimit = SyncsASecond(options.disk, false);
    if (syncLimit) {
        const std::optional<double> growing = SyncsASecond(options.disk, true);
        std::printf(
            "the disk's sync limit: %.0f syncs a second (one writer in %s, a %zu-byte block written over "
            "before each); %.0f when each adds a block\n",
            *syncLimit, options.disk.c_str(), SyncBlock, growing.value_or(0.0));
    } else {
        std::printf("the disk's sync limit: not measured (%s takes no file)\n", options.disk.c_str());
    }
    bool failed = false;
    std::optional<Figures> firstDisk;
    std::optional<Figures> firstMemory;
    std::size_t firstThreads = 0;
    for (const std::size_t asked : options.ioThreads) {
        const Figures disk = Run(options, options.disk, asked);
        if (options.reconnect) {
            const std::string on = " (" + std::to_string(ServerCoresFor(options, asked).size()) + " server cores):";
            Print(("logins, a connection each" + on).c_str(), disk, "logins");
            failed = failed || disk.failed != 0;
            continue;
        }
        const Figures memory = Run(options, memoryFolder, asked);
        // Asked as 0: one a core given to the server.
        const std::size_t threads = asked > 0 ? asked
                                              : (options.serverCores.empty() ? gameserver::ServerOptions::CoresGiven()
                                                                             : options.serverCores.size());
        if (!firstDisk) {
            firstDisk = disk;
            firstMemory = memory;
            firstThreads = threads;
        }
        std::string on = " (" + std::to_string(threads) + " io threads";
        if (!options.serverCores.empty())
            on += " on " + std::to_string(ServerCoresFor(options, asked).size()) + " cores";
        on += "):";
        Print(("stores on disk" + on).c_str(), disk);
        PrintSyncs(disk, syncLimit);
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
        if (options.apart && threads > 1) {
            const Figures diskApart = Run(options, options.disk, threads, true);
            const Figures memoryApart = Run(options, memoryFolder, threads, true);
            const std::string apart = " (" + std::to_string(threads) + " servers apart, a core each):";
            Print(("stores on disk" + apart).c_str(), diskApart);
            PrintSyncs(diskApart, syncLimit);
            Print(("stores in memory fs" + apart).c_str(), memoryApart);
            const auto share = [](const Figures& one, const Figures& many) {
                return many.PerSecond() > 0 ? one.PerSecond() / many.PerSecond() : 0.0;
            };
            std::printf("  of linear: disk %.2f, memory %.2f; the one server of them: disk %.2f, memory %.2f\n",
                        linear(diskApart, *firstDisk), linear(memoryApart, *firstMemory), share(disk, diskApart),
                        share(memory, memoryApart));
            failed = failed || diskApart.failed != 0 || memoryApart.failed != 0;
        }
    }
    return failed ? 1 : 0;
}
