#pragma once
// The video bonus notice: how often it showed, and the version of its pop-up art.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class VideoBonusData : public XmlRecord<VideoBonusData> {
public:
    static constexpr std::string_view XmlClassName = "VideoBonusData";

    std::int32_t PopCount = 0;
    std::int32_t PopPageDownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
