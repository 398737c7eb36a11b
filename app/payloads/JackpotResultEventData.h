/*
 * Carries jackpot amounts as optional lists, so a list that was not supplied stays distinct from
 * an empty one, beside a room and a machine code.
 */
#pragma once
// Jackpot pool values of a machine.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <vector>

class JackpotResultEventData : public IEventData {
public:
    std::optional<std::vector<std::int64_t>> JackpotList;
    std::optional<std::vector<std::int64_t>> JackpotIntialList;
    std::optional<std::vector<std::int64_t>> JackpotIntialList_1;
    std::optional<std::vector<double>> JackpotList_D;
    std::int32_t RoomId = 0;
    std::int32_t MachineCode = 0;
};
