/*
 * Plain holder for an endpoint and its state; a new one has no Url or IP and is not connected.
 */
#pragma once
// A game-server address and connection state.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <string>

class Svr_NetworkEventData : public IEventData {
public:
    std::optional<std::string> Url;
    std::optional<std::string> IP;
    std::int32_t Port = 0;
    std::int32_t Time = 0;
    std::int32_t Threshold = 0;
    bool IsConnect = false;
};
