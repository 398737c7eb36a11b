#pragma once
// The server's refusals as the client hears them (NetEvents::Svr_CommandRefused: a CommonEventData whose Name is
// the command and whose first argument is the server's text), and the one refusal that is no fault of the request:
// a change the server could not keep because its store takes no change just now (a full disk, a store file another
// process holds). The server names that change "not stored" ("spin not stored") or says it "could not be stored";
// nothing of it was kept, and the connection is fine.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/bus/CommonEventData.h"

namespace StoreRefusal {

// The server's text when `data` is a refusal of `command`; none otherwise.
inline std::optional<std::string> TextOf(const std::shared_ptr<IEventData>& data, std::string_view command) {
    const auto refused = std::dynamic_pointer_cast<CommonEventData>(data);
    if (!refused || refused->Name.value_or(std::string()) != command) return std::nullopt;
    return refused->Args && !refused->Args->empty() ? refused->Args->front() : std::string();
}

// The server's text says its store kept nothing.
inline bool Names(std::string_view serverText);

// The command the server refused because its store kept nothing; none for another refusal.
inline std::optional<std::string> CommandOf(const std::shared_ptr<IEventData>& data) {
    const auto refused = std::dynamic_pointer_cast<CommonEventData>(data);
    if (!refused || !refused->Name || !refused->Args || refused->Args->empty() || !Names(refused->Args->front()))
        return std::nullopt;
    return refused->Name;
}

inline bool Names(std::string_view serverText) {
    return serverText.find("not stored") != std::string_view::npos ||
           serverText.find("could not be stored") != std::string_view::npos;
}

// `data` is a refusal of `command` because the server's store kept nothing.
inline bool Of(const std::shared_ptr<IEventData>& data, std::string_view command) {
    const auto text = TextOf(data, command);
    return text && Names(*text);
}

}  // namespace StoreRefusal
