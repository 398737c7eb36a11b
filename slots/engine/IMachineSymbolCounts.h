#pragma once
// What the symbol cell reads of the open machine controller to place a winning cell in its reel's drawing order:
// how many wild and scatter cells sit last among a reel's cells. Installed by the machine controller when it wakes
// (ServiceSlot<IMachineSymbolCounts>) and uninstalled when it is destroyed. Main thread only. The default stands
// for "no machine": no wilds and no scatters.

#include <cstdint>

class IMachineSymbolCounts {
public:
    virtual ~IMachineSymbolCounts() = default;

    virtual std::int32_t WildCount() const { return 0; }
    virtual std::int32_t ScaterCount() const { return 0; }
};
