#include "app/bus/Dispatcher.h"

#include "app/log/Debugger.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const char* const kMissingKeyMessage = "The given key was not present in the dictionary.";

}  // namespace

// --- DispatchEventHandler -------------------------------------------------------------------------------------

Dispatcher::DispatchEventHandler::DispatchEventHandler(Result (*function)(std::shared_ptr<IEventData>))
    : invoke_(&InvokeFunction), same_(&SameFunction), function_(function) {}

Dispatcher::DispatchEventHandler::DispatchEventHandler(const void* owner, std::string key, Callable callable)
    : target_(owner),
      invoke_(&InvokeCallable),
      same_(&SameCallable),
      callable_(std::make_shared<const std::pair<std::string, Callable>>(std::move(key), std::move(callable))) {}

Dispatcher::DispatchEventHandler::Result Dispatcher::DispatchEventHandler::operator()(
    std::shared_ptr<IEventData> eventData) const {
    return invoke_(*this, std::move(eventData));
}

bool Dispatcher::DispatchEventHandler::operator==(const DispatchEventHandler& other) const {
    return target_ == other.target_ && same_ == other.same_ && same_(*this, other);
}

Dispatcher::DispatchEventHandler::Result Dispatcher::DispatchEventHandler::InvokeFunction(
    const DispatchEventHandler& self, std::shared_ptr<IEventData> eventData) {
    return self.function_(std::move(eventData));
}

bool Dispatcher::DispatchEventHandler::SameFunction(const DispatchEventHandler& a, const DispatchEventHandler& b) {
    return a.function_ == b.function_;
}

Dispatcher::DispatchEventHandler::Result Dispatcher::DispatchEventHandler::InvokeCallable(
    const DispatchEventHandler& self, std::shared_ptr<IEventData> eventData) {
    return self.callable_->second(std::move(eventData));
}

bool Dispatcher::DispatchEventHandler::SameCallable(const DispatchEventHandler& a, const DispatchEventHandler& b) {
    return a.callable_->first == b.callable_->first;
}

// --- Bus state ------------------------------------------------------------------------------------------------

Dispatcher::State& Dispatcher::Bus() {
    static State state;
    return state;
}

void Dispatcher::Register(const std::string& eventName, const DispatchEventHandler& eventHandler) {
    MapEvent(Bus().eventMap, eventName, eventHandler);
}

void Dispatcher::Unregister(const std::string& eventName, const DispatchEventHandler& eventHandler) {
    State& bus = Bus();
    if (bus.isDispatching) {
        MapEvent(bus.unRegisterQueue, eventName, eventHandler);
    } else {
        UnMapEvent(bus.eventMap, eventName, eventHandler);
    }
}

std::shared_ptr<IEventData> Dispatcher::Dispatch(std::string_view eventName, std::shared_ptr<IEventData> data) {
    State& bus = Bus();
    if (bus.eventMap.find(eventName) != bus.eventMap.end()) {
        bus.currentEventsProcessing.push_back(EventsProcessing{std::string(eventName), std::move(data)});
    }
    return nullptr;
}

bool Dispatcher::IsEventRegistered(std::string_view eventName) {
    const State& bus = Bus();
    return bus.eventMap.find(eventName) != bus.eventMap.end();
}

void Dispatcher::UnregisterAll() { UnMapAllEvents(Bus().eventMap); }

void Dispatcher::MapEvent(EventMap& map, const std::string& eventName, const DispatchEventHandler& eventHandler) {
    std::vector<DispatchEventHandler>& handlers = map[eventName];
    if (std::find(handlers.begin(), handlers.end(), eventHandler) != handlers.end()) {
        AppUtilities::Debugger::Warn("This event handler is already registered!");
        return;
    }
    handlers.push_back(eventHandler);
}

void Dispatcher::UnMapEvent(EventMap& map, const std::string& eventName, const DispatchEventHandler& eventHandler) {
    const auto it = map.find(eventName);
    if (it == map.end()) {
        AppUtilities::Debugger::Warn("UnMapEvent eventName: " + eventName + " This event is not registered!");
        return;
    }
    std::vector<DispatchEventHandler>& handlers = it->second;
    const auto found = std::find(handlers.begin(), handlers.end(), eventHandler);
    if (found != handlers.end()) handlers.erase(found);
    if (handlers.empty()) map.erase(it);
}

void Dispatcher::UnMapAllEvents(EventMap& map) {
    if (Bus().currentEventsProcessing.empty()) {
        map.clear();
        return;
    }
    for (auto it = map.begin(); it != map.end();) {
        if (CurrentEventsProcessingContainsKey(it->first)) {
            ++it;
        } else {
            it = map.erase(it);
        }
    }
}

void Dispatcher::ProcessUnregisterQueue() {
    State& bus = Bus();
    for (const auto& [eventName, handlers] : bus.unRegisterQueue) {
        if (handlers.empty() || CurrentEventsProcessingContainsKey(eventName)) continue;
        for (const DispatchEventHandler& handler : handlers) UnMapEvent(bus.eventMap, eventName, handler);
    }
    UnMapAllEvents(bus.unRegisterQueue);
}

bool Dispatcher::CurrentEventsProcessingContainsKey(std::string_view eventName) {
    const auto& queue = Bus().currentEventsProcessing;
    return std::any_of(queue.begin(), queue.end(),
                       [eventName](const EventsProcessing& entry) { return entry.EventName == eventName; });
}

// --- Delivery -------------------------------------------------------------------------------------------------

void Dispatcher::Update() {
    State& bus = Bus();
    // A pass started from inside a handler would take away the entry being delivered; the running pass already
    // delivers everything queued, so a nested call does nothing.
    if (bus.isDispatching) return;
    while (!bus.currentEventsProcessing.empty()) {
        // The entry stays at the head of the queue while it is delivered (handlers only append), so the
        // reference stays valid and the entry still counts as waiting for the deferred-removal rule.
        EventsProcessing& entry = bus.currentEventsProcessing.front();
        bus.isDispatching = true;
        try {
            const auto it = bus.eventMap.find(entry.EventName);
            if (it == bus.eventMap.end()) {
                AppUtilities::Debugger::Warn("Dispatcher.Dispatch() eventName: " + entry.EventName + " key NOT found");
            } else {
                // The name cannot leave the map while its entry is queued, so the list outlives the loop; it may
                // grow (registrations take effect at once) and is read afresh by index before every call.
                const std::vector<DispatchEventHandler>& handlers = it->second;
                for (std::size_t i = 0; i < handlers.size(); ++i) {
                    const DispatchEventHandler handler = handlers[i];
                    handler(entry.EventData);
                }
            }
        } catch (const std::exception& error) {
            const std::string message = error.what();
            if (message.find(kMissingKeyMessage) == std::string::npos) {
                AppUtilities::Debugger::Warn("EventName: " + entry.EventName + " Message: " + message +
                                             "; StackTrace: ; EventName:" + entry.EventName);
            }
        } catch (...) {
            AppUtilities::Debugger::Warn("EventName: " + entry.EventName +
                                         " Message: unknown exception; StackTrace: ; EventName:" + entry.EventName);
        }
        const std::string eventName = std::move(entry.EventName);
        try {
            bus.currentEventsProcessing.pop_front();
            ProcessUnregisterQueue();
        } catch (const std::exception& error) {
            AppUtilities::Debugger::Warn("Removing Events Processing and Unregister queue: " + eventName +
                                         " Message: " + error.what() + "; StackTrace: ; EventName:" + eventName);
        }
        bus.isDispatching = false;
    }
}
