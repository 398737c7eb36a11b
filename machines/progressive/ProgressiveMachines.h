#pragma once
// Adds the progressive-jackpot line machines (pools above the reels scaled to the bet and counted toward the
// server's values, jackpots paid through a pop-up chain, features collected at the end of free spins) to
// MachineRegistry, each with its code, its class and what its own files give its entry. Run once at start, before
// the first machine object is built and the first reply arrives; running it again changes nothing.

class ProgressiveMachines {
public:
    static void Declare();
};
