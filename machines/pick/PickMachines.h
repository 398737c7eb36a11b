#pragma once
// The jackpot pick machines' group: adds each of its machines to the registry once at start.

class PickMachines {
public:
    static void Declare();
};
