// The player store outlives a kill -9 of the server in the middle of a login storm: every account whose login
// answer reached a client is in the file afterwards. The server runs in a child process with a state file;
// clients in this process make accounts until enough have been acknowledged, then the child is killed with
// logins still in flight and the file is opened again.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/realtime/Loopback.h"
#include "tools/gameserver/PlayerStore.h"

using gameserver::PlayerStore;
using realtime::EventType;

namespace {

// Enough acknowledged accounts that several commits are in flight when the server is killed.
constexpr std::size_t AcknowledgedBeforeKill = 300;
constexpr int Clients = 4;

struct Acknowledged {
    std::string id;
    std::string credential;
};

// In the child: serves on a free port, tells the parent the port, and waits to be killed.
[[noreturn]] void Serve(const std::filesystem::path& file, int portPipe) {
    auto options = loopback::Options();
    options.StateFile = file;
    gameserver::GameServer server(options);
    server.Start();
    const int port = server.GamePort();
    if (::write(portPipe, &port, sizeof port) != sizeof port) ::_exit(1);
    for (;;) ::pause();
}

}  // namespace

TEST(PlayerStoreCrash, AcknowledgedAccountsOutliveAKillDuringALoginStorm) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "players";
    const auto& pki = loopback::MainPki();  // made before the fork so both sides share it

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        Serve(file, fds[1]);
    }
    ::close(fds[1]);
    int port = 0;
    ASSERT_EQ(::read(fds[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    ::close(fds[0]);

    realtime::ConnectionSettings settings;
    settings.Host = "127.0.0.1";
    settings.Port = port;
    settings.TrustedCaPem = pki.RootPem;
    settings.PinnedKeys = {pki.RootPin, pki.IntermediatePin};
    settings.ReconnectionSeconds = 0;

    std::mutex mutex;
    std::condition_variable enough;
    std::vector<Acknowledged> acknowledged;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c) {
        clients.emplace_back([&] {
            realtime::Client client;
            loopback::Recorder recorder;
            recorder.Attach(client);
            const auto* login = loopback::ConnectAndLogin(client, recorder, settings, "", "");
            while (!stop && login && login->Type() == EventType::Login) {
                const auto credential = login->GetParamObject("data")->GetUtfString("credential");
                {
                    std::lock_guard lock(mutex);
                    acknowledged.push_back({login->GetUser("user")->Name(), credential.value_or("")});
                }
                enough.notify_all();
                const auto logins = recorder.Count(EventType::Login);
                const auto logouts = recorder.Count(EventType::Logout);
                client.Send(realtime::Request::Logout());
                if (!loopback::PumpUntil(client,
                                         [&] {
                                             return recorder.Count(EventType::Logout) > logouts ||
                                                    recorder.Count(EventType::ConnectionLost) > 0;
                                         }) ||
                    recorder.Count(EventType::ConnectionLost) > 0) {
                    break;
                }
                client.Send(realtime::Request::Login("", "", settings.Zone, nullptr));
                if (!loopback::PumpUntil(client, [&] {
                        return stop || recorder.Count(EventType::Login) > logins ||
                               recorder.Count(EventType::ConnectionLost) > 0;
                    })) {
                    break;
                }
                login = recorder.Count(EventType::Login) > logins ? recorder.Last(EventType::Login) : nullptr;
            }
            client.Disconnect();
        });
    }
    {
        std::unique_lock lock(mutex);
        enough.wait(lock, [&] { return acknowledged.size() >= AcknowledgedBeforeKill; });
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    stop = true;
    for (auto& t : clients) t.join();

    PlayerStore store(file);
    EXPECT_GE(store.Count(), acknowledged.size());
    std::size_t missing = 0;
    for (const auto& a : acknowledged) {
        missing += store.Verify(a.id, a.credential) == PlayerStore::Check::Accepted ? 0 : 1;
    }
    EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged accounts";
    std::filesystem::remove_all(dir);
}
