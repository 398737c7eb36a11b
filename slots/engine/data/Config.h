#pragma once
// The grid settings of a machine definition: how many cells a reel is given and how many one refill appends.

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"

class Config : public XmlRecord<Config> {
public:
    static constexpr std::string_view XmlClassName = "Config";

    // Cells created per reel, and cells a spinning reel keeps.
    std::int32_t ReelSymbolCount = 0;
    // Consecutive strip symbols appended by one refill; at the build, the cells a reel starts with.
    std::int32_t GroupSymbolCount = 0;

    static std::vector<SerializerField> Describe();
};
