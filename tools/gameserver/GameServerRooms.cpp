/*
 * Keeps room membership, which is held twice, in the room's user list and in the session's room
 * set; joining and leaving change both and tell the others in the room. A client's request is
 * checked first, then leaves the room it names, if any, and joins the new one. Nothing here takes
 * a lock, though login reads the same rooms under `state`.
 */
#include "tools/gameserver/GameServerImpl.h"

#include <algorithm>

#include "platform/realtime/Wire.h"

namespace gameserver {

using realtime::ParamObject;
using realtime::ParamObjectPtr;
using realtime::Wire;

void GameServer::Impl::JoinRoom(const std::shared_ptr<Session>& session, int roomId) {
    // Throws for an unknown id, so the room must exist by now.
    auto& room = rooms.at(roomId);
    // Added before the list is built, so the joiner's own list includes it; a second join would
    // add it twice.
    room.users.push_back(session->userId);
    session->rooms.insert(roomId);
    auto joined = Action(Wire::JoinRoom);
    auto r = ParamObject::Create();
    r->PutInt(Wire::Id, room.id);
    r->PutUtfString(Wire::Name, room.name);
    std::vector<ParamObjectPtr> users;
    for (int userId : room.users) {
        if (auto it = sessions.find(userId); it != sessions.end()) users.push_back(UserObject(*it->second));
    }
    r->PutParamObjectArray(Wire::UserList, std::move(users));
    joined->PutParamObject(Wire::Room, r);
    SendTo(session, *joined);
    auto enter = Action(Wire::UserEnter);
    enter->PutInt(Wire::RoomId, room.id);
    enter->PutParamObject(Wire::User, UserObject(*session));
    for (int userId : room.users) {
        if (userId == session->userId) continue;
        if (auto it = sessions.find(userId); it != sessions.end()) SendTo(it->second, *enter);
    }
}

void GameServer::Impl::LeaveRoom(const std::shared_ptr<Session>& session, int roomId, bool tellSelf) {
    auto it = rooms.find(roomId);
    // Done before the look-up is tested, so the session forgets even a room that is gone.
    session->rooms.erase(roomId);
    if (it == rooms.end()) return;
    auto& users = it->second.users;
    users.erase(std::remove(users.begin(), users.end(), session->userId), users.end());
    auto exit = Action(Wire::UserExit);
    exit->PutInt(Wire::RoomId, roomId);
    exit->PutParamObject(Wire::User, UserObject(*session));
    // The loop below no longer reaches this session, already out of `users`.
    if (tellSelf) SendTo(session, *exit);
    for (int userId : users) {
        if (auto s = sessions.find(userId); s != sessions.end()) SendTo(s->second, *exit);
    }
}

int GameServer::Impl::RoomNamed(const std::string& name) {
    for (const auto& [id, room] : rooms) {
        if (room.name == name) return id;
    }
    const int id = nextRoomId++;
    rooms[id] = RoomState{id, name, {}};
    return id;
}

void GameServer::Impl::JoinRoomRequest(const std::shared_ptr<Session>& session, const ParamObject& message) {
    const int roomId = message.GetInt(Wire::RoomId).value_or(-1);
    if (rooms.count(roomId) == 0) {
        SendTo(session, *Failure(Wire::RoomJoinError, 1, "room " + std::to_string(roomId) + " does not exist"));
        return;
    }
    if (session->rooms.count(roomId) != 0) {
        SendTo(session, *Failure(Wire::RoomJoinError, 2, "room already joined"));
        return;
    }
    const int leave = message.GetInt(Wire::RoomToLeave).value_or(-1);
    // Comes after both refusals, so a failed join costs no room. With rooms {3}, joining 5 and
    // leaving 3 sends the exit first and ends with {5}.
    if (leave >= 0 && session->rooms.count(leave) != 0) LeaveRoom(session, leave, true);
    JoinRoom(session, roomId);
}

}  // namespace gameserver
