/*
 * Runs the game server's connections from accept through encryption, login or resume to close, and
 * holds outgoing messages back until the commits they depend on are durable. A request enters
 * through the stream callback set in StartReading, which takes the state mutex and hands it to
 * OnMessage and its handlers. Replies go through SendOn and SendFrameOn to the answers list, to
 * the link's held queue or to its outbox, which Flush empties on the link's io thread. A held
 * message waits either for a commit sequence or for a change-queue ticket; Told turns tickets into
 * sequences, and SendHeld releases messages in order. The state mutex covers links and sessions,
 * heldMutex the waiting messages, and outboxMutex is taken inside heldMutex.
 */
#include "tools/gameserver/GameServerImpl.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/engine/core/Log.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/Wire.h"
#include "platform/realtime/WireError.h"
#include "tools/gameserver/Eviction.h"
#include "tools/gameserver/game/FeatureReply.h"

namespace gameserver {

using realtime::ParamObject;
using realtime::ParamObjectPtr;
using realtime::Wire;

namespace {

// Leading digits are enough for std::stoi, so "12ab" gives 12; "abc", an empty id and a number too
// large for int all throw and give 0.
int PlayerNumber(const std::string& playerId) {
    try {
        return std::stoi(playerId);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

ParamObjectPtr GameServer::Impl::Action(std::string_view action) {
    auto m = ParamObject::Create();
    m->PutUtfString(Wire::Action, std::string(action));
    return m;
}

ParamObjectPtr GameServer::Impl::Failure(std::string_view action, int code, const std::string& message) {
    auto m = Action(action);
    m->PutInt(Wire::ErrorCode, code);
    m->PutUtfString(Wire::ErrorMessage, message);
    return m;
}

// Keeps a bounded log of what was received: at MaxReceivedEntries the oldest entry makes way for
// the new one. It has its own mutex, so it can be called with or without the state mutex held.
void GameServer::Impl::Note(std::string what) {
    std::lock_guard lock(receivedMutex);
    if (received.size() >= MaxReceivedEntries) received.pop_front();
    received.push_back(std::move(what));
}

// ---- sending -----------------------------------------------------------------------------------------

void GameServer::Impl::Write(const std::shared_ptr<Link>& link, realtime::Bytes frame, std::function<void()> then) {
    if (Enqueue(link, std::move(frame), std::move(then))) PostFlush(link);
}

// Puts a frame in the link's outbox and returns true when the caller must still call PostFlush.
// The post is left to the caller so that SendHeld can do it after letting go of heldMutex.
// Ignoring a true result would strand the frame, because flushPosted is already set and later
// senders would count on a flush that was not posted.
bool GameServer::Impl::Enqueue(const std::shared_ptr<Link>& link, realtime::Bytes frame, std::function<void()> then) {
    std::function<void()> written;
    if (then) written = Locked(std::move(then));
    // Through the outbox even on the link's own io thread: a frame queued earlier by another thread (messages
    // released by a commit) goes out first.
    const bool here = link->executor.running_in_this_thread();
    bool post = false;
    {
        const std::lock_guard lock(link->outboxMutex);
        link->outbox.push_back({std::move(frame), std::move(written)});
        // One posted flush takes all that is in the outbox by the time it runs, so three frames
        // queued from another thread before it runs cost a single post.
        post = !here && !link->flushPosted;
        if (post) link->flushPosted = true;
    }
    // On the link's own thread the frame goes out now. A flush posted earlier may then find the
    // outbox empty and simply return.
    if (here) Flush(*link);
    return post;
}

void GameServer::Impl::PostFlush(const std::shared_ptr<Link>& link) {
    asio::post(link->executor, [link] { Flush(*link); });
}

// Must run on the link's io thread: link.flushing is used after outboxMutex is released, and one
// thread keeps it to itself.
void GameServer::Impl::Flush(Link& link) {
    {
        const std::lock_guard lock(link.outboxMutex);
        if (link.outbox.empty()) return;
        // Swapping keeps the lock short, so other threads can queue frames while these are being
        // sent. Clearing the flag in the same locked section makes a frame queued from now on post
        // a new flush.
        link.flushing.swap(link.outbox);
        link.flushPosted = false;
    }
    for (auto& next : link.flushing) link.stream->Send(std::move(next.frame), std::move(next.written));
    link.flushing.clear();
}

namespace {

// The frame of a message, or none (logged) when it cannot be sent.
std::optional<realtime::Bytes> FrameOf(const ParamObject& message, std::size_t maxFrameSize) {
    try {
        return realtime::FrameCodec::Encode(message, maxFrameSize);
    } catch (const realtime::WireError& e) {
        engine::Debug::LogError(std::string("gameserver: message not sent: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

// Drops the message without running the callback when the link is absent or closed, or when the
// message cannot be encoded. Code that relies on the callback to go on, such as a close after a
// refusal, does not run then.
void GameServer::Impl::SendOn(const std::shared_ptr<Link>& link, const ParamObject& message,
                              std::function<void()> then) {
    if (!link || !link->stream || link->closed) return;
    auto frame = FrameOf(message, options.MaxFrameSize);
    if (!frame) return;
    SendFrameOn(link, std::move(*frame), std::move(then));
}

// Encoded once, at first use, since the frame is the same for all sessions; senders pass it by
// value and so move a copy, not this one.
const realtime::Bytes& GameServer::Impl::LogoutFrame() {
    static const realtime::Bytes frame = realtime::FrameCodec::Encode(*Action(Wire::Logout));
    return frame;
}

// Chooses between three ways out: into the answers list while an AnswersTogether is open, straight
// to the outbox when nothing has to be waited for, or into the link's held queue.
void GameServer::Impl::SendFrameOn(const std::shared_ptr<Link>& link, realtime::Bytes frame,
                                   std::function<void()> then) {
    if (!link || !link->stream || link->closed) return;
    // A request's answers wait for its end, when what they wait for is known.
    if (commits && answering > 0) {
        // The 0 is a placeholder; FileAnswers sets what the answer waits for.
        answers.push_back({link, {0, std::move(frame), std::move(then)}});
        return;
    }
    // Written first: a commit counted after it was made after this message and need not be waited for.
    GroupCommit::Sequence written = 0;
    {
        // Under heldMutex from the look at the durable commits to the write, so that the messages the commits
        // release (SendHeld, on the sync thread) go out before it.
        const std::lock_guard lock(heldMutex);
        written = !commits ? 0 : AfterNow();
        // A message goes out at once just when nothing is held before it, as it would otherwise
        // overtake. With 12 commits written and 10 durable it is held with 12; once 12 is durable,
        // a new message with the same number goes straight out.
        if (link->held.empty() && (!commits || (!IsQueued(written) && commits->Durable() >= written))) {
            Write(link, std::move(frame), std::move(then));
            progress.Sent(link->tally.get());
            return;
        }
        link->held.push_back({written, std::move(frame), std::move(then)});
        progress.Held(link->tally.get(), link->held.size());
        // The link is filed by its front message, so a message added behind others changes nothing
        // there.
        if (link->held.size() == 1) File(link);
        Hold(link, written);
    }
    // The answer waits for its commits: their sync need not wait for more.
    if (commits && !IsQueued(written)) commits->Need();
}

// Tells what a message made now must wait for. While a queued batch has no outcome yet, that is
// the newest ticket, as the message may tell of its changes; otherwise it is the last commit
// written. Needs commits to be set and heldMutex held.
GroupCommit::Sequence GameServer::Impl::AfterNow() const {
    return lastQueued > lastTold ? Behind(lastQueued) : commits->Written();
}

namespace {

// Compares ownership rather than locked pointers, so it also works for a listed link that has
// already expired.
bool SameLink(const std::weak_ptr<Link>& listed, const std::shared_ptr<Link>& link) {
    return !listed.owner_before(link) && !link.owner_before(listed);
}

}  // namespace

// Lists the link under the ticket its message waits for, so that Told and NotQueued find it
// without searching all links. A plain commit sequence needs no listing, and a link already listed
// under the ticket is not added again. Needs heldMutex.
void GameServer::Impl::Hold(const std::shared_ptr<Link>& link, GroupCommit::Sequence after) {
    if (!IsQueued(after)) return;
    const auto [from, to] = queuedLinks.equal_range(TicketOf(after));
    if (std::none_of(from, to, [&](const auto& listed) { return SameLink(listed.second, link); }))
        queuedLinks.emplace(TicketOf(after), link);
}

// Moves the collected answers to the held queues of their links, all waiting for the same point,
// and keeps their order. If answers for links A, A, B, A are collected, A is noted twice, which
// does no harm: Hold skips duplicates and File replaces the earlier filing. Needs heldMutex.
void GameServer::Impl::FileAnswers(GroupCommit::Sequence after) {
    for (auto it = answers.begin(); it != answers.end(); ++it) {
        const auto& link = it->link;
        it->held.after = after;
        link->held.push_back(std::move(it->held));
        // A link's run of answers is noted once, at its last.
        if (const auto next = std::next(it); next != answers.end() && next->link == link) continue;
        progress.Held(link->tally.get(), link->held.size());
        Hold(link, after);
        File(link);
    }
    answers.clear();
}

bool GameServer::Impl::Answering(const Link& link) const {
    return std::any_of(answers.begin(), answers.end(),
                       [&](const Answer& answer) { return answer.link.get() == &link; });
}

// Removes the listings of the tickets first to last, both included, and returns their living links
// without duplicates. The caller must list a link again for any message that still waits for one
// of the removed tickets.
std::vector<std::shared_ptr<Link>> GameServer::Impl::TakeQueued(ChangeQueue::Ticket first, ChangeQueue::Ticket last) {
    const auto from = queuedLinks.lower_bound(first);
    const auto to = queuedLinks.upper_bound(last);
    std::vector<std::shared_ptr<Link>> taken;
    for (auto it = from; it != to; ++it) {
        auto link = it->second.lock();
        if (link && std::find(taken.begin(), taken.end(), link) == taken.end()) taken.push_back(std::move(link));
    }
    queuedLinks.erase(from, to);
    return taken;
}

// Marks a ticket as the newest one queued and ties the answers collected so far to it, so that
// they are dropped if its changes are not stored. The command and room are kept to build the
// refusal that Told sends in that case.
void GameServer::Impl::Queuing(ChangeQueue::Ticket ticket, const std::shared_ptr<Session>& session,
                               const std::string& command, int roomId) {
    const std::lock_guard lock(heldMutex);
    // Kept so that NotQueued can take the ticket back.
    beforeQueuing = lastQueued;
    lastQueued = ticket;
    queuedRequests[ticket] = {session->link, command, roomId};
    FileAnswers(AnswerOf(ticket));
}

// Undoes Queuing for a ticket that did not go into the queue. With stored true its answers stay
// and wait for what AfterNow gives once the ticket is taken back; with stored false they are
// discarded along with their callbacks.
void GameServer::Impl::NotQueued(ChangeQueue::Ticket ticket, bool stored) {
    const std::lock_guard lock(heldMutex);
    // Done before AfterNow below, which would otherwise still point to the withdrawn ticket, for
    // which no outcome would come.
    if (lastQueued == ticket) lastQueued = beforeQueuing;
    queuedRequests.erase(ticket);
    const GroupCommit::Sequence written = AfterNow();
    for (const auto& link : TakeQueued(ticket, ticket)) {
        if (!stored) std::erase_if(link->held, [&](const Link::Held& held) { return held.after == AnswerOf(ticket); });
        for (auto& held : link->held) {
            if (held.after == AnswerOf(ticket)) held.after = written;
            // The new wait may itself be for an earlier ticket that is still open, and then the
            // link has to be listed under that one.
            Hold(link, held.after);
        }
        progress.Held(link->tally.get(), link->held.size());
        File(link);
    }
}

// Takes the outcome of a queued batch. Messages that waited for its ticket or an earlier one now
// wait for the commits written so far. If ticket 4 is told with 20 commits written, messages
// behind tickets 1 to 4 get 20 and leave when 20 is durable, while one behind ticket 5 goes on
// waiting for its ticket.
void GameServer::Impl::Told(ChangeQueue::Ticket ticket, bool stored) {
    {
        const std::lock_guard lock(heldMutex);
        lastTold = ticket;
        const GroupCommit::Sequence written = commits->Written();
        if (const auto it = queuedRequests.find(ticket); it != queuedRequests.end()) {
            const auto link = it->second.link.lock();
            if (!stored && link && !link->closed) {
                // Nothing of what its answers told was stored: the command is refused in their place, as one
                // refused at once is.
                const auto& request = it->second;
                auto frame = FrameOf(
                    *ExtensionMessage(request.command, FeatureReply::NotStored(request.command), request.roomId),
                    options.MaxFrameSize);
                // The refusal takes the place of the first answer, so it keeps its position among
                // the link's other messages. It no longer carries the ticket's answer mark, so the
                // erase further down removes the remaining answers but not the refusal.
                const auto first = std::find_if(link->held.begin(), link->held.end(),
                                                [&](const Link::Held& held) { return held.after == AnswerOf(ticket); });
                if (frame && first != link->held.end()) {
                    *first = {written, std::move(*frame), {}};
                } else if (frame) {
                    // The request had no answer waiting, so the refusal joins the end of the
                    // queue. The link may not be listed under the ticket, so it is filed here
                    // rather than left to the loop below.
                    link->held.push_back({written, std::move(*frame), {}});
                    File(link);
                }
            }
            queuedRequests.erase(it);
        }
        // A batch told stored tells of every batch before it.
        if (stored) queuedRequests.erase(queuedRequests.begin(), queuedRequests.upper_bound(ticket));
        for (const auto& link : TakeQueued(0, ticket)) {
            if (!stored)
                std::erase_if(link->held, [&](const Link::Held& held) { return held.after == AnswerOf(ticket); });
            for (auto& held : link->held)
                if (IsQueued(held.after) && TicketOf(held.after) <= ticket) held.after = written;
            progress.Held(link->tally.get(), link->held.size());
            File(link);
        }
    }
    // The messages now wait for a commit sequence, so a sync has to be asked for; while they
    // waited for a ticket nobody did so.
    commits->Need();
    // Called after the block above ends because SendHeld takes heldMutex itself. Some of the
    // commits may be durable already, and their messages leave now.
    SendHeld(commits->Durable());
}

// Sends a message that tells of nothing stored, such as the hello, without waiting for commits. If
// other messages or answers for the link are still waiting it takes the usual way through SendOn,
// so that it does not overtake them.
void GameServer::Impl::SendUnstored(const std::shared_ptr<Link>& link, const ParamObject& message,
                                    std::function<void()> then) {
    if (!link || !link->stream || link->closed) return;
    {
        const std::lock_guard lock(heldMutex);
        if (link->held.empty() && !Answering(*link)) {
            if (auto frame = FrameOf(message, options.MaxFrameSize)) {
                Write(link, std::move(*frame), std::move(then));
                progress.Sent(link->tally.get());
            }
            return;
        }
    }
    SendOn(link, message, std::move(then));
}

// Files the link in dueLinks under the commit sequence of its front message and takes it out of
// its former place first. A link with nothing held, or whose front waits for a ticket, is left
// unfiled; Told files it again once the ticket's outcome is known. To be called after each change
// to the front of held, with heldMutex held.
void GameServer::Impl::File(const std::shared_ptr<Link>& link) {
    if (link->filedAt) {
        dueLinks.erase({*link->filedAt, link->id});
        link->filedAt.reset();
    }
    if (link->held.empty()) return;
    const GroupCommit::Sequence after = link->held.front().after;
    if (IsQueued(after)) return;
    dueLinks.emplace(std::pair{after, link->id}, link);
    link->filedAt = after;
}

// Releases the messages whose commits are durable, in order for each link, and files the link
// again for what remains.
void GameServer::Impl::SendHeld(GroupCommit::Sequence durable) {
    // The flushes the released frames need are posted once heldMutex is let go: a post wakes the link's io
    // thread, a system call that the handlers sending meanwhile need not wait for.
    std::vector<std::shared_ptr<Link>> flushes;
    {
        const std::lock_guard lock(heldMutex);
        // The largest id makes the bound take in every link filed under durable itself. With
        // durable 7, the keys (5, 3) and (7, 9) are released and (8, 1) stays.
        const auto released = dueLinks.upper_bound({durable, std::numeric_limits<int>::max()});
        std::vector<std::shared_ptr<Link>> due;
        for (auto it = dueLinks.begin(); it != released; ++it) {
            if (auto link = it->second.lock()) {
                link->filedAt.reset();
                // Gathered first, since File below changes dueLinks and would disturb a walk over
                // it.
                due.push_back(std::move(link));
            }
        }
        dueLinks.erase(dueLinks.begin(), released);
        for (const auto& link : due) {
            if (link->closed) {
                link->held.clear();
                progress.Held(link->tally.get(), 0);
                continue;
            }
            const std::size_t before = link->held.size();
            // Stops at the first message that must still wait, even if a later one could go, to
            // keep the order. This relies on the mark of a queued ticket comparing greater than a
            // durable sequence.
            while (!link->held.empty() && link->held.front().after <= durable) {
                auto& next = link->held.front();
                if (Enqueue(link, std::move(next.frame), std::move(next.then))) flushes.push_back(link);
                link->held.pop_front();
                progress.Sent(link->tally.get());
            }
            if (link->held.size() != before) progress.Held(link->tally.get(), link->held.size());
            File(link);
        }
    }
    for (const auto& link : flushes) PostFlush(link);
}

// Collects the answers given during its lifetime so that they wait together. Scopes may nest:
// answering counts them, and the outermost one files the answers.
GameServer::Impl::AnswersTogether::AnswersTogether(Impl& server) : server_(server) {
    ++server_.answering;
    if (server_.commits) batch_.emplace(*server_.commits);
}

// Files the answers under one common wait, asks for the sync they need, and sends what is already
// durable.
GameServer::Impl::AnswersTogether::~AnswersTogether() {
    if (--server_.answering > 0 || !server_.commits) return;
    GroupCommit::Sequence written = 0;
    bool holding = false;
    {
        const std::lock_guard lock(server_.heldMutex);
        written = server_.AfterNow();
        server_.FileAnswers(written);
        holding = !server_.dueLinks.empty();
    }
    // With one link no other request could share the sync: the io thread makes it itself rather than hand it to
    // the sync thread and wait to be handed the outcome back.
    if (holding && !IsQueued(written)) {
        // While the wait is for a ticket no sync is asked for here, since the commit is still to
        // come and Told asks for it.
        if (server_.links.size() == 1) {
            server_.commits->SyncNow();
        } else {
            server_.commits->Need();
        }
    }
    server_.SendHeld(server_.commits->Durable());
}

void GameServer::Impl::DropUnanswered() { answers.clear(); }

// A message for a session without a link is dropped, not kept for a later resume.
void GameServer::Impl::SendTo(const std::shared_ptr<Session>& session, const ParamObject& message) {
    if (!session->link) {
        engine::Debug::LogWarning("gameserver: player " + session->playerId + " is away; message dropped");
        return;
    }
    SendOn(session->link, message);
}

ParamObjectPtr GameServer::Impl::UserObject(const Session& session) {
    auto u = ParamObject::Create();
    u->PutInt(Wire::Id, session.userId);
    u->PutUtfString(Wire::Name, session.playerId);
    u->PutInt(Wire::PlayerId, PlayerNumber(session.playerId));
    return u;
}

// ---- links -------------------------------------------------------------------------------------------

void GameServer::Impl::Accept() {
    // The links are given to the io threads in turn.
    auto& ioThread = *ioThreads[nextIoThread++ % ioThreads.size()];
    auto link = std::make_shared<Link>(ioThread.context);
    link->stream = std::make_shared<realtime::FramedStream>(asio::any_io_executor(link->executor), tls,
                                                            options.MaxFrameSizeBeforeLogin);
    Bound(link);
    acceptor.async_accept(link->stream->Socket(), [this, link](const std::error_code& ec) {
        // A cancelled accept or a closed acceptor ends the chain of accepts; otherwise each
        // outcome leads to another Accept, at once or after the retry wait.
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (!ec) {
            {
                const std::lock_guard lock(state);
                // Set up here, in the order the connections came (a full server refuses the newest); nothing of
                // the link runs on its io thread yet: the socket is still the acceptor's to set up.
                if (!stopping) Accepted(link);
            }
            Accept();
            return;
        }
        // Out of descriptors (or memory) the pending connection stays queued and the accept fails again at
        // once: wait before the next try instead of spinning.
        engine::Debug::LogWarning("gameserver: accepting failed: " + ec.message());
        acceptRetry.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(AcceptRetrySeconds)));
        acceptRetry.async_wait([this](const std::error_code& waited) {
            if (!waited && acceptor.is_open()) Accept();
        });
    });
}

// Checks the limits, then registers the link, sends the hello and starts reading. Called with the
// state mutex held. The id must be set before anything is sent, as dueLinks and the progress tally
// are keyed by it.
void GameServer::Impl::Accepted(const std::shared_ptr<Link>& link) {
    std::error_code noPeer;
    link->address = link->stream->Socket().remote_endpoint(noPeer).address();
    // The peer may be gone by now, and then there is no address to count.
    if (noPeer) {
        link->stream->Close();
        return;
    }
    std::size_t fromAddress = 0;
    for (const auto& [id, other] : links) fromAddress += other->address == link->address ? 1 : 0;
    // The new link is not in the map yet, so with a limit of 8 the ninth connection is refused.
    // This comes before MakeRoom, so that an address over its own limit does not cost another
    // connection its place.
    if (fromAddress >= options.MaxConnectionsPerAddress) {
        engine::Debug::LogWarning("gameserver: connection refused: too many connections from " +
                                  link->address.to_string());
        link->stream->Close();
        return;
    }
    if (links.size() >= options.MaxConnections && !MakeRoom()) {
        engine::Debug::LogWarning("gameserver: connection refused: too many connections");
        link->stream->Close();
        return;
    }
    link->id = nextLinkId++;
    link->lastHeard = link->lastUsed = std::chrono::steady_clock::now();
    links[link->id] = link;
    link->tally = progress.Open(link->id, link->stream->Socket().remote_endpoint(noPeer).port());
    std::error_code ignored;
    link->stream->Socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    BoundSocket(*link);
    ArmLoginTimer(link);
    auto hello = Action(Wire::Hello);
    hello->PutInt(Wire::ProtocolVersion, Wire::Version);
    SendUnstored(link, *hello);
    StartReading(link);
}

// Closes one existing link, if Eviction finds one to give up, and returns whether it did.
// CloseLink takes the link out of the map before it returns, so the place is free at once.
bool GameServer::Impl::MakeRoom() {
    std::vector<Eviction::Candidate> candidates;
    candidates.reserve(links.size());
    for (const auto& [id, link] : links)
        candidates.push_back({id, link->address.to_string(), link->session != nullptr, link->lastUsed});
    const auto chosen = Eviction::Choose(candidates);
    if (!chosen) return false;
    CloseLink(links.at(chosen->Id), chosen->Why);
    return true;
}

// Installs the callbacks for received messages and for the end of the stream. They hold the link
// weakly, because the link owns the stream and a strong reference would keep both alive. The
// message callback returns false to pause reading, and a later call of StartReading resumes it.
void GameServer::Impl::StartReading(const std::shared_ptr<Link>& link) {
    // Reading starts or resumes once the requests read so far are handled.
    progress.Done(link->tally.get());
    std::weak_ptr<Link> weak = link;
    OnStream(link, [this, weak](realtime::FramedStream& stream) {
        stream.Start(
            [this, weak](ParamObjectPtr m) {
                auto l = weak.lock();
                if (!l) return false;
                bool goOn = false;
                bool login = false;
                {
                    // The writer is woken for the request's changes once `state` is let go of.
                    const ChangeQueue::WakeLater wake(Writer());
                    // Declared after wake and therefore released before it, so the woken writer
                    // does not run into the lock.
                    const std::lock_guard lock(state);
                    if (l->closed || stopping) return false;
                    progress.Read(l->tally.get());
                    if (options.RequestDelay.count() > 0) {
                        HandleLater(l, std::move(m));
                        return false;
                    }
                    goOn = OnMessage(l, std::move(m));
                    // A waiting login is answered outside the state mutex, so other links are not
                    // held up while it is worked on.
                    login = l->loginWaiting != nullptr;
                    if (!login && goOn) progress.Done(l->tally.get());
                }
                LetGoOfChanges();
                if (!login) return goOn;
                // A login: the stream reads on once it is answered, its next frames handed on from here.
                return AnswerLogin(l);
            },
            [this, weak](const std::string& why) {
                if (auto l = weak.lock()) {
                    const std::lock_guard lock(state);
                    LinkGone(l, why);
                }
            });
    });
}

ChangeQueue* GameServer::Impl::Writer() { return players ? players->Writer() : nullptr; }

void GameServer::Impl::LetGoOfChanges() {
    if (auto* writer = Writer()) writer->LetGo();
}

// Handles a message after the configured delay. Reading is paused meanwhile, so the link has one
// delayed message at a time and one timer is enough. The link is looked at again when the wait
// ends, as it may have closed by then.
void GameServer::Impl::HandleLater(const std::shared_ptr<Link>& link, ParamObjectPtr message) {
    std::weak_ptr<Link> weak = link;
    link->requestDelay.expires_after(options.RequestDelay);
    link->requestDelay.async_wait([this, weak, message = std::move(message)](const std::error_code& ec) mutable {
        auto l = weak.lock();
        if (ec || !l) return;
        bool login = false;
        {
            const ChangeQueue::WakeLater wake(Writer());
            const std::lock_guard lock(state);
            if (l->closed || stopping || links.count(l->id) == 0) return;
            const bool goOn = OnMessage(l, std::move(message));
            login = l->loginWaiting != nullptr;
            if (!login && goOn && !l->closed) StartReading(l);
        }
        LetGoOfChanges();
        if (!login || !AnswerLogin(l)) return;
        // AnswerLogin ran without this lock, so the link may have closed or the server begun to
        // stop in the meantime.
        const std::lock_guard lock(state);
        if (!l->closed && !stopping) StartReading(l);
    });
}

void GameServer::Impl::ArmLoginTimer(const std::shared_ptr<Link>& link) {
    const auto timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.LoginTimeoutSeconds));
    link->loginBy = std::chrono::steady_clock::now() + timeout;
    // A wait under way was armed earlier for as long, so it ends first and waits on to the new time: a logout
    // and the login after it arm and cancel nothing.
    if (link->loginWatched) return;
    link->loginWatched = true;
    WatchLogin(link);
}

// Waits until loginBy and looks again, since a later ArmLoginTimer may have moved it. With a 30
// second limit, a login at 5 and a logout at 20 move it to 50: the wait ends at 30, finds no
// session, and goes on to 50. If it finds a session the watch ends, and the next logout starts a
// new one.
void GameServer::Impl::WatchLogin(const std::shared_ptr<Link>& link) {
    std::weak_ptr<Link> weak = link;
    link->loginTimer.expires_at(link->loginBy);
    link->loginTimer.async_wait([this, weak](const std::error_code& ec) {
        auto l = weak.lock();
        if (ec || !l) return;
        const std::lock_guard lock(state);
        if (l->closed) return;
        if (!l->session && std::chrono::steady_clock::now() < l->loginBy) {
            WatchLogin(l);
            return;
        }
        l->loginWatched = false;
        if (!l->session) CloseLink(l, "no login in time");
    });
}

void GameServer::Impl::ArmIdleTimer(const std::shared_ptr<Link>& link) {
    // A wait under way ends no later than the limit after the last message heard now, and looks again then.
    if (link->idleWatched) return;
    link->idleWatched = true;
    WatchIdle(link);
}

// Waits for what is left of the allowed silence instead of restarting the timer with each message.
// With a limit of 60 seconds and a message at 50, the wait ends at 60, sees 10 seconds of silence
// and waits 50 more. Without a session the watch ends, and the login timer bounds the link
// instead.
void GameServer::Impl::WatchIdle(const std::shared_ptr<Link>& link) {
    const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.HeartbeatSeconds * ServerOptions::IdleHeartbeats));
    const auto silent = std::chrono::steady_clock::now() - link->lastHeard;
    link->idleTimer.expires_after(silent < limit ? limit - silent : std::chrono::steady_clock::duration::zero());
    std::weak_ptr<Link> weak = link;
    link->idleTimer.async_wait([this, weak, limit](const std::error_code& ec) {
        auto l = weak.lock();
        if (ec || !l) return;
        const std::lock_guard lock(state);
        if (l->closed) return;
        if (l->session && std::chrono::steady_clock::now() - l->lastHeard < limit) {
            WatchIdle(l);
            return;
        }
        l->idleWatched = false;
        if (l->session)
            CloseLink(l, "silent for " + std::to_string(ServerOptions::IdleHeartbeats) + " heartbeat periods");
    });
}

// Returns true when the message has a text value that is too long and has thereby been dealt with.
// Login, resume and a logged-in join get an error reply; other requests on an encrypted link are
// logged and dropped without one.
bool GameServer::Impl::RefuseLongText(const std::shared_ptr<Link>& link, const std::string& action,
                                      const ParamObject& message) {
    const std::size_t longest = message.LongestText();
    if (longest <= Wire::MaxTextLength) return false;
    // The action may itself be the long text, so at most its first 64 bytes reach the log.
    const std::string shown = action.size() <= 64 ? action : action.substr(0, 64) + "...";
    engine::Debug::LogWarning("gameserver: \"" + shown + "\" refused: a text value of " + std::to_string(longest) +
                              " bytes");
    Note(shown);
    const std::string why = "a text value is longer than " + std::to_string(Wire::MaxTextLength) + " bytes";
    std::weak_ptr<Link> weak = link;
    if (!link->secure) {
        CloseLink(link, "request before encryption");
    } else if (action == Wire::Login) {
        SendOn(link, *Failure(Wire::LoginError, TextTooLongCode, why));
    } else if (action == Wire::Resume) {
        SendOn(link, *Failure(Wire::ResumeError, TextTooLongCode, why), [this, weak] {
            if (auto l = weak.lock()) CloseLink(l, "resume refused");
        });
    } else if (action == Wire::JoinRoom && link->session) {
        SendOn(link, *Failure(Wire::RoomJoinError, TextTooLongCode, why));
    }
    return true;
}

// Closes a link and does the bookkeeping at once, without waiting for the stream to report its
// end. The link is taken by value because callers may pass the map's own entry, which LinkGone
// erases.
void GameServer::Impl::CloseLink(std::shared_ptr<Link> link, const std::string& why) {
    link->closed = true;
    OnStream(link, [](realtime::FramedStream& stream) { stream.Close(); });
    LinkGone(link, why);
}

void GameServer::Impl::LinkGone(std::shared_ptr<Link> link, const std::string& why) {
    link->closed = true;
    // The first call for a link does the work. After CloseLink the stream's own report of its end
    // may arrive too, and it stops here.
    if (links.erase(link->id) == 0) return;
    progress.Close(link->id);
    GiveBackMemoryOf(*link);
    link->loginTimer.cancel();
    link->idleTimer.cancel();
    engine::Debug::Log("gameserver: connection " + std::to_string(link->id) + " closed: " + why);
    auto session = link->session;
    link->session.reset();
    // Leaves alone a session that has ended or has moved on to another link.
    if (!session || session->ended || session->link != link) return;
    session->link.reset();
    if (options.ResumeSeconds <= 0) {
        EndSession(session);
        return;
    }
    // Replacing the timer destroys the former one, which cancels a wait it still had.
    session->expiry = std::make_unique<asio::steady_timer>(io);
    session->expiry->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.ResumeSeconds)));
    std::weak_ptr<Session> weak = session;
    session->expiry->async_wait([this, weak](const std::error_code& ec) {
        auto s = weak.lock();
        if (ec || !s) return;
        const std::lock_guard lock(state);
        // The session may have been resumed between the timer's end and this handler getting the
        // lock.
        if (s->ended || s->link) return;
        EndSession(s);
    });
}

