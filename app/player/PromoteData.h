#pragma once
// The player record of one promotion: the version of its art last fetched.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class PromoteData : public XmlRecord<PromoteData> {
public:
    static constexpr std::string_view XmlClassName = "PromoteData";

    std::optional<std::string> PromoteName;
    std::int32_t PromoteVersion = 0;

    static std::vector<SerializerField> Describe();
};
