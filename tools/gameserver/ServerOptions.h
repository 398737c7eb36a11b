#pragma once
// How a GameServer is set up. The defaults serve loopback only, on the standard ports.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "platform/realtime/FrameCodec.h"

namespace gameserver {

class ServerOptions {
public:
    // Address both sides listen on; the host named in the served server list (AdvertisedHost, or Host).
    std::string Host = "127.0.0.1";
    std::string AdvertisedHost;
    // The game socket and the HTTPS side. 0 picks a free port (see GameServer::GamePort / SecurePort).
    int GamePort = 9872;
    int SecurePort = 8442;
    std::string Zone = "tq-slots";

    // Certificate chain (leaf first, then its intermediates) and key, PEM. When empty, the server makes a
    // LocalPki of its own for Host and "localhost".
    std::string CertificateChainPem;
    std::string PrivateKeyPem;
    // The trust anchor to hand to clients when the chain above is given (PEM of the root).
    std::string RootCertificatePem;
    // When the chain above is empty and this is set, the LocalPki made for the server is kept in this file and
    // used again by the next start (LocalPki::LoadOrGenerate).
    std::optional<std::filesystem::path> AuthorityFile;

    // Player accounts are kept in this database file when set (resumable demo), else in memory only. A JSON state
    // file of earlier versions found there is imported once (PlayerStore).
    std::optional<std::filesystem::path> StateFile;
    // The rounds played are recorded in this database file (RoundStore) when set; else in the state file's own
    // database, in tables of their own, so that a spin's round and its coins are commits to one log and one sync
    // makes both durable; else in memory only. A folder of earlier versions, whose rounds are in RoundFileName
    // beside the state file, keeps them there.
    std::optional<std::filesystem::path> RoundFile;
    static constexpr const char* RoundFileName = "rounds.db";
    // The database file of their own the rounds are kept in: none when they are kept with the accounts (or in
    // memory).
    std::optional<std::filesystem::path> RoundsFile() const {
        std::optional<std::filesystem::path> own = RoundFile;
        std::error_code ec;
        if (!own && StateFile && std::filesystem::exists(StateFile->parent_path() / RoundFileName, ec)) {
            own = StateFile->parent_path() / RoundFileName;
        }
        // The state file named as the round file too: the rounds are kept with the accounts, on one connection.
        if (own && StateFile) {
            std::error_code ownError;
            std::error_code stateError;
            const auto ownPath = std::filesystem::weakly_canonical(*own, ownError);
            const auto statePath = std::filesystem::weakly_canonical(*StateFile, stateError);
            if (!ownError && !stateError && ownPath == statePath) return std::nullopt;
        }
        return own;
    }
    // User logs posted to "/userlog/upload" are also written under this folder when set.
    std::optional<std::filesystem::path> UserLogFolder;
    // Files served under "/files/" (machine bundles and their art).
    std::optional<std::filesystem::path> FilesRoot;
    // The server list served at "/svrconfig.json" in place of the one naming this server (tests of the client's
    // choice of server).
    std::optional<std::string> ServerListJson;
    // Else, when set, the server list of this kind (HttpsRoutes::ServerListKinds: an empty list, one that is not
    // JSON, weights that choose among entries) in place of the one naming this server.
    std::string ServerListKind;
    // The remote configuration served at "/slots/<platform>_1/ConfigSetting.xml".
    std::string ConfigXml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ConfigSetting />\n";

    // The social network's check of an access token: the user id the token belongs to, or none for a token the
    // network did not issue. A login that claims a social id (user_type 1 or a non-empty sns_user_id) must carry
    // the token under "sns_token" and the check must name the claimed id; without a check such logins are
    // refused. Called on the server's io threads, outside its lock: with several io threads, on more than one at
    // once.
    std::function<std::optional<std::string>(const std::string& accessToken)> SocialTokenCheck;

