#include "app/bus/Dispatcher.h"

#include "app/log/Debugger.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const char* const kMissingKeyMessage = "The given key was not present in the dictionary.";

// Queue entries whose storage is kept after a pass, so the steady state raises events without allocating; a burst
// beyond it (a loading frame raising thousands of events) gives its storage back once delivered. A frame of play
// raises a few dozen events.
constexpr std::size_t kQueueCapacityKept = 4096;

}  // namespace

// --- DispatchEventHandler -------------------------------------------------------------------------------------

Dispatcher::DispatchEventHandler::DispatchEventHandler(Result (*function)(std::shared_ptr<IEventData>))
    : invoke_(&InvokeFunction), same_(&SameFunction), function_(function) {}

Dispatcher::DispatchEventHandler::DispatchEventHandler(const void* owner, std::string key, Callable callable)
    : target_(owner),
      invoke_(&InvokeCallable),
      same_(&SameCallable),
      callable_(std::make_shared<const std::pair<std::string, Callable>>(std::move(key), std::move(callable))) {}

bool Dispatcher::DispatchEventHandler::operator==(const DispatchEventHandler& other) const {
    return target_ == other.target_ && same_ == other.same_ && same_(*this, other);
}

Dispatcher::DispatchEventHandler::Result Dispatcher::DispatchEventHandler::InvokeFunction(
    const DispatchEventHandler& self, const std::shared_ptr<IEventData>& eventData) {
    return self.function_(eventData);
}

bool Dispatcher::DispatchEventHandler::SameFunction(const DispatchEventHandler& a, const DispatchEventHandler& b) {
    return a.function_ == b.function_;
}

Dispatcher::DispatchEventHandler::Result Dispatcher::DispatchEventHandler::InvokeCallable(
    const DispatchEventHandler& self, const std::shared_ptr<IEventData>& eventData) {
    return self.callable_->second(eventData);
}

bool Dispatcher::DispatchEventHandler::SameCallable(const DispatchEventHandler& a, const DispatchEventHandler& b) {
    return a.callable_->first == b.callable_->first;
}

// --- Bus state ------------------------------------------------------------------------------------------------

// Inline here, so the raise and the delivery find the state without a call.
inline Dispatcher::State& Dispatcher::Bus() {
    static State state;
    return state;
}

void Dispatcher::Register(const std::string& eventName, const DispatchEventHandler& eventHandler) {
    AddHandler(ChannelOf(eventName).handlers, eventHandler);
}

void Dispatcher::Unregister(const std::string& eventName, const DispatchEventHandler& eventHandler) {
    State& bus = Bus();
    if (bus.isDispatching) {
        Channel& channel = ChannelOf(eventName);
        const bool first = channel.removals.empty();
        AddHandler(channel.removals, eventHandler);
        if (first) bus.withRemovals.push_back(&channel);
        return;
    }
    const auto it = bus.channels.find(eventName);
    if (it == bus.channels.end()) {
        AppUtilities::Debugger::Warn("UnMapEvent eventName: " + eventName + " This event is not registered!");
        return;
    }
    RemoveHandler(it->second, eventHandler);
    ReleaseIfUnused(it->second);
}

std::shared_ptr<IEventData> Dispatcher::Dispatch(std::string_view eventName, std::shared_ptr<IEventData> data) {
    State& bus = Bus();
    const auto it = bus.channels.find(eventName);
    if (it != bus.channels.end() && !it->second.handlers.empty()) {
        bus.queue.push_back(QueuedEvent{&it->second, std::move(data)});
        ++it->second.waiting;
    }
    return nullptr;
}

bool Dispatcher::IsEventRegistered(std::string_view eventName) {
    const State& bus = Bus();
    const auto it = bus.channels.find(eventName);
    return it != bus.channels.end() && !it->second.handlers.empty();
}

void Dispatcher::UnregisterAll() {
    ChannelTable& channels = Bus().channels;
    for (auto it = channels.begin(); it != channels.end();) {
        Channel& channel = it->second;
        if (channel.waiting == 0) channel.handlers.clear();
        if (channel.handlers.empty() && channel.waiting == 0 && channel.removals.empty()) {
            it = channels.erase(it);
        } else {
            ++it;
        }
    }
}

void Dispatcher::Reset() {
    State& bus = Bus();
    if (bus.isDispatching) {
        AppUtilities::Debugger::Warn("Dispatcher.Reset() during a delivery is refused");
        return;
    }
    bus.queue.clear();
    bus.head = 0;
    bus.withRemovals.clear();
    bus.channels.clear();
}

Dispatcher::Channel& Dispatcher::ChannelOf(const std::string& eventName) {
    const auto [it, inserted] = Bus().channels.try_emplace(eventName);
    if (inserted) it->second.name = it->first;
    return it->second;
}

void Dispatcher::AddHandler(std::vector<DispatchEventHandler>& handlers, const DispatchEventHandler& eventHandler) {
    if (std::find(handlers.begin(), handlers.end(), eventHandler) != handlers.end()) {
        AppUtilities::Debugger::Warn("This event handler is already registered!");
        return;
    }
    handlers.push_back(eventHandler);
}

