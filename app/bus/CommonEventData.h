#pragma once
// A general-purpose payload: a name and a few loose arguments.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CommonEventData : public IEventData {
public:
    std::optional<std::string> Name;
    std::int32_t Arg_Int = 0;
    std::int32_t Arg_Int2 = 0;
    bool Arg_Bool = false;
    std::int64_t Arg_Long = 0;
    std::optional<std::vector<std::int32_t>> Args_Int;
    std::optional<std::vector<std::string>> Args;
};
