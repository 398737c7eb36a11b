#pragma once
// Test support: the bus events a test watches, in order of delivery, each with its payload and the real time
// (unscaled seconds) at which it was delivered. Watch registers one handler per name on the live bus, and the
// watcher takes them off when it goes: the bus keeps the handlers of a name with an entry still queued through
// Dispatcher::UnregisterAll, and a fixture's teardown can queue one (an effect cleaned away as the scene goes), which
// the next test's first frame would deliver to a watcher no longer there.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/time/Time.h"

class BusEvents {
public:
    struct Event {
        std::string name;
        std::shared_ptr<IEventData> data;
        float time = 0.0f;
    };

    BusEvents() = default;
    BusEvents(const BusEvents&) = delete;
    BusEvents& operator=(const BusEvents&) = delete;
    ~BusEvents() {
        for (const auto& [name, handler] : watched_)
            if (Dispatcher::IsEventRegistered(name)) Dispatcher::Unregister(name, handler);
    }

    void Watch(const std::string& name) {
        Dispatcher::DispatchEventHandler handler(this, name, [this, name](auto data) {
            events.push_back({name, data, engine::Time::unscaledTime()});
            return std::shared_ptr<IEventData>();
        });
        Dispatcher::Register(name, handler);
        watched_.emplace_back(name, std::move(handler));
    }
    void Watch(const std::vector<std::string>& names) {
        for (const std::string& name : names) Watch(name);
    }

    int Count(const std::string& name) const {
        int count = 0;
        for (const Event& event : events) count += event.name == name ? 1 : 0;
        return count;
    }
    // The payload of the last delivery of `name` as T, or null.
    template <class T>
    std::shared_ptr<T> Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return std::dynamic_pointer_cast<T>(it->data);
        return nullptr;
    }
    // When `name` was first delivered, or -1 when it was not.
    float First(const std::string& name) const {
        for (const Event& event : events)
            if (event.name == name) return event.time;
        return -1.0f;
    }
    std::vector<float> TimesOf(const std::string& name) const {
        std::vector<float> times;
        for (const Event& event : events)
            if (event.name == name) times.push_back(event.time);
        return times;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& event : events) names.push_back(event.name);
        return names;
    }
    void Clear() { events.clear(); }

    std::vector<Event> events;

private:
    std::vector<std::pair<std::string, Dispatcher::DispatchEventHandler>> watched_;
};
