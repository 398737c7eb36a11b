#include "platform/engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

// Held while the listener runs and while it is replaced: a listener hears one line at a time, from whichever
// thread logs, and none after SetListener has put another in its place. Recursive, so that a listener may log.
std::recursive_mutex& ListenerMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Debug::Listener& CurrentListener() {
    static Debug::Listener listener;
    return listener;
}

struct Receivers {
    int nextId = 1;
    std::vector<std::pair<int, Debug::MessageReceiver>> list;
};

Receivers& MessageReceivers() {
    static Receivers receivers;
    return receivers;
}

bool& Echo() {
    static bool echo = false;
    return echo;
}

const char* Label(LogType type) {
    switch (type) {
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Log: break;
    }
    return "log";
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
    bool echo = false;
    std::vector<std::pair<int, MessageReceiver>> receivers;
    {
        std::lock_guard lock(Mutex());
        echo = Echo();
        receivers = MessageReceivers().list;
    }
    for (const auto& entry : receivers) entry.second(message, std::string_view(), type);
    {
        std::lock_guard hearing(ListenerMutex());
        if (const Listener& listener = CurrentListener()) {
            listener(type, message);
            return;
        }
    }
    if (!echo) return;
    // What the process wrote to its standard output before goes first, where the two streams share a file.
    std::fflush(stdout);
    std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(message.size()), message.data());
}

void Debug::SetListener(Listener listener) {
    std::lock_guard hearing(ListenerMutex());
    CurrentListener() = std::move(listener);
}

int Debug::AddMessageReceiver(MessageReceiver receiver) {
    std::lock_guard lock(Mutex());
    const int id = MessageReceivers().nextId++;
    MessageReceivers().list.emplace_back(id, std::move(receiver));
    return id;
}

void Debug::RemoveMessageReceiver(int id) {
    std::lock_guard lock(Mutex());
    auto& list = MessageReceivers().list;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

std::size_t Debug::messageReceiverCount() {
    std::lock_guard lock(Mutex());
    return MessageReceivers().list.size();
}

void Debug::SetEcho(bool echo) {
    std::lock_guard lock(Mutex());
    Echo() = echo;
}

}  // namespace engine
