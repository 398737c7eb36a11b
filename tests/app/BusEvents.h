#pragma once
// Test support: the bus events a test watches, in order of delivery, each with its payload and the real time
// (unscaled seconds) at which it was delivered. Watch registers one handler per name on the live bus; the
// fixture unregisters them (Dispatcher::UnregisterAll) when it ends.

#include <memory>
#include <string>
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

    void Watch(const std::string& name) {
        Dispatcher::Register(name, Dispatcher::DispatchEventHandler(this, name, [this, name](auto data) {
                                 events.push_back({name, data, engine::Time::unscaledTime()});
                                 return std::shared_ptr<IEventData>();
                             }));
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
};
