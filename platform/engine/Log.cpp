/*
 * Sends each message to the installed listener if there is one, otherwise to stderr when echo is
 * on, otherwise nowhere. The listener and the echo flag are shared by all threads behind one
 * mutex, held just long enough to copy or replace them.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

Debug::Listener& CurrentListener() {
    static Debug::Listener listener;
    return listener;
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
    Listener listener;
    bool echo = false;
    {
        // The lock is released before the listener runs, so a listener may itself log or call
        // SetListener without deadlock. A listener replaced in the meantime can still receive this
        // message.
        std::lock_guard lock(Mutex());
        listener = CurrentListener();
        echo = Echo();
    }
    if (listener) {
        listener(type, message);
        return;
    }
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(message.size()), message.data());
}

void Debug::SetListener(Listener listener) {
    std::lock_guard lock(Mutex());
    CurrentListener() = std::move(listener);
}

void Debug::SetEcho(bool echo) {
    std::lock_guard lock(Mutex());
    Echo() = echo;
}

}  // namespace engine
