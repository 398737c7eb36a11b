#include "tools/gameserver/GameServer.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <future>
#include <map>
#include <stdexcept>
#include <system_error>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/GameServerImpl.h"

namespace gameserver {

namespace {

// Holds the connection limit to the descriptors the process may open, raising its soft limit toward the hard one
// when it falls short.
std::size_t ConnectionsServed(std::size_t wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    const rlim_t needed = static_cast<rlim_t>(wanted + ServerOptions::DescriptorReserve);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return wanted;
    const std::size_t served = limit.rlim_cur > ServerOptions::DescriptorReserve
                                   ? static_cast<std::size_t>(limit.rlim_cur) - ServerOptions::DescriptorReserve
                                   : 1;
    engine::Debug::LogWarning("gameserver: " + std::to_string(served) + " connections served, not " +
                              std::to_string(wanted) + ": the process may open only " + std::to_string(limit.rlim_cur) +
                              " files");
    return served;
}

}  // namespace

std::size_t ServerOptions::CoresGiven() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof(cores), &cores) == 0) {
        const int given = CPU_COUNT(&cores);
        if (given > 0) return static_cast<std::size_t>(given);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

void GameServer::Impl::Start() {
    if (running) return;
    options.MaxConnections = ConnectionsServed(options.MaxConnections);
    for (const auto& [name, port] : {std::pair{"game", options.GamePort}, std::pair{"HTTPS", options.SecurePort}}) {
        if (port < 0 || port > 65535) {
            throw std::runtime_error(std::string("the ") + name + " port " + std::to_string(port) +
                                     " is not one of 0 to 65535");
        }
    }
    // A restart opens the stores again: the earlier ones close before the group commit they count with goes.
    // The round store goes first: it may use the player store's database.
    rounds.reset();
    players.reset();
    roundsWithAccounts = false;
    commits = std::make_unique<GroupCommit>();
    players = std::make_unique<PlayerStore>(options.StateFile, commits.get());
    if (const auto own = options.RoundsFile()) {
        rounds = std::make_unique<RoundStore>(own, commits.get());
    } else if (const auto shared = players->Shared()) {
        // With the accounts: a spin's round and its coins are made durable by one sync of one log.
        rounds = std::make_unique<RoundStore>(*shared);
        roundsWithAccounts = true;
    } else {
        rounds = std::make_unique<RoundStore>();
    }
    // A spin's round is stored before its coins: a server stopped in between (or a disk that refused the coins
    // and the round's removal) left rounds that never moved the balance, and they go now.
    const std::size_t unsettled = rounds->RemoveUnsettled(players->SettledRounds());
    if (unsettled > 0) {
        engine::Debug::LogWarning("gameserver: " + std::to_string(unsettled) +
                                  " rounds whose coins were never stored removed");
    }
    frameBudget = std::make_shared<realtime::FrameBudget>(options.MaxWaitingFrameBytes);
    newGuests = std::make_unique<NewGuests>(options.NewGuestsPerAddress,
                                            std::chrono::duration_cast<NewGuests::Clock::duration>(
                                                std::chrono::duration<double>(options.NewGuestWindowSeconds)));
    SetUpTls();
    const std::size_t cores = ServerOptions::CoresGiven();
    handshakes = std::make_unique<HandshakePool>(
        tls.native_handle(),
        std::min(HandshakePool::MaxThreads, options.HandshakeThreads > 0 ? options.HandshakeThreads : cores));
    std::error_code notAddress;
    const auto address = asio::ip::make_address(options.Host, notAddress);
    if (notAddress) throw std::runtime_error("cannot listen on " + options.Host + ": it is not an IP address");
    try {
        const asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(options.GamePort));
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        gamePort = acceptor.local_endpoint().port();
        https =
            std::make_unique<HttpsServer>(io, tls, [this](const std::string& path) { return Routes().Route(path); });
        userLogs = std::make_unique<UserLogUploads>(options.UserLogFolder);
        https->SetPostRoute(
            [this](const std::string& path, const std::string& body) {
                return path == UserLogUploads::UploadPath ? userLogs->Accept(body) : HttpReply::NotFound();
            },
            UserLogUploads::BodyMaxBytes);
        https->Listen(asio::ip::tcp::endpoint(address, static_cast<unsigned short>(options.SecurePort)));
        securePort = https->Port();
    } catch (const std::system_error& e) {
        std::error_code ignored;
        acceptor.close(ignored);
        if (https) https->Close();
        throw std::runtime_error(std::string("cannot listen on ") + options.Host + ": " + e.what());
    }
    if (rooms.empty()) RoomNamed("Lobby");
    if (ioThreads.empty()) {
        const std::size_t count = options.IoThreads > 0 ? options.IoThreads : cores;
        for (std::size_t i = 0; i < count; ++i) ioThreads.push_back(std::make_unique<IoThread>());
    }
    Accept();
    work.emplace(io.get_executor());
    // The messages held for commits go to their links' io threads once these are durable, from the sync thread
    // (under heldMutex, not `state`: a handler under `state` may make the sync itself, GroupCommit::SyncNow); Stop
    // clears this before the io threads end.
    commits->OnDurable([this](GroupCommit::Sequence durable) { SendHeld(durable); });
    // The batches the player store's writer makes release what waited for them (on the writer thread, under
    // heldMutex); Stop stops listening before the io threads end.
    {
        const std::lock_guard lock(heldMutex);
        lastQueued = lastTold = 0;
        queuedRequests.clear();
    }
    if (auto* writer = players->Writer()) {
        listening = writer->Listen({[this](ChangeQueue::Ticket ticket, bool stored) { Told(ticket, stored); }, {}});
    }
    stopping = false;
    for (auto& ioThread : ioThreads) {
        ioThread->context.restart();
        ioThread->work.emplace(ioThread->context.get_executor());
        ioThread->thread = std::thread([&context = ioThread->context] { context.run(); });
    }
    io.restart();
    thread = std::thread([this] { io.run(); });
    running = true;
    engine::Debug::Log("gameserver: serving zone \"" + options.Zone + "\" on " + options.Host + " port " +
                       std::to_string(gamePort) + ", HTTPS port " + std::to_string(securePort) + ", on " +
                       std::to_string(ioThreads.size()) + " io threads");
}

