#pragma once
// What the benchmarks (and the loopback tests) that load an in-process lumora-server share: the server's options for many clients on
// loopback, and the settings a client connects with.

#include <cstddef>

#include "platform/realtime/ConnectionSettings.h"
#include "tools/gameserver/GameServer.h"

namespace bench {

// Free ports, and room for `clients` connections (each may reconnect) from the one loopback address.
inline gameserver::ServerOptions LoopbackOptions(int clients) {
    gameserver::ServerOptions options;
    options.GamePort = 0;
    options.SecurePort = 0;
    options.MaxConnections = static_cast<std::size_t>(clients) * 2 + 16;
    options.MaxConnectionsPerAddress = options.MaxConnections;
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

}  // namespace bench
