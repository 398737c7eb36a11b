#pragma once
// What a Client needs to reach a game server and to decide whether to trust it.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/realtime/FrameCodec.h"

namespace realtime {

class ConnectionSettings {
public:
    std::string Host;
    int Port = 9872;
    std::string Zone = "tq-slots";
    // The server's secure port (its HTTPS side). The game connection itself upgrades to TLS on Port.
    int HttpsPort = 8442;
    // The local address the connection leaves from (a numeric IP); empty: the system's choice.
    std::string LocalAddress;

    // Trust: the server's certificate chain must verify against these anchors (PEM, one or more certificates;
    // empty means the system's default store), carry ServerName (empty means Host), and contain at least one
    // certificate whose public key is pinned. Pins are SHA-256 digests of the DER SubjectPublicKeyInfo,
    // 64 lower-case hexadecimal characters. With no pins every server is refused.
    std::string TrustedCaPem;
    std::string ServerName;
    std::vector<std::string> PinnedKeys;

    // Reconnection: when a logged-in connection drops, the client tries to restore the session for this
    // long, one attempt every RetryIntervalSeconds; 0 turns reconnection off.
    double ReconnectionSeconds = 10.0;
    double RetryIntervalSeconds = 1.0;

    // Time allowed for connect plus greeting, and for the crypto exchange plus TLS handshake.
    double ConnectTimeoutSeconds = 10.0;
    double HandshakeTimeoutSeconds = 10.0;

    std::size_t MaxFrameSize = FrameCodec::DefaultMaxFrameSize;
    // Requests held while a dropped connection is being restored; beyond this they are dropped.
    std::size_t MaxPendingRequests = 256;
    // Messages received and not yet pumped, by their size on the wire and by what they take once decoded (a
    // frame of empty objects decodes to some forty times its size). A server that goes past either is
    // disconnected: eight frames of the largest size, or what they decode to in ordinary messages, is far more
    // than any conversation leaves between two frames of the main loop.
    std::size_t MaxQueuedBytes = 8 * FrameCodec::DefaultMaxFrameSize;
    std::size_t MaxQueuedFootprint = 64 * FrameCodec::DefaultMaxFrameSize;
};

}  // namespace realtime
