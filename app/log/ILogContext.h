#pragma once
// What the logging facade reads on every call from the models that own the values: whether debug logging and the
// user-log upload are on, the player's user id for warning lines, the XML text of a record for WarnSerializer and
// the local time of warning lines. The application root installs the models' context (ModelLogContext,
// ServiceSlot<ILogContext>) when it wakes and uninstalls it when it is destroyed. Main thread only.
//
// Without one:
//   IsDebugLog     the game-server client's debug-logging flag (IClientState::IsDebugLog; off without a client)
//   IsUpload       off
//   UserId         "0" (no record yet)
//   Serialize      none
//   LocalTime      the system clock

#include <ctime>
#include <optional>
#include <string>

namespace AppUtilities {
class ILogObject;
}

class ILogContext {
public:
    virtual ~ILogContext() = default;

    virtual bool IsDebugLog() const;
    virtual bool IsUpload() const { return false; }
    virtual std::string UserId() const { return "0"; }
    virtual std::optional<std::string> Serialize(const AppUtilities::ILogObject& /*object*/) const {
        return std::nullopt;
    }
    virtual std::tm LocalTime() const;
};
