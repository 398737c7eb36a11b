#pragma once
// One event raised by a Client: its type (a name of EventType) and its parameters by name.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/realtime/ParamObject.h"
#include "platform/realtime/Room.h"
#include "platform/realtime/User.h"

namespace realtime {

class Event {
public:
    using Value = std::variant<bool, int, std::string, UserPtr, RoomPtr, ParamObjectPtr>;

    explicit Event(std::string type) : type_(std::move(type)) {}

    const std::string& Type() const { return type_; }
    const std::map<std::string, Value, std::less<>>& Params() const { return params_; }

    void Set(std::string_view key, Value value) { params_.insert_or_assign(std::string(key), std::move(value)); }
    bool Has(std::string_view key) const { return params_.find(key) != params_.end(); }

    // Typed reads; a missing key or another type gives the empty value.
    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key) const;
    UserPtr GetUser(std::string_view key) const;
    RoomPtr GetRoom(std::string_view key) const;
    ParamObjectPtr GetParamObject(std::string_view key) const;

    // A parameter as text for log lines (users and rooms by name, objects by ToText).
    std::string ValueText(std::string_view key) const;

private:
    std::string type_;
    std::map<std::string, Value, std::less<>> params_;
};

}  // namespace realtime
