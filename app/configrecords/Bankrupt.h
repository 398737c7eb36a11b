#pragma once
// Configuration section: the coin threshold of the bankrupt offer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class Bankrupt : public XmlRecord<Bankrupt> {
public:
    static constexpr std::string_view XmlClassName = "Bankrupt";

    std::int32_t MinChip = 0;

    static std::vector<SerializerField> Describe();
};
