#pragma once
// Where a server started for tests takes the forced outcome of a spin whose request names none (a test that plays
// a feature path on purpose through a client that sends plain spins): asked before each such spin with the series
// the spin starts from; and the answers of the draws the server makes outside a spin's own: those that start a
// series' free-spin type as the spin opens it, and those of a feature command the player answers (a pick, a box).
// Handed to SlotsGameMachines::ForceOutcomes; runs on the server's io thread. Answers that do not fit their draws
// (slotmaths::SpinRandom::Answer) refuse the spin or the command, and leave the draws where they were.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace gameserver {

class ForcedOutcomes {
public:
    virtual ~ForcedOutcomes() = default;
    // The forced outcome of the spin (RoundServing: a stop per reel or DrawnStop on every reel, then the answers of
    // its draws) on the machine from `before` at `bet`; empty to draw it.
    virtual std::vector<std::int32_t> Next(int machineId, const slotmaths::SlotMachine& machine,
                                           const slotmaths::SeriesState& before, std::int64_t bet) = 0;
    // The answers of the draws that start the free-spin type of the series in `before` (MachineRules::
    // StartFreeSpins), asked before Next; empty to draw them.
    virtual std::vector<std::int32_t> SeriesStart(int machineId, const slotmaths::SlotMachine& machine,
                                                  const slotmaths::SeriesState& before) {
        return {};
    }
    // The answers of the draws of feature command `command` (its request's bytes `request`) on the series in
    // `before`, drawn on the spins' source (MachineRules::FeatureCall::Random); empty to draw them.
    virtual std::vector<std::int32_t> Feature(int machineId, const slotmaths::SlotMachine& machine,
                                              const std::string& command, const std::vector<std::uint8_t>& request,
                                              const slotmaths::SeriesState& before) {
        return {};
    }
};

}  // namespace gameserver
