/*
 * Bridges the main thread and the io thread that does the socket work. Calls such as Connect and
 * Send check the main-thread state and post their work to the io context, where ClientIo carries
 * it out. What ClientIo observes enters a locked queue through Push, and Pump applies each current
 * item to the session state before its event reaches the listeners. The session state therefore
 * needs no lock, while the queue, its backlog and the pump limit are shared under queueMutex.
 * Connect and Disconnect raise an epoch, and Pump skips items that carry another one.
 */
#include "platform/realtime/Client.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/ClientIo.h"
#include "platform/realtime/EventType.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/Wire.h"
#include "platform/realtime/WireError.h"

namespace realtime {

using Item = ClientIo::Item;

// The declaration order matters: the queue members exist before clientIo, whose sink fills them,
// and clientIo exists before the thread that runs its handlers. Destruction goes the other way
// round, so the queue outlives clientIo.
struct Client::Impl {
    // Declared first so that it goes last: pending handlers may still own streams.
    asio::io_context io;
    // Keeps io.run() from returning while nothing is posted, as before the first Connect. Without
    // it the thread would end at once and later posts would not run.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};

    std::mutex queueMutex;
    std::condition_variable queued;
    std::deque<Item> queue;
    // The sizes of what lies in the queue, on the wire and decoded. Push adds to them, Pump clears
    // or recounts them, and ClientIo holds them against its limits.
    ClientIo::Backlog backlog;
    // How many of the queued items the next Pump takes (LimitNextPump); all without one.
    std::optional<std::size_t> pumpLimit;

    ClientIo clientIo{io, [this](std::vector<Item> items) { return Push(std::move(items)); }};
    std::thread thread;

    // Main-thread state.
    ConnectionSettings settings;
    // Work posted to the io thread and items coming back carry the value of their time, which
    // tells an earlier connection's leftovers from the current one's.
    std::uint64_t epoch = 0;
    // The frames handed to the io thread's Send (main thread only).
    std::uint64_t sendsPosted = 0;
    // The transparent comparison lets AddEventListener look a type up by string_view without
    // building a string.
    std::map<std::string, std::vector<Listener>, std::less<>> listeners;
    // Raised when the listeners are removed, so that a Deliver under way notices it and stops.
    std::uint64_t listenerGeneration = 0;
    bool connecting = false;
    bool connected = false;
    bool encrypted = false;
    std::string zone;
    UserPtr mySelf;
    // Rooms by id, whether joined or not; a room stays here after the user has left it.
    std::map<int, RoomPtr> rooms;
    // In the order of joining, the latest last.
    std::vector<RoomPtr> joined;

    Impl() : thread([this] { io.run(); }) {}

    // Dropping the guard alone would let run() go on until the open socket operations and timers
    // finish, so the context is stopped as well. Once the thread is joined nothing else touches
    // clientIo, and its destructor may close the link from this thread.
    ~Impl() {
        work.reset();
        io.stop();
        if (thread.joinable()) thread.join();
    }

    // Called on the io thread as ClientIo's sink, and on the main thread for items the client
    // raises itself. Returns the backlog including the new items, which ClientIo uses to decide
    // whether the server has sent too much. The caller must not hold queueMutex, which is not
    // recursive.
    ClientIo::Backlog Push(std::vector<Item> items) {
        ClientIo::Backlog now;
        {
            std::lock_guard lock(queueMutex);
            std::uint64_t messages = 0;
            for (auto& item : items) {
                backlog.wireSize += item.wireSize;
                backlog.footprint += item.footprint;
                // Only messages of a secured connection count here; ClientIo counts the frames of
                // the set-up itself as they arrive.
                messages += item.kind == Item::Kind::Message ? 1 : 0;
                queue.push_back(std::move(item));
            }
            // Counted with the queue locked: a count read before a look at the queue never runs ahead of it.
            clientIo.HandedOn(messages);
            now = backlog;
        }
        // Notified after the lock is released, so that a woken waiter does not run straight into
        // it.
        queued.notify_all();
        return now;
    }

    // Leaves the connection flags alone: a logout ends the session but not the connection.
    void ClearSession() {
        zone.clear();
        mySelf.reset();
        rooms.clear();
        joined.clear();
    }

