#pragma once
// The boxes of a mini game and the ones picked.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <vector>

class MiniGameEventData : public IEventData {
public:
    std::optional<std::vector<std::int32_t>> Boxes;
    std::optional<std::vector<std::int32_t>> Selected;
};
