#pragma once
// Where a server started for tests takes the forced outcome of a spin whose request names none (a test that plays
// a feature path on purpose through a client that sends plain spins): asked before each such spin with the series
// the spin starts from. Handed to SlotsGameMachines::ForceOutcomes; runs on the server's io thread.

#include <cstdint>
#include <vector>

#include "tools/gameserver/maths/SeriesState.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace gameserver {

class ForcedOutcomes {
public:
    virtual ~ForcedOutcomes() = default;
    // The forced outcome of the spin (RoundServing: a stop per reel or DrawnStop on every reel, then the answers of
    // its draws) on the machine from `before` at `bet`; empty to draw it.
    virtual std::vector<std::int32_t> Next(int machineId, const slotmaths::SlotMachine& machine,
                                           const slotmaths::SeriesState& before, std::int64_t bet) = 0;
};

}  // namespace gameserver
