#pragma once
// The winner challenge notice: opened once, and the version of its art.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class WinnerChallengeData_NewEvent : public XmlRecord<WinnerChallengeData_NewEvent> {
public:
    static constexpr std::string_view XmlClassName = "WinnerChallengeData_NewEvent";

    bool IsOpened = false;
    std::int32_t DownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
