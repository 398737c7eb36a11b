#pragma once
// A user of the zone as the server describes it: numeric id, name (the player's account id), player id.

#include <memory>
#include <string>

namespace realtime {

class User {
public:
    User(int id, std::string name, int playerId, bool isItMe)
        : id_(id), name_(std::move(name)), playerId_(playerId), isItMe_(isItMe) {}

    int Id() const { return id_; }
    const std::string& Name() const { return name_; }
    int PlayerId() const { return playerId_; }
    bool IsItMe() const { return isItMe_; }

private:
    int id_;
    std::string name_;
    int playerId_;
    bool isItMe_;
};

using UserPtr = std::shared_ptr<User>;

}  // namespace realtime
