/*
 * Reads an event's parameters back out of its map of variants. The typed getters share one lookup
 * that answers null both for a missing key and for a value of another type, and each turns that
 * null into its own empty value. ValueText instead visits whichever alternative is stored.
 */
#include "platform/realtime/Event.h"

namespace realtime {

namespace {

// The result points into the map's own value, so the getters copy from it at once instead of
// handing it out.
template <typename T>
const T* Get(const std::map<std::string, Event::Value, std::less<>>& params, std::string_view key) {
    auto it = params.find(key);
    return it == params.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool Event::GetBool(std::string_view key) const {
    const auto* v = Get<bool>(params_, key);
    return v != nullptr && *v;
}

// Nothing is converted: a bool stored under the key gives the fallback, not 0 or 1.
int Event::GetInt(std::string_view key, int fallback) const {
    const auto* v = Get<int>(params_, key);
    return v != nullptr ? *v : fallback;
}

std::string Event::GetString(std::string_view key) const {
    const auto* v = Get<std::string>(params_, key);
    return v != nullptr ? *v : std::string();
}

UserPtr Event::GetUser(std::string_view key) const {
    const auto* v = Get<UserPtr>(params_, key);
    return v != nullptr ? *v : nullptr;
}

RoomPtr Event::GetRoom(std::string_view key) const {
    const auto* v = Get<RoomPtr>(params_, key);
    return v != nullptr ? *v : nullptr;
}

ParamObjectPtr Event::GetParamObject(std::string_view key) const {
    const auto* v = Get<ParamObjectPtr>(params_, key);
    return v != nullptr ? *v : nullptr;
}

std::string Event::ValueText(std::string_view key) const {
    auto it = params_.find(key);
    if (it == params_.end()) return {};
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, int>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, ParamObjectPtr>) {
                return v ? v->ToText() : std::string();
            } else {
                // Users and rooms share this branch; another alternative added to Value lands here
                // too and must offer Name() or get a branch of its own.
                return v ? v->Name() : std::string();
            }
        },
        it->second);
}

}  // namespace realtime
