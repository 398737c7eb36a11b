#pragma once
// Adds the reel intrusion and mystery machines (themed symbols or whole columns that the server pushes onto the
// reels, mystery symbols resolved by theme) to MachineRegistry, each with its code, its class and what its own files
// give its entry. Run once at start, before the first machine object is built and the first reply arrives; running
// it again changes nothing.

class IntrusionMachines {
public:
    static void Declare();
};
