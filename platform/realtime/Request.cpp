/*
 * Builds requests through static factories and turns them into the parameter object a frame
 * carries. Each factory sets a kind and the fields that kind uses, leaving the rest at their
 * defaults; ToMessage and Describe then switch on the kind to pick which fields to read. The text
 * and password fields serve several kinds, so their meaning depends on it.
 */
#include "platform/realtime/Request.h"

#include "platform/realtime/Wire.h"

namespace realtime {

Request Request::Login(std::string userName, std::string password, std::string zoneName, ParamObjectPtr params) {
    Request r(Kind::Login);
    r.text_ = std::move(userName);
    r.password_ = std::move(password);
    r.zone_ = std::move(zoneName);
    // A null params becomes an empty object, so ToMessage has an object to put under its key.
    // Otherwise the request shares the caller's object, not a copy.
    r.params_ = params ? std::move(params) : ParamObject::Create();
    return r;
}

Request Request::Logout() { return Request(Kind::Logout); }

Request Request::Extension(std::string command, ParamObjectPtr params, RoomPtr room) {
    Request r(Kind::Extension);
    r.text_ = std::move(command);
    r.params_ = params ? std::move(params) : ParamObject::Create();
    // -1 stands for no room; ToMessage then leaves the room key out.
    r.roomId_ = room ? room->Id() : -1;
    return r;
}

Request Request::JoinRoom(int roomId, std::string password, int roomIdToLeave, bool asSpectator) {
    Request r(Kind::JoinRoom);
    r.roomId_ = roomId;
    r.password_ = std::move(password);
    r.roomToLeave_ = roomIdToLeave;
    r.spectator_ = asSpectator;
    return r;
}

Request Request::LeaveRoom(RoomPtr room) {
    Request r(Kind::LeaveRoom);
    r.roomId_ = room ? room->Id() : -1;
    return r;
}

std::string Request::Describe() const {
    switch (kind_) {
    case Kind::Login: return "login";
    case Kind::Logout: return "logout";
    case Kind::Extension: return text_;
    case Kind::JoinRoom: return "joinRoom " + std::to_string(roomId_);
    case Kind::LeaveRoom: return "leaveRoom " + std::to_string(roomId_);
    }
    // Reached only if kind_ holds a value outside the enumerators.
    return {};
}

ParamObjectPtr Request::ToMessage() const {
    auto m = ParamObject::Create();
    switch (kind_) {
    case Kind::Login:
        m->PutUtfString(Wire::Action, std::string(Wire::Login));
        m->PutUtfString(Wire::UserName, text_);
        m->PutUtfString(Wire::Password, password_);
        m->PutUtfString(Wire::Zone, zone_);
        m->PutParamObject(Wire::Params, params_);
        break;
    case Kind::Logout: m->PutUtfString(Wire::Action, std::string(Wire::Logout)); break;
    case Kind::Extension:
        m->PutUtfString(Wire::Action, std::string(Wire::Extension));
        m->PutUtfString(Wire::Command, text_);
        m->PutParamObject(Wire::Params, params_);
        // Room id 0 is sent and -1 is not: the absent key marks a command for the zone.
        if (roomId_ >= 0) m->PutInt(Wire::RoomId, roomId_);
        break;
    case Kind::JoinRoom:
        m->PutUtfString(Wire::Action, std::string(Wire::JoinRoom));
        m->PutInt(Wire::RoomId, roomId_);
        m->PutUtfString(Wire::Password, password_);
        // Sent even at its default of -1, just as an empty password is.
        m->PutInt(Wire::RoomToLeave, roomToLeave_);
        m->PutBool(Wire::Spectator, spectator_);
        break;
    case Kind::LeaveRoom:
        m->PutUtfString(Wire::Action, std::string(Wire::LeaveRoom));
        m->PutInt(Wire::RoomId, roomId_);
        break;
    }
    return m;
}

}  // namespace realtime
