#pragma once
// A request a Client sends: login, logout, an extension command to the zone or a room, join or leave a room.

#include <string>

#include "platform/realtime/ParamObject.h"
#include "platform/realtime/Room.h"

namespace realtime {

class Request {
public:
    enum class Kind { Login, Logout, Extension, JoinRoom, LeaveRoom };

    static Request Login(std::string userName, std::string password, std::string zoneName, ParamObjectPtr params);
    static Request Logout();
    // With no room the command goes to the zone's handler.
    static Request Extension(std::string command, ParamObjectPtr params, RoomPtr room = nullptr);
    static Request JoinRoom(int roomId, std::string password = {}, int roomIdToLeave = -1, bool asSpectator = false);
    static Request LeaveRoom(RoomPtr room);

    Kind GetKind() const { return kind_; }
    // The command of an extension request, "login" and so on otherwise; never includes a password.
    std::string Describe() const;
    // The frame content. Holds the password of a login request: never log it.
    ParamObjectPtr ToMessage() const;

private:
    explicit Request(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::string text_;      // user name, or command
    std::string password_;  // login or room password
    std::string zone_;
    ParamObjectPtr params_;
    int roomId_ = -1;
    int roomToLeave_ = -1;
    bool spectator_ = false;
};

}  // namespace realtime
