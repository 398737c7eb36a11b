#pragma once
// The player record's promotions: one PromoteData element per promotion.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/PromoteData.h"
#include "app/player/XmlRecord.h"

class PromotesData : public XmlRecord<PromotesData> {
public:
    static constexpr std::string_view XmlClassName = "PromotesData";

    // The leading :: names the class; inside this class the plain name means the member. The list
    // stays absent until a first entry is made.
    std::optional<std::vector<std::shared_ptr<::PromoteData>>> PromoteData;

    static std::vector<SerializerField> Describe();
};
