#pragma once
// Free spins won together with re-spins (by the spin that opens the re-spins, in the base game or in free spins, or
// by one inside them): the re-spins play first, so the award is kept apart from the spin record while they run
// (each re-spin's start clears the record's award) and starts at their end.
// `kept` is the machine's own count of the spins kept. Main thread only.

#include <cstdint>

class SlotMachineController;

namespace FreeSpinsWonWithReSpins {

// After the reply's features are on the spin record: its free spins join `kept`, and the spin shows no trigger of
// its own. Returns the spins taken.
std::int32_t Keep(SlotMachineController& machine, std::int32_t& kept);

// The re-spins are over: the spins kept (`kept` emptied) start now (the machine's HandFreeSpinsOver, a "Spin" held
// until their start pop-up has closed), unless the spin marks an award due already (a machine that hands it over
// itself); true when they start.
bool Start(SlotMachineController& machine, std::int32_t& kept);

}  // namespace FreeSpinsWonWithReSpins
