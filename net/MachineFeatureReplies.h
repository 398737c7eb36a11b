#pragma once
// The machines' feature answers by command: what the reply router runs for a feature command of a machine. The
// router owns the table and knows no machine; each machine adds its own commands from its own files when its
// group declares itself at start (before the first reply arrives). A command added again replaces its handler;
// a command nobody added is only logged by the router. Main thread only.
//
// The makers below build the handlers of the shapes that recur: a pick answered with text, and a decoded answer
// that becomes an event's payload. A handler that meets no "b", or bytes that do not decode, changes nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "net/ReplyPayload.h"
#include "platform/realtime/ParamObject.h"

class MachineFeatureReplies {
public:
    using Handler = std::function<void(const realtime::ParamObjectPtr&)>;

    static void Add(std::string command, Handler handler);
    // The handler of a command; null for one no machine added.
    static const Handler* Find(std::string_view command);

    // A jackpot pick answer: event with a new JackpotSelectEventData holding the passed-on text.
    static Handler JackpotSelect(std::string event);
    // A feature choice answered with text: event with a new FeatureSelectEventData holding the passed-on text.
    static Handler FeatureSelect(std::string event);

    // An answer of message type T: event with the payload build makes of the decoded reply.
    template <class T, class Build>
    static Handler Decoded(std::string event, Build build) {
        return [event = std::move(event), build](const realtime::ParamObjectPtr& params) {
            const auto reply = ReplyPayload::Message<T>(params);
            if (!reply) return;
            Dispatcher::Dispatch(event, build(reply));
        };
    }
    // An answer of message type T kept in a machine's record: stored in kept, then the open machine screen is told
    // (IMachineScreen::OnFeatureAnswer), then event, when given, is dispatched without a payload.
    template <class T>
    static Handler Kept(std::string command, std::shared_ptr<T>& kept, std::string event = {}) {
        return [command = std::move(command), &kept, event = std::move(event)](const realtime::ParamObjectPtr& params) {
            const auto reply = ReplyPayload::Message<T>(params);
            if (!reply) return;
            kept = reply;
            TellScreen(command);
            if (!event.empty()) Dispatcher::Dispatch(event);
        };
    }

    // A list field of a reply as an event payload's optional list.
    template <class T>
    static std::optional<std::vector<T>> ListOf(const std::vector<T>& values) {
        return values;
    }

private:
    static void TellScreen(const std::string& command);
};
