#pragma once
// The machine side of the local server: a simple spin (its coins settled by "updatechips" before the answer),
// the general and per-machine jackpot pools, and a well-formed answer to every machine feature command (a jackpot
// pick also pays its prize by "updatechips"). The real slot maths comes with the machines' definitions. Runs on
// the server's io thread.

#include <cstdint>
#include <string>

#include "platform/realtime/ParamObject.h"
#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class SlotsGameMachines {
public:
    // Cells of the simple spin result, reel by reel, top to bottom (five reels of three rows).
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    // The coins a jackpot pick pays.
    static constexpr std::int64_t PickPrize = 100000;

    // False when the command is not one of these.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);

private:
    void Spin(ZoneContext& zone, const realtime::ParamObject& params);
    void GeneralJackpot(ZoneContext& zone, const realtime::ParamObject& params);
    bool Pool(ZoneContext& zone, const std::string& command);
    bool Feature(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);

    std::int64_t spins_ = 0;
};

}  // namespace gameserver
