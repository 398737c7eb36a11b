#pragma once
// The state of a GameServer and what works on it, declared once and defined by concern:
//   GameServer.cpp         the public interface, start and stop
//   GameServerTls.cpp      the certificate chain and the pins handed to clients
//   GameServerLinks.cpp    sending, connections and sessions (accept, the login time-out, drops, resumption,
//                          the end of a session) and the dispatch of each request
//   GameServerLogin.cpp    the login request: zone, accounts, the social check, the login answer
//   GameServerBounds.cpp   what one connection, one address and all connections may hold: unread answers,
//                          unfinished frames, failed logins, new guests; the memory given back
//   GameServerRooms.cpp    rooms: join and leave
//   GameServerScript.cpp   extension commands: the scripted steps that take them first, then the game handler
//   HttpsRoutes.cpp        what the HTTPS side serves
// Owned by its GameServer. Start and Stop run on the caller's thread, the record of what was received is read
// under its lock from any thread. Each connection's stream (its reads, TLS, frames and writes) runs on the one of
// the server's io threads it is given (ServerOptions::IoThreads), so connections are read, decrypted and written
// side by side; what they share (the links and sessions, the rooms, the script, the game handler and its
// stores' order of commits, the messages held for commits) is used under `state`, taken by every handler that
// reaches it. A command's store writes are not made under it: they are queued on the player store's writer
// (PlayerStore::Transaction::Mode::Queued), and its answers wait for the batch (Queuing, Told). A connection's
// timers run on its io thread too; the acceptor, the HTTPS side, the messages released by commits and the timers
// of sessions and scripts on the server's own thread (io).
// Internal to the local server (it includes asio).

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/HandshakePool.h"
#include "tools/gameserver/HttpsRoutes.h"
#include "tools/gameserver/HttpsServer.h"
#include "tools/gameserver/LinkProgress.h"
#include "tools/gameserver/NewGuests.h"
#include "tools/gameserver/ServerLink.h"
#include "tools/gameserver/ServerRoom.h"
#include "tools/gameserver/ServerSession.h"
#include "tools/gameserver/UserLogUploads.h"
#include "tools/gameserver/store/BriefMutex.h"
#include "tools/gameserver/store/ChangeQueue.h"
#include "tools/gameserver/store/GroupCommit.h"

namespace gameserver {

struct GameServer::Impl {
    // What a game handler may do during one login or command (GameServerContext.h).
    class Context;

    ServerOptions options;
    std::shared_ptr<GameHandler> game;
    Responder responder;
    // Syncs both stores' commits in groups; the replies sent after a commit wait until it is durable (SendOn).
    // It outlives the stores, which count their commits with it.
    std::unique_ptr<GroupCommit> commits;
    std::unique_ptr<PlayerStore> players;
    // It may keep the rounds in the player store's database: declared after it, it goes first.
    std::unique_ptr<RoundStore> rounds;
    // The rounds are kept on the player store's connection: each command's changes (a spin's round, its coins and
    // series, what it moves on) are then one transaction, one commit to the log (Extension).
    bool roundsWithAccounts = false;

    // One io thread and its context: the streams of the links given to it run there, one handler at a time (a
    // context of its own each, rather than one context all the threads run, so that a link's handlers need no
    // strand and a post wakes the one thread that runs them).
    struct IoThread {
        asio::io_context context{1};
        std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
        std::thread thread;
    };
    // Made on the first Start and kept to the end: declared before the links, which hold sockets of them.
    std::vector<std::unique_ptr<IoThread>> ioThreads;
    // The io thread the next link is given (in turn).
    std::size_t nextIoThread = 0;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    // The shared state above and below (everything but the streams, the stores and the record of what was
    // received, which keep their own order). A handler holds it while it handles a request, so a player's commands
    // and a room's state change one request at a time; it never waits on the disk (the syncs are GroupCommit's)
    // and never runs another link's stream (the writes it makes go to the link's outbox, after what went there
    // before). Its sections are short (a login's is its session and answer: the account is read before), so an
    // io thread that finds it taken spins a moment before it sleeps (BriefMutex).
    BriefMutex state;
    // Stop has begun: nothing more is read.
    bool stopping = false;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    // The game socket's TLS handshakes (with the chain and key of tls), off the io thread.
    std::unique_ptr<HandshakePool> handshakes;
    asio::ip::tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    std::unique_ptr<HttpsServer> https;
    std::unique_ptr<UserLogUploads> userLogs;
    std::thread thread;
    bool running = false;
    int gamePort = 0;
    int securePort = 0;