    // Calls the listeners on a copy of their list, because a listener may add or remove listeners
    // while it runs. One added during the delivery first hears the next event of its type.
    void Deliver(const Event& event) {
        const auto generation = listenerGeneration;
        auto it = listeners.find(event.Type());
        if (it == listeners.end()) return;
        const auto copy = it->second;
        for (const auto& listener : copy) {
            // RemoveAllEventListeners was called by an earlier listener of this event; the rest of
            // the copy must stay silent.
            if (generation != listenerGeneration) return;
            // A failing listener is logged and the ones after it still get the event.
            try {
                listener(event);
            } catch (const std::exception& e) {
                engine::Debug::LogError("realtime: listener of \"" + event.Type() + "\" failed: " + e.what());
            }
        }
    }

    // The user's own id gives the mySelf object rather than a new one, so that IsItMe holds for it
    // in room lists and events. Null when the id or the name is missing.
    UserPtr ReadUser(const ParamObjectPtr& object) {
        if (!object) return nullptr;
        const auto id = object->GetInt(Wire::Id);
        const auto name = object->GetUtfString(Wire::Name);
        if (!id || !name) return nullptr;
        if (mySelf && mySelf->Id() == *id) return mySelf;
        return std::make_shared<User>(*id, *name, object->GetInt(Wire::PlayerId).value_or(0), false);
    }

    // Finds the room by id or files a new one. A known room keeps its object and its name, so a
    // RoomPtr held by a listener goes on showing the current state.
    RoomPtr ReadRoom(const ParamObjectPtr& object) {
        if (!object) return nullptr;
        const auto id = object->GetInt(Wire::Id);
        const auto name = object->GetUtfString(Wire::Name);
        if (!id || !name) return nullptr;
        auto& room = rooms[*id];
        if (!room) room = std::make_shared<Room>(*id, *name);
        return room;
    }

    // Both fields are set in any case, as an empty text and code 0 when the server left them out.
    static Event Failure(std::string_view type, const ParamObject& message) {
        Event event{std::string(type)};
        event.Set("errorMessage", message.GetUtfString(Wire::ErrorMessage).value_or(""));
        event.Set("errorCode", message.GetInt(Wire::ErrorCode).value_or(0));
        return event;
    }

