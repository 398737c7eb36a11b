#pragma once
// Adds the hold-and-spin machines to MachineRegistry, each with its code, its class and what its own files give
// its entry. Run once at start, before the first machine object is built and the first reply arrives; running it
// again changes nothing.

class HoldMachines {
public:
    static void Declare();
};