    std::string rootPem;
    std::vector<std::string> pins;

    std::map<int, std::shared_ptr<Link>> links;
    std::map<int, std::shared_ptr<Session>> sessions;
    std::map<std::string, int> byToken;
    std::unordered_map<std::string, int> byPlayer;  // a player's session (one at most: a login ends the earlier)
    std::map<int, RoomState> rooms;
    int nextLinkId = 1;
    int nextUserId = 1;
    int nextRoomId = 1;

    // The record of what was received keeps the latest entries only, so a long-running server does not grow
    // with every request; ten thousand covers any test's whole conversation.
    static constexpr std::size_t MaxReceivedEntries = 10000;
    // How long the acceptors wait before accepting again after a failure (descriptors exhausted): long enough
    // not to spin, short enough that a freed descriptor is soon used.
    static constexpr double AcceptRetrySeconds = 0.1;
    // The error code of a request refused because one of its text values is longer than Wire::MaxTextLength.
    static constexpr int TextTooLongCode = 6;
    // The error code of a login whose body holds something other than the login message.
    static constexpr int MalformedLoginCode = 7;
    // The error code of a login giving a credential for a player id the store does not know.
    static constexpr int UnknownPlayerCode = 9;
    // The client's liveness command: a connection that sends only this is idle for MakeRoom.
    static constexpr std::string_view HeartbeatCommand = "heartbeat";

    mutable std::mutex receivedMutex;
    std::deque<std::string> received;
    std::atomic<std::size_t> online{0};

    // ---- start and stop (GameServer.cpp) ------------------------------------------------------------

    void Start();
    void Stop();

    // ---- certificates (GameServerTls.cpp) -----------------------------------------------------------

    void SetUpTls();
    // Runs the link's TLS handshake on the pool; the link reads inside TLS once it is done, or closes.
    void Handshake(const std::shared_ptr<Link>& link);

    // ---- sending, links and sessions (GameServerLinks.cpp) ------------------------------------------

    // A request message with only its action set; a failure answer with its code and text.
    static realtime::ParamObjectPtr Action(std::string_view action);
    static realtime::ParamObjectPtr Failure(std::string_view action, int code, const std::string& message);