// Ends a session and removes it from all lookups. A link that is still connected stays open and
// goes back to the state before login, with the smaller frame limit and the login timer, so it can
// log in again.
void GameServer::Impl::EndSession(std::shared_ptr<Session> session) {
    if (session->ended) return;
    session->ended = true;
    // A copy, so that the loop does not depend on session->rooms staying unchanged while LeaveRoom
    // runs.
    const auto joined = session->rooms;
    for (int roomId : joined) LeaveRoom(session, roomId, false);
    sessions.erase(session->userId);
    byToken.erase(session->token);
    // The player may already have a newer session under another user id, whose entry must stay.
    if (const auto it = byPlayer.find(session->playerId); it != byPlayer.end() && it->second == session->userId)
        byPlayer.erase(it);
    online = sessions.size();
    if (session->expiry) session->expiry->cancel();
    if (auto link = session->link) {
        link->session.reset();
        OnStream(link, [max = options.MaxFrameSizeBeforeLogin](realtime::FramedStream& stream) {
            stream.SetMaxFrameSize(max);
        });
        ArmLoginTimer(link);
    }
    session->link.reset();
}

// ---- messages ----------------------------------------------------------------------------------------

bool GameServer::Impl::OnMessage(const std::shared_ptr<Link>& link, ParamObjectPtr message) {
    link->lastHeard = std::chrono::steady_clock::now();
    const std::string action = message->GetUtfString(Wire::Action).value_or("");
    // A heartbeat counts as a sign of life for the idle timer but not as use, so a link that sends
    // nothing else looks unused to MakeRoom.
    if (action != Wire::Extension || message->GetUtfString(Wire::Command).value_or("") != HeartbeatCommand) {
        link->lastUsed = link->lastHeard;
    }
    if (RefuseLongText(link, action, *message)) return !link->closed;
    if (!link->secure) {
        if (action != Wire::Crypto) {
            Note(action);
            engine::Debug::LogWarning("gameserver: \"" + action + "\" before encryption refused");
            CloseLink(link, "request before encryption");
            return false;
        }
        Note("crypto");
        if (auto steps = responder.Take(Responder::CryptoTrigger)) {
            // A fault in place of the consent; the link goes on reading in the clear, so that its close is seen.
            RunLinkStep(link, steps->front());
            return !link->closed;
        }
        std::weak_ptr<Link> weak = link;
        // The consent goes out unencrypted, and the handshake starts once it is written. Returning
        // false below stops the reading of frames, since what follows on the connection belongs to
        // the handshake.
        SendUnstored(link, *Action(Wire::CryptoOk), [this, weak] {
            if (auto l = weak.lock()) Handshake(l);
        });
        return false;
    }
    // A copy: handlers may end the session, which clears link->session.
    const auto session = link->session;
    if (action == Wire::Login) {
        Note("login");
        return Login(link, std::move(message));
    } else if (action == Wire::Resume) {
        Note("resume");
        Resume(link, *message);
    } else if (!session) {
        Note(action);
        engine::Debug::LogWarning("gameserver: \"" + action + "\" before login ignored");
    } else if (action == Wire::Extension) {
        Extension(session, *message);
    } else if (action == Wire::Logout) {
        Note("logout");
        SendFrameOn(link, LogoutFrame());
        EndSession(session);
    } else if (action == Wire::JoinRoom) {
        Note("joinRoom");
        JoinRoomRequest(session, *message);
    } else if (action == Wire::LeaveRoom) {
        Note("leaveRoom");
        const int roomId = message->GetInt(Wire::RoomId).value_or(-1);
        // A missing room id becomes -1, and a request for a room the session is not in is ignored
        // without a reply.
        if (session->rooms.count(roomId) != 0) LeaveRoom(session, roomId, true);
    } else {
        Note(action);
        engine::Debug::LogWarning("gameserver: unknown request \"" + action + "\" ignored");
    }
    return true;
}

