// Peers that try to wear the other end down: each is cut off, and a fresh client is served afterwards. Time is
// driven by short server options; every wait is bounded and ends as soon as its condition holds.

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/FramedStream.h"
#include "platform/realtime/Wire.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/HandshakePool.h"
#include "tools/gameserver/game/SlotsGame.h"

using loopback::PumpUntil;
using loopback::Recorder;
using realtime::Client;
using realtime::EventType;
using realtime::FrameCodec;
using realtime::ParamObject;
using realtime::Request;
using realtime::Wire;

namespace {

constexpr auto Bound = std::chrono::seconds(10);

// A plain TCP peer of the game socket that sends raw bytes, bound to its own loopback address so that the
// server sees it apart from the fresh clients on 127.0.0.1.
class RawPeer {
public:
    RawPeer(int port, const char* from = "127.0.0.2") : socket_(io_) {
        socket_.open(asio::ip::tcp::v4());
        socket_.bind({asio::ip::make_address(from), 0});
        socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    }

    void Write(const realtime::Bytes& bytes) { asio::write(socket_, asio::buffer(bytes)); }

    // Reads and discards until the server closes the connection; false when it is still open after the bound.
    bool ClosedWithin(std::chrono::milliseconds bound) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        char buffer[4096];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{socket_.native_handle(), POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            std::error_code ec;
            socket_.read_some(asio::buffer(buffer), ec);
            if (ec) return true;
        }
    }

private:
    asio::io_context io_;
    asio::ip::tcp::socket socket_;
};

realtime::Bytes Header(std::uint32_t size) {
    return {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
            static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
}

// A guest that logs in through the real client, from 127.0.0.1 or the address given.
struct Player {
    Client client;
    Recorder events;
    bool LogIn(realtime::ConnectionSettings settings, const std::string& from = {}) {
        settings.LocalAddress = from;
        events.Attach(client);
        const auto* login = loopback::ConnectAndLogin(client, events, settings, "", "");
        return login != nullptr && login->Type() == EventType::Login;
    }
    bool Lost() {
        client.Pump();
        return events.Count(EventType::ConnectionLost) > 0;
    }
};

class HostilePeerTest : public ::testing::Test {
protected:
    // Fewer handshake threads than the stalled peers of the test that stalls them, whatever the machine's cores.
    static constexpr std::size_t HandshakeThreads = 4;

    void SetUp() override { StartServer(1.0); }

    void StartServer(double loginTimeoutSeconds, std::size_t maxConnections = 4096, std::size_t perAddress = 4,
                     std::shared_ptr<gameserver::GameHandler> game = nullptr) {
        server.reset();
        auto options = loopback::Options();
        options.HandshakeThreads = HandshakeThreads;
        options.LoginTimeoutSeconds = loginTimeoutSeconds;
        options.MaxConnections = maxConnections;
        options.HeartbeatSeconds = 0.5;
        options.MaxConnectionsPerAddress = perAddress;
        server = std::make_unique<gameserver::GameServer>(options, std::move(game));
        server->Start();
        settings = loopback::Settings(*server);
    }

    // A new client on 127.0.0.1 connects, encrypts and logs in as a guest.
    bool FreshClientIsServed() {
        Client client;
        Recorder events;
        events.Attach(client);
        const auto* login = loopback::ConnectAndLogin(client, events, settings, "", "");
        return login != nullptr && login->Type() == EventType::Login;
    }

    std::unique_ptr<gameserver::GameServer> server;
    realtime::ConnectionSettings settings;
};

}  // namespace

// The lockout: one address opens more connections than its share. The extra one is refused at once (long
// before the login time runs out) and everyone else still gets in while the others are held.
TEST_F(HostilePeerTest, OneAddressCannotTakeEverySlot) {
    StartServer(60.0);
    std::vector<std::unique_ptr<RawPeer>> held;
    for (std::size_t i = 0; i < server->Options().MaxConnectionsPerAddress; ++i) {
        held.push_back(std::make_unique<RawPeer>(server->GamePort()));
    }
    RawPeer extra(server->GamePort());
    EXPECT_TRUE(extra.ClosedWithin(Bound));
    EXPECT_TRUE(FreshClientIsServed());
}

