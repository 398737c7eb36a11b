#pragma once
// Other players' big wins and jackpots, simulated by the local server so that the client's tickers and broadcast
// list have something to show: after every EverySpins-th spin of a player a "broadcast" of a win (type 0) on the
// machine the player is in, the first and then every JackpotEvery-th of them with a "jackpotBroadcast", and
// on each "heartbeat" a win on another machine (for the lobby's ticker). The winners, win amounts and machines
// come from fixed tables in turn. A jackpot's tier goes round the four tiers and its amount is what a win of
// that tier could pay: a pool between the tier's base and its cap (JackpotPools) times one of the bet
// multipliers, both drawn from the player's own generator, which starts from JackpotSeed. So a session's
// broadcasts follow its commands and nothing else. EverySpins 0 (the default, so that a test hears only what it
// asks for) turns them off; the programs that show the game (lumora-server, the embedded server of `lumora
// play`) set DemoEverySpins. Runs on the server's io thread; set the rates before the server starts.

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class SlotsGameBroadcasts {
public:
    struct Machine {
        int Id;
        std::string Name;
    };

    static constexpr std::int32_t DemoEverySpins = 4;
    // The first state of each player's jackpot draws.
    static constexpr std::uint64_t JackpotSeed = 20261228;

    std::int32_t EverySpins = 0;
    std::int32_t JackpotEvery = 3;

    // The cells of a win on `machineId` for the player: the player's last spin there when `own`, else a strip window
    // drawn by `draw`; empty for none.
    using Windows = std::function<std::vector<std::int32_t>(const std::string& playerId, int machineId, bool own,
                                                            std::uint64_t draw)>;
    void SetWindows(Windows windows) { windows_ = std::move(windows); }
    // What a win on the player's own machine carries besides its cells (the fields of its still picture).
    using Pictures = std::function<void(const std::string& playerId, int machineId, ProtoMessage::BroadcastMessage&)>;
    void SetPictures(Pictures pictures) { pictures_ = std::move(pictures); }
    // The machines a heartbeat's broadcast names, in turn.
    void SetMachines(std::vector<Machine> machines) { machines_ = std::move(machines); }
    // The player is in this machine's room now.
    void EnterMachine(ZoneContext& zone, int machineId, const std::string& name);
    // After the answer of a spin of the player.
    void AfterSpin(ZoneContext& zone);
    void OnHeartbeat(ZoneContext& zone);

private:
    struct PlayerState {
        Machine machine{0, {}};
        std::int32_t spins = 0;
        std::int32_t sent = 0;
        // Of them, the wins on the player's machine.
        std::int32_t machineSent = 0;
        std::mt19937_64 jackpotDraws{JackpotSeed};
    };

    void SendWin(ZoneContext& zone, PlayerState& state, const Machine& machine, bool own);
    void SendJackpot(ZoneContext& zone, PlayerState& state);

    std::vector<Machine> machines_;
    Windows windows_;
    Pictures pictures_;
    std::map<std::string, PlayerState> players_;
};

}  // namespace gameserver
