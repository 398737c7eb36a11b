#pragma once
// Configuration section: the number of choices of one machine's free-spin pick.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class DozoduzaSlotConfig : public XmlRecord<DozoduzaSlotConfig> {
public:
    static constexpr std::string_view XmlClassName = "DozoduzaSlotConfig";

    std::int32_t MaxChoicesCount = 0;

    static std::vector<SerializerField> Describe();
};