    // The threads that read, decrypt and write the connections, each connection on one at a time: 0 runs as
    // many as the cores the process may use (CoresGiven). One by default: every request is handled under the
    // server's one lock, its store writes included, so more threads only queue there; on 15 cores they made
    // spins about a quarter slower and logins about a tenth (bench/server/side_by_side.sh).
    std::size_t IoThreads = 1;
    // The threads of the TLS handshakes of new connections (HandshakePool): 0 runs one per core given, up to
    // HandshakePool::MaxThreads.
    std::size_t HandshakeThreads = 0;
    static std::size_t CoresGiven();

    // Each request is handled this long after it arrives, the connection reading nothing more meanwhile: a slow
    // server (a busy machine, a store's sync to a slow disk), for tests of what waits on it.
    std::chrono::milliseconds RequestDelay{0};

    // How long a dropped logged-in connection may be resumed.
    double ResumeSeconds = 30.0;
    // A connection that has not logged in after this long is closed.
    double LoginTimeoutSeconds = 30.0;
    // The client's heartbeat period. A logged-in connection that sends nothing, not even the heartbeat, for
    // IdleHeartbeats periods is closed (its session may still be resumed).
    double HeartbeatSeconds = 120.0;
    // Three periods: one heartbeat lost or late on a slow network does not cost a player the connection.
    static constexpr int IdleHeartbeats = 3;
    // Connections in total, and from any one address, so that one peer cannot take every slot. At start the
    // total is held to what the process may open (its descriptor limit, raised up to the hard limit when it falls
    // short, less DescriptorReserve for the stores and the HTTPS side). When every slot is taken, a new
    // connection closes one that has not logged in, else one of the addresses holding the most (Eviction).
    std::size_t MaxConnections = 4096;
    std::size_t MaxConnectionsPerAddress = 16;
    static constexpr std::size_t DescriptorReserve = 128;
    // The largest frame of a logged-in connection, and of one that has not logged in yet: a login request is a
    // few KiB, so a peer without an account cannot make the server hold more than that per connection.
    std::size_t MaxFrameSize = realtime::FrameCodec::DefaultMaxFrameSize;
    std::size_t MaxFrameSizeBeforeLogin = 16 * 1024;
    // The unfinished frames every connection together may hold beyond the first 64 KiB of each
    // (realtime::FrameBudget): peers that each send most of a largest frame and then wait cannot make the server
    // hold a largest frame for every connection. A connection whose frame would go beyond it is closed. An honest
    // request is a few KiB and never takes from it.
    std::size_t MaxWaitingFrameBytes = 64 * 1024 * 1024;

    // What a connection's answers may hold while its peer does not read them: above MaxUnreadBytes waiting to be
    // written the connection's next request waits, unread, until they are written down to a quarter of that (so
    // the server plays no more for a peer that does not take what it was given, and an honest player's requests
    // wait on no one); past MaxUnreadBytesBeforeClose (the messages sent unasked meanwhile) it is closed. A
    // spin's answers are a few KiB, which the socket takes at once from a peer that reads.
    std::size_t MaxUnreadBytes = 1024 * 1024;
    std::size_t MaxUnreadBytesBeforeClose = 8 * 1024 * 1024;
    // The room the system gives each connection's socket for what it sends, beyond the bounds above: 0 leaves
    // the system's, which grows with the connection's pace (a few MiB at most). A test sets it small, so that
    // what a peer leaves unread is soon the server's to count.
    std::size_t SocketSendBytes = 0;

    // A connection is closed once this many of its logins have been refused (a wrong credential, a field too
    // long, a zone it does not have, too many new guests), after the last refusal is written.
    int MaxFailedLogins = 5;
    // The new guest accounts one address may make: this many at once, given back over the window, so that it
    // makes that many in a window at most (NewGuests). 0: no limit (the benchmarks, whose many clients share
    // loopback).
    std::size_t NewGuestsPerAddress = 30;
    double NewGuestWindowSeconds = 60.0;
};

}  // namespace gameserver