    // Applies a server message to the session state and returns the event to deliver, or nullopt
    // when the message is incomplete or unknown. The state changes first, so a listener that
    // queries the client already sees the result.
    std::optional<Event> OnMessage(const ParamObjectPtr& message) {
        const std::string action = message->GetUtfString(Wire::Action).value_or("");
        if (action == Wire::LoginOk) {
            zone = message->GetUtfString(Wire::Zone).value_or("");
            // Cleared before reading, so that a second login answer without a valid user cannot
            // pass the check below with the user of the first.
            mySelf.reset();
            auto self = message->GetParamObject(Wire::User);
            if (self && self->GetInt(Wire::Id) && self->GetUtfString(Wire::Name)) {
                mySelf = std::make_shared<User>(*self->GetInt(Wire::Id), *self->GetUtfString(Wire::Name),
                                                self->GetInt(Wire::PlayerId).value_or(0), true);
            }
            if (!mySelf || zone.empty()) {
                engine::Debug::LogError("realtime: login answer without user or zone ignored");
                ClearSession();
                return std::nullopt;
            }
            // The list in the answer replaces the known rooms. ReadRoom files the valid entries in
            // rooms, so its result is not needed.
            rooms.clear();
            joined.clear();
            for (const auto& r : message->GetParamObjectArray(Wire::RoomList).value_or(std::vector<ParamObjectPtr>{})) {
                ReadRoom(r);
            }
            Event event{std::string(EventType::Login)};
            event.Set("user", mySelf);
            event.Set("zone", zone);
            auto data = message->GetParamObject(Wire::Data);
            event.Set("data", data ? data : ParamObject::Create());
            return event;
        }
        if (action == Wire::LoginError) return Failure(EventType::LoginError, *message);
        if (action == Wire::Logout) {
            // The event takes the zone before ClearSession empties it.
            Event event{std::string(EventType::Logout)};
            event.Set("zone", zone);
            ClearSession();
            return event;
        }
        if (action == Wire::Extension) {
            const auto command = message->GetUtfString(Wire::Command);
            if (!command) {
                engine::Debug::LogError("realtime: extension response without command ignored");
                return std::nullopt;
            }
            Event event{std::string(EventType::ExtensionResponse)};
            event.Set("cmd", *command);
            auto params = message->GetParamObject(Wire::Params);
            event.Set("params", params ? params : ParamObject::Create());
            // Left unset when the response names no room, so a listener can tell the two cases
            // apart.
            if (const auto source = message->GetInt(Wire::RoomId)) event.Set("sourceRoom", *source);
            return event;
        }
        if (action == Wire::JoinRoom) {
            auto object = message->GetParamObject(Wire::Room);
            auto room = ReadRoom(object);
            if (!room) {
                engine::Debug::LogError("realtime: room join without a valid room ignored");
                return std::nullopt;
            }
            // The message carries the full user list, so a repeated join starts from an empty one
            // instead of keeping users who have left.
            room->users_.clear();
            for (const auto& u : object->GetParamObjectArray(Wire::UserList).value_or(std::vector<ParamObjectPtr>{})) {
                if (auto user = ReadUser(u)) room->AddUser(user);
            }
            // The server's list may leave out the joining user, who is in the room all the same.
            if (mySelf && !room->GetUserById(mySelf->Id())) room->AddUser(mySelf);
            room->joined_ = true;
            // Joining again moves the room to the end without listing it twice: with A and B
            // joined, a second join of A gives B, A.
            joined.erase(std::remove(joined.begin(), joined.end(), room), joined.end());
            joined.push_back(room);
            Event event{std::string(EventType::RoomJoin)};
            event.Set("room", room);
            return event;
        }
        if (action == Wire::RoomJoinError) return Failure(EventType::RoomJoinError, *message);
        if (action == Wire::UserEnter || action == Wire::UserExit) {
            const auto roomId = message->GetInt(Wire::RoomId);
            auto user = ReadUser(message->GetParamObject(Wire::User));
            // A missing room id and an unknown one both end up as rooms.end(), and one check
            // handles them.
            auto it = roomId ? rooms.find(*roomId) : rooms.end();
            if (!user || it == rooms.end()) {
                engine::Debug::LogWarning("realtime: user event for an unknown room or user ignored");
                return std::nullopt;
            }
            auto room = it->second;
            if (action == Wire::UserEnter) {
                room->AddUser(user);
            } else {
                // When the user leaves, the room's user list is emptied too, since it is no longer
                // kept up to date. The room itself stays in rooms and can be joined again.
                room->RemoveUser(user->Id());
                if (user->IsItMe()) {
                    room->joined_ = false;
                    room->users_.clear();
                    joined.erase(std::remove(joined.begin(), joined.end(), room), joined.end());
                }
            }
            Event event{std::string(action == Wire::UserEnter ? EventType::UserEnterRoom : EventType::UserExitRoom)};
            event.Set("user", user);
            event.Set("room", room);
            return event;
        }
        engine::Debug::LogWarning("realtime: unknown server message \"" + action + "\" ignored");
        return std::nullopt;
    }

