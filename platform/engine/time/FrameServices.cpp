#include "platform/engine/time/FrameServices.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int id;
    std::function<void()> step;
    bool removed = false;  // removed while the steps ran: dropped once they are done
};

// Each entry on its own, so that a step added while the steps run moves none that is running.
struct Entries {
    std::vector<std::unique_ptr<Entry>> list;
    int running = 0;
    bool anyRemoved = false;
    int nextId = 1;
};

// Constant-initialized: read every frame without a first-use check, and there before any other static.
constinit Entries registered;

Entries& Steps() { return registered; }

}  // namespace

int FrameServices::Add(std::function<void()> step) {
    const int id = Steps().nextId++;
    Steps().list.push_back(std::make_unique<Entry>(Entry{id, std::move(step)}));
    return id;
}

void FrameServices::Remove(int id) {
    Entries& entries = Steps();
    for (auto it = entries.list.begin(); it != entries.list.end(); ++it) {
        if ((*it)->id != id || (*it)->removed) continue;
        if (entries.running > 0) {
            (*it)->removed = true;  // it may be the step running now
            entries.anyRemoved = true;
        } else {
            entries.list.erase(it);
        }
        return;
    }
}

void FrameServices::RunAll() {
    // The steps there when the run began, less those removed meanwhile; steps added meanwhile wait for the next.
    Entries& entries = Steps();
    entries.running += 1;
    const std::size_t count = entries.list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries.list[i];
        if (!entry.removed && entry.step) entry.step();
    }
    entries.running -= 1;
    if (entries.running == 0 && entries.anyRemoved) {
        entries.anyRemoved = false;
        std::erase_if(entries.list, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }
}

}  // namespace engine