// The lockout: silent connections from 20 addresses and logged-in clients that only send heartbeats fill every
// slot. Fresh clients are still served: each takes the place of a silent peer (not logged in), then, all the
// logged-in clients sharing one address, of the one that has gone longest with nothing but heartbeats; a client that
// plays keeps its own.
TEST_F(HostilePeerTest, AFullServerMakesRoomForFreshClients) {
    constexpr std::size_t Addresses = 20;
    constexpr std::size_t Heartbeaters = 4;
    // The clients all come from 127.0.0.1; the game answers the player's command.
    StartServer(60.0, Addresses + Heartbeaters + 1, 2 * (Addresses + Heartbeaters) + 1,
                std::make_shared<gameserver::SlotsGame>());
    settings.ReconnectionSeconds = 0;
    std::vector<std::unique_ptr<RawPeer>> silent;
    for (std::size_t i = 0; i < Addresses; ++i) {
        const std::string from = "127.0.0." + std::to_string(2 + i);
        silent.push_back(std::make_unique<RawPeer>(server->GamePort(), from.c_str()));
    }
    Player player;
    ASSERT_TRUE(player.LogIn(settings));
    std::vector<std::unique_ptr<Player>> heartbeaters;
    for (std::size_t i = 0; i < Heartbeaters; ++i) {
        heartbeaters.push_back(std::make_unique<Player>());
        ASSERT_TRUE(heartbeaters.back()->LogIn(settings));
    }
    // The player plays after everyone else logged in: its last message is the newest but the fresh clients'.
    const auto answers = player.events.Count(EventType::ExtensionResponse);
    player.client.Send(Request::Extension("inboxMessage", nullptr));
    ASSERT_TRUE(PumpUntil(player.client, [&] { return player.events.Count(EventType::ExtensionResponse) > answers; }));

    // Every slot is taken: each fresh client (kept connected) closes one silent peer, then one heartbeater.
    std::vector<std::unique_ptr<Player>> fresh;
    for (std::size_t i = 0; i < Addresses + Heartbeaters; ++i) {
        for (auto& h : heartbeaters) {
            h->client.Send(Request::Extension("heartbeat", nullptr));
            h->client.Pump();
        }
        fresh.push_back(std::make_unique<Player>());
        ASSERT_TRUE(fresh.back()->LogIn(settings)) << "fresh client " << i;
    }
    for (auto& peer : silent) EXPECT_TRUE(peer->ClosedWithin(Bound));
    for (auto& h : heartbeaters) EXPECT_TRUE(PumpUntil(h->client, [&] { return h->Lost(); }));
    EXPECT_FALSE(player.Lost());
    for (auto& f : fresh) EXPECT_FALSE(f->Lost());
}

