/*
 * Keeps a room's users in one vector, which lookups scan from the front, giving null when nobody
 * matches.
 */
#include "platform/realtime/Room.h"

#include <algorithm>

namespace realtime {

UserPtr Room::GetUserById(int userId) const {
    for (const auto& user : users_) {
        if (user->Id() == userId) return user;
    }
    return nullptr;
}

UserPtr Room::GetUserByName(const std::string& name) const {
    for (const auto& user : users_) {
        if (user->Name() == name) return user;
    }
    return nullptr;
}

void Room::AddUser(UserPtr user) {
    // Dropping the old entry first keeps one entry per id; a user added again moves to the end.
    RemoveUser(user->Id());
    users_.push_back(std::move(user));
}

void Room::RemoveUser(int userId) {
    users_.erase(std::remove_if(users_.begin(), users_.end(), [&](const UserPtr& u) { return u->Id() == userId; }),
                 users_.end());
}

}  // namespace realtime
