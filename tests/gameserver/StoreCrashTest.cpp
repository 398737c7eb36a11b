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

#include "ChildServer.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/store/PlayerStore.h"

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

}  // namespace

TEST(PlayerStoreCrash, AcknowledgedAccountsOutliveAKillDuringALoginStorm) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "players";
    auto options = loopback::Options();
    options.StateFile = file;
    // A storm of new guests from the one loopback address, as the benchmarks make.
    options.NewGuestsPerAddress = 0;
    loopback::ChildServer server;
    ASSERT_NO_FATAL_FAILURE(server.Start(options));
    const pid_t child = server.pid;
    const auto settings = server.Settings();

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
