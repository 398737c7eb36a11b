#pragma once
// A machine bundle to download ("MachineDownload").

#include "app/bus/IEventData.h"

#include <cstdint>

class MachinesDownloadEventData : public IEventData {
public:
    std::int32_t code = 0;
};
