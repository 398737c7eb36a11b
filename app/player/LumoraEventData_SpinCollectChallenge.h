#pragma once
// The spin-collect challenge notice: opened once, and the version of its art.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class LumoraEventData_SpinCollectChallenge : public XmlRecord<LumoraEventData_SpinCollectChallenge> {
public:
    static constexpr std::string_view XmlClassName = "LumoraEventData_SpinCollectChallenge";

    bool IsOpened = false;
    std::int32_t DownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