    void Note(std::string what);
    // Queues a frame on the link's stream after what was queued before: written at once on the link's io thread,
    // else posted there; `then` runs under `state` once the frame is written.
    void Write(const std::shared_ptr<Link>& link, realtime::Bytes frame, std::function<void()> then = {});
    // Write's queueing: true when the frame waits for a flush to be posted to the link's io thread (PostFlush),
    // which the caller may post once it has let go of its locks.
    bool Enqueue(const std::shared_ptr<Link>& link, realtime::Bytes frame, std::function<void()> then);
    static void PostFlush(const std::shared_ptr<Link>& link);
    // Hands the link's outbox to its stream, on the link's io thread.
    static void Flush(Link& link);
    // Runs `use` on the link's stream, after the frames queued before: at once on its io thread, else posted there.
    template <typename Use>
    static void OnStream(const std::shared_ptr<Link>& link, Use use) {
        if (link->executor.running_in_this_thread()) {
            Flush(*link);
            use(*link->stream);
        } else {
            asio::post(link->executor, [link, use = std::move(use)]() mutable {
                Flush(*link);
                use(*link->stream);
            });
        }
    }
    // Wraps a handler that reaches the shared state so that it runs under `state`.
    template <typename Handler>
    auto Locked(Handler handler) {
        return [this, handler = std::move(handler)](auto&&... args) mutable {
            const std::lock_guard lock(state);
            handler(std::forward<decltype(args)>(args)...);
        };
    }
    // Sends at once when every store commit made so far is durable and nothing waits on the link; else the
    // message waits on the link (Link::held) for the commits made before it.
    //
    // Every message waits for every commit before it, whoever made it: a message never shows the peer a change
    // that a power cut could take back, and the wait is one group commit at most.
    void SendOn(const std::shared_ptr<Link>& link, const realtime::ParamObject& message,
                std::function<void()> then = {});
    // SendOn with the message's frame made already: a message that is always the same is encoded once.
    void SendFrameOn(const std::shared_ptr<Link>& link, realtime::Bytes frame, std::function<void()> then = {});
    static const realtime::Bytes& LogoutFrame();
    // A message that shows nothing stored (the greeting, the go-ahead for encryption) waits for no commit; it
    // still waits behind the messages held on its link, so a link's messages keep their order.
    void SendUnstored(const std::shared_ptr<Link>& link, const realtime::ParamObject& message,
                      std::function<void()> then = {});
    void SendTo(const std::shared_ptr<Session>& session, const realtime::ParamObject& message);
    // Sends what waited for commits up to `durable` (on the sync thread once they are durable, or where a sync
    // was made at once).
    void SendHeld(GroupCommit::Sequence durable);
    // The answers of one request go out together: while a request is handled (AnswersTogether) its messages
    // wait for the last commit the whole request made, so a commit between two of them (the coin update, then a
    // challenge's progress, then the spin) cannot let the first out a sync before the rest. They are kept aside
    // meanwhile (`answers`) and filed on their links at once when what they wait for is known (FileAnswers).
    class AnswersTogether {
    public:
        explicit AnswersTogether(Impl& server);
        ~AnswersTogether();
        AnswersTogether(const AnswersTogether&) = delete;
        AnswersTogether& operator=(const AnswersTogether&) = delete;

