#pragma once
// The app's one logging entry point. A line is produced only while the facade is active: debug logging on, or the
// user-log upload on. An active line goes to the user-log sink (IUserLogCollector::Action_UserLog) and, with debug
// logging on, also to the engine's log at the matching severity. When inactive, a call costs the two switch tests and
// nothing is formatted, dumped or serialised: pass format strings and arguments rather than pre-built text.
//
// Lines:
//   Log, Error:  "#### " + message
//   Warn:        "#### " + local time ("M/d/yyyy h:mm:ss tt") + "   " + user id + "  " + message
// The message is formatted (StringFormat, "{0}", "{1}", ...) with its arguments: a single argument only when it is
// not null, two or more always, an argument list only when it is not empty. A format string that does not match
// its arguments throws std::invalid_argument to the caller.
//
// What the facade reads and where its lines go are services the owners of those values install (all read on every
// call; without an owner the interface's default answers):
//   ILogContext        whether debug logging and the user-log upload are on, the user id of warning lines, the
//                      XML text of an object for WarnSerializer and the local time of warning lines (the models'
//                      context, installed by the application root)
//   IUserLogCollector  the user-log sink (Action_UserLog), installed by the user-log collector

#include "app/text/StringFormat.h"
#include "platform/engine/objects/Component.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AppUtilities {

// An object the log can show: its properties and its public fields as name and value texts, each list in
// declaration order. Records passed to LogObject, WarnObject and WarnSerializer implement it.
class ILogObject {
public:
    struct Member {
        std::string Name;
        std::string Value;
    };

    virtual ~ILogObject() = default;
    virtual std::vector<Member> LogProperties() const { return {}; }
    virtual std::vector<Member> LogFields() const = 0;
};

template <class... A>
concept LogArguments = (std::constructible_from<StringFormat::Arg, const A&> && ...);

// All members are static; as a scene component it has no behaviour of its own.
class Debugger : public engine::Component {
public:
    using Arg = StringFormat::Arg;
    using Args = std::vector<Arg>;

    // Debug logging on, or the user-log upload on.
    static bool IsActive();
    // The debug-logging switch alone (ILogContext::IsDebugLog).
    static bool IsDebugLog();

    template <class... A>
    requires LogArguments<A...>
    static void Log(std::string_view message, const A&... args) {
        if (!IsActive()) return;
        LogProcess("#### " + Compose(message, args...));
    }
    static void Log(std::string_view message, const Args& args);

    template <class... A>
    requires LogArguments<A...>
    static void Warn(std::string_view message, const A&... args) {
        if (!IsActive()) return;
        WarnProcess(WarnLine(Compose(message, args...)));
    }
    static void Warn(std::string_view message, const Args& args);

    template <class... A>
    requires LogArguments<A...>
    static void Error(std::string_view message, const A&... args) {
        if (!IsActive()) return;
        ErrorProcess("#### " + Compose(message, args...));
    }
    static void Error(std::string_view message, const Args& args);

    // A reel window as a warning: a rule of 34 "-", one line per complete run of reelLength values ("- v -" per
    // value), the closing rule. Values after the last complete run are not shown.
    static void WarnElement(const std::vector<std::int32_t>& element, std::int32_t reelLength);

    // Warn of message with the object's XML text as "{0}" (null for a null object) and arg as "{1}" when given.
    static void WarnSerializer(const ILogObject* serializerObject, std::string_view message, const Arg& arg = Arg());
    // The same with the list's values as "{1}" onwards.
    static void WarnSerializer(const ILogObject* serializerObject, std::string_view message, const Args& args);

    // Log of message with the object's dump as "{0}" and arg as "{1}" when given.
    static void LogObject(const ILogObject* obj, std::string_view message, const Arg& arg = Arg());
    // Warn of message with the object's dump as "{0}" followed by the list's values.
    static void WarnObject(const ILogObject* obj, std::string_view message, const Args& args = Args());

    // "(null)" for a null object, otherwise " PropertyDescriptor : name = value; " per property followed by
    // " FieldType : name = value; " per public field.
    static std::string ObjectDump(const ILogObject* obj);
    // The en-US general date and time: "M/d/yyyy h:mm:ss tt".
    static std::string FormatLocalTime(const std::tm& time);

private:
    static std::string Compose(std::string_view message) { return std::string(message); }
    static std::string Compose(std::string_view message, const Arg& arg) {
        return arg.IsNull() ? std::string(message) : StringFormat::Format(message, Args{arg});
    }
    template <class... A>
    requires(sizeof...(A) >= 2) static std::string Compose(std::string_view message, const A&... args) {
        return StringFormat::Format(message, Args{Arg(args)...});
    }
    static std::string ComposeList(std::string_view message, const Args& args);
    static std::string WarnLine(const std::string& message);

    static void LogProcess(const std::string& line);
    static void WarnProcess(const std::string& line);
    static void ErrorProcess(const std::string& line);
};

}  // namespace AppUtilities
