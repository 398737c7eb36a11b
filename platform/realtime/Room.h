#pragma once
// A room of the zone. The client keeps one object per room id for the life of its session, so the object
// handed out with an event is the same one later lookups return. Only the owning client changes it, on the
// main thread, while it pumps events.

#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/User.h"

namespace realtime {

class Client;

class Room {
public:
    Room(int id, std::string name) : id_(id), name_(std::move(name)) {}

    int Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::vector<UserPtr>& UserList() const { return users_; }
    bool IsJoined() const { return joined_; }
    UserPtr GetUserById(int userId) const;
    UserPtr GetUserByName(const std::string& name) const;

private:
    friend class Client;
    void AddUser(UserPtr user);
    void RemoveUser(int userId);

    int id_;
    std::string name_;
    std::vector<UserPtr> users_;
    bool joined_ = false;
};

using RoomPtr = std::shared_ptr<Room>;

}  // namespace realtime
