#pragma once
// Adds the free-spin variant machines (machines whose features live in their free spins: box picks, wild
// multipliers, growing rows, symbol upgrades, free-game tokens) to MachineRegistry, each with its code, its class and
// what its own files give its entry. Run once at start, before the first machine object is built and the first reply
// arrives; running it again changes nothing.

class FreeSpinMachines {
public:
    static void Declare();
};
