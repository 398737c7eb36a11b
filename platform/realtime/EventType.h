#pragma once
// Names of the events a Client raises. Listeners are added per name.

#include <string_view>

namespace realtime {

class EventType {
public:
    // "success" (bool); on failure also "errorMessage".
    static constexpr std::string_view Connection = "connection";
    // "success" (bool); on failure also "errorMessage". A refused handshake closes the connection.
    static constexpr std::string_view CryptoInit = "cryptoInit";
    // A logged-in connection dropped and the client is trying to restore it (no parameters).
    static constexpr std::string_view ConnectionRetry = "connectionRetry";
    // The dropped connection was restored with the same session (no parameters).
    static constexpr std::string_view ConnectionResume = "connectionResume";
    // "reason": "manual" (Disconnect was called) or "unknown" (anything else).
    static constexpr std::string_view ConnectionLost = "connectionLost";
    // "user" (own user), "zone" (string), "data" (the server's extra login data, a ParamObject).
    static constexpr std::string_view Login = "login";
    // "errorMessage", "errorCode".
    static constexpr std::string_view LoginError = "loginError";
    // The server ended the session ("zone"). The connection stays open until the client disconnects.
    static constexpr std::string_view Logout = "logout";
    // "room".
    static constexpr std::string_view RoomJoin = "roomJoin";
    // "errorMessage", "errorCode".
    static constexpr std::string_view RoomJoinError = "roomJoinError";
    // "user", "room".
    static constexpr std::string_view UserEnterRoom = "userEnterRoom";
    // "user", "room". Raised for the own user too when a room is left.
    static constexpr std::string_view UserExitRoom = "userExitRoom";
    // "cmd" (string), "params" (ParamObject); "sourceRoom" (int) when the response comes from a room.
    static constexpr std::string_view ExtensionResponse = "extensionResponse";
    // Listed so that clients may subscribe; this server keeps no user or room variables.
    static constexpr std::string_view UserVariablesUpdate = "userVariablesUpdate";
    static constexpr std::string_view RoomVariablesUpdate = "roomVariablesUpdate";
};

}  // namespace realtime
