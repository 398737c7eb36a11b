#pragma once
// A local server in a child process, for the tests that kill it: forked with the options given (their authority
// made before the fork, so both sides share it), serving on a free game port until killed, and the settings a
// client in the test's process connects with.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"

namespace loopback {

class ChildServer {
public:
    // Forks the child; fails the test (fatally) when it does not start. game may be null (the server's default).
    void Start(gameserver::ServerOptions options, std::shared_ptr<gameserver::GameHandler> game = nullptr) {
        options.GamePort = 0;
        options.SecurePort = 0;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            gameserver::GameServer server(options, std::move(game));
            server.Start();
            const int served = server.GamePort();
            if (::write(fds[1], &served, sizeof served) != sizeof served) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        ASSERT_EQ(::read(fds[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
        ::close(fds[0]);
    }

    // The child's game socket, trusted by the shared authority, without reconnection.
    realtime::ConnectionSettings Settings() const {
        const auto& pki = MainPki();
        realtime::ConnectionSettings settings;
        settings.Host = "127.0.0.1";
        settings.Port = port;
        settings.TrustedCaPem = pki.RootPem;
        settings.PinnedKeys = {pki.RootPin, pki.IntermediatePin};
        settings.ReconnectionSeconds = 0;
        return settings;
    }

    pid_t pid = -1;
    int port = 0;
};

}  // namespace loopback
