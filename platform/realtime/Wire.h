#pragma once
// Names shared by both ends of the game-server connection. Every frame holds one parameter object whose key
// "a" names the action; the other keys depend on the action.
//
// Connection order: the server greets with "hello"; the client asks for "crypto", the server answers
// "cryptoOk" and both sides run TLS on the same socket; only then may the client send "login" (or "resume"
// after a dropped connection). Everything after the greeting and the crypto exchange travels inside TLS.

#include <cstddef>
#include <string_view>

namespace realtime {

class Wire {
public:
    static constexpr int Version = 1;

    // The longest text value either end accepts anywhere in a message, and in the login request's fields.
    // Names, zones, device ids, resume tokens and error texts are far shorter; a social network's access token,
    // the longest text sent, stays well under it. Longer text only serves to blow up logs and stored accounts.
    static constexpr std::size_t MaxTextLength = 2048;

    // Actions.
    static constexpr std::string_view Hello = "hello";
    static constexpr std::string_view Crypto = "crypto";
    static constexpr std::string_view CryptoOk = "cryptoOk";
    static constexpr std::string_view Login = "login";
    static constexpr std::string_view LoginOk = "loginOk";
    static constexpr std::string_view LoginError = "loginError";
    static constexpr std::string_view Resume = "resume";
    static constexpr std::string_view ResumeOk = "resumeOk";
    static constexpr std::string_view ResumeError = "resumeError";
    static constexpr std::string_view Logout = "logout";
    static constexpr std::string_view Extension = "ext";
    static constexpr std::string_view JoinRoom = "joinRoom";
    static constexpr std::string_view RoomJoinError = "roomJoinError";
    static constexpr std::string_view LeaveRoom = "leaveRoom";
    static constexpr std::string_view UserEnter = "userEnter";
    static constexpr std::string_view UserExit = "userExit";

    // Keys.
    static constexpr std::string_view Action = "a";
    static constexpr std::string_view ProtocolVersion = "v";
    static constexpr std::string_view UserName = "un";
    static constexpr std::string_view Password = "pw";
    static constexpr std::string_view Zone = "zn";
    static constexpr std::string_view Params = "p";
    static constexpr std::string_view Command = "c";
    static constexpr std::string_view RoomId = "r";
    static constexpr std::string_view RoomToLeave = "lv";
    static constexpr std::string_view Spectator = "sp";
    static constexpr std::string_view Room = "rm";
    static constexpr std::string_view RoomList = "rl";
    static constexpr std::string_view User = "u";
    static constexpr std::string_view UserList = "ul";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view Name = "nm";
    static constexpr std::string_view PlayerId = "pid";
    static constexpr std::string_view ResumeToken = "tk";
    static constexpr std::string_view Data = "d";
    static constexpr std::string_view ErrorMessage = "em";
    static constexpr std::string_view ErrorCode = "ec";
};

}  // namespace realtime
