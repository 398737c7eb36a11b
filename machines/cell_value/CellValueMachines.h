#pragma once
// Adds the cell-value and bingo machines (coin values and jackpot labels on cells, big-wild columns, pools with
// their award, a bingo card filled by a wheel) to MachineRegistry, each with its code, its class and what its own
// files give its entry. Run once at start, before the first machine object is built and the first reply arrives;
// running it again changes nothing.

class CellValueMachines {
public:
    static void Declare();
};