// Logged-in players from many addresses fill the server: players each alone on an address (who only watch, and are
// the idlest) keep their places, while fresh logins from new addresses take the places of the crowd that shares
// two addresses, always from the address holding the most; once every connection left is a player alone on an
// address, the next connection is refused.
TEST_F(HostilePeerTest, AFullServerTakesRoomFromTheCrowdedAddressesNeverFromAPlayerAloneOnOne) {
    constexpr std::size_t Watchers = 4;
    constexpr std::size_t PerCrowdAddress = 3;
    const std::string crowdAddresses[] = {"127.0.0.20", "127.0.0.21"};
    constexpr std::size_t Slots = Watchers + 2 * PerCrowdAddress;
    StartServer(60.0, Slots, Slots, std::make_shared<gameserver::SlotsGame>());
    settings.ReconnectionSeconds = 0;
    std::vector<std::unique_ptr<Player>> watchers, crowd, fresh;
    const auto heartbeats = [&] {
        for (auto* group : {&watchers, &crowd, &fresh}) {
            for (auto& p : *group) {
                p->client.Send(Request::Extension("heartbeat", nullptr));
                p->client.Pump();
            }
        }
    };
    const auto logIn = [&](std::vector<std::unique_ptr<Player>>& group, const std::string& from) {
        heartbeats();
        group.push_back(std::make_unique<Player>());
        return group.back()->LogIn(settings, from);
    };
    for (std::size_t i = 0; i < Watchers; ++i)
        ASSERT_TRUE(logIn(watchers, "127.0.0." + std::to_string(10 + i))) << "watcher " << i;
    for (const auto& address : crowdAddresses)
        for (std::size_t i = 0; i < PerCrowdAddress; ++i) ASSERT_TRUE(logIn(crowd, address)) << address;

    // Each fresh login closes one of the crowd until each crowd address holds one player.
    const std::size_t room = 2 * (PerCrowdAddress - 1);
    for (std::size_t i = 0; i < room; ++i)
        ASSERT_TRUE(logIn(fresh, "127.0.0." + std::to_string(30 + i))) << "fresh login " << i;
    const auto lostOf = [](const std::vector<std::unique_ptr<Player>>& group) {
        return static_cast<std::size_t>(
            std::count_if(group.begin(), group.end(), [](const auto& p) { return p->Lost(); }));
    };
    EXPECT_TRUE(PumpUntil(fresh.back()->client, [&] {
        heartbeats();
        return lostOf(crowd) == room;
    }));
    for (const auto& address : crowdAddresses) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < crowd.size(); ++i)
            kept += !crowd[i]->Lost() && crowdAddresses[i / PerCrowdAddress] == address;
        EXPECT_EQ(kept, 1u) << address;
    }

    // Every connection is now a logged-in player alone on its address: a new one is refused and nobody goes.
    heartbeats();
    RawPeer refused(server->GamePort(), "127.0.0.50");
    EXPECT_TRUE(refused.ClosedWithin(Bound));
    heartbeats();
    EXPECT_EQ(lostOf(watchers), 0u);
    EXPECT_EQ(lostOf(fresh), 0u);
    EXPECT_EQ(lostOf(crowd), room);
}

// A logged-in client that sends nothing, not even the heartbeat, is closed after a few heartbeat periods; one
// that keeps talking stays.
TEST_F(HostilePeerTest, SilentLoggedInClientIsClosed) {
    Client talker;
    Recorder talkerEvents;
    talkerEvents.Attach(talker);
    const auto* talkerLogin = loopback::ConnectAndLogin(talker, talkerEvents, settings, "", "");
    ASSERT_NE(talkerLogin, nullptr);
    ASSERT_EQ(talkerLogin->Type(), EventType::Login);

    Client silent;
    Recorder silentEvents;
    silentEvents.Attach(silent);
    // Nothing the server hears from the silent client comes before this moment, so it cannot be closed sooner
    // than the idle limit after it (a slow machine only closes it later).
    const auto quietFrom = std::chrono::steady_clock::now();
    const auto* login = loopback::ConnectAndLogin(silent, silentEvents, settings, "", "");
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->Type(), EventType::Login);
    const bool lost = PumpUntil(silent, [&] {
        talker.Send(Request::Extension("heartbeat", nullptr));
        talker.Pump();
        return silentEvents.Count(EventType::ConnectionLost) > 0;
    });
    EXPECT_TRUE(lost);
    EXPECT_GE(
        std::chrono::steady_clock::now() - quietFrom,
        std::chrono::duration<double>(server->Options().HeartbeatSeconds * gameserver::ServerOptions::IdleHeartbeats))
        << "closed before " << gameserver::ServerOptions::IdleHeartbeats << " heartbeat periods of silence";
    talker.Pump();
    EXPECT_EQ(talkerEvents.Count(EventType::ConnectionLost), 0u);
    EXPECT_TRUE(talker.IsConnected());
    EXPECT_TRUE(FreshClientIsServed());
}