// Attaches a session to a new link by its token. It is refused when the token leads to no live
// session or this link already has one; the link is then closed after the error has been written.
void GameServer::Impl::Resume(const std::shared_ptr<Link>& link, const ParamObject& message) {
    const std::string token = message.GetUtfString(Wire::ResumeToken).value_or("");
    auto it = byToken.find(token);
    std::shared_ptr<Session> session;
    if (!token.empty() && it != byToken.end()) session = sessions[it->second];
    if (!session || session->ended || link->session) {
        std::weak_ptr<Link> weak = link;
        SendOn(link, *Failure(Wire::ResumeError, 5, "no session to resume"), [this, weak] {
            if (auto l = weak.lock()) CloseLink(l, "resume refused");
        });
        return;
    }
    if (auto old = session->link) {
        // Detached before the close, so that LinkGone finds no session on the old link and does
        // not end it or start its expiry.
        old->session.reset();
        CloseLink(old, "replaced by a resumed connection");
    }
    if (session->expiry) session->expiry->cancel();
    session->link = link;
    link->session = session;
    // The larger frame limit is for links with a session; EndSession lowers it again. The login
    // timer needs no cancelling, as WatchLogin stops when it finds a session.
    OnStream(link, [max = options.MaxFrameSize](realtime::FramedStream& stream) { stream.SetMaxFrameSize(max); });
    ArmIdleTimer(link);
    SendTo(session, *Action(Wire::ResumeOk));
    engine::Debug::Log("gameserver: player " + session->playerId + " resumed");
}

}  // namespace gameserver