    // Moves the connection flags along with the queue, so they change in step with the events and
    // not when the io thread sees the change.
    std::optional<Event> Apply(Item& item) {
        switch (item.kind) {
        case Item::Kind::Connected: {
            connecting = false;
            connected = true;
            Event event{std::string(EventType::Connection)};
            event.Set("success", true);
            return event;
        }
        case Item::Kind::ConnectFailed: {
            connecting = false;
            connected = false;
            Event event{std::string(EventType::Connection)};
            event.Set("success", false);
            event.Set("errorMessage", item.text);
            return event;
        }
        case Item::Kind::CryptoOk: {
            encrypted = true;
            Event event{std::string(EventType::CryptoInit)};
            event.Set("success", true);
            return event;
        }
        case Item::Kind::CryptoFailed: {
            // A failed handshake ends the connection as well, so a new Connect is accepted after
            // it.
            connected = false;
            encrypted = false;
            ClearSession();
            Event event{std::string(EventType::CryptoInit)};
            event.Set("success", false);
            event.Set("errorMessage", item.text);
            return event;
        }
        // The flags and the session stay as they are during a restoration: Send still accepts
        // requests, and ClientIo holds them until the session is resumed.
        case Item::Kind::Retry: return Event{std::string(EventType::ConnectionRetry)};
        case Item::Kind::Resume: return Event{std::string(EventType::ConnectionResume)};
        case Item::Kind::Lost: {
            connecting = false;
            connected = false;
            encrypted = false;
            ClearSession();
            Event event{std::string(EventType::ConnectionLost)};
            event.Set("reason", item.text);
            return event;
        }
        case Item::Kind::Message: return OnMessage(item.message);
        }
        return std::nullopt;
    }
};

Client::Client() : impl_(std::make_unique<Impl>()) {}

// The listeners go first; destroying impl_ then stops and joins the io thread.
Client::~Client() { RemoveAllEventListeners(); }

void Client::AddEventListener(std::string_view type, Listener listener) {
    if (!listener) return;
    auto it = impl_->listeners.find(type);
    if (it == impl_->listeners.end()) it = impl_->listeners.emplace(std::string(type), std::vector<Listener>{}).first;
    it->second.push_back(std::move(listener));
}

void Client::RemoveAllEventListeners() {
    impl_->listeners.clear();
    ++impl_->listenerGeneration;
}

void Client::Connect(const ConnectionSettings& settings) {
    auto& d = *impl_;
    if (d.connecting || d.connected) {
        engine::Debug::LogWarning("realtime: Connect ignored: already connecting or connected");
        return;
    }
    // Kept for Send, which needs the frame limit on the main thread; the io thread gets its own
    // copy with the posted call.
    d.settings = settings;
    d.connecting = true;
    d.encrypted = false;
    d.ClearSession();
    const auto epoch = ++d.epoch;
    // Capturing d by reference holds because Impl's destructor joins the thread before the members
    // go.
    asio::post(d.io, [&d, settings, epoch] { d.clientIo.Connect(settings, epoch); });
}

void Client::InitCrypto() {
    auto& d = *impl_;
    if (!d.connected) {
        // Queued rather than delivered on the spot, so the failure arrives through Pump like any
        // other outcome.
        d.Push({Item{Item::Kind::CryptoFailed, d.epoch, nullptr, "not connected"}});
        return;
    }
    if (d.encrypted) {
        engine::Debug::LogWarning("realtime: InitCrypto ignored: already encrypted");
        return;
    }
    const auto epoch = d.epoch;
    // Counted as a request on its way (Progress) until the io has written it.
    ++d.sendsPosted;
    asio::post(d.io, [&d, epoch] { d.clientIo.InitCrypto(epoch); });
}

void Client::Send(const Request& request) {
    auto& d = *impl_;
    if (!d.connected) {
        engine::Debug::LogWarning("realtime: request \"" + request.Describe() + "\" dropped: not connected");
        return;
    }
    if (!d.encrypted) {
        engine::Debug::LogError("realtime: request \"" + request.Describe() +
                                "\" dropped: the connection is not encrypted yet");
        return;
    }
    Bytes frame;
    // Encoded on the main thread, so a request that cannot be encoded is logged and dropped here
    // and does not count in sendsPosted.
    try {
        frame = FrameCodec::Encode(*request.ToMessage(), d.settings.MaxFrameSize);
    } catch (const WireError& e) {
        engine::Debug::LogError("realtime: request \"" + request.Describe() + "\" dropped: " + e.what());
        return;
    }
    const auto epoch = d.epoch;
    ++d.sendsPosted;
    asio::post(d.io, [&d, frame = std::move(frame), epoch]() mutable { d.clientIo.Send(std::move(frame), epoch); });
}

// The flags fall at once, not at the next Pump, so a Send right after this call is refused.
void Client::Disconnect() {
    auto& d = *impl_;
    if (!d.connecting && !d.connected) return;
    d.connecting = false;
    d.connected = false;
    d.encrypted = false;
    d.ClearSession();
    // From here on items of the closed connection carry an old epoch. If it was 4, the io thread's
    // late items say 4 and Pump skips them, while the close queued below says 5 and passes.
    const auto epoch = ++d.epoch;
    asio::post(d.io, [&d] { d.clientIo.Disconnect(); });
    {
        // The next Pump raises the close, whatever it was limited to.
        std::lock_guard lock(d.queueMutex);
        d.pumpLimit.reset();
    }
    d.Push({Item{Item::Kind::Lost, epoch, nullptr, "manual"}});
}

namespace {

// A function-local static: created at first use and shared by all clients.
std::function<void()>& BeforePump() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void Client::SetBeforePump(std::function<void()> hook) { BeforePump() = std::move(hook); }

void Client::Pump() {
    // Runs before the queue is locked, so the hook may itself wait on the client's queue.
    if (const auto& hook = BeforePump()) hook();
    auto& d = *impl_;
    std::unique_lock lock(d.queueMutex);
    // The limit holds for one Pump and is used up even when the queue is empty.
    const std::optional<std::size_t> limit = std::exchange(d.pumpLimit, std::nullopt);
    // Most frames find nothing queued (and with nothing queued nothing counts in the backlog); a deque allocates
    // as it is made, so it is made only for items.
    if (d.queue.empty() || limit == std::size_t{0}) return;
    std::deque<Item> items;
    // With 5 items queued and a limit of 3, the first 3 are taken and the backlog is counted anew
    // over the 2 that stay. It cannot simply be cleared, since those two still weigh on ClientIo's
    // limits.
    if (limit && *limit < d.queue.size()) {
        items.assign(std::make_move_iterator(d.queue.begin()), std::make_move_iterator(d.queue.begin() + *limit));
        d.queue.erase(d.queue.begin(), d.queue.begin() + *limit);
        d.backlog = {};
        for (const Item& left : d.queue) {
            d.backlog.wireSize += left.wireSize;
            d.backlog.footprint += left.footprint;
        }
    } else {
        items.swap(d.queue);
        d.backlog = {};
    }
    // Listeners may call Disconnect or InitCrypto, which lock the queue through Push; holding the
    // lock here would block this thread on itself.
    lock.unlock();
    for (auto& item : items) {
        // Compared for each item, because a listener may have called Disconnect during this very
        // loop; the rest of the batch is then stale.
        if (item.epoch != d.epoch) continue;
        auto event = d.Apply(item);
        if (event) d.Deliver(*event);
    }
}

bool Client::WaitForEvents(std::chrono::steady_clock::duration timeout) {
    auto& d = *impl_;
    std::unique_lock lock(d.queueMutex);
    // A look, not a wait: a timed wait already over still goes to the kernel (a futex call and a switch).
    if (timeout <= std::chrono::steady_clock::duration::zero()) return !d.queue.empty();
    // The predicate covers items queued before the call as well as spurious wake-ups.
    return d.queued.wait_for(lock, timeout, [&d] { return !d.queue.empty(); });
}

void Client::LimitNextPump() {
    auto& d = *impl_;
    std::lock_guard lock(d.queueMutex);
    // With nothing queued the limit is 0, and the next Pump delivers nothing even if items arrive
    // before it.
    d.pumpLimit = d.queue.size();
}

bool Client::WaitForHandOn(std::uint64_t handedOn, std::chrono::steady_clock::duration timeout) {
    auto& d = *impl_;
    // The io counts a frame handed on as it queues it, under this lock, and the queue's notice follows: a wait on
    // the queue sees every count, and the frames counted are in the queue.
    std::unique_lock lock(d.queueMutex);
    // Progress takes ClientIo's progress lock while queueMutex is held. Push takes the two in the
    // same order; the reverse order elsewhere could deadlock.
    return d.queued.wait_for(lock, timeout, [&] { return Progress().framesHandedOn != handedOn; });
}

// sendsPosted is read without a lock, so this belongs on the main thread.
ConnectionProgress Client::Progress() const { return impl_->clientIo.Progress(impl_->sendsPosted); }

bool Client::IsConnected() const { return impl_->connected; }
bool Client::IsConnecting() const { return impl_->connecting; }
bool Client::IsEncrypted() const { return impl_->encrypted; }
// A reference to the live value: it turns empty when the session ends, so copy it to keep it.
const std::string& Client::CurrentZone() const { return impl_->zone; }
UserPtr Client::MySelf() const { return impl_->mySelf; }
RoomPtr Client::LastJoinedRoom() const { return impl_->joined.empty() ? nullptr : impl_->joined.back(); }

RoomPtr Client::GetRoomById(int id) const {
    auto it = impl_->rooms.find(id);
    return it == impl_->rooms.end() ? nullptr : it->second;
}

// Goes through the rooms by ascending id, so of two rooms with the same name the one with the
// lower id is found.
RoomPtr Client::GetRoomByName(std::string_view name) const {
    for (const auto& [id, room] : impl_->rooms) {
        if (room->Name() == name) return room;
    }
    return nullptr;
}

std::vector<RoomPtr> Client::RoomList() const {
    std::vector<RoomPtr> list;
    for (const auto& [id, room] : impl_->rooms) list.push_back(room);
    return list;
}

std::vector<RoomPtr> Client::JoinedRooms() const { return impl_->joined; }
const ConnectionSettings& Client::Settings() const { return impl_->settings; }

}  // namespace realtime
