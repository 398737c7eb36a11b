#pragma once
// Adds the wheel, meter and pick machines (pools with their award, wheels whose results the server draws, meters
// filled over spins, rising chips and coin values on symbols) to MachineRegistry, each with its code, its class and
// what its own files give its entry. Run once at start, before the first machine object is built and the first
// reply arrives; running it again changes nothing.

class WheelMachines {
public:
    static void Declare();
};