void GameServer::Impl::Stop() {
    if (!running) return;
    {
        // Nothing more is read or accepted.
        const std::lock_guard lock(state);
        stopping = true;
    }
    // The handshakes under way are dropped; those done already are taken up (or freed) on the io thread before
    // the links close.
    handshakes.reset();
    std::promise<void> closed;
    asio::post(io, [this, &closed] {
        const std::lock_guard lock(state);
        std::error_code ignored;
        acceptor.close(ignored);
        acceptRetry.cancel();
        https->Close();
        for (auto& [id, link] : std::map<int, std::shared_ptr<Link>>(links)) {
            link->closed = true;
            // Nothing of the link waits on its io thread any more, so that the thread ends.
            link->loginTimer.cancel();
            link->idleTimer.cancel();
            link->requestDelay.cancel();
            OnStream(link, [](realtime::FramedStream& stream) { stream.Close(); });
        }
        links.clear();
        {
            const std::lock_guard held(heldMutex);
            dueLinks.clear();
            queuedLinks.clear();
        }
        for (auto& [id, session] : sessions) {
            if (session->expiry) session->expiry->cancel();
            session->link.reset();
        }
        sessions.clear();
        byToken.clear();
        byPlayer.clear();
        online = 0;
        closed.set_value();
    });
    closed.get_future().wait();
    if (auto* writer = players->Writer()) writer->Unlisten(listening);
    commits->OnDurable({});
    work.reset();
    io.stop();
    thread.join();
    // The streams close on their io threads; with nothing left to read or write the threads end.
    for (auto& ioThread : ioThreads) ioThread->work.reset();
    for (auto& ioThread : ioThreads) ioThread->thread.join();
    running = false;
}

GameServer::GameServer(ServerOptions options, std::shared_ptr<GameHandler> game) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->game = std::move(game);
}

GameServer::~GameServer() { Stop(); }

void GameServer::Start() { impl_->Start(); }
void GameServer::Stop() { impl_->Stop(); }
int GameServer::GamePort() const { return impl_->gamePort; }
int GameServer::SecurePort() const { return impl_->securePort; }
const ServerOptions& GameServer::Options() const { return impl_->options; }
const std::string& GameServer::RootCertificatePem() const { return impl_->rootPem; }
std::vector<std::string> GameServer::AuthorityPins() const { return impl_->pins; }
Responder& GameServer::Script() { return impl_->responder; }

RoundStore& GameServer::Rounds() {
    if (!impl_->rounds) throw std::logic_error("the server has not started");
    return *impl_->rounds;
}

GroupCommit& GameServer::StoreCommits() {
    if (!impl_->commits) throw std::logic_error("the server has not started");
    return *impl_->commits;
}

PlayerStore& GameServer::Players() {
    if (!impl_->players) throw std::logic_error("the server has not started");
    return *impl_->players;
}

bool GameServer::Push(const std::string& playerId, std::vector<ScriptStep> steps) {
    if (!impl_->running) return false;
    std::promise<bool> found;
    auto shared = std::make_shared<std::vector<ScriptStep>>(std::move(steps));
    asio::post(impl_->io, [this, &found, &playerId, shared] {
        const std::lock_guard lock(impl_->state);
        const auto it = impl_->byPlayer.find(playerId);
        if (it == impl_->byPlayer.end()) {
            found.set_value(false);
            return;
        }
        impl_->RunSteps(impl_->sessions.at(it->second), "", -1, shared, 0, false);
        found.set_value(true);
    });
    return found.get_future().get();
}

std::vector<std::string> GameServer::Received() const {
    std::lock_guard lock(impl_->receivedMutex);
    return {impl_->received.begin(), impl_->received.end()};
}

std::size_t GameServer::OnlinePlayers() const { return impl_->online; }

std::optional<LinkProgress::Counts> GameServer::ProgressOf(int peerPort) const {
    return impl_->progress.Of(peerPort);
}

void GameServer::WaitForProgress(std::chrono::steady_clock::duration timeout) const {
    impl_->progress.WaitForChange(timeout);
}

void GameServer::WaitUntilServed(int peerPort, std::uint64_t framesSent,
                                 std::chrono::steady_clock::duration timeout) const {
    impl_->progress.WaitUntilServed(peerPort, framesSent, timeout);
}
void GameServer::SetConfigXml(std::string xml) {
    Impl* impl = impl_.get();
    asio::post(impl->io, [impl, xml = std::move(xml)]() mutable { impl->options.ConfigXml = std::move(xml); });
}

std::vector<UserLogUploads::Upload> GameServer::UserLogUploadsReceived() const {
    return impl_->userLogs ? impl_->userLogs->Uploads() : std::vector<UserLogUploads::Upload>{};
}

std::string GameServer::ServerListJson() const { return impl_->Routes().ServerList(); }

}  // namespace gameserver
