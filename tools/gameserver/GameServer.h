#pragma once
// The local game server: the game socket (zone, login with device credentials, rooms, extension commands,
// scripted replies and faults) and the HTTPS side (server list, configuration, files), on one io thread of
// its own. Tests and the client's embedded default run it in-process on loopback ports.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/game/GameHandler.h"
#include "tools/gameserver/store/GroupCommit.h"
#include "tools/gameserver/LinkProgress.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/Responder.h"
#include "tools/gameserver/store/RoundStore.h"
#include "tools/gameserver/ScriptStep.h"
#include "tools/gameserver/ServerOptions.h"
#include "tools/gameserver/UserLogUploads.h"

namespace gameserver {

class GameServer {
public:
    explicit GameServer(ServerOptions options, std::shared_ptr<GameHandler> game = nullptr);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds both ports and starts serving. Throws std::runtime_error when a port is taken, the certificate
    // does not load or the state file is damaged.
    void Start();
    void Stop();

    int GamePort() const;
    int SecurePort() const;
    const ServerOptions& Options() const;
    // What a client needs to trust this server: the root certificate and the pins of the chain's authorities.
    const std::string& RootCertificatePem() const;
    std::vector<std::string> AuthorityPins() const;

    Responder& Script();
    PlayerStore& Players();
    // The rounds played (valid once started).
    RoundStore& Rounds();
    // What syncs both stores' commits; every message the server sends waits until the commits made before it
    // are durable (valid once started).
    GroupCommit& StoreCommits();

    // Runs steps for a logged-in player as if a command had triggered them (a push outside any command).
    // False when the player is not online.
    bool Push(const std::string& playerId, std::vector<ScriptStep> steps);

    // What the server received, in order, for tests: "crypto", "login", "resume", "logout", "joinRoom",
    // "leaveRoom", and "ext:<command>" for extension commands.
    std::vector<std::string> Received() const;
    std::size_t OnlinePlayers() const;

    // Replaces the remote configuration served from now on (once the server's own address is known after Start).
    // Applied on the server's io thread, before any request that arrives after the call.
    void SetConfigXml(std::string xml);

    // The user logs uploaded to UserLogUploads::UploadPath since the start, oldest first.
    std::vector<UserLogUploads::Upload> UserLogUploadsReceived() const;

    // How far the server has come with the open connection from that local port of a client in this process
    // (LinkProgress), or none; and a wait until any connection's progress changes or the timeout passes.
    std::optional<LinkProgress::Counts> ProgressOf(int peerPort) const;
    void WaitForProgress(std::chrono::steady_clock::duration timeout) const;
    // A wait until the connection from that port has served what its client wrote (LinkProgress::WaitUntilServed).
    void WaitUntilServed(int peerPort, std::uint64_t framesSent, std::chrono::steady_clock::duration timeout) const;

    // What the connections hold for their peers (the bounds of ServerOptions), by the server's own counts.
    struct ConnectionLoad {
        // The frames queued on the open connections and not yet written, and the most one connection has held at
        // once since the start (closed ones too).
        std::size_t unwrittenBytes = 0;
        std::size_t mostUnwrittenBytes = 0;
        // The connections whose next request waits for their answers to be read (ServerOptions::MaxUnreadBytes).
        std::size_t waitingForReaders = 0;
        // The unfinished frames' room beyond each connection's free share (ServerOptions::MaxWaitingFrameBytes).
        std::size_t waitingFrameBytes = 0;
        // The times the memory a closed connection held was handed back to the system.
        std::uint64_t memoryGivenBack = 0;
    };
    ConnectionLoad Load() const;

    // The server list document this server serves.
    std::string ServerListJson() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
