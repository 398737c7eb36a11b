#pragma once
// The engine's log channel: every line of the app that reaches the platform log passes here.
// Tests and the transcript install a listener to read what was logged; any number of message receivers may
// also hear every line (with its stack trace, empty here, and its kind), from whichever thread logged it.

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error };

class Debug {
public:
    using Listener = std::function<void(LogType, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Replaces the listener; an empty listener restores the default (standard error). The listener hears one
    // line at a time, from whichever thread logs, and none once it has been replaced.
    // The default writes nothing unless echoing is on, so tests and headless runs stay quiet.
    static void SetListener(Listener listener);
    static void SetEcho(bool echo);

    using MessageReceiver = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;
    // Adds a receiver and returns its id for RemoveMessageReceiver. A receiver must not log itself.
    static int AddMessageReceiver(MessageReceiver receiver);
    static void RemoveMessageReceiver(int id);
    static std::size_t messageReceiverCount();
};

}  // namespace engine
