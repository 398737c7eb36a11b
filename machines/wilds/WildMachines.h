#pragma once
// Adds the sticky and expanding wild machines (tall wild reels, sliding and per-bet sticky wilds, sticky re-spins,
// a wild collector with its free-spin ladder) to MachineRegistry, each with its code, its class and what its own
// files give its entry. Run once at start, before the first machine object is built and the first reply arrives;
// running it again changes nothing.

class WildMachines {
public:
    static void Declare();
};