    private:
        Impl& server_;
        // The request's commits and the Need for its answers wake the sync thread once.
        std::optional<GroupCommit::Batch> batch_;
    };
    // The `after` of a message held for a batch of changes queued on the player store's writer (ChangeQueue),
    // with the batch's ticket in the low bits: an answer of the batch's own request (AnswerOf, dropped when the
    // batch is refused) or a message sent while it was queued (Behind, sent once it is stored or refused, after
    // the commits made by then).
    static constexpr GroupCommit::Sequence QueuedMark = GroupCommit::Sequence{1} << 62;
    static constexpr GroupCommit::Sequence AnswerMark = GroupCommit::Sequence{1} << 61;
    static constexpr GroupCommit::Sequence AnswerOf(ChangeQueue::Ticket ticket) {
        return QueuedMark | AnswerMark | ticket;
    }
    static constexpr GroupCommit::Sequence Behind(ChangeQueue::Ticket ticket) { return QueuedMark | ticket; }
    static constexpr bool IsQueued(GroupCommit::Sequence after) { return (after & QueuedMark) != 0; }
    static constexpr ChangeQueue::Ticket TicketOf(GroupCommit::Sequence after) { return after & (AnswerMark - 1); }
    // What a message sent now waits for: the last batch queued while one is, else every commit made so far.
    // Under heldMutex.
    GroupCommit::Sequence AfterNow() const;
    // The batch of the request being handled, about to be queued: its answers so far wait for it.
    void Queuing(ChangeQueue::Ticket ticket, const std::shared_ptr<Session>& session, const std::string& command,
                 int roomId);
    // The batch was not queued after all (refused, or made at once): its answers are dropped (`stored` false) or
    // wait for the commits made so far.
    void NotQueued(ChangeQueue::Ticket ticket, bool stored);
    // The writer stored the batches up to `ticket`, or refused that one (on the writer thread): what waited for
    // them goes after the commits made by then, and a refused request is told its command was not stored.
    void Told(ChangeQueue::Ticket ticket, bool stored);
    // The last batch queued and the last one the writer told of, and the requests of the batches queued (told if
    // refused), under heldMutex.
    ChangeQueue::Ticket lastQueued = 0;
    ChangeQueue::Ticket lastTold = 0;
    ChangeQueue::Ticket beforeQueuing = 0;
    struct QueuedRequest {
        std::weak_ptr<Link> link;
        std::string command;
        int roomId = -1;
    };
    std::map<ChangeQueue::Ticket, QueuedRequest> queuedRequests;
    int listening = 0;
    // Drops the messages of the request being handled (those kept until it is answered): its changes were not
    // stored after all, so nothing it said may go out.
    void DropUnanswered();
    int answering = 0;
    // The messages the request being handled has sent so far, oldest first, each with its link, under `state`:
    // none of them is on its link yet, so a request takes heldMutex to file its messages once (or twice) rather
    // than once for each.
    struct Answer {
        std::shared_ptr<Link> link;
        Link::Held held;
    };
    std::vector<Answer> answers;
    // Files the request's messages behind those their links hold, each to wait for `after`; under `state` and
    // heldMutex.
    void FileAnswers(GroupCommit::Sequence after);
    // Whether a message the request being handled sent waits for the link; under `state`.
    bool Answering(const Link& link) const;
    // The messages waiting for commits: every Link::held and where they are found (dueLinks, queuedLinks), used
    // under `state` and heldMutex both (a handler's sends) or heldMutex alone (SendHeld, on the sync thread; Told,
    // on the writer's); taken after `state`. Its sections are short, and a handler under `state` waits on it, so
    // a thread that finds it taken spins a moment before it sleeps.
    BriefMutex heldMutex;
    // The links whose first held message waits for a commit to be durable, by that commit (and the link's id):
    // SendHeld visits those that the durable commits release and no other. A link whose first message waits for
    // a queued batch is found through queuedLinks, and filed here once that message's mark turns into a commit
    // (File).
    std::map<std::pair<GroupCommit::Sequence, int>, std::weak_ptr<Link>> dueLinks;
    // Files the link in dueLinks by its first held message, taking out where it was filed before; under heldMutex.
    void File(const std::shared_ptr<Link>& link);
    // Where the held messages that a batch's fate changes are, so that it walks no other link holding messages: by
    // ticket, the links holding one that waits for a queued batch (AnswerOf, Behind). It may name a link that no
    // longer holds such a message; none is left out (Hold).
    std::multimap<ChangeQueue::Ticket, std::weak_ptr<Link>> queuedLinks;
    // Notes where a message the link holds, waiting for `after`, is found; under heldMutex.
    void Hold(const std::shared_ptr<Link>& link, GroupCommit::Sequence after);
    // The links of the messages waiting for the batches `first` to `last`, their entries taken; under heldMutex.
    std::vector<std::shared_ptr<Link>> TakeQueued(ChangeQueue::Ticket first, ChangeQueue::Ticket last);
    realtime::ParamObjectPtr UserObject(const Session& session);

