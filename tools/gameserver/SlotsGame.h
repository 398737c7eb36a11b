#pragma once
// The built-in game side of the local server for the zone "tq-slots": the zone push after login
// ("joinZone" with the player's economy and the machine list), machine rooms ("joinRoom") and the
// heartbeat. Spins and machine features come with the slot maths.

#include <string>
#include <vector>

#include "tools/gameserver/GameHandler.h"

namespace gameserver {

class SlotsGame : public GameHandler {
public:
    struct Machine {
        int Id;
        std::string Name;
    };

    SlotsGame();
    explicit SlotsGame(std::vector<Machine> machines);

    void OnLogin(ZoneContext& zone, bool newPlayer) override;
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) override;

    const std::vector<Machine>& Machines() const { return machines_; }
    // The room a machine's players share.
    static std::string RoomName(int machineId);
    // Experience needed to leave a level.
    static std::int64_t NeedExp(std::int32_t level);

private:
    void JoinMachine(ZoneContext& zone, const realtime::ParamObject& params);

    std::vector<Machine> machines_;
};

}  // namespace gameserver
