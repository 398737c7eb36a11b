#include "platform/engine/time/FrameServices.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int id;
    std::function<void()> step;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

int& NextId() {
    static int next = 1;
    return next;
}

}  // namespace

int FrameServices::Add(std::function<void()> step) {
    const int id = NextId()++;
    Entries().push_back({id, std::move(step)});
    return id;
}

void FrameServices::Remove(int id) {
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->id == id) {
            entries.erase(it);
            return;
        }
    }
}

void FrameServices::RunAll() {
    const std::vector<Entry> snapshot = Entries();
    for (const Entry& entry : snapshot) {
        const auto& live = Entries();
        bool stillThere = false;
        for (const Entry& e : live) stillThere = stillThere || e.id == entry.id;
        if (stillThere && entry.step) entry.step();
    }
}

}  // namespace engine