// A session's end starts the login time-out again: the connection that logs out is closed once it has gone that
// long without logging in again, counted from its logout, however long it has been open; one that logs in again
// meanwhile stays, past the time-out of its first login and of its logout.
TEST_F(HostilePeerTest, ALoggedOutClientHasTheLoginTimeOutFromItsLogout) {
    const auto timeout = std::chrono::duration<double>(server->Options().LoginTimeoutSeconds);
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "logs in again" : "stays logged out");
        Player player;
        ASSERT_TRUE(player.LogIn(settings));
        auto& client = player.client;
        auto& events = player.events;
        // Nothing the server hears of the logout comes before this moment.
        const auto loggedOut = std::chrono::steady_clock::now();
        client.Send(Request::Logout());
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::Logout) == 1; }));
        if (!again) {
            EXPECT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionLost) > 0; }));
            EXPECT_GE(std::chrono::steady_clock::now() - loggedOut, timeout) << "closed before the login time-out";
            continue;
        }
        client.Send(Request::Login("", "", settings.Zone, nullptr));
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::Login) == 2; }));
        // Talking, it outlives both time-outs (and no idle limit falls due).
        const auto until = std::chrono::steady_clock::now() + 2 * timeout;
        PumpUntil(client, [&] {
            client.Send(Request::Extension("heartbeat", nullptr));
            return std::chrono::steady_clock::now() >= until || events.Count(EventType::ConnectionLost) > 0;
        });
        EXPECT_EQ(events.Count(EventType::ConnectionLost), 0u);
        EXPECT_TRUE(client.IsConnected());
    }
}

