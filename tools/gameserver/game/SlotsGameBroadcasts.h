#pragma once
// Other players' big wins and jackpots, simulated by the local server so that the client's tickers and broadcast list
// have something to show: after every EverySpins-th spin of a player a "broadcast" of a win (type 0) on the machine the
// player is in, the first and then every JackpotEvery-th of them with a "jackpotBroadcast", and on each "heartbeat" a
// win on another machine (for the lobby's ticker). The winners, win amounts and machines come from fixed tables in
// turn. A jackpot goes round the tiers of the player's machine, grandest first, each under the type that machine's
// client words it by (slotdef::MachineTraits' tier words), and its amount is what a win of that tier could pay there: a
// machine with pools of its own pays its pool as it stands at one of the rooms' bet steps
// (SlotsGameMachines::BetSteps); any other one the general timed jackpot's tier (JackpotPools) that its word names,
// only while such a jackpot runs on the machine: its pool as it stands times one of the bet multipliers. A machine
// whose client words no tier, or without pools of its own and no timed jackpot running, gets no jackpot: nobody is
// shown winning what the machine cannot pay. The draws come from the player's own generator, which starts from
// JackpotSeed. So a session's broadcasts follow its commands and nothing else. EverySpins 0 (the default, so that a
// test hears only what it asks for) turns them off; the programs that show the game (lumora-server, the embedded server
// of `lumora play`) set DemoEverySpins. Runs on the server's io thread; set the rates before the server starts.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/JackpotPools.h"
#include "tools/gameserver/game/ZoneContext.h"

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
    // What a win on the player's own machine carries beside its cells, from the player's last spin there.
    using Dress = std::function<void(const std::string& playerId, int machineId, ProtoMessage::BroadcastMessage&)>;
    void SetDress(Dress dress) { dress_ = std::move(dress); }
    // The machine's own jackpot pools as a win of them pays now; none for a machine without pools of its own.
    using Pools = std::function<std::optional<ChipPools>(ZoneContext& zone, int machineId)>;
    void SetPools(Pools pools) { pools_ = std::move(pools); }
    // The pools of the timed jackpot running on the machine, at multiplier 1, grand first; empty when none runs.
    using General = std::function<std::vector<std::int64_t>(int machineId)>;
    void SetGeneral(General general) { general_ = std::move(general); }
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
        // The jackpots sent on the machine, which go round its tiers from the grandest.
        std::int32_t jackpots = 0;
        std::mt19937_64 jackpotDraws{JackpotSeed};
    };

    void SendWin(ZoneContext& zone, PlayerState& state, const Machine& machine, bool own);
    void SendJackpot(ZoneContext& zone, PlayerState& state);

    std::vector<Machine> machines_;
    Windows windows_;
    Dress dress_;
    Pools pools_;
    General general_;
    std::map<std::string, PlayerState> players_;
};

}  // namespace gameserver
