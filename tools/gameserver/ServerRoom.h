#pragma once
// One room of the local server: its id, its name and the user ids of the sessions in it, in the order they
// joined. Owned by GameServer's table of rooms; used on the server's io thread only.

#include <string>
#include <vector>

namespace gameserver {

struct RoomState {
    int id = 0;
    std::string name;
    std::vector<int> users;
};

}  // namespace gameserver
