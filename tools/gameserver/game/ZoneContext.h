#pragma once
// What the game side of the local server may do for the player whose login or command it is handling.
// Valid only during the handler call; runs on the server's io thread.

#include <memory>
#include <string>

#include "platform/realtime/ParamObject.h"
#include "tools/gameserver/store/PlayerRecord.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"

namespace gameserver {

class ZoneContext {
public:
    virtual ~ZoneContext() = default;

    // The player's account as stored now.
    virtual PlayerRecord Player() const = 0;
    // The account's id (Player().Id), where a context knows it without reading the account.
    virtual std::string PlayerId() const { return Player().Id; }
    virtual PlayerStore& Players() = 0;
    // The social-network id that the session's login verified; empty for a guest login.
    virtual std::string SocialId() const { return {}; }
    // Where the rounds played are recorded; none where nothing is (a context without a server behind it).
    virtual RoundStore* Rounds() { return nullptr; }
    // Sends an extension message (an answer or a push) with this command text and parameter object.
    virtual void Send(const std::string& command, realtime::ParamObjectPtr params) = 0;
    // Puts the player in the room of that name (made when missing), leaving the other rooms first; the
    // client hears of the join before anything sent afterwards. Returns the room id.
    virtual int JoinRoom(const std::string& roomName) = 0;
};

}  // namespace gameserver