    void Accept();
    void Accepted(const std::shared_ptr<Link>& link);
    // Closes the connection Eviction chooses; false when it chooses none.
    bool MakeRoom();
    // Starts or resumes reading the link's requests.
    void StartReading(const std::shared_ptr<Link>& link);
    // Handles the request after ServerOptions::RequestDelay, reading nothing more meanwhile.
    void HandleLater(const std::shared_ptr<Link>& link, realtime::ParamObjectPtr message);
    // The player store's writer thread, when it has one.
    ChangeQueue* Writer();
    // Frees what the player store's writer made of this io thread's earlier requests (ChangeQueue::LetGo); once a
    // handler has let go of `state`.
    void LetGoOfChanges();
    // Each link's requests and messages as far as they have come, for clients that wait on the server.
    LinkProgress progress;
    // Closes the link when it has not logged in by the login time-out from now (Link::loginBy). Its timer is
    // armed once and waits on while the time moves (WatchLogin): a session's end arms nothing when a wait is under
    // way, and a login cancels nothing (the wait ends, finds the session and stops).
    void ArmLoginTimer(const std::shared_ptr<Link>& link);
    void WatchLogin(const std::shared_ptr<Link>& link);
    // Watches a logged-in link: closes it once it has been silent for the idle limit. A wait under way from an
    // earlier session goes on (WatchIdle): it ends before the limit and looks again.
    void ArmIdleTimer(const std::shared_ptr<Link>& link);
    void WatchIdle(const std::shared_ptr<Link>& link);
    // Refuses a request holding a text value above Wire::MaxTextLength with its action's error; true when
    // refused.
    bool RefuseLongText(const std::shared_ptr<Link>& link, const std::string& action,
                        const realtime::ParamObject& message);
    void CloseLink(std::shared_ptr<Link> link, const std::string& why);
    void LinkGone(std::shared_ptr<Link> link, const std::string& why);
    void EndSession(std::shared_ptr<Session> session);
    bool OnMessage(const std::shared_ptr<Link>& link, realtime::ParamObjectPtr message);
    void Resume(const std::shared_ptr<Link>& link, const realtime::ParamObject& message);

    // ---- login (GameServerLogin.cpp) ----------------------------------------------------------------

    // What the store found or made for one login.
    struct StoreOutcome {
        std::string userName;
        PlayerStore::Check check = PlayerStore::Check::Unknown;
        PlayerRecord record;
        std::string credential;  // a new account's, handed to the client once
        bool newPlayer = false;
        bool guestRefused = false;   // a new account the address may not make now
        bool unknownPlayer = false;  // a credential given for a player the store does not know
        std::string failure;         // why the store could not answer
    };
    // Answers at once (true: go on reading) or keeps the request on the link (Link::loginWaiting, false) for
    // AnswerLogin, which the caller runs on the link's io thread once it has let go of `state`.
    bool Login(const std::shared_ptr<Link>& link, realtime::ParamObjectPtr message);
    // Looks up the account of the login kept on the link and answers it; takes `state` for the answer. True when
    // the link goes on reading (the request's handling is over), false when it is gone.
    bool AnswerLogin(const std::shared_ptr<Link>& link);
    // What a login request claims, or the answer that refuses it (its zone, a field too long, a social identity
    // not verified; logged). Reads nothing shared: outside `state`.
    struct LoginClaim {
        std::string userName;
        std::string password;
        std::string deviceId;
        std::string socialId;  // verified
        realtime::ParamObjectPtr refusal;
    };
    LoginClaim Claim(const realtime::ParamObject& message) const;
    // Outside `state` (the store keeps its own order). An account to make counts among the link's address's new
    // guests (AdmitNewGuest); past their share none is made (StoreOutcome::guestRefused).
    StoreOutcome LookUp(const Link& link, const std::string& userName, const std::string& password,
                        const std::string& deviceId);
    // Under `state`: the session (with its token, made beforehand) and the answer.
    void FinishLogin(const std::shared_ptr<Link>& link, const StoreOutcome& outcome, const std::string& socialId,
                     std::string token);
    // The login request under "b" of the login parameters, when there is one and it decodes.
    static std::shared_ptr<ProtoMessage::LoginReq> LoginRequest(const realtime::ParamObject& message);
    // A claimed social id stands only when the social network says the access token beside the request is that
    // user's. The token itself is never logged.
    bool CheckSocialIdentity(const realtime::ParamObject& message, const ProtoMessage::LoginReq& request,
                             std::string& refusal) const;