// Frames that never finish: the peer is cut off by the login time-out and holds no slot afterwards; a header
// above the frame limit is refused at once.
TEST_F(HostilePeerTest, UnfinishedAndOversizedFramesAreCutOff) {
    struct Case {
        const char* what;
        realtime::Bytes bytes;
    };
    // Before login, frames are held to a login request's size.
    const auto limit = static_cast<std::uint32_t>(server->Options().MaxFrameSizeBeforeLogin);
    realtime::Bytes half = Header(100);
    half.resize(half.size() + 10, 0);
    const Case cases[] = {
        {"a header claiming the largest body, then silence", Header(limit)},
        {"half a frame, then silence", half},
        {"a header claiming more than the limit", Header(limit + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawPeer peer(server->GamePort());
        peer.Write(c.bytes);
        EXPECT_TRUE(peer.ClosedWithin(Bound));
        EXPECT_TRUE(FreshClientIsServed());
    }
}

// The crypto request that starts TLS, as a raw frame.
realtime::Bytes CryptoRequest() {
    auto m = ParamObject::Create();
    m->PutUtfString(Wire::Action, std::string(Wire::Crypto));
    return FrameCodec::Encode(*m);
}

// Peers that ask for TLS and then send nothing hold up neither the handshakes of new clients, which run beside
// theirs on the server's handshake threads (more stalled peers than threads), nor a session already in.
TEST_F(HostilePeerTest, StalledHandshakesHoldUpNeitherNewOnesNorSessionsIn) {
    StartServer(60.0, 4096, 8);
    Client in;
    Recorder events;
    events.Attach(in);
    const auto* login = loopback::ConnectAndLogin(in, events, settings, "", "");
    ASSERT_TRUE(login != nullptr && login->Type() == EventType::Login);
    constexpr std::size_t Stalled = 6;
    static_assert(Stalled > HandshakeThreads);
    std::vector<std::unique_ptr<RawPeer>> stalled;
    for (std::size_t i = 0; i < Stalled; ++i) {
        stalled.push_back(std::make_unique<RawPeer>(server->GamePort()));
        stalled.back()->Write(CryptoRequest());
    }
    ASSERT_TRUE(PumpUntil(in, [&] {
        const auto received = server->Received();
        return static_cast<std::size_t>(std::count(received.begin(), received.end(), "crypto")) == Stalled + 1;
    }));
    EXPECT_TRUE(FreshClientIsServed());
    EXPECT_TRUE(FreshClientIsServed());
    in.Pump();
    EXPECT_TRUE(in.IsConnected());
}

// A peer whose handshake stalls is cut off by the login time-out, one that sends what is not TLS at once; neither
// holds a slot afterwards.
TEST_F(HostilePeerTest, AHandshakeThatStallsOrFailsIsCutOff) {
    const realtime::Bytes notTls{'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P', '/', '1', '.', '1', '\r', '\n',
                                 '\r', '\n'};
    for (const bool garbage : {false, true}) {
        SCOPED_TRACE(garbage ? "not TLS" : "silence");
        RawPeer peer(server->GamePort());
        peer.Write(CryptoRequest());
        if (garbage) peer.Write(notTls);
        EXPECT_TRUE(peer.ClosedWithin(Bound));
        EXPECT_TRUE(FreshClientIsServed());
    }
}

// Text values above the limit, in the login message or in the login request it carries, and a zone the server
// does not have, are refused with the login error, without echoing them back and without making an account.
TEST_F(HostilePeerTest, OversizedFieldsAndUnknownZonesAreRefusedWithTheLoginError) {
    const std::string huge(Wire::MaxTextLength + 1, 'x');
    ProtoMessage::LoginReq longDevice;
    longDevice.device_id = huge;
    struct Case {
        const char* what;
        std::string userName;
        std::string zone;
        realtime::ParamObjectPtr params;
        std::int32_t errorCode;
    };
    const Case cases[] = {
        {"user name", huge, settings.Zone, nullptr, 6},
        {"zone", "", huge, nullptr, 6},
        {"device id", "", settings.Zone, loopback::WithMessage(longDevice), 6},
        {"a zone that does not exist", "", settings.Zone + "-other", nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Client client;
        Recorder events;
        events.Attach(client);
        auto tried = settings;
        tried.Zone = c.zone;
        const auto* answer = loopback::ConnectAndLogin(client, events, tried, c.userName, "", c.params);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->Type(), EventType::LoginError);
        EXPECT_EQ(answer->GetInt("errorCode"), c.errorCode);
        EXPECT_LT(answer->GetString("errorMessage").size(), 100u);
        EXPECT_EQ(server->OnlinePlayers(), 0u);
    }
    // A field of exactly the limit is within it.
    ProtoMessage::LoginReq atLimit;
    atLimit.device_id = std::string(Wire::MaxTextLength, 'x');
    Client client;
    Recorder events;
    events.Attach(client);
    const auto* answer = loopback::ConnectAndLogin(client, events, settings, "", "", loopback::WithMessage(atLimit));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Type(), EventType::Login);
    client.Disconnect();
    EXPECT_TRUE(FreshClientIsServed());
}

namespace {

// A game server that greets, encrypts and accepts any login like the real one, then answers the first extension
// command with the frames it is given.
class HostileServer {
public:
    explicit HostileServer(std::vector<realtime::Bytes> flood) : flood_(std::move(flood)) {
        const auto& pki = loopback::MainPki();
        tls_.use_certificate_chain(asio::buffer(pki.ChainPem));
        tls_.use_private_key(asio::buffer(pki.LeafKeyPem), asio::ssl::context::pem);
        acceptor_.open(asio::ip::tcp::v4());
        acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
        acceptor_.listen();
        stream_ = std::make_shared<realtime::FramedStream>(io_, tls_, FrameCodec::DefaultMaxFrameSize);
        acceptor_.async_accept(stream_->Socket(), [this](const std::error_code& ec) {
            if (!ec) Serve();
        });
        thread_ = std::thread([this] { io_.run(); });
    }
    ~HostileServer() {
        io_.stop();
        thread_.join();
        std::error_code ignored;
        acceptor_.close(ignored);
        stream_->Close();
    }

    int Port() const { return acceptor_.local_endpoint().port(); }

    // Waits, within the bound, for the client to close the connection.
    bool DroppedWithin(std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        return dropped_cv_.wait_for(lock, bound, [this] { return dropped_; });
    }

private:
    static realtime::Bytes Frame(std::string_view action) {
        ParamObject m;
        m.PutUtfString(Wire::Action, std::string(action));
        return FrameCodec::Encode(m);
    }

    void Serve() {
        stream_->Send(Frame(Wire::Hello));
        stream_->Start(
            [this](realtime::ParamObjectPtr m) {
                const auto action = m->GetUtfString(Wire::Action).value_or("");
                if (action == Wire::Crypto) {
                    stream_->Send(Frame(Wire::CryptoOk));
                    stream_->StartTls(asio::ssl::stream_base::server, [](const std::error_code&) {});
                    return false;
                }
                if (action == Wire::Login) {
                    ParamObject ok;
                    ok.PutUtfString(Wire::Action, std::string(Wire::LoginOk));
                    ok.PutUtfString(Wire::Zone, "tq-slots");
                    auto user = ParamObject::Create();
                    user->PutInt(Wire::Id, 1);
                    user->PutUtfString(Wire::Name, "1");
                    ok.PutParamObject(Wire::User, user);
                    stream_->Send(FrameCodec::Encode(ok));
                } else if (action == Wire::Extension) {
                    for (const auto& frame : flood_) stream_->Send(frame);
                }
                return true;
            },
            [this](const std::string&) {
                std::lock_guard lock(mutex_);
                dropped_ = true;
                dropped_cv_.notify_all();
            });
    }

    // The context outlives the io_context, whose handlers may still hold a stream.
    asio::ssl::context tls_{asio::ssl::context::tls_server};
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_{io_};
    std::shared_ptr<realtime::FramedStream> stream_;
    std::vector<realtime::Bytes> flood_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable dropped_cv_;
    bool dropped_ = false;
};

realtime::Bytes ExtensionFrame(const std::string& command, realtime::ParamObjectPtr params) {
    ParamObject m;
    m.PutUtfString(Wire::Action, std::string(Wire::Extension));
    m.PutUtfString(Wire::Command, command);
    m.PutParamObject(Wire::Params, std::move(params));
    return FrameCodec::Encode(m);
}

}  // namespace

// A hostile server: frames of empty objects (small on the wire, forty times larger decoded) piling up while the
// main loop does not pump, or a text value above the limit. The client drops that server, and the same client
// then logs in to a real one.
TEST_F(HostilePeerTest, ClientDropsAServerThatFloodsIt) {
    auto empties = ParamObject::Create();
    empties->PutParamObjectArray("x", std::vector<realtime::ParamObjectPtr>(0xFFFF, nullptr));
    const auto flood = ExtensionFrame("flood", empties);
    ASSERT_LT(flood.size(), FrameCodec::DefaultMaxFrameSize);
    struct Case {
        const char* what;
        std::vector<realtime::Bytes> frames;
    };
    const Case cases[] = {
        {"a flood of empty objects", std::vector<realtime::Bytes>(40, flood)},
        {"an oversized text", {ExtensionFrame(std::string(Wire::MaxTextLength + 1, 'c'), nullptr)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostileServer hostile(c.frames);
        auto toHostile = settings;
        toHostile.Port = hostile.Port();
        Client client;
        Recorder events;
        events.Attach(client);
        const auto* login = loopback::ConnectAndLogin(client, events, toHostile, "", "");
        ASSERT_NE(login, nullptr);
        ASSERT_EQ(login->Type(), EventType::Login);
        client.Send(Request::Extension("go", nullptr));
        // The main loop stalls: nothing is pumped until the client has dropped the server.
        EXPECT_TRUE(hostile.DroppedWithin(Bound));
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionLost) > 0; }));
        EXPECT_LT(events.Count(EventType::ExtensionResponse), c.frames.size());
        EXPECT_FALSE(client.IsConnected());

        client.RemoveAllEventListeners();
        Recorder again;
        again.Attach(client);
        const auto* fresh = loopback::ConnectAndLogin(client, again, settings, "", "");
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->Type(), EventType::Login);
    }
}

// A text value of exactly the limit is within it: the client takes the answer and keeps the server.
TEST_F(HostilePeerTest, ClientTakesATextOfExactlyTheLimit) {
    const std::string atLimit(Wire::MaxTextLength, 'c');
    HostileServer peer({ExtensionFrame(atLimit, nullptr)});
    auto toPeer = settings;
    toPeer.Port = peer.Port();
    Client client;
    Recorder events;
    events.Attach(client);
    const auto* login = loopback::ConnectAndLogin(client, events, toPeer, "", "");
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->Type(), EventType::Login);
    client.Send(Request::Extension("go", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) > 0; }));
    EXPECT_EQ(events.Last(EventType::ExtensionResponse)->GetString("cmd"), atLimit);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(events.Count(EventType::ConnectionLost), 0u);
}
