#pragma once
// What the benchmarks (and the loopback tests) that load an in-process lumora-server share: the server's options for
// many clients on loopback, and the settings a client connects with.

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/realtime/ConnectionSettings.h"
#include "tools/gameserver/GameServer.h"

namespace bench {

// Free ports, and room for `clients` connections (each may reconnect) from the one loopback address, each of which
// may log in as a new guest as often as it likes.
inline gameserver::ServerOptions LoopbackOptions(int clients) {
    gameserver::ServerOptions options;
    options.GamePort = 0;
    options.SecurePort = 0;
    options.MaxConnections = static_cast<std::size_t>(clients) * 2 + 16;
    options.MaxConnectionsPerAddress = options.MaxConnections;
    options.NewGuestsPerAddress = 0;
    return options;
}

// Trusting the server's own chain, and never reconnecting on its own: a lost connection is a failure measured.
inline realtime::ConnectionSettings LoopbackSettings(const gameserver::GameServer& server) {
    realtime::ConnectionSettings settings;
    settings.Host = "127.0.0.1";
    settings.Port = server.GamePort();
    settings.HttpsPort = server.SecurePort();
    settings.TrustedCaPem = server.RootCertificatePem();
    settings.PinnedKeys = server.AuthorityPins();
    settings.ReconnectionSeconds = 0;
    return settings;
}

// The process's resident memory (server and clients), in KiB.
inline long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

}  // namespace bench