    // ---- bounds (GameServerBounds.cpp) --------------------------------------------------------------

    // Sets the new link's stream to the bounds of what its peer may make the server hold (its unread answers, its
    // share of the unfinished frames).
    void Bound(const std::shared_ptr<Link>& link);
    // The link's frames not yet on its stream: held for commits, or in its outbox. It takes heldMutex, then the
    // outbox's lock, one after the other: never called under either.
    std::size_t UnsentBytes(Link& link);
    // Its socket's room for what it sends (ServerOptions::SocketSendBytes), once accepted.
    void BoundSocket(Link& link);
    // The unfinished frames of every connection (ServerOptions::MaxWaitingFrameBytes); made by Start.
    std::shared_ptr<realtime::FrameBudget> frameBudget;
    // The new guests each address may make (ServerOptions::NewGuestsPerAddress); made by Start.
    std::unique_ptr<NewGuests> newGuests;
    // Whether the address may make one more new guest now (counted when it may); outside `state`.
    bool AdmitNewGuest(const Link& link);
    // The error code of a login refused because its address made too many new guests of late.
    static constexpr int TooManyGuestsCode = 8;
    // Counts a refused login of the link; true when it reads on. Once ServerOptions::MaxFailedLogins are refused
    // it reads nothing more (false) and is closed after the refusal is written. Under `state`.
    bool AfterRefusedLogin(const std::shared_ptr<Link>& link);
    // A link that held more than this for its peer at once (unread answers, an unfinished frame) hands the memory
    // back to the system once it is gone (GiveBackFreeMemory), so the process does not keep its peak for good.
    static constexpr std::size_t GiveBackAbove = 1024 * 1024;
    // The link is gone: what it held goes back to the system once its stream's handlers are done with it.
    void GiveBackMemoryOf(const Link& link);
    // The most a closed link held unwritten at once; the times memory was given back.
    std::atomic<std::size_t> mostUnwrittenClosed{0};
    std::atomic<std::uint64_t> memoryGivenBack{0};

    // ---- rooms (GameServerRooms.cpp) ----------------------------------------------------------------

    void JoinRoom(const std::shared_ptr<Session>& session, int roomId);
    void LeaveRoom(const std::shared_ptr<Session>& session, int roomId, bool tellSelf);
    int RoomNamed(const std::string& name);
    void JoinRoomRequest(const std::shared_ptr<Session>& session, const realtime::ParamObject& message);

    // ---- extension commands and scripts (GameServerScript.cpp) --------------------------------------

    void SendExtension(const std::shared_ptr<Session>& session, const std::string& command,
                       realtime::ParamObjectPtr params, int roomId);
    static realtime::ParamObjectPtr ExtensionMessage(const std::string& command, realtime::ParamObjectPtr params,
                                                     int roomId);
    void Extension(const std::shared_ptr<Session>& session, const realtime::ParamObject& message);
    void RunSteps(const std::shared_ptr<Session>& session, const std::string& trigger, int roomId,
                  const std::shared_ptr<std::vector<ScriptStep>>& steps, std::size_t index, bool waited);
    void RunStep(const std::shared_ptr<Session>& session, const std::string& trigger, int roomId,
                 const ScriptStep& step);
    // A step that acts on the connection itself, before a session exists or without one: silence, a drop, a frame
    // that is no message, the login error, a broken encryption handshake. It happens after the step's wait.
    void RunLinkStep(const std::shared_ptr<Link>& link, const ScriptStep& step);

    // ---- HTTPS (HttpsRoutes.cpp) --------------------------------------------------------------------

    // The routes as they stand now (the ports are known once started).
    HttpsRoutes Routes() const { return HttpsRoutes(options, gamePort, securePort); }
};

}  // namespace gameserver