void Dispatcher::RemoveHandler(Channel& channel, const DispatchEventHandler& eventHandler) {
    if (channel.handlers.empty()) {
        AppUtilities::Debugger::Warn("UnMapEvent eventName: " + std::string(channel.name) +
                                     " This event is not registered!");
        return;
    }
    const auto found = std::find(channel.handlers.begin(), channel.handlers.end(), eventHandler);
    if (found != channel.handlers.end()) channel.handlers.erase(found);
}

void Dispatcher::ReleaseIfUnused(Channel& channel) {
    if (!channel.handlers.empty() || channel.waiting > 0 || !channel.removals.empty()) return;
    ChannelTable& channels = Bus().channels;
    channels.erase(channels.find(channel.name));
}

void Dispatcher::ProcessUnregisterQueue() {
    State& bus = Bus();
    if (bus.withRemovals.empty()) return;
    // The removal lists of the names with no waiting entry are taken out before any is applied, so a failing
    // warning leaves every channel either listed with its removals or unlisted without any.
    std::vector<std::pair<Channel*, std::vector<DispatchEventHandler>>> ready;
    std::size_t kept = 0;
    for (Channel* channel : bus.withRemovals) {
        if (channel->waiting > 0) {
            bus.withRemovals[kept++] = channel;
        } else {
            ready.emplace_back(channel, std::move(channel->removals));
            channel->removals.clear();
        }
    }
    bus.withRemovals.resize(kept);
    for (auto& [channel, removals] : ready) {
        for (const DispatchEventHandler& handler : removals) RemoveHandler(*channel, handler);
    }
    for (auto& [channel, removals] : ready) ReleaseIfUnused(*channel);
}

// --- Delivery -------------------------------------------------------------------------------------------------

void Dispatcher::Update() {
    State& bus = Bus();
    // A pass started from inside a handler would take away the entry being delivered; the running pass already
    // delivers everything queued, so a nested call does nothing.
    if (bus.isDispatching) return;
    // Set for the whole pass (nothing but the bus's own bookkeeping runs between two deliveries), and cleared
    // however the pass ends.
    struct Pass {
        explicit Pass(bool& flag) : on(flag) { on = true; }
        ~Pass() { on = false; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        bool& on;
    } pass(bus.isDispatching);
    while (bus.head < bus.queue.size()) {
        QueuedEvent& entry = bus.queue[bus.head];
        // The entry stays in the queue while it is delivered, so it still counts as waiting for the deferred-removal
        // rule; the payload is moved out because handlers that raise events may move the queue's storage.
        Channel& channel = *entry.channel;
        const std::shared_ptr<IEventData> eventData = std::move(entry.EventData);
        try {
            if (channel.handlers.empty()) {
                AppUtilities::Debugger::Warn("Dispatcher.Dispatch() eventName: " + std::string(channel.name) +
                                             " key NOT found");
            } else {
                // The channel cannot go while its entry is waiting and no handler leaves its list during a
                // delivery; the list may grow (registrations take effect at once) and is read afresh by index
                // before every call.
                for (std::size_t i = 0; i < channel.handlers.size(); ++i) channel.handlers[i](eventData);
            }
        } catch (const std::exception& error) {
            const std::string message = error.what();
            if (message.find(kMissingKeyMessage) == std::string::npos) {
                const std::string eventName(channel.name);
                AppUtilities::Debugger::Warn("EventName: " + eventName + " Message: " + message +
                                             "; StackTrace: ; EventName:" + eventName);
            }
        } catch (...) {
            const std::string eventName(channel.name);
            AppUtilities::Debugger::Warn("EventName: " + eventName +
                                         " Message: unknown exception; StackTrace: ; EventName:" + eventName);
        }
        ++bus.head;
        --channel.waiting;
        // Most entries end here: more are queued, no removal waits and the name keeps its handlers.
        if (bus.head == bus.queue.size() || !bus.withRemovals.empty() || channel.handlers.empty()) {
            FinishEntry(channel);
        }
    }
}

// The rest of an entry's end, once the queue is past it and the channel counts it no more: empties a drained
// queue, applies the removals that may now be applied and releases the channel if nothing holds it.
void Dispatcher::FinishEntry(Channel& channel) {
    State& bus = Bus();
    if (bus.head == bus.queue.size()) {
        bus.head = 0;
        if (bus.queue.capacity() > kQueueCapacityKept) {
            std::vector<QueuedEvent>().swap(bus.queue);
        } else {
            bus.queue.clear();
        }
    }
    // A channel with removals of its own is released by ProcessUnregisterQueue once they are applied; any other
    // is released here, after the removals, so the name is still at hand for the warning below.
    const bool hasRemovals = !channel.removals.empty();
    if (!bus.withRemovals.empty()) {
        try {
            ProcessUnregisterQueue();
        } catch (const std::exception& error) {
            const std::string eventName(channel.name);
            AppUtilities::Debugger::Warn("Removing Events Processing and Unregister queue: " + eventName +
                                         " Message: " + error.what() + "; StackTrace: ; EventName:" + eventName);
        }
    }
    if (!hasRemovals && channel.handlers.empty()) ReleaseIfUnused(channel);
}
