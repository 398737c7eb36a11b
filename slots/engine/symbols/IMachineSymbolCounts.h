#pragma once
// What the symbol cell reads of the machine controller that made it to place a winning cell in its reel's drawing
// order: how many wild and scatter cells sit last among a reel's cells. The controller hands it to every cell it
// makes (SymbolController::SymbolCounts); the host of the live machine also installs it while it lives
// (ServiceSlot<IMachineSymbolCounts>). Main thread only. The default stands for "no machine": no wilds and no
// scatters.

#include <cstdint>

class IMachineSymbolCounts {
public:
    virtual ~IMachineSymbolCounts() = default;

    virtual std::int32_t WildCount() const { return 0; }
    virtual std::int32_t ScaterCount() const { return 0; }
};
